// The loopback connection on real sockets: port numbering, the guarded accept, object graphs both ways,
// close requests, the peer's end, time-outs; and the socket layer's loops and options.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HeldPort.h"
#include "IoTestSupport.h"
#include "LibUtil.h"
#include "SharedObject.h"
#include "u_Connection.h"
#include "u_Error.h"
#include "u_Host.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_Socket.h"
#include "u_TestSupport.h"
#include "u_String.h"

namespace {

using iotest::raisedBy;

u_Object* testFactory(int code)
{
    switch (code) {
    case U_CODE_CONNECTION_REQUEST: return new u_ConnectionRequest(static_cast<u_NewInstance*>(nullptr));
    case U_CODE_MSG_TEST_METHOD: return new MsgTestMethod(static_cast<u_NewInstance*>(nullptr));
    default: return nullptr;
    }
}

// A listener and a connector joined to it.
struct Pair {
    Pair() : listener(new u_Connection())
    {
        connector.reset(u_Connection::connectTo(listener->getPort()));
        const char* waited = listener->waitForConnected(0);
        EXPECT_EQ(waited, nullptr);
    }
    std::unique_ptr<u_Connection> listener;
    std::unique_ptr<u_Connection> connector;
};

// Waits until the thread of tid sits in one of the system calls given (its /proc entry says so), or has
// ended (done). Gives up at once where the kernel does not tell.
void awaitBlockedIn(pid_t tid, std::initializer_list<long> calls, const std::atomic<bool>& done)
{
    const std::string path = "/proc/self/task/" + std::to_string(tid) + "/syscall";
    while (!done.load()) {
        std::ifstream file(path);
        long call = -2;
        if (!(file >> call))
            return;
        for (long wanted : calls) {
            if (call == wanted)
                return;
        }
        std::this_thread::yield();
    }
}

class Connection : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibUtil::initialize();
        u_Object::set_make(testFactory);
    }
    void TearDown() override { u_Object::set_make(nullptr); }
};

// 127.0.0.1 with a port number stored as the connection stores it: unconverted.
sockaddr_in numbered(int number)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = static_cast<uint16_t>(number);
    return address;
}

// A plain client's connect to address; true when it was accepted into a backlog.
bool plainConnect(const sockaddr_in& address)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// Each listener tries the numbers from 1235 upward, in order, and takes the first whose TCP port is free:
// exactly the numbers up to the one it reports are tried, whatever else holds ports on this machine. A
// number this test holds is passed over. The search is traced in development mode only: a child process
// starts the library's host layer again with KOVRA_ITX set.
TEST_F(Connection, ListenersTakeTheFirstFreeNumberFromTheFirstInOrder)
{
    bmtest::HeldPort held(u_Connection::FIRST_PORT, 65535, bmtest::PortOrder::Unconverted);
    ASSERT_TRUE(held.held());
    auto run = qlatest::runInChild({{"KOVRA_ITX", "YES"}, {"KOVRA_RELEASE", std::nullopt}}, [] {
        Host__clinit();
        u_Connection::_verbose.set(true);
        u_Connection first;
        u_Connection second;
        std::printf("\nports %d %d %d\n", first.getPort(), second.getPort(), first.getState());
    });
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    int first = 0, second = 0, state = 0;
    size_t at = run.out.rfind("\nports ");
    ASSERT_NE(at, std::string::npos) << run.out;
    ASSERT_EQ(std::sscanf(run.out.c_str() + at, "\nports %d %d %d", &first, &second, &state), 3) << run.out;

    std::vector<int> expected;
    for (int port : {first, second}) {
        for (int number = u_Connection::FIRST_PORT; number <= port; ++number)
            expected.push_back(number);
    }
    EXPECT_EQ(bmtest::triedPortNumbers(run.out), expected) << run.out;
    EXPECT_NE(first, held.number());
    EXPECT_NE(second, held.number());
    EXPECT_NE(first, second);
    EXPECT_EQ(state, u_Connection::LISTENING);
}

// The number goes into the socket address unconverted: the listener of number n is on TCP port n with its
// two bytes swapped, and a client that puts n into the address in network byte order does not reach it.
TEST_F(Connection, NumbersAreStoredUnconvertedIntoTheAddress)
{
    EXPECT_EQ(u_Connection::tcpPort(1235), 54020);
    EXPECT_EQ(u_Connection::tcpPort(1236), 54276);
    EXPECT_EQ(u_Connection::tcpPort(1280), 5);

    u_Connection listener;
    int number = listener.getPort();
    if (u_Connection::tcpPort(number) != number) {
        sockaddr_in networkOrder = numbered(0);
        networkOrder.sin_port = htons(static_cast<uint16_t>(number));
        plainConnect(networkOrder);  // refused, or taken by whatever else listens on TCP port `number`
    }
    EXPECT_STREQ(listener.waitForConnected(200), "waitForConnection: connection to socket timed out");

    sockaddr_in swapped = numbered(0);
    swapped.sin_port = htons(static_cast<uint16_t>(u_Connection::tcpPort(number)));
    EXPECT_TRUE(plainConnect(swapped));
    EXPECT_TRUE(plainConnect(numbered(number)));
    // The plain clients have closed; a live peer of this process ends the wait should they be refused.
    std::unique_ptr<u_Connection> connector(u_Connection::connectTo(number));
    EXPECT_EQ(listener.waitForConnected(0), nullptr);
}

TEST_F(Connection, ObjectGraphsTravelBothWays)
{
    Pair pair;
    EXPECT_EQ(pair.listener->getState(), u_Connection::ACCEPTED);
    EXPECT_EQ(pair.connector->getState(), u_Connection::CONNECTED);

    MsgTestMethod method(u_String::unique("testOne"));
    pair.connector->sendObject(&method, true);
    pair.connector->sendObject(&method, true);
    pair.connector->sendObject(nullptr, true);
    pair.listener->sendObject(const_cast<u_String*>(u_String::lookup("back")), true);

    u_Object* first = pair.listener->recvObject(true);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->code(), U_CODE_MSG_TEST_METHOD);
    EXPECT_STREQ(static_cast<MsgTestMethod*>(first)->getName(), "testOne");
    // The same object sent again travels as its identity and reads back as the same object.
    EXPECT_EQ(pair.listener->recvObject(true), first);
    EXPECT_EQ(pair.listener->recvObject(true), nullptr);
    EXPECT_TRUE(pair.listener->connected());

    u_Object* back = pair.connector->recvObject(true);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->shows(), "back");
    delete first;
}

// Objects deleted on either side leave the connection's identity tables: a sender's new object at a freed
// address travels whole; a receiver that deleted an object and is sent it again gets null and the reason,
// never the freed object.
TEST_F(Connection, DeletedObjectsLeaveTheIdentityTables)
{
    {
        Pair pair;
        alignas(MsgTestMethod) unsigned char storage[sizeof(MsgTestMethod)];
        auto* first = ::new (storage) MsgTestMethod(u_String::unique("first"));
        pair.connector->sendObject(first, true);
        first->~MsgTestMethod();
        auto* second = ::new (storage) MsgTestMethod(u_String::unique("second"));
        pair.connector->sendObject(second, true);
        second->~MsgTestMethod();
        std::unique_ptr<u_Object> a(pair.listener->recvObject(true));
        std::unique_ptr<u_Object> b(pair.listener->recvObject(true));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a.get(), b.get());
        EXPECT_STREQ(static_cast<MsgTestMethod*>(b.get())->getName(), "second");
    }
    Pair pair;
    MsgTestMethod method(u_String::unique("again"));
    pair.connector->sendObject(&method, true);
    pair.connector->sendObject(&method, true);
    delete pair.listener->recvObject(true);
    EXPECT_EQ(pair.listener->recvObject(true), nullptr);
    EXPECT_STREQ(pair.listener->getInput()->getErrorMessage(),
                 "readObject: the object of identity 1 was deleted after it was read");
}

TEST_F(Connection, CloseRequestsAndOtherRequests)
{
    Pair pair;
    u_ConnectionRequest seven(7);
    pair.connector->sendObject(&seven, true);
    pair.connector->sendObject(u_Connection::_requestClose, true);

    u_Object* request = pair.listener->recvObject(true);  // after a "NYI" report "7"
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(static_cast<u_ConnectionRequest*>(request)->getRequest(), 7);

    EXPECT_EQ(pair.listener->recvObject(true), nullptr);
    EXPECT_EQ(pair.listener->getState(), u_Connection::CLOSED);
    EXPECT_EQ(pair.listener->recvObject(true), nullptr);
    pair.listener->closeConnection();
    EXPECT_EQ(pair.listener->getState(), u_Connection::CLOSED);
    delete request;
}

TEST_F(Connection, PeerEndGivesNullOverAndOver)
{
    Pair pair;
    pair.connector->closeConnection();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pair.listener->recvObject(true), nullptr);
    EXPECT_TRUE(pair.listener->connected());
}

TEST_F(Connection, APeerThatSentAndClosedBeforeTheAcceptIsStillHeard)
{
    u_Connection listener;
    {
        std::unique_ptr<u_Connection> connector(u_Connection::connectTo(listener.getPort()));
        connector->sendObject(const_cast<u_String*>(u_String::lookup("early")), true);
    }
    ASSERT_EQ(listener.waitForConnected(5000), nullptr);
    u_Object* early = listener.recvObject(true);
    ASSERT_NE(early, nullptr);
    EXPECT_STREQ(early->shows(), "early");
    EXPECT_EQ(listener.recvObject(true), nullptr);
}

TEST_F(Connection, SendingToAGonePeerRaisesTheSocketFailure)
{
    Pair pair;
    pair.connector.reset();
    std::string raised;
    for (int i = 0; i < 1000 && raised.empty(); ++i) {
        raised = raisedBy([&] { pair.listener->sendObject(const_cast<u_String*>(u_String::lookup("x")), true); });
        if (raised == "(nothing raised)")
            raised.clear();
    }
    EXPECT_EQ(raised.rfind("send: ", 0), 0u) << raised;
    EXPECT_EQ(pair.listener->getState(), u_Connection::FAILED);
    EXPECT_EQ(pair.listener->recvObject(true), nullptr);
}

TEST_F(Connection, WaitTimesOutAndCanBeRepeated)
{
    u_Connection listener;
    EXPECT_EQ(listener.recvObject(true), nullptr);  // listening: nothing read, no blocking
    EXPECT_STREQ(listener.waitForConnected(100), "waitForConnection: connection to socket timed out");
    EXPECT_EQ(listener.getState(), u_Connection::LISTENING);
    std::unique_ptr<u_Connection> connector(u_Connection::connectTo(listener.getPort()));
    EXPECT_EQ(listener.waitForConnected(0), nullptr);
    EXPECT_EQ(listener.getState(), u_Connection::ACCEPTED);
}

TEST_F(Connection, BlankAndMisusedConnectionsRefuseWithoutTouchingSockets)
{
    std::unique_ptr<u_Object> blank(u_Connection__makeBlank());
    auto* connection = static_cast<u_Connection*>(blank.get());
    EXPECT_EQ(connection->code(), U_CODE_CONNECTION);
    EXPECT_EQ(connection->getState(), u_Connection::BLANK);
    EXPECT_EQ(connection->recvObject(true), nullptr);
    std::unique_ptr<u_Object> request(u_ConnectionRequest__makeBlank());
    EXPECT_TRUE(request->instanceof (U_CODE_CONNECTION_REQUEST));

    // Outside a VM a fatal "ASSERT" report prints and returns; the call then refuses.
    Pair pair;
    testing::internal::CaptureStderr();
    const char* waited = pair.listener->waitForConnected(0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_STREQ(waited, "waitForConnected: not listening");
    EXPECT_NE(err.find("ASSERT"), std::string::npos) << err;
    EXPECT_EQ(pair.listener->getState(), u_Connection::ACCEPTED);
}

TEST_F(Connection, ConnectingWhereNobodyListensRaises)
{
    bmtest::HeldPort refusing(u_Connection::FIRST_PORT, 65535, bmtest::PortOrder::Unconverted);
    EXPECT_EQ(raisedBy([&] { delete u_Connection::connectTo(refusing.number()); }),
              "connectTo: connect: Connection refused");
    EXPECT_EQ(raisedBy([&] { delete u_Connection::connectTo(70000); }), "connectTo: connect: Invalid argument");
}

// Peers the listener must refuse: it closes them and keeps waiting.
TEST_F(Connection, PeersOfAnotherUserOrProcessAreRefused)
{
    {
        u_Connection listener;
        listener.setExpectedPeer(getpid() + 100000);
        std::unique_ptr<u_Connection> connector(u_Connection::connectTo(listener.getPort()));
        EXPECT_STREQ(listener.waitForConnected(300), "waitForConnection: connection to socket timed out");
        EXPECT_EQ(connector->recvObject(true), nullptr);  // closed by the listener
    }
    if (geteuid() != 0)
        GTEST_SKIP() << "dropping to another user needs root";
    u_Connection listener;
    int port = listener.getPort();
    pid_t child = fork();
    if (child == 0) {
        passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
            _exit(3);
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = numbered(port);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            _exit(4);
        char byte;
        _exit(read(fd, &byte, 1) == 0 ? 0 : 5);  // 0: the listener closed the connection unread
    }
    EXPECT_STREQ(listener.waitForConnected(1500), "waitForConnection: connection to socket timed out");
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Our own process is still welcome after the refusal.
    std::unique_ptr<u_Connection> connector(u_Connection::connectTo(port));
    EXPECT_EQ(listener.waitForConnected(0), nullptr);
}

// Without the kernel's socket tables no peer can be checked: the wait fails at the first peer with the
// reason, instead of refusing every peer (a wait without limit would never end). The limits below only
// bound the wait should it go on; the listener stays listening and can be used once the tables are back.
TEST_F(Connection, UnreadableSocketTablesFailTheWait)
{
    struct Row {
        long ms;
    } rows[] = {{0}, {60000}};
    for (const Row& row : rows) {
        u_Connection listener;
        std::unique_ptr<u_Connection> connector(u_Connection::connectTo(listener.getPort()));
        u_Connection::setPeerTables("/nonexistent/tcp", "/nonexistent/tcp6");
        std::string raised = raisedBy([&] { listener.waitForConnected(row.ms); });
        u_Connection::setPeerTables("/proc/net/tcp", "/proc/net/tcp6");
        EXPECT_EQ(raised, "waitForConnected: cannot check the peer: /nonexistent/tcp: No such file or directory")
            << row.ms;
        EXPECT_STREQ(listener.getLastError(), raised.c_str());
        EXPECT_EQ(listener.getState(), u_Connection::LISTENING);
        EXPECT_EQ(connector->recvObject(true), nullptr);  // the unchecked peer was closed
        std::unique_ptr<u_Connection> second(u_Connection::connectTo(listener.getPort()));
        EXPECT_EQ(listener.waitForConnected(0), nullptr);
    }
}

TEST(SocketLayer, ReceiveAllCollectsPiecesAndStopsAtThePeersEnd)
{
    struct Row {
        std::vector<int> pieces;
        int asked;
        int expected;
    };
    const Row rows[] = {{{40, 40, 20}, 100, 100}, {{60}, 100, 60}, {{}, 10, 0}};
    for (const Row& row : rows) {
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        std::thread writer([&] {
            char block[100];
            memset(block, 'a', sizeof block);
            for (int piece : row.pieces) {
                send(ends[1], block, static_cast<size_t>(piece), 0);
                usleep(2000);
            }
            close(ends[1]);
        });
        char buffer[100] = {};
        EXPECT_EQ(_u_recvAll(ends[0], buffer, row.asked, 0), row.expected);
        writer.join();
        close(ends[0]);
    }
}

TEST(SocketLayer, TimeoutSendAllAndOptions)
{
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    EXPECT_EQ(_u_timeout(ends[0], 20), 0);
    char data[5] = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(_u_sendAll(ends[1], data, 5, 0), 5);
    EXPECT_EQ(_u_timeout(ends[0], 1500), 1);
    unsigned long waiting = 0;
    EXPECT_EQ(_u_available_on_socket(ends[0], &waiting), 0);
    EXPECT_EQ(waiting, 5u);
    close(ends[0]);
    close(ends[1]);
    EXPECT_EQ(_u_timeout(-1, 10), 0);  // no descriptor: nothing becomes ready

    int fd = _u_socket(true);
    EXPECT_EQ(_u_getsockopt(fd, 1), -1);
    EXPECT_EQ(_u_setsockopt2(fd, 1, true, 1), 0);
    EXPECT_EQ(_u_getsockopt(fd, 1), 1);
    EXPECT_EQ(_u_setsockopt(fd, 2, 1), 0);
    EXPECT_EQ(_u_getsockopt(fd, 2), 1);
    EXPECT_EQ(_u_setsockopt2(fd, 13, true, 7), 0);
    EXPECT_EQ(_u_getsockopt(fd, 13), 7);
    EXPECT_EQ(_u_getsockopt(fd, 99), -3);
    EXPECT_EQ(_u_getsockopt(-1, 1), -2);
    _u_closesocket(fd);

    const char loopback[4] = {127, 0, 0, 1};
    EXPECT_STREQ(_u_inet_ntoa(loopback), "127.0.0.1");
    int count = 0;
    std::unique_ptr<char[]> addresses(_u_lookupAllHostAddr("127.0.0.1", &count));
    ASSERT_EQ(count, 1);
    uint32_t host;
    memcpy(&host, addresses.get(), 4);
    EXPECT_EQ(host, 0x7f000001u);
    EXPECT_EQ(_u_htons(0x04d3), 0xd304);
    EXPECT_EQ(_u_getInetFamily(), 2);
}

// A close from another thread does not wait for the lock that a blocked call holds: it shuts the socket
// down, the blocked call returns (a receive with null, a wait for the peer with a u_Error) and the close
// completes. A call that starts once the close has begun ends the same way.
TEST_F(Connection, CloseWakesABlockedReceiveOrWait)
{
    struct Row {
        const char* label;
        bool connect;     // receive on a connected pair, else wait for a peer that never comes
        bool blockFirst;  // the close comes once the call blocks, else before the call starts
        const char* expected;
    } rows[] = {
        {"blocked receive", true, true, "null"},
        {"receive after a close", true, false, "null"},
        {"blocked wait", false, true, "waitForConnected: the connection was closed"},
        {"wait after a close", false, false, "waitForConnected: the connection was closed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        std::unique_ptr<Pair> pair;
        std::unique_ptr<u_Connection> alone;
        if (row.connect)
            pair = std::make_unique<Pair>();
        else
            alone = std::make_unique<u_Connection>();
        u_Connection* target = row.connect ? pair->listener.get() : alone.get();
        std::atomic<pid_t> tid{0};
        std::atomic<bool> done{false};
        std::string outcome;
        auto call = [&] {
            if (row.connect) {
                u_Object* received = target->recvObject(true);
                outcome = received ? received->name() : "null";
            } else {
                outcome = raisedBy([&] { target->waitForConnected(0); });
            }
        };
        if (!row.blockFirst) {
            // Closed from another thread before the call: a wait refuses, a receive returns null unread.
            std::thread closer([&] { target->closeConnection(); });
            closer.join();
            call();
            EXPECT_EQ(outcome, row.expected);
            continue;
        }
        std::thread caller([&] {
            tid = static_cast<pid_t>(syscall(SYS_gettid));
            call();
            done = true;
        });
        while (tid.load() == 0)
            std::this_thread::yield();
        awaitBlockedIn(tid.load(), {SYS_recvfrom, SYS_accept, SYS_accept4}, done);
        target->closeConnection();
        caller.join();
        EXPECT_EQ(outcome, row.expected);
        EXPECT_EQ(target->getState(), u_Connection::CLOSED);
        EXPECT_EQ(target->recvObject(true), nullptr);
    }
}

// A send that cannot go on because the peer reads nothing is woken by a close as well: it raises.
TEST_F(Connection, CloseWakesABlockedSend)
{
    Pair pair;
    std::string big(32 << 20, 'x');  // more than the socket buffers of both ends hold
    const u_String* text = u_String::lookup(big.c_str());
    std::atomic<pid_t> tid{0};
    std::atomic<bool> done{false};
    std::string raised;
    std::thread sender([&] {
        tid = static_cast<pid_t>(syscall(SYS_gettid));
        for (int i = 0; i < 64 && raised.empty(); ++i) {
            raised = raisedBy([&] { pair.listener->sendObject(const_cast<u_String*>(text), true); });
            if (raised == "(nothing raised)")
                raised.clear();
        }
        done = true;
    });
    while (tid.load() == 0)
        std::this_thread::yield();
    awaitBlockedIn(tid.load(), {SYS_sendto}, done);
    pair.listener->closeConnection();
    sender.join();
    // The woken send raises the socket's failure; when the shutdown lets its system call finish with part of
    // the bytes, the rest of the send finds the connection closed instead.
    EXPECT_TRUE(raised.rfind("send: ", 0) == 0 || raised == "sendObject: not connected") << raised;
    EXPECT_EQ(pair.listener->getState(), u_Connection::CLOSED);
}

}  // namespace
