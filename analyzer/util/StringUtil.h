// Small text helpers used across the program: case-insensitive comparison, wildcard matching, canonical
// option names, tokenising, and the StringUtil class (case conversion, letter rotation, C escaping).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

int stricmp(const char* a, const char* b);
int strnicmp(const char* a, const char* b, size_t n);
bool char_ieq(int a, int b);
// Whole-text wildcard match: * any run (none included), ? one character.
bool streq(const char* pattern, const char* text);
// Like streq ignoring case, except that * matches one or more characters.
bool strieq(const char* pattern, const char* text);

// Lower-cased, '-' and '_' removed.
std::string smush(std::string s);
char* smush(char* s);

// Maximal runs of non-delimiters.
std::vector<std::string> vstrtok(std::string text, std::string delims);
bool vstrtok(std::string text, std::string delims, std::vector<std::string>& out);
// Fields: every delimiter ends one (empty fields kept, except after a final delimiter).
bool vstrtok2(std::string text, std::string delims, std::vector<std::string>& out);
// Like vstrtok, but a token starting with a double quote runs to the closing unescaped quote.
std::vector<std::string> qvstrtok(std::string text, std::string delims);

class StringUtil {
public:
    static void toLowerCase(std::string& s);
    static void toUpperCase(std::string& s);
    static char rot(char c, unsigned n);
    static std::string rot(std::string s, unsigned n);
    static std::string rot13(std::string s);
    static std::string cString(std::string s);         // escapes \f \r \t \n " and backslash
    static std::string cStringLiteral(std::string s);  // "cString(s)"
};
