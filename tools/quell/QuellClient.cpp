// The Quell viewer client: finds or starts the viewer, proves itself with the handshake and sends the
// length-framed records. Every record is built whole in memory and written with one write loop.
#include "QuellClient.h"

#include "Files.h"
#include "Signals.h"
#include "User.h"
#include "VelmoriaHome.h"
#include "ssbuf.h"

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Links the program to a viewer process and sends it records made of a length and that many bytes.
// _quell_open tries a TCP connect, starts the viewer and retries when that fails, then sends the
// header record; _quell_pipe_connect starts a viewer of its own and talks over two pipes. Both
// ways go through validate_connection, whose four-byte reply decides whether a link is made. The
// record functions work out the exact length first, then fill the buffer through a moving cursor
// and hand it to sendRecord. One process-wide settings object holds ports, waits and the last
// failure text, and only _quell_open sets SIGPIPE to be ignored.
struct ClientSettings {
    int port = QUELL_DEFAULT_PORT;
    const char* viewer = "quell";
    // Unset: not read yet (or the variable was unset, which is read again at every connect).
    std::optional<std::string> portSetting;
    // Zero is a real setting for both waits (no pause at all), so the unset state has to be
    // negative.
    int retryWaitMs = -1;
    int replyWaitMs = -1;
    std::string failure;  // why the last connect made no link
};

ClientSettings& settings()
{
    static ClientSettings state;
    return state;
}

const char* orEmpty(const char* s) { return s ? s : ""; }

// A record is L (int32) and L bytes; refuse anything whose length would not fit the int32.
bool fitsRecord(size_t length) { return length <= static_cast<size_t>(INT32_MAX) - 8; }

// Returns the whole size, the four length bytes included. A null link gives -1, so a caller may
// send without testing its link first.
int sendRecord(quell_connection* link, const std::vector<char>& record)
{
    if (!link)
        return -1;
    return _quell_write(link->writefd, record.data(), static_cast<int>(record.size()));
}

// A record of L bytes after its int32 L: the buffer with L already packed; *cur points behind it.
std::vector<char> startRecord(int length, char** cur)
{
    // L does not count its own four bytes: L = 18 makes a buffer of 22.
    std::vector<char> record(static_cast<size_t>(length) + 4);
    *cur = record.data();
    _quell_pack_int(cur, length);
    // *cur points into the vector's heap block, which stays where it is when the vector is
    // returned. Resizing the record afterwards would leave the cursor dangling.
    return record;
}

// Checks no bounds: the caller must have counted these n bytes in the length it gave to
// startRecord.
void packBytes(char** cur, const char* data, size_t n)
{
    if (n)
        std::memcpy(*cur, data, n);
    *cur += n;
}

// A counted text whose count field says n + 2 although only the n characters and one NUL follow; the
// header and the working directory are framed this way and the viewer expects it.
void packLongCountedText(char** cur, const char* s, int n)
{
    // For n = 3 this stores the count 5, three characters and a NUL, 8 bytes in all, so a record
    // has to reserve n + 5 bytes for such a text.
    _quell_pack_int(cur, n + 2);
    packBytes(cur, s, static_cast<size_t>(n));
    *(*cur)++ = '\0';
}

bool isLoopbackAddress(int addr) { return (ntohl(static_cast<uint32_t>(addr)) >> 24) == 127; }

void waitBeforeRetry(int secs)
{
    if (settings().retryWaitMs >= 0)
        Files::msleep(static_cast<unsigned>(settings().retryWaitMs));
    else
        Files::sleep(static_cast<unsigned>(secs));
}

// Waits up to ms for fd to become readable: 1 readable, 0 timed out, -1 interrupted, -2 other error.
int waitReadable(int fd, int ms)
{
    struct pollfd p = {fd, POLLIN, 0};
    int n = poll(&p, 1, ms);
    // A hang-up or an error on fd also ends up here, as poll reports those unasked; the read that
    // follows then finds the end or the error.
    if (n > 0)
        return 1;
    if (n == 0)
        return 0;
    return errno == EINTR ? -1 : -2;
}

}  // namespace

void _quell_set_port(int port) { settings().port = port; }

void _quell_set_viewer(const char* name, int port)
{
    settings().viewer = name;
    settings().port = port;
}

void _quell_set_retry_wait_ms(int ms) { settings().retryWaitMs = ms; }

void _quell_set_reply_wait_ms(int ms) { settings().replyWaitMs = ms; }

// Unset differs from an empty text: _quell_net_connect stores an empty one to stay with the local
// viewer, and this call undoes that too.
void _quell_reset_port_setting() { settings().portSetting.reset(); }

const std::string& _quell_failure() { return settings().failure; }

// Judges only the reply stored at the handshake and does no I/O, so a link whose viewer has since
// gone still counts as valid.
int _quell_is_valid_connection(quell_connection* link) { return link && link->reply >= QUELL_ACCEPT_THRESHOLD ? 1 : 0; }

int _quell_close(quell_connection* link)
{
    if (!link)
        return 0;
    if (link->readfd >= 0)
        close(link->readfd);
    // A TCP link has one socket in both fields. Closing that number twice could hit a descriptor
    // opened elsewhere in between.
    if (link->writefd >= 0 && link->writefd != link->readfd)
        close(link->writefd);
    delete link;
    return 0;
}

quell_connection* _quell_open(const char* client, const char* tag, int pid, int secs, const char* w1, const char* w2,
                              const char* w3, const char* w4)
{
    ClientSettings& state = settings();
    if (pid == 0)
        pid = getpid();
    if (!client || !*client) {
        state.failure = "without a client name";
        return nullptr;
    }
    // A viewer that goes away must give a failed write, not end the analyser.
    struct sigaction action;
    bool ignoring = sigaction(SIGPIPE, nullptr, &action) == 0;
    // Only the default action is replaced; a handler the caller installed stays. The change holds
    // for the whole process and is not undone when the link closes.
    if (ignoring && action.sa_handler == SIG_DFL) {
        action.sa_handler = SIG_IGN;
        action.sa_flags = 0;
        ignoring = sigaction(SIGPIPE, &action, nullptr) == 0;
    }
    if (!ignoring) {
        state.failure = std::string("(cannot ignore SIGPIPE: ") + std::strerror(errno) + ")";
        return nullptr;
    }
    quell_connection* link = _quell_net_connect(client, tag, secs, w1, w2, w3, w4);
    if (!link) {
        std::string path = _quell_viewer_path(state.viewer);
        if (!_quell_spawn(state.viewer)) {
            state.failure += " (and cannot start " + path + ": " + std::strerror(errno) + ")";
            return nullptr;
        }
        // secs is both the number of retries and the pause before each one: 3 gives up to three
        // pauses of 3 seconds. With 0 the viewer is started, but no further connect is tried.
        for (int attempt = 0; attempt < secs && !link; ++attempt) {
            waitBeforeRetry(secs);
            link = _quell_net_connect(client, tag, secs, w1, w2, w3, w4);
        }
        if (!link) {
            state.failure += " (" + path + " was started and did not answer)";
            return nullptr;
        }
    }
    // The header is the first record after the handshake, so it must go out before the caller gets
    // the link and can send its own.
    _quell_xmit_header(link, client, tag, pid);
    return link;
}

quell_connection* _quell_net_connect(const char* client, const char* tag, int secs, const char* w1, const char* w2,
                                     const char* w3, const char* w4)
{
    ClientSettings& state = settings();
    if (!state.portSetting) {
        const char* text = std::getenv("QUELL_PORT");
        if (text)
            state.portSetting = std::string(text);
    }
    std::string setting = state.portSetting ? *state.portSetting : std::string();
    int addr = get_locahost_addr();
    int port = state.port;
    bool any = get_quell_addr(&addr, &port, state.portSetting ? setting.c_str() : nullptr);
    // An address from the setting names exactly one port; without it the base port and the nine
    // above it are tried on the loopback host.
    int portCount = any ? 1 : 10;
    int lastError = 0;
    int refusingPort = -1;  // a listener that did not accept the handshake

    for (int i = 0; i < portCount; ++i) {
        struct sockaddr_in address;
        std::memset(&address, 0, sizeof address);
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = static_cast<in_addr_t>(addr);
        // The base port comes from an option and may be any int: step in unsigned arithmetic, which
        // wraps like the 16-bit port field instead of overflowing.
        address.sin_port = htons(static_cast<uint16_t>(static_cast<unsigned>(port) + static_cast<unsigned>(i)));
        // The repeats are for connect errors other than a refusal. A refused local port and a
        // listener that turns the handshake down both leave this loop at once for the next port.
        for (int attempt = 0; attempt < 10; ++attempt) {
            // Close-on-exec keeps this socket out of programs the process starts later, which
            // would otherwise hold the link open.
            int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (sock < 0) {
                state.failure = std::string("(cannot make a socket: ") + std::strerror(errno) + ")";
                return nullptr;
            }
            if (connect(sock, reinterpret_cast<struct sockaddr*>(&address), sizeof address) == 0) {
                int reply = validate_connection(sock, sock, client, tag, secs, w1, w2, w3, w4, any);
                if (reply >= QUELL_ACCEPT_THRESHOLD) {
                    quell_connection* link = new (std::nothrow) quell_connection{reply, sock, sock, 0};
                    if (!link) {
                        close(sock);
                        state.failure = "(out of memory)";
                        return nullptr;
                    }
                    link->remote = any && !isLoopbackAddress(addr) ? 1 : 0;
                    state.failure.clear();
                    return link;
                }
                close(sock);
                refusingPort = ntohs(address.sin_port);
                break;
            }
            // Saved before close, which may change errno.
            int error = errno;
            lastError = error;
            close(sock);
            if (error == ECONNREFUSED) {
                if (!any)
                    break;
                std::fprintf(stderr, "Quell is not listening on '%s' (check QUELL_PORT setting)\n", setting.c_str());
                // An empty text, not an unset one: the environment is not read again,
                // get_quell_addr returns false for it, and the repeated call takes the local
                // ports. So this recursion goes one level deep, and later connects stay local as
                // well.
                state.portSetting = std::string();
                return _quell_net_connect(client, tag, secs, w1, w2, w3, w4);
            }
        }
    }
    // The casts show the ports as they were really tried: a base of 65530 ends at 3, since 65539
    // wraps in 16 bits.
    std::string where = any ? "at " + setting
                            : "on ports " + std::to_string(static_cast<uint16_t>(port)) + " to " +
                                  std::to_string(static_cast<uint16_t>(static_cast<unsigned>(port) + 9u));
    // A listener that answered wrongly tells the user more than a refusal on some other port, so
    // it wins over lastError.
    if (refusingPort >= 0)
        state.failure = where + ": the listener on port " + std::to_string(refusingPort) + " did not accept the link";
    else
        state.failure = where + ": " + std::strerror(lastError != 0 ? lastError : ECONNREFUSED);
    return nullptr;
}

quell_connection* _quell_pipe_connect(const char* client, const char* tag, int secs)
{
    int fds[2];
    if (!_quell_spawn_with_pipe(settings().viewer, fds))
        return nullptr;
    int reply =
        validate_connection(fds[0], fds[1], client, tag, secs, "quell-1", "unknown", "unknown", "byTime", false);
    if (reply < QUELL_ACCEPT_THRESHOLD) {
        close(fds[0]);
        close(fds[1]);
        return nullptr;
    }
    // remote is 0 because the viewer is a child process on this host.
    quell_connection* link = new (std::nothrow) quell_connection{reply, fds[0], fds[1], 0};
    if (!link) {
        close(fds[0]);
        close(fds[1]);
    }
    return link;
}

std::vector<char> _quell_handshake_block(const char* client, const char* tag, const char* w1, const char* w2,
                                         const char* w3, const char* w4, bool any)
{
    // Null texts become empty ones, since neither strlen nor the string joins below accept null.
    client = orEmpty(client);
    tag = orEmpty(tag);
    w1 = orEmpty(w1);
    w2 = orEmpty(w2);
    w3 = orEmpty(w3);
    w4 = orEmpty(w4);
    std::string login = User::thisUser().name();
    // With client app, uid 1000, login user, tag t and the words of _quell_pipe_connect this gives
    // quell-1/unknown/unknown|<><-1><><>|<app><1000><user><t><byTime>.
    std::string text = std::string(w1) + "/" + w2 + "/" + w3 + "|<><-1><><>|<" + client + "><" +
                       std::to_string(static_cast<int>(getuid())) + "><" + (any ? "any: " : "") + login + "><" + tag +
                       "><" + w4 + ">";
    // The block is longer than its text: for the pipe words (27 characters), client app and an
    // empty tag it is 27 + 3 + 256 = 286 bytes. The zero fill below also supplies the NUL.
    size_t size = std::strlen(w1) + std::strlen(w2) + std::strlen(w3) + std::strlen(w4) + std::strlen(client) +
                  std::strlen(tag) + 256;
    // The block grows when the text (a long login name, say) would not fit with its NUL.
    if (text.size() + 1 > size)
        size = text.size() + 1;
    std::vector<char> block(size, '\0');
    std::memcpy(block.data(), text.data(), text.size());
    return block;
}

int validate_connection(int readfd, int writefd, const char* client, const char* tag, int secs, const char* w1,
                        const char* w2, const char* w3, const char* w4, bool any)
{
    std::vector<char> block = _quell_handshake_block(client, tag, w1, w2, w3, w4, any);
    if (!fitsRecord(block.size()))
        return 0;
    if (_quell_write(writefd, block.data(), static_cast<int>(block.size())) < 0)
        return 0;
    // The block has been sent by now, but without a waiting time no reply is read and the link
    // counts as refused.
    if (secs <= 0)
        return 0;
    // Periods of secs, secs - 1, ... 1 seconds (one period of the test setting when that is given).
    bool testWait = settings().replyWaitMs >= 0;
    // With secs = 4 the wait is at most 4 + 3 + 2 + 1 = 10 seconds. A poll broken off by a signal
    // gives up the rest of its period and goes on with the next, shorter one.
    for (int s = secs; s >= 1; --s) {
        // Above 2147483 seconds the product would overflow int, so the wait is capped at INT_MAX
        // milliseconds.
        int ms = testWait ? settings().replyWaitMs : s > INT_MAX / 1000 ? INT_MAX : s * 1000;
        int ready = waitReadable(readfd, ms);
        if (ready == 1) {
            int32_t reply = 0;
            if (_quell_read(readfd, &reply, 4) != 4)
                return 0;
            // Returned as it came, even below the threshold; the callers compare it.
            return reply;
        }
        if (ready == -2 || testWait)
            break;
    }
    return 0;
}

int get_locahost_addr() { return static_cast<int>(htonl(INADDR_LOOPBACK)); }

// On false, *addr is the loopback address and *port is untouched, so the caller's default port
// stays in force. Both are changed together only once the whole setting has proved usable.
bool get_quell_addr(int* addr, int* port, const char* setting)
{
    *addr = get_locahost_addr();
    if (!setting || !*setting)
        return false;
    const char* colon = std::strchr(setting, ':');
    if (std::strlen(setting) > 1023 || !colon) {
        std::fprintf(stderr, "invalid QUELL_PORT setting\n");
        return false;
    }
    // For viewer:4000 the host is viewer and the text after the first colon is the port.
    std::string host(setting, static_cast<size_t>(colon - setting));
    long number = std::strtol(colon + 1, nullptr, 10);
    // Clamped before narrowing: 4294967297 cut down to 32 bits would become 1 and pass the range
    // test below.
    int value = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
    if (value < 0 || value > 32767) {
        std::fprintf(stderr, "invalid QUELL_PORT setting: port %d\n", value);
        return false;
    }
    struct addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    // Only IPv4 results are asked for, which the cast to sockaddr_in below relies on.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    struct addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) {
        std::fprintf(stderr, "invalid QUELL_PORT setting: gethostbyname(\"%s\") failed\n", host.c_str());
        return false;
    }
    *addr = static_cast<int>(reinterpret_cast<struct sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    *port = value;
    return true;
}

std::string _quell_viewer_path(const char* name)
{
    const char* home = find_velmoria_home();
    // Without a home the bare name is used; access and execl take it relative to the working
    // directory, as execl does not search PATH.
    if (!home)
        return orEmpty(name);
    return std::string(home) + "/bin." + architecture + "/" + orEmpty(name);
}

int _quell_spawn(const char* name)
{
    std::string path = _quell_viewer_path(name);
    // Tested before forking, because a failing exec in the grandchild cannot be reported back to
    // the caller.
    if (access(path.c_str(), X_OK) != 0)
        return 0;
    // Two forks: the viewer is adopted by init and never left as a zombie of the analyser.
    pid_t child = fork();
    if (child < 0)
        return 0;
    if (child == 0) {
        // A session of its own detaches the viewer from the caller's terminal.
        setsid();
        pid_t viewer = fork();
        if (viewer == 0) {
            // The viewer outlives the run: it gets the signal dispositions and descriptors the run was
            // given, not the ones the run set for its writes and for this link, and none of the caller's
            // standard streams, which a pipeline waits on until every holder has closed them.
            int nothing = open("/dev/null", O_RDWR);
            if (nothing >= 0) {
                for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
                    dup2(nothing, stream);
                // If a standard stream was closed beforehand, open may have returned its number;
                // closing it here would take that stream away again.
                if (nothing > STDERR_FILENO)
                    close(nothing);
            }
            prepareChildForExec();
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            // _exit, unlike exit, does not flush the stdio buffers copied from the parent, which
            // would print their content twice.
            _exit(255);
        }
        _exit(0);
    }
    int status = 0;
    // Reaps the first child, which ends right after its own fork, so this wait is short; a signal
    // only restarts it.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // Says that a start was tried, not that the viewer runs; _quell_open learns that by
    // connecting.
    return 1;
}

int _quell_spawn_with_pipe(const char* name, int fds[2])
{
    std::string path = _quell_viewer_path(name);
    if (access(path.c_str(), X_OK) != 0)
        return 0;
    int toViewer[2];
    int fromViewer[2];
    // The copies dup2 makes in the child lose the close-on-exec flag, so the viewer keeps the
    // pipes only as its standard input and output.
    if (pipe2(toViewer, O_CLOEXEC) != 0)
        return 0;
    if (pipe2(fromViewer, O_CLOEXEC) != 0) {
        close(toViewer[0]);
        close(toViewer[1]);
        return 0;
    }
    pid_t pid = fork();
    if (pid < 0) {
        close(toViewer[0]);
        close(toViewer[1]);
        close(fromViewer[0]);
        close(fromViewer[1]);
        return 0;
    }
    if (pid == 0) {
        // In a process group of its own the viewer does not get the signals a terminal sends to
        // the caller's group, such as Ctrl-C.
        setpgid(0, 0);
        dup2(toViewer[0], 0);
        dup2(fromViewer[1], 1);
        close(toViewer[0]);
        close(toViewer[1]);
        close(fromViewer[0]);
        close(fromViewer[1]);
        prepareChildForExec();
        execl(path.c_str(), path.c_str(), "-Zpipe", static_cast<char*>(nullptr));
        _exit(255);
    }
    // The parent must drop the viewer's ends: while it held the writing end itself, its reads
    // would never see the end after the viewer exits.
    close(toViewer[0]);
    close(fromViewer[1]);
    fds[0] = fromViewer[0];
    fds[1] = toViewer[1];
    return pid;
}

int _quell_write(int fd, const char* data, int size)
{
    if (fd < 0 || size < 0)
        return -1;
    int done = 0;
    // write may take only part of the data, so the loop goes on from done until everything is out.
    // A full non-blocking descriptor (EAGAIN) is tried again without a pause.
    while (done < size) {
        errno = 0;
        ssize_t n = write(fd, data + done, static_cast<size_t>(size - done));
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == 0)
                continue;
            return -1;
        }
        done += static_cast<int>(n);
    }
    return size;
}

int _quell_write_pipe(int fd, const char* data, int size) { return _quell_write(fd, data, size); }

int _quell_read(int fd, void* buf, int len)
{
    if (fd < 0 || len < 0)
        return -1;
    char* into = static_cast<char*>(buf);
    int got = 0;
    int emptyReads = 0;
    while (got < len) {
        errno = 0;
        ssize_t n = read(fd, into + got, static_cast<size_t>(len - got));
        if (n < 0) {
            if (errno == EINTR || errno == 0)
                continue;
            return static_cast<int>(n);
        }
        // An end of file is tolerated twice in a row and fails at the third time; any data in
        // between starts the count again.
        if (n == 0) {
            if (++emptyReads >= 3)
                return -1;
            continue;
        }
        emptyReads = 0;
        got += static_cast<int>(n);
    }
    return len;
}

int _quell_read_pipe(int fd, void* buf, int len) { return _quell_read(fd, buf, len); }

int _quell_pack_int(char** cur, int v)
{
    int32_t value = v;
    // memcpy because the cursor is often unaligned, as after a text of odd length.
    std::memcpy(*cur, &value, 4);
    *cur += 4;
    return v;
}

// Returns the count field, not the bytes stored: abc gives the count 4, three characters and a
// NUL, so 8 bytes are written and 4 is returned.
int _quell_pack_cstr(char** cur, const char* s, int n)
{
    _quell_pack_int(cur, n + 1);
    packBytes(cur, s, static_cast<size_t>(n));
    *(*cur)++ = '\0';
    return n + 1;
}

int _quell_pack_str(char** cur, const char* s)
{
    s = orEmpty(s);
    return _quell_pack_cstr(cur, s, static_cast<int>(std::strlen(s)));
}

int _quell_pack_ssbuf(char** cur, ssbuf* b) { return _quell_pack_cstr(cur, b->start, ssbuf_length(b)); }

// Counts each text with its NUL: ab and c give 3 + 2 = 5. A null array gives 0.
int _quell_get_str_array_sz(char** texts)
{
    size_t size = 0;
    for (char** t = texts; t && *t; ++t)
        size += std::strlen(*t) + 1;
    return fitsRecord(size) ? static_cast<int>(size) : -1;
}

// size must come from _quell_get_str_array_sz for the same texts. count is only stored: the
// copying stops at the null pointer, so the two have to agree.
int _quell_pack_str_array(char** cur, int count, int size, char** texts)
{
    _quell_pack_int(cur, count);
    _quell_pack_int(cur, size);
    for (char** t = texts; t && *t; ++t)
        packBytes(cur, *t, std::strlen(*t) + 1);
    return size + 8;
}

int _quell_xmit_header(quell_connection* link, const char* client, const char* tag, int pid)
{
    if (!client)
        client = "Null client";
    if (!tag)
        tag = "Null tag";
    if (!*client)
        return -1;
    // One byte more than gethostname may fill, so the name ends in a NUL even when it was cut.
    char host[257] = {0};
    if (gethostname(host, 256) != 0)
        std::strcpy(host, "localhost");
    struct timeval now;
    gettimeofday(&now, nullptr);
    char text[1024];
    std::snprintf(text, sizeof text, "<%s><%d><%s><%u><%s><%ld>", client, pid, tag, static_cast<unsigned>(getuid()),
                  host, static_cast<long>(now.tv_sec));
    // Measured after snprintf, which keeps at most 1023 characters; an overlong client or tag
    // shortens the header instead of overrunning it.
    int n = static_cast<int>(std::strlen(text));
    char* cur = nullptr;
    std::vector<char> record = startRecord(n + 5, &cur);
    packLongCountedText(&cur, text, n);
    return sendRecord(link, record);
}

std::vector<char> _quell_message_record(const char* a, size_t la, const char* b, size_t lb)
{
    // Each length is tested alone first, so that their sum cannot wrap. The 10 is two int32 counts
    // and two NULs: texts of 3 and 5 bytes give L = 18.
    if (!fitsRecord(la) || !fitsRecord(lb) || !fitsRecord(la + lb + 10))
        return std::vector<char>();
    char* cur = nullptr;
    std::vector<char> record = startRecord(static_cast<int>(la + lb + 10), &cur);
    _quell_pack_cstr(&cur, a, static_cast<int>(la));
    _quell_pack_cstr(&cur, b, static_cast<int>(lb));
    return record;
}

int _quell_xmit_msg(quell_connection* link, ssbuf* a, ssbuf* b)
{
    std::vector<char> record = _quell_message_record(a->start, static_cast<size_t>(ssbuf_length(a)), b->start,
                                                     static_cast<size_t>(ssbuf_length(b)));
    // A proper record has at least 14 bytes even for two empty texts, so empty can only mean too
    // long.
    if (record.empty())
        return -1;
    return sendRecord(link, record);
}

int _quell_xmit_cwd(quell_connection* link, ssbuf* tag)
{
    std::string dir = Files::cwd();
    size_t t = static_cast<size_t>(ssbuf_length(tag));
    if (!fitsRecord(t + dir.size() + 10))
        return -1;
    char* cur = nullptr;
    std::vector<char> record = startRecord(static_cast<int>(t + dir.size() + 10), &cur);
    _quell_pack_ssbuf(&cur, tag);
    packLongCountedText(&cur, dir.c_str(), static_cast<int>(dir.size()));
    return sendRecord(link, record);
}

int _quell_xmit_str_array(quell_connection* link, ssbuf* tag, int count, char** texts)
{
    int size = _quell_get_str_array_sz(texts);
    size_t t = static_cast<size_t>(ssbuf_length(tag));
    // The 13 is 5 bytes around the tag (count and NUL) and 8 for the two integers before the
    // texts. The test for a negative size has to come before its cast to size_t.
    if (size < 0 || !fitsRecord(t + static_cast<size_t>(size) + 13))
        return -1;
    char* cur = nullptr;
    std::vector<char> record = startRecord(static_cast<int>(t + static_cast<size_t>(size) + 13), &cur);
    _quell_pack_ssbuf(&cur, tag);
    _quell_pack_str_array(&cur, count, size, texts);
    return sendRecord(link, record);
}

int _quell_xmit_cmdline(quell_connection* link, ssbuf* tag, int argc, char** argv)
{
    return _quell_xmit_str_array(link, tag, argc, argv);
}

bool _quell_is_secret_name(const std::string& name)
{
    std::string upper = name;
    // toupper is undefined for negative values, which a plain char above 127 can have.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Matches anywhere in the name, so harmless ones such as MONKEY_HOME (KEY) or GIT_AUTHOR_NAME
    // (AUTH) are held back too.
    for (const char* word : {"KEY", "TOKEN", "SECRET", "PASSW", "CREDENTIAL", "AUTH"}) {
        if (upper.find(word) != std::string::npos)
            return true;
    }
    return false;
}

std::vector<std::string> _quell_environ_entries(char** environment, bool remote)
{
    std::vector<std::string> entries;
    if (remote)
        return entries;
    for (char** e = environment; e && *e; ++e) {
        std::string entry = *e;
        // Only the name is tested: PATH=/opt/key goes out. An entry without an equals sign is
        // tested whole, because substr then takes everything.
        if (!_quell_is_secret_name(entry.substr(0, entry.find('='))))
            entries.push_back(entry);
    }
    return entries;
}

int _quell_xmit_environ(quell_connection* link, ssbuf* tag)
{
    if (!link)
        return -1;
    // The environment can hold secrets: only harmless variables go, and only to a viewer on this host.
    std::vector<std::string> entries = _quell_environ_entries(Files::environlist(), link->remote != 0);
    // These pointers lead into the strings of entries, which must not be changed or moved until
    // the record is built.
    std::vector<char*> texts;
    for (std::string& entry : entries)
        texts.push_back(entry.data());
    // The null ends the walk in the size and packing functions; it is not part of the count sent.
    texts.push_back(nullptr);
    return _quell_xmit_str_array(link, tag, static_cast<int>(entries.size()), texts.data());
}

int _quell_xmit_file(quell_connection* link, const char* path)
{
    FILE* f = std::fopen(path, "r");
    if (!f)
        return -1;
    // _quell_xmit_fp leaves the stream open, so whoever opened it closes it.
    int result = _quell_xmit_fp(link, f);
    std::fclose(f);
    return result;
}

int _quell_xmit_fp(quell_connection* link, FILE* f)
{
    struct stat status;
    if (fstat(fileno(f), &status) != 0)
        return -1;
    // The first line becomes the first text, up to 255 characters. Of a first line of 300, the
    // other 45 and the newline open the second text.
    char line[256] = {0};
    if (!std::fgets(line, sizeof line, f))
        line[0] = '\0';
    size_t l = std::strlen(line);
    if (l > 0 && line[l - 1] == '\n')
        line[--l] = '\0';
    std::string rest;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        rest.append(chunk, n);
        // Tested after every chunk, so an overlong or endless input stops the reading early
        // instead of filling memory.
        if (!fitsRecord(l + rest.size() + 10))
            return -1;
    }
    char* cur = nullptr;
    std::vector<char> record = startRecord(static_cast<int>(l + rest.size() + 10), &cur);
    _quell_pack_cstr(&cur, line, static_cast<int>(l));
    _quell_pack_cstr(&cur, rest.data(), static_cast<int>(rest.size()));
    return sendRecord(link, record);
}
