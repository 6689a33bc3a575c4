// Path values: a file name held as text with the operations the program needs on names (join, parts,
// compare, absolute form against the cached working directory, file-system questions), plus helpers for
// NUL-terminated names (abs_path, normalize_filename). The only separator is "/".
#pragma once

#include <ostream>
#include <string>

#include "RegExp.h"

class PathnameBase {
public:
    PathnameBase() = default;
    PathnameBase(const char* text);  // the text, then home expansion of a leading "~/"
    PathnameBase(std::string text);
    PathnameBase(const PathnameBase&) = default;  // exact copy, no expansion
    PathnameBase& operator=(const PathnameBase&) = default;
    ~PathnameBase() = default;

    static PathnameBase cwd();          // the cached working directory, read on first use
    static void cwd(PathnameBase dir);  // chdir and cache; failure ends the program
    static PathnameBase nullDevice();
    // A new, empty temporary file "$TMPDIR/vlXXXXXX" (or /tmp), created atomically; empty on failure.
    static PathnameBase temporary();
    static RegExp regExp(std::string text);
    static bool isSeparator(char c) { return c == '/'; }
    static const char* separator() { return "/"; }
    static void tildeExpand(std::string& text);

    const std::string& str() const { return _text; }
    const char* c_str() const { return _text.c_str(); }
    size_t length() const { return _text.size(); }
    bool isEmpty() const { return _text.empty(); }
    bool isAbsolute() const;
    bool isRelative() const;
    bool exists() const;
    bool isFile() const;
    bool isDirectory() const;

    PathnameBase stripped() const;  // folds "/../"
    size_t firstSeparator() const;  // npos for none
    size_t lastSeparator() const;   // first "/" of the last run of "/"
    PathnameBase absolutePath() const;
    PathnameBase absolutePath(const PathnameBase& base) const;

protected:
    std::string _text;
};

class Pathname : public PathnameBase {
public:
    Pathname() = default;
    Pathname(const char* text) : PathnameBase(text) { }
    Pathname(std::string text) : PathnameBase(std::move(text)) { }
    Pathname(const Pathname&) = default;
    Pathname(const PathnameBase& other) : PathnameBase(other) { }
    Pathname& operator=(const Pathname&) = default;
    ~Pathname() = default;

    static Pathname cwd();
    static void cwd(Pathname dir);
    static Pathname nullDevice();
    static Pathname temporary();
    // The first free name prefix "_" n "." extension, n = 1000..1999, created atomically; empty if none.
    static Pathname temporary(Pathname prefix, Pathname extension);
    static RegExp regExp(std::string text);

    char operator[](unsigned pos) const { return pos < _text.size() ? _text[pos] : '\0'; }
    char& operator[](unsigned pos) { return _text[pos]; }
    Pathname substr(unsigned pos) const;
    Pathname substr(unsigned pos, unsigned n) const;
    Pathname directory() const;
    Pathname tail() const;
    Pathname root() const;
    Pathname extension() const;
    Pathname base() const;
    Pathname absolutePath() const;
    Pathname absolutePath(const Pathname& base) const;
    Pathname rot13() const;

    Pathname& operator+=(const Pathname& other);
};

Pathname operator/(const Pathname& a, const Pathname& b);  // join with one "/"
Pathname operator+(const Pathname& a, const Pathname& b);  // plain concatenation
// Comparisons of the texts, byte by byte (a proper prefix sorts first); they serve Pathname too.
bool operator==(const PathnameBase& a, const PathnameBase& b);
bool operator!=(const PathnameBase& a, const PathnameBase& b);
bool operator<(const PathnameBase& a, const PathnameBase& b);
bool operator>(const PathnameBase& a, const PathnameBase& b);
bool operator<=(const PathnameBase& a, const PathnameBase& b);
bool operator>=(const PathnameBase& a, const PathnameBase& b);
std::ostream& operator<<(std::ostream& os, const Pathname& p);

// Absolute form in one static buffer of 1024 bytes that the next call overwrites; null for null, the
// argument itself for "". A result over 1023 characters ends the program.
const char* abs_path(const char* path);
const char* abs_path_relative(const char* path, const char* base);
char* normalize_filename(char* name);  // backslashes to "/", in place
std::string normalize_filename(std::string name);
