// Tests of u_Error, the raising operations, the reporter's texts, printing and exit statuses (in child
// processes), the core-dump switches and the native-call policy.
#include "u_Error.h"

#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes the process holds (its allocator interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "IoTestSupport.h"
#include "u_Handles.h"
#include "u_Host.h"
#include "u_String.h"
#include "u_TestSupport.h"

namespace {

using qlatest::runInChild;

// The tests share this fixture so that qlatest::startCore runs before each of them, also before
// those whose checks run in child processes.
class ErrorTest : public testing::Test {
protected:
    void SetUp() override { qlatest::startCore(); }
};

// Starts the library's modes the way a process does at load, then runs body.
qlatest::ChildResult inMode(bool development, bool inVM, const std::function<void()>& body)
{
    // All four variables are named even where they have no value, so that a setting in the shell
    // that starts the tests does not decide the mode. A test that needs another value for one of
    // them calls runInChild itself.
    return runInChild({{"KOVRA_RELEASE", std::nullopt},
                       {"KOVRA_ITX", development ? std::optional<std::string>("YES") : std::nullopt},
                       {"KOVRA_ERRORS", std::nullopt},
                       {"KOVRA_DIAGNOSTICS", std::nullopt}},
                      [&] {
                          // The modes are set inside the child, so the test process keeps its own
                          // and the tests stay independent of their order. The body comes last
                          // because the reports it makes depend on both calls.
                          Host__clinit();
                          setCalledFromVM(inVM);
                          body();
                      });
}

TEST_F(ErrorTest, ReportTextsAndWhereTheyArePrinted)
{
    // One report and the mode it is made in. An exitStatus of 0 means that mess came back and the
    // child ended normally; printed is the whole of stderr.
    struct Row {
        const char* kind;
        const char* message;
        const char* file;
        int fatal;
        bool development;
        bool inVM;
        int exitStatus;
        std::string printed;
    } rows[] = {
        {"NYI", nullptr, "x", 0, false, false, 0, ""},
        {"NYI", nullptr, "x", 0, true, false, 0, "--> NYI at [x:12]\n"},
        {"NYI", "what", nullptr, 0, true, true, 0, "--> NYI (what)\n"},
        {"ASSERT", "n > 0", nullptr, 1, false, false, 0, "--> ASSERT (n > 0)\n"},
        {"ASSERT", "n > 0", nullptr, 1, false, true, 2, ""},
        {"ASSERT", "n > 0", "f.cpp", 1, true, true, 2, "--> ASSERT (n > 0) at [f.cpp:12]\n"},
        {"FNYI", nullptr, nullptr, 1, false, false, 0, "--> FNYI\n"},
    };
    // The rows show how a text is put together: "--> " and the kind, then " (message)" and " at
    // [file:line]", each left out when its pointer is null. So "NYI" with "what" and a null file
    // gives "--> NYI (what)" and the 12 is not shown. They also show that the release mode inside
    // the VM ends a fatal ASSERT with status 2 and prints nothing.
    for (const Row& row : rows) {
        auto result = inMode(row.development, row.inVM, [&] {
            u_Error::mess(row.kind, row.message, row.file, 12, row.fatal, 0, 0);
            // Proves whether mess returned: the word is missing from stdout when the report ended
            // the child.
            std::fputs("returned", stdout);
        });
        SCOPED_TRACE(std::string(row.kind) + (row.development ? " development" : " release") +
                     (row.inVM ? " in VM" : ""));
        EXPECT_EQ(result.exitStatus, row.exitStatus);
        EXPECT_EQ(result.err, row.printed);
        EXPECT_EQ(result.out, row.exitStatus == 0 ? "returned" : "");
    }
}

TEST_F(ErrorTest, ExitStatusesOfFatalReportsInTheVM)
{
    // An "ERROR" report is printed even in release inside the VM and ends with 1, while the
    // assertion below is silent there and ends with 2. A caller of the process can thus tell the
    // two apart by status alone.
    auto error = inMode(false, true, [] { u_Error::error("disk full"); });
    EXPECT_EQ(error.exitStatus, 1);
    EXPECT_EQ(error.err, "ERROR: disk full\n");

    auto assertion = inMode(false, true, [] { U_ASSERT(1 + 1 == 3); });
    EXPECT_EQ(assertion.exitStatus, 2);
    EXPECT_EQ(assertion.err, "");

    // Calls runInChild directly because inMode leaves KOVRA_ERRORS without a value. The text given
    // to core appears without a kind or "ERROR: " in front of it.
    auto shown = runInChild({{"KOVRA_ERRORS", "ON"}, {"KOVRA_ITX", std::nullopt}}, [] {
        Host__clinit();
        setCalledFromVM(true);
        u_Error::core("core text");
    });
    EXPECT_EQ(shown.exitStatus, 2);
    EXPECT_EQ(shown.err, "core text\n");

    // Outside the VM a fatal report prints and returns.
    auto outside = inMode(false, false, [] {
        // Code after a fatal report is reached here, so callers of error cannot rely on it to end
        // the function; they need their own return.
        u_Error::error("disk full");
        std::fputs("after", stdout);
    });
    EXPECT_EQ(outside.exitStatus, 0);
    EXPECT_EQ(outside.err, "ERROR: disk full\n");
    EXPECT_EQ(outside.out, "after");
}

TEST_F(ErrorTest, NestedFatalReportEndsWith13)
{
    auto result = inMode(false, false, [] {
        // The hook is run by the fatal report of "outer" and makes a second fatal report before
        // the first has finished. The guard in mess then ends the process with 13 instead of going
        // round for ever.
        _u_trap_func([] { u_Error::core("inner"); });
        u_Error::error("outer");
    });
    EXPECT_EQ(result.exitStatus, 13);
    // The expected text is compared letter for letter, spelling included. The first line is the
    // normal print of "outer"; the list after the heading holds the reports in progress, outermost
    // first.
    EXPECT_EQ(result.err, "ERROR: outer\nRECURSIVELLY CALLING u_Error::mess:\n\n[ERROR: outer]\n[inner]\n");

    // In release inside the VM only the slots shown in release are listed.
    auto hidden = inMode(false, true, [] {
        // Inside the VM the exit function is the way back into mess: it is called for "outer" and
        // reports "inner" itself. The heading and the "[inner]" slot are both absent from the
        // expected text.
        u_Error::setExitFunction([](int, const char*) { u_Error::core("inner"); });
        u_Error::error("outer");
    });
    EXPECT_EQ(hidden.exitStatus, 13);
    EXPECT_EQ(hidden.err, "ERROR: outer\n[ERROR: outer]\n");
}

TEST_F(ErrorTest, ExitFunctionTakesOverAndTheFirstStays)
{
    auto result = inMode(false, true, [] {
        // An exit function takes the place of ending the process, so mess and error return to the
        // body and "returned" is printed. It gets the status that would have been used, 2 for the
        // assertion and 1 for the error, and the text without its newline.
        u_Error::setExitFunction([](int status, const char* text) { std::printf("[%d %s]", status, text); });
        // A later function is ignored, which the expected output shows by having no "second" in
        // it.
        u_Error::setExitFunction([](int, const char*) { std::printf("second"); });
        u_Error::mess("ASSERT", "a", nullptr, 0, 1, 0, 0);
        u_Error::error("b");
        std::printf("returned");
    });
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "[2 --> ASSERT (a)][1 ERROR: b]returned");
}

TEST_F(ErrorTest, CoreDumpSwitchOnNYIStopsADevelopmentBuild)
{
    // With the switch set, even a report that is not fatal stops a development process. The report
    // must be written before the abort, or the reason for the core dump would be lost.
    auto result = runInChild({{"VLCD_ON_NYI_147", "YES"}, {"KOVRA_ITX", "YES"}}, [] {
        Host__clinit();
        U_NYI("stop");
    });
    EXPECT_EQ(result.signal, SIGABRT);
    // Searched for rather than compared whole, because the rest of the line holds this source
    // file's path and line.
    EXPECT_NE(result.err.find("--> NYI (stop) at ["), std::string::npos);

    auto release = runInChild({{"VLCD_ON_NYI_147", "YES"}, {"KOVRA_ITX", std::nullopt}}, [] {
        Host__clinit();
        // In release the same switch does not stop the process, but the report must still be
        // printed.
        U_NYI("go on");
    });
    EXPECT_EQ(release.exitStatus, 0);
    EXPECT_NE(release.err.find("--> NYI (go on)"), std::string::npos);
}

TEST_F(ErrorTest, RaisingOperations)
{
    try {
        // errno is set directly before the call because _u_perror appends its text to the message:
        // "read" becomes "read: " and the strerror text.
        errno = ENOENT;
        _u_perror("read");
        FAIL();
    } catch (const u_Error& error) {
        EXPECT_STREQ(error.getMessage(), (std::string("read: ") + std::strerror(ENOENT)).c_str());
        // Compares pointers, not texts: the exception and the thread's last message share one
        // text.
        EXPECT_EQ(u_Error::_lastMessage, error.getMessage());
    }
    try {
        // The argument holds a "%s" of its own. If the finished message were used as a format
        // again, it would read an argument that does not exist.
        _u_error("%s", "50%s done");
        FAIL();
    } catch (const u_Error& error) {
        EXPECT_STREQ(error.getMessage(), "50%s done");
    }
    try {
        u_Error::do_u_error("100%d");
    } catch (const u_Error& error) {
        EXPECT_STREQ(error.getMessage(), "100%d");
    }
    // The constructor alone formats a message without raising anything.
    EXPECT_STREQ(u_Error("x=%d", 4).getMessage(), "x=4");
    // A text caught and kept while the thread raises again stays; raising the last text again keeps it.
    try {
        _u_error("first %d", 1);
    } catch (const u_Error& first) {
        try {
            // The argument is the very text that this raise replaces as the thread's last message,
            // so the new exception must take its content before that hold is given up.
            u_Error::do_u_error(u_Error::_lastMessage);
        } catch (const u_Error& again) {
            EXPECT_STREQ(again.getMessage(), "first 1");
        }
        // This raise drops the thread's hold on the earlier text. The exception caught as first
        // has its own hold, so its message must still read "first 1" afterwards.
        EXPECT_EQ(iotest::raisedBy([] { _u_error("second"); }), "second");
        EXPECT_STREQ(first.getMessage(), "first 1");
        EXPECT_STREQ(u_Error::_lastMessage, "second");
        u_Error copy = first;
        // Equal pointers show that a copy shares the text and does not duplicate it.
        EXPECT_EQ(copy.getMessage(), first.getMessage());
    }
    errno = EACCES;
    // This form returns the text and does not raise, so it is checked without a try block.
    EXPECT_STREQ(_u_str_perror("open %s", "f"), (std::string("open f: ") + std::strerror(EACCES)).c_str());
}

TEST_F(ErrorTest, CoreDumpSwitchesCompareExactly)
{
    struct Row {
        const char* value;
        bool trapCD;
    } rows[] = {{"YES", false}, {"yes", true}, {"YES ", true}};
    // _u_trapCD is true when failures are to be trapped, so asking for a core dump makes it false.
    // Just the exact value "YES" asks for one: "yes" and "YES " with a trailing space leave it
    // true.
    for (const Row& row : rows) {
        auto result = runInChild({{"VLCD147", row.value}}, [] { std::printf("%d", _u_trapCD() ? 1 : 0); });
        EXPECT_EQ(result.out, row.trapCD ? "1" : "0") << row.value;
    }
    // The switch for assertions turns trapping off as well, without VLCD147 being given here.
    auto assertSwitch = runInChild({{"VLCD_ON_ASSERT_147", "YES"}}, [] { std::printf("%d", _u_trapCD() ? 1 : 0); });
    EXPECT_EQ(assertSwitch.out, "0");
}

TEST_F(ErrorTest, SignalAndTerminateHandlers)
{
    // With no core dump asked for, the handler prints the signal's number, 15 for SIGTERM, and
    // ends the process with 2.
    auto handled = runInChild({{"VLCD147", std::nullopt}}, [] {
        u_Error::setDefaultSignalHandler();
        std::raise(SIGTERM);
    });
    EXPECT_EQ(handled.exitStatus, 2);
    EXPECT_EQ(handled.err, "signal = 15\n");

    auto coreAsked = runInChild({{"VLCD147", "YES"}}, [] {
        // A child starts with the signal handlers of its parent, so SIGTERM is put back to its
        // default first. The signal must then kill the child, which shows that
        // setDefaultSignalHandler installs no handler when core dumps are asked for.
        std::signal(SIGTERM, SIG_DFL);
        u_Error::setDefaultSignalHandler();
        std::raise(SIGTERM);
    });
    EXPECT_EQ(coreAsked.signal, SIGTERM);

    // terminate is called while the exception is being handled. The terminate hook prints the
    // raised text after "ERROR: " and the process still ends by SIGABRT.
    auto uncaught = runInChild({}, [] {
        try {
            _u_error("lost %s", "text");
        } catch (...) {
            std::terminate();  // as if the exception had left a native unhandled
        }
    });
    EXPECT_EQ(uncaught.signal, SIGABRT);
    EXPECT_EQ(uncaught.err, "ERROR: lost text\n");
}

TEST_F(ErrorTest, ZlibMessages)
{
    // Covers each code from 2 down to -6, and -7 as the first one without a text of its own, whose
    // number must appear in the message.
    struct Row {
        int code;
        const char* text;
    } rows[] = {{0, "no error"},       {1, "end of stream"},    {2, "need dictionary"}, {-1, "errno"},
                {-2, "stream error"},  {-3, "data error"},      {-4, "memory error"},   {-5, "buffer error"},
                {-6, "version error"}, {-7, "Unknown code: -7"}};
    for (const Row& row : rows)
        EXPECT_STREQ(zlibErrorMessage(row.code), row.text);
}

// What the last native of this thread raised in Java.
thread_local std::string thrownText;

}  // namespace

// Replaces the library's Java exception raiser for this test program.
void _u_throwNativeCodeException(void* env, const char* text) { thrownText = text; }

namespace {

TEST_F(ErrorTest, NativeCallPolicyConvertsFailures)
{
    // thrownText keeps its value between tests on the same thread, so it is emptied before
    // checking that a successful call raises nothing.
    thrownText.clear();
    int ok = _u_runNative<int>(nullptr, "N.cpp", 7, [] { return 5; });
    EXPECT_EQ(ok, 5);
    EXPECT_EQ(thrownText, "");

    testing::internal::CaptureStderr();
    // The lambda names its return type because its body never returns a value. The result is then
    // Result{}, here 0, and the "%s" in the text must pass through both stderr and the Java
    // exception unchanged.
    int failed = _u_runNative<int>(nullptr, "N.cpp", 7, []() -> int { _u_error("%s", "50%s"); });
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(thrownText, "50%s");
    EXPECT_EQ(err, "50%s\n");

    testing::internal::CaptureStderr();
    // An exception that is not a u_Error loses its own text: "boom" appears nowhere, just the file
    // and line given to the policy. That text ends in a newline and the print adds another, hence
    // the two in err.
    const char* text =
        _u_runNative<const char*>(nullptr, "N.cpp", 7, []() -> const char* { throw std::runtime_error("boom"); });
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(thrownText, "FATAL ERROR calling native code at [N.cpp, 7]\n");
    EXPECT_EQ(err, "FATAL ERROR calling native code at [N.cpp, 7]\n\n");

    // Needs a child because the policy calls std::terminate when core dumps are asked for, and no
    // result comes back.
    auto coreAsked = runInChild(
        {{"VLCD147", "YES"}}, [] { _u_runNativeVoid(nullptr, "N.cpp", 9, [] { throw std::runtime_error("boom"); }); });
    EXPECT_EQ(coreAsked.signal, SIGABRT);
    // rfind from position 0 tests the beginning only, since the text after it depends on what was
    // raised before the child started.
    EXPECT_EQ(coreAsked.err.rfind("ERROR: ", 0), 0u);  // the terminate hook reports the last raised text
}

// An object of its own for the handle table.
class Thing : public u_Object { };

// Bytes the process holds from the allocator now.
std::size_t allocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The text every refusal of handle carries.
std::string refusal(std::int32_t handle) { return "invalid native object handle: " + std::to_string(handle); }

// A native called with a handle that was just deleted: the handle layer refuses it.
int nativeOnStaleHandle(std::int32_t* handle)
{
    *handle = u_Handles::put(new Thing());
    // The handle was valid a moment ago, so the refusal comes from its deletion and not from a
    // made-up number. The body's 1 would come back only if the handle were still accepted; a
    // refusal gives 0.
    u_Handles::deleteObject(*handle);
    return _u_runNative<int>(nullptr, "N.cpp", 11, [&] {
        auto held = u_Handles::use<Thing>(*handle);
        return 1;
    });
}

TEST_F(ErrorTest, NativesFailingAtOnceOnManyThreadsEachRaiseTheirOwnText)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::vector<std::vector<std::int32_t>> refused(kThreads);
    std::atomic<int> wrong{0};
    std::mutex firstWrongMutex;
    std::string firstWrong;
    // Each thread appends to its own vector in refused and counts mismatches in an atomic, so the
    // threads share no lock on the normal path that could hide a race. The checks themselves are
    // made after the join.
    auto run = [&](int thread) {
        for (int round = 0; round < kRounds; ++round) {
            std::int32_t handle = 0;
            int result = nativeOnStaleHandle(&handle);
            refused[thread].push_back(handle);
            const std::string expected = refusal(handle);
            const char* last = u_Error::_lastMessage;
            std::string seen = "result " + std::to_string(result) + ", thrown \"" + thrownText + "\", last \"" +
                               (last ? last : "(null)") + "\"";
            if (result != 0 || thrownText != expected || !last || last != expected) {
                // The increment returns the old value, so exactly one thread sees 0 and records
                // its mismatch.
                if (wrong++ == 0) {
                    std::lock_guard<std::mutex> lock(firstWrongMutex);
                    firstWrong = "expected \"" + expected + "\", " + seen;
                }
            }
        }
    };
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(run, i);
    for (std::thread& thread : threads)
        thread.join();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(wrong.load(), 0) << firstWrong;

    // Every native printed its own text whole, one line each.
    std::vector<std::string> expectedLines, printedLines;
    for (const auto& handles : refused) {
        for (std::int32_t handle : handles)
            expectedLines.push_back(refusal(handle));
    }
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        printedLines.push_back(line);
    // The threads interleave freely, so both lists are sorted before they are compared. With 8
    // threads and 2000 rounds each must hold 16,000 lines; a line torn or mixed with another would
    // differ.
    std::sort(expectedLines.begin(), expectedLines.end());
    std::sort(printedLines.begin(), printedLines.end());
    EXPECT_EQ(printedLines.size(), static_cast<std::size_t>(kThreads * kRounds));
    EXPECT_TRUE(printedLines == expectedLines);
}

TEST_F(ErrorTest, RefusedHandlesKeepNoTexts)
{
    // Warm up: the table and the thread's last text exist before counting.
    std::int32_t handle = 0;
    // These handles were returned by no put in this test, so each use is refused and raises.
    for (int i = 0; i < 100; ++i)
        iotest::raisedBy([&] { u_Handles::use<Thing>(2000000000 - i); });
    const std::size_t before = allocatedBytes();
    // 100,000 distinct texts: interned or kept, they would hold several megabytes.
    for (std::int32_t i = 0; i < 100000; ++i) {
        handle = 1000000000 + i;
        std::string text = iotest::raisedBy([&] { u_Handles::use<Thing>(handle); });
        if (text != refusal(handle))
            FAIL() << text;
    }
    const std::size_t afterOneThread = allocatedBytes();
    // A refusal here is 30 characters and a handle of 10 digits, 41 bytes with its end. The
    // 100,000 texts need over 4 MB, while 64 KB holds about 1,600 of them, so keeping even a small
    // share fails the test.
    EXPECT_LT(afterOneThread, before + 64 * 1024) << "grew by " << afterOneThread - before;
    EXPECT_EQ(std::string(u_Error::_lastMessage), refusal(handle));

    // A thread's last text goes with the thread.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            // The step of 10000 is larger than the 5000 rounds, so no two threads use the same
            // handle. The highest, 1500034999, still fits in 32 bits.
            for (std::int32_t i = 0; i < 5000; ++i)
                iotest::raisedBy([&] { u_Handles::use<Thing>(1500000000 + t * 10000 + i); });
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Counted after the join, when the threads' own last messages have been released with them.
    const std::size_t afterThreads = allocatedBytes();
    EXPECT_LT(afterThreads, before + 64 * 1024) << "grew by " << afterThreads - before;
}

}  // namespace
