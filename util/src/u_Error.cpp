// The exception u_Error, the raising operations, the reporter u_Error::mess with its report stack and
// exit statuses (1, 2, 13), the core-dump switches, the trap hook and the signal and terminate handlers.
#include "u_Error.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "u_Decision.h"
#include "u_Host.h"
#include "u_Output.h"
#include "u_String.h"
#include "u_Thread.h"

namespace {

// Bounds the texts kept, not the depth: deeper reports are counted but not stored.
constexpr int REPORT_STACK_SLOTS = 16;
constexpr int EXIT_SHOWN_IN_RELEASE = 1;
constexpr int EXIT_FATAL = 2;
constexpr int EXIT_NESTED = 13;

// The slot keeps the pointer and no copy, so a reported text must stay valid until its mess call
// returns.
struct ReportSlot {
    const char* text;
    bool showInRelease;
};

ReportSlot reportStack[REPORT_STACK_SLOTS];
// Counts the mess calls in progress; reportMutex guards it together with reportStack.
int reportDepth = 0;
u_Error::ExitFunction exitFunction = nullptr;
void (*trapHook)() = nullptr;
int coreDumpCalls = 0;

u_Mutex* reportMutex()
{
    // Made at the first use and never deleted, so a report during process exit still finds it. A
    // nested report locks it again on the same thread before the depth is checked, so that check
    // relies on the holder being able to lock it again.
    static u_Mutex* mutex = new u_Mutex();
    return mutex;
}

void printMessage(const char* text)
{
    std::size_t length = std::strlen(text);
    // An empty text gets a line end too; testing the length first keeps the index from going below
    // zero.
    bool needsLineEnd = length == 0 || text[length - 1] != '\n';
    if (calledFromVM() && (_u_isRelease() || _u_runningRtest())) {
        _u_fprintf(stderr, "%s", text);
        if (needsLineEnd)
            _u_fprintf(stderr, "\n");
    } else {
        std::fputs(text, stderr);
        if (needsLineEnd)
            std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}

// Ends the process when a fatal report arrives inside another report. The texts come outermost
// first and include the nested one, which mess has already stored. It writes to stderr directly,
// without printMessage or the trap hook.
[[noreturn]] void endNested()
{
    bool show = _u_showFatalErrors();
    if (show)
        std::fprintf(stderr, "RECURSIVELLY CALLING u_Error::mess:\n\n");
    // At depth 3 slots 0 to 2 are listed; at depth 18 it stops at the 16 that exist.
    int slots = reportDepth < REPORT_STACK_SLOTS ? reportDepth : REPORT_STACK_SLOTS;
    for (int i = 0; i < slots; ++i) {
        if (reportStack[i].showInRelease || show)
            std::fprintf(stderr, "[%s]\n", reportStack[i].text);
    }
    std::fflush(stderr);
    std::exit(EXIT_NESTED);
}

// May return: with no exit function and no VM caller nothing here ends the process, and an exit
// function may itself come back. Callers that must not go on, such as termFunction and
// defaultSignalHandler, therefore end the process themselves.
void reportFatal(const char* text, int showInRelease)
{
    // The prefix is the one that the longer mess puts before its kind, 10 characters for "-->
    // ASSERT". Outside development _u_core_dump returns, and the report continues below.
    if (_u_CDonAssert() && std::strncmp(text, "--> ASSERT", 10) == 0) {
        printMessage(text);
        _u_core_dump();
    }
    if (_u_CDonFNYI() && std::strncmp(text, "--> FNYI", 8) == 0) {
        printMessage(text);
        _u_core_dump();
    }
    if (showInRelease || _u_showFatalErrors() || !calledFromVM()) {
        printMessage(text);
        _u_trap();
    }
    // With showInRelease set, as u_Error::error does, the status is 1; u_Error::core gets 2.
    int status = showInRelease ? EXIT_SHOWN_IN_RELEASE : EXIT_FATAL;
    if (exitFunction)
        exitFunction(status, text);
    else if (calledFromVM()) {
        std::fflush(stdout);
        std::exit(status);
    }
}

}  // namespace

// A raised text with the count of its holders: the copies of one u_Error and its thread's _lastMessage.
struct u_ErrorText {
    std::atomic<int> holders;
    // The characters lie directly behind this header in the same block, so one free releases both,
    // and an object not built by make has no text to point to.
    const char* text() const { return reinterpret_cast<const char*>(this + 1); }

    // Null for a null text.
    static u_ErrorText* make(const char* text)
    {
        if (!text)
            return nullptr;
        std::size_t length = std::strlen(text);
        // Room for the header, the characters and the closing zero: a text of 5 characters takes 6
        // bytes after the header.
        void* block = std::malloc(sizeof(u_ErrorText) + length + 1);
        if (!block)
            throw std::bad_alloc();
        // The count starts at 1 for the caller of make, who must pass that hold on or release it.
        auto* made = new (block) u_ErrorText{{1}};
        std::memcpy(const_cast<char*>(made->text()), text, length + 1);
        return made;
    }
    static u_ErrorText* hold(u_ErrorText* text)
    {
        // Relaxed order is enough, because whoever calls this already has a hold and the count
        // cannot reach zero meanwhile.
        if (text)
            text->holders.fetch_add(1, std::memory_order_relaxed);
        return text;
    }
    static void release(u_ErrorText* text)
    {
        // fetch_sub returns the count before the subtraction, so 1 means the last holder. The
        // acquire-release order makes the other holders' accesses finish before the block is
        // freed.
        if (text && text->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            text->~u_ErrorText();
            std::free(text);
        }
    }
    static const char* textOf(const u_ErrorText* text) { return text ? text->text() : nullptr; }
};

namespace {

// The text behind the calling thread's _lastMessage. Trivial, so that it is still there for a raise made
// after the thread's keeper below has gone (during exit); such a text is then simply kept.
thread_local u_ErrorText* lastRaised = nullptr;

// Releases the thread's last text when the thread ends.
struct LastRaisedKeeper {
    ~LastRaisedKeeper()
    {
        // Both pointers are cleared after the release, so code that runs later in the thread's
        // exit does not read freed text.
        u_ErrorText::release(lastRaised);
        lastRaised = nullptr;
        u_Error::_lastMessage = nullptr;
    }
};
thread_local LastRaisedKeeper lastRaisedKeeper;

// Makes text the calling thread's last raised text, letting go of the one before.
void rememberRaised(u_ErrorText* text)
{
    (void)&lastRaisedKeeper;  // constructs the keeper on this thread, so that it runs at the thread's end
    // The new text is held and published before the old one is released: if both are the same
    // block its count never touches zero, and _lastMessage never points to freed memory.
    u_ErrorText* before = lastRaised;
    lastRaised = u_ErrorText::hold(text);
    u_Error::_lastMessage = u_ErrorText::textOf(text);
    u_ErrorText::release(before);
}

// Runs when a raised error is not caught. error reports the thread's last text as fatal with
// status 1; abort follows if that report returns, since a terminate handler must not.
void termFunction()
{
    u_Error::error(u_Error::_lastMessage ? u_Error::_lastMessage : "(null)");
    std::abort();
}

void defaultSignalHandler(int signal)
{
    char text[64];
    std::snprintf(text, sizeof text, "signal = %d", signal);
    // Reported as a fatal error not meant for release, for example "signal = 11"; the exit below
    // covers a report that returns.
    u_Error::core(text);
    std::exit(EXIT_FATAL);
}

// Read at the first use only.
bool envSwitchOnce(const char* name, u_Decision& decided)
{
    return decided.get([name] { return _u_envIs(name, "YES"); });
}

}  // namespace

// Borrowed from lastRaised: valid until this thread raises again or ends.
thread_local const char* u_Error::_lastMessage = nullptr;

// Formats a text for this object alone. Unlike do_u_error it does not touch the thread's
// _lastMessage.
u_Error::u_Error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = u_String::vformat(format, args);
    va_end(args);
    _text = u_ErrorText::make(text.c_str());
}

// Copies share the text and allocate nothing, so copying an exception in flight cannot fail.
u_Error::u_Error(const u_Error& other) noexcept : _text(u_ErrorText::hold(other._text)) { }

u_Error& u_Error::operator=(const u_Error& other) noexcept
{
    // Holding the new text before releasing the old keeps self-assignment from freeing it.
    u_ErrorText* before = _text;
    _text = u_ErrorText::hold(other._text);
    u_ErrorText::release(before);
    return *this;
}

u_Error::~u_Error() { u_ErrorText::release(_text); }

const char* u_Error::getMessage() const { return u_ErrorText::textOf(_text); }

void u_Error::do_u_error(const char* text)
{
    // Set again at each raise, so a handler installed by other code since clinit is replaced.
    std::set_terminate(termFunction);
    // Copied before the thread's last text is let go of: text may be that very text.
    u_ErrorText* raised = u_ErrorText::make(text);
    // The count is 1 after make and 2 after this call: one hold for the thread's last text, one
    // for the exception.
    rememberRaised(raised);
    throw u_Error(raised);
}

// Common end of all reports. It stores the text first, so that a nested fatal report can list it,
// and then treats it by kind. A report that is not fatal returns to its caller unless a core dump
// ends the process.
void u_Error::mess(const char* text, int fatal, int showInRelease, int spare)
{
    if (!text)
        text = "(null)";
    u_MutexLock lock(reportMutex());
    if (reportDepth < REPORT_STACK_SLOTS)
        reportStack[reportDepth] = {text, showInRelease != 0};
    ++reportDepth;
    // Lowers the depth on a normal return and also when an exit function or trap hook throws.
    struct PopOnExit {
        ~PopOnExit() { --reportDepth; }
    } pop;
    // The outer report need not be fatal: a fatal one raised while a warning is being printed ends
    // here too.
    if (fatal && reportDepth > 1)
        endNested();
    if (_u_optionDIAGNOSTICS()) {
        char* scrambled = _u_scramble_string(text);
        _u_diagnostics("DC: [%s]\n", scrambled);
        std::free(scrambled);
    }
    if (_u_CDonNYI() && std::strncmp(text, "--> NYI", 7) == 0) {
        printMessage(text);
        _u_core_dump();
    }
    if (fatal)
        reportFatal(text, showInRelease);
    else if (_u_isDevelopment()) {
        // Outside development a report that is not fatal prints nothing here.
        printMessage(text);
        _u_trap();
    }
}

// Builds one line from the parts present, for example "--> ASSERT (n > 0) at [a.cpp:12]". The line
// number is used only with a file. The kind must come first, because the core-dump switches
// compare the start of the text.
void u_Error::mess(const char* kind, const char* message, const char* file, int line, int fatal, int showInRelease,
                   int spare)
{
    const char* text;
    if (message && file)
        text = u_String::printf("--> %s (%s) at [%s:%d]", kind, message, file, line);
    else if (message)
        text = u_String::printf("--> %s (%s)", kind, message);
    else if (file)
        text = u_String::printf("--> %s at [%s:%d]", kind, file, line);
    else
        text = u_String::printf("--> %s", kind);
    mess(text, fatal, showInRelease, spare);
}

void u_Error::error(const char* text) { mess(u_String::printf("ERROR: %s", text), 1, 1, 0); }

// Not fatal, so showInRelease just marks its slot for endNested; the warning itself is printed in
// development only.
void u_Error::warning(const char* text) { mess(text, 0, 1, 0); }

void u_Error::core(const char* text) { mess(text, 1, 0, 1); }

void u_Error::clinit() { std::set_terminate(termFunction); }

void u_Error::setExitFunction(ExitFunction function)
{
    // The first function set stays; later calls change nothing.
    if (!exitFunction)
        exitFunction = function;
}

void u_Error::setSignalHandler(void (*handler)(int))
{
    // With the switch on, the signals keep the handling they had. SIGINT is not in the list below
    // and has its own setter.
    if (_u_envIs("VLCD147", "YES"))
        return;
    for (int signal : {SIGABRT, SIGFPE, SIGILL, SIGSEGV, SIGTERM, SIGQUIT, SIGTRAP, SIGABRT, SIGBUS})
        std::signal(signal, handler);
}

void u_Error::setSignalHandler_controlC(void (*handler)(int)) { std::signal(SIGINT, handler); }

void u_Error::setDefaultSignalHandler() { setSignalHandler(defaultSignalHandler); }

// The raising operations format into texts of their own, not interned ones: a raised text lives only as long
// as its exception and its thread's _lastMessage.
void _u_error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = u_String::vformat(format, args);
    va_end(args);
    u_Error::do_u_error(text.c_str());
}

static std::string joinSystemError(int error, const char* format, va_list args)
{
    return u_String::vformat(format, args) + ": " + std::strerror(error);
}

void _u_perror(const char* format, ...)
{
    // Saved first, because formatting may change errno.
    int error = errno;
    va_list args;
    va_start(args, format);
    std::string text = joinSystemError(error, format, args);
    va_end(args);
    u_Error::do_u_error(text.c_str());
}

const char* _u_str_perror(const char* format, ...)
{
    int error = errno;
    va_list args;
    va_start(args, format);
    std::string text = joinSystemError(error, format, args);
    va_end(args);
    // Interned, so the pointer outlives the local string.
    return u_String::unique(text.c_str());
}

const char* serror(const char* text) { return u_String::printf("%s: %s", text, std::strerror(errno)); }

// One decision for each switch, as the first answer is kept. constinit makes them ready before any
// dynamic initialization.
static constinit u_Decision cdOnAssert;
static constinit u_Decision cdOnNYI;
static constinit u_Decision cdOnFNYI;

bool _u_CDonAssert() { return envSwitchOnce("VLCD_ON_ASSERT_147", cdOnAssert); }
bool _u_CDonNYI() { return envSwitchOnce("VLCD_ON_NYI_147", cdOnNYI); }
bool _u_CDonFNYI() { return envSwitchOnce("VLCD_ON_FNYI_147", cdOnFNYI); }

bool _u_trapCD() { return !(_u_CDonAssert() || _u_CDonNYI() || _u_CDonFNYI() || _u_envIs("VLCD147", "YES")); }

void _u_core_dump()
{
    if (!_u_isDevelopment())
        return;
    // abort need not flush open streams, so pending output is written first. SIGABRT then goes
    // back to its default, since a handler set by setSignalHandler would otherwise run instead of
    // the dump.
    std::fflush(stdout);
    std::fflush(stderr);
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void _u_core_dump_on_count(int n)
{
    // All callers share the counter: with n = 3 the first two calls return and the third dumps.
    if (++coreDumpCalls == n)
        _u_core_dump();
}

void _u_trap_func(void (*hook)()) { trapHook = hook; }

void _u_trap()
{
    if (trapHook)
        trapHook();
}

void _u_exit(int status)
{
    // The hook runs before exit begins, while static objects still exist.
    _u_trap();
    std::exit(status);
}

int _u_raise(int signal) { return std::raise(signal); }

const char* zlibErrorMessage(int code)
{
    // The codes are zlib's: negative ones are errors, 1 and 2 are special but normal results.
    // Others give a text with the number, such as "Unknown code: 7".
    switch (code) {
    case 0: return "no error";
    case 1: return "end of stream";
    case 2: return "need dictionary";
    case -1: return "errno";
    case -2: return "stream error";
    case -3: return "data error";
    case -4: return "memory error";
    case -5: return "buffer error";
    case -6: return "version error";
    default: return u_String::printf("Unknown code: %d", code);
    }
}
