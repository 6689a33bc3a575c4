// Tests of the modes, features, environment, random numbers and version texts; each environment row runs
// in a child process, since modes and features are decided once per process.
#include "u_Host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "u_TestSupport.h"

namespace {

using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The variables of the table, all unset unless a row sets them.
Environment cleanEnvironment(const Environment& set)
{
    // The unset entries come first and the row's own entries after them. A name that the row sets
    // is therefore listed twice, with its value last, and this order must stay.
    Environment environment;
    for (const char* name : {"KOVRA_RELEASE", "KOVRA_ITX", "KOVRA_ITX_ZENT", "KOVRA_OPT_JSP", "KOVRA_OPT_Application",
                             "KOVRA_OPT_New", "KOVRA_OPT_BBSTUBS", "KOVRA_OPT_SOCKET", "KOVRA_OPT_ExpTCs",
                             "KOVRA_OPT_EXPTCS", "KOVRA_DIAGNOSTICS", "VL_RUNNING_RTEST", "USER"})
        environment.push_back({name, std::nullopt});
    environment.insert(environment.end(), set.begin(), set.end());
    return environment;
}

char flag(bool on) { return on ? '1' : '0'; }

// "release New Application JSP SOCKET ExpTCs DIAGNOSTICS ZENT | version | user"
std::string describe()
{
    // Each feature asked for here is decided for the rest of the process, so one child can
    // describe only one environment. "release 1010000" reads as New and JSP on and the other five
    // off.
    std::string text;
    text += _u_isRelease() ? "release " : "development ";
    text += flag(_u_optionNew());
    text += flag(_u_optionApplication());
    text += flag(_u_optionJSP());
    text += flag(_u_optionSOCKET());
    text += flag(_u_optionExpTCs());
    text += flag(_u_optionDIAGNOSTICS());
    text += flag(_u_ZENT());
    text += std::string(" | ") + _u_toolVersionMessage("Kovra") + " | " + _u_getUsername();
    return text;
}

TEST(HostTest, ModesAndFeaturesFromTheEnvironment)
{
    // The development rows show the defaults at work: 1110100 is New, Application, JSP and ExpTCs
    // on. In release mode only New remains of these, and KOVRA_OPT_Application=ON does not bring
    // Application back, while KOVRA_OPT_JSP=ON does so for JSP.
    struct Row {
        Environment set;
        std::string expected;
    } rows[] = {
        {{}, "release 1000000 | Kovra: Version 4.1 | default"},
        {{{"KOVRA_OPT_JSP", "ON"}}, "release 1010000 | Kovra: Version 4.1 | default"},
        {{{"KOVRA_OPT_JSP", "on"}}, "release 1000000 | Kovra: Version 4.1 | default"},
        {{{"KOVRA_OPT_Application", "ON"}}, "release 1000000 | Kovra: Version 4.1 | default"},
        {{{"KOVRA_OPT_New", "OFF"}}, "release 0000000 | Kovra: Version 4.1 | default"},
        {{{"KOVRA_OPT_EXPTCS", "ON"}}, "release 1000000 | Kovra: Version 4.1 | default"},
        {{{"KOVRA_DIAGNOSTICS", "ON"}}, "release 1000010 | Kovra: Version 4.1 | default"},
        {{{"KOVRA_OPT_BBSTUBS", "OFF"}}, "release 1000000 | Kovra: Version 4.1 | default"},
        {{{"VL_RUNNING_RTEST", "YES"}}, "release 1000000 | Kovra: Version X.X | default"},
        {{{"USER", "ana"}}, "release 1000000 | Kovra: Version 4.1 | ana"},
        {{{"KOVRA_ITX", "YES"}}, "development 1110100 | Kovra: Version 4.1 | default"},
        {{{"KOVRA_ITX", "YES"}, {"KOVRA_ITX_ZENT", "YES"}}, "development 1110101 | Kovra: Version 4.1 | default"},
        {{{"KOVRA_ITX", "yes"}}, "release 1000000 | Kovra: Version 4.1 | default"},
        {{{"KOVRA_ITX", "YES"}, {"KOVRA_RELEASE", "YES"}}, "release 1000000 | Kovra: Version 4.1 | default"},
        {{{"KOVRA_ITX", "YES"}, {"KOVRA_OPT_Application", "OFF"}},
         "development 1010100 | Kovra: Version 4.1 | default"},
    };
    for (const Row& row : rows) {
        auto result = qlatest::runInChild(cleanEnvironment(row.set), [] {
            // Has to come before describe, since the features take their defaults from the mode
            // that it sets from the child's environment.
            Host__clinit();
            std::printf("%s", describe().c_str());
        });
        // Names the row's variables in a failure message, because the rows have no titles of their
        // own.
        std::string label;
        for (const auto& [name, value] : row.set)
            label += name + "=" + value.value_or("") + " ";
        EXPECT_EQ(result.out, row.expected) << label;
        EXPECT_EQ(result.exitStatus, 0) << label;
    }
}

TEST(HostTest, ReleaseLockAndFlagOptions)
{
    auto locked = qlatest::runInChild(cleanEnvironment({{"KOVRA_RELEASE", "YES"}}), [] {
        Host__clinit();
        // The attempt to leave release mode has no effect, so the child prints 1.
        Host__setFlagRelease(0);
        std::printf("%d", Host__getFlagRelease());
    });
    EXPECT_EQ(locked.out, "1");

    auto options = qlatest::runInChild(cleanEnvironment({}), [] {
        Host__clinit();
        // Options are set before the first question about them. SOCKET has no entry of its own and
        // turns on through BBSTUBS, while OFF overrides DBC's default of true, which prints "10".
        _u_setFlagOption("BBSTUBS", true);
        _u_setFlagOption("DBC", false);
        std::printf("%c%c", flag(_u_optionSOCKET()), flag(_u_optionDBC()));
        // This comes too late: DBC was decided by the call above, so the next print adds another 0
        // and the whole output is "100".
        _u_setFlagOption("DBC", true);
        std::printf("%c", flag(_u_optionDBC()));
    });
    EXPECT_EQ(options.out, "100");
}

TEST(HostTest, RandomGenerator)
{
    u_Random zero(0);
    // From state 0 the product vanishes and only the increment 22221 is left.
    EXPECT_EQ(zero.randomInteger(), 22221);
    u_Random top(65535);
    // 65535 is -1 modulo 65536, so the step gives -15625 + 22221 = 6596.
    EXPECT_EQ(top.randomInteger(), 6596);
    u_Random fresh;
    EXPECT_EQ(fresh.state(), 44449);
    // A state that advances to 65535 gives the upper end itself.
    for (int seed = 0; seed < 65536; ++seed) {
        // The multiplier is odd, so different seeds lead to different states and exactly one seed
        // reaches 65535. The arithmetic stays below 2^31 and fits in an int.
        if ((seed * 15625 + 22221) % 65536 == 65535) {
            u_Random last(static_cast<unsigned short>(seed));
            // State 65535 makes randomFloat return 1.0, so randomInt(10) gives 10 and not 9 at
            // most.
            EXPECT_EQ(last.randomInt(10), 10);
            break;
        }
    }
}

TEST(HostTest, TimeAndVersionTexts)
{
    struct timespec t;
    _u_timespec_from_millis(&t, 2345);
    EXPECT_EQ(t.tv_sec, 2);
    EXPECT_EQ(t.tv_nsec, 345000000);
    // Holds at whatever moment the test runs, because the clock is read in whole seconds.
    EXPECT_EQ(_u_currentTimeMillis() % 1000, 0);
    EXPECT_STREQ(_u_getKovraToolName(), "Kovra");
    // Runs in the test process itself, so VL_RUNNING_RTEST must not be YES there, or X.X would
    // come back. The null name must be caught before strcmp.
    EXPECT_STREQ(_u_toolVersion(nullptr), "<unknown tool version>");
    EXPECT_STREQ(_u_toolVersion("Other"), "<unknown tool version>");
}

TEST(HostTest, SetenvKeepsTheValue)
{
    qlatest::startCore();
    // The value holds an equals sign on purpose: the name ends at the first one, and the rest must
    // come back whole.
    _u_setenv("QLAUTIL_TEST_VALUE", "a=b");
    EXPECT_STREQ(_u_getenv("QLAUTIL_TEST_VALUE"), "a=b");
    EXPECT_EQ(_u_getenv("QLAUTIL_TEST_UNSET_VALUE"), nullptr);
}

// Names and values of any length are set whole: the "name=value" text is never cut at a work area.
TEST(HostTest, SetenvTakesTextsOfAnyLength)
{
    qlatest::startCore();
    struct Case {
        std::string name;
        std::string value;
    };
    // The entries run from about 5,000 to 140,001 characters, the last being 70,000 for the name,
    // one for the equals sign and 70,000 for the value.
    const Case cases[] = {
        {"QLAUTIL_TEST_LONG_VALUE", std::string(10000, 'v')},
        {std::string(5000, 'N'), "x"},
        {"QLAUTIL_TEST_EDGE_" + std::string(4094 - 18, 'E'), "y"},  // "name=y" is 4,096 characters
        {std::string(70000, 'B'), std::string(70000, 'b')},
    };
    for (const Case& c : cases) {
        _u_setenv(c.name.c_str(), c.value.c_str());
        const char* back = _u_getenv(c.name.c_str());
        // ASSERT stops the test here, since building a std::string from null below would be
        // undefined. Sizes are printed instead of names that may be 70,000 characters long.
        ASSERT_NE(back, nullptr) << c.name.size();
        EXPECT_EQ(std::string(back), c.value) << c.name.size();
    }
}

// setenv on two threads while two others read: every value read is the one set.
TEST(HostTest, SetenvAgainstGetenvOnOtherThreads)
{
    qlatest::startCore();
    constexpr int kCount = 3000;
    // Atomic because both reading threads may count a mismatch at the same time.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value, since the loop changes it while earlier threads are still
        // running.
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < kCount; ++i) {
                if (t < 2) {
                    // Each writer uses its own prefix and a new name for every i, so the
                    // environment keeps growing while the readers search it.
                    _u_setenv(("QLAUTIL_RACE_" + std::to_string(t) + "_" + std::to_string(i)).c_str(),
                              ("v" + std::to_string(i)).c_str());
                } else {
                    // Readers follow thread 0 at half its pace, which makes it likelier that the
                    // name exists: i = 7 looks up QLAUTIL_RACE_0_3 and expects v3. Null is
                    // accepted, as the writer may not have got there yet.
                    const char* v = _u_getenv(("QLAUTIL_RACE_0_" + std::to_string(i / 2)).c_str());
                    if (v != nullptr && std::string(v) != "v" + std::to_string(i / 2))
                        ++wrong;
                }
            }
        });
    }
    // The joins must come before the checks: they end all writes and make the final count visible
    // to this thread.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    // The last entry of the second writer must have survived all the additions made by the first.
    EXPECT_STREQ(_u_getenv("QLAUTIL_RACE_1_2999"), "v2999");
}

}  // namespace
