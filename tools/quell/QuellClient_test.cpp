// End-to-end tests of the viewer client against the stand-in viewer over loopback: handshake, reply
// threshold, port scanning, QUELL_PORT, starting the viewer, and the exact bytes of every record kind.
#include "QuellTestSupport.h"

#include "User.h"
#include "ssbuf.h"

#include <arpa/inet.h>
#include <climits>
#include <pwd.h>
#include <sys/socket.h>

namespace {

using QuellClientTest = QuellTest;

// Spells out the handshake text by hand so that the client's own builder is checked against
// something independent. The user id and login name are those of the running process, so the text
// differs between users. With any set, "any: " goes directly before the login name, inside the
// same pair of brackets.
std::string expectedHandshake(const std::string& client, const std::string& tag, bool any, const char* w1,
                              const char* w2, const char* w3, const char* w4)
{
    return std::string(w1) + "/" + w2 + "/" + w3 + "|<><-1><><>|<" + client + "><" + std::to_string(getuid()) + "><" +
           (any ? "any: " : "") + User::thisUser().name() + "><" + tag + "><" + w4 + ">";
}

// The caller owns the returned buffer and must release it with ssbuf_destroy.
ssbuf* textBuffer(const char* text)
{
    ssbuf* b = ssbuf_create();
    ssprintf(b, "%s", text);
    return b;
}

TEST_F(QuellClientTest, HandshakeBlockTextAndSize)
{
    std::vector<char> block =
        _quell_handshake_block("BrightmossJava", "", "quell-1", "javatessel", "unknown", "byFile", false);
    // The size is the lengths of the client name, the tag and the four words plus 256: 14 + 0 + 7
    // + 10 + 7 + 6 = 44, and 44 + 256 = 300. The user id, login name and punctuation are not
    // counted and have to fit in the 256.
    EXPECT_EQ(block.size(), 300u);
    EXPECT_EQ(std::string(block.data()),
              expectedHandshake("BrightmossJava", "", false, "quell-1", "javatessel", "unknown", "byFile"));
    // The text stops at the first NUL and the rest of the block must be zero too, since the whole
    // block goes over the link and stray bytes would travel with it.
    size_t textLength = std::strlen(block.data());
    for (size_t i = textLength; i < block.size(); ++i)
        ASSERT_EQ(block[i], '\0') << i;

    std::vector<char> any = _quell_handshake_block("c", "t", "w1", "w2", "w3", "w4", true);
    // Four words of two letters, a one-letter client and a one-letter tag give 8 + 1 + 1 + 256 =
    // 266. The "any: " mark adds nothing to the size; it is taken out of the 256.
    EXPECT_EQ(any.size(), 2u * 4 + 1 + 1 + 256);
    EXPECT_EQ(std::string(any.data()), expectedHandshake("c", "t", true, "w1", "w2", "w3", "w4"));
    // The stand-in computes the same size from the text alone.
    EXPECT_EQ(quellHandshakeSize(std::string(any.data())), any.size());
}

TEST_F(QuellClientTest, HandshakeBlockGrowsForALongLoginName)
{
    // Changing to another user id needs root, and the id must have no password entry or the name
    // would not come from USER. The body runs in a child process, so neither the changed
    // environment nor the dropped user id reaches the other tests. It exits with 2 when setuid
    // fails, 1 when the block is wrong and 0 when it is right.
    if (getuid() != 0 || getpwuid(54321) != nullptr)
        GTEST_SKIP() << "needs root and a user id without a password entry";
    // A user without a password entry takes its name from USER; a long one must not overrun the block.
    EXPECT_EXIT(
        {
            std::string login(400, 'u');
            setenv("USER", login.c_str(), 1);
            if (setuid(54321) != 0)
                std::exit(2);
            std::vector<char> block = _quell_handshake_block("c", "", "w", "w", "w", "w", true);
            std::string text(block.data());
            bool whole = text.find(login) != std::string::npos && block.size() == text.size() + 1 && text.back() == '>';
            std::exit(whole ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(QuellClientTest, ReplyBelowTheThresholdIsRefusedAndTheThresholdAccepted)
{
    // The rows sit on both sides of the threshold, and 0 and -1 are refused as well. The reply is
    // a signed number, so a negative one must not pass as a large one.
    struct Row {
        int32_t reply;
        bool accepted;
    } rows[] = {{QUELL_ACCEPT_THRESHOLD - 1, false},
                {QUELL_ACCEPT_THRESHOLD, true},
                {QUELL_ACCEPT_THRESHOLD + 1, true},
                {0, false},
                {-1, false}};
    for (const Row& row : rows) {
        QuellViewerOptions options = taggedOptions();
        options.reply = row.reply;
        QuellStandIn viewer(options);
        ASSERT_TRUE(viewer.listening());
        _quell_set_port(viewer.port());
        quell_connection* link =
            _quell_net_connect("client", tag.c_str(), 2, "quell-1", "javatessel", "unknown", "byFile");
        EXPECT_EQ(link != nullptr, row.accepted) << row.reply;
        EXPECT_EQ(_quell_is_valid_connection(link), row.accepted ? 1 : 0);
        // A refusal says where the viewer was looked for and which listener refused (a listener of a test
        // running alongside, on a port above, may be the one named).
        const std::string where = "on ports " + std::to_string(viewer.port()) + " to " +
                                  std::to_string(viewer.port() + 9) + ": the listener on port ";
        if (row.accepted)
            EXPECT_EQ(_quell_failure(), "");
        else
            EXPECT_TRUE(_quell_failure().starts_with(where)) << _quell_failure();
        // An accepted link keeps the reply it was given, and uses one socket for both directions,
        // hence the equal descriptors. The pipe link further down has two different ones.
        if (link) {
            EXPECT_EQ(link->reply, row.reply);
            EXPECT_EQ(link->readfd, link->writefd);
            EXPECT_EQ(link->remote, 0);
        }
        // Refused rows pass a null link here, which _quell_close takes and answers with 0, as the
        // last line of the test checks.
        _quell_close(link);
        ASSERT_TRUE(viewer.waitForEndedSessions(1));
        std::vector<QuellSession> sessions = viewer.sessions();
        ASSERT_GE(sessions.size(), 1u);
        EXPECT_EQ(sessions[0].handshakeText,
                  expectedHandshake("client", tag, false, "quell-1", "javatessel", "unknown", "byFile"));
        // The words "quell-1", "javatessel", "unknown" and "byFile" give 7 + 10 + 7 + 6, the name
        // "client" gives 6, and the tag and the fixed 256 come on top.
        EXPECT_EQ(sessions[0].handshake.size(), 7u + 10 + 7 + 6 + 6 + tag.size() + 256);
    }
    EXPECT_EQ(_quell_is_valid_connection(nullptr), 0);
    EXPECT_EQ(_quell_close(nullptr), 0);
}

TEST_F(QuellClientTest, ScansTheTenPortsAboveTheBase)
{
    // The two ports below the viewer and the ten above it are held refusing, so that no other listener of
    // the machine answers in its place; where a neighbour is taken the viewer is made again elsewhere.
    std::unique_ptr<QuellStandIn> viewer;
    std::vector<std::unique_ptr<bmtest::HeldPort>> neighbours;
    // An attempt counts only when all twelve neighbours are held at once. Any failure empties the
    // list, which keeps the loop going, and after 50 attempts the size check below ends the test.
    for (int attempt = 0; attempt < 50 && neighbours.size() < 12; ++attempt) {
        // Drops the ports held in the last attempt before a new viewer is made, so that they are
        // free again for this one.
        neighbours.clear();
        viewer = std::make_unique<QuellStandIn>(taggedOptions());
        ASSERT_TRUE(viewer->listening());
        // The highest neighbour would lie beyond the last valid port. The list is still empty
        // here, so the loop tries another viewer.
        if (viewer->port() + 10 > 65535)
            continue;
        // Offsets -2 to 10 without 0 make twelve ports. The two below are for the first scan,
        // which starts at the viewer's port minus 2 and finds it on the third try; the ten above
        // are exactly the range of the second scan, which starts at the port plus 1.
        for (int offset = -2; offset <= 10; ++offset) {
            if (offset == 0)
                continue;
            int port = viewer->port() + offset;
            // A range with equal ends asks for this one port and no other.
            neighbours.push_back(std::make_unique<bmtest::HeldPort>(port, port));
            if (!neighbours.back()->held()) {
                neighbours.clear();
                break;
            }
        }
    }
    ASSERT_EQ(neighbours.size(), 12u);
    _quell_set_port(viewer->port() - 2);  // the two ports below are refused
    quell_connection* link = _quell_net_connect("client", tag.c_str(), 2, "a", "b", "c", "d");
    ASSERT_NE(link, nullptr);
    _quell_close(link);
    ASSERT_TRUE(viewer->waitForEndedSessions(1));

    _quell_set_port(viewer->port() + 1);  // above the listener: nothing found
    EXPECT_EQ(_quell_net_connect("client", tag.c_str(), 1, "a", "b", "c", "d"), nullptr);

    // A base port from an option may be any int: the ten ports wrap instead of overflowing.
    _quell_set_port(INT_MAX - 3);
    // Of the ten ports counted from INT_MAX - 3, the first four still fit in an int and the fifth
    // would be one past INT_MAX.
    EXPECT_EQ(_quell_net_connect("client", tag.c_str(), 1, "a", "b", "c", "d"), nullptr);
}

TEST_F(QuellClientTest, SilentListenerIsGivenUpAndSecsZeroWaitsForNoReply)
{
    QuellViewerOptions options = taggedOptions();
    options.silent = true;
    QuellStandIn silent(options);
    ASSERT_TRUE(silent.listening());
    _quell_set_port(silent.port());
    // A short wait in place of the usual seconds keeps the three periods from slowing the test.
    _quell_set_reply_wait_ms(100);
    EXPECT_EQ(_quell_net_connect("client", tag.c_str(), 3, "a", "b", "c", "d"), nullptr);

    // A negative value brings back the usual periods, so that the next connection is governed by
    // its secs argument and not by the 100 ms set above.
    _quell_set_reply_wait_ms(-1);
    QuellStandIn answering(taggedOptions());
    _quell_set_port(answering.port());
    EXPECT_EQ(_quell_net_connect("client", tag.c_str(), 0, "a", "b", "c", "d"), nullptr);
    ASSERT_TRUE(answering.waitForEndedSessions(1));
    EXPECT_FALSE(answering.sessions()[0].handshake.empty());  // the handshake still went out
}

TEST_F(QuellClientTest, QuellPortSettingsAreParsedWithTheirMessages)
{
    // A missing and an empty setting are both refused without a message, as neither is a mistake.
    // The other refused rows each name what is wrong: no colon, a port outside 0 to 32767, or a
    // host that cannot be looked up. A number too large for an int is reported as 2147483647, and
    // text after the digits is ignored, so "3001x" gives 3001.
    struct Row {
        const char* setting;
        bool result;
        int port;  // expected *port (the base 3275 stays when the setting is refused)
        const char* message;
    } rows[] = {
        {nullptr, false, 3275, ""},
        {"", false, 3275, ""},
        {"3276", false, 3275, "invalid QUELL_PORT setting\n"},
        {"localhost:40000", false, 3275, "invalid QUELL_PORT setting: port 40000\n"},
        {"localhost:-1", false, 3275, "invalid QUELL_PORT setting: port -1\n"},
        {"localhost:99999999999", false, 3275, "invalid QUELL_PORT setting: port 2147483647\n"},
        {":3000", false, 3275, "invalid QUELL_PORT setting: gethostbyname(\"\") failed\n"},
        {"127.0.0.1:3000", true, 3000, ""},
        {"localhost:3001x", true, 3001, ""},
        {"127.0.0.1:0", true, 0, ""},
        {"127.0.0.1:32767", true, 32767, ""},
    };
    for (const Row& row : rows) {
        int addr = 0;
        int port = 3275;
        // Fetching the captured text also ends the capture, so it has to be started again for each
        // row.
        testing::internal::CaptureStderr();
        bool result = get_quell_addr(&addr, &port, row.setting);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.message) << (row.setting ? row.setting : "(null)");
        EXPECT_EQ(result, row.result) << (row.setting ? row.setting : "(null)");
        EXPECT_EQ(port, row.port) << (row.setting ? row.setting : "(null)");
        // The address starts at 0 in every row and must come back as the local one even when the
        // setting is refused. Callers can therefore use it without looking at the result.
        EXPECT_EQ(addr, get_locahost_addr());
    }
    // A host part of 1020 characters makes a setting of 1025 in all. It is refused with the plain
    // message, although its port would be acceptable.
    std::string tooLong(1020, 'h');
    tooLong += ":3000";
    int addr = 0;
    int port = 1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(get_quell_addr(&addr, &port, tooLong.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "invalid QUELL_PORT setting\n");
    EXPECT_EQ(get_locahost_addr(), static_cast<int>(htonl(0x7f000001)));
}

TEST_F(QuellClientTest, QuellPortNamesTheViewerAndMarksTheHandshake)
{
    // QUELL_PORT names ports below 32768 only.
    QuellStandIn viewer(taggedOptions(), 20000 + getpid() % 10000, 32767);
    ASSERT_TRUE(viewer.listening());
    int port = viewer.port();
    std::string setting = "127.0.0.1:" + std::to_string(port);
    setenv("QUELL_PORT", setting.c_str(), 1);
    _quell_set_port(1);  // the local scan would find nothing
    quell_connection* link = _quell_net_connect("client", tag.c_str(), 2, "a", "b", "c", "d");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->remote, 0);  // the named host is this one
    _quell_close(link);
    ASSERT_TRUE(viewer.waitForEndedSessions(1));
    // A viewer reached through QUELL_PORT gets the "any: " mark even when the named host is this
    // machine. Compare the fallback test, where the local scan sends none.
    EXPECT_EQ(viewer.sessions()[0].handshakeText, expectedHandshake("client", tag, true, "a", "b", "c", "d"));
}

TEST_F(QuellClientTest, QuellPortWithoutListenerFallsBackToTheLocalPortsOnce)
{
    // The search starts between 20000 and 29999 depending on the process id, so that test
    // processes running side by side seldom try the same ports; id 12345 starts at 22345. The
    // upper end is the highest port that QUELL_PORT may name. The port is held but refuses
    // connections, so nothing else can start listening on it during the test.
    bmtest::HeldPort named(20000 + getpid() % 10000, 32767);
    ASSERT_TRUE(named.held());
    std::string setting = "127.0.0.1:" + std::to_string(named.number());
    setenv("QUELL_PORT", setting.c_str(), 1);
    QuellStandIn viewer(taggedOptions());
    ASSERT_TRUE(viewer.listening());
    _quell_set_port(viewer.port());
    // One capture covers both connections. The expected text holds the notice a single time, which
    // shows that the second connection does not repeat it.
    testing::internal::CaptureStderr();
    quell_connection* first = _quell_net_connect("client", tag.c_str(), 2, "a", "b", "c", "d");
    _quell_close(first);
    ASSERT_TRUE(viewer.waitForEndedSessions(1));
    quell_connection* second = _quell_net_connect("client", tag.c_str(), 2, "a", "b", "c", "d");
    _quell_close(second);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Quell is not listening on '" + setting + "' (check QUELL_PORT setting)\n");
    // The results are checked only after the capture is over and both links are closed; closing a
    // null link does no harm, so a failed connection still shows up here.
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    ASSERT_TRUE(viewer.waitForEndedSessions(2));
    // The local viewer got a plain handshake, without the "any: " mark.
    EXPECT_EQ(viewer.sessions()[0].handshakeText, expectedHandshake("client", tag, false, "a", "b", "c", "d"));
}

TEST_F(QuellClientTest, BadQuellPortIsReportedAndTheLocalPortsTried)
{
    setenv("QUELL_PORT", "somehost:40000", 1);
    QuellStandIn viewer(taggedOptions());
    _quell_set_port(viewer.port());
    testing::internal::CaptureStderr();
    quell_connection* link = _quell_net_connect("client", tag.c_str(), 2, "a", "b", "c", "d");
    // The message is about the port, not the host, although the host name is made up as well.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "invalid QUELL_PORT setting: port 40000\n");
    EXPECT_NE(link, nullptr);
    _quell_close(link);

    setenv("QUELL_PORT", "3276", 1);
    // The changed variable is followed by a reset before the next connection, which must report
    // the new value. The message has no port number this time because "3276" has no colon.
    _quell_reset_port_setting();
    testing::internal::CaptureStderr();
    link = _quell_net_connect("client", tag.c_str(), 2, "a", "b", "c", "d");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "invalid QUELL_PORT setting\n");
    EXPECT_NE(link, nullptr);
    _quell_close(link);
}

TEST_F(QuellClientTest, RecordsCarryTheirExactFraming)
{
    QuellStandIn viewer(taggedOptions());
    _quell_set_port(viewer.port());
    quell_connection* link = _quell_net_connect("client", tag.c_str(), 2, "a", "b", "c", "d");
    ASSERT_NE(link, nullptr);

    ssbuf* a = textBuffer("ab");
    ssbuf* empty = ssbuf_create();
    // A record is a 4-byte length, which does not count itself, followed by its texts. Each text
    // is a 4-byte count, the characters and a NUL, and the count includes the NUL. "ab" takes 4 +
    // 3 and the empty text 4 + 1, so the length is 12 and the record 16 bytes.
    EXPECT_EQ(_quell_xmit_msg(link, a, empty), 16);
    ssbuf* t = textBuffer("t");
    char x[] = "x";
    char yz[] = "yz";
    char* texts[] = {x, yz, nullptr};
    // The array record holds the text "t" (6 bytes), the number of strings (4), the byte count of
    // the strings (4) and "x" and "yz" with their NULs (5). That is 19, and 23 with the length.
    EXPECT_EQ(_quell_xmit_str_array(link, t, 2, texts), 23);
    EXPECT_EQ(_quell_xmit_cmdline(link, t, 5, texts), 23);  // the count goes unchanged
    // For a directory of 4 characters the record takes 4 + 1 + 14 = 19 bytes: the length (4), the
    // text "t" (6), the count (4) and the path with its NUL (5).
    EXPECT_EQ(_quell_xmit_cwd(link, t), static_cast<int>(Files::cwd().size()) + 1 + 14);
    int header = _quell_xmit_header(link, "cl", "tg", 42);
    EXPECT_GT(header, 0);
    // An empty client name is refused before anything is sent. Together with the missing file
    // below it leaves six records, not eight.
    EXPECT_EQ(_quell_xmit_header(link, "", "tg", 42), -1);
    std::string path = dir + "/file.txt";
    {
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the client reads it.
        std::ofstream(path) << "first line\nrest\nof it";
    }
    // The first line and the rest travel as two texts, without the newline between them. Each has
    // 10 characters and needs 5 more for its count and NUL, so the length is 30 and the record 34
    // bytes.
    EXPECT_EQ(_quell_xmit_file(link, path.c_str()), 10 + 10 + 10 + 4);
    EXPECT_EQ(_quell_xmit_file(link, (dir + "/missing").c_str()), -1);
    ssbuf_destroy(a);
    ssbuf_destroy(empty);
    ssbuf_destroy(t);
    _quell_close(link);
    ASSERT_TRUE(viewer.waitForEndedSessions(1));

    std::vector<std::vector<char>> records = viewer.sessions()[0].records;
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0], bytesOf({12, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 0, 1, 0, 0, 0, 0}));
    std::vector<char> array = bytesOf({19, 0, 0, 0, 2, 0, 0, 0, 't', 0, 2, 0, 0, 0, 5, 0, 0, 0, 'x', 0, 'y', 'z', 0});
    EXPECT_EQ(records[1], array);
    // Bytes 0 to 3 are the length, 4 to 9 the text "t", and the number of strings starts at byte
    // 10. It is the one difference between the array record and the command line record.
    array[10] = 5;
    EXPECT_EQ(records[2], array);

    std::string cwd = Files::cwd();
    // Reading starts behind the 4-byte length. Each countedText call moves the position on, and
    // the final comparison with the record size proves that nothing is left over.
    size_t at = 4;
    EXPECT_EQ(recordInt(records[3], 0), static_cast<int32_t>(1 + cwd.size() + 10));
    EXPECT_EQ(countedText(records[3], &at), "t");
    int32_t count = 0;
    EXPECT_EQ(countedText(records[3], &at, &count), cwd);
    EXPECT_EQ(count, static_cast<int32_t>(cwd.size() + 2));  // the directory's count says c + 2
    EXPECT_EQ(at, records[3].size());

    at = 4;
    std::string text = countedText(records[4], &at, &count);
    EXPECT_EQ(recordInt(records[4], 0), static_cast<int32_t>(text.size() + 5));
    EXPECT_EQ(count, static_cast<int32_t>(text.size() + 2));
    EXPECT_EQ(at, records[4].size());
    // One byte more than gethostname may fill keeps the name terminated even when it is cut off.
    char host[257] = {0};
    gethostname(host, 256);
    std::string prefix = "<cl><42><tg><" + std::to_string(getuid()) + "><" + host + "><";
    // Only the fields up to the host are compared; of what follows, just the closing bracket is
    // checked.
    EXPECT_EQ(text.substr(0, prefix.size()), prefix);
    EXPECT_EQ(text.back(), '>');
    EXPECT_EQ(header, static_cast<int>(records[4].size()));

    at = 4;
    EXPECT_EQ(recordInt(records[5], 0), 30);
    EXPECT_EQ(countedText(records[5], &at), "first line");
    EXPECT_EQ(countedText(records[5], &at), "rest\nof it");
    EXPECT_EQ(at, records[5].size());
}

TEST_F(QuellClientTest, SendsOnAClosedLinkFailWithoutEndingTheProcess)
{
    QuellViewerOptions options = taggedOptions();
    options.closeAfterRecords = 1;
    QuellStandIn viewer(options);
    _quell_set_port(viewer.port());
    // _quell_open ignores SIGPIPE, and sends the first header record.
    quell_connection* link = _quell_open("client", tag.c_str(), 0, 2, "a", "b", "c", "d");
    ASSERT_NE(link, nullptr);
    // A session is marked as ended after its descriptor is closed, so from here on the sends
    // really meet a dropped link.
    ASSERT_TRUE(viewer.waitForEndedSessions(1));
    EXPECT_EQ(viewer.sessions()[0].records.size(), 1u);
    ssbuf* a = textBuffer("after");
    int result = 0;
    // The system may still take a write before it reports the broken link, so a few sends are
    // allowed until one fails.
    for (int i = 0; i < 5 && result != -1; ++i)
        result = _quell_xmit_msg(link, a, a);
    EXPECT_EQ(result, -1);
    ssbuf_destroy(a);
    _quell_close(link);
    EXPECT_EQ(_quell_write(-1, "x", 1), -1);
    char buffer[4];
    EXPECT_EQ(_quell_read(-1, buffer, 4), -1);
}

TEST_F(QuellClientTest, AnyNumberOfSecondsWaitsForTheReply)
{
    // The usual periods of secs, secs - 1, ... seconds, for a secs far beyond what a second count in
    // milliseconds can hold: the reply that is already there is read at once.
    _quell_set_reply_wait_ms(-1);
    // A socket pair takes the viewer's place. The reply is written before the client asks for it
    // and waits in the socket, and nobody needs to read the handshake, which fits in the socket's
    // buffer.
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    int32_t reply = QUELL_ACCEPT_THRESHOLD;
    ASSERT_EQ(_quell_write(fds[1], reinterpret_cast<const char*>(&reply), 4), 4);
    EXPECT_EQ(validate_connection(fds[0], fds[0], "client", "", INT_MAX, "a", "b", "c", "d", false),
              QUELL_ACCEPT_THRESHOLD);
    close(fds[0]);
    close(fds[1]);
}

TEST_F(QuellClientTest, ReadGivesUpAfterThreeEmptyReads)
{
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ASSERT_EQ(_quell_write(fds[1], "abc", 3), 3);
    // What was written before the close can still be read; after those three bytes each read finds
    // the end of the link.
    close(fds[1]);
    char buffer[8] = {0};
    EXPECT_EQ(_quell_read(fds[0], buffer, 3), 3);
    EXPECT_STREQ(buffer, "abc");
    // The end of the link is reported as -1, the same as an error, and not as a count of 0.
    EXPECT_EQ(_quell_read(fds[0], buffer, 1), -1);
    close(fds[0]);
}

TEST_F(QuellClientTest, MissingViewerProgramGivesUpAtOnce)
{
    // The port is one that refuses connections, so _quell_open must turn to starting the program,
    // which is not installed in this test.
    _quell_set_viewer("quell", refusing.number());
    EXPECT_EQ(_quell_viewer_path("quell"), dir + "/bin." + architecture + "/quell");
    EXPECT_EQ(_quell_spawn("quell"), 0);
    EXPECT_EQ(_quell_open("client", tag.c_str(), 0, 10, "a", "b", "c", "d"), nullptr);
    const std::string cannotStart =
        " (and cannot start " + dir + "/bin." + architecture + "/quell: No such file or directory)";
    // The middle of the message depends on the ports and on any listener met there, so only its
    // beginning and end are compared.
    EXPECT_TRUE(_quell_failure().starts_with("on ports ")) << _quell_failure();
    EXPECT_TRUE(_quell_failure().ends_with(cannotStart)) << _quell_failure();
    // An empty and a null client name are both turned down, and the failure text is then about the
    // name instead of the ports.
    EXPECT_EQ(_quell_open("", tag.c_str(), 0, 10, "a", "b", "c", "d"), nullptr);
    EXPECT_EQ(_quell_failure(), "without a client name");
    EXPECT_EQ(_quell_open(nullptr, tag.c_str(), 0, 10, "a", "b", "c", "d"), nullptr);
    int fds[2];
    EXPECT_EQ(_quell_spawn_with_pipe("quell", fds), 0);
    EXPECT_EQ(_quell_pipe_connect("client", tag.c_str(), 2), nullptr);
}

TEST_F(QuellClientTest, StartsTheViewerAndRetriesUntilItListens)
{
    std::string log = startableViewer();
    // The 77 is passed on into the second field of the header record, which is checked at the end.
    quell_connection* link = _quell_open("client", tag.c_str(), 77, 40, "a", "b", "c", "d");
    ASSERT_NE(link, nullptr);
    _quell_close(link);
    // The log is written by another process, so the test closes the link first and then waits for
    // the file to appear.
    ASSERT_TRUE(waitForFile(log));
    QuellSession session;
    ASSERT_TRUE(quellParseLog(readAll(log), session));
    EXPECT_EQ(session.handshakeText, expectedHandshake("client", tag, false, "a", "b", "c", "d"));
    ASSERT_EQ(session.records.size(), 1u);  // the header
    size_t at = 4;
    std::string header = countedText(session.records[0], &at);
    std::string prefix = "<client><77><" + tag + "><";
    EXPECT_EQ(header.substr(0, prefix.size()), prefix);
}

TEST_F(QuellClientTest, StartedViewerThatNeverListensIsGivenUp)
{
    installViewer("quell");
    setenv("QUELL_STANDIN_MODE", "exit", 1);
    _quell_set_viewer("quell", refusing.number());
    // Short pauses between the tries keep the three retries quick.
    _quell_set_retry_wait_ms(20);
    EXPECT_EQ(_quell_open("client", tag.c_str(), 0, 3, "a", "b", "c", "d"), nullptr);
    const std::string notAnswering = " (" + dir + "/bin." + architecture + "/quell was started and did not answer)";
    EXPECT_TRUE(_quell_failure().ends_with(notAnswering)) << _quell_failure();
    EXPECT_EQ(_quell_open("client", tag.c_str(), 0, 0, "a", "b", "c", "d"), nullptr);  // no retries at all
    EXPECT_TRUE(_quell_failure().ends_with(notAnswering)) << _quell_failure();
}

TEST_F(QuellClientTest, PipeLinkToAViewerChild)
{
    installViewer("quell");
    std::string log = dir + "/pipe.log";
    setenv("QUELL_STANDIN_LOG", log.c_str(), 1);
    quell_connection* link = _quell_pipe_connect("client", tag.c_str(), 5);
    ASSERT_NE(link, nullptr);
    // A pipe carries data one way, so the link needs one descriptor for each direction.
    EXPECT_NE(link->readfd, link->writefd);
    ssbuf* a = textBuffer("ab");
    // The length takes 4 bytes, the two texts 2 + 2, and the remaining 10 are two 4-byte counts
    // and two NULs.
    EXPECT_EQ(_quell_xmit_msg(link, a, a), 4 + 2 + 2 + 10);
    ssbuf_destroy(a);
    _quell_close(link);
    ASSERT_TRUE(waitForFile(log));
    QuellSession session;
    ASSERT_TRUE(quellParseLog(readAll(log), session));
    // The pipe call takes no words from its caller, so the client fills in its own.
    EXPECT_EQ(session.handshakeText,
              expectedHandshake("client", tag, false, "quell-1", "unknown", "unknown", "byTime"));
    // The message is the single record, so connecting through a pipe does not send a header by
    // itself.
    ASSERT_EQ(session.records.size(), 1u);
    EXPECT_EQ(session.records[0].size(), 18u);
}

TEST_F(QuellClientTest, EnvironmentEntriesLeaveOutSecretsAndGoNowhereRemote)
{
    // Names are matched without regard to case and anywhere in the name, so "MONKEY" counts as
    // secret because it ends in "KEY". Leaving out a harmless entry is accepted here.
    struct Row {
        const char* name;
        bool secret;
    } rows[] = {{"PATH", false},           {"HOME", false},    {"API_KEY", true},     {"ssh_auth_sock", true},
                {"GITHUB_TOKEN", true},    {"MySecret", true}, {"DB_PASSWORD", true}, {"passwd", true},
                {"AWS_CREDENTIALS", true}, {"MONKEY", true},   {"LANG", false},       {"", false}};
    for (const Row& row : rows)
        EXPECT_EQ(_quell_is_secret_name(row.name), row.secret) << row.name;

    char path[] = "PATH=/bin";
    char key[] = "API_KEY=hunter2";
    char lang[] = "LANG=C";
    char noValue[] = "ODD";
    char* environment[] = {path, key, lang, noValue, nullptr};
    // The remaining entries keep their order, and one without an equals sign is passed on as it
    // is.
    EXPECT_EQ(_quell_environ_entries(environment, false), (std::vector<std::string>{"PATH=/bin", "LANG=C", "ODD"}));
    EXPECT_TRUE(_quell_environ_entries(environment, true).empty());
}

TEST_F(QuellClientTest, StandInLogWithDamagedLengthsIsRefused)
{
    // A log is the handshake size, the handshake, the reply and then the records, with each number
    // as four bytes, lowest first. The single 'h' has no NUL, so the accepted rows also cover a
    // text that ends with its block.
    struct Row {
        std::vector<char> log;
        bool parsed;
    } rows[] = {
        {bytesOf({1, 0, 0, 0, 'h', 7, 0, 0, 0}), true},
        {bytesOf({1, 0, 0, 0, 'h', 7, 0, 0, 0, 1, 0, 0, 0, 'r'}), true},
        {bytesOf({-1, -1, -1, -1, 'h', 7, 0, 0, 0}), false},                   // negative handshake size
        {bytesOf({9, 0, 0, 0, 'h', 7, 0, 0, 0}), false},                       // handshake past the end
        {bytesOf({1, 0, 0, 0, 'h', 7, 0, 0, 0, -4, -1, -1, -1, 'r'}), false},  // negative record length
        {bytesOf({1, 0, 0, 0, 'h', 7, 0, 0, 0, 2, 0, 0, 0, 'r'}), false},      // record past the end
    };
    for (const Row& row : rows) {
        // The parser appends records to the session it is given, so each row starts with an empty
        // one.
        QuellSession session;
        EXPECT_EQ(quellParseLog(row.log, session), row.parsed);
    }
}

}  // namespace
