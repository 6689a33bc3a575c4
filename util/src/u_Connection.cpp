// The loopback connection: port search, the guarded accept of the one peer, object-graph exchange under
// the connection's lock, and the step functions the object reader and writer call.
#include "u_Connection.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModuleHooks.h"
#include "u_Error.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_Process.h"
#include "u_Socket.h"
#include "u_String.h"
#include "u_Thread.h"

U_OBJECT_IMPL_NOCOPY(u_Connection, u_Object)
U_OBJECT_IMPL(u_ConnectionRequest, u_Object)

Verbose u_Connection::_verbose;
u_Object* u_Connection::_requestClose = nullptr;

namespace {

const char* const kTimedOut = "waitForConnection: connection to socket timed out";
const char* const kClosedWhileWaiting = "waitForConnected: the connection was closed";

// The address 127.0.0.1 with the port number as both ends of a connection store it: unconverted, in
// this machine's byte order, so that number 1235 (0x04d3) is TCP port 54020 (0xd304). Every listener and
// connector of the tool, in every process and in Java through the natives, agrees on this.
sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = static_cast<uint16_t>(port);
    return address;
}

long long nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The owner of the peer's end of a loopback TCP connection. SO_PEERCRED answers only for local-domain
// sockets, so the kernel's socket tables are read: the entry whose local port is the peer's port and whose
// remote port is ours (IPv4 or IPv6 table: a Java client may use a dual-stack socket). A peer that has
// already closed its end keeps its owner but no longer has an inode (0).
struct PeerSocket {
    bool found = false;
    uid_t uid = 0;
    unsigned long inode = 0;
    // Set when neither table could be opened: no peer can be checked at all.
    const char* unreadable = nullptr;
};

// The kernel's socket tables, IPv4 then IPv6; tests point them elsewhere.
const char* peerTables[2] = {"/proc/net/tcp", "/proc/net/tcp6"};

// An IPv4 address as the kernel's tables print it: 8 hex digits, or 32 for an IPv4-mapped IPv6 address.
// The digits spell the address's bytes as one native word, as sin_addr.s_addr holds them.
bool tableAddress(const char* hex, uint32_t* address)
{
    size_t length = strlen(hex);
    if (length == 32 && strncasecmp(hex, "0000000000000000FFFF0000", 24) == 0)
        hex += 24;
    else if (length != 8)
        return false;
    *address = static_cast<uint32_t>(strtoul(hex, nullptr, 16));
    return true;
}

PeerSocket findPeerSocket(int fd)
{
    sockaddr_in ours{}, theirs{};
    socklen_t ourSize = sizeof ours, theirSize = sizeof theirs;
    PeerSocket peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&ours), &ourSize) != 0 ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&theirs), &theirSize) != 0 || ours.sin_family != AF_INET) {
        return peer;
    }
    int opened = 0, firstError = 0;
    for (const char* table : peerTables) {
        FILE* file = fopen(table, "re");
        if (file == nullptr) {
            if (firstError == 0)
                firstError = errno;
            continue;
        }
        ++opened;
        char line[512];
        while (!peer.found && fgets(line, sizeof line, file) != nullptr) {
            char localHex[33], remoteHex[33];
            unsigned localPort = 0, remotePort = 0, uid = 0;
            unsigned long inode = 0;
            uint32_t local = 0, remote = 0;
            if (sscanf(line, " %*d: %32[0-9A-Fa-f]:%x %32[0-9A-Fa-f]:%x %*x %*x:%*x %*x:%*x %*x %u %*u %lu", localHex,
                       &localPort, remoteHex, &remotePort, &uid, &inode) == 6 &&
                localPort == ntohs(theirs.sin_port) && remotePort == ntohs(ours.sin_port) &&
                tableAddress(localHex, &local) && tableAddress(remoteHex, &remote) && local == theirs.sin_addr.s_addr &&
                remote == ours.sin_addr.s_addr) {
                peer = {true, static_cast<uid_t>(uid), inode};
            }
        }
        fclose(file);
        if (peer.found)
            break;
    }
    if (opened == 0)
        peer.unreadable = u_String::printf("%s: %s", peerTables[0], _u_strerror(firstError));
    return peer;
}

// True when the process has the socket of that inode among its open descriptors.
bool processOwnsSocket(pid_t pid, unsigned long inode)
{
    std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* descriptors = opendir(folder.c_str());
    if (descriptors == nullptr)
        return false;
    std::string wanted = "socket:[" + std::to_string(inode) + "]";
    bool owns = false;
    while (dirent* entry = readdir(descriptors)) {
        char target[64];
        ssize_t n = readlink((folder + "/" + entry->d_name).c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<size_t>(n)) == wanted) {
            owns = true;
            break;
        }
    }
    closedir(descriptors);
    return owns;
}

}  // namespace

void u_Connection::clinit()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    _verbose.init("u_Connection", false);
    _requestClose = new u_ConnectionRequest(0);
}

u_Connection::u_Connection()
{
    _u_initWinsock2();
    _verbose.out("u_Connection [head]\n");
    _mutex = new u_Mutex();
    _listenFd = _u_socket(true);
    if (_listenFd < 0)
        failConstruction("socket");
    bindToFreePort();
    if (_u_listen(_listenFd, 5) != 0)
        failConstruction("listen");
    _state = LISTENING;
}

// A constructor that raises is not followed by the destructor: what was made so far is released here.
void u_Connection::failConstruction(const char* call)
{
    const char* text = recordFailure(call);
    if (_listenFd >= 0)
        _u_closesocket(_listenFd);
    _listenFd = -1;
    delete _mutex;
    _mutex = nullptr;
    u_Error::do_u_error(text);
}

u_Connection::u_Connection(int descriptor, int port)
{
    _verbose.out("u_Connection [tail]\n");
    _mutex = new u_Mutex();
    _fd = descriptor;
    _port = port;
    _state = CONNECTED;
}

u_Connection::~u_Connection()
{
    _verbose.out("~u_Connection\n");
    try {
        closeConnection();
    } catch (...) {
        // A failed shutdown was recorded; the descriptors are closed either way.
    }
    if (_output)
        _output->clearErr();
    if (_input)
        _input->clearErr();
    delete _output;
    delete _input;
    delete _mutex;
}

void u_Connection::bindToFreePort()
{
    // The search ends at the last TCP port; numbers are used and reported as they are bound.
    for (int port = FIRST_PORT; port <= 65535; ++port) {
        _verbose.out("bindToFreePort: %d\n", port);
        sockaddr_in address = loopback(port);
        if (_u_bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            _port = port;
            return;
        }
        if (errno != EADDRINUSE)
            break;
    }
    failConstruction("bind");
}

u_Connection* u_Connection::connectTo(int port)
{
    _u_initWinsock2();
    auto raise = [](const char* call) {
        const char* text = u_String::printf("%s: %s", call, _u_strerror(-1));
        _verbose.out("serror: %s\n", text);
        u_Error::do_u_error(text);
    };
    int fd = _u_socket(true);
    if (fd < 0)
        raise("connecTo: socket");
    sockaddr_in address = loopback(port);
    if (port <= 0 || port > 65535)
        errno = EINVAL;
    if (port <= 0 || port > 65535 || _u_connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        int saved = errno;
        _u_closesocket(fd);
        errno = saved;
        raise("connectTo: connect");
    }
    _verbose.out("connectTo (%d): connected\n", port);
    auto* connection = new u_Connection(fd, port);
    connection->prepare();
    return connection;
}

void u_Connection::setPeerTables(const char* ipv4, const char* ipv6)
{
    peerTables[0] = ipv4;
    peerTables[1] = ipv6;
}

bool u_Connection::acceptablePeer(int descriptor)
{
    PeerSocket peer = findPeerSocket(descriptor);
    if (peer.unreadable != nullptr) {
        // Every peer would be refused and an unlimited wait would never end: the wait fails instead.
        _u_closesocket(descriptor);
        _lastError = u_String::printf("waitForConnected: cannot check the peer: %s", peer.unreadable);
        _verbose.out("serror: %s\n", _lastError);
        u_Error::do_u_error(_lastError);
    }
    bool accepted = peer.found && peer.uid == geteuid() &&
                    (_expectedPeer == 0 || (peer.inode != 0 && processOwnsSocket(_expectedPeer, peer.inode)));
    if (!accepted)
        _verbose.out("waitForConnected: refused peer uid = %d\n", peer.found ? static_cast<int>(peer.uid) : -1);
    return accepted;
}

const char* u_Connection::waitForConnected(long ms)
{
    _verbose.out("waitForConnected: %ld\n", ms);
    u_MutexLock lock(_mutex);
    // A close that began before this wait took the lock ends it as it would end a wait in progress.
    if (_closing)
        u_Error::do_u_error(kClosedWhileWaiting);
    if (!U_ASSERT(_state == LISTENING))
        return "waitForConnected: not listening";
    const long long deadline = nowMs() + ms;
    for (;;) {
        if (ms != 0) {
            long long left = deadline - nowMs();
            int ready = left > 0 ? _u_timeout(_listenFd, static_cast<long>(left)) : 0;
            _verbose.out("waitForConnected: ret_val = %d\n", ready);
            if (ready == 0)
                return kTimedOut;
            if (ready < 0)
                u_Error::do_u_error(recordFailure("select"));
        }
        int fd = accept(_listenFd, nullptr, nullptr);
        if (fd < 0) {
            if (_closing)
                u_Error::do_u_error(kClosedWhileWaiting);
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            u_Error::do_u_error(recordFailure("accept"));
        }
        if (acceptablePeer(fd)) {
            std::lock_guard<std::mutex> descriptors(_descriptorMutex);
            if (!_closing) {
                _fd = fd;
                break;
            }
        }
        _u_closesocket(fd);
        if (_closing)
            u_Error::do_u_error(kClosedWhileWaiting);
    }
    closeListener();
    _verbose.out("waitForConnected: connected: fd = %d\n", _fd.load());
    prepare();
    _state = ACCEPTED;
    return nullptr;
}

void u_Connection::closeListener()
{
    std::lock_guard<std::mutex> descriptors(_descriptorMutex);
    int fd = _listenFd.exchange(-1);
    if (fd >= 0 && _u_closesocket(fd) != 0)
        fputs(recordFailure("closesocket (1)"), stderr);
}

void u_Connection::closeSocket() { closeListener(); }

int u_Connection::wake()
{
    std::lock_guard<std::mutex> descriptors(_descriptorMutex);
    _closing = true;
    if (_listenFd >= 0)
        _u_shutdown(_listenFd, SHUT_RDWR);
    // A peer that has already reset the connection leaves nothing to shut down.
    if (_fd >= 0 && _u_shutdown(_fd, SHUT_RDWR) != 0 && errno != ENOTCONN)
        return errno;
    return 0;
}

void u_Connection::closeConnection()
{
    _verbose.out("closeConnection: connected=%d _fd=%d\n", connected() ? 1 : 0, _fd.load());
    int shutdownError = wake();
    // The calls that held the lock have returned or are about to: the descriptors can go.
    u_MutexLock lock(_mutex);
    closeListener();
    const char* failure = nullptr;
    {
        std::lock_guard<std::mutex> descriptors(_descriptorMutex);
        int fd = _fd.exchange(-1);
        if (fd >= 0) {
            if (shutdownError != 0) {
                errno = shutdownError;
                failure = recordFailure("shutdown");
            }
            if (_u_closesocket(fd) != 0 && failure == nullptr)
                fputs(recordFailure("closesocket (2)"), stderr);
        }
    }
    if (failure != nullptr)
        u_Error::do_u_error(failure);
    _state = CLOSED;
}

void u_Connection::sendObject(u_Object* object, bool raise)
{
    u_MutexLock lock(_mutex);
    _verbose.out("sendObject: %s\n", object ? object->name() : "null");
    // A send that lost the race against a close on another thread fails like a send to a closed peer.
    if (_closing && raise)
        u_Error::do_u_error("sendObject: not connected");
    if (!U_ASSERT(connected()) || !U_ASSERT(_output != nullptr && !_output->error())) {
        if (raise)
            u_Error::do_u_error("sendObject: not connected");
        return;
    }
    _output->writeObject(object);
    if (raise && _output->error())
        u_Error::do_u_error(_output->strerror());
}

u_Object* u_Connection::recvObject(bool raise)
{
    if (!connected() || _input == nullptr)
        return nullptr;
    u_MutexLock lock(_mutex);
    // Closed, or closing, while this call waited for the lock.
    if (!connected() || _closing)
        return nullptr;
    if (!U_ASSERT(!_output->error()))
        return nullptr;
    const size_t known = _input->objectsKnown();
    u_Object* object = _input->readOwnedGraph();
    if (raise && _output->error())
        u_Error::do_u_error(_output->strerror());
    _verbose.out("recvObject: %s\n", object ? object->name() : "null");
    if (object != nullptr && object->instanceof (U_CODE_CONNECTION_REQUEST)) {
        int request = static_cast<u_ConnectionRequest*>(object)->getRequest();
        if (request == 0) {
            // A request this read made is handed to nobody: it is released here. One read before (part of an
            // earlier graph) belongs to that graph's receiver.
            if (_input->objectsKnown() > known)
                delete object;
            if (connected())
                closeConnection();
            return nullptr;
        }
        U_NYI(u_String::printf("%d", request));
    }
    return object;
}

void u_Connection::prepare()
{
    _input = new u_ObjectInput(this);
    _output = new u_ObjectOutput(this);
}

int u_Connection::send(const char* buffer, int n)
{
    ssize_t written;
    do {
        written = ::send(_fd, buffer, static_cast<size_t>(n), MSG_NOSIGNAL);
    } while (written < 0 && errno == EINTR);
    if (written == 0)
        recordFailure("write");
    if (written < 0)
        recordFailure("send");
    return written > 0 ? static_cast<int>(written) : 0;
}

int u_Connection::recv(char* buffer, int n)
{
    // Once a close has begun the stream ends here, even if the peer goes on sending.
    ssize_t received = 0;
    while (!_closing) {
        received = ::recv(_fd, buffer, static_cast<size_t>(n), 0);
        if (received >= 0 || errno != EINTR)
            break;
    }
    if (received == 0)
        _verbose.out("EOF");
    if (received < 0)
        recordFailure("recv");
    return received > 0 ? static_cast<int>(received) : 0;
}

void u_Connection::LOCK() { _mutex->lock(); }
void u_Connection::UNLOCK() { _mutex->unlock(); }

const char* u_Connection::recordFailure(const char* call)
{
    _state = FAILED;
    _lastError = u_String::printf("%s: %s", call, _u_strerror(-1));
    _verbose.out("serror: %s\n", _lastError);
    return _lastError;
}

void u_ConnectionRequest::writeExternal(u_ObjectOutput* out) { out->writeInt(_request); }
void u_ConnectionRequest::readExternal(u_ObjectInput* in) { _request = in->readInt(); }

// The services the object reader and writer and the library start-up reach through ModuleHooks.h.
int u_Connection__send(u_Connection* connection, const char* buf, int n) { return connection->send(buf, n); }
int u_Connection__recv(u_Connection* connection, char* buf, int n) { return connection->recv(buf, n); }
const char* u_Connection__errorText(u_Connection* connection) { return connection->getLastError(); }
void u_Connection__clinit() { u_Connection::clinit(); }

// Blank objects for the class registry of the results store.
u_Object* u_Connection__makeBlank() { return new u_Connection(static_cast<u_NewInstance*>(nullptr)); }
u_Object* u_ConnectionRequest__makeBlank() { return new u_ConnectionRequest(static_cast<u_NewInstance*>(nullptr)); }
