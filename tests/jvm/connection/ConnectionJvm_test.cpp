// Two JDK 17 JVMs joined by the loopback connection: JVM A listens (port numbers searched from 1235 in
// order, each stored into the socket address unconverted), refuses a client running as "nobody", and
// receives the MsgTestMethod that JVM B sends; after B has gone every receive gives null.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "HeldPort.h"
#include "JavaSandbox.h"

namespace {

std::string folderOf(const char* path) { return std::filesystem::path(path).parent_path().string(); }

// Other processes of the machine may hold or free port numbers at any time, so the numbers the listeners
// take are not predicted: each listener's trace must show the numbers from 1235 up to the one it reports,
// in order (every one before it was in use), and the number this test holds is never taken.
TEST(ConnectionJvm, TwoJvmsExchangeAMessageAndStrangersAreRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the client of another user needs root to drop to nobody";
    JavaSandbox sandbox;
    sandbox.addSourceTree(BM_QLAUTIL_JAVA);
    sandbox.addSourceTree(BM_CONNECTION_JAVA);
    std::string errors;
    ASSERT_TRUE(sandbox.compile(&errors)) << errors;

    bmtest::HeldPort held(1235, 65535, bmtest::PortOrder::Unconverted);
    const std::string tracePath = sandbox.work + "/trace.out";
    JavaRun result = sandbox.run("conntest.Listener", {BM_CONNECT_AS_NOBODY},
                                 {{"PATH", "/usr/bin:/bin:/usr/sbin"},
                                  {"KOVRA_ITX", "YES"},  // development mode, in which the search is traced
                                  {"vu_Connection", "ON"},
                                  {"VL_CVERBOSE_OUTPUT", tracePath}},
                                 {folderOf(BM_QLAUTIL), folderOf(BM_CONNECTION_PROBE)}, {BM_QLAUTIL});
    EXPECT_EQ(result.jniComplaints(), "");
    EXPECT_EQ(result.status, 0) << result.err;

    std::smatch ports;
    ASSERT_TRUE(std::regex_search(result.out, ports, std::regex("^ports ([0-9]+) ([0-9]+)\n"))) << result.out;
    int port = std::stoi(ports[1]);
    int port2 = std::stoi(ports[2]);
    std::vector<int> expected;
    for (int reported : {port, port2}) {
        for (int number = 1235; number <= reported; ++number)
            expected.push_back(number);
    }
    // JVM B's connect adds no search of its own to the trace.
    std::string trace = sandbox.read(tracePath);
    EXPECT_EQ(bmtest::triedPortNumbers(trace), expected) << trace;
    EXPECT_NE(port, held.number());
    EXPECT_NE(port2, held.number());
    EXPECT_NE(port, port2);
    EXPECT_EQ(ports.suffix().str(), "ss true true\n"
                                    "nobody connected\n"
                                    "nobody closed unread 0\n"
                                    "received COM.velmoria.util.MsgTestMethod\n"
                                    "B exit 0\n"
                                    "after B null\n"
                                    "after B null\n"
                                    "after B null\n"
                                    "streams true\n"
                                    "unknown handle: invalid native object handle: 424242\n"
                                    "done\n")
        << result.err;
}

// Both ends in one JVM: the connection's reader and writer refuse deletion through their handles (and go
// with their connection); a received object that Java deleted is not handed out again when the sender
// refers to it once more: the receive gives null and the reader tells why.
TEST(ConnectionJvm, OwnedStreamsAndDeletedObjects)
{
    JavaSandbox sandbox;
    sandbox.addSourceTree(BM_QLAUTIL_JAVA);
    sandbox.addSourceTree(BM_CONNECTION_JAVA);
    std::string errors;
    ASSERT_TRUE(sandbox.compile(&errors)) << errors;
    JavaRun result =
        sandbox.run("conntest.Handles", {}, {}, {folderOf(BM_QLAUTIL), folderOf(BM_CONNECTION_PROBE)}, {BM_QLAUTIL});
    EXPECT_EQ(result.jniComplaints(), "");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "refused: native object handle <handle> belongs to another object and cannot be deleted\n"
                          "refused: native object handle <handle> belongs to another object and cannot be deleted\n"
                          "same handles true true\n"
                          "received MsgTestMethod\n"
                          "sent again, received null\n"
                          "reason readObject: the object of identity 1 was deleted after it was read\n"
                          "reader gone with its connection: invalid native object handle: <handle>\n"
                          "done\n")
        << result.err;
}

// A thread blocked in recvObject0 (the peer sends nothing) or in waitForConnected0 (no peer comes) while
// another thread closes the connection or deletes its handle: the close returns, the receive ends with
// null and the wait with NativeCodeException, round after round. (Before, the close waited for the lock
// the receiver held, and the JVM hung.)
TEST(ConnectionJvm, CloseOrDeleteWakesABlockedReceive)
{
    JavaSandbox sandbox;
    sandbox.addSourceTree(BM_QLAUTIL_JAVA);
    sandbox.addSourceTree(BM_CONNECTION_JAVA);
    std::string errors;
    ASSERT_TRUE(sandbox.compile(&errors)) << errors;
    JavaRun result = sandbox.run("conntest.CloseWakesReceive", {"25"}, {}, {folderOf(BM_QLAUTIL)}, {BM_QLAUTIL});
    EXPECT_EQ(result.jniComplaints(), "");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "close: 25 of 25 receives ended\n"
                          "delete: 25 of 25 receives ended\n"
                          "after delete: invalid native object handle: <handle>\n"
                          "wait, close: raised waitForConnected: the connection was closed\n"
                          "wait, delete: raised waitForConnected: the connection was closed\n"
                          "survived\n")
        << result.err;
}

}  // namespace
