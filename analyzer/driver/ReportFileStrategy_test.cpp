// The report file sink: what reaches the file, and what happens at the first write that fails.
#include "ReportFileStrategy.h"

#include "JavaMessage.h"
#include "MessageFormatNodes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EntryReportFile, WritesEachReportAndClosesOnce)
{
    bmtest::TempDir folder("report_file_");
    const std::string path = folder / "out.txt";
    std::ofstream file(path);
    std::ostringstream fallback;
    ReportFileStrategy sink(file, "out.txt", fallback);
    sink.format(MessageFormatLookup::create("message"));
    testing::internal::CaptureStderr();
    sink.post(JavaMessage::warning("one"));
    sink.post(JavaMessage::error("two"));
    EXPECT_TRUE(sink.close());
    EXPECT_TRUE(sink.close());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(sink.failed());
    EXPECT_EQ(readAll(path), "one\ntwo\n");
    EXPECT_EQ(fallback.str(), "");
}

TEST(EntryReportFile, FirstFailedWriteIsNamedAndTheRestGoToTheFallback)
{
    std::ofstream file("/dev/full");
    ASSERT_TRUE(file.is_open());
    std::ostringstream fallback;
    ReportFileStrategy sink(file, "/dev/full", fallback);
    sink.format(MessageFormatLookup::create("message"));
    testing::internal::CaptureStderr();
    sink.post(JavaMessage::warning("one"));
    sink.post(JavaMessage::warning("two"));
    EXPECT_FALSE(sink.close());
    // Said once, whatever fails after it.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "brightmossjava: cannot write report file /dev/full: No space left on device\n");
    EXPECT_TRUE(sink.failed());
    EXPECT_EQ(fallback.str(), "one\ntwo\n");
}

}  // namespace
