// Gated and plain printers, indentation, separators, the diagnostics file with scrambled report lines,
// and the usage report.
#include "u_Output.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>

#include "u_Decision.h"
#include "u_Error.h"
#include "u_Heap.h"
#include "u_Host.h"
#include "u_PrivateFile.h"

namespace {

// Turns values into text on stdout, stderr or a given stream. The _u_ printers and separators meet
// in _u_vfprintf, which drops console text while _u_showOutput says no and flushes after each
// print; the o_obj group and the dump helpers write directly. indent_push, indent_pop and
// indent_tab share one nesting level, which o_printf also reads. _u_diagnostics bypasses that gate
// and writes under its own lock to a stream opened on first use, and the string scramblers permute
// a text by its length alone.
constexpr int SEPARATOR_WIDTH = 79;
constexpr int SCRAMBLE_MULTIPLIER = 347;
// glibc's rand() draws from a 128-byte additive state; a private state of the same size gives the
// same sequence without touching the process's generator.
constexpr std::size_t RANDOM_STATE_BYTES = 128;

constinit u_Decision showOutputDecision;
constinit u_Decision diagnosticsOpened;
// Shared by the free indent functions and o_printf; Indent objects keep their own level and do not
// touch it.
int indentLevel = 0;
// Null until the first enabled _u_diagnostics call, then either the private file or stdout.
FILE* diagnosticsStream = nullptr;
bool usageActive = false;
float usageStart = 0;

void printIndent(int level)
{
    for (int i = 0; i < level; ++i)
        std::fputs("    ", stdout);
}

// Compares stream pointers, so a FILE opened separately on the terminal does not count as a
// console here and is not gated.
bool isConsole(FILE* stream) { return stream == stdout || stream == stderr; }

void checkPrinted(int written)
{
    if (written < 0)
        _u_perror("vfprintf");
}

void separator(FILE* stream, char c)
{
    char line[SEPARATOR_WIDTH + 1];
    std::memset(line, c, SEPARATOR_WIDTH);
    // The array has one byte more than the width for this terminator, which %s needs.
    line[SEPARATOR_WIDTH] = '\0';
    _u_fprintf(stream, "%s\n", line);
}

// The 4n indices of a scramble of n bytes, drawn from a private generator seeded with n * multiplier.
int* scrambleIndices(std::size_t n)
{
    auto* indices = static_cast<int*>(std::calloc(4 * n + 1, sizeof(int)));
    if (!indices)
        throw std::bad_alloc();
    char state[RANDOM_STATE_BYTES];
    struct random_data data;
    // initstate_r requires the state pointer inside data to be null beforehand, so the struct is
    // cleared first.
    std::memset(&data, 0, sizeof data);
    // The seed depends on the length only, so descrambling can rebuild the same indices without a
    // stored key. A text of 19 bytes seeds with 19 * 347 = 6593.
    initstate_r(static_cast<unsigned>(n * SCRAMBLE_MULTIPLIER), state, sizeof state, &data);
    for (std::size_t i = 0; i < 4 * n; ++i) {
        int32_t r = 0;
        random_r(&data, &r);
        // r lies in 0 to 2^31 - 1, so the quotient stays below 1 and the index in 0 to n - 1. The
        // terminating null at position n is therefore never moved.
        indices[i] = static_cast<int>(static_cast<double>(r) / 2147483648.0 * static_cast<double>(n));
    }
    return indices;
}

// Applies 2n swaps to a heap copy that the caller frees; null gives null. Both directions draw the
// same indices, and only the order of the swaps differs.
char* scramble(const char* text, bool forward)
{
    if (!text)
        return nullptr;
    std::size_t n = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, text, n + 1);
    if (n == 0)
        return copy;
    int* indices = scrambleIndices(n);
    std::size_t swaps = 2 * n;
    for (std::size_t step = 0; step < swaps; ++step) {
        // A swap undoes itself, so running the swaps backwards restores the text. With n = 3 there
        // are six: forward takes k = 0 to 5, reverse takes k = 5 to 0.
        std::size_t k = forward ? step : swaps - 1 - step;
        std::swap(copy[indices[2 * k]], copy[indices[2 * k + 1]]);
    }
    std::free(indices);
    return copy;
}

// Looked up on each call, so opening and deleting pick the same file only while the environment
// variable stays the same.
const char* diagnosticsPath()
{
    const char* path = _u_getenv("KOVRA_DIAGNOSTICS_PATH");
    return path ? path : "/tmp/kovra.dia";
}

}  // namespace

bool _u_showOutput()
{
    // Without the GUI the variable is not consulted. Under the GUI only the exact spelling counts:
    // "on" keeps the output hidden.
    return showOutputDecision.get([] { return !flagGUI() || _u_envIs("KOVRA_SHOW_OUTPUT", "ON"); });
}

int _u_printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int written = _u_vfprintf(stdout, format, args);
    va_end(args);
    return written;
}

// Uses up args: the caller still runs va_end and must not read further arguments from it.
int _u_vfprintf(FILE* stream, const char* format, va_list args)
{
    // Hidden output returns 0, not a negative count, so callers do not take it for a print error.
    // Streams other than stdout and stderr skip the gate.
    if (isConsole(stream) && !_u_showOutput())
        return 0;
    int written = std::vfprintf(stream, format, args);
    checkPrinted(written);
    std::fflush(stream);
    return written;
}

int _u_fprintf(FILE* stream, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int written = _u_vfprintf(stream, format, args);
    va_end(args);
    return written;
}

int o_printf(const char* format, ...)
{
    // Tested before the indentation, because indent_tab prints without asking the gate.
    if (!_u_showOutput())
        return 0;
    // Only a tab in first place stands for the current indentation. At level 2, "\t%s\n" with "x"
    // prints eight spaces, then x.
    if (format[0] == '\t') {
        indent_tab();
        ++format;
    }
    va_list args;
    va_start(args, format);
    int written = _u_vfprintf(stdout, format, args);
    va_end(args);
    return written;
}

void o_obj(const char* text) { std::fputs(text, stdout); }
void oe_obj(const char* text) { std::fputs(text, stderr); }
void o_obj(char c) { std::fputc(c, stdout); }
void oe_obj(char c) { std::fputc(c, stderr); }
void o_obj(short value) { std::printf("%d", value); }
void o_obj(int value) { std::printf("%d", value); }
void o_obj(long value) { std::printf("%ld", value); }
// Types narrower than int are promoted when passed to printf, so %d shows their whole range: 255
// prints as 255.
void o_obj(unsigned char value) { std::printf("%d", value); }
void o_obj(unsigned short value) { std::printf("%d", value); }
void o_obj(unsigned long value) { std::printf("%lu", value); }
void o_obj(long long value) { std::printf("%lld", value); }
void o_obj(unsigned long long value) { std::printf("%llu", value); }
void oe_obj(short value) { std::fprintf(stderr, "%d", value); }
void oe_obj(int value) { std::fprintf(stderr, "%d", value); }
void oe_obj(long value) { std::fprintf(stderr, "%ld", value); }
void oe_obj(unsigned char value) { std::fprintf(stderr, "%d", value); }
void oe_obj(unsigned short value) { std::fprintf(stderr, "%d", value); }
void oe_obj(unsigned long value) { std::fprintf(stderr, "%lu", value); }
void oe_obj(long long value) { std::fprintf(stderr, "%lld", value); }
void oe_obj(unsigned long long value) { std::fprintf(stderr, "%llu", value); }
void o_nl() { std::fputc('\n', stdout); }
void oe_nl() { std::fputc('\n', stderr); }

void o_obj_eq_obj(const char* name, int value) { std::printf("%s = %d", name, value); }
void o_obj_eq_obj(const char* name, const char* value) { std::printf("%s = %s", name, value); }
void o_obj_eq_obj_nl(const char* name, int value) { std::printf("%s = %d\n", name, value); }
void o_obj_eq_obj_nl(const char* name, const char* value) { std::printf("%s = %s\n", name, value); }

// Continues a line on which the caller has already printed a name, hence no indentation before the
// equals sign.
void indent_push()
{
    std::fputs(" = {\n", stdout);
    ++indentLevel;
}

void indent_pop()
{
    // Lowered before the tab, so the closing brace lines up with the line that opened the block.
    // Each pop needs an earlier push.
    --indentLevel;
    indent_tab();
    std::fputs("}\n", stdout);
}

void indent_tab() { printIndent(indentLevel); }
int indent_level() { return indentLevel; }

void Indent::push()
{
    std::fputs(" = {\n", stdout);
    ++_level;
}

void Indent::pop()
{
    --_level;
    tab();
    std::fputs("}\n", stdout);
}

void Indent::tab() { printIndent(_level); }

void _u_sepLine(FILE* stream) { separator(stream, '-'); }
void _u_sepLineEQ(FILE* stream) { separator(stream, '='); }
void _u_sepLinePound(FILE* stream) { separator(stream, '#'); }

// Dashes fall on even positions; with 79 columns the line both starts and ends with one, 40 dashes
// and 39 spaces.
void _u_sepDashLine(FILE* stream)
{
    char line[SEPARATOR_WIDTH + 1];
    for (int i = 0; i < SEPARATOR_WIDTH; ++i)
        line[i] = i % 2 == 0 ? '-' : ' ';
    line[SEPARATOR_WIDTH] = '\0';
    _u_fprintf(stream, "%s\n", line);
}

// Prints one dash per byte and no newline; null or empty text prints nothing.
void _u_underline(const char* text, FILE* stream)
{
    for (const char* p = text; p && *p; ++p)
        _u_fprintf(stream, "-");
}

void _u_showArgv(char** argv, FILE* stream)
{
    for (char** p = argv; p && *p; ++p)
        _u_fprintf(stream, "[%s] ", *p);
}

void _u_tab(int n)
{
    for (int i = 0; i < n; ++i)
        std::printf("  ");
}

void _u_showMem(const unsigned char* bytes, int n)
{
    for (int i = 0; i < n; ++i)
        std::printf("[%d] = %x\n", i, bytes[i]);
}

// Bytes are printed in hex without padding or gaps, so 0x0a and 0xff come out as "aff".
void _u_showBuffer(const unsigned char* bytes, int n, FILE* stream)
{
    std::fprintf(stream, "length = %d (", n);
    for (int i = 0; i < n; ++i)
        std::fprintf(stream, "%x", bytes[i]);
    std::fprintf(stream, ")\n");
}

char* _u_tab_string(int n)
{
    U_ASSERT(n <= 247);
    U_NYI("_u_tab_string");
    return nullptr;
}

void _u_yyerror(const char* message, int line, const char* text)
{
    // Without a token to quote, the message stands alone after the line number.
    if (!text || !*text) {
        std::fprintf(stderr, "%d: %s\n", line, message);
        return;
    }
    if (std::strcmp(text, "\t") == 0 || std::strcmp(text, "\n") == 0)
        text = "\\t";
    std::fprintf(stderr, "%d: %s at or near '%s'\n", line, message, text);
}

// Opening the stream, and each line, on one thread at a time (a report made while opening it nests). Made at
// first use, never destroyed: reports may come while the library is loaded and while the process exits.
static std::recursive_mutex& diagnosticsMutex()
{
    static auto* mutex = new std::recursive_mutex();
    return *mutex;
}

void _u_diagnostics(const char* format, ...)
{
    if (!_u_optionDIAGNOSTICS())
        return;
    // Held through both the opening and the write, so lines of different threads do not mix.
    std::lock_guard<std::recursive_mutex> lock(diagnosticsMutex());
    diagnosticsOpened.get([] {
        diagnosticsStream = _u_fopen_private(diagnosticsPath(), "a+");
        if (!diagnosticsStream)
            diagnosticsStream = stdout;
        // True in either case, since stdout stands in when the file is refused.
        return true;
    });
    va_list args;
    va_start(args, format);
    // Does not go through _u_vfprintf, so the stdout fallback prints even under the GUI.
    std::vfprintf(diagnosticsStream, format, args);
    va_end(args);
}

// Returns 0 or -1 as unlink does. It removes the name only: a stream already open keeps its file.
int _u_deleteDiagnosticsFile() { return ::unlink(diagnosticsPath()); }

char* _u_scramble_string(const char* text) { return scramble(text, true); }

char* _u_descramble_string(const char* text) { return scramble(text, false); }

void* _u_scramble(void* buffer, int n, void* out) { return buffer; }

void* _u_descramble(void* buffer, int n, void* out) { return buffer; }

void u_Usage::activate() { usageActive = true; }

bool u_Usage::active() { return usageActive; }

void u_Usage::clinit_argv()
{
    if (!usageActive)
        return;
    // A value set earlier is kept; only 0 is raised to 1.
    if (u_Heap::_flag_check == 0)
        u_Heap::_flag_check = 1;
    usageStart = _u_clock();
}

// Needs activate and then clinit_argv beforehand, else the start time is still 0. The line goes
// through the gated printer.
void u_Usage::clend()
{
    if (usageActive)
        _u_printf("Usage: time = %.2f seconds\n", static_cast<double>(_u_clock() - usageStart));
}
