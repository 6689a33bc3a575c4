// End-to-end: the analyser's writes keep what stands at their paths and never lose a report in silence. A
// report file that is one of the run's sources is refused; a report or results file behind a link is written
// through the link, a FIFO where it stands; a results file that cannot be written is named once, its reports
// shown and the run failed; two runs writing one report file each leave their reports whole.
#include "AnalyserSandbox.h"
#include "CounterSource.h"
#include "FullDevice.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {

// Violations shown, no summary, no banner: the output is exactly the messages and the violations.
std::vector<std::string> shown(std::vector<std::string> args)
{
    args.insert(args.begin(), {"-Znk", "-Zoi", "summaryreport off", "-Zoi", "reportbanner off"});
    return args;
}

mode_t kindAt(const std::string& path)
{
    struct stat status { };
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

std::string linkText(const std::string& path)
{
    char text[4096];
    ssize_t n = ::readlink(path.c_str(), text, sizeof text);
    return n < 0 ? "" : std::string(text, static_cast<size_t>(n));
}

// A report file that is one of the run's sources, by its name, through a link or by another path, is refused
// before anything is written: the source is unchanged, its reports reach standard error, the run fails. So is
// a results file.
TEST(E2eKeptWrites, ReportFileThatIsASourceIsRefused)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    ASSERT_EQ(::symlink("Counter.java", (box.work + "/link.txt").c_str()), 0);
    for (const std::string& name :
         {std::string("Counter.java"), std::string("link.txt"), box.work + "/./Counter.java"}) {
        AnalyserResult result = box.run(shown({"-Zoi", "reportfile " + name, "Counter.java"}));
        EXPECT_EQ(result.err, "brightmossjava: cannot write report file " + name +
                                  ": it is one of the run's sources\n" + kCounterViolations)
            << name;
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_EQ(box.read("Counter.java"), kCounterJava) << name;
        EXPECT_EQ(linkText(box.work + "/link.txt"), "Counter.java");
    }
    // The test tool's results file likewise: named, the reports shown, the run failed, the source kept.
    AnalyserResult recorded = box.run({"Counter.java"}, {{"KOVRA_RESULTS_PATH", box.work + "/link.txt"}});
    EXPECT_EQ(recorded.err, "brightmossjava: cannot write results file " + box.work +
                                "/link.txt: it is one of the run's sources\n" + kCounterViolations);
    EXPECT_EQ(recorded.status, 1);
    EXPECT_EQ(box.read("Counter.java"), kCounterJava);
}

// A report file behind a link is written through it (the link stays); a FIFO is written where it stands.
TEST(E2eKeptWrites, ReportFileLinkAndFifoStayWhatTheyWere)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    box.write("reports/target.txt", "old\n");
    ASSERT_EQ(::symlink("reports/target.txt", (box.work + "/report.txt").c_str()), 0);
    AnalyserResult linked = box.run(shown({"-Zoi", "reportfile report.txt", "Counter.java"}));
    EXPECT_EQ(linked.err, "");
    EXPECT_EQ(linked.status, 0);
    EXPECT_EQ(kindAt(box.work + "/report.txt"), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(linkText(box.work + "/report.txt"), "reports/target.txt");
    EXPECT_EQ(box.read("reports/target.txt"), kCounterViolations);

    const std::string fifo = box.work + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        received = text.str();
    });
    AnalyserResult piped = box.run(shown({"-Zoi", "reportfile fifo", "Counter.java"}));
    reader.join();
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(received, kCounterViolations);
    EXPECT_EQ(kindAt(fifo), static_cast<mode_t>(S_IFIFO));
}

// A results file that cannot be opened is named once; the reports are shown on standard error and the run
// ends with 1. A results file behind a link is written through it.
TEST(E2eKeptWrites, ResultsFileThatCannotBeOpenedIsNamedOnce)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    const std::string missing = box.root + "/missing/results";
    AnalyserResult failed = box.run({"Counter.java"}, {{"KOVRA_RESULTS_PATH", missing}});
    EXPECT_EQ(failed.err, "brightmossjava: cannot write results file " + missing + ": No such file or directory\n" +
                              kCounterViolations);
    EXPECT_EQ(failed.status, 1);
    EXPECT_FALSE(box.exists(box.root + "/missing"));

    box.write(box.root + "/records/target", "old\n");
    const std::string link = box.root + "/results";
    ASSERT_EQ(::symlink("records/target", link.c_str()), 0);
    AnalyserResult linked = box.run({"Counter.java"}, {{"KOVRA_RESULTS_PATH", link}});
    EXPECT_EQ(linked.err, "");
    EXPECT_EQ(linked.status, 0);
    EXPECT_EQ(linkText(link), "records/target");
    EXPECT_EQ(box.read(box.root + "/records/target"), kCounterRecords);
}

// A results file whose writes fail (the full device) is named once; the reports are shown and the run fails.
TEST(E2eKeptWrites, ResultsFileWhoseWritesFailIsNamedOnce)
{
    BM_REQUIRE_FULL_DEVICE();
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    AnalyserResult result = box.run({"Counter.java"}, {{"KOVRA_RESULTS_PATH", bmtest::FULL_DEVICE}});
    EXPECT_EQ(result.err, "brightmossjava: cannot write results file /dev/full: No space left on device\n" +
                              std::string(kCounterViolations));
    EXPECT_EQ(result.status, 1);
}

// Two runs appending to one report file at once: each run's reports stand together, in one order or the
// other. Each run's block is what the run writes alone.
TEST(E2eKeptWrites, TwoRunsOnOneReportFileEachLeaveTheirReportsWhole)
{
    AnalyserSandbox box;
    // Many reports per run, so that runs writing as they go would interleave.
    std::string counter = kCounterJava;
    std::string tally = std::regex_replace(counter, std::regex("Counter"), "Tally");
    for (int i = 0; i < 60; ++i) {
        const std::string name = std::to_string(i);
        box.write("a/Counter" + name + ".java", std::regex_replace(counter, std::regex("Counter"), "Counter" + name));
        box.write("b/Tally" + name + ".java", std::regex_replace(tally, std::regex("Tally"), "Tally" + name));
    }
    auto runArgs = [](const std::string& folder, const std::string& stem, const std::string& report) {
        std::vector<std::string> args = shown({"-Zoi", "reportoverwrite off", "-Zoi", "reportfile " + report});
        for (int i = 0; i < 60; ++i)
            args.push_back(folder + "/" + stem + std::to_string(i) + ".java");
        return args;
    };
    ASSERT_EQ(box.run(runArgs("a", "Counter", "alone-a.txt")).status, 0);
    ASSERT_EQ(box.run(runArgs("b", "Tally", "alone-b.txt")).status, 0);
    const std::string blockA = box.read("alone-a.txt");
    const std::string blockB = box.read("alone-b.txt");
    ASSERT_FALSE(blockA.empty());

    // Both runs started by one shell, at once.
    std::string script = "\"$0\"";
    for (const std::string& arg : runArgs("a", "Counter", "shared.txt"))
        script += " '" + arg + "'";
    script += " & \"$0\"";
    for (const std::string& arg : runArgs("b", "Tally", "shared.txt"))
        script += " '" + arg + "'";
    script += "; wait";
    AnalyserResult both = box.run({"-c", script, AnalyserSandbox::analyserPath()}, {}, true, "/bin/sh");
    EXPECT_EQ(both.err, "");
    const std::string shared = box.read("shared.txt");
    EXPECT_TRUE(shared == blockA + blockB || shared == blockB + blockA) << shared.substr(0, 400);
}

}  // namespace
