// The last line of defence: formatted error and warning output, the fatal exit that runs the registered
// clean-up functions before the process ends, zero-filling memory helpers and the thousands formatter.
#pragma once

#include <cstdarg>
#include <cstddef>

#define BM_PRINTF(f, a) __attribute__((format(printf, f, a)))

int _ex_print(const char* fmt, ...) BM_PRINTF(1, 2);    // standard error, nothing added
void _ex_errorf(const char* fmt, ...) BM_PRINTF(1, 2);  // standard output, then "\n"
// Standard error, then "\n", then the clean-ups and exit status 1.
[[noreturn]] void _ex_fatalf(const char* fmt, ...) BM_PRINTF(1, 2);

void verrorf(const char* fmt, va_list args);
void vwarningf(const char* fmt, va_list args);
// "file:line: ", the text, the revision and "\n", then the support-contact line; all on standard error.
void verrorf(const char* file, unsigned long line, const char* revision, const char* fmt, va_list args);
void errorf(const char* fmt, ...) BM_PRINTF(1, 2);
void errorf(const char* file, unsigned long line, const char* revision, const char* fmt, ...) BM_PRINTF(4, 5);
// Like errorf, then exit status 1 without the clean-ups.
[[noreturn]] void fatalf(const char* fmt, ...) BM_PRINTF(1, 2);
[[noreturn]] void fatalf(const char* file, unsigned long line, const char* revision, const char* fmt, ...)
    BM_PRINTF(4, 5);
void warningf(const char* fmt, ...) BM_PRINTF(1, 2);

// The support-contact line printed after every located error report (ends with a newline).
const char* support_contact_line();

// Exit clean-ups: a table of 32 functions, run newest first, each at most once per process.
int exregexit(void (*fn)(int));  // 1 when registered (or its count raised), 0 when the table is full
void exderegexit(void (*fn)(int));
void _ex_cleanup();
[[noreturn]] void _ex_exit(int status);
[[noreturn]] void throw_or_exit(int status);

void* _ex_malloc(size_t n);  // zero-filled; null when there is no memory
void _ex_free(void* p);
// Resizes p; on success the bytes from oldSize to newSize are zeroed. Null (p still valid) on failure.
void* realloc_zeroed(void* p, size_t oldSize, size_t newSize);

// Room that l2ac needs for any 64-bit value: "-9,223,372,036,854,775,808" and the NUL.
constexpr int L2AC_BUFFER_SIZE = 32;
// value in decimal with "," between groups of three digits; buf holds L2AC_BUFFER_SIZE characters.
void l2ac(char* buf, long value);
// The digit writer behind l2ac; returns the position after what it wrote (the NUL included).
char* unsafe_l2ac(char* buf, unsigned long value);
