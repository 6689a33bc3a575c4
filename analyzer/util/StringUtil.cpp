// Text helpers: case-insensitive comparison, wildcard matching, canonical option names, tokenising and
// the StringUtil class. ASCII only; classification as in the default locale.
#include "StringUtil.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "Firewall.h"

namespace {

unsigned char uc(char c) { return static_cast<unsigned char>(c); }

bool isDelimiter(char c, const std::string& delims) { return delims.find(c) != std::string::npos; }

}  // namespace

int strnicmp(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        int ca = std::tolower(uc(a[i]));
        int cb = std::tolower(uc(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
    return 0;
}

namespace {

// The two wildcard matchers differ only in how characters compare, whether an exhausted text may still
// match a final "*", and whether "*" may match nothing.
//
// A run of "*" stands for any text of at least a least length: none for streq, except that a run of two or
// more at the pattern's end needs one character; one for strieq. The character right after a run is
// compared literally, even when it is "?"; every other "?" takes any one character. The match is the
// usual greedy one with a single point to come back to, the latest run: trying more text under an
// earlier run can never help once a later run has been reached, since the later run takes any text. So
// the time is at most the pattern's length times the text's.
template <bool IgnoreCase> bool wildcardMatch(const char* pattern, const char* text)
{
    auto same = [](char a, char b) { return IgnoreCase ? char_ieq(uc(a), uc(b)) : a == b; };
    const char* p = pattern;
    const char* t = text;
    const char* resumePattern = nullptr;  // just behind the latest run of "*", or null before the first
    const char* resumeText = nullptr;     // where the text after that run starts in the current try
    bool literal = false;                 // the pattern character at p follows a run of "*"
    for (;;) {
        if (*p == '*') {
            const char* run = p;
            while (*p == '*')
                p++;
            size_t least = IgnoreCase || (!*p && p - run > 1) ? 1 : 0;
            for (size_t i = 0; i < least; i++)
                if (!*t++)
                    return false;
            if (!*p)
                return true;
            resumePattern = p;
            resumeText = t;
            literal = true;
            continue;
        }
        if (!*p && !*t)
            return true;
        if (*p && *t && (same(*p, *t) || (*p == '?' && !literal))) {
            p++;
            t++;
            literal = false;
            continue;
        }
        // No match here: one more character goes under the latest run, if there is one.
        if (!resumePattern || !*resumeText)
            return false;
        t = ++resumeText;
        p = resumePattern;
        literal = true;
    }
}

}  // namespace

bool streq(const char* pattern, const char* text) { return wildcardMatch<false>(pattern, text); }

bool strieq(const char* pattern, const char* text) { return wildcardMatch<true>(pattern, text); }

std::string smush(std::string s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '-' || c == '_')
            continue;
        out += std::isupper(uc(c)) ? static_cast<char>(std::tolower(uc(c))) : c;
    }
    return out;
}

char* smush(char* s)
{
    if (!s)
        return s;
    char* out = s;
    for (const char* in = s; *in; in++) {
        if (*in == '-' || *in == '_')
            continue;
        *out++ = std::isupper(uc(*in)) ? static_cast<char>(std::tolower(uc(*in))) : *in;
    }
    *out = '\0';
    return s;
}

std::vector<std::string> vstrtok(std::string text, std::string delims)
{
    std::vector<std::string> out;
    vstrtok(std::move(text), std::move(delims), out);
    return out;
}

bool vstrtok(std::string text, std::string delims, std::vector<std::string>& out)
{
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isDelimiter(text[i], delims))
            i++;
        size_t start = i;
        while (i < text.size() && !isDelimiter(text[i], delims))
            i++;
        if (i > start)
            out.push_back(text.substr(start, i - start));
    }
    return true;
}

bool vstrtok2(std::string text, std::string delims, std::vector<std::string>& out)
{
    out.clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); i++) {
        if (isDelimiter(text[i], delims)) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size())
        out.push_back(text.substr(start));
    return true;
}

std::vector<std::string> qvstrtok(std::string text, std::string delims)
{
    (Firewall::assert)(delims.find_first_of("\"\\") == std::string::npos, __FILE__, __LINE__, "qvstrtok");
    std::vector<std::string> out;
    size_t i = 0;
    const size_t n = text.size();
    for (;;) {
        while (i < n && isDelimiter(text[i], delims))
            i++;
        if (i >= n)
            break;
        if (text[i] != '"') {
            size_t start = i;
            while (i < n && !isDelimiter(text[i], delims))
                i++;
            out.push_back(text.substr(start, i - start));
            continue;
        }
        size_t start = i + 1;
        size_t j = start;
        while (j < n && text[j] != '"') {
            if (text[j] == '\\' && j + 1 < n && text[j + 1] == '"')
                j += 2;
            else
                j++;
        }
        if (j >= n) {
            std::fprintf(stderr, "ERROR: qvstrtok: quote mismatch in \"%s\"\n", text.c_str());
            break;
        }
        out.push_back(text.substr(start, j - start));
        i = j + 1;
    }
    return out;
}

void StringUtil::toLowerCase(std::string& s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(uc(c)));
}

void StringUtil::toUpperCase(std::string& s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(uc(c)));
}

char StringUtil::rot(char c, unsigned n)
{
    unsigned long moved = uc(c) + static_cast<unsigned long>(n);
    if (c >= 'a' && c <= 'z') {
        if (moved > 'z')
            moved -= 26;
        return static_cast<char>(moved);
    }
    if (c >= 'A' && c <= 'Z') {
        if (moved > 'Z')
            moved -= 26;
        return static_cast<char>(moved);
    }
    return c;
}

std::string StringUtil::rot(std::string s, unsigned n)
{
    for (char& c : s)
        c = rot(c, n);
    return s;
}

std::string StringUtil::rot13(std::string s) { return rot(std::move(s), 13); }

std::string StringUtil::cString(std::string s)
{
    std::string out;
    out.reserve(s.size() + 8);
    for (char c : s) {
        switch (c) {
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string StringUtil::cStringLiteral(std::string s) { return "\"" + cString(std::move(s)) + "\""; }
