// JavaLexer: scanning of Java source bytes into tokens, and the keyword table.
#include "JavaLexer.h"

#include "Identifier.h"
#include "JavaParser.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

constexpr int endOfInput = -1;

bool isAsciiLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool isOctalDigit(int c)
{
    return c >= '0' && c <= '7';
}

// Characters that continue an identifier, for the byte range every lexed character lies in.
struct IdentifierTable {
    std::array<bool, 256> part{};
    IdentifierTable()
    {
        for (int c = 0; c < 256; ++c)
            part[c] = c == '$' || c == '_' || isAsciiLetter(c) || isAsciiDigit(c) ||
                      JavaLexer::isUCDigit(static_cast<wchar_t>(c)) ||
                      JavaLexer::isUCLetter(static_cast<wchar_t>(c));
    }
};

const IdentifierTable& identifierTable()
{
    static const IdentifierTable table;
    return table;
}

// Byte classes for the reader's fast paths: blanks between tokens, the bytes of a line comment that
// need no line-end folding, and the bytes that continue a doc-comment text (no '*', no line end).
struct SkipTables {
    std::array<bool, 256> blank{};
    std::array<bool, 256> lineComment{};
    std::array<bool, 256> docText{};
    SkipTables()
    {
        blank[' '] = blank['\t'] = blank['\f'] = true;
        lineComment.fill(true);
        lineComment['\n'] = lineComment['\r'] = lineComment['\\'] = false;
        docText = lineComment;
        docText['*'] = false;
    }
};

const SkipTables& skipTables()
{
    static const SkipTables tables;
    return tables;
}

bool isIdentifierPart(int c, const bool* table)
{
    if (c >= 0 && c < 256)
        return table[c];
    return c > 0 && (JavaLexer::isUCDigit(static_cast<wchar_t>(c)) ||
                     JavaLexer::isUCLetter(static_cast<wchar_t>(c)));
}

// Digits, letters and '.' glued to the end of a number make it invalid.
bool continuesNumber(int c)
{
    return c == '.' || JavaLexer::isUCDigit(static_cast<wchar_t>(c)) ||
           JavaLexer::isUCLetter(static_cast<wchar_t>(c));
}

const ReservedWord reservedWords[] = {
    {L"break", TOKEN_BREAK}, {L"byvalue", TOKEN_BYVALUE}, {L"case", TOKEN_CASE},
    {L"catch", TOKEN_CATCH}, {L"class", TOKEN_CLASS}, {L"const", TOKEN_CONST},
    {L"continue", TOKEN_CONTINUE}, {L"default", TOKEN_DEFAULT}, {L"do", TOKEN_DO},
    {L"else", TOKEN_ELSE}, {L"extends", TOKEN_EXTENDS}, {L"finally", TOKEN_FINALLY},
    {L"for", TOKEN_FOR}, {L"goto", TOKEN_GOTO}, {L"if", TOKEN_IF},
    {L"implements", TOKEN_IMPLEMENTS}, {L"import", TOKEN_IMPORT}, {L"inner", TOKEN_INNER},
    {L"instanceof", TOKEN_INSTANCEOF}, {L"interface", TOKEN_INTERFACE}, {L"new", TOKEN_NEW},
    {L"null", TOKEN_NULL}, {L"outer", TOKEN_OUTER}, {L"package", TOKEN_PACKAGE},
    {L"return", TOKEN_RETURN}, {L"super", TOKEN_SUPER}, {L"switch", TOKEN_SWITCH},
    {L"this", TOKEN_THIS}, {L"throw", TOKEN_THROW}, {L"throws", TOKEN_THROWS},
    {L"try", TOKEN_TRY}, {L"while", TOKEN_WHILE}, {L"true", TOKEN_TRUE},
    {L"false", TOKEN_FALSE}, {L"boolean", TOKEN_BOOLEAN}, {L"byte", TOKEN_BYTE},
    {L"char", TOKEN_CHAR}, {L"double", TOKEN_DOUBLE}, {L"float", TOKEN_FLOAT},
    {L"int", TOKEN_INT}, {L"long", TOKEN_LONG}, {L"short", TOKEN_SHORT}, {L"void", TOKEN_VOID},
    {L"public", TOKEN_PUBLIC}, {L"protected", TOKEN_PROTECTED}, {L"private", TOKEN_PRIVATE},
    {L"static", TOKEN_STATIC}, {L"abstract", TOKEN_ABSTRACT}, {L"final", TOKEN_FINAL},
    {L"native", TOKEN_NATIVE}, {L"synchronized", TOKEN_SYNCHRONIZED},
    {L"transient", TOKEN_TRANSIENT}, {L"volatile", TOKEN_VOLATILE},
};

constexpr unsigned keywordSlots = 256;  // a power of two well above the 53 words keeps probes short

unsigned keywordHash(const wchar_t* word, unsigned length)
{
    unsigned h = length * 31u + static_cast<unsigned>(word[0]) * 7u +
                 static_cast<unsigned>(word[1]) * 3u + static_cast<unsigned>(word[length - 1]);
    return h & (keywordSlots - 1);
}

// Open-addressed table of the keywords with their lengths, built on first use: a probe compares the
// length first and the characters only when it matches.
struct KeywordTable {
    struct Slot {
        const ReservedWord* entry = nullptr;
        unsigned length = 0;
    };
    std::array<Slot, keywordSlots> slots{};
    // Per length 2 to 12: bit c - 'a' set when a keyword of that length has c as its first (second)
    // letter. Two tests turn away most names before any probe.
    std::array<uint32_t, 13> firstLetters{};
    std::array<uint32_t, 13> secondLetters{};
    KeywordTable()
    {
        for (const ReservedWord& entry : reservedWords) {
            unsigned length = static_cast<unsigned>(std::wcslen(entry.word));
            firstLetters[length] |= 1u << (entry.word[0] - L'a');
            secondLetters[length] |= 1u << (entry.word[1] - L'a');
            unsigned i = keywordHash(entry.word, length);
            while (slots[i].entry != nullptr)
                i = (i + 1) & (keywordSlots - 1);
            slots[i] = Slot{&entry, length};
        }
    }
};

const KeywordTable& keywordTable()
{
    static const KeywordTable table;
    return table;
}

// The keyword entry of word, or null; inlined into the identifier scan, which keeps the table at hand.
[[gnu::always_inline]] inline const ReservedWord* findKeyword(const KeywordTable& table, const wchar_t* word,
                                                             unsigned length)
{
    // Every keyword is 2 to 12 lower-case ASCII letters: most identifiers are turned away by their first.
    if (length < 2 || length > 12 || word[0] < 'a' || word[0] > 'z')
        return nullptr;
    unsigned second = static_cast<unsigned>(word[1]) - 'a';
    if ((table.firstLetters[length] >> (word[0] - 'a') & 1u) == 0 || second >= 26 ||
        (table.secondLetters[length] >> second & 1u) == 0)
        return nullptr;
    for (unsigned i = keywordHash(word, length);; i = (i + 1) & (keywordSlots - 1)) {
        const KeywordTable::Slot& slot = table.slots[i];
        if (slot.entry == nullptr)
            return nullptr;
        if (slot.length != length)
            continue;
        const wchar_t* keyword = slot.entry->word;
        unsigned k = 0;
        while (k < length && keyword[k] == word[k])
            ++k;
        if (k == length)
            return slot.entry;
    }
}

}  // namespace

const ReservedWord* is_reserved_word(const wchar_t* word, unsigned length)
{
    return findKeyword(keywordTable(), word, length);
}

bool JavaLexer::isUCDigit(wchar_t ch)
{
    if (ch >= '0' && ch <= '9')
        return true;
    if (ch < 0x0660)
        return false;
    static const wchar_t ranges[][2] = {
        {0x0660, 0x0669}, {0x06F0, 0x06F9}, {0x0966, 0x096F}, {0x09E6, 0x09EF}, {0x0A66, 0x0A6F},
        {0x0AE6, 0x0AEF}, {0x0B66, 0x0B6F}, {0x0BE7, 0x0BEF}, {0x0C66, 0x0C6F}, {0x0CE6, 0x0CEF},
        {0x0D66, 0x0D6F}, {0x0E50, 0x0E59}, {0x0ED0, 0x0ED9}, {0x1040, 0x1049}};
    for (const auto& range : ranges)
        if (ch >= range[0] && ch <= range[1])
            return true;
    return false;
}

bool JavaLexer::isUCLetter(wchar_t ch)
{
    if (ch < 0x80)
        return isAsciiLetter(ch) || ch == '_' || ch == '$';
    if (ch < 0x100)
        return ch >= 0xC0 && ch != 0xD7 && ch != 0xF7;
    if (ch <= 0x1FFF)
        return !isUCDigit(ch);
    return (ch >= 0x3040 && ch <= 0x318F) || (ch >= 0x3300 && ch <= 0x337F) ||
           (ch >= 0x3400 && ch <= 0x3D2D) || (ch >= 0x4E00 && ch <= 0x9FFF) ||
           (ch >= 0xF900 && ch <= 0xFAFF);
}

JavaLexer::JavaLexer(JavaParser& owner)
    : owner_(owner),
      identifierPart_(identifierTable().part.data()),
      blank_(skipTables().blank.data()),
      lineComment_(skipTables().lineComment.data()),
      docText_(skipTables().docText.data()),
      hashTable_(pearson_table()),
      keywords_(&keywordTable()),
      input_(owner),
      text_(new wchar_t[256]),
      capacity_(256)
{
}

JavaLexer::~JavaLexer()
{
    delete[] text_;
}

void JavaLexer::yyrestart(std::istream* in)
{
    input_.initStream(in);
    current_ = input_.read();
}

bool JavaLexer::restartFile(const std::string& fileName)
{
    if (!input_.initFile(fileName))
        return false;
    current_ = input_.read();
    return true;
}

void JavaLexer::grow()
{
    if (capacity_ > std::numeric_limits<int>::max() / 2)
        throw std::length_error("Java token longer than the lexer can hold");
    int capacity = capacity_ * 2;
    wchar_t* text = new wchar_t[static_cast<size_t>(capacity)];
    std::memcpy(text, text_, static_cast<size_t>(length_) * sizeof(wchar_t));
    delete[] text_;
    text_ = text;
    capacity_ = capacity;
}

void JavaLexer::terminate()
{
    if (length_ == capacity_)
        grow();
    text_[length_] = 0;
}

void JavaLexer::_error(const std::string& text)
{
    owner_._error(text);
}

void JavaLexer::_error(std::ostringstream& text)
{
    owner_._error(text);
}

void JavaLexer::_warning(const std::string& text)
{
    owner_._warning(text);
}

void JavaLexer::_warning(std::ostringstream& text)
{
    owner_._warning(text);
}

int JavaLexer::yylex()
{
    identifierLength_ = -1;  // set again only by an identifier token
    docBytesLength_ = -1;    // and only by a doc-comment text token
    if (inDocComment_)
        return lexDocComment();
    size_t count;
    for (;;) {
        length_ = 0;
        int c = current_;
        switch (c) {
        case ' ': case '\t': case '\f': case '\n':
            input_.takeRun(blank_, count);
            skip();
            continue;
        case '/':
            advance();
            if (current_ == '/') {
                while (current_ != '\n' && current_ != endOfInput) {
                    input_.takeRun(lineComment_, count);
                    skip();
                }
                continue;
            }
            if (current_ == '*') {
                skip();
                if (!docCommentsEnabled_ || current_ != '*') {
                    skipComment(false);
                    continue;
                }
                skip();
                if (current_ != '*' && current_ != '/') {
                    inDocComment_ = true;
                    return TOKEN_DOC_START;
                }
                skipComment(true);  // "/***" or "/**/": the star just read may close the comment
                continue;
            }
            if (current_ == '=') {
                advance();
                return TOKEN_DIV_ASSIGN;
            }
            return '/';
        case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': case 'H': case 'I':
        case 'J': case 'K': case 'L': case 'M': case 'N': case 'O': case 'P': case 'Q': case 'R':
        case 'S': case 'T': case 'U': case 'V': case 'W': case 'X': case 'Y': case 'Z':
        case 'a': case 'b': case 'c': case 'd': case 'e': case 'f': case 'g': case 'h': case 'i':
        case 'j': case 'k': case 'l': case 'm': case 'n': case 'o': case 'p': case 'q': case 'r':
        case 's': case 't': case 'u': case 'v': case 'w': case 'x': case 'y': case 'z':
        case '_': case '$':
            return scanIdentifier();
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
            return scanNumber();
        case '.':
            advance();
            if (isAsciiDigit(current_)) {
                scanReal();
                return TOKEN_FLOAT_LITERAL;
            }
            return '.';
        case '"':
            scanString();
            return TOKEN_STRING;
        case '\'':
            scanCharacter();
            return TOKEN_CHAR_LITERAL;
        case '(': case ')': case '{': case '}': case ']': case ',': case ';': case ':': case '?':
        case '~':
            advance();
            return c;
        case '[':
            advance();
            while (current_ == ' ' || current_ == '\t')
                skip();
            if (current_ == ']') {
                advance();
                return TOKEN_DIM;
            }
            return '[';
        case '!': return scanOperator('!', 0, TOKEN_NE);
        case '%': return scanOperator('%', 0, TOKEN_MOD_ASSIGN);
        case '&': return scanOperator('&', TOKEN_LAND, TOKEN_AND_ASSIGN);
        case '*': return scanOperator('*', 0, TOKEN_MUL_ASSIGN);
        case '+': return scanOperator('+', TOKEN_INC, TOKEN_ADD_ASSIGN);
        case '-': return scanOperator('-', TOKEN_DEC, TOKEN_SUB_ASSIGN);
        case '=': return scanOperator('=', 0, TOKEN_EQ);
        case '^': return scanOperator('^', 0, TOKEN_XOR_ASSIGN);
        case '|': return scanOperator('|', TOKEN_LOR, TOKEN_OR_ASSIGN);
        case '<':
            advance();
            if (current_ == '<') {
                advance();
                if (current_ == '=') { advance(); return TOKEN_SHL_ASSIGN; }
                return TOKEN_SHL;
            }
            if (current_ == '=') { advance(); return TOKEN_LE; }
            return TOKEN_LT;
        case '>':
            advance();
            if (current_ == '>') {
                advance();
                if (current_ == '>') {
                    advance();
                    if (current_ == '=') { advance(); return TOKEN_USHR_ASSIGN; }
                    return TOKEN_USHR;
                }
                if (current_ == '=') { advance(); return TOKEN_SHR_ASSIGN; }
                return TOKEN_SHR;
            }
            if (current_ == '=') { advance(); return TOKEN_GE; }
            return TOKEN_GT;
        case endOfInput:
        case InputStream::noPushback:
            return -1;
        default:
            if (isUCLetter(static_cast<wchar_t>(c)))
                return scanIdentifier();
            invalidCharacter();
            continue;
        }
    }
}

void JavaLexer::invalidCharacter()
{
    char text[48];
    int c = current_;
    if (c < 128 && c >= 32 && c < 127)  // printable in the C locale
        std::snprintf(text, sizeof text, "Invalid character: \\u%04x '%c'", static_cast<unsigned>(c), c);
    else
        std::snprintf(text, sizeof text, "Invalid character: \\u%04x", static_cast<unsigned>(c) & 0xFFFFu);
    _error(text);
    skip();
}

int JavaLexer::lexDocComment()
{
    size_t count;
    for (;;) {
        length_ = 0;
        switch (current_) {
        case endOfInput:
        case InputStream::noPushback:
            _error("eof in javadoc comment");
            return 0;
        case '*':
            do
                skip();
            while (current_ == '*');
            if (current_ == '/') {
                inDocComment_ = false;
                skip();
                return TOKEN_DOC_END;
            }
            continue;
        case ' ': case '\t': case '\f': case '\n':
            input_.takeRun(blank_, count);
            skip();
            continue;
        case '@':
            advance();
            while (isAsciiLetter(current_))
                advance();
            terminate();
            return TOKEN_DOC_TAG;
        default:
            // The text runs to the next '*' or line end: whole runs of plain bytes are taken at once.
            docBytes_.clear();
            while (current_ != '*' && current_ != '\n' && current_ != endOfInput) {
                putChar(static_cast<wchar_t>(current_));
                docBytes_.push_back(static_cast<char>(current_));
                const char* run = input_.takeRun(docText_, count);
                append(run, count);
                docBytes_.append(run, count);
                current_ = input_.read();
            }
            terminate();
            docBytesLength_ = length_;
            return TOKEN_DOC_TEXT;
        }
    }
}

int JavaLexer::scanIdentifier()
{
    putChar(static_cast<wchar_t>(current_));
    size_t count;
    const char* run = input_.takeRun(identifierPart_, count);
    append(run, count);  // most names are one run
    current_ = input_.read();
    while (isIdentifierPart(current_, identifierPart_))
        advance();
    if (length_ == capacity_)
        grow();
    text_[length_] = 0;
    const ReservedWord* entry = findKeyword(*static_cast<const KeywordTable*>(keywords_), text_, static_cast<unsigned>(length_));
    if (entry != nullptr && entry->token != TOKEN_INNER && entry->token != TOKEN_OUTER)
        return entry->token;
    // The name's pearson_hash now, while its text is at hand: interning it needs no second pass.
    unsigned even = 0, odd = 0;
    int p = 0;
    for (; p + 1 < length_; p += 2) {
        even = hashTable_[even ^ (static_cast<unsigned>(text_[p]) & 0xFF)];
        odd = hashTable_[odd ^ (static_cast<unsigned>(text_[p + 1]) & 0xFF)];
    }
    if (p < length_)
        even = hashTable_[even ^ (static_cast<unsigned>(text_[p]) & 0xFF)];
    identifierHash_ = static_cast<int>(even * 256 + odd);
    identifierLength_ = length_;
    return TOKEN_IDENTIFIER;
}

const Identifier* JavaLexer::identifier() const
{
    if (length_ != identifierLength_)
        return Identifier::create(text_, false);
    return Identifier::create(text_, identifierLength_, identifierHash_);
}

void JavaLexer::skipInvalidNumberTail()
{
    _error("invalid number");
    while (continuesNumber(current_))
        advance();
}

int JavaLexer::scanNumber()
{
    radix_ = current_ == '0' ? 8 : 10;
    bool nonOctalDigit = false;
    advance();
    for (bool scanning = true; scanning;) {
        int c = current_;
        switch (c) {
        case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7':
            advance();
            break;
        case '8': case '9':
            nonOctalDigit = true;
            advance();
            break;
        case 'x': case 'X':
            if (length_ == 1 && radix_ == 8) {
                radix_ = 16;
                advance();
            } else {
                scanning = false;
            }
            break;
        case 'a': case 'b': case 'c': case 'A': case 'B': case 'C':
            if (radix_ == 16)
                advance();
            else
                scanning = false;
            break;
        case 'd': case 'e': case 'f': case 'D': case 'E': case 'F':
            if (radix_ == 16) {
                advance();
                break;
            }
            scanReal();
            return TOKEN_FLOAT_LITERAL;
        case '.':
            if (radix_ == 16) {
                scanning = false;
                break;
            }
            scanReal();
            return TOKEN_FLOAT_LITERAL;
        case 'l': case 'L':
            advance();
            scanning = false;
            break;
        default:
            scanning = false;
            break;
        }
    }
    if (continuesNumber(current_))
        skipInvalidNumberTail();
    else if (radix_ == 8 && nonOctalDigit)
        _error("invalid octal number");
    return radix_ == 8 ? TOKEN_OCTAL : radix_ == 16 ? TOKEN_HEX : TOKEN_DECIMAL;
}

void JavaLexer::scanReal()
{
    if (current_ == '.')
        advance();
    bool exponentSeen = false;
    for (bool scanning = true; scanning;) {
        int c = current_;
        switch (c) {
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
            advance();
            break;
        case 'e': case 'E':
            if (exponentSeen) {
                scanning = false;
            } else {
                exponentSeen = true;
                advance();
            }
            break;
        case '+': case '-': {
            wchar_t last = length_ > 0 ? text_[length_ - 1] : 0;
            if (last == 'e' || last == 'E')
                advance();
            else
                scanning = false;
            break;
        }
        case 'f': case 'F': case 'd': case 'D':
            advance();
            scanning = false;
            break;
        default:
            scanning = false;
            break;
        }
    }
    if (continuesNumber(current_)) {
        skipInvalidNumberTail();
        return;
    }
    wchar_t last = length_ > 0 ? text_[length_ - 1] : 0;
    if (last == 'e' || last == 'E' || last == '+' || last == '-')
        _error("float format");
}

void JavaLexer::scanString()
{
    advance();
    for (;;) {
        switch (current_) {
        case '"':
            advance();
            return;
        case '\\':
            scanEscapeChar();
            break;
        case '\n':
            advance();
            _error("newline in string constant");
            return;
        case endOfInput:
            _error("eof in string constant");
            return;
        default:
            advance();
            break;
        }
    }
}

void JavaLexer::scanCharacter()
{
    advance();
    if (current_ == '\n') {
        _error("invalid char constant");
        return;
    }
    if (current_ == '\\')
        scanEscapeChar();
    else if (current_ != endOfInput)
        advance();
    while (current_ != '\'') {
        if (current_ == '\n' || current_ == ';' || current_ == endOfInput)
            return;
        advance();
    }
    advance();
}

void JavaLexer::scanEscapeChar()
{
    advance();
    if (isOctalDigit(current_)) {
        advance();
        for (int i = 0; i < 2 && isOctalDigit(current_); ++i)
            advance();
    } else if (current_ != endOfInput) {
        advance();
    }
}

void JavaLexer::skipComment(bool afterStar)
{
    for (;;) {
        if (current_ == endOfInput) {
            _error("eof in comment");
            return;
        }
        if (current_ == '/' && afterStar) {
            skip();
            return;
        }
        afterStar = current_ == '*';
        if (input_.skipCommentBody(afterStar)) {
            skip();  // the closing '/' was delivered; fetch the character after it
            return;
        }
        skip();
    }
}
