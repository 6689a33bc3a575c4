// End-to-end tests of the viewer sink against the stand-in viewer over loopback: the opening records,
// the message records, a link that breaks, and a run without any viewer.
#include "QuellTestSupport.h"

#include "JavaMessage.h"
#include "MessageFormatNodes.h"
#include "QuellStrategy.h"
#include "ScopedEnv.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

using QuellStrategyTest = QuellTest;

// A violation as the rules post it: the Java message keys and the location keys.
class ViolationMessage : public JavaMessage {
public:
    ViolationMessage(std::string text, std::map<std::string, std::string> keys)
        : JavaMessage(false, std::move(text)), keys_(std::move(keys))
    { }
    // The map is asked first and the base class second, so "message" still finds the text given to
    // the constructor, and a location key left out of the map stays unknown.
    bool lookup(std::string key, std::string& value) const override
    {
        auto it = keys_.find(key);
        if (it == keys_.end())
            return JavaMessage::lookup(key, value);
        value = it->second;
        return true;
    }

private:
    std::map<std::string, std::string> keys_;
};

// Without a line the key is absent rather than empty, which is what makes the layout print
// <UNKNOWN:line>.
Message exampleViolation(bool withLine = true)
{
    std::map<std::string, std::string> keys{
        {"item", "RULE"}, {"file", "/a/B.java"}, {"class", "B"}, {"error description", "D"}, {"severity", "3"}};
    if (withLine)
        keys["line"] = "7";
    return Message(new ViolationMessage("M", keys));
}

// Starts without "<" and ends without ">", so the expected strings around it must supply both.
std::string hostAndPid() { return std::string(VL_gethostname()) + "><Today><Now><" + std::to_string(getpid()); }

// The two counted texts of a message record.
std::pair<std::string, std::string> messageTexts(const std::vector<char>& record)
{
    // Skips the record's own int32 length.
    size_t at = 4;
    std::string a = countedText(record, &at);
    std::string b = countedText(record, &at);
    EXPECT_EQ(at, record.size());
    // The 10 is two int32 counts and two NULs: texts of 5 and 3 bytes give a length of 18, in a
    // record of 22 bytes because the length does not count itself.
    EXPECT_EQ(static_cast<size_t>(recordInt(record, 0)), a.size() + b.size() + 10);
    return {a, b};
}

// Reads a record that holds a counted tag text, an entry count, a byte size and then
// NUL-terminated texts. The count is handed back unchecked, since for a command line it may differ
// from the number of texts found.
std::vector<std::string> arrayTexts(const std::vector<char>& record, std::string* tagText, int32_t* count)
{
    size_t at = 4;
    *tagText = countedText(record, &at);
    *count = recordInt(record, at);
    int32_t size = recordInt(record, at + 4);
    at += 8;
    // The byte size must cover exactly the rest of the record, so nothing may follow the texts.
    EXPECT_EQ(at + static_cast<size_t>(size), record.size());
    std::vector<std::string> texts;
    while (at < record.size()) {
        std::string text(record.data() + at);
        texts.push_back(text);
        // Steps over the text and its NUL: "A.java" moves on by 7.
        at += text.size() + 1;
    }
    return texts;
}

TEST_F(QuellStrategyTest, HostNameIsReadOnce)
{
    char host[257] = {0};
    ASSERT_EQ(gethostname(host, 256), 0);
    EXPECT_STREQ(VL_gethostname(), host);
    // Compares the two pointers, not the characters: both calls must return the same static
    // buffer.
    EXPECT_EQ(VL_gethostname(), VL_gethostname());
}

TEST_F(QuellStrategyTest, LayoutAndStackTraceTexts)
{
    QuellStrategy sink;  // layout only
    EXPECT_FALSE(sink.isConnected());
    struct Row {
        // Each row pairs a message with its layout text and its stack-trace text. The rows cover
        // all keys present, only the line missing, and a plain warning with no location keys,
        // where the layout names each unknown key but the trace leaves the places empty.
        Message m;
        std::string a;
        std::string b;
    } rows[] = {
        {exampleViolation(), "<tkv-RULE></a/B.java><7><B><D><3><" + hostAndPid() + "><Velmoria Builtin>",
         "<BEGINSTACKTRACE>\nM\n</a/B.java:7>    B.java:7\n<ENDSTACKTRACE>"},
        {exampleViolation(false),
         "<tkv-RULE></a/B.java><<UNKNOWN:line>><B><D><3><" + hostAndPid() + "><Velmoria Builtin>",
         "<BEGINSTACKTRACE>\nM\n</a/B.java:>    B.java:\n<ENDSTACKTRACE>"},
        {JavaMessage::warning("plain"),
         "<tkv-<UNKNOWN:item>><<UNKNOWN:file>><<UNKNOWN:line>><<UNKNOWN:class>><<UNKNOWN:error description>>"
         "<<UNKNOWN:severity>><" +
             hostAndPid() + "><Velmoria Builtin>",
         "<BEGINSTACKTRACE>\nplain\n<:>    :\n<ENDSTACKTRACE>"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(sink.layoutText(row.m), row.a);
        EXPECT_EQ(QuellStrategy::stackTraceText(row.m), row.b);
    }
    sink.post(exampleViolation());  // no link: nothing happens
}

TEST_F(QuellStrategyTest, OpeningRecordsAndOneRecordPerMessage)
{
    bmtest::ScopedEnv apiKey("QUELL_TEST_API_KEY", "do-not-send");
    bmtest::ScopedEnv plain("QUELL_TEST_PLAIN", "visible");
    QuellStandIn viewer(taggedOptions());
    ASSERT_TRUE(viewer.listening());
    // Must come before the sink is built, because its constructor already connects.
    _quell_set_port(viewer.port());
    char program[] = "brightmossjava";
    char file[] = "A.java";
    char* argv[] = {program, file, nullptr};
    {
        // Passes an argc of 3 for two arguments and the closing null, so that the count sent can
        // be told apart from the texts sent. Leaving this block destroys the sink and closes the
        // link, which the wait below depends on.
        QuellStrategy sink("BrightmossJava", tag, 2, 3, argv);
        ASSERT_TRUE(sink.isConnected());
        sink.post(exampleViolation());
        sink.post(exampleViolation(false));
    }
    ASSERT_TRUE(viewer.waitForEndedSessions(1));
    QuellSession session = viewer.sessions()[0];
    // The login is taken from the received text itself, so this comparison does not check it; the
    // other fields are compared with known values.
    EXPECT_EQ(session.handshakeText, "quell-1/javatessel/unknown|<><-1><><>|<BrightmossJava><" +
                                         std::to_string(getuid()) + "><" +
                                         quellHandshakeField(session.handshakeText, 2) + "><" + tag + "><byFile>");
    // The first five numbers are the lengths of quell-1, javatessel, unknown, byFile and
    // BrightmossJava, 44 together; a 9-character tag gives 44 + 9 + 256 = 309. Changing one of
    // those strings changes this sum.
    EXPECT_EQ(session.handshake.size(), 7u + 10 + 7 + 6 + 14 + tag.size() + 256);
    // Two headers, the directory, the command line, the environment and the two messages; the
    // indexes below rely on this order.
    ASSERT_EQ(session.records.size(), 7u);

    std::string pid = std::to_string(getpid());
    for (int i = 0; i < 2; ++i) {
        size_t at = 4;
        std::string header = countedText(session.records[static_cast<size_t>(i)], &at);
        std::string prefix = "<BrightmossJava><" + pid + "><" + tag + "><";
        // Only the start of each header is compared; what follows the tag is left open.
        EXPECT_EQ(header.substr(0, prefix.size()), prefix) << i;
    }

    size_t at = 4;
    EXPECT_EQ(countedText(session.records[2], &at), "<cwd><" + tag + "><0><><><tarrow><><><" + pid + ">\n");
    // The position carries on from the tag text just read, so this is the second text of the same
    // record.
    EXPECT_EQ(countedText(session.records[2], &at), Files::cwd());

    std::string tagText;
    int32_t count = 0;
    std::vector<std::string> texts = arrayTexts(session.records[3], &tagText, &count);
    EXPECT_EQ(tagText, "<command line><" + tag + "><0><><><tarrow><><><" + pid + ">\n");
    EXPECT_EQ(count, 3);  // argc, whatever argv holds
    // The texts stop at the null entry of argv, although the count says 3.
    EXPECT_EQ(texts, (std::vector<std::string>{"brightmossjava", "A.java"}));

    texts = arrayTexts(session.records[4], &tagText, &count);
    EXPECT_EQ(tagText, "<environment><" + tag + "><0><><><tarrow><><><" + pid + ">\n");
    EXPECT_EQ(count, static_cast<int32_t>(texts.size()));
    // Shows that ordinary variables do get through; without it, an empty environment record would
    // also pass the check for the hidden value.
    bool plainSent = false;
    for (const std::string& entry : texts) {
        EXPECT_EQ(entry.find("do-not-send"), std::string::npos);
        plainSent = plainSent || entry == "QUELL_TEST_PLAIN=visible";
    }
    EXPECT_TRUE(plainSent);

    auto [a, b] = messageTexts(session.records[5]);
    EXPECT_EQ(a, "<tkv-RULE></a/B.java><7><B><D><3><" + hostAndPid() + "><Velmoria Builtin>");
    EXPECT_EQ(b, "<BEGINSTACKTRACE>\nM\n</a/B.java:7>    B.java:7\n<ENDSTACKTRACE>");
    auto [a2, b2] = messageTexts(session.records[6]);
    EXPECT_NE(a2.find("<<UNKNOWN:line>>"), std::string::npos);
    EXPECT_EQ(b2, "<BEGINSTACKTRACE>\nM\n</a/B.java:>    B.java:\n<ENDSTACKTRACE>");
}

TEST_F(QuellStrategyTest, BrokenLinkIsClosedAndLaterPostsDropped)
{
    QuellViewerOptions options = taggedOptions();
    options.closeAfterRecords = 5;  // the viewer leaves after the opening records
    QuellStandIn viewer(options);
    _quell_set_port(viewer.port());
    char program[] = "brightmossjava";
    char* argv[] = {program, nullptr};
    QuellStrategy sink("BrightmossJava", tag, 2, 1, argv);
    ASSERT_TRUE(sink.isConnected());
    // The post must come after the viewer has dropped the link, or its write could still succeed.
    ASSERT_TRUE(viewer.waitForEndedSessions(1));
    sink.post(exampleViolation());  // the viewer reset the link: this write fails
    EXPECT_FALSE(sink.isConnected());
    // The link is now null and no fallback is set, so this post returns without writing.
    sink.post(exampleViolation());  // the run goes on
    // Still the five opening records: neither post reached the viewer.
    EXPECT_EQ(viewer.sessions()[0].records.size(), 5u);
}

// With a fallback (the analyser's standard error), a link that breaks mid-run is said once and the report
// whose write failed, and every later one, reach the fallback.
TEST_F(QuellStrategyTest, BrokenLinkSendsTheRestToTheFallback)
{
    QuellViewerOptions options = taggedOptions();
    options.closeAfterRecords = 5;
    QuellStandIn viewer(options);
    _quell_set_port(viewer.port());
    char program[] = "brightmossjava";
    char* argv[] = {program, nullptr};
    QuellStrategy sink("BrightmossJava", tag, 2, 1, argv);
    ASSERT_TRUE(sink.isConnected());
    std::ostringstream fallbackText;
    StreamStrategy fallback(fallbackText);
    // With only the message text in the format, each report reaching the fallback adds exactly "M"
    // and a newline.
    fallback.format(MessageFormatLookup::create("message"));
    sink.setFallback(&fallback, "lost the viewer");
    ASSERT_TRUE(viewer.waitForEndedSessions(1));
    testing::internal::CaptureStderr();
    sink.post(exampleViolation());  // the viewer reset the link: this write fails
    sink.post(exampleViolation());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sink.isConnected());
    // Checks just the start, because the reason in parentheses is the system's error text and may
    // vary.
    EXPECT_EQ(said.rfind("lost the viewer (", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // Two lines: the report whose write failed is not lost, and the next one goes straight to the
    // fallback.
    EXPECT_EQ(fallbackText.str(), "M\nM\n");
}

TEST_F(QuellStrategyTest, WithoutAViewerNothingIsSentOrReported)
{
    // The base port is one this test holds without listening, so links to it are refused, and no
    // viewer program is installed to be started.
    _quell_set_viewer("quell", refusing.number());
    char program[] = "brightmossjava";
    char* argv[] = {program, nullptr};
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    {
        QuellStrategy sink("BrightmossJava", "", 10, 1, argv);
        EXPECT_FALSE(sink.isConnected());
        // The owner is told where the viewer was looked for and why it was not reached.
        const std::string cannotStart =
            " (and cannot start " + dir + "/bin." + architecture + "/quell: No such file or directory)";
        EXPECT_TRUE(sink.connectFailure().starts_with("on ports ")) << sink.connectFailure();
        EXPECT_TRUE(sink.connectFailure().ends_with(cannotStart)) << sink.connectFailure();
        sink.post(exampleViolation());
        // Connecting again on the same sink fails in the same quiet way.
        EXPECT_FALSE(sink.connect("BrightmossJava", "", 10));
    }
    // The reason stays in connectFailure(); neither the sink nor the client prints it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(QuellStrategyTest, StartsTheViewerProgramWhenNoneListens)
{
    std::string log = startableViewer();
    char program[] = "brightmossjava";
    char* argv[] = {program, nullptr};
    {
        // Up to 40 retries at the 250 ms set by startableViewer allow about 10 seconds for the
        // program to start.
        QuellStrategy sink("BrightmossJava", tag, 40, 1, argv);
        ASSERT_TRUE(sink.isConnected());
        sink.post(exampleViolation());
    }
    // The program writes its log once the link closes, at the end of the block above, and renames
    // it into place, so a log that exists is complete.
    ASSERT_TRUE(waitForFile(log));
    QuellSession session;
    ASSERT_TRUE(quellParseLog(readAll(log), session));
    EXPECT_EQ(quellHandshakeField(session.handshakeText, 0), "BrightmossJava");
    ASSERT_EQ(session.records.size(), 6u);  // two headers, directory, command line, environment, message
    EXPECT_EQ(messageTexts(session.records[5]).second,
              "<BEGINSTACKTRACE>\nM\n</a/B.java:7>    B.java:7\n<ENDSTACKTRACE>");
}

}  // namespace
