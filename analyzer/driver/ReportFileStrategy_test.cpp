// The report file sink: what reaches the file, and what happens at the first write that fails.
#include "ReportFileStrategy.h"

#include "FullDevice.h"
#include "JavaMessage.h"
#include "MessageFormatNodes.h"
#include "PathWrite.h"
#include "TempDir.h"
#include "CapturedRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

// The sink of a report file at path, opened as the driver opens it, with the message as its layout.
std::unique_ptr<ReportFileStrategy> reportFileAt(const std::string& path, bool overwrite, std::ostream& fallback)
{
    int descriptor = -1;
    EXPECT_EQ(pathwrite::openInPlace(path.c_str(), true, 0664, descriptor), 0) << path;
    auto sink = std::make_unique<ReportFileStrategy>(descriptor, overwrite, path, fallback);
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
    for (bool keptForTheClose : {false, true}) {
        std::ofstream file(bmtest::FULL_DEVICE);
        ASSERT_TRUE(file.is_open());
        std::ostringstream fallback;
        std::unique_ptr<ReportFileStrategy> sink =
            keptForTheClose ? reportFileAt(bmtest::FULL_DEVICE, false, fallback)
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

// A report file takes the run's reports at the close, in one piece: emptied first with overwrite, appended to
// without; nothing reaches it before the close.
TEST(EntryReportFile, ReportFileTakesTheRunsReportsWholeAtTheClose)
{
    bmtest::TempDir folder("report_file_whole_");
    for (bool overwrite : {true, false}) {
        const std::string path = folder.write(overwrite ? "overwritten" : "appended", "earlier run\n");
        std::ostringstream fallback;
        auto sink = reportFileAt(path, overwrite, fallback);
        sink->post(JavaMessage::warning("one"));
        sink->post(JavaMessage::error("two"));
        EXPECT_EQ(readWholeFile(path), "earlier run\n") << overwrite;
        EXPECT_TRUE(sink->close());
        EXPECT_EQ(readWholeFile(path), overwrite ? "one\ntwo\n" : "earlier run\none\ntwo\n");
        EXPECT_EQ(fallback.str(), "");
    }
}

// Two sinks on one file, closed from two threads at once: each run's reports stand together in the file.
TEST(EntryReportFile, TwoRunsOnOneFileEachLeaveTheirReportsWhole)
{
    bmtest::TempDir folder("report_file_two_");
    const std::string path = folder / "shared";
    std::ostringstream fallbackA;
    std::ostringstream fallbackB;
    auto a = reportFileAt(path, false, fallbackA);
    auto b = reportFileAt(path, false, fallbackB);
    std::string blockA;
    std::string blockB;
    for (int i = 0; i < 2000; ++i) {
        const std::string lineA = "run A report " + std::to_string(i);
        const std::string lineB = "run B report " + std::to_string(i);
        a->post(JavaMessage::warning(lineA));
        b->post(JavaMessage::warning(lineB));
        blockA += lineA + "\n";
        blockB += lineB + "\n";
    }
    std::thread closeA([&] { EXPECT_TRUE(a->close()); });
    std::thread closeB([&] { EXPECT_TRUE(b->close()); });
    closeA.join();
    closeB.join();
    const std::string text = readWholeFile(path);
    EXPECT_TRUE(text == blockA + blockB || text == blockB + blockA) << text.substr(0, 200);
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

}  // namespace
