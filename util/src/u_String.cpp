// The process-wide string table (1027 buckets), interned u_Strings, formatting into interned texts, the
// text operations of u_String, and u_StringBuffer.
#include "u_String.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "u_Array.h"
#include "u_Error.h"
#include "u_Misc.h"
#include "u_Table.h"
#include "u_Thread.h"

namespace {

constexpr std::size_t STRING_TABLE_BUCKETS = 1027;
// A call is refused once the count exceeds this, so 101 calls can be nested in one thread: the
// 101st enters at depth 100, the next finds 101. Their work areas take at most 101 * 4096 =
// 413,696 bytes of its stack.
constexpr int VPRINTF_MAX_DEPTH = 100;
constexpr std::size_t VPRINTF_MAX_FORMAT = 1000;
constexpr std::size_t VPRINTF_WORK_AREA = 4096;

thread_local int vprintfDepth = 0;
std::once_flag tableOnce;

// The source needs no terminator at length, so a slice of a longer text can be copied. The result
// is a malloc block, released with std::free unless it is handed to the string table.
char* copyText(const char* text, std::size_t length)
{
    auto* copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// The first keep bytes of format, less a conversion that the cut at keep would leave unfinished.
std::size_t cutBeforeUnfinishedConversion(const char* format, std::size_t keep)
{
    // Needs keep to be no more than the length of format. A "%%" is skipped as a pair; otherwise j
    // runs over flags, width, precision and length letters to the conversion letter. If that lies
    // at or past keep, the cut moves back to the percent sign: with keep 997 and "%-10d" at 995, j
    // reaches 997 and the result is 995.
    std::size_t i = 0;
    while (i < keep) {
        if (format[i] != '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        if (j < keep && format[j] == '%') {
            i = j + 1;
            continue;
        }
        while (j < keep && std::strchr("0123456789.-+ #*lhqjztL'", format[j]))
            ++j;
        if (j >= keep)
            return i;
        i = j + 1;
    }
    return keep;
}

bool isStripSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

U_OBJECT_IMPL(u_String, u_Object)

t_table* u_String::_table = nullptr;
u_Mutex* u_String::_mutex = nullptr;

u_String::~u_String() { _u_core_dump(); }

void u_String::clinit()
{
    // Threads that both find _table null meet here; one creates the table while the others wait
    // for it.
    std::call_once(tableOnce,
                   [] { _table = _u_table_malloc(_u_table_text_bucket, _u_table_text_equal, STRING_TABLE_BUCKETS); });
}

void u_String::clinit_mutex()
{
    // lookup sets up a missing table itself but does not call this, so _mutex stays null until
    // someone does.
    static std::once_flag mutexOnce;
    std::call_once(mutexOnce, [] { _mutex = new u_Mutex(); });
}

u_String* u_String::lookup(const char* text)
{
    if (!text)
        return nullptr;
    if (!_table)
        clinit();
    // A known text is found without taking the lock. This relies on nodes not being deleted from
    // this table and on install publishing a node only when it is complete.
    if (auto* found = static_cast<u_String*>(_u_table_lookup(_table, text)))
        return found;
    u_MutexLock lock(_mutex);
    // Another thread may have added the text before the lock was obtained. Without this second
    // search, install would replace the value and two objects would exist for one text, which
    // breaks comparison by pointer.
    if (auto* found = static_cast<u_String*>(_u_table_lookup(_table, text)))
        return found;
    // One copy serves as both the table key and the text of the object, so it must not be freed;
    // the caller may reuse its own buffer.
    char* copy = copyText(text, std::strlen(text));
    auto* string = new u_String(copy);
    _u_table_install(_table, copy, string);
    return string;
}

const char* u_String::unique(const char* text)
{
    u_String* string = lookup(text);
    return string ? string->bytes() : nullptr;
}

const char* u_String::printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = vprintf(format, args);
    va_end(args);
    return text;
}

const char* u_String::vprintf(const char* format, va_list args) { return unique(vformat(format, args).c_str()); }

std::string u_String::vformat(const char* format, va_list args)
{
    if (vprintfDepth > VPRINTF_MAX_DEPTH) {
        std::fputs("u_String::vprintf: inf recur\n", stderr);
        return "u_String::vprintf: inf recur";
    }
    struct DepthGuard {
        DepthGuard() { ++vprintfDepth; }
        ~DepthGuard() { --vprintfDepth; }
    } depth;
    if (!format)
        format = "(null)";
    char* shortened = nullptr;
    if (std::strlen(format) > VPRINTF_MAX_FORMAT) {
        U_NYI("u_String::vprintf: format too long");
        // The three dots count towards the limit, so at most 1000 - 3 = 997 bytes of the format
        // are kept.
        std::size_t keep = cutBeforeUnfinishedConversion(format, VPRINTF_MAX_FORMAT - 3);
        shortened = copyText(format, keep + 3);
        std::memcpy(shortened + keep, "...", 3);
        format = shortened;
    }
    // Built whole, whatever its length: a path or value cut at a fixed size would be used as if complete.
    // A result that fits the work area is made in it; a longer one in a block of its own length.
    char work[VPRINTF_WORK_AREA];
    va_list again;
    // The first vsnprintf uses up args, and a second pass must read the arguments from the start
    // again.
    va_copy(again, args);
    int length = std::vsnprintf(work, sizeof work, format, args);
    std::string result;
    if (length < 0) {
        va_end(again);
        std::free(shortened);
        _u_error("%s", "u_String::vprintf: the text cannot be formatted");
    }
    // vsnprintf returns the full length without the terminator, even when it had to cut. A length
    // of 4095 still fits with its terminator; 4096 needs the second pass.
    if (static_cast<std::size_t>(length) < sizeof work) {
        result.assign(work, static_cast<std::size_t>(length));
    } else {
        result.resize(static_cast<std::size_t>(length));
        std::vsnprintf(result.data(), result.size() + 1, format, again);
    }
    va_end(again);
    std::free(shortened);
    return result;
}

u_Array* u_String::parseIntoLines()
{
    auto* lines = new u_Array();
    const char* text = _text ? _text : "";
    const char* start = text;
    for (;;) {
        const char* end = std::strchr(start, '\n');
        if (!end) {
            // An empty text gets here with no lines yet and gives one empty line. An empty rest
            // after a final newline does not get here, since the check at the end of the loop
            // stops first.
            if (*start || lines->size() == 0)
                lines->add(lookup(start));
            break;
        }
        char* line = copyText(start, static_cast<std::size_t>(end - start));
        lines->add(lookup(line));
        std::free(line);
        start = end + 1;
        if (!*start)
            break;
    }
    return lines;
}

u_String* u_String::strip()
{
    if (!_text)
        return nullptr;
    const char* begin = _text;
    while (*begin && isStripSpace(*begin))
        ++begin;
    const char* end = begin + std::strlen(begin);
    // For a text of spaces alone, begin already stands on the terminator, so end equals begin and
    // end[-1] is not read; the result is the interned empty text.
    while (end > begin && isStripSpace(end[-1]))
        --end;
    char* stripped = copyText(begin, static_cast<std::size_t>(end - begin));
    u_String* result = lookup(stripped);
    std::free(stripped);
    return result;
}

u_String* u_String::append(const char* text)
{
    std::size_t left = _text ? std::strlen(_text) : 0;
    std::size_t right = text ? std::strlen(text) : 0;
    char* joined = copyText(_text ? _text : "", left);
    // A failed realloc leaves the old block allocated, which is why joined is still freed below.
    char* grown = static_cast<char*>(std::realloc(joined, left + right + 1));
    if (!grown) {
        std::free(joined);
        throw std::bad_alloc();
    }
    std::memcpy(grown + left, text ? text : "", right + 1);
    u_String* result = lookup(grown);
    std::free(grown);
    return result;
}

const char* u_String::formatForDisplay(const char* text)
{
    const char* shown = _u_showSpecialCharsInString(text);
    return printf("\"%s\"", shown ? shown : "(null)");
}

const char* u_String::truncate(const char* text, int n)
{
    // A text that fits is returned as the caller's own pointer, not as an interned one, so it
    // lives only as long as the caller keeps it.
    if (!text || n < 0 || std::strlen(text) <= static_cast<std::size_t>(n))
        return text;
    char* cut = copyText(text, static_cast<std::size_t>(n) + 3);
    std::memcpy(cut + n, "...", 4);
    const char* result = unique(cut);
    std::free(cut);
    return result;
}

const char* u_String::substring(const char* text, int from, int to)
{
    char* part = _u_substring(text, from, to);
    const char* result = unique(part);
    std::free(part);
    return result;
}

U_OBJECT_IMPL(u_StringBuffer, u_Object)

u_StringBuffer::u_StringBuffer(const char* text)
{
    _text = copyText("", 0);
    append(text);
}

u_StringBuffer::u_StringBuffer(const u_StringBuffer& other) : u_Object(other) { U_NYI("u_StringBuffer: copy"); }

u_StringBuffer& u_StringBuffer::operator=(const u_StringBuffer& other)
{
    U_NYI("u_StringBuffer: assignment");
    return *this;
}

u_StringBuffer::~u_StringBuffer() { std::free(_text); }

void u_StringBuffer::append(const char* text)
{
    std::size_t left = _text ? std::strlen(_text) : 0;
    std::size_t right = text ? std::strlen(text) : 0;
    auto* joined = static_cast<char*>(std::malloc(left + right + 1));
    if (!joined)
        throw std::bad_alloc();
    // Both parts are copied before the old block is freed, and a failed allocation leaves the old
    // content in place.
    std::memcpy(joined, _text ? _text : "", left);
    std::memcpy(joined + left, text ? text : "", right);
    joined[left + right] = '\0';
    std::free(_text);
    _text = joined;
}

// Every distinct content asked for stays in the string table, so calling this after each append
// keeps each intermediate text too.
const char* u_StringBuffer::bytes() const { return u_String::unique(_text ? _text : ""); }
