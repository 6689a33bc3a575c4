// Growable text buffers and their small formatter. The formatter reads the whole format first, bounds the
// output, grows the buffer once, then writes.
#include "ssbuf.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Binmem.h"
#include "Fatal.h"

// Appends text to a heap buffer that grows on demand. Both appenders, ssputch and ssprintf, leave
// growth to stretch_ssbuf, which reports trouble through the failed field instead of a return
// value; once it is set they write nothing more, and ssbuf_reset does not clear it. In ssprintf,
// parseConversion takes the arguments, naturalLength measures them and writeConversion then writes
// without checking for room, so the measure must not be smaller than what is written. numberText
// serves both steps, which keeps the two in agreement.
ssbuf* ssbuf_create()
{
    ssbuf* b = ssbuf_create_ex(128, 128);
    if (!b)
        _ex_fatalf("Unable to allocate memory.");
    return b;
}

// With initial at zero or below no storage is taken: start and cur stay null, capacity stays 0,
// and the first append allocates.
ssbuf* ssbuf_create_ex(int initial, int increment)
{
    auto* b = static_cast<ssbuf*>(make_zeroed_node(sizeof(ssbuf)));
    if (initial > 0) {
        b->start = static_cast<char*>(std::malloc(static_cast<size_t>(initial)));
        if (!b->start) {
            free_reusable_node(b, sizeof(ssbuf));
            return nullptr;
        }
        b->cur = b->start;
        b->start[0] = '\0';
        b->capacity = initial;
    }
    b->increment = increment > 0 ? increment : 128;
    return b;
}

void ssbuf_destroy(ssbuf* b)
{
    if (!b)
        return;
    std::free(b->start);
    free_reusable_node(b, sizeof(ssbuf));
}

// Only the write position moves: the storage and its capacity are kept, and the old bytes remain
// until an append overwrites them.
void ssbuf_reset(ssbuf* b) { b->cur = b->start; }

int ssbuf_length(ssbuf* b) { return static_cast<int>(b->cur - b->start); }

// Makes room for n bytes, and the caller must count the final NUL among them: a buffer without
// storage and with increment 128, asked for 200, gets exactly 200.
void stretch_ssbuf(ssbuf* b, int n)
{
    if (b->capacity - ssbuf_length(b) > n)
        return;
    int step = n > b->increment ? n : b->increment;
    // Compared by subtraction, because capacity + step could itself overflow int.
    if (step > INT_MAX - b->capacity) {
        b->failed = 1;
        return;
    }
    if (!b->start) {
        char* storage = static_cast<char*>(std::malloc(static_cast<size_t>(step)));
        if (!storage) {
            b->failed = 1;
            return;
        }
        b->start = b->cur = storage;
    } else {
        // The length is taken before realloc, since cur points into the block that may move. If
        // realloc fails, the old block stays valid and b still owns it.
        int length = ssbuf_length(b);
        char* storage = static_cast<char*>(std::realloc(b->start, static_cast<size_t>(b->capacity) + step));
        if (!storage) {
            b->failed = 1;
            return;
        }
        b->start = storage;
        b->cur = storage + length;
    }
    b->capacity += step;
}

void ssputch(ssbuf* b, char c)
{
    if (b->failed)
        return;
    // The character and its NUL need two bytes, so growth starts when a single byte is left;
    // without storage, 0 >= -1 leads there too.
    if (ssbuf_length(b) >= b->capacity - 1) {
        stretch_ssbuf(b, 2);
        if (b->failed)
            return;
    }
    *b->cur++ = c;
    *b->cur = '\0';
}

namespace {

// kLeft and kPlus exclude each other and the first in the format wins, so "%+-5s" still pads on
// the left.
enum : unsigned char { kLeft = 1, kPlus = 2, kAlternate = 4, kZeroFill = 8 };

// One piece of the format: a run of literal characters, or one conversion with its argument.
struct FormatItem {
    const char* literal = nullptr;  // non-null for a literal run
    size_t literalLength = 0;
    long signedValue = 0;
    unsigned long unsignedValue = 0;
    const char* stringValue = nullptr;
    char charValue = 0;
    int width = 0;
    int precision = 0;
    char letter = 0;  // c d s u x, or 0 for any other letter
    char size = 0;    // last of h / l
    unsigned char flags = 0;
};

// Reads a run of decimal digits, saturating instead of overflowing.
int readNumber(const char*& p)
{
    long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        // Digits past the limit are still consumed, so parsing stays in step. A width clamped here
        // pushes the bound in ssprintf over its limit, and the call fails.
        if (value > INT_MAX / 2)
            value = INT_MAX / 2;
        p++;
    }
    return static_cast<int>(value);
}

std::string numberText(const FormatItem& item)
{
    char text[32];
    switch (item.letter) {
    case 'c':
        text[0] = item.charValue;
        text[1] = '\0';
        // The explicit length keeps a zero character as one character of output.
        return std::string(text, 1);
    case 'd': std::snprintf(text, sizeof text, "%ld", item.signedValue); break;
    case 'u': std::snprintf(text, sizeof text, "%lu", item.unsignedValue); break;
    case 'x': std::snprintf(text, sizeof text, "%lx", item.unsignedValue); break;
    default: return std::string();
    }
    return text;
}

size_t naturalLength(const FormatItem& item)
{
    // Precision is left out, so "%.2s" of "abcdef" counts 6 though 2 are written; the bound may be
    // too large but not too small.
    if (item.letter == 's')
        return item.stringValue ? std::strlen(item.stringValue) : 0;
    return numberText(item).size();
}

// Parses one conversion after its "%"; false when the format ends inside it.
bool parseConversion(const char*& p, FormatItem& item, va_list& args)
{
    for (;; p++) {
        if (*p == '-') {
            if (!(item.flags & kPlus))
                item.flags |= kLeft;
        } else if (*p == '+') {
            if (!(item.flags & kLeft))
                item.flags |= kPlus;
        } else if (*p == '#') {
            item.flags |= kAlternate;
        } else if (*p == '0') {
            item.flags |= kZeroFill;
        } else {
            break;
        }
    }
    if (*p == '*') {
        // Star arguments precede the value, width first. A negative width adds no padding.
        item.width = va_arg(args, int);
        p++;
    } else {
        item.width = readNumber(p);
    }
    if (*p == '.') {
        p++;
        if (*p == '*') {
            item.precision = va_arg(args, int);
            p++;
        } else {
            item.precision = readNumber(p);
        }
    }
    while (*p == 'h' || *p == 'l')
        item.size = *p++;
    if (!*p)
        return false;
    char letter = *p++;
    bool isLong = item.size == 'l';
    switch (letter) {
    case 'c': item.charValue = static_cast<char>(va_arg(args, int)); break;
    case 'd': item.signedValue = isLong ? va_arg(args, long) : va_arg(args, int); break;
    case 'u':
    case 'x': item.unsignedValue = isLong ? va_arg(args, unsigned long) : va_arg(args, unsigned int); break;
    case 's': item.stringValue = va_arg(args, const char*); break;
    default:
        (void)va_arg(args, int);
        // An unknown letter, a second "%" included, uses up one int argument and has no text of
        // its own: "a%%b%d" with 7 and 8 gives "ab8".
        letter = 0;
        break;
    }
    item.letter = letter;
    return true;
}

char* writeConversion(char* out, const FormatItem& item)
{
    if (item.letter == 's') {
        if (!item.stringValue)
            return out;
        long length = static_cast<long>(std::strlen(item.stringValue));
        // Padding is measured against the whole string, not the part shown: "%5.2s" of "abc" gets
        // two spaces and "ab", while "abcdef" gets none.
        long pad = item.width - length;
        if (!(item.flags & kLeft))
            for (; pad > 0; pad--)
                *out++ = ' ';
        // A precision of 0 or less means no limit.
        long shown = item.precision > 0 && item.precision < length ? item.precision : length;
        std::memcpy(out, item.stringValue, static_cast<size_t>(shown));
        out += shown;
        if (item.flags & kLeft)
            for (; pad > 0; pad--)
                *out++ = ' ';
        return out;
    }
    std::string text = numberText(item);
    // Outside strings, width counts only with the 0 flag. The zeros go before the sign, so "%05d"
    // of -42 gives "00-42".
    if (item.flags & kZeroFill)
        for (long pad = item.width - static_cast<long>(text.size()); pad > 0; pad--)
            *out++ = '0';
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace

int ssprintf(ssbuf* b, const char* fmt, ...)
{
    if (b->failed)
        return 0;
    std::vector<FormatItem> items;
    // The starting 10 covers the final NUL with some to spare.
    long long bound = 10;
    va_list args;
    va_start(args, fmt);
    for (const char* p = fmt; *p;) {
        if (*p != '%') {
            const char* run = p;
            while (*p && *p != '%')
                p++;
            FormatItem literal;
            // Items point into the format and the string arguments without copying, so a string
            // argument must not lie in b's own storage, which may move before the writing.
            literal.literal = run;
            literal.literalLength = static_cast<size_t>(p - run);
            bound += static_cast<long long>(literal.literalLength);
            items.push_back(literal);
            continue;
        }
        p++;
        FormatItem item;
        // A format that ends inside a conversion drops only that conversion; the earlier items are
        // still written and the call returns 1.
        if (!parseConversion(p, item, args))
            break;
        long long natural = static_cast<long long>(naturalLength(item));
        bound += item.width > natural ? item.width : natural;
        items.push_back(item);
    }
    va_end(args);
    if (bound > INT_MAX / 2) {
        b->failed = 1;
        return 0;
    }
    stretch_ssbuf(b, static_cast<int>(bound));
    if (b->failed)
        return 0;
    // Read after the stretch, which may have moved the storage.
    char* out = b->cur;
    for (const FormatItem& item : items) {
        if (item.literal) {
            std::memcpy(out, item.literal, item.literalLength);
            out += item.literalLength;
        } else {
            out = writeConversion(out, item);
        }
    }
    *out = '\0';
    b->cur = out;
    return 1;
}
