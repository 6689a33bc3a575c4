// Internal-check and trace hooks called throughout the analyser. They take their arguments and return at
// once: a failed check never stops a run, the caller carries on as if nothing had happened.
#pragma once

// <cassert> is included first so that its function-like `assert` macro is already defined here; the member
// is declared with its name in parentheses, which the preprocessor does not expand. Callers write
//     (Firewall::assert)(condition, __FILE__, __LINE__, "function");
// so that a later `#include <cassert>` (which redefines the macro) cannot break the call either.
#include <cassert>

struct Firewall {
    // Marks a place that must not be reached: file, line, function name, optionally a format and values.
    static void hit(const char* file, ...);
    // condition (or pointer that must not be null), file, line, function name.
    static void(assert)(bool condition, ...);
    static void(assert)(const void* pointer, ...);
};

struct Debug {
    // file, line, function name, a format and its values.
    static void out(const char* file, ...);
};
