// Two JDK 17 JVMs joined by the loopback connection: JVM A listens (ports numbered from 1235 and listened
// on as numbered), refuses a client running as "nobody", and receives the MsgTestMethod that JVM B sends;
// after B has gone every receive gives null.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "JavaSandbox.h"

namespace {

std::string folderOf(const char* path) { return std::filesystem::path(path).parent_path().string(); }

// The first number from 1235 on that 127.0.0.1 can still be bound to, as the listener searches.
int firstFreePort(int from)
{
    for (int port = from; port <= 65535; ++port) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        if (free)
            return port;
    }
    return -1;
}

TEST(ConnectionJvm, TwoJvmsExchangeAMessageAndStrangersAreRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the client of another user needs root to drop to nobody";
    JavaSandbox sandbox;
    sandbox.addSourceTree(BM_QLAUTIL_JAVA);
    sandbox.addSourceTree(BM_CONNECTION_JAVA);
    std::string errors;
    ASSERT_TRUE(sandbox.compile(&errors)) << errors;

    int port = firstFreePort(1235);
    int port2 = firstFreePort(port + 1);
    JavaRun result = sandbox.run("conntest.Listener", {BM_CONNECT_AS_NOBODY}, {{"PATH", "/usr/bin:/bin:/usr/sbin"}},
                                 {folderOf(BM_QLAUTIL), folderOf(BM_CONNECTION_PROBE)}, {BM_QLAUTIL});
    EXPECT_EQ(result.jniComplaints(), "");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "ports " + std::to_string(port) + " " + std::to_string(port2) +
                              "\n"
                              "ss true true\n"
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
