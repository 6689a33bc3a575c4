// Text, number and matching helpers of the native libraries.
#include "u_Misc.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "u_Array.h"
#include "u_Error.h"
#include "u_String.h"

namespace {

// Supplies text copies, tests, display forms, percentages, a hash, a pointer sort, a wildcard
// matcher and a growable int stack. Functions that return char* or a widened block hand out heap
// memory and throw bad_alloc when none is left. Display texts are mostly built in a std::string
// and then interned, so the temporary can go away. The tab expander instead keeps one buffer per
// thread. Stack functions may create or free the stack, so callers must carry on with the pointer
// they return.
char* heapCopy(const char* text, std::size_t length)
{
    auto* copy = static_cast<char*>(std::calloc(length + 1, 1));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, text, length);
    return copy;
}

// Accepts the empty text as well, because the loop then finds nothing to reject; callers that need
// a digit test for that themselves.
bool allDigits(const char* text)
{
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
    }
    return true;
}

// The decimal value of a digit string, saturated so that long runs of digits stay positive.
long digitsValue(const char* text)
{
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise be taken for this call's.
    errno = 0;
    long value = std::strtol(text, nullptr, 10);
    return errno == ERANGE ? LONG_MAX : value;
}

thread_local char* expandedTabs = nullptr;

constexpr int TAB_WIDTH = 8;
constexpr int STACK_STEP = 10;

}  // namespace

char* _u_strdup(const char* text) { return text ? heapCopy(text, std::strlen(text)) : nullptr; }

char* _u_strlow(const char* text)
{
    char* copy = _u_strdup(text);
    // The cast to unsigned char is needed because tolower is defined only for EOF and unsigned
    // char values, and a plain char may be negative.
    for (char* p = copy; p && *p; ++p)
        *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return copy;
}

char* _u_substring(const char* text, int from, int to)
{
    int length = to - from;
    if (length < 0)
        length = 0;
    // The block is sized by the requested range, not by what the text can supply. For "abc" with 1
    // and 10 it has 10 bytes, of which two are filled with "bc" and the rest stay zero.
    auto* part = static_cast<char*>(std::calloc(static_cast<std::size_t>(length) + 1, 1));
    if (!part)
        throw std::bad_alloc();
    // A null text or negative start still yields a block of the requested size, all zero, so the
    // caller has something to free in these cases too.
    if (!text || from < 0)
        return part;
    std::size_t available = std::strlen(text);
    if (static_cast<std::size_t>(from) >= available)
        return part;
    std::size_t copied = std::min(static_cast<std::size_t>(length), available - static_cast<std::size_t>(from));
    std::memcpy(part, text + from, copied);
    return part;
}

void* _u_duplicate(const void* data, unsigned n)
{
    // Asking for at least one byte keeps a null result meaning failure, since malloc(0) may return
    // null.
    void* copy = std::malloc(n ? n : 1);
    if (!copy)
        throw std::bad_alloc();
    if (n)
        std::memcpy(copy, data, n);
    return copy;
}

const char* _u_strnull(const char* text) { return text ? text : "(null)"; }

int _u_sprintf(char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int written = std::vsprintf(buffer, format, args);
    va_end(args);
    return written;
}

bool _u_startsWith(const char* text, const char* prefix)
{
    std::size_t n = std::strlen(prefix);
    // The length test comes first so that memcmp does not read past the end of a shorter text.
    return std::strlen(text) >= n && std::memcmp(text, prefix, n) == 0;
}

bool _u_endsWith(const char* text, const char* suffix) { return _u_endsWith(text, suffix, int(std::strlen(suffix))); }

bool _u_endsWith(const char* text, const void* data, int n)
{
    std::size_t length = std::strlen(text);
    // A negative n is refused before the cast would turn it into a huge length. With n = 0 the
    // answer is true.
    if (n < 0 || length < static_cast<std::size_t>(n))
        return false;
    return std::memcmp(text + length - n, data, static_cast<std::size_t>(n)) == 0;
}

bool _u_endsWithIgnoreCase(const char* text, const char* suffix)
{
    std::size_t length = std::strlen(text), n = std::strlen(suffix);
    return length >= n && strcasecmp(text + length - n, suffix) == 0;
}

int _u_indexOf(const char* text, int c)
{
    const char* found = std::strchr(text, c);
    // strchr also finds the terminator, so a search for the zero character is turned into -1
    // explicitly.
    return found && c != '\0' ? static_cast<int>(found - text) : -1;
}

int _u_lastIndexOf(const char* text, int c)
{
    const char* found = std::strrchr(text, c);
    return found && c != '\0' ? static_cast<int>(found - text) : -1;
}

int _u_indexOf(const char* text, const char* part)
{
    const char* found = std::strstr(text, part);
    return found ? static_cast<int>(found - text) : -1;
}

bool _u_isStringPositiveInt(const char* text)
{
    if (!text || !*text || !allDigits(text))
        return false;
    return digitsValue(text) >= 1;
}

bool _u_isStringPositiveIntOrZero(const char* text)
{
    // Empty text passes here, as its value is read as 0, while _u_isStringPositiveInt refuses it.
    if (!text || !allDigits(text))
        return false;
    return digitsValue(text) >= 0;
}

// Looks one slot past i. When i is the last argument that slot is the null ending argv, which the
// test answers with false.
bool _u_isNextArgPositiveInt(char** argv, int i) { return _u_isStringPositiveInt(argv[i + 1]); }

bool _u_isNextArgPositiveIntOrZero(char** argv, int i) { return _u_isStringPositiveIntOrZero(argv[i + 1]); }

bool _u_isnand(double x) { return std::isnan(x); }

bool _u_isnanf(float x)
{
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // With the sign bit masked off, 0x7f800000 is infinity, and every larger pattern has a nonzero
    // fraction, which makes it a NaN.
    return (bits & 0x7fffffffu) > 0x7f800000u;
}

const char* _u_bool_string(bool b) { return b ? "true" : "false"; }

const char* _u_showSpecialChar(int c)
{
    switch (c) {
    case 0: return "'\\000'";
    case 7: return "'\\a'";
    case 8: return "'\\b'";
    case 9: return "'\\t'";
    case 10: return "'\\n'";
    case 11: return "'\\v'";
    case 12: return "'\\f'";
    case 13: return "'\\r'";
    case 34: return "'\\\"'";
    case 39: return "'\\''";
    case 63: return "'\\?'";
    case 92: return "'\\\\'";
    default: break;
    }
    // Masking maps a negative char to its byte: -23 becomes 233 and prints as octal 351. The test
    // below 128 keeps bytes of the upper half escaped whatever the locale calls printable.
    int byte = c & 0xff;
    if (byte < 128 && std::isprint(byte))
        return nullptr;
    return u_String::printf("'\\%.3o'", byte);
}

const char* _u_showSpecialCharsInString(const char* text)
{
    if (!text)
        return nullptr;
    std::string shown;
    for (const char* p = text; *p; ++p) {
        // A single quote needs no escape inside a string, so it bypasses the character form, which
        // would add a backslash.
        const char* form = *p == '\'' ? nullptr : _u_showSpecialChar(static_cast<unsigned char>(*p));
        if (form)
            shown.append(form + 1, std::strlen(form) - 2);  // without the enclosing single quotes
        else
            shown += *p;
    }
    return u_String::unique(shown.c_str());
}

const char* _u_expandTabsTmp(const char* text)
{
    // The previous result of this thread dies here, before text is read, so text must not point
    // into it. A call with null just releases the buffer.
    std::free(expandedTabs);
    expandedTabs = nullptr;
    if (!text)
        return nullptr;
    std::size_t tabs = 0;
    // Only leading tabs are widened; later ones are copied unchanged. "\tab" becomes eight spaces
    // and "ab", length 1 * 8 + 2 = 10.
    while (text[tabs] == '\t')
        ++tabs;
    std::size_t rest = std::strlen(text + tabs);
    std::size_t length = tabs * TAB_WIDTH + rest;
    expandedTabs = static_cast<char*>(std::malloc(length + 1));
    if (!expandedTabs)
        throw std::bad_alloc();
    std::memset(expandedTabs, ' ', tabs * TAB_WIDTH);
    std::memcpy(expandedTabs + tabs * TAB_WIDTH, text + tabs, rest + 1);
    U_ASSERT(std::strlen(expandedTabs) == length);
    return expandedTabs;
}

const char* _u_quote(const char* text)
{
    if (!text)
        return nullptr;
    std::string quoted = "\"";
    for (const char* p = text; *p; ++p) {
        if (*p == '"')
            quoted += '\\';
        quoted += *p;
    }
    // A backslash at the end would escape the closing quote, so it is doubled. Backslashes
    // elsewhere are left alone.
    if (!quoted.empty() && quoted.size() > 1 && quoted.back() == '\\')
        quoted += '\\';
    quoted += '"';
    return u_String::unique(quoted.c_str());
}

const char* _u_quoteIfNeeded(const char* text)
{
    if (!text)
        return nullptr;
    for (const char* p = text; *p; ++p) {
        if (*p == '"' || std::isspace(static_cast<unsigned char>(*p)))
            return _u_quote(text);
    }
    // Returns the caller's own pointer, not an interned text, so this result lives only as long as
    // the argument does.
    return text;
}

static const char* joinStrings(u_Array* strings, const char* separator, int from, int end)
{
    std::string joined;
    for (int i = from; i < end; ++i) {
        strings->LOCK();
        // The size is read again under the lock for each element, because the array may have
        // shrunk since end was computed. A missing element adds no text, but its separator is
        // still written.
        auto* element = i < strings->size() ? static_cast<u_String*>(strings->at(i)) : nullptr;
        strings->UNLOCK();
        if (i > from && separator)
            joined += separator;
        if (element && element->bytes())
            joined += element->bytes();
    }
    return u_String::unique(joined.c_str());
}

const char* _u_shows(u_Array* strings, const char* separator, int from)
{
    if (!strings)
        return u_String::unique("");
    return joinStrings(strings, separator, from < 0 ? 0 : from, strings->size());
}

const char* _u_showsSL(u_Array* strings, const char* separator, int n)
{
    if (!strings)
        return u_String::unique("");
    // Leaves out the last n elements. If n exceeds the size, end is negative, the loop does not
    // run and the result is empty.
    return joinStrings(strings, separator, 0, strings->size() - n);
}

const char* _u_showsArgv(char** argv)
{
    std::string joined;
    for (char** p = argv; p && *p; ++p) {
        if (p != argv)
            joined += ' ';
        joined += *p;
    }
    return u_String::unique(joined.c_str());
}

float _u_percent(int part, int total) { return _u_percent(static_cast<float>(part), static_cast<float>(total)); }

float _u_percent(float part, float total)
{
    // Nothing out of nothing counts as complete. A nonzero part of a zero total is still divided
    // and gives an infinity.
    if (part == 0 && total == 0)
        return 100;
    return part * 100 / total;
}

const char* _u_percent_string(float value) { return u_String::printf("%6.2f%%", static_cast<double>(value)); }

const char* _u_percent_string(int part, int total) { return _u_percent_string(_u_percent(part, total)); }

const char* _u_percent_string(float part, float total) { return _u_percent_string(_u_percent(part, total)); }

std::int64_t _u_hash64(const char* data, int n)
{
    std::uint64_t h = 0;
    // Each byte is sign-extended before it is added, so 0xff counts as -1. The sum is unsigned
    // because it must wrap on overflow, which is undefined for signed integers. "ab" gives 31 * 97
    // + 98 = 3105.
    for (int i = 0; i < n; ++i)
        h = 31u * h + static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(data[i])));
    return static_cast<std::int64_t>(h);
}

void _u_wcsncpy(unsigned short* to, const unsigned short* from, int n)
{
    // Copies exactly n units, without stopping at a zero unit or appending one. The ranges must
    // not overlap.
    if (n > 0)
        std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof(unsigned short));
}

std::uint32_t* to_wchar_t(const unsigned short* from, int n)
{
    std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    auto* wide = static_cast<std::uint32_t*>(std::calloc(count + 1, sizeof(std::uint32_t)));
    if (!wide)
        throw std::bad_alloc();
    for (std::size_t i = 0; i < count; ++i)
        wide[i] = from[i];
    return wide;
}

// Partitions around a pivot and needs no extra array. Both bounds are inclusive, so a single
// element has first equal to last and ends the loop at once.
void _u_QuickSort(void** first, void** last, bool (*after)(void*, void*))
{
    while (first < last) {
        // The middle element is the pivot, parked in the first slot while the rest is partitioned.
        std::swap(*first, *(first + (last - first) / 2));
        void* pivot = *first;
        void** i = first + 1;
        void** j = last;
        for (;;) {
            // Between rounds, everything left of i is not after the pivot and everything right of
            // j is. The bounds in both scans keep them within the range when no element stops
            // them.
            while (i <= j && !after(*i, pivot))
                ++i;
            while (j >= i && after(*j, pivot))
                --j;
            if (i >= j)
                break;
            std::swap(*i, *j);
            ++i;
            --j;
        }
        // j now stands on the last element not after the pivot, or on first itself. The swap puts
        // the pivot into its final place, so neither side includes it again.
        std::swap(*first, *j);
        // The shorter side by recursion (an empty side is skipped), the longer one by the loop.
        if (j - first <= last - j) {
            if (j > first)
                _u_QuickSort(first, j - 1, after);
            first = j + 1;
        } else {
            if (j < last)
                _u_QuickSort(j + 1, last, after);
            last = j - 1;
        }
    }
}

bool u_Misc::regexp_matches(const char* pattern, const char* text)
{
    if (!pattern && !text)
        return true;
    if (!pattern || !text)
        return false;
    for (;;) {
        // Once no star remains, the rest must be equal byte for byte, including the end of both
        // texts.
        if (!std::strchr(pattern, '*'))
            return std::strcmp(pattern, text) == 0;
        if (*pattern == '*') {
            if (pattern[1] == '\0')
                return true;
            const char* rest = pattern + 1;
            // A star tries the remaining pattern at each later start in the text. For "*Test" and
            // "MyTest" the starts "MyTest" and "yTest" fail and "Test" matches.
            for (const char* suffix = text; *suffix; ++suffix) {
                if (regexp_matches(rest, suffix))
                    return true;
            }
            return false;
        }
        if (*text == '\0' || *text != *pattern)
            return false;
        ++pattern;
        ++text;
    }
}

u_IntStack* _u_stack_push(int value, u_IntStack* stack)
{
    if (!stack) {
        stack = static_cast<u_IntStack*>(std::calloc(1, sizeof(u_IntStack)));
        if (!stack)
            throw std::bad_alloc();
    }
    if (stack->count >= stack->capacity) {
        // Capacity grows by a fixed ten slots. A new stack has null values and capacity 0, so the
        // first push takes this path and realloc acts as malloc.
        int capacity = stack->capacity + STACK_STEP;
        auto* values = static_cast<int*>(std::realloc(stack->values, static_cast<std::size_t>(capacity) * sizeof(int)));
        if (!values)
            throw std::bad_alloc();
        std::memset(values + stack->capacity, 0, STACK_STEP * sizeof(int));
        stack->values = values;
        stack->capacity = capacity;
    }
    stack->values[stack->count++] = value;
    return stack;
}

u_IntStack* _u_stack_add(int value, u_IntStack* stack)
{
    // Scans the whole stack, so values added this way stay unique; a value already present keeps
    // its place.
    for (int i = 0; stack && i < stack->count; ++i) {
        if (stack->values[i] == value)
            return stack;
    }
    return _u_stack_push(value, stack);
}

int _u_stack_pop(u_IntStack* stack)
{
    if (!stack || stack->count == 0) {
        std::fputs("_u_stack_pop: stack empty\n", stderr);
        _u_trap();
        return 0;
    }
    return stack->values[--stack->count];
}

// An empty or null stack gives 0, which cannot be told from a stored 0.
int _u_stack_top(u_IntStack* stack) { return stack && stack->count > 0 ? stack->values[stack->count - 1] : 0; }

u_IntStack* _u_stack_delete(u_IntStack* stack, int index)
{
    int count = stack ? stack->count : 0;
    if (index < 0 || index >= count) {
        std::fprintf(stderr, "_u_stack_delete (, %d): num out of range [%d-%d]\n", index, 0, count - 1);
        _u_trap();
        // This null leaves the stack allocated and still owned by the caller, unlike the null
        // returned below after the last element is removed and the stack freed.
        return nullptr;
    }
    std::memmove(stack->values + index, stack->values + index + 1,
                 static_cast<std::size_t>(count - index - 1) * sizeof(int));
    --stack->count;
    if (stack->count == 0) {
        _u_stack_free(stack);
        return nullptr;
    }
    return stack;
}

u_IntStack* _u_stack_reset(u_IntStack* stack, void (*each)(int))
{
    if (!stack)
        return nullptr;
    for (int i = 0; each && i < stack->count; ++i)
        each(stack->values[i]);
    // Only the count is cleared; the storage stays for later pushes.
    stack->count = 0;
    return stack;
}

void _u_stack_free(u_IntStack* stack)
{
    if (!stack)
        return;
    std::free(stack->values);
    std::free(stack);
}

void _u_stack_free_fun(u_IntStack* stack, void (*each)(int))
{
    for (int i = 0; stack && each && i < stack->count; ++i)
        each(stack->values[i]);
    _u_stack_free(stack);
}

void _u_stack_show(u_IntStack* stack, void (*each)(int index, int value))
{
    for (int i = 0; stack && each && i < stack->count; ++i)
        each(i, stack->values[i]);
}
