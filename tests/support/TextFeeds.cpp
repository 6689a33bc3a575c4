// The pipe, the FIFO writer and the bound socket of the text-input tests.
#include "TextFeeds.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace bmtest {

PipeFeed::PipeFeed(const std::string& text)
{
    int ends[2];
    // Nothing reads yet, so a blocking write of too much text would hang here; non-blocking, it
    // comes back short or fails.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error(std::string("pipe failed: ") + std::strerror(errno));
    ssize_t written = text.empty() ? 0 : ::write(ends[1], text.data(), text.size());
    ::close(ends[1]);
    // The write end is already closed, so a reader gets the text and then end of file. The read
    // end goes back to blocking mode for its user.
    _fd = ends[0];
    ::fcntl(_fd, F_SETFL, 0);
    // The destructor does not run when a constructor throws, so the descriptor is closed here.
    if (written != static_cast<ssize_t>(text.size())) {
        ::close(_fd);
        throw std::runtime_error("text larger than a pipe holds");
    }
}

PipeFeed::~PipeFeed() { ::close(_fd); }

FifoWriter::FifoWriter(const std::string& path, const std::string& text) : _path(path)
{
    if (::mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make the FIFO " + path + ": " + std::strerror(errno));
    // Opening a FIFO for writing waits for a reader, hence the thread. It captures text by value
    // because the caller's string may be gone before a reader comes.
    _writer = std::thread([this, text] {
        // A reader that stops early (a bound reached) must not end the test program with SIGPIPE: the
        // write fails with EPIPE instead.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        int fd = -1;
        do
            fd = ::open(_path.c_str(), O_WRONLY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        _opened = true;
        if (fd < 0)
            return;
        // A write may take only part of the text, so done advances by what was accepted; an error
        // other than EINTR ends the feed.
        for (size_t done = 0; done < text.size();) {
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        ::close(fd);
    });
}

FifoWriter::~FifoWriter() { finish(); }

// Ends the thread and tells whether its open had returned before this call. Once joined, further
// calls, such as the destructor's, return true at once.
bool FifoWriter::finish()
{
    if (!_writer.joinable())
        return true;
    // Read before the rescue below, whose own open lets the thread set _opened.
    bool opened = _opened;
    if (!opened) {
        // A reader that comes and goes at once lets the waiting open return; the write then fails.
        int fd = ::open(_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
    _writer.join();
    return opened;
}

const char* feedKindName(FeedKind kind)
{
    switch (kind) {
    case FeedKind::File: return "file";
    case FeedKind::Pipe: return "pipe";
    case FeedKind::Fifo: return "FIFO";
    }
    return "?";
}

TextFeed::TextFeed(FeedKind kind, const std::string& folder, const std::string& text)
{
    // Shared by all feeds of the process, so two feeds in the same folder get different names.
    static int made = 0;
    std::string name = folder + "/feed-" + std::to_string(++made);
    if (kind == FeedKind::Pipe) {
        _pipe = std::make_unique<PipeFeed>(text);
        _path = _pipe->path();
    } else if (kind == FeedKind::Fifo) {
        _fifo = std::make_unique<FifoWriter>(name, text);
        _path = name;
    } else {
        std::ofstream(name, std::ios::binary) << text;
        _path = name;
    }
}

BoundSocket::BoundSocket(const std::string& path)
{
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // An equal length is refused too, because the copy below includes the terminating zero.
    if (path.size() >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    _fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_fd < 0 || ::bind(_fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) != 0) {
        // Saved before close, which may change errno.
        std::string reason = std::strerror(errno);
        if (_fd >= 0)
            ::close(_fd);
        throw std::runtime_error("cannot bind a socket at " + path + ": " + reason);
    }
}

BoundSocket::~BoundSocket() { ::close(_fd); }

}  // namespace bmtest
