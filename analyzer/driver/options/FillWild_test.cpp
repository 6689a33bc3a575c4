// Expansion of option-file names: home directories, environment variables and % codes.
#include "FillWild.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ScopedEnv.h"
#include "User.h"
#include "VelmoriaHome.h"
#include "VistrelOptions.h"

namespace {

using bmtest::ScopedEnv;

std::string installation()
{
    const char* home = find_velmoria_home();
    return home ? home : "";
}

TEST(OptionsFillWild, ExpandsHomeDirectories)
{
    std::string home = User::thisUser().home().str();
    EXPECT_EQ(fillwild(std::string("~/opts")), home + "/opts");
    EXPECT_EQ(fillwild(std::string("~")), home);
    std::string login = User::thisUser().name();
    // Guards the lookup by name: the current user's name may be unknown to it, and an unknown name
    // ends the process, as the death test below shows.
    if (User::exists(login)) {
        EXPECT_EQ(fillwild("~" + login + "/x"), User::name(login).home().str() + "/x");
    }
    EXPECT_EQ(fillwild(std::string("a~b")), "a~b");
}

TEST(OptionsFillWild, ExpandsEnvironmentVariablesOnce)
{
    // HOME is removed so that the "$HOME/x" row does not depend on the environment of the test
    // run; an unset variable gives nothing, which leaves "/x".
    ScopedEnv unsetHome("HOME", std::nullopt);
    ScopedEnv percent("OPTIONS_TEST_A", "%c");
    ScopedEnv empty("OPTIONS_TEST_EMPTY", "");
    ScopedEnv plain("OPTIONS_TEST_B1", "value");
    // "$OPTIONS_TEST_B1.z" shows that digits and underscores belong to the name and that a dot
    // ends it. "%c" must come back unchanged, because the value of a variable is not scanned for
    // codes.
    const struct {
        const char* text;
        std::string expected;
    } rows[] = {
        {"$HOME/x", "/x"},
        {"$OPTIONS_TEST_A", "%c"},
        {"$OPTIONS_TEST_B1/y", "value/y"},
        {"$OPTIONS_TEST_B1.z", "value.z"},
        {"<$OPTIONS_TEST_EMPTY>", "<>"},
        {"cost$", "cost"},
        {"a$-b", "a-b"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(fillwild(std::string(row.text)), row.expected) << row.text;
}

TEST(OptionsFillWild, VelmoriaFallsBackToTheInstallationDirectory)
{
    // A VELMORIA set in the environment would win over the fallback tested here.
    ScopedEnv unset("VELMORIA", std::nullopt);
    EXPECT_EQ(fillwild(std::string("$VELMORIA/lib")), installation() + "/lib");
}

TEST(OptionsFillWild, ExpandsPercentCodes)
{
    const VistrelOptionGlobals& options = vistrel_globals();
    const struct {
        const char* text;
        std::string expected;
    } rows[] = {
        {"%i/lib.%a/%c", installation() + "/lib." + architecture + "/" + options.acronym},
        {"%l", options.linktype},
        {"%r %R %t %T", "6.0 60 6.0.0 600"},
        {"100%", "100%"},
        {"%%", "%%"},
        {"a%qb", "a%qb"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(fillwild(std::string(row.text)), row.expected) << row.text;

    // The date changes with the clock, so only its form is checked: four digits for the year and
    // two each for month, day, hour, minute and second make 14.
    std::string date = fillwild(std::string("%d"));
    ASSERT_EQ(date.size(), 14u);
    EXPECT_EQ(date.find_first_not_of("0123456789"), std::string::npos);
}

TEST(OptionsFillWild, RunTimeCodesStayAndWarn)
{
    ::testing::internal::CaptureStderr();
    // Two codes in one text give two warnings, in the order of the codes, and both quote the whole
    // text.
    EXPECT_EQ(fillwild(std::string("x%vy%D")), "x%vy%D");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Warning: %v cannot be used at compile-time; \"x%vy%D\" will not be expanded.\n"
              "Warning: %D cannot be used at compile-time; \"x%vy%D\" will not be expanded.\n");
}

TEST(OptionsFillWild, NulTerminatedVariantAllocates)
{
    // A writable array, since the char* overload is the one under test.
    char text[] = "%r";
    char* expanded = fillwild(text);
    EXPECT_STREQ(expanded, "6.0");
    std::free(expanded);
}

TEST(OptionsFillWildDeathTest, UnknownUserEndsTheProcess)
{
    // The call runs in a child process, so its exit does not end the test run. It needs a login
    // that does not exist on the machine.
    EXPECT_EXIT(fillwild(std::string("~nosuchuser4711/x")), ::testing::ExitedWithCode(1),
                "nosuchuser4711: no such user");
}

}  // namespace
