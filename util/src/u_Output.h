// Console output of the native libraries: gated printers (hidden under the GUI unless KOVRA_SHOW_OUTPUT is
// "ON"), plain dump printers with indentation, separators, the diagnostics file with its scrambled report
// lines, and the run-time usage report.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

// Offers printing at two levels. The _u_printf family and o_printf take printf formats and ask
// _u_showOutput before writing to a console stream, while the o_ and oe_ value printers write
// straight to stdout and stderr, so a caller that wants them hidden asks first. Nested dumps pair
// each push with a pop, either on the level shared by the free functions or on an Indent object.
bool _u_showOutput();
int _u_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int _u_fprintf(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int _u_vfprintf(FILE* stream, const char* format, va_list args);
int o_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The argument type picks the form: char prints as a character, unsigned char as a decimal number.
void o_obj(const char* text);
void oe_obj(const char* text);
void o_obj(char c);
void oe_obj(char c);
void o_obj(short value);
void o_obj(int value);
void o_obj(long value);
void o_obj(unsigned char value);
void o_obj(unsigned short value);
void o_obj(unsigned long value);
void o_obj(long long value);
void o_obj(unsigned long long value);
void oe_obj(short value);
void oe_obj(int value);
void oe_obj(long value);
void oe_obj(unsigned char value);
void oe_obj(unsigned short value);
void oe_obj(unsigned long value);
void oe_obj(long long value);
void oe_obj(unsigned long long value);
void o_nl();
void oe_nl();
void o_obj_eq_obj(const char* name, int value);
void o_obj_eq_obj(const char* name, const char* value);
void o_obj_eq_obj_nl(const char* name, int value);
void o_obj_eq_obj_nl(const char* name, const char* value);

void indent_push();
void indent_pop();
void indent_tab();
int indent_level();

// A nesting level of its own, so one dump can indent without disturbing the shared level.
class Indent {
public:
    void push();
    void pop();
    void tab();
    int level() const { return _level; }

private:
    int _level = 0;
};

void _u_sepLine(FILE* stream);
void _u_sepLineEQ(FILE* stream);
void _u_sepLinePound(FILE* stream);
void _u_sepDashLine(FILE* stream);
void _u_underline(const char* text, FILE* stream);
void _u_showArgv(char** argv, FILE* stream);

void _u_tab(int n);
void _u_showMem(const unsigned char* bytes, int n);
void _u_showBuffer(const unsigned char* bytes, int n, FILE* stream);
char* _u_tab_string(int n);
void _u_yyerror(const char* message, int line, const char* text);

void _u_diagnostics(const char* format, ...) __attribute__((format(printf, 1, 2)));
int _u_deleteDiagnosticsFile();
// New heap copies that the caller releases (plain_free or free).
char* _u_scramble_string(const char* text);
// Reverses _u_scramble_string only on the complete text, because the length determines the swaps.
char* _u_descramble_string(const char* text);
void* _u_scramble(void* buffer, int n, void* out);
void* _u_descramble(void* buffer, int n, void* out);

class u_Usage {
public:
    static void activate();
    static bool active();
    // Call after activate and before clend: it records the start time that clend subtracts.
    static void clinit_argv();
    static void clend();
};
