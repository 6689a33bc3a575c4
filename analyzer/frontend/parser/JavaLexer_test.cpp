// Tests of the lexer: token numbers and texts, lines, doc-comment tokens, and every lexical error text.
#include "Identifier.h"
#include "JavaLexer.h"
#include "JavaParser.h"
#include "ParserTestSink.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct LexResult {
    std::string tokens;    // "number" or "number(text)" per token, blank-separated
    std::string lines;     // the line of each token, blank-separated
    std::string messages;  // "line: text" per message, " | "-separated
    int last = 0;          // the end-of-input value returned
};

bool hasInterestingText(int token)
{
    return (token >= TOKEN_IDENTIFIER && token <= TOKEN_STRING) || token == TOKEN_DOC_TAG || token == TOKEN_DOC_TEXT;
}

std::string narrowText(const wchar_t* text, int length)
{
    std::string result;
    for (int i = 0; i < length; ++i)
        result.push_back(static_cast<char>(text[i]));
    return result;
}

LexResult lex(const std::string& source, bool docComments = false)
{
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{docComments, true});
    std::istringstream in(source);
    JavaLexer& lexer = parser.getLexer();
    lexer.yyrestart(&in);
    LexResult result;
    for (int guard = 0; guard < 1000; ++guard) {
        int token = lexer.yylex();
        if (token <= 0) {
            result.last = token;
            break;
        }
        std::string item = std::to_string(token);
        if (hasInterestingText(token))
            item += "(" + narrowText(lexer.yytext(), lexer.yyleng()) + ")";
        result.tokens += (result.tokens.empty() ? "" : " ") + item;
        result.lines += (result.lines.empty() ? "" : " ") + std::to_string(lexer.getLine());
    }
    result.messages = parserMessages(handler);
    return result;
}

struct TokenRow {
    const char* source;
    const char* tokens;
    const char* messages;
};

TEST(LexerJavaLexer, TokensTextsAndErrors)
{
    const TokenRow rows[] = {
        {"", "", ""},
        {"// comment without newline", "", ""},
        {"a // trailing\nb", "319(a) 319(b)", ""},
        {"/**/ x /***/ y /*** text */ z /* a * / b */ w", "319(x) 319(y) 319(z) 319(w)", ""},
        {"/** doc */ x", "319(x)", ""},
        {"int [ \t] a", "333 294 319(a)", ""},
        {"a[\n]", "319(a) 91 93", ""},
        {"a[ i ]", "319(a) 91 319(i) 93", ""},
        {"( ) { } ] , ; : ? ~ . / * % + - ! & | ^ =",
         "40 41 123 125 93 44 59 58 63 126 46 47 42 37 43 45 33 38 124 94 61", ""},
        {"++ -- && || == != > < <= >=", "295 296 297 298 299 300 301 302 303 304", ""},
        {"+= -= *= /= &= |= ^= %= <<= >>= >>>=", "305 306 307 308 309 310 311 312 313 314 315", ""},
        {"<< >> >>> >>>>", "316 317 318 318 301", ""},
        {"break byvalue case catch class const continue default do else extends finally for goto if",
         "257 258 259 261 262 263 264 265 266 267 268 269 270 273 274", ""},
        {"implements import instanceof interface new null package return super switch this throw",
         "275 276 278 279 280 281 284 286 287 288 289 290", ""},
        {"throws try while true false boolean byte char double float int long short void",
         "291 292 293 326 327 328 329 330 331 332 333 334 335 336", ""},
        {"public protected private static abstract final native synchronized transient volatile",
         "337 338 339 340 341 342 343 344 345 346", ""},
        {"inner outer If CLASS classes $x _y a1",
         "319(inner) 319(outer) 319(If) 319(CLASS) 319(classes) 319($x) 319(_y) 319(a1)", ""},
        {"0 00 017 08", "323(0) 323(00) 323(017) 323(08)", "1: invalid octal number"},
        {"0x1F 0XaBc 0xL 0x7fffffffL", "321(0x1F) 321(0XaBc) 321(0xL) 321(0x7fffffffL)", ""},
        {"12 12L 7l", "320(12) 320(12L) 320(7l)", ""},
        {"1e5 1. .5 2f 0d 1.5e-3 3E+2D 1.0F 9d",
         "322(1e5) 322(1.) 322(.5) 322(2f) 322(0d) 322(1.5e-3) 322(3E+2D) 322(1.0F) 322(9d)", ""},
        {"1e", "322(1e)", "1: float format"},
        {"1.5e+", "322(1.5e+)", "1: float format"},
        {"1e+5e", "322(1e+5e)", "1: invalid number"},
        {"12abc x", "320(12abc) 319(x)", "1: invalid number"},
        {"0x1.5", "321(0x1.5)", "1: invalid number"},
        {"1.5.2", "322(1.5.2)", "1: invalid number"},
        {"'a' '\\n' '\\'' '\\\\' '\\u0041' '\\101' 'ab'",
         "324('a') 324('\\n') 324('\\'') 324('\\\\') 324('\\u0041') 324('\\101') 324('ab')", ""},
        {"'\n", "324(')", "1: invalid char constant"},
        {"'a;", "324('a) 59", ""},
        {"\"s\" \"a\\\"b\" \"\"", "325(\"s\") 325(\"a\\\"b\") 325(\"\")", ""},
        {"\"abc\nx", "325(\"abc\n) 319(x)", "2: newline in string constant"},
        {"\"abc", "325(\"abc)", "1: eof in string constant"},
        {"a /* open", "319(a)", "1: eof in comment"},
        {"# x", "319(x)", "1: Invalid character: \\u0023 '#'"},
        {"@", "", "1: Invalid character: \\u0040 '@'"},
        {"\xA0y", "319(y)", "1: Invalid character: \\u00a0"},
        {"\x01"
         "z",
         "319(z)", "1: Invalid character: \\u0001"},
        {"\xE9t\xE0", "319(\xE9t\xE0)", ""},
        {"\\u0041", "319(u0041)", "1: Invalid character: \\u005c '\\'"},
    };
    for (const TokenRow& row : rows) {
        LexResult result = lex(row.source);
        EXPECT_EQ(result.tokens, row.tokens) << "source: " << row.source;
        EXPECT_EQ(result.messages, row.messages) << "source: " << row.source;
        EXPECT_EQ(result.last, -1) << "source: " << row.source;
    }
}

TEST(LexerJavaLexer, DocCommentTokens)
{
    const TokenRow rows[] = {
        {"/** text */", "347 350(text ) 348", ""},
        {"/**\n * Sum.\n * @param x the x\n * @return it\n */",
         "347 350(Sum.) 349(@param) 350(x the x) 349(@return) 350(it) 348", ""},
        {"/** a*b */", "347 350(a) 350(b ) 348", ""},
        {"/** @since1.2 */", "347 349(@since) 350(1.2 ) 348", ""},
        {"/**/ x", "319(x)", ""},
        {"/***/ x", "319(x)", ""},
        {"/*** not doc */ x", "319(x)", ""},
        {"/* plain */ x", "319(x)", ""},
        {"/** ***/ x", "347 348 319(x)", ""},
    };
    for (const TokenRow& row : rows) {
        LexResult result = lex(row.source, true);
        EXPECT_EQ(result.tokens, row.tokens) << "source: " << row.source;
        EXPECT_EQ(result.messages, row.messages) << "source: " << row.source;
    }
    // Doc comments are plain comments while they are disabled.
    EXPECT_EQ(lex("/** text */ x").tokens, "319(x)");

    LexResult open = lex("/** runs to the end", true);
    EXPECT_EQ(open.tokens, "347 350(runs to the end)");
    EXPECT_EQ(open.messages, "1: eof in javadoc comment");
    EXPECT_EQ(open.last, 0);
}

TEST(LexerJavaLexer, LinesOfTokens)
{
    // CR LF, a lone CR and a lone LF are one line end each; a token followed by a line end reports its
    // own line.
    LexResult result = lex("a\r\nb\rc\nd\n\n\ne");
    EXPECT_EQ(result.tokens, "319(a) 319(b) 319(c) 319(d) 319(e)");
    EXPECT_EQ(result.lines, "1 2 3 4 7");
    EXPECT_EQ(lex("x /* one\ntwo\r\nthree */ y").lines, "1 3");
    EXPECT_EQ(lex("\"\\\\\" z").tokens, "325(\"\\\\\") 319(z)");

    // Line ends and backslashes inside comments, blanks and identifiers.
    const TokenRow rows[] = {
        {"a /* x\r\ny\rz\\\n*/ b", "1 4", ""},
        {"a // c\\\r\nb // d\\", "1 2", ""},
        {"x /*\\*/ y /* \\\\ */ z", "1 1 1", ""},
        {"  \t\f  a \r  \f b\r\r\n\t c", "1 2 4", ""},
        {"a /* *\r/ */ b /* **/ c /* * / */ d", "1 2 2 2", ""},
        {"a /* ab*/ b /* x* y */ c /*z*\n/ */ d /* \xE9*\xE9 **/ e /* *a/ */ f", "1 1 1 2 2 2", ""},
        {"abc\\def", "1 1", "1: Invalid character: \\u005c '\\'"},
        {"x /* \r", "1", "2: eof in comment"},
    };
    for (const TokenRow& row : rows) {
        LexResult result = lex(row.source);
        EXPECT_EQ(result.lines, row.tokens) << "source: " << row.source;
        EXPECT_EQ(result.messages, row.messages) << "source: " << row.source;
    }
}

TEST(LexerJavaLexer, LongTokensGrowTheTextBuffer)
{
    std::string name(5000, 'n');
    std::string literal = "\"" + std::string(3000, 's') + "\"";
    LexResult result = lex(name + " " + literal);
    EXPECT_EQ(result.tokens, "319(" + name + ") 325(" + literal + ")");
}

TEST(LexerJavaLexer, NullStreamIsAWarningAndKeepsTheStream)
{
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{false, true});
    std::istringstream in("a b c");
    JavaLexer& lexer = parser.getLexer();
    lexer.yyrestart(&in);
    EXPECT_EQ(lexer.yylex(), TOKEN_IDENTIFIER);
    lexer.yyrestart(nullptr);  // the lookahead is fetched again from the same stream
    EXPECT_EQ(lexer.yylex(), TOKEN_IDENTIFIER);
    EXPECT_EQ(std::wstring(lexer.yytext()), L"b");
    EXPECT_EQ(parserMessages(handler), "1: warning: Bad input to InputStream::initStream");

    RecordingSink quiet;
    JavaParser silent(quiet, JavaParserSettings{false, false});
    silent.getLexer().yyrestart(nullptr);
    EXPECT_EQ(silent.getLexer().yylex(), -1);
    EXPECT_EQ(parserMessages(quiet), "");
}

TEST(LexerJavaLexer, KeywordLookup)
{
    EXPECT_EQ(is_reserved_word(L"synchronized", 12)->token, TOKEN_SYNCHRONIZED);
    EXPECT_EQ(is_reserved_word(L"do", 2)->token, TOKEN_DO);
    EXPECT_EQ(is_reserved_word(L"inner", 5)->token, TOKEN_INNER);
    EXPECT_EQ(is_reserved_word(L"dox", 2)->token, TOKEN_DO);  // the length bounds the word
    EXPECT_EQ(is_reserved_word(L"d", 1), nullptr);
    EXPECT_EQ(is_reserved_word(L"Class", 5), nullptr);
    EXPECT_EQ(is_reserved_word(L"synchronizedx", 13), nullptr);
    EXPECT_EQ(is_reserved_word(L"ifs", 3), nullptr);
}

// The words Java reserves, written as the language lists them (the keywords of its first edition in
// alphabetical order, then the literals true, false and null), and the words this analyser reserves besides,
// each with the token the grammar declares for it. Each word is lexed alone and between other tokens, and the
// lookup agrees. Between them the words name every keyword token of the grammar, once each.
TEST(LexerJavaLexer, JavaKeywordsLexToTheirTokens)
{
    const struct {
        const char* word;
        int token;
    } languageWords[] = {
        {"abstract", TOKEN_ABSTRACT},
        {"boolean", TOKEN_BOOLEAN},
        {"break", TOKEN_BREAK},
        {"byte", TOKEN_BYTE},
        {"case", TOKEN_CASE},
        {"catch", TOKEN_CATCH},
        {"char", TOKEN_CHAR},
        {"class", TOKEN_CLASS},
        {"const", TOKEN_CONST},
        {"continue", TOKEN_CONTINUE},
        {"default", TOKEN_DEFAULT},
        {"do", TOKEN_DO},
        {"double", TOKEN_DOUBLE},
        {"else", TOKEN_ELSE},
        {"extends", TOKEN_EXTENDS},
        {"final", TOKEN_FINAL},
        {"finally", TOKEN_FINALLY},
        {"float", TOKEN_FLOAT},
        {"for", TOKEN_FOR},
        {"goto", TOKEN_GOTO},
        {"if", TOKEN_IF},
        {"implements", TOKEN_IMPLEMENTS},
        {"import", TOKEN_IMPORT},
        {"instanceof", TOKEN_INSTANCEOF},
        {"int", TOKEN_INT},
        {"interface", TOKEN_INTERFACE},
        {"long", TOKEN_LONG},
        {"native", TOKEN_NATIVE},
        {"new", TOKEN_NEW},
        {"package", TOKEN_PACKAGE},
        {"private", TOKEN_PRIVATE},
        {"protected", TOKEN_PROTECTED},
        {"public", TOKEN_PUBLIC},
        {"return", TOKEN_RETURN},
        {"short", TOKEN_SHORT},
        {"static", TOKEN_STATIC},
        {"super", TOKEN_SUPER},
        {"switch", TOKEN_SWITCH},
        {"synchronized", TOKEN_SYNCHRONIZED},
        {"this", TOKEN_THIS},
        {"throw", TOKEN_THROW},
        {"throws", TOKEN_THROWS},
        {"transient", TOKEN_TRANSIENT},
        {"try", TOKEN_TRY},
        {"void", TOKEN_VOID},
        {"volatile", TOKEN_VOLATILE},
        {"while", TOKEN_WHILE},
        {"true", TOKEN_TRUE},
        {"false", TOKEN_FALSE},
        {"null", TOKEN_NULL},
        // Reserved by the analyser beyond the language: byvalue is returned (no rule accepts it); inner and
        // outer have grammar tokens but scan as identifiers.
        {"byvalue", TOKEN_BYVALUE},
        {"inner", TOKEN_INNER},
        {"outer", TOKEN_OUTER},
    };
    std::set<int> tokens;
    std::set<std::string> words;
    for (const auto& row : languageWords) {
        const std::string word = row.word;
        const bool scannedAsName = row.token == TOKEN_INNER || row.token == TOKEN_OUTER;
        const std::string expected =
            scannedAsName ? std::to_string(TOKEN_IDENTIFIER) + "(" + word + ")" : std::to_string(row.token);
        EXPECT_EQ(lex(word).tokens, expected) << word;
        EXPECT_EQ(lex("(" + word + ")").tokens, "40 " + expected + " 41") << word;
        EXPECT_EQ(lex("x." + word + "\n").tokens, "319(x) 46 " + expected) << word;
        const std::wstring wide(word.begin(), word.end());
        const ReservedWord* entry = is_reserved_word(wide.c_str(), static_cast<unsigned>(wide.size()));
        ASSERT_NE(entry, nullptr) << word;
        EXPECT_EQ(entry->token, row.token) << word;
        EXPECT_EQ(std::wstring(entry->word), wide);
        tokens.insert(row.token);
        words.insert(word);
    }
    // Every keyword token the grammar declares (257 to 293 and 326 to 346, but for the five numbers no
    // word has) is some word's, once.
    std::set<int> grammarKeywords;
    for (int token = TOKEN_BREAK; token <= TOKEN_WHILE; ++token)
        grammarKeywords.insert(token);
    for (int token = TOKEN_TRUE; token <= TOKEN_VOLATILE; ++token)
        grammarKeywords.insert(token);
    for (int unused : {260, 271, 272, 282, 285})
        grammarKeywords.erase(unused);
    EXPECT_EQ(tokens, grammarKeywords);
    EXPECT_EQ(words.size(), std::size(languageWords));

    // Each word changed in one place is a name: a letter replaced at every position (in either half of a
    // long word), capitalised, one letter more, or one letter less when that is no reserved word.
    for (const std::string& word : words) {
        std::vector<std::string> variants = {word + "x", word + "$", word + "_", word + "1", "_" + word, word + "\xE9"};
        for (size_t k = 0; k < word.size(); ++k) {
            std::string changed = word;
            changed[k] = 'Q';
            variants.push_back(changed);
        }
        std::string capital = word;
        capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
        variants.push_back(capital);
        if (words.count(word.substr(0, word.size() - 1)) == 0)
            variants.push_back(word.substr(0, word.size() - 1));
        for (const std::string& variant : variants) {
            if (variant.size() < 2)
                continue;
            EXPECT_EQ(lex(variant).tokens, "319(" + variant + ")") << variant;
        }
    }
}

// Words that are keywords of later Java, of other languages, or were once planned for Java are names here.
TEST(LexerJavaLexer, OtherReservedWordsAreNames)
{
    const char* const names[] = {
        "assert",   "enum",   "strictfp", "var",  "record",   "yield",   "sealed",   "permits", "module", "exports",
        "requires", "open",   "when",     "cast", "future",   "generic", "operator", "rest",    "struct", "unsigned",
        "delete",   "sizeof", "then",     "elif", "function", "let",     "nil",      "None",    "self",   "signed",
    };
    for (const char* name : names) {
        EXPECT_EQ(lex(name).tokens, std::string("319(") + name + ")") << name;
        const std::string narrow = name;
        const std::wstring wide(narrow.begin(), narrow.end());
        EXPECT_EQ(is_reserved_word(wide.c_str(), static_cast<unsigned>(wide.size())), nullptr) << name;
    }
    EXPECT_EQ(is_reserved_word(L"d\x100", 2), nullptr);  // a second character outside the letters
}

// The identifier a scanned name interns to (with the hash worked out during the scan) is the one its
// text interns to, for names of odd and even length, with '$', '_', digits and bytes above 127, names
// that look like keywords, and a token whose text was extended after the scan.
TEST(LexerJavaLexer, ScannedIdentifierInterning)
{
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{false, true});
    std::istringstream in("a ab abc abcd x1$2 $ _ _y inner outer doo Class ifs nul\xC0l\xE9t\xE9 abcdefghijklmnopq\n"
                          "a.ab(abc) x\\y");
    JavaLexer& lexer = parser.getLexer();
    lexer.yyrestart(&in);
    int identifiers = 0;
    for (int guard = 0; guard < 100; ++guard) {
        int token = lexer.yylex();
        if (token <= 0)
            break;
        if (token != TOKEN_IDENTIFIER)
            continue;
        ++identifiers;
        std::wstring text(lexer.yytext(), static_cast<size_t>(lexer.yyleng()));
        const Identifier* scanned = lexer.identifier();
        EXPECT_EQ(scanned, Identifier::create(text.c_str())) << narrowText(text.c_str(), lexer.yyleng());
        int length = 0;
        EXPECT_EQ(scanned->getHash(), pearson_hash(text.c_str(), &length));
        EXPECT_EQ(scanned->len(), length);
        EXPECT_EQ(std::wstring(scanned->getFullName()), text);
    }
    EXPECT_EQ(identifiers, 20);
    // Text appended after the scan: the identifier comes from the text as it now reads.
    std::istringstream more("word");
    lexer.yyrestart(&more);
    ASSERT_EQ(lexer.yylex(), TOKEN_IDENTIFIER);
    lexer.putChar(0);
    EXPECT_EQ(lexer.identifier(), Identifier::create(L"word"));
    // A token after an identifier is no identifier of its own: its text alone counts.
    std::istringstream after("name 12");
    lexer.yyrestart(&after);
    ASSERT_EQ(lexer.yylex(), TOKEN_IDENTIFIER);
    ASSERT_EQ(lexer.yylex(), TOKEN_DECIMAL);
    lexer.putChar(0);
    EXPECT_EQ(lexer.identifier(), Identifier::create(L"12"));
}

// The ends of the input in every construct, zero bytes inside the input, bytes above 127 and line ends
// inside tokens: the scan stops at the input's end in each, whatever the construct. Each row is lexed from
// a stream; the sources may hold zero bytes.
TEST(LexerJavaLexer, EdgesOfTheInput)
{
    using namespace std::string_literals;
    const struct {
        std::string source;
        bool docComments;
        std::string tokens;
        std::string lines;
        std::string messages;
        int last;
    } rows[] = {
        {"/*", false, "", "", "1: eof in comment", -1},
        {"/* *", false, "", "", "1: eof in comment", -1},
        {"a /*\n*", false, "319(a)", "1", "2: eof in comment", -1},
        {"a /*\r\n*\r", false, "319(a)", "1", "3: eof in comment", -1},
        {"/**", true, "347", "1", "1: eof in javadoc comment", 0},
        {"/**", false, "", "", "1: eof in comment", -1},
        {"/** *", true, "347", "1", "1: eof in javadoc comment", 0},
        {"/** @", true, "347 349(@)", "1 1", "1: eof in javadoc comment", 0},
        {"/**\r\n * a\r\n", true, "347 350(a)", "1 2", "3: eof in javadoc comment", 0},
        {"//", false, "", "", "", -1},
        {"// x\r", false, "", "", "", -1},
        {"\"abc\\\\", false, "325(\"abc\\\\)", "1", "1: eof in string constant", -1},
        {"\"abc\\\\1", false, "325(\"abc\\\\1)", "1", "1: eof in string constant", -1},
        {"'\\\\", false, "324('\\\\)", "1", "", -1},
        {"'", false, "324(')", "1", "", -1},
        {"'a", false, "324('a)", "1", "", -1},
        {"'\r", false, "324(')", "1", "1: invalid char constant", -1},
        {"'\\\r\nx' y", false, "324('\\\nx') 319(y)", "2 2", "", -1},
        {"0x", false, "321(0x)", "1", "", -1},
        {"1.", false, "322(1.)", "1", "", -1},
        {".", false, "46", "1", "", -1},
        {">>>", false, "318", "1", "", -1},
        {">>", false, "317", "1", "", -1},
        {"<<", false, "316", "1", "", -1},
        {"[ ", false, "91", "1", "", -1},
        {"[ \t", false, "91", "1", "", -1},
        {"a\0b"s, false, "319(a) 319(b)", "1 1", "1: Invalid character: \\u0000", -1},
        {"\"a\0b\" c"s, false, "325(\"a\0b\") 319(c)"s, "1 1", "", -1},
        {"'\0' c"s, false, "324('\0') 319(c)"s, "1 1", "", -1},
        {"/* \0 */ x"s, false, "319(x)", "1", "", -1},
        {"// \0\nx"s, false, "319(x)", "2", "", -1},
        {"/** a\0b */"s, true, "347 350(a\0b ) 348"s, "1 1 1", "", -1},
        {"/* \0"s, false, "", "", "1: eof in comment", -1},
        {"\"\0"s, false, "325(\"\0)"s, "1", "1: eof in string constant", -1},
        {"/* \xE9\xFF\x80 */ y", false, "319(y)", "1", "", -1},
        {"\"\xE9\x80\" \xC0", false, "325(\"\xE9\x80\") 319(\xC0)", "1 1", "", -1},
        {"\"a\r\nb", false, "325(\"a\n) 319(b)", "2 2", "2: newline in string constant", -1},
        {"\"a\rb", false, "325(\"a\n) 319(b)", "2 2", "2: newline in string constant", -1},
        {"\"a\\\r\nb\" c", false, "325(\"a\\\nb\") 319(c)", "2 2", "", -1},
        {"\"a\\\r\r\nb\"", false, "325(\"a\\\n\n) 319(b) 325(\")", "3 3 3",
         "3: newline in string constant | 3: eof in string constant", -1},
        {"\v\x7F\xD7", false, "", "",
         "1: Invalid character: \\u000b | 1: Invalid character: \\u007f | 1: Invalid character: \\u00d7", -1},
        {"\\\\\\", false, "", "",
         "1: Invalid character: \\u005c '\\' | 1: Invalid character: \\u005c '\\' | 1: Invalid character: \\u005c '\\'",
         -1},
        {"x\\", false, "319(x)", "1", "1: Invalid character: \\u005c '\\'", -1},
        {"x\r", false, "319(x)", "1", "", -1},
        {"1e+", false, "322(1e+)", "1", "1: float format", -1},
        {"0x1.", false, "321(0x1.)", "1", "1: invalid number", -1},
        {"09\n", false, "323(09)", "1", "1: invalid octal number", -1},
    };
    for (const auto& row : rows) {
        LexResult result = lex(row.source, row.docComments);
        EXPECT_EQ(result.tokens, row.tokens) << "source: " << row.source;
        EXPECT_EQ(result.lines, row.lines) << "source: " << row.source;
        EXPECT_EQ(result.messages, row.messages) << "source: " << row.source;
        EXPECT_EQ(result.last, row.last) << "source: " << row.source;
    }
}

// Runs of every length around the 16-byte blocks the scans test at once: comments, line comments, doc
// text and indentation, each ending right at the input's end or just before a token.
TEST(LexerJavaLexer, RunsAcrossBlocks)
{
    for (size_t n = 0; n <= 40; ++n) {
        std::string run(n, 'c');
        std::string spaces(n, ' ');
        SCOPED_TRACE(n);
        EXPECT_EQ(lex("/*" + run + "*/z").tokens, "319(z)");
        EXPECT_EQ(lex("/*" + run + "**/z").tokens, "319(z)");
        EXPECT_EQ(lex("/*" + run + "\n*/z").lines, "2");
        EXPECT_EQ(lex("/*" + run).messages, "1: eof in comment");
        EXPECT_EQ(lex("z//" + run).tokens, "319(z)");
        EXPECT_EQ(lex("//" + run + "\r\nz").lines, "2");
        EXPECT_EQ(lex("\n" + spaces + "a\n" + spaces).lines, "2");
        EXPECT_EQ(lex("\n" + spaces + "\t" + spaces + "a").tokens, "319(a)");
        EXPECT_EQ(lex(spaces).tokens, "");
        EXPECT_EQ(lex("\"" + run + "\"").tokens, "325(\"" + run + "\")");
        LexResult doc = lex("/** " + run + "\n * " + run + "*/", true);
        if (n == 0)
            EXPECT_EQ(doc.tokens, "347 348");
        else
            EXPECT_EQ(doc.tokens, "347 350(" + run + ") 350(" + run + ") 348");
        EXPECT_EQ(lex("/** " + run, true).messages, "1: eof in javadoc comment");
    }
}

// Every prefix of a source with every construct, with and without doc comments: each ends with the end
// of input (the sanitizers catch any read outside the input).
TEST(LexerJavaLexer, EveryPrefixEnds)
{
    const std::string source =
        "/** Doc @param x text\r\n * more*/ class A { int [ ] b = 0x1F + 017 + 08 + 1.5e-3f + .5 + 12L;\n"
        "  char c = '\\n', d = '\\101', e = 'ab; String s = \"a\\\"b\\\\\" + \"\xE9\\u0041\";\r"
        "  // line \\ comment\n  /* block * / ** */ a >>>= b <<= c != d && e || f; x[ \t] \x80 # @ \\\n"
        "  1e+ 1e 0x 09 12abc \"open\n 'x\n /*/ \0 */ /*** */ /**/ y /* open";
    for (size_t n = 0; n <= source.size(); ++n) {
        for (bool docComments : {false, true}) {
            LexResult result = lex(source.substr(0, n), docComments);
            EXPECT_LE(result.last, 0) << n;
        }
    }
}

// A file is read with the same padding: its last bytes end every scan as a stream's do.
TEST(LexerJavaLexer, FilesEndLikeStreams)
{
    const std::string sources[] = {"x /* open", "\"open\\\\", "// end", "/** doc", "a\r", "'", ">>>", "1e"};
    bmtest::TempDir folder("lexer_test_");
    std::string path = folder / "Input.java";
    for (const std::string& source : sources) {
        {
            std::FILE* file = std::fopen(path.c_str(), "wb");
            ASSERT_NE(file, nullptr);
            std::fwrite(source.data(), 1, source.size(), file);
            std::fclose(file);
        }
        for (bool docComments : {false, true}) {
            RecordingSink handler;
            JavaParser parser(handler, JavaParserSettings{docComments, true});
            JavaLexer& lexer = parser.getLexer();
            ASSERT_TRUE(lexer.restartFile(path.c_str()));
            std::string tokens;
            int token;
            while ((token = lexer.yylex()) > 0)
                tokens += std::to_string(token) + "(" + narrowText(lexer.yytext(), lexer.yyleng()) + ") ";
            LexResult streamed = lex(source, docComments);
            EXPECT_EQ(parserMessages(handler), streamed.messages) << source;
            EXPECT_EQ(token, streamed.last) << source;
            EXPECT_EQ(lexer.getLine(), 1 + (source == "a\r" ? 1 : 0)) << source;
        }
    }
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{false, true});
    EXPECT_FALSE(parser.getLexer().restartFile("/nonexistent/lexer/input.java"));
    EXPECT_FALSE(parser.getLexer().restartFile("/tmp"));
}

// The text of a token is made from its bytes only when asked for; asking twice, after the identifier,
// or after the next token was read gives the text of the token last read.
TEST(LexerJavaLexer, TextOnDemand)
{
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{false, true});
    std::istringstream in("name \"lit\\\r\neral\" [ ] 12");
    JavaLexer& lexer = parser.getLexer();
    lexer.yyrestart(&in);
    ASSERT_EQ(lexer.yylex(), TOKEN_IDENTIFIER);
    const Identifier* name = lexer.identifier();
    EXPECT_EQ(std::wstring(lexer.yytext()), L"name");
    EXPECT_EQ(lexer.identifier(), name);
    EXPECT_EQ(std::wstring(name->getFullName()), L"name");
    ASSERT_EQ(lexer.yylex(), TOKEN_STRING);
    EXPECT_EQ(lexer.yyleng(), 11);
    EXPECT_EQ(std::wstring(lexer.yytext()), L"\"lit\\\neral\"");
    lexer.putChar(L'!');
    EXPECT_EQ(std::wstring(lexer.yytext()), L"\"lit\\\neral\"!");
    ASSERT_EQ(lexer.yylex(), TOKEN_DIM);
    EXPECT_EQ(std::wstring(lexer.yytext()), L"[]");
    lexer.yytextReset();
    EXPECT_EQ(lexer.yyleng(), 0);
    lexer.putChar(L'q');
    EXPECT_EQ(lexer.identifier(), Identifier::create(L"q"));
    ASSERT_EQ(lexer.yylex(), TOKEN_DECIMAL);
    EXPECT_EQ(std::wstring(lexer.yytext()), L"12");
    EXPECT_EQ(lexer.yylex(), -1);
    EXPECT_EQ(lexer.yyleng(), 0);
    EXPECT_TRUE(in.eof());
}

// Names of every length around the two 8-byte words a short name is memoized by, names that differ only in
// their last byte, and names right at the input's end: each gives the identifier its text interns to.
TEST(LexerJavaLexer, NamesAcrossWordBoundaries)
{
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{false, true});
    JavaLexer& lexer = parser.getLexer();
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (size_t length = 1; length <= 20; ++length) {
        for (const std::string& tail : {std::string(), std::string(" "), std::string("("), std::string("\xE9")}) {
            std::string name = letters.substr(0, length);
            std::string other = name;
            other.back() = 'Z';
            std::istringstream in(name + " " + other + tail + " " + name);
            lexer.yyrestart(&in);
            std::string texts[] = {name, other + (tail == "\xE9" ? tail : ""), name};
            const Identifier* first = nullptr;
            for (int k = 0; k < 3; ++k) {
                ASSERT_EQ(lexer.yylex(), TOKEN_IDENTIFIER) << name;
                std::wstring wide(texts[k].begin(), texts[k].end());
                for (wchar_t& c : wide)
                    c = static_cast<unsigned char>(c);
                const Identifier* id = lexer.identifier();
                EXPECT_EQ(id, Identifier::create(wide.c_str())) << texts[k];
                EXPECT_EQ(std::wstring(id->getFullName()), wide);
                if (k == 0)
                    first = id;
                if (k == 2) {
                    EXPECT_EQ(id, first);
                }
                if (tail == "(" && k == 1) {
                    ASSERT_EQ(lexer.yylex(), '(');
                }
            }
        }
    }
    // A keyword spelt within a longer name, and words of a keyword's length that are none.
    std::istringstream in("synchronizedx instanceofs implementz ifz i");
    lexer.yyrestart(&in);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(lexer.yylex(), TOKEN_IDENTIFIER) << k;
}

// Identifiers remembered by the scanner do not outlive the dictionary: after its last user lets go, the
// same name gives a new, live identifier.
TEST(LexerJavaLexer, RememberedNamesEndWithTheDictionary)
{
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{false, true});
    JavaLexer& lexer = parser.getLexer();
    Identifier::connect();
    std::istringstream first("rememberedName");
    lexer.yyrestart(&first);
    ASSERT_EQ(lexer.yylex(), TOKEN_IDENTIFIER);
    const Identifier* before = lexer.identifier();
    EXPECT_EQ(lexer.identifier(), before);
    Identifier::disconnect();  // every identifier ends here
    std::istringstream second("rememberedName");
    lexer.yyrestart(&second);
    ASSERT_EQ(lexer.yylex(), TOKEN_IDENTIFIER);
    const Identifier* after = lexer.identifier();
    EXPECT_EQ(after, Identifier::create(L"rememberedName"));
    EXPECT_EQ(std::wstring(after->getFullName()), L"rememberedName");
}

TEST(LexerJavaLexer, CharacterClasses)
{
    EXPECT_TRUE(JavaLexer::isUCLetter(L'$'));
    EXPECT_TRUE(JavaLexer::isUCLetter(0xC0));
    EXPECT_FALSE(JavaLexer::isUCLetter(0xD7));
    EXPECT_FALSE(JavaLexer::isUCLetter(0xF7));
    EXPECT_FALSE(JavaLexer::isUCLetter(0xA0));
    EXPECT_TRUE(JavaLexer::isUCLetter(0x4E00));
    EXPECT_FALSE(JavaLexer::isUCLetter(0x0660));  // an Arabic-Indic digit
    EXPECT_FALSE(JavaLexer::isUCLetter(static_cast<wchar_t>(-1)));
    EXPECT_TRUE(JavaLexer::isUCDigit(0x0669));
    EXPECT_TRUE(JavaLexer::isUCDigit(L'7'));
    EXPECT_FALSE(JavaLexer::isUCDigit(0x0BE6));
}

}  // namespace
