// Wide-text helpers shared by the front end and its neighbours: conversions between the wide strings
// that hold names and literals (one wchar_t per character) and narrow text with Java's \uXXXX escape,
// path normalisation (clunk), one source line for diagnostics, and hash-table sizing.
// Arrays returned here are allocated with new[]; the caller frees them with delete[].
#pragma once

#include <ostream>
#include <string>

// New wide copy; each byte widened as a signed char (0xE9 gives -23).
wchar_t* scstowcs(const char* s);
// The same for the bytes of a string (its length bounds the copy), plus a zero code.
wchar_t* stringtowcs(const std::string& s);
// New narrow copy, one byte per code; null for null s or when a code lies outside 0..255.
char* wcstoscs(const wchar_t* s);
// The codes as bytes when all lie in -128..127 (undoes scstowcs); else the empty string.
std::string wcsToString(const wchar_t* s);
// wcsToString(a) < wcsToString(b) (bytes compared unsigned, a proper prefix first), without making them.
bool narrowedLess(const wchar_t* a, const wchar_t* b);
// Printable codes (32..126) as themselves, every other code as "\u" and "%04x" of the code.
char* wcstojavamb(const wchar_t* s);
std::string wcsToJavaMBString(const wchar_t* s);
void wcsprint(std::ostream& out, const wchar_t* s);

// Normalises an absolute path: drops "/./", a trailing "/." or "/", and folds "name/.." pairs.
// A name that merely contains ".." (such as "b..c") is kept.
std::string clunk(std::string path);

// Line number `line` (1-based; below 1 reads as 1) of the file, without its newline. False, and text
// untouched, when the file cannot be opened or has no such line.
bool inject_source_line(std::string& text, const std::string& fileName, long line);

// Smallest power of two at least n; 1 for n <= 1.
int nextPowerOfTwo(int n);
