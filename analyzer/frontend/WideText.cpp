// Wide-text helpers: byte/wide conversions with the \uXXXX escape, path normalisation, source-line
// lookup for diagnostics and power-of-two sizing.
#include "WideText.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "Firewall.h"

namespace {

// Converts text between bytes and wide characters, escapes it for output, tidies paths, fetches
// one line of a source file and rounds sizes up. Bytes are widened with their sign, and
// wcsToString undoes that, whereas the escaping functions keep every code by writing unprintable
// ones as hex digits. The functions that return a raw pointer allocate it with new[], and the
// caller has to release it with delete[].
bool isPrintable(wchar_t c) { return c >= 32 && c <= 126; }

void appendEscaped(std::string& out, wchar_t c)
{
    if (isPrintable(c)) {
        out += static_cast<char>(c);
        return;
    }
    // Needs at most 11 places: the two-character prefix, eight hex digits and the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned int>(static_cast<uint32_t>(c)));
    out += buffer;
}

wchar_t* widenBytes(const char* bytes, std::size_t length)
{
    wchar_t* wide = new wchar_t[length + 1];
    // The cast through signed char makes byte 0xE9 the code -23 where wchar_t is signed.
    for (std::size_t i = 0; i < length; ++i)
        wide[i] = static_cast<wchar_t>(static_cast<signed char>(bytes[i]));
    wide[length] = 0;
    return wide;
}

// Part of s from pos on; empty when pos lies beyond the end.
std::string tail(const std::string& s, std::size_t pos) { return pos >= s.size() ? std::string() : s.substr(pos); }

}  // namespace

wchar_t* scstowcs(const char* s)
{
    if (s == nullptr)
        return nullptr;
    return widenBytes(s, std::strlen(s));
}

// Uses the stored size, so zero bytes inside the string are copied and do not end it.
wchar_t* stringtowcs(const std::string& s) { return widenBytes(s.data(), s.size()); }

// Accepts codes 0 to 255 and returns null if one lies outside, so a null result can mean null
// input or text that does not fit.
char* wcstoscs(const wchar_t* s)
{
    if (s == nullptr)
        return nullptr;
    std::size_t length = std::wcslen(s);
    char* narrow = new char[length + 1];
    for (std::size_t i = 0; i < length; ++i) {
        if (s[i] < 0 || s[i] > 255) {
            delete[] narrow;
            return nullptr;
        }
        narrow[i] = static_cast<char>(s[i]);
    }
    narrow[length] = 0;
    return narrow;
}

std::string wcsToString(const wchar_t* s)
{
    std::string out;
    if (s == nullptr)
        return out;
    for (; *s != 0; ++s) {
        // One code out of range empties the whole result; no partial text is returned.
        if (*s < -128 || *s > 127)
            return std::string();
        // Turns -23 back into 233, the byte it was widened from.
        out += static_cast<char>(*s < 0 ? 256 + *s : *s);
    }
    return out;
}

namespace {
bool narrowable(wchar_t code) { return code >= -128 && code <= 127; }
// Whether wcsToString keeps the codes of s (all in -128..127).
bool narrowsWhole(const wchar_t* s)
{
    for (; *s != 0; ++s)
        if (!narrowable(*s))
            return false;
    return true;
}
}  // namespace

// One pass over the common prefix; only the rests are checked for codes wcsToString would not keep (a
// text holding one narrows to the empty text).
bool narrowedLess(const wchar_t* a, const wchar_t* b)
{
    static const wchar_t empty[] = L"";
    a = a != nullptr ? a : empty;
    b = b != nullptr ? b : empty;
    // After the loop, i marks the first difference or the common end, and everything before it is
    // known to be narrowable.
    size_t i = 0;
    for (; a[i] != 0 && a[i] == b[i]; ++i)
        if (!narrowable(a[i]))
            return false;  // both hold the code, so both narrow to ""
    const bool keepsA = narrowsWhole(a + i);
    const bool keepsB = narrowsWhole(b + i);
    // b narrows to the empty text, and nothing sorts before that.
    if (!keepsB)
        return false;
    // Here a is the empty text, so it is less exactly when b is not empty.
    if (!keepsA)
        return b[0] != 0;
    // A code's byte is its low eight bits, as the narrowed text holds it; the terminator sorts first.
    const unsigned byteA = a[i] == 0 ? 0u : (static_cast<unsigned>(a[i]) & 0xffu) + 1u;
    // Adding 1 leaves 0 for the end of the text. Code -23 gives 233 + 1 = 234 and sorts after 'z'
    // with 122 + 1 = 123, the unsigned byte order of std::string.
    const unsigned byteB = b[i] == 0 ? 0u : (static_cast<unsigned>(b[i]) & 0xffu) + 1u;
    return byteA < byteB;
}

std::string wcsToJavaMBString(const wchar_t* s)
{
    std::string out;
    if (s == nullptr)
        return out;
    for (; *s != 0; ++s)
        appendEscaped(out, *s);
    return out;
}

// Null input gives an allocated empty string, not null.
char* wcstojavamb(const wchar_t* s)
{
    std::string text = wcsToJavaMBString(s);
    char* out = new char[text.size() + 1];
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

void wcsprint(std::ostream& out, const wchar_t* s) { out << wcsToJavaMBString(s); }

std::string clunk(std::string path)
{
    const char S = '/';
    const std::string single = "/./";
    // Keeps the second slash and searches again from the front, so "a/././b" becomes "a/./b" and
    // then "a/b".
    for (std::size_t pos = path.find(single); pos != std::string::npos; pos = path.find(single))
        path = path.substr(0, pos) + tail(path, pos + 2);

    // Removes one trailing "/." or one trailing slash, so "a/" becomes "a".
    std::size_t n = path.size();
    if (n > 1 && path[n - 2] == S && path[n - 1] == '.')
        path.erase(n - 2);
    else if (n > 0 && path[n - 1] == S)
        path.erase(n - 1);

    // Fold "name/.." element by element: a ".." that is only part of a name (as in "b..c") stays.
    std::size_t start = 0;
    // start moves only past dots that have to stay. After a fold it is left alone, so
    // "a/b/../../c" becomes "a/../c" and then "c".
    for (;;) {
        std::size_t pos = path.find("..", start);
        if (pos == std::string::npos)
            break;
        n = path.size();
        bool wholeElement = (pos == 0 || path[pos - 1] == S) && (pos + 2 == n || path[pos + 2] == S);
        if (!wholeElement) {
            start = pos + 1;
            continue;
        }
        // Finds the slash before the element that ".." cancels. In "a/b/../c" pos is 4 and w is 1,
        // so "b" is dropped and "a/c" remains.
        std::size_t w = path.rfind(S, pos >= 2 ? pos - 2 : 0);
        // The element before is the first of a relative path. A leading ".." stays because nothing
        // precedes it to cancel, as does one after another "..", while "a/../b" becomes "b".
        if (w == std::string::npos) {
            if (pos == 0)
                start = 1;
            else if (path.compare(0, pos - 1, "..") == 0)
                start = pos + 1;
            else
                path = tail(path, pos + 3);
            continue;
        }
        std::string previous = pos == 1 ? path.substr(1) : path.substr(w + 1, pos - 2 - w);
        // A ".." that was kept cannot be cancelled by the next one, so "../../../a" stays as it
        // is.
        if (previous == "..") {
            start = pos + 1;
            continue;
        }
        if (pos + 3 < n)
            path = path.substr(0, w + 1) + tail(path, pos + 3);
        else
            path = path.substr(0, w);
    }
    return path;
}

// Puts the text of a line, counted from 1, into text without its newline. On failure it reports
// through Firewall, returns false and leaves text untouched.
bool inject_source_line(std::string& text, const std::string& fileName, long line)
{
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) {
        Firewall::hit(__FILE__, __LINE__, "inject_source_line", "Can't open file");
        return false;
    }
    if (line < 1)
        line = 1;
    bool found = true;
    while (line > 1) {
        // feof turns true only after a read has hit the end, so the missing line is noticed one
        // round after the last character.
        if (std::feof(file)) {
            found = false;
            break;
        }
        if (std::getc(file) == '\n')
            --line;
    }
    if (found && std::feof(file))
        found = false;
    if (!found) {
        Firewall::hit(__FILE__, __LINE__, "inject_source_line", "Line not found");
        std::fclose(file);
        return false;
    }
    std::string result;
    for (int c = std::getc(file); c != EOF && c != '\n'; c = std::getc(file))
        result += static_cast<char>(c);
    text = result;
    std::fclose(file);
    return true;
}

// Returns the smallest power of two not below n: 5 gives 8, and zero or a negative n gives 1.
int nextPowerOfTwo(int n)
{
    int power = 1;
    // The cap keeps the shift from overflowing int; for n above 1 << 30 the result stays at 1 <<
    // 30.
    while (power < n && power < (1 << 30))
        power <<= 1;
    return power;
}
