// Tests of u_Error, the raising operations, the reporter's texts, printing and exit statuses (in child
// processes), the core-dump switches and the native-call policy.
#include "u_Error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

#include "u_Host.h"
#include "u_String.h"
#include "u_TestSupport.h"

namespace {

using qlatest::runInChild;

class ErrorTest : public testing::Test {
protected:
    void SetUp() override { qlatest::startCore(); }
};

// Starts the library's modes the way a process does at load, then runs body.
qlatest::ChildResult inMode(bool development, bool inVM, const std::function<void()>& body)
{
    return runInChild({{"KOVRA_RELEASE", std::nullopt},
                       {"KOVRA_ITX", development ? std::optional<std::string>("YES") : std::nullopt},
                       {"KOVRA_ERRORS", std::nullopt},
                       {"KOVRA_DIAGNOSTICS", std::nullopt}},
                      [&] {
                          Host__clinit();
                          setCalledFromVM(inVM);
                          body();
                      });
}

TEST_F(ErrorTest, ReportTextsAndWhereTheyArePrinted)
{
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
    for (const Row& row : rows) {
        auto result = inMode(row.development, row.inVM, [&] {
            u_Error::mess(row.kind, row.message, row.file, 12, row.fatal, 0, 0);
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
    auto error = inMode(false, true, [] { u_Error::error("disk full"); });
    EXPECT_EQ(error.exitStatus, 1);
    EXPECT_EQ(error.err, "ERROR: disk full\n");

    auto assertion = inMode(false, true, [] { U_ASSERT(1 + 1 == 3); });
    EXPECT_EQ(assertion.exitStatus, 2);
    EXPECT_EQ(assertion.err, "");

    auto shown = runInChild({{"KOVRA_ERRORS", "ON"}, {"KOVRA_ITX", std::nullopt}}, [] {
        Host__clinit();
        setCalledFromVM(true);
        u_Error::core("core text");
    });
    EXPECT_EQ(shown.exitStatus, 2);
    EXPECT_EQ(shown.err, "core text\n");

    // Outside the VM a fatal report prints and returns.
    auto outside = inMode(false, false, [] {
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
        _u_trap_func([] { u_Error::core("inner"); });
        u_Error::error("outer");
    });
    EXPECT_EQ(result.exitStatus, 13);
    EXPECT_EQ(result.err, "ERROR: outer\nRECURSIVELLY CALLING u_Error::mess:\n\n[ERROR: outer]\n[inner]\n");

    // In release inside the VM only the slots shown in release are listed.
    auto hidden = inMode(false, true, [] {
        u_Error::setExitFunction([](int, const char*) { u_Error::core("inner"); });
        u_Error::error("outer");
    });
    EXPECT_EQ(hidden.exitStatus, 13);
    EXPECT_EQ(hidden.err, "ERROR: outer\n[ERROR: outer]\n");
}

TEST_F(ErrorTest, ExitFunctionTakesOverAndTheFirstStays)
{
    auto result = inMode(false, true, [] {
        u_Error::setExitFunction([](int status, const char* text) { std::printf("[%d %s]", status, text); });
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
    auto result = runInChild({{"VLCD_ON_NYI_147", "YES"}, {"KOVRA_ITX", "YES"}}, [] {
        Host__clinit();
        U_NYI("stop");
    });
    EXPECT_EQ(result.signal, SIGABRT);
    EXPECT_NE(result.err.find("--> NYI (stop) at ["), std::string::npos);

    auto release = runInChild({{"VLCD_ON_NYI_147", "YES"}, {"KOVRA_ITX", std::nullopt}}, [] {
        Host__clinit();
        U_NYI("go on");
    });
    EXPECT_EQ(release.exitStatus, 0);
    EXPECT_NE(release.err.find("--> NYI (go on)"), std::string::npos);
}

TEST_F(ErrorTest, RaisingOperations)
{
    try {
        errno = ENOENT;
        _u_perror("read");
        FAIL();
    } catch (const u_Error& error) {
        EXPECT_STREQ(error.getMessage(), (std::string("read: ") + std::strerror(ENOENT)).c_str());
        EXPECT_EQ(u_Error::_lastMessage, error.getMessage());
    }
    try {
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
    EXPECT_STREQ(u_Error("x=%d", 4).getMessage(), "x=4");
    errno = EACCES;
    EXPECT_STREQ(_u_str_perror("open %s", "f"), (std::string("open f: ") + std::strerror(EACCES)).c_str());
}

TEST_F(ErrorTest, CoreDumpSwitchesCompareExactly)
{
    struct Row {
        const char* value;
        bool trapCD;
    } rows[] = {{"YES", false}, {"yes", true}, {"YES ", true}};
    for (const Row& row : rows) {
        auto result = runInChild({{"VLCD147", row.value}}, [] { std::printf("%d", _u_trapCD() ? 1 : 0); });
        EXPECT_EQ(result.out, row.trapCD ? "1" : "0") << row.value;
    }
    auto assertSwitch = runInChild({{"VLCD_ON_ASSERT_147", "YES"}}, [] { std::printf("%d", _u_trapCD() ? 1 : 0); });
    EXPECT_EQ(assertSwitch.out, "0");
}

TEST_F(ErrorTest, SignalAndTerminateHandlers)
{
    auto handled = runInChild({{"VLCD147", std::nullopt}}, [] {
        u_Error::setDefaultSignalHandler();
        std::raise(SIGTERM);
    });
    EXPECT_EQ(handled.exitStatus, 2);
    EXPECT_EQ(handled.err, "signal = 15\n");

    auto coreAsked = runInChild({{"VLCD147", "YES"}}, [] {
        std::signal(SIGTERM, SIG_DFL);
        u_Error::setDefaultSignalHandler();
        std::raise(SIGTERM);
    });
    EXPECT_EQ(coreAsked.signal, SIGTERM);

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
    struct Row {
        int code;
        const char* text;
    } rows[] = {{0, "no error"},       {1, "end of stream"},    {2, "need dictionary"}, {-1, "errno"},
                {-2, "stream error"},  {-3, "data error"},      {-4, "memory error"},   {-5, "buffer error"},
                {-6, "version error"}, {-7, "Unknown code: -7"}};
    for (const Row& row : rows)
        EXPECT_STREQ(zlibErrorMessage(row.code), row.text);
}

std::string thrownText;

}  // namespace

// Replaces the library's Java exception raiser for this test program.
void _u_throwNativeCodeException(void* env, const char* text) { thrownText = text; }

namespace {

TEST_F(ErrorTest, NativeCallPolicyConvertsFailures)
{
    thrownText.clear();
    int ok = _u_runNative<int>(nullptr, "N.cpp", 7, [] { return 5; });
    EXPECT_EQ(ok, 5);
    EXPECT_EQ(thrownText, "");

    testing::internal::CaptureStderr();
    int failed = _u_runNative<int>(nullptr, "N.cpp", 7, []() -> int { _u_error("%s", "50%s"); });
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(thrownText, "50%s");
    EXPECT_EQ(err, "50%s\n");

    testing::internal::CaptureStderr();
    const char* text =
        _u_runNative<const char*>(nullptr, "N.cpp", 7, []() -> const char* { throw std::runtime_error("boom"); });
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(thrownText, "FATAL ERROR calling native code at [N.cpp, 7]\n");
    EXPECT_EQ(err, "FATAL ERROR calling native code at [N.cpp, 7]\n\n");

    auto coreAsked = runInChild(
        {{"VLCD147", "YES"}}, [] { _u_runNativeVoid(nullptr, "N.cpp", 9, [] { throw std::runtime_error("boom"); }); });
    EXPECT_EQ(coreAsked.signal, SIGABRT);
    EXPECT_EQ(coreAsked.err.rfind("ERROR: ", 0), 0u);  // the terminate hook reports the last raised text
}

}  // namespace
