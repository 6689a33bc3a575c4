// Error output, the fatal exit with its clean-up table, zero-filling memory helpers and l2ac.
#include "Fatal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef BM_SUPPORT_CONTACT
// Formats messages to the standard streams and ends the process in two ways: fatalf exits
// directly, while _ex_fatalf and throw_or_exit go through _ex_exit, which first runs the
// registered clean-ups. The clean-up table, the exit lock and the running index are shared global
// state without locking, as is the digit counter of l2ac.
#define BM_SUPPORT_CONTACT "Please report this problem to Velmoria support with the output above.\n"
#endif

const char* support_contact_line() { return BM_SUPPORT_CONTACT; }

int _ex_print(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int n = std::vfprintf(stderr, fmt, args);
    va_end(args);
    return n;
}

void _ex_errorf(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::vfprintf(stdout, fmt, args);
    va_end(args);
    std::fputs("\n", stdout);
}

void _ex_fatalf(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    verrorf(fmt, args);
    va_end(args);
    std::fputs("\n", stderr);
    throw_or_exit(1);
}

void verrorf(const char* fmt, va_list args) { std::vfprintf(stderr, fmt, args); }

void vwarningf(const char* fmt, va_list args) { std::vfprintf(stderr, fmt, args); }

void verrorf(const char* file, unsigned long line, const char* revision, const char* fmt, va_list args)
{
    std::fprintf(stderr, "%s:%lu: ", file ? file : "", line);
    std::vfprintf(stderr, fmt, args);
    std::fprintf(stderr, "%s\n", revision ? revision : "");
    std::fputs(support_contact_line(), stderr);
}

void errorf(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    verrorf(fmt, args);
    va_end(args);
}

void errorf(const char* file, unsigned long line, const char* revision, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    verrorf(file, line, revision, fmt, args);
    va_end(args);
}

void fatalf(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    verrorf(fmt, args);
    va_end(args);
    std::fflush(stderr);
    // std::exit still runs atexit handlers and static destructors, but not the table filled by
    // exregexit.
    std::exit(1);
}

void fatalf(const char* file, unsigned long line, const char* revision, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    verrorf(file, line, revision, fmt, args);
    va_end(args);
    std::fflush(stderr);
    std::exit(1);
}

void warningf(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    vwarningf(fmt, args);
    va_end(args);
}

namespace {

constexpr int kMaxCleanups = 32;

struct CleanupEntry {
    void (*fn)(int);
    int count;
};

// Plain data with constant initialisation: usable before and after every static constructor.
CleanupEntry cleanups[kMaxCleanups];
int numCleanups = 0;
bool exitLock = false;
// Kept outside _ex_cleanup so that a nested call knows which clean-up was running.
int runningIndex = -1;

}  // namespace

int exregexit(void (*fn)(int))
{
    // Looked up before the size check, so a known function can be registered again even when the
    // table is full.
    for (int i = 0; i < numCleanups; i++) {
        if (cleanups[i].fn == fn) {
            cleanups[i].count++;
            return 1;
        }
    }
    if (numCleanups >= kMaxCleanups)
        return 0;
    cleanups[numCleanups++] = CleanupEntry{fn, 1};
    return 1;
}

void exderegexit(void (*fn)(int))
{
    for (int i = 0; i < numCleanups; i++) {
        if (cleanups[i].fn == fn) {
            // The last entry fills the gap, which changes the run order: removing A from A, B, C
            // leaves C, B, and B then runs first.
            if (--cleanups[i].count == 0)
                cleanups[i] = cleanups[--numCleanups];
            return;
        }
    }
}

void _ex_cleanup()
{
    // Take the table older, fatal: fatal runs at index 1 and calls _ex_exit, the nested call
    // lowers the index to 0, runs older and the process exits. The lock is not released, so a call
    // after a finished run lowers the index from -1 to -2 and runs nothing.
    if (exitLock) {
        // A clean-up is itself ending the program: skip it and run the older ones.
        runningIndex--;
    } else {
        exitLock = true;
        runningIndex = numCleanups - 1;
    }
    while (runningIndex >= 0) {
        cleanups[runningIndex].fn(0);
        runningIndex--;
    }
}

void _ex_exit(int status)
{
    _ex_cleanup();
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(status);
}

void throw_or_exit(int status) { _ex_exit(status); }

void* _ex_malloc(size_t n) { return std::calloc(1, n ? n : 1); }

void _ex_free(void* p)
{
    if (p)
        std::free(p);
}

void* realloc_zeroed(void* p, size_t oldSize, size_t newSize)
{
    // A size of 0 could make realloc free the block and return null, which would look like a
    // failure.
    void* q = std::realloc(p, newSize ? newSize : 1);
    if (q && newSize > oldSize)
        std::memset(static_cast<char*>(q) + oldSize, 0, newSize - oldSize);
    return q;
}

namespace {
int digitPos = 0;  // digits still to come after the one being written; shared, not re-entrant
}

char* unsafe_l2ac(char* buf, unsigned long value)
{
    // For 1200 the recursion raises digitPos to 4. On the way back 1 is written at 3 and gets a
    // comma, 2 and 0 follow at 2 and 1, and the final 0 at 0 gets the NUL, giving "1,200".
    digitPos++;
    if (value > 9)
        buf = unsafe_l2ac(buf, value / 10);
    digitPos--;
    *buf++ = static_cast<char>('0' + value % 10);
    if (digitPos % 3 == 0)
        *buf++ = digitPos ? ',' : '\0';
    return buf;
}

void l2ac(char* buf, long value)
{
    unsigned long magnitude = static_cast<unsigned long>(value);
    if (value < 0) {
        *buf++ = '-';
        magnitude = 0UL - magnitude;  // exact for the most negative value too
    }
    digitPos = 0;
    unsafe_l2ac(buf, magnitude);
}
