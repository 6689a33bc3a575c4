// JavaLexer: the hand-written scanner that turns the bytes of one Java source file into the grammar's
// terminal symbols, with one character of lookahead. Doc comments are skipped, or delivered as a small
// sub-language of four tokens when doc comments are enabled. Problems are reported through the owning
// parser and scanning goes on.
#pragma once

#include "InputStream.h"

#include <cstdint>
#include <cwchar>
#include <istream>
#include <sstream>
#include <string>

class Identifier;
class IdentifierDictionary;
class JavaParser;

// The token numbers yylex returns; they are the terminal symbols of the grammar (gram.y declares the same
// numbers). Single-character tokens are their character code; 0 is end of input.
enum JavaToken : int {
    TOKEN_EOF = 0,
    TOKEN_BREAK = 257,
    TOKEN_BYVALUE = 258,
    TOKEN_CASE = 259,
    TOKEN_CATCH = 261,
    TOKEN_CLASS = 262,
    TOKEN_CONST = 263,
    TOKEN_CONTINUE = 264,
    TOKEN_DEFAULT = 265,
    TOKEN_DO = 266,
    TOKEN_ELSE = 267,
    TOKEN_EXTENDS = 268,
    TOKEN_FINALLY = 269,
    TOKEN_FOR = 270,
    TOKEN_GOTO = 273,
    TOKEN_IF = 274,
    TOKEN_IMPLEMENTS = 275,
    TOKEN_IMPORT = 276,
    TOKEN_INNER = 277,
    TOKEN_INSTANCEOF = 278,
    TOKEN_INTERFACE = 279,
    TOKEN_NEW = 280,
    TOKEN_NULL = 281,
    TOKEN_OUTER = 283,
    TOKEN_PACKAGE = 284,
    TOKEN_RETURN = 286,
    TOKEN_SUPER = 287,
    TOKEN_SWITCH = 288,
    TOKEN_THIS = 289,
    TOKEN_THROW = 290,
    TOKEN_THROWS = 291,
    TOKEN_TRY = 292,
    TOKEN_WHILE = 293,
    TOKEN_DIM = 294,  // '[' blanks ']' on one line
    TOKEN_INC = 295,
    TOKEN_DEC = 296,
    TOKEN_LAND = 297,
    TOKEN_LOR = 298,
    TOKEN_EQ = 299,
    TOKEN_NE = 300,
    TOKEN_GT = 301,
    TOKEN_LT = 302,
    TOKEN_LE = 303,
    TOKEN_GE = 304,
    TOKEN_ADD_ASSIGN = 305,
    TOKEN_SUB_ASSIGN = 306,
    TOKEN_MUL_ASSIGN = 307,
    TOKEN_DIV_ASSIGN = 308,
    TOKEN_AND_ASSIGN = 309,
    TOKEN_OR_ASSIGN = 310,
    TOKEN_XOR_ASSIGN = 311,
    TOKEN_MOD_ASSIGN = 312,
    TOKEN_SHL_ASSIGN = 313,
    TOKEN_SHR_ASSIGN = 314,
    TOKEN_USHR_ASSIGN = 315,
    TOKEN_SHL = 316,
    TOKEN_SHR = 317,
    TOKEN_USHR = 318,
    TOKEN_IDENTIFIER = 319,
    TOKEN_DECIMAL = 320,
    TOKEN_HEX = 321,
    TOKEN_FLOAT_LITERAL = 322,
    TOKEN_OCTAL = 323,
    TOKEN_CHAR_LITERAL = 324,
    TOKEN_STRING = 325,
    TOKEN_TRUE = 326,
    TOKEN_FALSE = 327,
    TOKEN_BOOLEAN = 328,
    TOKEN_BYTE = 329,
    TOKEN_CHAR = 330,
    TOKEN_DOUBLE = 331,
    TOKEN_FLOAT = 332,
    TOKEN_INT = 333,
    TOKEN_LONG = 334,
    TOKEN_SHORT = 335,
    TOKEN_VOID = 336,
    TOKEN_PUBLIC = 337,
    TOKEN_PROTECTED = 338,
    TOKEN_PRIVATE = 339,
    TOKEN_STATIC = 340,
    TOKEN_ABSTRACT = 341,
    TOKEN_FINAL = 342,
    TOKEN_NATIVE = 343,
    TOKEN_SYNCHRONIZED = 344,
    TOKEN_TRANSIENT = 345,
    TOKEN_VOLATILE = 346,
    TOKEN_DOC_START = 347,
    TOKEN_DOC_END = 348,
    TOKEN_DOC_TAG = 349,
    TOKEN_DOC_TEXT = 350,
    TOKEN_MAX = 350
};

// One slot of the keyword table.
struct ReservedWord {
    const wchar_t* word;
    int16_t token;
};

// The keyword entry of word (length characters, case-sensitive), or null when it is no keyword.
const ReservedWord* is_reserved_word(const wchar_t* word, unsigned length);

class JavaLexer {
public:
    explicit JavaLexer(JavaParser& owner);
    ~JavaLexer();
    JavaLexer(const JavaLexer&) = delete;
    JavaLexer& operator=(const JavaLexer&) = delete;

    // Starts reading in (not owned; kept alive by the caller while lexing). A null stream is reported as
    // a warning; the lookahead is then dropped and reading goes on in the previous input. The line count
    // carries on across inputs.
    void yyrestart(std::istream* in);
    // Starts reading the named file; false when it cannot be opened or read (the lexer is left as it was).
    bool restartFile(const std::string& fileName);
    // Why the last restartFile failed (Files::readError's answer); 0 after a success.
    int fileError() const { return input_.fileError(); }

    // The next token number; its text is in the text buffer until the next call, its line is getLine().
    // End of input is -1 outside a doc comment.
    int yylex();

    // The line of the lookahead, the first byte after the last token: one plus the line ends before it
    // (CR LF, a lone CR and a lone LF count one each).
    int getLine() const { return static_cast<int>(line_); }

    // The token text: its bytes as characters 0..255, with each line end in it read as one LF. It is made
    // from the input when first asked for, and is followed by a zero that its length does not count.
    const wchar_t* yytext() const
    {
        if (!textReady_)
            fillText();
        return text_;
    }
    int yyleng() const
    {
        if (!textReady_)
            fillText();
        return length_;
    }
    void putChar(wchar_t ch)
    {
        if (!textReady_)
            fillText();
        textChanged_ = true;
        if (length_ + 1 >= capacity_)
            grow();
        text_[length_++] = ch;
        text_[length_] = 0;
    }
    void yytextReset()
    {
        textReady_ = textChanged_ = true;
        length_ = 0;
        text_[0] = 0;
    }
    // The interned identifier of the text of the identifier token just read, with the hash the scan
    // worked out; from the text alone when the text was changed after the scan or the token is none.
    const Identifier* identifier() const;
    // The text of the doc-comment text token just read, as the bytes it was read from; null when the
    // last token was none or its text was changed after the scan.
    const std::string* docTextBytes() const { return docTextToken_ && !textChanged_ ? &docBytes_ : nullptr; }

    void setDocCommentsEnabled(bool on) { docCommentsEnabled_ = on; }
    bool docCommentsEnabled() const { return docCommentsEnabled_; }
    bool inDocComment() const { return inDocComment_; }
    // Just after a doc comment's start token: reads the rest of the comment as an ordinary comment and
    // returns the token after it (for a doc comment where the grammar takes none).
    int skipDocComment();

    static bool isUCLetter(wchar_t ch);
    static bool isUCDigit(wchar_t ch);

    void _error(const std::string& text);
    void _error(std::ostringstream& text);
    void _warning(const std::string& text);
    void _warning(std::ostringstream& text);

private:
    // Ends a token that spans the bytes from start to end, with the lookahead at next.
    int token(const char* start, const char* end, const char* next, int number)
    {
        tokenStart_ = start;
        tokenEnd_ = end;
        cursor_ = next;
        return number;
    }
    int token(const char* start, const char* end, int number) { return token(start, end, end, number); }
    // The operator starting at start, longest match: its byte doubled ("&&") when doubled is a token
    // number, followed by '=' ("&=") when assign is one, else the byte alone.
    int scanOperator(const char* start, int doubled, int assign)
    {
        if (doubled != 0 && start[1] == start[0])
            return token(start, start + 2, doubled);
        if (assign != 0 && start[1] == '=')
            return token(start, start + 2, assign);
        return token(start, start + 1, static_cast<unsigned char>(start[0]));
    }
    int endOfInput(const char* at);
    void startInput();      // the token state at the start of an input
    void fillText() const;  // the token's text from its bytes
    void grow() const;

    int lexDocComment();
    int scanIdentifier(const char* start);
    struct NameCache;
    struct NameSlot;
    const Identifier* intern() const;  // the identifier of the identifier token's bytes, from the dictionary
    [[gnu::noinline]] const Identifier* internInto(NameSlot& slot, uint64_t low, uint64_t high) const;
    int scanNumber(const char* start);
    const char* scanReal(const char* start, const char* p);
    const char* skipInvalidNumberTail(const char* p);
    int scanString(const char* start);
    int scanCharacter(const char* start);
    const char* scanEscapeChar(const char* p);
    const char* skipLineEnd(const char* p);
    const char* skipComment(const char* p);
    const char* skipLineComment(const char* p);
    void invalidCharacter(const char* at);
    bool atEnd(const char* p) const { return p >= end_; }

    JavaParser& owner_;
    // The byte classes of the scans (process-wide tables, looked up once per lexer): identifier
    // characters and the bytes a string constant takes without a second look.
    const bool* identifierPart_;
    const bool* stringPlain_;
    const unsigned char* hashTable_;    // pearson_table()
    const void* keywords_;              // the keyword table (a type private to the scanner)
    IdentifierDictionary* dictionary_;  // Identifier::id_dictionary(), where identifiers are interned
    static NameCache& nameCache();
    NameCache* nameCache_;  // the memo of short names' identifiers (process-wide)
    InputStream input_;
    const char* cursor_;  // the lookahead: the first byte not yet taken into a token
    const char* end_;     // the input's end, where its zero padding starts
    uint32_t line_ = 1;   // wraps instead of overflowing on absurdly long input
    // The bytes the last token's text is made from (a line end in them reads as one LF).
    const char* tokenStart_;
    const char* tokenEnd_;
    // The text buffer, made from the token's bytes on demand; it always has a zero after the text.
    mutable wchar_t* text_;
    mutable int capacity_;
    mutable int length_ = 0;
    mutable bool textReady_ = true;
    bool textChanged_ = false;  // putChar or yytextReset since the token was read
    // The length of the last token when it is an identifier (-1: it is none), and for a name of up to 16
    // bytes, its bytes as two words (the first byte lowest, zeros after the name).
    int identifierLength_ = -1;
    uint64_t nameLow_ = 0;
    uint64_t nameHigh_ = 0;
    // The bytes of the last token when it is doc-comment text, kept so that the parser need not narrow
    // its text again.
    std::string docBytes_;
    bool docTextToken_ = false;
    bool inDocComment_ = false;
    bool docCommentsEnabled_ = false;
};
