// TimeLog: the figure format, and the log file written while vTimeLog is "ON". Each scenario runs
// in a child process because the logging decision is process-wide.
#include "TimeLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "TempDir.h"

namespace {

// Returns the whole file as one string. A file that can't be opened inserts no characters, so the
// result is empty and a scenario that expects lines fails on its own comparison. Scenarios call it
// after close(), when the timers' totals have been written and the file is closed.
std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs scenario in a new directory with vTimeLog set to value; exits 0 when the check holds and
// otherwise prints what it found. The child ends with _Exit, which runs no destructor: the directory is
// left and removed before that.
template <typename Scenario> [[noreturn]] void runScenario(const char* value, Scenario scenario)
{
    // Exit status seen by the parent: 0 when the scenario returned an empty problem, 2 when it
    // returned a text (printed to stderr first), 3 when a directory change failed. The tests
    // expect 0, so either failure shows up.
    int status = 0;
    {
        bmtest::TempDir dir("bm-timelog-");
        if (::chdir(dir.path().c_str()) != 0)
            std::_Exit(3);
        // Must come before the scenario's first TimeLog call, because the logging decision holds
        // for the whole process. A null value means "not set"; the last argument of setenv
        // replaces a value inherited from the shell that runs the tests.
        if (value)
            ::setenv("vTimeLog", value, 1);
        else
            ::unsetenv("vTimeLog");
        std::string problem = scenario();
        if (!problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            status = 2;
        }
        if (::chdir("/") != 0)
            status = 3;
    }
    std::_Exit(status);
}

}  // namespace

TEST(ClasspathTimeLog, FormatsTicksAsMillisecondsLikePercentG)
{
    // The stream form keeps six significant digits: 123456789 ticks are 123456.789, written as
    // 123457, while 1234567890 ticks are 1234567.89, whose exponent of 6 reaches the precision and
    // switches the form to 1.23457e+06.
    struct Row {
        long ticks;
        const char* text;
    } rows[] = {{12500, "12.5"}, {0, "0"}, {1000, "1"}, {123456789, "123457"}, {1234567890, "1.23457e+06"}};
    for (const Row& row : rows)
        EXPECT_EQ(TimeLog::formatMillis(row.ticks), row.text);
}

TEST(ClasspathTimeLog, WritesStartStopFreeAndTotalLinesWhenOn)
{
    EXPECT_EXIT(runScenario("ON",
                            [] {
                                TimeLog* timer = TimeLog::openLog("X");
                                // Timers are identified by name: a second request for X has to
                                // return the same pointer, and Y a different one. Asking for Y
                                // here also creates the timer whose total line is counted below.
                                if (TimeLog::openLog("X") != timer || TimeLog::openLog("Y") == timer)
                                    return std::string("same name must give the same timer");
                                timer->startLog("parse");
                                timer->stopLog();
                                TimeLog::openLog("X")->stopLog();  // no new start: measures from the old start
                                TimeLog::openLog("Y")->log("free line");
                                TimeLog::close();
                                std::string text = readAll("timing.log");
                                std::istringstream lines(text);
                                std::string line;
                                int completed = 0, totals = 0, free = 0;
                                while (std::getline(lines, line)) {
                                    // rfind with position 0 matches at the start of the line only,
                                    // which makes it a prefix test. The elapsed figure differs
                                    // from run to run, so just the text before it and the closing
                                    // " ms." are compared.
                                    if (line.rfind("X: parse...completed in ", 0) == 0 && line.size() > 4 &&
                                        line.substr(line.size() - 4) == " ms.")
                                        ++completed;
                                    else if (line.rfind("X: Total time = ", 0) == 0 ||
                                             line.rfind("Y: Total time = ", 0) == 0)
                                        ++totals;
                                    else if (line == "Y: free line")
                                        ++free;
                                    else
                                        return "unexpected line: " + line;
                                }
                                // Two completed lines come from the two stopLog calls on X, two
                                // totals from close() writing one for X and one for Y, and one
                                // free line from Y.
                                if (completed != 2 || totals != 2 || free != 1)
                                    return "unexpected log:\n" + text;
                                // A second run appends; a timer asked for after close starts again from 0.
                                TimeLog::openLog("X")->log("again");
                                TimeLog::close();
                                std::string after = readAll("timing.log");
                                // The old content must still be the exact start of the file, which
                                // shows that reopening did not truncate it. The new X has logged a
                                // text but timed nothing, so its total is written as 0.
                                if (after.compare(0, text.size(), text) != 0 ||
                                    after.find("X: again\nX: Total time = 0 ms.\n") == std::string::npos)
                                    return "unexpected appended log:\n" + after;
                                return std::string();
                            }),
                ::testing::ExitedWithCode(0), "");
}

TEST(ClasspathTimeLog, StaysSilentUnlessTheValueIsExactlyOn)
{
    // The values differ from "ON" in case, by a trailing space, in content, or by being unset. The
    // null pointer needs the cast because the braced list must deduce a single element type, const
    // char*.
    for (const char* value : {"on", "ON ", "", static_cast<const char*>(nullptr)}) {
        EXPECT_EXIT(runScenario(value,
                                [] {
                                    TimeLog* a = TimeLog::openLog("A");
                                    if (TimeLog::openLog("B") != a)
                                        return std::string("logging off must hand out the one default timer");
                                    a->startLog("x");
                                    a->stopLog();
                                    a->log("y");
                                    // The second call checks that close() can be repeated when no
                                    // file was opened.
                                    TimeLog::close();
                                    TimeLog::close();
                                    if (std::filesystem::exists("timing.log"))
                                        return std::string("timing.log must not be created");
                                    return std::string();
                                }),
                    ::testing::ExitedWithCode(0), "")
            << (value ? value : "(unset)");
    }
}

TEST(ClasspathTimeLog, UnopenableLogFileTurnsLoggingOff)
{
    // isLogging() is the first TimeLog call in this child, so the attempt to open the file and its
    // message must come from that query. The pattern is anchored at both ends, so additional
    // output on stderr fails the test as well.
    EXPECT_EXIT(runScenario("ON",
                            [] {
                                std::filesystem::create_directory(
                                    "timing.log");  // a directory cannot be opened for appending
                                if (TimeLog::isLogging())
                                    return std::string("logging must be off");
                                return std::string();
                            }),
                ::testing::ExitedWithCode(0), "^Unable to open file for logging\n$");
}
