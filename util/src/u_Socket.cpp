// The socket layer: BSD socket calls passed through, with the few that convert byte order or loop.
#include "u_Socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "u_Error.h"
#include "u_String.h"

namespace {

// Wraps BSD socket calls so that descriptors, lengths and results are plain ints. The overloads
// that take an IPv4 address as a long build their sockaddr_in here, where address and port go from
// host to network order; the overloads that take a sockaddr pass it on as it stands. Two loops
// repeat short or interrupted transfers until a whole buffer has moved, and the option helpers map
// small option numbers onto setsockopt and getsockopt. No state is kept here between calls, so the
// usual order of socket, bind, listen and accept, or socket and connect, is up to the caller.
sockaddr_in inetAddress(long address, int family, int port)
{
    sockaddr_in result{};
    result.sin_family = static_cast<sa_family_t>(family);
    result.sin_addr.s_addr = htonl(static_cast<uint32_t>(address));
    result.sin_port = htons(static_cast<uint16_t>(port));
    return result;
}

}  // namespace

// The result is poll's own: with one entry it is 1 when there is something to read, and also when
// the peer has hung up or the descriptor is in error, because poll reports those unasked. A result
// of 1 therefore means that a read will not wait, not that bytes are there.
int _u_timeout(int fd, long ms)
{
    // poll, not select: a JVM's descriptors go past FD_SETSIZE.
    pollfd entry{fd, POLLIN, 0};
    int result;
    do {
        // The wait is clamped to what poll's int can hold. A negative ms becomes 0, an immediate
        // check, since poll would take a negative time-out as "wait for ever"; a larger value is
        // cut to 2147483647 ms, about 24 days.
        result = poll(&entry, 1, ms > 0x7fffffffL ? 0x7fffffff : static_cast<int>(ms < 0 ? 0 : ms));
    } while (result < 0 && errno == EINTR);
    return result;
}

int _u_sendAll(int fd, char* data, int n, int flags)
{
    int outstanding = n;
    while (outstanding > 0) {
        // The offset is what has gone out so far: with n = 10 and a first send of 4, outstanding
        // is 6 and the next call starts at data + 4.
        ssize_t sent = send(fd, data + (n - outstanding), static_cast<size_t>(outstanding), flags);
        if (sent < 0) {
            // A signal that arrives before a byte has moved is no failure, so the same range is
            // tried again.
            if (errno == EINTR)
                continue;
            return -1;
        }
        outstanding -= static_cast<int>(sent);
    }
    return n - outstanding;
}

// Gathers exactly n bytes from a stream, which may deliver them in pieces of a different size than
// they were sent in. After a failure the result is -1 even if part of the buffer has been filled.
int _u_recvAll(int fd, char* buffer, int n, int flags)
{
    int received = 0;
    while (received < n) {
        ssize_t step = recv(fd, buffer + received, static_cast<size_t>(n - received), flags);
        if (step < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // On a stream, 0 means that the peer has closed its side; without this exit the loop would
        // spin, as later calls return 0 too. The caller sees a count below n.
        if (step == 0)
            break;
        received += static_cast<int>(step);
    }
    return received;
}

int _u_socket(int family, int type, int protocol) { return socket(family, type, protocol); }
int _u_socket(bool stream) { return socket(AF_INET, stream ? SOCK_STREAM : SOCK_DGRAM, 0); }

int _u_connect(int fd, long address, int family, int port)
{
    // Only the low 32 bits of address count, so a sign-extended Java int works: -1062731775 is
    // 0xC0A80001, that is 192.168.0.1.
    sockaddr_in target = inetAddress(address, family, port);
    return connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target);
}

int _u_bind(int fd, long address, int family, int port)
{
    sockaddr_in local = inetAddress(address, family, port);
    return bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
}

int _u_connect(int fd, sockaddr* address, int length) { return connect(fd, address, static_cast<socklen_t>(length)); }
int _u_bind(int fd, sockaddr* address, int length) { return bind(fd, address, static_cast<socklen_t>(length)); }
int _u_listen(int fd, int backlog) { return listen(fd, backlog); }

int _u_accept(int fd, sockaddr* address, int* length)
{
    // length goes in as the room at address and comes back as the size of the peer's address. It
    // may be null, and the system call then gets a null length as well.
    socklen_t size = length ? static_cast<socklen_t>(*length) : 0;
    int result = accept(fd, address, length ? &size : nullptr);
    if (length)
        *length = static_cast<int>(size);
    return result;
}

int _u_accept(int fd, long* address, int* port, long* family)
{
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    int result = accept(fd, reinterpret_cast<sockaddr*>(&peer), &size);
    // The outputs are written only after a successful accept, so on failure the caller's variables
    // keep their old values. Each of them may be null.
    if (result >= 0) {
        if (address)
            *address = static_cast<long>(ntohl(peer.sin_addr.s_addr));
        if (port)
            *port = ntohs(peer.sin_port);
        if (family)
            *family = peer.sin_family;
    }
    return result;
}

int _u_getsockname(int fd, sockaddr* address, int* length)
{
    // The int is copied to a socklen_t and back instead of casting the pointer, as the two types
    // need not match. length must not be null here, unlike in the accept and recvfrom wrappers.
    socklen_t size = static_cast<socklen_t>(*length);
    int result = getsockname(fd, address, &size);
    *length = static_cast<int>(size);
    return result;
}

int _u_gethostname(char* name, int length) { return gethostname(name, static_cast<size_t>(length)); }
struct hostent* _u_gethostbyname(const char* name) { return gethostbyname(name); }
struct hostent* _u_gethostbyaddr(const char* address, int length, int type)
{
    return gethostbyaddr(address, static_cast<socklen_t>(length), type);
}

const char* _u_gethostbyaddr(long address)
{
    // gethostbyaddr wants the four address bytes in network order, so the host-order argument is
    // converted first.
    uint32_t network = htonl(static_cast<uint32_t>(address));
    struct hostent* host = gethostbyaddr(&network, sizeof network, AF_INET);
    // The hostent lies in storage that a later lookup may overwrite, so the name goes through
    // u_String::unique instead of being returned as it is.
    return host && host->h_name ? u_String::unique(host->h_name) : nullptr;
}

struct protoent* _u_getprotobyname(const char* name) { return getprotobyname(name); }
int _u_recv(int fd, char* buffer, int n, int flags)
{
    return static_cast<int>(recv(fd, buffer, static_cast<size_t>(n), flags));
}

int _u_recvfrom(int fd, char* buffer, int n, int flags, sockaddr* address, int* length)
{
    socklen_t size = length ? static_cast<socklen_t>(*length) : 0;
    int result =
        static_cast<int>(recvfrom(fd, buffer, static_cast<size_t>(n), flags, address, length ? &size : nullptr));
    if (length)
        *length = static_cast<int>(size);
    return result;
}

int _u_recvfrom(int fd, char* buffer, int n, int flags, long* address, int* port)
{
    sockaddr_in sender{};
    socklen_t size = sizeof sender;
    int result = static_cast<int>(
        recvfrom(fd, buffer, static_cast<size_t>(n), flags, reinterpret_cast<sockaddr*>(&sender), &size));
    // Address and port stay in network order here, while the accept overload with the same kind of
    // outputs converts them. A caller must use ntohl and ntohs before doing arithmetic on them or
    // printing them.
    if (address)
        *address = static_cast<long>(sender.sin_addr.s_addr);
    if (port)
        *port = sender.sin_port;
    return result;
}

int _u_sendto(int fd, const char* data, int n, int flags, sockaddr* address, int length)
{
    return static_cast<int>(sendto(fd, data, static_cast<size_t>(n), flags, address, static_cast<socklen_t>(length)));
}

int _u_sendto(int fd, const char* data, int n, long address, int family, int port)
{
    sockaddr_in target = inetAddress(address, family, port);
    return static_cast<int>(
        sendto(fd, data, static_cast<size_t>(n), 0, reinterpret_cast<sockaddr*>(&target), sizeof target));
}

int _u_send(int fd, const char* data, int n, int flags)
{
    if (flags != 0)
        U_NYI(u_String::printf("flags = %d", flags));
    return static_cast<int>(send(fd, data, static_cast<size_t>(n), flags));
}

// Tells who sent the next datagram without taking it: the result is the sender's port in host
// order, or a negative value on failure, when address is left alone.
int _u_socketpeek(int fd, long* address)
{
    char buffer[1024];
    sockaddr_in sender{};
    socklen_t size = sizeof sender;
    // MSG_PEEK leaves the datagram queued, so a later receive still gets it whole, even if it is
    // longer than this scratch buffer, whose content is dropped.
    int result =
        static_cast<int>(recvfrom(fd, buffer, sizeof buffer, MSG_PEEK, reinterpret_cast<sockaddr*>(&sender), &size));
    if (result < 0)
        return result;
    if (address)
        *address = static_cast<long>(ntohl(sender.sin_addr.s_addr));
    return ntohs(sender.sin_port);
}

int _u_available_on_socket(int fd, unsigned long* count)
{
    // FIONREAD stores an int, so it needs a variable of that size; handing it the caller's
    // unsigned long would set only part of that where long is wider.
    int waiting = 0;
    int result = ioctl(fd, FIONREAD, &waiting);
    if (count)
        *count = result == 0 ? static_cast<unsigned long>(waiting) : 0;
    return result;
}

int _u_setsockopt(int fd, int level, int option, const void* value, int length)
{
    return setsockopt(fd, level, option, value, static_cast<socklen_t>(length));
}

int _u_getsockopt(int fd, int level, int option, void* value, int* length)
{
    socklen_t size = static_cast<socklen_t>(*length);
    int result = getsockopt(fd, level, option, value, &size);
    *length = static_cast<int>(size);
    return result;
}

// Option numbers of the tool's Java socket layer: 1 no-delay, 2 address reuse, 13 linger.
int _u_setsockopt(int fd, int option, int value)
{
    if (option != 2) {
        U_NYI(u_String::printf("option = %d", option));
        return -1;
    }
    int32_t word = value;
    return setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &word, sizeof word);
}

int _u_setsockopt2(int fd, int option, bool on, int value)
{
    if (option == 1) {
        int32_t word = value;
        return setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &word, sizeof word);
    }
    if (option == 13) {
        // With on true and value 5 this is {1, 5}: close may wait up to 5 seconds for unsent data.
        // With on false it is {0, 0}, and value is ignored.
        linger setting{on ? 1 : 0, on ? value : 0};
        return setsockopt(fd, SOL_SOCKET, SO_LINGER, &setting, sizeof setting);
    }
    U_NYI(u_String::printf("option = %d", option));
    return -1;
}

// Packs state and failure into one int: -2 when the system call fails, -3 for an unknown option.
// The two switches give 1 for on and -1 for off; linger gives its seconds, or -1 when off, because
// 0 seconds is a valid setting.
int _u_getsockopt(int fd, int option)
{
    if (option == 1 || option == 2) {
        int32_t word = 0;
        socklen_t size = sizeof word;
        int result = option == 1 ? getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &word, &size)
                                 : getsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &word, &size);
        if (result != 0)
            return -2;
        return word ? 1 : -1;
    }
    if (option == 13) {
        linger setting{};
        socklen_t size = sizeof setting;
        if (getsockopt(fd, SOL_SOCKET, SO_LINGER, &setting, &size) != 0)
            return -2;
        return setting.l_onoff ? setting.l_linger : -1;
    }
    return -3;
}

int _u_closesocket(int fd) { return close(fd); }
int _u_shutdown(int fd, int how) { return shutdown(fd, how); }

char* _u_lookupAllHostAddr(const char* name, int* count)
{
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what allows the cast to sockaddr_in below. Fixing the
    // socket type keeps an address from being listed once per type.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (name == nullptr || getaddrinfo(name, nullptr, &hints, &found) != 0)
        return nullptr;
    int n = 0;
    for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next)
        ++n;
    // The list is walked once to count and once to copy. At least 4 bytes are allocated, so
    // success never yields an empty array.
    char* addresses = new char[static_cast<size_t>(n > 0 ? n : 1) * 4]();
    int i = 0;
    for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next, ++i) {
        uint32_t host = ntohl(reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
        memcpy(addresses + 4 * i, &host, 4);
    }
    freeaddrinfo(found);
    if (count)
        *count = n;
    return addresses;
}

const char* _u_inet_ntoa(const char* address)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(address);
    return u_String::printf("%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
}

uint32_t _u_htonl(uint32_t value) { return htonl(value); }
uint32_t _u_ntohl(uint32_t value) { return ntohl(value); }
uint16_t _u_htons(uint16_t value) { return htons(value); }
uint16_t _u_ntohs(uint16_t value) { return ntohs(value); }
int _u_getInetFamily() { return AF_INET; }
int _u_getINADDR_ANY() { return INADDR_ANY; }
// POSIX sockets need no start-up or clean-up, so both calls just report success.
int _u_initWinsock2() { return 0; }
int _u_cleanupWinsock2() { return 0; }
