// u_Error: the native libraries' exception; u_Error::mess: the one reporter of "NYI", "FNYI", "ASSERT",
// "ERROR" and signal reports, with its recursion guard, exit statuses, core-dump switches and trap hook.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <utility>

struct u_ErrorText;

// Thrown by value. The message is a text of its own, shared by the copies of one exception and released with
// the last of them (and with the raising thread's _lastMessage), so that a process raising endless distinct
// texts (stale handles, paths) keeps none of them. Whoever keeps the message longer copies or interns it.
class u_Error {
public:
    // The message is the result of formatting.
    explicit u_Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    u_Error(const u_Error& other) noexcept;
    u_Error& operator=(const u_Error& other) noexcept;
    ~u_Error();
    const char* getMessage() const;

    // Raises a u_Error whose message is text itself (never used as a format again).
    [[noreturn]] static void do_u_error(const char* text);

    static void mess(const char* text, int fatal, int showInRelease, int spare);
    static void mess(const char* kind, const char* message, const char* file, int line, int fatal, int showInRelease,
                     int spare);
    static void error(const char* text);
    static void warning(const char* text);
    static void core(const char* text);

    static void clinit();
    typedef void (*ExitFunction)(int status, const char* text);
    static void setExitFunction(ExitFunction function);
    static void setSignalHandler(void (*handler)(int));
    static void setSignalHandler_controlC(void (*handler)(int));
    static void setDefaultSignalHandler();

    // The text of the last u_Error that the raising operations raised on the calling thread (null before the
    // first); it stays valid until that thread raises again or ends. Per thread, so that natives failing at
    // once on several threads neither see nor release each other's texts.
    static thread_local const char* _lastMessage;

private:
    explicit u_Error(u_ErrorText* text) : _text(text) { }
    u_ErrorText* _text;  // one hold on the text (null for a null message)
};

[[noreturn]] void _u_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void _u_perror(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* _u_str_perror(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* serror(const char* text);

// Raises COM.velmoria.util.NativeCodeException in the JVM of env (defined by the Java native layer).
void _u_throwNativeCodeException(void* env, const char* text);

bool _u_CDonAssert();
bool _u_CDonNYI();
bool _u_CDonFNYI();
bool _u_trapCD();
void _u_core_dump();
void _u_core_dump_on_count(int n);

void _u_trap_func(void (*hook)());
void _u_trap();
[[noreturn]] void _u_exit(int status);
int _u_raise(int signal);

const char* zlibErrorMessage(int code);

// Report forms used at every check: the message names what failed, file and line where it was checked.
#define U_NYI(message) u_Error::mess("NYI", (message), __FILE__, __LINE__, 0, 0, 0)
#define U_FNYI(message) u_Error::mess("FNYI", (message), __FILE__, __LINE__, 1, 0, 0)
// True when the condition holds; otherwise a fatal "ASSERT" report (which may return) and false, so that
// the caller can refuse: if (!U_ASSERT(i < n)) return nullptr;
#define U_ASSERT(condition)                                                                                            \
    ((condition) ? true : (u_Error::mess("ASSERT", #condition, __FILE__, __LINE__, 1, 0, 0), false))

// The policy of every Java native of libqlautil and libqlatutil: runs body once; a u_Error becomes
// NativeCodeException with its text; unless core dumps are asked for, any other exception becomes
// NativeCodeException "FATAL ERROR calling native code at [file, line]\n". Returns Result{} on failure.
template <class Result, class Body> Result _u_runNative(void* env, const char* file, int line, Body&& body)
{
    const bool convertAll = _u_trapCD();
    try {
        return body();
    } catch (const u_Error& error) {
        std::fprintf(stderr, "%s\n", error.getMessage());
        _u_throwNativeCodeException(env, error.getMessage());
    } catch (...) {
        if (!convertAll)
            std::terminate();  // core dumps asked for: stop where the failure happened, in the terminate hook
        char text[1024];
        std::snprintf(text, sizeof text, "FATAL ERROR calling native code at [%s, %d]\n", file, line);
        std::fprintf(stderr, "%s\n", text);
        _u_throwNativeCodeException(env, text);
    }
    return Result{};
}

// The same for a body without result.
template <class Body> void _u_runNativeVoid(void* env, const char* file, int line, Body&& body)
{
    _u_runNative<int>(env, file, line, [&]() {
        body();
        return 0;
    });
}
