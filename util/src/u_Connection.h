// u_Connection: a TCP connection on 127.0.0.1 between two processes of the tool, carrying whole object
// graphs in the object-stream format. One side listens on the first free port number from 1235 and
// accepts exactly one peer running as the same user; the other side connects to that number. A number is
// stored into the socket address unconverted (see tcpPort).
// u_ConnectionRequest: a request sent over a connection; request 0 asks the receiver to close.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <mutex>

#include "Verbose.h"
#include "u_Object.h"

class u_Mutex;
class u_ObjectInput;
class u_ObjectOutput;

class u_Connection : public u_Object {
    U_OBJECT_CLASS(u_Connection, U_CODE_CONNECTION)
public:
    enum State { BLANK = 0, LISTENING = 1, ACCEPTED = 3, CONNECTED = 4, CLOSED = 5, FAILED = 6 };
    static constexpr int FIRST_PORT = 1235;
    // The TCP port that port number listens on or connects to: the number's two low bytes swapped on this
    // little-endian machine, since the number goes into the socket address unconverted.
    static int tcpPort(int port) { return ((port & 0xff) << 8) | ((port >> 8) & 0xff); }

    // The listening side; raises u_Error when no socket can be made, bound or listened on.
    u_Connection();
    // Wraps a connected socket (state 4) without reader or writer.
    u_Connection(int descriptor, int port);
    // Closes the connection and deletes the reader and the writer.
    ~u_Connection() override;

    // The connecting side: a new connection in state 4 with its reader and writer; raises on failure.
    static u_Connection* connectTo(int port);

    // Accepts the one peer: null when connected, or the time-out text when ms is not 0 and no acceptable
    // peer came within ms milliseconds (ms = 0 waits without limit). A peer running as another user, or
    // other than the expected process, is closed and the wait goes on.
    const char* waitForConnected(long ms);
    // Only a peer of this process id is accepted (0: any process of this user).
    void setExpectedPeer(pid_t pid) { _expectedPeer = pid; }
    // The kernel's IPv4 and IPv6 socket tables the peer check reads (the texts are kept, not copied). When
    // neither can be read, waitForConnected closes the peer and raises instead of refusing peers for ever.
    static void setPeerTables(const char* ipv4, const char* ipv6);

    // Closes both descriptors; state 5. Shuts them down first, without waiting for the connection's lock, so
    // that a wait for the peer, a receive or a send blocked on another thread returns (the receive with
    // null, the wait and the send with a u_Error) and lets the close finish.
    void closeConnection();
    void closeSocket();
    void sendObject(u_Object* object, bool raise);
    // The next object graph (the receiver owns it); null at end of stream, on a failed read, when not
    // connected, and after a close request.
    u_Object* recvObject(bool raise);
    void prepare();

    // One write or read step of the reader and writer: the count moved, 0 on failure or end of stream.
    int send(const char* buffer, int n);
    int recv(char* buffer, int n);

    int getPort() const { return _port; }
    int getState() const { return _state.load(); }
    bool connected() const { return _state == ACCEPTED || _state == CONNECTED; }
    const char* getLastError() const { return _lastError; }
    u_ObjectInput* getInput() const { return _input; }
    u_ObjectOutput* getOutput() const { return _output; }
    void LOCK();
    void UNLOCK();
    const char* javaClassname() { return "COM/velmoria/util/Connection"; }

    static void clinit();
    static Verbose _verbose;
    static u_Object* _requestClose;

private:
    // Records a failed call: state 6, the text "<call>: <system text>" kept, traced and returned.
    const char* recordFailure(const char* call);
    [[noreturn]] void failConstruction(const char* call);
    void bindToFreePort();
    bool acceptablePeer(int descriptor);
    void closeListener();
    // Marks the connection as closing and shuts its descriptors down; answers the error number of a failed
    // shutdown of the connected descriptor (0 when none).
    int wake();

    // The descriptors change only under both the connection's lock and _descriptorMutex; a close reads them
    // under the second alone to shut them down while another thread holds the first.
    std::atomic<int> _listenFd{-1};
    std::atomic<int> _fd{-1};
    int _port = 0;
    u_ObjectInput* _input = nullptr;
    u_ObjectOutput* _output = nullptr;
    std::atomic<int> _state{BLANK};
    std::atomic<bool> _closing{false};  // a close has begun: blocked calls give up, new receives return null
    std::mutex _descriptorMutex;
    const char* _lastError = nullptr;
    u_Mutex* _mutex = nullptr;
    pid_t _expectedPeer = 0;
};

class u_ConnectionRequest : public u_Object {
    U_OBJECT_CLASS(u_ConnectionRequest, U_CODE_CONNECTION_REQUEST)
public:
    explicit u_ConnectionRequest(int request) : _request(request) { }
    int getRequest() const { return _request; }
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

private:
    int _request = 0;
};

// Blank objects of the two classes, for the class registry of the results store.
u_Object* u_Connection__makeBlank();
u_Object* u_ConnectionRequest__makeBlank();
