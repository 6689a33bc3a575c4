// The report file sink: what reaches the file, and what happens at the first write that fails.
#include "ReportFileStrategy.h"

#include "FullDevice.h"
#include "JavaMessage.h"
#include "MessageFormatNodes.h"
#include "RunInputs.h"
#include "TempDir.h"
#include "CapturedRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// The sink of a report file at path, opened as the driver opens it (no file is an input), with the message
// as its layout.
std::unique_ptr<ReportFileStrategy> reportFileAt(const std::string& path, bool overwrite, std::ostream& fallback)
{
    RunInputs noInputs;
    ReportFileStrategy::Opened opened = ReportFileStrategy::open(path, overwrite, noInputs);
    EXPECT_GE(opened.descriptor, 0) << path << ": " << opened.problem;
    auto sink = std::make_unique<ReportFileStrategy>(opened.descriptor, path, fallback);
    sink->format(MessageFormatLookup::create("message"));
    return sink;
}

// Two reports to a stream that takes them: what reaches it, and nothing said.
TEST(EntryReportFile, ReportsReachTheStream)
{
    bmtest::TempDir folder("report_file_");
    std::ofstream file(folder / "out.txt");
    std::ostringstream fallback;
    ReportFileStrategy sink(file, folder / "out.txt", fallback);
    sink.format(MessageFormatLookup::create("message"));
    testing::internal::CaptureStderr();
    sink.post(JavaMessage::warning("one"));
    sink.post(JavaMessage::error("two"));
    EXPECT_TRUE(sink.close());
    EXPECT_TRUE(sink.close());  // closed once; the answer stays
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(sink.failed());
    EXPECT_EQ(fallback.str(), "");
    EXPECT_EQ(readWholeFile(folder / "out.txt"), "one\ntwo\n");
}

// A stream whose every write fails (the full device): said once, whatever fails after it, and every report
// goes to the fallback stream.
TEST(EntryReportFile, AfterTheFirstFailureReportsGoToTheFallback)
{
    BM_REQUIRE_FULL_DEVICE();
    for (bool reportFile : {false, true}) {
        std::ofstream file(bmtest::FULL_DEVICE);
        ASSERT_TRUE(file.is_open());
        std::ostringstream fallback;
        std::unique_ptr<ReportFileStrategy> sink =
            reportFile ? reportFileAt(bmtest::FULL_DEVICE, false, fallback)
                       : std::make_unique<ReportFileStrategy>(file, bmtest::FULL_DEVICE, fallback);
        sink->format(MessageFormatLookup::create("message"));
        testing::internal::CaptureStderr();
        sink->post(JavaMessage::warning("one"));
        sink->post(JavaMessage::error("two"));
        EXPECT_FALSE(sink->close());
        EXPECT_FALSE(sink->close());
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "brightmossjava: cannot write report file /dev/full: No space left on device\n");
        EXPECT_TRUE(sink->failed());
        EXPECT_EQ(fallback.str(), "one\ntwo\n");
    }
}

// A regular report file whose write fails and which cannot be cut back (open for reading only, here): the
// write's failure is named, then the failed cut-back, and the reports go to the fallback.
TEST(EntryReportFile, FailedCutBackIsNamed)
{
    bmtest::TempDir folder("report_file_cut_");
    const std::string path = folder.write("reports", "one\n");
    std::ostringstream fallback;
    ReportFileStrategy sink(::open(path.c_str(), O_RDONLY | O_CLOEXEC), path, fallback);
    sink.format(MessageFormatLookup::create("message"));
    testing::internal::CaptureStderr();
    sink.post(JavaMessage::warning("two"));
    EXPECT_FALSE(sink.close());
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string failed = "brightmossjava: cannot write report file " + path + ": Bad file descriptor\n";
    const std::string notCut = "brightmossjava: cannot cut report file " + path + " back to its last whole report: ";
    EXPECT_EQ(said.rfind(failed + notCut, 0), 0u) << said;
    EXPECT_EQ(fallback.str(), "two\n");
    EXPECT_EQ(readWholeFile(path), "one\n");
}

// A report file takes each report as it comes: emptied when it is opened with overwrite, appended to
// without; nothing of a report is kept back for the close.
TEST(EntryReportFile, ReportFileTakesEachReportAsItComes)
{
    bmtest::TempDir folder("report_file_each_");
    for (bool overwrite : {true, false}) {
        const std::string path = folder.write(overwrite ? "overwritten" : "appended", "earlier run\n");
        const std::string before = overwrite ? "" : "earlier run\n";
        std::ostringstream fallback;
        auto sink = reportFileAt(path, overwrite, fallback);
        EXPECT_EQ(readWholeFile(path), before) << overwrite;
        sink->post(JavaMessage::warning("one"));
        EXPECT_EQ(readWholeFile(path), before + "one\n") << overwrite;
        sink->post(JavaMessage::error("two"));
        EXPECT_EQ(readWholeFile(path), before + "one\ntwo\n") << overwrite;
        EXPECT_TRUE(sink->close());
        EXPECT_EQ(readWholeFile(path), before + "one\ntwo\n") << overwrite;
        EXPECT_EQ(fallback.str(), "");
    }
}

// A second run on one file waits for the first to close it, then writes: each run's reports stand together.
// The second run empties the file only once the first is done; without overwrite it appends after it.
TEST(EntryReportFile, SecondRunOnOneFileWaitsForTheFirst)
{
    bmtest::TempDir folder("report_file_two_");
    for (bool overwrite : {false, true}) {
        const std::string path = folder / (overwrite ? "overwritten" : "appended");
        std::ostringstream fallbackA;
        std::ostringstream fallbackB;
        auto a = reportFileAt(path, overwrite, fallbackA);
        std::string blockA;
        std::string blockB;
        for (int i = 0; i < 2000; ++i) {
            blockA += "run A report " + std::to_string(i) + "\n";
            blockB += "run B report " + std::to_string(i) + "\n";
        }
        std::thread second([&] {
            auto b = reportFileAt(path, overwrite, fallbackB);
            for (int i = 0; i < 2000; ++i)
                b->post(JavaMessage::warning("run B report " + std::to_string(i)));
            EXPECT_TRUE(b->close());
        });
        for (int i = 0; i < 2000; ++i)
            a->post(JavaMessage::warning("run A report " + std::to_string(i)));
        EXPECT_TRUE(a->close());
        second.join();
        const std::string text = readWholeFile(path);
        EXPECT_TRUE(text == (overwrite ? blockB : blockA + blockB)) << overwrite << "\n" << text.substr(0, 200);
    }
}

// A report file that is one of the run's inputs is refused by its name and left as it was. With a link
// flipped between a harmless file and the input by another thread, the descriptor check refuses whatever
// the name showed before the open: the input is never emptied nor written.
TEST(EntryReportFile, InputIsNeverOpenedForTheReports)
{
    bmtest::TempDir folder("report_file_input_");
    const std::string source = folder.write("Main.java", "class Main { }\n");
    const std::string harmless = folder.write("harmless.txt", "");
    RunInputs inputs;
    inputs.addFile(source, RunInputs::Kind::Source);
    ReportFileStrategy::Opened refused = ReportFileStrategy::open(source, true, inputs);
    EXPECT_EQ(refused.descriptor, -1);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.problem, "it is one of the run's sources");

    const std::string link = folder / "rep";
    const std::string next = folder / "rep.next";
    std::atomic<bool> done{false};
    std::thread flipper([&] {
        for (bool toSource = true; !done; toSource = !toSource) {
            ::unlink(next.c_str());
            if (::symlink(toSource ? source.c_str() : harmless.c_str(), next.c_str()) == 0)
                ::rename(next.c_str(), link.c_str());
        }
    });
    int opened = 0;
    for (int i = 0; i < 2000; ++i) {
        ReportFileStrategy::Opened attempt = ReportFileStrategy::open(link, true, inputs);
        if (attempt.descriptor < 0)
            continue;
        ++opened;
        std::ostringstream fallback;
        ReportFileStrategy sink(attempt.descriptor, link, fallback);
        sink.format(MessageFormatLookup::create("message"));
        sink.post(JavaMessage::warning("report"));
        EXPECT_TRUE(sink.close());
    }
    done = true;
    flipper.join();
    EXPECT_EQ(readWholeFile(source), "class Main { }\n");
    EXPECT_GT(opened, 0);
}

// A FIFO named as the report file is written where it stands: its reader gets the reports and it stays a
// FIFO.
TEST(EntryReportFile, FifoReportFileStaysAFifo)
{
    bmtest::TempDir folder("report_file_fifo_");
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = readWholeFile(fifo); });
    std::ostringstream fallback;
    auto sink = reportFileAt(fifo, true, fallback);
    sink->post(JavaMessage::warning("one"));
    EXPECT_TRUE(sink->close());
    reader.join();
    EXPECT_EQ(received, "one\n");
    struct stat status { };
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A report file that is the file of standard error, by any of its names, is written through a copy of that
// descriptor: what was written there before stays, and the reports stand in order among what else is
// written there. Named as the stream (/dev/stderr, /dev/fd/2) it is the caller's choice, under no rule of
// the run's files; named by its own name it is still refused when it is one of the run's inputs.
TEST(EntryReportFile, StandardErrorAsTheReportFileKeepsTheOrder)
{
    testing::internal::CaptureStderr();
    // The file standard error writes to while it is captured.
    char captured[4096] = {};
    ssize_t length = ::readlink("/proc/self/fd/2", captured, sizeof captured - 1);
    const std::string capturedFile = length > 0 ? std::string(captured, static_cast<size_t>(length)) : "/dev/stderr";
    std::string expected;
    for (const std::string& name : {std::string("/dev/stderr"), std::string("/dev/fd/2"), capturedFile}) {
        std::fprintf(stderr, "before %s\n", name.c_str());
        RunInputs noInputs;
        ReportFileStrategy::Opened opened = ReportFileStrategy::open(name, true, noInputs);
        EXPECT_TRUE(opened.shared) << name;
        std::ostringstream fallback;
        ReportFileStrategy sink(opened.descriptor, name, fallback, opened.shared);
        sink.format(MessageFormatLookup::create("message"));
        sink.post(JavaMessage::warning("one"));
        std::fprintf(stderr, "between\n");
        sink.post(JavaMessage::error("two"));
        EXPECT_TRUE(sink.close()) << name;
        EXPECT_EQ(fallback.str(), "") << name;
        expected += "before " + name + "\none\nbetween\ntwo\n";

        RunInputs inputs;
        inputs.addFile(capturedFile, RunInputs::Kind::Source);
        ReportFileStrategy::Opened refused = ReportFileStrategy::open(name, true, inputs);
        const bool byItsName = name == capturedFile;
        EXPECT_EQ(refused.descriptor < 0, byItsName) << name;
        EXPECT_EQ(refused.refused, byItsName) << name;
        EXPECT_EQ(refused.problem, byItsName ? "it is one of the run's sources" : "") << name;
        if (refused.descriptor >= 0)
            ::close(refused.descriptor);
    }
    std::fprintf(stderr, "after\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected + "after\n");
}

// The results file named as the report file too: the second output of the run on one file is refused, and
// it neither waits for the process itself (which holds the lock through the report file) nor says it
// waits; the report file opened again does not wait for itself either. Once the report file is closed its
// lock is gone: a lock another process takes then is waited for, and the wait is said once.
TEST(EntryReportFile, SecondOutputOnTheFileWaitsOnlyForAnotherProcess)
{
    bmtest::TempDir folder("report_file_twice_");
    const std::string path = folder.write("both.txt", "earlier run\n");
    RunInputs inputs;
    testing::internal::CaptureStderr();
    ReportFileStrategy::Opened report = ReportFileStrategy::open(path, true, inputs);
    ASSERT_GE(report.descriptor, 0) << report.problem;
    ASSERT_EQ(::write(report.descriptor, "report\n", 7), 7);
    RunInputs::Output results = inputs.openOutput("results file", path, false, 0666, true, true);
    EXPECT_EQ(results.descriptor, -1);
    EXPECT_TRUE(results.refused);
    EXPECT_EQ(results.problem, "it is the run's report file");
    RunInputs::Output reopened = inputs.openOutput("report file", path, true, 0666, true, false);
    EXPECT_GE(reopened.descriptor, 0) << reopened.problem;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(readWholeFile(path), "report\n");
    ::close(reopened.descriptor);
    ::close(report.descriptor);
    // The report file's number now stands for another file.
    int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(null, 0);
    const int placeholder = ::dup2(null, report.descriptor);
    ::close(null);
    ASSERT_EQ(placeholder, report.descriptor);

    // Another process takes the lock and holds it until the pipe it reads is closed.
    int taken[2];
    int release[2];
    ASSERT_EQ(::pipe2(taken, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(release, O_CLOEXEC), 0);
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(taken[0]);
        ::close(release[1]);
        int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        char byte = descriptor >= 0 && ::flock(descriptor, LOCK_EX) == 0 ? 'y' : 'n';
        if (::write(taken[1], &byte, 1) != 1)
            ::_exit(1);
        while (::read(release[0], &byte, 1) > 0) { }
        ::_exit(0);
    }
    ::close(taken[1]);
    ::close(release[0]);
    char byte = 'n';
    EXPECT_EQ(::read(taken[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    ::close(taken[0]);
    testing::internal::CaptureStderr();
    char captured[4096] = {};
    ssize_t length = ::readlink("/proc/self/fd/2", captured, sizeof captured - 1);
    const std::string said = "brightmossjava: waiting for report file " + path + ": another process holds its lock\n";
    std::thread later([&] {
        RunInputs::Output again = inputs.openOutput("report file", path, false, 0666, true, true);
        EXPECT_GE(again.descriptor, 0) << again.problem;
        ::close(again.descriptor);
    });
    // The poll gives up after a minute, so that an open that never says it waits cannot hang the test.
    for (int i = 0; i < 6000 && length > 0 && readWholeFile(std::string(captured, length)) != said; ++i)
        ::usleep(10000);
    ::close(release[1]);
    later.join();
    int status = -1;
    EXPECT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), said);
    ::close(placeholder);
}

// A report file that takes reports only in place of a failed results file (the test tool's run) lets the
// results file open it, without waiting for the process itself: the results file empties it and writes it
// when the report file was emptied too, and is refused where the report file keeps an earlier run's text
// (reportoverwrite off), which then stays. No other output shares it: the timing log is refused in both.
TEST(EntryReportFile, StandInReportFileLetsOnlyTheResultsFileOpenIt)
{
    struct Row {
        bool overwrite;              // the report file emptied at its open
        std::string resultsProblem;  // "" for the results file written
        std::string written;         // what the file holds once the results file wrote "I:1\n" (if it could)
    } rows[] = {
        {true, "", "I:1\n"},
        {false, "it is the run's report file", "earlier run\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.overwrite ? "reportoverwrite on" : "reportoverwrite off");
        bmtest::TempDir folder("report_file_stand_in_");
        const std::string path = folder.write("both.txt", "earlier run\n");
        RunInputs inputs;
        testing::internal::CaptureStderr();
        ReportFileStrategy::Opened report = ReportFileStrategy::open(path, row.overwrite, inputs);
        ASSERT_GE(report.descriptor, 0) << report.problem;
        inputs.noteStandIn(report.descriptor, "results file");
        RunInputs::Output log = inputs.openOutput("timing log", path, true, 0664, false, false, false);
        EXPECT_EQ(log.descriptor, -1);
        EXPECT_TRUE(log.refused);
        EXPECT_EQ(log.problem, "it is the run's report file");
        RunInputs::Output results = inputs.openOutput("results file", path, false, 0666, true, true);
        EXPECT_EQ(results.problem, row.resultsProblem);
        EXPECT_EQ(results.refused, !row.resultsProblem.empty());
        if (results.descriptor >= 0) {
            EXPECT_EQ(::write(results.descriptor, "I:1\n", 4), 4);
            ::close(results.descriptor);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(readWholeFile(path), row.written);
        ::close(report.descriptor);
    }
}

}  // namespace
