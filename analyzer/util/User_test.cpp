// Tests of user records and signal installation.
#include "User.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "Signals.h"
#include "UtilTestSupport.h"

namespace {

using bmtest::ScopedEnv;

TEST(UserTest, CurrentUserHasANameAndAHome)
{
    User me = User::thisUser();
    EXPECT_FALSE(me.name().empty());
    EXPECT_FALSE(me.home().isEmpty());
    // The comparison runs only where the database has an entry. The pointer refers to getpwuid's
    // static storage, which the User calls below leave intact because they use the re-entrant
    // forms.
    if (struct passwd* entry = getpwuid(getuid())) {
        EXPECT_EQ(me.name(), entry->pw_name);
        EXPECT_TRUE(User::exists(me.name()));
        EXPECT_EQ(User::name(me.name()).home().str(), entry->pw_dir);
    }
}

TEST(UserTest, MissingDatabaseEntryFallsBackToTheEnvironment)
{
    // Changing to an arbitrary user id needs privileges, so other users skip this case.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to become a user without a database entry";
    // Runs in a child because the change of user cannot be undone. The exit codes name the step
    // that failed: 3 for the setup, 4 for the values from the environment, 5 for the numeric id
    // used once USER is unset.
    EXPECT_EXIT(
        {
            if (getpwuid(54321) != nullptr || setuid(54321) != 0)
                std::exit(3);
            {
                ScopedEnv user("USER", "ghost");
                ScopedEnv home("HOME", "/tmp/ghost");
                User named = User::thisUser();
                if (named.name() != "ghost" || named.home().str() != "/tmp/ghost")
                    std::exit(4);
            }
            ScopedEnv user("USER", std::nullopt);
            std::exit(User::thisUser().name() == "54321" ? 0 : 5);
        },
        testing::ExitedWithCode(0), "");
}

TEST(UserTest, RecordsCompareByName)
{
    // Equality looks at the login name alone; the home directory plays no part.
    EXPECT_EQ(User("u", "/home/a"), User("u", "/elsewhere"));
    EXPECT_NE(User("u", "/home/a"), User("v", "/home/a"));
    EXPECT_EQ(User("u", "/home/a").home().str(), "/home/a");
}

TEST(UserTest, UnknownUserEndsTheProgram)
{
    EXPECT_FALSE(User::exists("bm-no-such-user-xyz"));
    // The anchors make the pattern cover all of standard error, so extra output would fail the
    // test too.
    EXPECT_EXIT(User::name("bm-no-such-user-xyz"), testing::ExitedWithCode(1), "^bm-no-such-user-xyz: no such user\n$");
}

// Two separate functions, so that the returned address tells which handler was installed; neither
// is ever run.
void firstHandler(int) { }
void secondHandler(int) { }

TEST(SignalsTest, InstallReturnsThePreviousHandler)
{
    SignalHandler original = _VISTREL_signal(SIGUSR1, firstHandler);
    EXPECT_EQ(_VISTREL_signal(SIGUSR1, secondHandler), firstHandler);
    // Puts back the handler found at the start, so the test leaves the process as it was.
    EXPECT_EQ(_VISTREL_signal(SIGUSR1, original), secondHandler);
    // The system does not let SIGKILL be caught, and -1 is no signal number; both must come back
    // as an error.
    EXPECT_EQ(_VISTREL_signal(SIGKILL, firstHandler), SIG_ERR);
    EXPECT_EQ(_VISTREL_signal(-1, firstHandler), SIG_ERR);
}

// _exit may be called from a signal handler, unlike exit, which runs cleanup code that is not
// async-signal-safe.
void exitOnSignal(int sig) { _exit(sig == SIGTERM ? 1 : 2); }

TEST(SignalsTest, TrappedSignalRunsTheHandler)
{
    // The handler ends the process, so the signal is raised in a child; status 1 shows that it ran
    // with SIGTERM as its argument.
    EXPECT_EXIT(
        {
            _VISTREL_signal(SIGTERM, exitOnSignal);
            raise(SIGTERM);
        },
        testing::ExitedWithCode(1), "");
}

}  // namespace
