// JavaLexer: scanning of Java source bytes into tokens, and the keyword table.
#include "JavaLexer.h"

#include "Identifier.h"
#include "JavaParser.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Turns source bytes into tokens, one per yylex call. yylex scans with a local pointer, skips
// blanks and comments, picks a scanner by the first byte and hands token() the span of the text
// and the place to resume. The wide text and the Identifier of the current token are made
// separately, by fillText and identifier(), from the bytes that span points at, so they must be
// taken before the input is replaced. The scans rely on the zero padding behind the input: a zero
// byte stops them, and atEnd tells the end from a zero inside the source. An open doc comment
// sends yylex to lexDocComment instead.
bool isAsciiLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isAsciiDigit(int c) { return c >= '0' && c <= '9'; }

bool isOctalDigit(int c) { return c >= '0' && c <= '7'; }

// Byte classes of the scans: identifier characters, and the bytes a string constant takes as they stand
// (all but the quote, the backslash, the line ends and zero, which may be the end of the input).
struct ByteTables {
    // Indexed by the byte as unsigned char; a plain char of 0xE9 would be a negative index. The
    // entry for zero stays false, which is what stops an identifier scan at the padding.
    std::array<bool, 256> identifierPart{};
    std::array<bool, 256> stringPlain{};
    ByteTables()
    {
        for (int c = 0; c < 256; ++c)
            identifierPart[c] = c == '$' || c == '_' || isAsciiLetter(c) || isAsciiDigit(c) ||
                                JavaLexer::isUCDigit(static_cast<wchar_t>(c)) ||
                                JavaLexer::isUCLetter(static_cast<wchar_t>(c));
        // Bytes above 127 count as plain too, so string contents are not checked for valid
        // characters. Each byte cleared on the next line needs its own case in scanString, since
        // the fast loop stops there.
        stringPlain.fill(true);
        stringPlain['"'] = stringPlain['\\'] = stringPlain['\n'] = stringPlain['\r'] = stringPlain[0] = false;
    }
};

const ByteTables& byteTables()
{
    static const ByteTables tables;
    return tables;
}

// Digits, letters and '.' glued to the end of a number make it invalid.
bool continuesNumber(unsigned char c)
{
    // Letters here include '_' and '$', so "12_3" and "5$" are reported as invalid numbers rather
    // than split into a number and a name.
    return c == '.' || JavaLexer::isUCDigit(static_cast<wchar_t>(c)) || JavaLexer::isUCLetter(static_cast<wchar_t>(c));
}

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\f'; }

// The first byte at or after p that is a, b, c or zero. The input's zero padding ends the search at the
// latest at the input's end; blocks of 16 bytes are tested at once, which the padding keeps in bounds.
const char* findByte(const char* p, char a, char b, char c)
{
#ifdef __SSE2__
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
    const __m128i zero = _mm_setzero_si128();
    // An unaligned load, as p may be anywhere. The next block is read only when this one holds no
    // zero, so p never moves beyond the input's end and the 16 bytes stay within the padding.
    for (;; p += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, va), _mm_cmpeq_epi8(block, vb)),
                                    _mm_or_si128(_mm_cmpeq_epi8(block, vc), _mm_cmpeq_epi8(block, zero)));
        // Bit k of the mask stands for byte k of the block, so the count of trailing zeros is the
        // offset of the first hit: hits at bytes 5 and 9 give mask 0x220 and offset 5.
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0)
            return p + __builtin_ctz(mask);
    }
#else
    while (*p != a && *p != b && *p != c && *p != 0)
        ++p;
    return p;
#endif
}

// The first byte at or after p that is no space, 16 at a time: indentation is mostly spaces.
const char* skipSpaces(const char* p)
{
#ifdef __SSE2__
    const __m128i space = _mm_set1_epi8(' ');
    for (;; p += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // The comparison marks the spaces; flipping the low 16 bits marks the others instead. Four
        // spaces and then other bytes give 0xFFF0, so the result is p + 4. A zero byte is no
        // space, so the padding ends this loop as well.
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, space))) ^ 0xFFFFu;
        if (mask != 0)
            return p + __builtin_ctz(mask);
    }
#else
    while (*p == ' ')
        ++p;
    return p;
#endif
}

// KeywordTable is built from this list and keeps pointers to its entries, so they must outlive it.
// A new word must be ASCII and no longer than longestKeyword, or the lookups will not reach it.
const ReservedWord reservedWords[] = {
    {L"break", TOKEN_BREAK},
    {L"byvalue", TOKEN_BYVALUE},
    {L"case", TOKEN_CASE},
    {L"catch", TOKEN_CATCH},
    {L"class", TOKEN_CLASS},
    {L"const", TOKEN_CONST},
    {L"continue", TOKEN_CONTINUE},
    {L"default", TOKEN_DEFAULT},
    {L"do", TOKEN_DO},
    {L"else", TOKEN_ELSE},
    {L"extends", TOKEN_EXTENDS},
    {L"finally", TOKEN_FINALLY},
    {L"for", TOKEN_FOR},
    {L"goto", TOKEN_GOTO},
    {L"if", TOKEN_IF},
    {L"implements", TOKEN_IMPLEMENTS},
    {L"import", TOKEN_IMPORT},
    {L"inner", TOKEN_INNER},
    {L"instanceof", TOKEN_INSTANCEOF},
    {L"interface", TOKEN_INTERFACE},
    {L"new", TOKEN_NEW},
    {L"null", TOKEN_NULL},
    {L"outer", TOKEN_OUTER},
    {L"package", TOKEN_PACKAGE},
    {L"return", TOKEN_RETURN},
    {L"super", TOKEN_SUPER},
    {L"switch", TOKEN_SWITCH},
    {L"this", TOKEN_THIS},
    {L"throw", TOKEN_THROW},
    {L"throws", TOKEN_THROWS},
    {L"try", TOKEN_TRY},
    {L"while", TOKEN_WHILE},
    {L"true", TOKEN_TRUE},
    {L"false", TOKEN_FALSE},
    {L"boolean", TOKEN_BOOLEAN},
    {L"byte", TOKEN_BYTE},
    {L"char", TOKEN_CHAR},
    {L"double", TOKEN_DOUBLE},
    {L"float", TOKEN_FLOAT},
    {L"int", TOKEN_INT},
    {L"long", TOKEN_LONG},
    {L"short", TOKEN_SHORT},
    {L"void", TOKEN_VOID},
    {L"public", TOKEN_PUBLIC},
    {L"protected", TOKEN_PROTECTED},
    {L"private", TOKEN_PRIVATE},
    {L"static", TOKEN_STATIC},
    {L"abstract", TOKEN_ABSTRACT},
    {L"final", TOKEN_FINAL},
    {L"native", TOKEN_NATIVE},
    {L"synchronized", TOKEN_SYNCHRONIZED},
    {L"transient", TOKEN_TRANSIENT},
    {L"volatile", TOKEN_VOLATILE},
};

// The length of "synchronized". Longer names skip the keyword lookup altogether.
constexpr unsigned longestKeyword = 12;
constexpr unsigned longestWordName = 16;  // the longest name held in two words

// Per length 0 to 16, the bits of a name's two words that hold its bytes.
constexpr std::array<uint64_t, longestWordName + 1> lowMask = [] {
    std::array<uint64_t, longestWordName + 1> masks{};
    // Length 3 gives 0xFFFFFF, the three lowest bytes. From 8 on the whole word counts, and the
    // case must be apart because shifting a 64-bit value by 64 is undefined.
    for (unsigned length = 0; length <= longestWordName; ++length)
        masks[length] = length >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * length)) - 1;
    return masks;
}();
constexpr std::array<uint64_t, longestWordName + 1> highMask = [] {
    std::array<uint64_t, longestWordName + 1> masks{};
    // Up to length 8 the high mask stays zero, since the name fits in the low word. Length 10
    // gives 0xFFFF for bytes 8 and 9.
    for (unsigned length = 9; length <= longestWordName; ++length)
        masks[length] = length >= 16 ? ~uint64_t{0} : (uint64_t{1} << (8 * (length - 8))) - 1;
    return masks;
}();

// The bytes of a name of up to 16 bytes, zero-filled, as two words (the first byte lowest). Reads 16 bytes
// from name: the caller makes sure they are in bounds.
void nameWords(const char* name, unsigned length, uint64_t& low, uint64_t& high)
{
    std::memcpy(&low, name, sizeof low);
    std::memcpy(&high, name + 8, sizeof high);
    // The masks clear whatever follows the name in the source, so "int" before a space and "int"
    // before a bracket give the same words.
    low &= lowMask[length];
    high &= highMask[length];
}

// The callers take the top bits of the product as slot number, because a multiplication carries
// low bits upward and those depend on the whole input. The product binds tighter than the
// exclusive or.
uint64_t mixWords(uint64_t low, uint64_t high) { return (low ^ high * 0xC2B2AE3D27D4EB4Fu) * 0x9E3779B97F4A7C15u; }

// Open-addressed table of the keywords by their bytes as two words, built on first use.
struct KeywordTable {
    struct Slot {
        uint64_t low = 0;  // no word is empty, so an empty slot never matches
        uint64_t high = 0;
        const ReservedWord* entry = nullptr;
    };
    static constexpr unsigned slotBits = 8;  // 256 slots, well above the 53 words, keep probes short
    static constexpr unsigned slotMask = (1u << slotBits) - 1;
    std::array<Slot, 1u << slotBits> slots{};

    KeywordTable()
    {
        for (const ReservedWord& entry : reservedWords) {
            // Zero-filled and longer than the 16 bytes nameWords reads, whatever the word's
            // length.
            char bytes[2 * longestWordName] = {};
            unsigned length = static_cast<unsigned>(std::wcslen(entry.word));
            for (unsigned k = 0; k < length; ++k)
                bytes[k] = static_cast<char>(entry.word[k]);
            Slot slot{0, 0, &entry};
            nameWords(bytes, length, slot.low, slot.high);
            unsigned i = static_cast<unsigned>(mixWords(slot.low, slot.high) >> (64 - slotBits));
            // A taken slot passes the word on to the next one, wrapping from 255 to 0. find walks
            // the same way, so an entry must not be removed or a later one could become
            // unreachable.
            while (slots[i].entry != nullptr)
                i = (i + 1) & slotMask;
            slots[i] = slot;
        }
    }
    // The keyword entry of the name with these words, or null.
    const ReservedWord* find(uint64_t low, uint64_t high) const
    {
        // Ends because the table keeps empty slots: an unknown name runs on until it meets one.
        // For an empty name the words are zero and match an empty slot, whose null entry is the
        // right answer too.
        for (unsigned i = static_cast<unsigned>(mixWords(low, high) >> (64 - slotBits));; i = (i + 1) & slotMask) {
            const Slot& slot = slots[i];
            if (slot.low == low && slot.high == high)
                return slot.entry;
            if (slot.entry == nullptr)
                return nullptr;
        }
    }
};

const KeywordTable& keywordTable()
{
    // Built at the first call and constant afterwards; each lexer keeps a pointer to this one
    // table.
    static const KeywordTable table;
    return table;
}

static_assert(std::endian::native == std::endian::little, "a name's first byte is its words' lowest");

// The text of a '[' ']' token, whatever blanks stood between the brackets.
const char dimText[] = "[]";

}  // namespace

// A memo in front of the identifier dictionary for names of up to 16 bytes, shared by every lexer: the
// name's bytes, zero-filled to 16, pick one slot, and a slot that holds the same bytes gives the identifier
// without hashing the name or probing the dictionary. The dictionary's generation tells when the
// identifiers it holds were ended.
struct JavaLexer::NameSlot {
    uint64_t low = 0;  // no name is empty, so an empty slot never matches
    uint64_t high = 0;
    const Identifier* id = nullptr;
};

struct JavaLexer::NameCache {
    // 4096 slots without probing: two names that pick the same slot replace each other, which
    // costs a dictionary lookup but never gives a wrong identifier, as both words are compared.
    static constexpr unsigned slotBits = 12;
    using Slot = NameSlot;
    std::array<Slot, 1u << slotBits> slots{};
    // The dictionary generation the stored pointers belong to. A mismatch makes all of them
    // unusable, and internInto then empties the cache.
    unsigned generation = 0;
    Slot& slot(uint64_t low, uint64_t high) { return slots[mixWords(low, high) >> (64 - slotBits)]; }
    void clear(unsigned newGeneration)
    {
        slots.fill(Slot{});
        generation = newGeneration;
    }
};

JavaLexer::NameCache& JavaLexer::nameCache()
{
    // Allocated once and never freed, so the pointer each lexer holds stays valid until the
    // process ends.
    static NameCache* cache = new NameCache();
    return *cache;
}

// Answers for words outside the scan, and also for "inner" and "outer", which scanIdentifier lets
// through as identifiers.
const ReservedWord* is_reserved_word(const wchar_t* word, unsigned length)
{
    // Every keyword is 2 to 12 ASCII letters; the word's bytes are compared as the scanner's are.
    if (length > longestKeyword)
        return nullptr;
    char bytes[2 * longestWordName] = {};
    for (unsigned k = 0; k < length; ++k) {
        // Refusing codes outside 1..127 keeps the narrowing below from turning, say, 0x169 into
        // 'i' and finding a keyword that is not there.
        if (word[k] <= 0 || word[k] >= 128)
            return nullptr;
        bytes[k] = static_cast<char>(word[k]);
    }
    uint64_t low, high;
    nameWords(bytes, length, low, high);
    return keywordTable().find(low, high);
}

// Ranges are inclusive. The scans in this lexer pass single bytes, for which only '0' to '9' can
// match; the table matters for wider codes.
bool JavaLexer::isUCDigit(wchar_t ch)
{
    if (ch >= '0' && ch <= '9')
        return true;
    if (ch < 0x0660)
        return false;
    static const wchar_t ranges[][2] = {{0x0660, 0x0669}, {0x06F0, 0x06F9}, {0x0966, 0x096F}, {0x09E6, 0x09EF},
                                        {0x0A66, 0x0A6F}, {0x0AE6, 0x0AEF}, {0x0B66, 0x0B6F}, {0x0BE7, 0x0BEF},
                                        {0x0C66, 0x0C6F}, {0x0CE6, 0x0CEF}, {0x0D66, 0x0D6F}, {0x0E50, 0x0E59},
                                        {0x0ED0, 0x0ED9}, {0x1040, 0x1049}};
    for (const auto& range : ranges)
        if (ch >= range[0] && ch <= range[1])
            return true;
    return false;
}

// Bytes must be widened as unsigned: 0xE9 is a letter here, but as a signed char it would be -23
// and fall into the ASCII branch as no letter.
bool JavaLexer::isUCLetter(wchar_t ch)
{
    if (ch < 0x80)
        return isAsciiLetter(ch) || ch == '_' || ch == '$';
    // 0xD7 and 0xF7, the multiplication and division signs, lie among the Latin-1 letters and are
    // left out.
    if (ch < 0x100)
        return ch >= 0xC0 && ch != 0xD7 && ch != 0xF7;
    if (ch <= 0x1FFF)
        return !isUCDigit(ch);
    return (ch >= 0x3040 && ch <= 0x318F) || (ch >= 0x3300 && ch <= 0x337F) || (ch >= 0x3400 && ch <= 0x3D2D) ||
           (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF);
}

// Looks up the shared tables once and keeps pointers to them, so scanning does not go through the
// functions' static-initialisation checks. Before any restart the input is padding alone, so
// cursor_ equals end_ and yylex answers end of input.
JavaLexer::JavaLexer(JavaParser& owner)
    : owner_(owner), identifierPart_(byteTables().identifierPart.data()), stringPlain_(byteTables().stringPlain.data()),
      hashTable_(pearson_table()), keywords_(&keywordTable()), dictionary_(&Identifier::id_dictionary()),
      nameCache_(&nameCache()), input_(owner), cursor_(input_.begin()), end_(input_.end()), tokenStart_(cursor_),
      tokenEnd_(cursor_), text_(new wchar_t[256]), capacity_(256)
{
    text_[0] = 0;
}

JavaLexer::~JavaLexer() { delete[] text_; }

// Past the line end at p (CR LF, CR or LF), counting it.
[[gnu::always_inline]] inline const char* JavaLexer::skipLineEnd(const char* p)
{
    // The one place that counts a CR, and CR LF counts once. A scanner that steps over a line end
    // without coming here would put later line numbers off. Reading p[1] at the last byte hits the
    // padding.
    ++line_;
    if (*p == '\r' && p[1] == '\n')
        return p + 2;
    return p + 1;
}

// Switches to another stream. On a null stream the old bytes are kept, so cursor_ and end_ remain
// valid and only one character, or one whole line end, is dropped.
void JavaLexer::yyrestart(std::istream* in)
{
    if (!input_.initStream(in)) {
        // The previous input goes on, without its lookahead.
        if (!atEnd(cursor_))
            cursor_ = *cursor_ == '\n' || *cursor_ == '\r' ? skipLineEnd(cursor_) : cursor_ + 1;
    } else {
        cursor_ = input_.begin();
        end_ = input_.end();
    }
    startInput();
    // Empty input marks the stream as ended at once, before a token is asked for.
    if (atEnd(cursor_))
        input_.endOfInput();
}

bool JavaLexer::restartFile(const std::string& fileName)
{
    // On failure the lexer is left as it was, still on its previous input. On success cursor_ and
    // end_ must both be renewed, because the old buffer is gone.
    if (!input_.initFile(fileName))
        return false;
    cursor_ = input_.begin();
    end_ = input_.end();
    startInput();
    return true;
}

void JavaLexer::startInput()
{
    // No token is read yet: its text is empty and it is no identifier.
    tokenStart_ = tokenEnd_ = cursor_;
    // The old wide text belongs to the previous input; clearing the flag stops it from being taken
    // for the new token's.
    textReady_ = textChanged_ = false;
    identifierLength_ = -1;
    docTextToken_ = false;
}

void JavaLexer::grow() const
{
    // The capacity doubles from 256, so 2^30 is the largest it reaches; the next doubling would
    // not fit an int.
    if (capacity_ > std::numeric_limits<int>::max() / 2)
        throw std::length_error("Java token longer than the lexer can hold");
    int capacity = capacity_ * 2;
    // Allocated before the old buffer is freed, so text_ stays usable if the allocation throws.
    // Only length_ codes are copied, without a terminator, which the caller has to write.
    wchar_t* text = new wchar_t[static_cast<size_t>(capacity)];
    std::memcpy(text, text_, static_cast<size_t>(length_) * sizeof(wchar_t));
    delete[] text_;
    text_ = text;
    capacity_ = capacity;
}

void JavaLexer::fillText() const
{
    // Room for every byte and the terminator; line ends only shrink the text.
    size_t bytes = static_cast<size_t>(tokenEnd_ - tokenStart_);
    // Set first so that grow has nothing to copy; the old text is about to be overwritten.
    length_ = 0;
    // Equality grows too, because the terminator needs a place: 256 bytes in a buffer of 256 lead
    // to 512.
    while (static_cast<size_t>(capacity_) <= bytes)
        grow();
    wchar_t* out = text_;
    for (const char* p = tokenStart_; p < tokenEnd_; ++p) {
        // Through unsigned char, so that byte 0xE9 becomes code 0xE9 and not -23.
        unsigned char c = static_cast<unsigned char>(*p);
        // CR and CR LF both become one newline code, so "a\r\nb" gives three codes. The bound
        // keeps a line feed beyond the token out of the test.
        if (c == '\r') {
            c = '\n';
            if (p + 1 < tokenEnd_ && p[1] == '\n')
                ++p;
        }
        *out++ = c;
    }
    *out = 0;
    length_ = static_cast<int>(out - text_);
    textReady_ = true;
}

void JavaLexer::_error(const std::string& text) { owner_._error(text); }

void JavaLexer::_error(std::ostringstream& text) { owner_._error(text); }

void JavaLexer::_warning(const std::string& text) { owner_._warning(text); }

void JavaLexer::_warning(std::ostringstream& text) { owner_._warning(text); }

int JavaLexer::endOfInput(const char* at)
{
    input_.endOfInput();
    // An empty token at the end; the cursor stays there, so a further call gives -1 again.
    return token(at, at, -1);
}

int JavaLexer::yylex()
{
    // These resets must come before any return, or a keyword or operator would pass for the
    // identifier before it.
    identifierLength_ = -1;  // set again only by an identifier token
    docTextToken_ = false;   // and only by a doc-comment text token
    textReady_ = textChanged_ = false;
    if (inDocComment_)
        return lexDocComment();
    const char* p = cursor_;
    for (;;) {
        // Taken anew on each round, so blanks and comments skipped earlier are not part of the
        // token's text.
        const char* start = p;
        unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
        case ' ':
        case '\t':
        case '\f':
            do
                ++p;
            while (isBlank(static_cast<unsigned char>(*p)));
            continue;
        case '\n':
            ++line_;
            // Skips the next line's indentation in blocks; tabs or form feeds after it go through
            // the blank case above.
            p = skipSpaces(p + 1);
            continue;
        case '\r': p = skipLineEnd(p); continue;
        case '/':
            if (p[1] == '/') {
                p = skipLineComment(p + 2);
                continue;
            }
            if (p[1] == '*') {
                p += 2;
                // "/**" and a byte that neither closes nor continues the stars opens a doc comment.
                if (docCommentsEnabled_ && p[0] == '*' && p[1] != '*' && p[1] != '/') {
                    inDocComment_ = true;
                    return token(start, start + 1, p + 1, TOKEN_DOC_START);
                }
                p = skipComment(p);
                continue;
            }
            if (p[1] == '=')
                return token(start, p + 2, TOKEN_DIV_ASSIGN);
            return token(start, p + 1, '/');
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G':
        case 'H':
        case 'I':
        case 'J':
        case 'K':
        case 'L':
        case 'M':
        case 'N':
        case 'O':
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
        case 'T':
        case 'U':
        case 'V':
        case 'W':
        case 'X':
        case 'Y':
        case 'Z':
        case 'a':
        case 'b':
        case 'c':
        case 'd':
        case 'e':
        case 'f':
        case 'g':
        case 'h':
        case 'i':
        case 'j':
        case 'k':
        case 'l':
        case 'm':
        case 'n':
        case 'o':
        case 'p':
        case 'q':
        case 'r':
        case 's':
        case 't':
        case 'u':
        case 'v':
        case 'w':
        case 'x':
        case 'y':
        case 'z':
        case '_':
        case '$': return scanIdentifier(p);
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': return scanNumber(p);
        case '.':
            // ".5" is a float while ".x" is a '.' token; the digit test is what separates them.
            if (isAsciiDigit(static_cast<unsigned char>(p[1])))
                return token(start, scanReal(start, p + 1), TOKEN_FLOAT_LITERAL);
            return token(start, p + 1, '.');
        case '"': return scanString(p);
        case '\'': return scanCharacter(p);
        case '(':
        case ')':
        case '{':
        case '}':
        case ']':
        case ',':
        case ';':
        case ':':
        case '?':
        case '~': return token(start, p + 1, c);
        case '[':
            ++p;
            // Only spaces and tabs are crossed: "[ ]" is one TOKEN_DIM, but brackets with a line
            // end or comment between them come as two tokens.
            while (*p == ' ' || *p == '\t')
                ++p;
            // The text points at dimText instead of the source, so it reads "[]" for "[ ]" as
            // well, while the cursor moves past the real bracket.
            if (*p == ']')
                return token(dimText, dimText + 2, p + 1, TOKEN_DIM);
            return token(start, start + 1, p, '[');
        // The middle argument is the token for the doubled character, 0 where there is none; the
        // last is the token when '=' follows. So "==" comes from the '=' form, not from a doubled
        // one.
        case '!': return scanOperator(p, 0, TOKEN_NE);
        case '%': return scanOperator(p, 0, TOKEN_MOD_ASSIGN);
        case '&': return scanOperator(p, TOKEN_LAND, TOKEN_AND_ASSIGN);
        case '*': return scanOperator(p, 0, TOKEN_MUL_ASSIGN);
        case '+': return scanOperator(p, TOKEN_INC, TOKEN_ADD_ASSIGN);
        case '-': return scanOperator(p, TOKEN_DEC, TOKEN_SUB_ASSIGN);
        case '=': return scanOperator(p, 0, TOKEN_EQ);
        case '^': return scanOperator(p, 0, TOKEN_XOR_ASSIGN);
        case '|': return scanOperator(p, TOKEN_LOR, TOKEN_OR_ASSIGN);
        case '<':
            if (p[1] == '<') {
                if (p[2] == '=')
                    return token(start, p + 3, TOKEN_SHL_ASSIGN);
                return token(start, p + 2, TOKEN_SHL);
            }
            if (p[1] == '=')
                return token(start, p + 2, TOKEN_LE);
            return token(start, p + 1, TOKEN_LT);
        case '>':
            // Longest operator first: ">>>=" is tested before ">>>", ">>=" and ">>". Testing a
            // shorter one earlier would split the longer.
            if (p[1] == '>') {
                if (p[2] == '>') {
                    if (p[3] == '=')
                        return token(start, p + 4, TOKEN_USHR_ASSIGN);
                    return token(start, p + 3, TOKEN_USHR);
                }
                if (p[2] == '=')
                    return token(start, p + 3, TOKEN_SHR_ASSIGN);
                return token(start, p + 2, TOKEN_SHR);
            }
            if (p[1] == '=')
                return token(start, p + 2, TOKEN_GE);
            return token(start, p + 1, TOKEN_GT);
        case 0:
            // The first padding byte is the end; a zero byte before it is reported and skipped
            // like any other invalid character.
            if (atEnd(p))
                return endOfInput(p);
            invalidCharacter(p);
            ++p;
            continue;
        default:
            // Bytes of 0xC0 and above, except 0xD7 and 0xF7, begin an identifier too.
            if (isUCLetter(static_cast<wchar_t>(c)))
                return scanIdentifier(p);
            invalidCharacter(p);
            ++p;
            continue;
        }
    }
}

void JavaLexer::invalidCharacter(const char* at)
{
    // While scanning, the position is only in the local pointer, so cursor_ is brought up to date
    // before the error is reported.
    cursor_ = at;
    char text[48];
    unsigned c = static_cast<unsigned char>(*at);
    // A fixed range instead of isprint keeps the message independent of the locale.
    if (c >= 32 && c < 127)  // printable in the C locale
        std::snprintf(text, sizeof text, "Invalid character: \\u%04x '%c'", c, static_cast<int>(c));
    else
        std::snprintf(text, sizeof text, "Invalid character: \\u%04x", c);
    _error(text);
}

const char* JavaLexer::skipLineComment(const char* p)
{
    // Up to the line end, which stays the lookahead; a zero byte before the input's end is comment text.
    for (;;) {
        // There are only two bytes to look for, so '\n' fills the third place.
        p = findByte(p, '\n', '\r', '\n');
        if (*p != 0 || atEnd(p))
            return p;
        ++p;
    }
}

const char* JavaLexer::skipComment(const char* p)
{
    // p is just past "/*"; the comment ends at the first "*/" from there on.
    for (;;) {
        p = findByte(p, '*', '\n', '\r');
        switch (*p) {
        case '*':
            ++p;
            if (*p == '/')
                return p + 1;
            break;
        case '\n':
        case '\r': p = skipLineEnd(p); break;
        default:
            if (atEnd(p)) {
                // The end is reported but not stepped over; yylex then meets the padding and gives
                // the end-of-input token.
                cursor_ = p;
                _error("eof in comment");
                return p;
            }
            ++p;
            break;
        }
    }
}

// Drops the rest of an open doc comment and answers the first token after it. The flag must be
// cleared before yylex is called, or that call would go back to lexDocComment.
int JavaLexer::skipDocComment()
{
    inDocComment_ = false;
    cursor_ = skipComment(cursor_);
    return yylex();
}

int JavaLexer::lexDocComment()
{
    const char* p = cursor_;
    for (;;) {
        const char* start = p;
        switch (*p) {
        case '*':
            do
                ++p;
            while (*p == '*');
            if (*p == '/') {
                inDocComment_ = false;
                // The end token has empty text, placed after the slash.
                return token(p + 1, p + 1, TOKEN_DOC_END);
            }
            continue;
        case ' ':
        case '\t':
        case '\f':
            do
                ++p;
            while (isBlank(static_cast<unsigned char>(*p)));
            continue;
        case '\n':
        case '\r': p = skipLineEnd(p); continue;
        case '@':
            ++p;
            // Only ASCII letters belong to the tag, so "@see:" gives "@see" and the colon starts
            // the following text.
            while (isAsciiLetter(static_cast<unsigned char>(*p)))
                ++p;
            return token(start, p, TOKEN_DOC_TAG);
        case 0:
            if (atEnd(p)) {
                cursor_ = tokenStart_ = tokenEnd_ = p;
                _error("eof in javadoc comment");
                input_.endOfInput();
                return 0;
            }
            // A zero byte before the input's end is ordinary comment text.
            [[fallthrough]];
        default:
            // The text runs to the next '*' or line end.
            for (;;) {
                p = findByte(p, '*', '\n', '\r');
                if (*p != 0 || atEnd(p))
                    break;
                ++p;
            }
            // The text is copied, so docBytes_ holds the raw bytes apart from the input buffer.
            // Blanks before the text were skipped, those at its end are kept.
            docBytes_.assign(start, static_cast<size_t>(p - start));
            docTextToken_ = true;
            return token(start, p, TOKEN_DOC_TEXT);
        }
    }
}

int JavaLexer::scanIdentifier(const char* start)
{
    const bool* part = identifierPart_;
    const char* p = start + 1;
    // Needs no end test, as the padding's zero is no identifier byte. The first byte was already
    // checked by yylex.
    while (part[static_cast<unsigned char>(*p)])
        ++p;
    size_t length = static_cast<size_t>(p - start);
    if (length >= static_cast<size_t>(std::numeric_limits<int>::max() / 2))
        throw std::length_error("Java token longer than the lexer can hold");
    token(start, p, TOKEN_IDENTIFIER);
    if (length <= longestWordName) {
        // The padding keeps the 16 bytes from the name's start in bounds.
        nameWords(start, static_cast<unsigned>(length), nameLow_, nameHigh_);
        if (length <= longestKeyword) {
            // keywords_ is an untyped pointer, as KeywordTable is known only inside this source
            // file; hence the cast.
            const ReservedWord* entry = static_cast<const KeywordTable*>(keywords_)->find(nameLow_, nameHigh_);
            // "inner" and "outer" are in the keyword table but count as plain names here. Other
            // keywords return with identifierLength_ still -1.
            if (entry != nullptr && entry->token != TOKEN_INNER && entry->token != TOKEN_OUTER)
                return entry->token;
        }
    }
    identifierLength_ = static_cast<int>(length);
    return TOKEN_IDENTIFIER;
}

const Identifier* JavaLexer::identifier() const
{
    // Without an identifier token, or once the text was changed, the source bytes no longer stand
    // for the name, so it is made from the wide text instead.
    if (identifierLength_ < 0 || textChanged_)
        return Identifier::create(yytext(), false);
    if (identifierLength_ > static_cast<int>(longestWordName))
        return intern();
    uint64_t low = nameLow_, high = nameHigh_;
    NameCache& cache = *nameCache_;
    NameCache::Slot& slot = cache.slot(low, high);
    // The generation must match as well as the bytes: after the dictionary ended its identifiers,
    // a slot with the right name would still point at an old one.
    if (slot.low == low && slot.high == high && cache.generation == dictionary_->generation())
        return slot.id;
    return internInto(slot, low, high);
}

// Out of line, so that a name found in the memo costs no more than the memo's test.
const Identifier* JavaLexer::internInto(NameSlot& slot, uint64_t low, uint64_t high) const
{
    NameCache& cache = *nameCache_;
    // Clearing refills the slots in place, so the slot reference stays valid. It must come before
    // the store below, which would otherwise be wiped.
    if (cache.generation != dictionary_->generation())
        cache.clear(dictionary_->generation());
    const Identifier* id = intern();
    slot = NameCache::Slot{low, high, id};
    return id;
}

const Identifier* JavaLexer::intern() const
{
    // The name's pearson_hash: the even lane takes bytes 0, 2, 4.., the odd lane bytes 1, 3, 5..
    const unsigned char* table = hashTable_;
    unsigned even = 0, odd = 0;
    const char* p = tokenStart_;
    const char* end = tokenStart_ + identifierLength_;
    // Two bytes per step; an odd last byte goes to the even lane. For "abc" the even lane takes
    // 'a' and 'c', the odd lane 'b'. The result must equal the dictionary's own hash of the name,
    // or the same name would be entered twice.
    for (; p + 1 < end; p += 2) {
        even = table[even ^ static_cast<unsigned char>(p[0])];
        odd = table[odd ^ static_cast<unsigned char>(p[1])];
    }
    if (p < end)
        even = table[even ^ static_cast<unsigned char>(p[0])];
    return dictionary_->lookup_or_add(tokenStart_, identifierLength_, static_cast<int>(even * 256 + odd), false);
}

const char* JavaLexer::skipInvalidNumberTail(const char* p)
{
    cursor_ = p;
    _error("invalid number");
    // Swallows the whole tail, so "12ab.3" gives one error and one token rather than several
    // pieces.
    while (continuesNumber(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

int JavaLexer::scanNumber(const char* start)
{
    // A leading zero means octal until an 'x' right after it turns the radix to 16. A plain "0"
    // therefore comes out as TOKEN_OCTAL.
    int radix = *start == '0' ? 8 : 10;
    bool nonOctalDigit = false;
    const char* p = start + 1;
    for (bool scanning = true; scanning;) {
        switch (*p) {
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7': ++p; break;
        case '8':
        case '9':
            // Only noted, since the number may still become a float: "09.5" is valid, and "09" is
            // reported after the loop.
            nonOctalDigit = true;
            ++p;
            break;
        case 'x':
        case 'X':
            // The 'x' counts only as the second character after a zero: "0x1F" is hex, while in
            // "10x" the scan stops and the tail is reported as invalid.
            if (p - start == 1 && radix == 8) {
                radix = 16;
                ++p;
            } else {
                scanning = false;
            }
            break;
        case 'a':
        case 'b':
        case 'c':
        case 'A':
        case 'B':
        case 'C':
            if (radix == 16)
                ++p;
            else
                scanning = false;
            break;
        case 'd':
        case 'e':
        case 'f':
        case 'D':
        case 'E':
        case 'F':
            // In hex these are digits; otherwise they make the number a float, and scanReal goes
            // on from this very letter.
            if (radix == 16) {
                ++p;
                break;
            }
            return token(start, scanReal(start, p), TOKEN_FLOAT_LITERAL);
        case '.':
            if (radix == 16) {
                scanning = false;
                break;
            }
            return token(start, scanReal(start, p), TOKEN_FLOAT_LITERAL);
        case 'l':
        case 'L':
            ++p;
            scanning = false;
            break;
        default: scanning = false; break;
        }
    }
    // The two errors exclude each other, so "09z" is reported once. A token is returned even after
    // an error, and parsing can go on.
    if (continuesNumber(static_cast<unsigned char>(*p))) {
        p = skipInvalidNumberTail(p);
    } else if (radix == 8 && nonOctalDigit) {
        cursor_ = p;
        _error("invalid octal number");
    }
    return token(start, p, radix == 8 ? TOKEN_OCTAL : radix == 16 ? TOKEN_HEX : TOKEN_DECIMAL);
}

// The rest of a floating-point number whose text starts at start, from p on; answers its end.
const char* JavaLexer::scanReal(const char* start, const char* p)
{
    if (*p == '.')
        ++p;
    bool exponentSeen = false;
    for (bool scanning = true; scanning;) {
        switch (*p) {
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': ++p; break;
        case 'e':
        case 'E':
            // A second exponent stops the scan, and its letter then makes the number invalid, as
            // in "1e5e3".
            if (exponentSeen) {
                scanning = false;
            } else {
                exponentSeen = true;
                ++p;
            }
            break;
        case '+':
        case '-':
            // A sign belongs to the number only directly after the exponent letter: "1e+5" is one
            // token, "1.5+2" ends before the plus.
            if (p > start && (p[-1] == 'e' || p[-1] == 'E'))
                ++p;
            else
                scanning = false;
            break;
        case 'f':
        case 'F':
        case 'd':
        case 'D':
            ++p;
            scanning = false;
            break;
        default: scanning = false; break;
        }
    }
    if (continuesNumber(static_cast<unsigned char>(*p)))
        return skipInvalidNumberTail(p);
    // A number that ends in its exponent letter or sign, such as "1e" or "1e+", has no exponent
    // digits.
    char last = p > start ? p[-1] : 0;
    if (last == 'e' || last == 'E' || last == '+' || last == '-') {
        cursor_ = p;
        _error("float format");
    }
    return p;
}

int JavaLexer::scanString(const char* start)
{
    const char* p = start + 1;
    for (;;) {
        while (stringPlain_[static_cast<unsigned char>(*p)])
            ++p;
        switch (*p) {
        case '"': return token(start, p + 1, TOKEN_STRING);
        // The escaped character is stepped over together with its backslash, so \" does not end
        // the string.
        case '\\': p = scanEscapeChar(p); break;
        case '\n':
        case '\r':
            // The line end becomes part of the broken token and is counted here, because the
            // cursor moves past it and yylex will not see it.
            p = skipLineEnd(p);
            cursor_ = p;
            _error("newline in string constant");
            return token(start, p, TOKEN_STRING);
        default:  // zero
            if (atEnd(p)) {
                cursor_ = p;
                _error("eof in string constant");
                return token(start, p, TOKEN_STRING);
            }
            // A zero byte inside the source is part of the string.
            ++p;
            break;
        }
    }
}

int JavaLexer::scanCharacter(const char* start)
{
    const char* p = start + 1;
    if (*p == '\n' || *p == '\r') {
        cursor_ = p;
        _error("invalid char constant");
        return token(start, p, TOKEN_CHAR_LITERAL);
    }
    // The first character is taken without looking at it, so ';' between quotes is a valid
    // constant although a later semicolon stops the scan.
    if (*p == '\\')
        p = scanEscapeChar(p);
    else if (!atEnd(p))
        ++p;
    while (*p != '\'') {
        // Stops before the line end or semicolon, leaving it for the next token, so an unclosed
        // quote costs at most the rest of its statement or line.
        if (*p == '\n' || *p == '\r' || *p == ';' || atEnd(p))
            return token(start, p, TOKEN_CHAR_LITERAL);
        ++p;
    }
    return token(start, p + 1, TOKEN_CHAR_LITERAL);
}

// Past the escape whose backslash is at p: up to three octal digits, or any one character (a line end
// counts).
const char* JavaLexer::scanEscapeChar(const char* p)
{
    ++p;
    if (isOctalDigit(static_cast<unsigned char>(*p))) {
        ++p;
        // At most two more digits: "\1234" is the escape \123 followed by the character 4.
        for (int i = 0; i < 2 && isOctalDigit(static_cast<unsigned char>(*p)); ++i)
            ++p;
    } else if (*p == '\n' || *p == '\r') {
        // Counted here, since the scan moves past it: a backslash at a line's end carries the
        // string on to the next line.
        p = skipLineEnd(p);
    } else if (!atEnd(p)) {
        ++p;
    }
    return p;
}
