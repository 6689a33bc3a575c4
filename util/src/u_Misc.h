// Small text and number functions shared by the native libraries: copies and cuts, prefix and suffix
// tests, quoting, display forms of special characters, numeric-argument tests, the 64-bit text hash,
// percentages, the pointer quicksort, the '*' wildcard matcher and a small stack of ints.
// Results are interned texts (never released) or heap blocks released by the caller, as each one says.
#pragma once

#include <cstdint>

class u_Array;

// Heap copies (released by the caller); null for null.
char* _u_strdup(const char* text);
char* _u_strlow(const char* text);
// A new zero-filled block of to - from + 1 bytes holding at most to - from bytes of text + from.
char* _u_substring(const char* text, int from, int to);
void* _u_duplicate(const void* data, unsigned n);
const char* _u_strnull(const char* text);
int _u_sprintf(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));

bool _u_startsWith(const char* text, const char* prefix);
bool _u_endsWith(const char* text, const char* suffix);
bool _u_endsWith(const char* text, const void* data, int n);
bool _u_endsWithIgnoreCase(const char* text, const char* suffix);
int _u_indexOf(const char* text, int c);
int _u_lastIndexOf(const char* text, int c);
int _u_indexOf(const char* text, const char* part);
bool _u_isStringPositiveInt(const char* text);
bool _u_isStringPositiveIntOrZero(const char* text);
bool _u_isNextArgPositiveInt(char** argv, int i);
bool _u_isNextArgPositiveIntOrZero(char** argv, int i);
bool _u_isnand(double x);
bool _u_isnanf(float x);

const char* _u_bool_string(bool b);
// Interned escape form of a character ("'\n'"), or null for a printable one.
const char* _u_showSpecialChar(int c);
const char* _u_showSpecialCharsInString(const char* text);
// Valid only until the next call on the same thread.
const char* _u_expandTabsTmp(const char* text);
const char* _u_quote(const char* text);
const char* _u_quoteIfNeeded(const char* text);
const char* _u_shows(u_Array* strings, const char* separator, int from);
const char* _u_showsSL(u_Array* strings, const char* separator, int n);
const char* _u_showsArgv(char** argv);

float _u_percent(int part, int total);
float _u_percent(float part, float total);
const char* _u_percent_string(float value);
const char* _u_percent_string(int part, int total);
const char* _u_percent_string(float part, float total);
std::int64_t _u_hash64(const char* data, int n);

void _u_wcsncpy(unsigned short* to, const unsigned short* from, int n);
// A new zero-filled block of n + 1 32-bit units holding the n units widened.
std::uint32_t* to_wchar_t(const unsigned short* from, int n);

// Sorts first..last inclusive so that after(x, y) is false for each element x and its follower y.
void _u_QuickSort(void** first, void** last, bool (*after)(void*, void*));

class u_Misc {
public:
    // '*' matches any run of bytes, every other byte itself; case matters.
    static bool regexp_matches(const char* pattern, const char* text);
};

struct u_IntStack {
    int* values;
    int count;
    int capacity;
};

u_IntStack* _u_stack_push(int value, u_IntStack* stack);
u_IntStack* _u_stack_add(int value, u_IntStack* stack);
int _u_stack_pop(u_IntStack* stack);
int _u_stack_top(u_IntStack* stack);
u_IntStack* _u_stack_delete(u_IntStack* stack, int index);
u_IntStack* _u_stack_reset(u_IntStack* stack, void (*each)(int));
void _u_stack_free(u_IntStack* stack);
void _u_stack_free_fun(u_IntStack* stack, void (*each)(int));
void _u_stack_show(u_IntStack* stack, void (*each)(int index, int value));
