// The test stand-in for the Quell viewer: the viewer's side of the handshake and of the record framing,
// on a loopback listener thread (or on the descriptors the stand-in viewer program is given).
#include "QuellStandIn.h"

#include "QuellClient.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Reads exactly n bytes, polling so that a stop request is seen; false at the end of the link.
bool readExact(int fd, char* into, size_t n, const std::atomic<bool>* stop)
{
    size_t got = 0;
    while (got < n) {
        // The flag is looked at before each wait. Without one, as in the calls from
        // quellReadHandshake and quellReadRecord, only the data or the end of the link stops the
        // loop.
        if (stop && stop->load())
            return false;
        // The wait is cut into pieces of 50 ms, which bounds how long a stop request can go
        // unnoticed on a quiet link.
        struct pollfd p = {fd, POLLIN, 0};
        int ready = poll(&p, 1, 50);
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready <= 0)
            continue;
        ssize_t r = read(fd, into + got, n - got);
        if (r < 0 && errno == EINTR)
            continue;
        // A link that ends part of the way through counts as a failure, and the bytes read so far
        // are of no use to the caller.
        if (r <= 0)
            return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

// A write may take fewer bytes than offered, so the loop carries on behind the part already sent.
// Unlike readExact it does not watch for a stop request.
bool writeAll(int fd, const char* data, size_t n)
{
    size_t done = 0;
    while (done < n) {
        ssize_t w = write(fd, data + done, n - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

// Nothing ahead of the block tells its size. The text is therefore read byte by byte up to its
// NUL, the size is worked out from the text, and the rest of the block is read in one go.
bool readHandshakeStop(int readfd, int writefd, const QuellViewerOptions& options, QuellSession& session,
                       const std::atomic<bool>* stop)
{
    std::string text;
    char c;
    do {
        if (!readExact(readfd, &c, 1, stop))
            return false;
        session.handshake.push_back(c);
        // The NUL belongs to the block but not to the text, so the block is one byte longer at
        // this point.
        if (c)
            text.push_back(c);
    } while (c);
    session.handshakeText = text;
    size_t size = quellHandshakeSize(text);
    if (size > session.handshake.size()) {
        std::vector<char> padding(size - session.handshake.size());
        // The padding must be taken off the link even though it holds nothing of interest: left
        // there, each four zero bytes would later be read as a record of length 0.
        if (!readExact(readfd, padding.data(), padding.size(), stop))
            return false;
        session.handshake.insert(session.handshake.end(), padding.begin(), padding.end());
    }
    // Success without a reply: serve sees replied still false and just holds the link.
    if (options.silent)
        return true;
    int32_t reply = options.reply;
    // A client with a different tag gets 0, which is below the threshold, so clients of another
    // test are turned away.
    if (!options.requiredTag.empty() && quellHandshakeField(text, 3) != options.requiredTag)
        reply = 0;
    session.reply = reply;
    session.replied = true;
    return writeAll(writefd, reinterpret_cast<const char*>(&reply), 4);
}

bool readRecordStop(int fd, std::vector<char>& record, const std::atomic<bool>* stop)
{
    int32_t length = 0;
    // The sign is checked before the length becomes an unsigned size, where a negative one would
    // turn into a huge allocation.
    if (!readExact(fd, reinterpret_cast<char*>(&length), 4, stop) || length < 0)
        return false;
    // The record keeps its length in front, so a length of 12 gives 16 bytes.
    record.assign(4 + static_cast<size_t>(length), '\0');
    std::memcpy(record.data(), &length, 4);
    return readExact(fd, record.data() + 4, static_cast<size_t>(length), stop);
}

// Copies the bytes because the offset need not be aligned for an int. The caller must make sure
// that four bytes are there.
int32_t readInt(const std::vector<char>& bytes, size_t at)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

}  // namespace

QuellViewerOptions defaultViewerOptions()
{
    QuellViewerOptions options;
    options.reply = QUELL_ACCEPT_THRESHOLD;
    return options;
}

// Takes i from 0 to 4 and gives an empty string when the text is not a handshake. Fields 0 to 2
// are counted from the front and 3 and 4 from the back: with six fields, 3 gives the fifth. Extra
// pieces in the middle, from a login name that contains "><", therefore do not shift the last two.
std::string quellHandshakeField(const std::string& text, int i)
{
    size_t bar = text.find("|<><-1><><>|<");
    if (bar == std::string::npos || text.empty() || text.back() != '>')
        return std::string();
    // The separator has 13 characters and ends in '<', while the text is known to end in '>'. At
    // least one character thus follows the separator, and the length cannot drop below zero.
    std::string inner = text.substr(bar + 13, text.size() - (bar + 13) - 1);
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t at; (at = inner.find("><", from)) != std::string::npos; from = at + 2)
        fields.push_back(inner.substr(from, at - from));
    fields.push_back(inner.substr(from));
    if (fields.size() < 5)
        return std::string();
    if (i <= 2)
        return fields[static_cast<size_t>(i)];
    return fields[fields.size() - static_cast<size_t>(5 - i)];
}

// For "quell-1/javatessel/unknown" the bar is at 26, which leaves 24; with a client of 14, an
// empty tag, "byFile" and 256 that makes 300. The client must arrive at the same number, or the
// reader would lose its place on the link.
size_t quellHandshakeSize(const std::string& text)
{
    size_t bar = text.find('|');
    size_t words = bar == std::string::npos || bar < 2 ? 0 : bar - 2;  // w1/w2/w3 without the two slashes
    size_t size = words + quellHandshakeField(text, 0).size() + quellHandshakeField(text, 3).size() +
                  quellHandshakeField(text, 4).size() + 256;
    // A long login name can outgrow the 256, and then the block is just the text and its NUL.
    return size < text.size() + 1 ? text.size() + 1 : size;
}

bool quellReadHandshake(int readfd, int writefd, const QuellViewerOptions& options, QuellSession& session)
{
    return readHandshakeStop(readfd, writefd, options, session, nullptr);
}

bool quellReadRecord(int fd, std::vector<char>& record) { return readRecordStop(fd, record, nullptr); }

bool quellParseLog(const std::vector<char>& log, QuellSession& session)
{
    // The handshake size and the reply take 8 bytes even when the handshake is empty. This also
    // keeps the subtraction below from wrapping.
    if (log.size() < 8)
        return false;
    int32_t declared = readInt(log, 0);
    if (declared < 0 || static_cast<size_t>(declared) > log.size() - 8)
        return false;
    size_t handshakeSize = static_cast<size_t>(declared);
    session.handshake.assign(log.begin() + 4, log.begin() + 4 + static_cast<long>(handshakeSize));
    // The text ends at its NUL, or with the block when a damaged log holds none.
    session.handshakeText =
        std::string(session.handshake.begin(), std::find(session.handshake.begin(), session.handshake.end(), '\0'));
    session.reply = readInt(log, 4 + handshakeSize);
    session.replied = true;
    size_t at = 8 + handshakeSize;
    while (at + 4 <= log.size()) {
        int32_t length32 = readInt(log, at);
        // The loop condition guarantees that the four bytes of the length are there, so the
        // subtraction cannot wrap.
        if (length32 < 0 || static_cast<size_t>(length32) > log.size() - at - 4)
            return false;
        size_t length = static_cast<size_t>(length32);
        session.records.emplace_back(log.begin() + static_cast<long>(at),
                                     log.begin() + static_cast<long>(at + 4 + length));
        at += 4 + length;
    }
    session.ended = true;
    // One to three bytes left at the end are too few for a length and make the log invalid. The
    // session is filled in by then, so callers must go by the result.
    return at == log.size();
}

// Tries the ports from low to high and returns the listening descriptor, or -1. A low of 0 lets
// the system pick a port, and getsockname then tells which; one try is enough in that case.
int QuellStandIn::listenOnFreePort(int low, int high, int* port)
{
    for (int candidate = low; candidate <= high; ++candidate) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return -1;
        struct sockaddr_in address;
        std::memset(&address, 0, sizeof address);
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(candidate));
        if (bind(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) == 0 && listen(fd, 16) == 0) {
            socklen_t length = sizeof address;
            getsockname(fd, reinterpret_cast<struct sockaddr*>(&address), &length);
            *port = ntohs(address.sin_port);
            return fd;
        }
        close(fd);
        if (low == 0)
            break;
    }
    return -1;
}

QuellStandIn::QuellStandIn(QuellViewerOptions options, int port) : QuellStandIn(std::move(options), port, port) { }

QuellStandIn::QuellStandIn(QuellViewerOptions options, int low, int high) : options_(std::move(options))
{
    listenFd_ = listenOnFreePort(low, low == 0 ? 0 : high, &port_);
    // The thread uses the descriptor, so it starts after the port is open. When no port was free
    // there is no thread at all.
    if (listenFd_ >= 0)
        thread_ = std::thread([this] { run(); });
}

// The thread must be finished before the descriptor it polls is closed and before the sessions and
// the mutex go away.
QuellStandIn::~QuellStandIn()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listenFd_ >= 0)
        close(listenFd_);
}

// Clients are served one after another on this thread; others wait in the listen queue until the
// current session is over.
void QuellStandIn::run()
{
    while (!stop_) {
        struct pollfd p = {listenFd_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        int fd = accept(listenFd_, nullptr, nullptr);
        if (fd >= 0)
            serve(fd);
    }
}

void QuellStandIn::serve(int fd)
{
    size_t index;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sessions_.emplace_back();
        index = sessions_.size() - 1;
    }
    // The handshake is read into a local session without the lock, because it can take as long as
    // the client likes and the test must be able to look at the sessions meanwhile.
    QuellSession handshake;
    bool ok = readHandshakeStop(fd, fd, options_, handshake, &stop_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        QuellSession& session = sessions_[index];
        session.handshake = handshake.handshake;
        session.handshakeText = handshake.handshakeText;
        session.reply = handshake.reply;
        session.replied = handshake.replied;
    }
    changed_.notify_all();
    bool accepted = ok && handshake.replied && handshake.reply >= QUELL_ACCEPT_THRESHOLD;
    std::vector<char> record;
    int count = 0;
    // The count starts at 0 and grows, so a negative closeAfterRecords sets no limit, and 0 ends
    // the link before any record is read.
    while (ok && accepted && count != options_.closeAfterRecords && readRecordStop(fd, record, &stop_)) {
        ++count;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            sessions_[index].records.push_back(record);
        }
        changed_.notify_all();
    }
    if (ok && !accepted) {
        // Hold the link until the client gives up on it.
        char scratch[256];
        while (readExact(fd, scratch, 1, &stop_)) { }
    }
    if (count == options_.closeAfterRecords) {
        struct linger reset = {1, 0};  // close with a reset: the client's next write fails at once
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    // The descriptor is closed before the session is marked as ended, so whoever waits for the end
    // can rely on the link being gone.
    close(fd);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sessions_[index].ended = true;
    }
    changed_.notify_all();
}

bool QuellStandIn::waitForEndedSessions(size_t n, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        size_t ended = 0;
        for (const QuellSession& s : sessions_)
            ended += s.ended ? 1 : 0;
        return ended >= n;
    });
}

std::vector<QuellSession> QuellStandIn::sessions()
{
    // The caller gets a copy made under the lock, which it can read freely while the thread goes
    // on; later records do not appear in it.
    std::lock_guard<std::mutex> lock(mutex_);
    return sessions_;
}
