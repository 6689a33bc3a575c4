// The boundary of every native of the symbolic machine: what escapes a native's body is reported as a
// fatal "ERROR: <text>" and never reaches the machine's frames.
#include "OperandStack.h"

void kv::reportEscaped(const char* text) noexcept
{
    try {
        u_Error::error(text);
    } catch (...) {
        std::fprintf(stderr, "ERROR: %s\n", text);
    }
}
