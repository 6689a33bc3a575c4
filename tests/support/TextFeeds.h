// Text inputs that are no regular files, for the readers that take them: a pipe named as /dev/fd/N (as
// the shell's <(...) names one), a FIFO fed from a thread as a shell's `printf ... > fifo` feeds it, and
// a Unix socket bound at a path (which no reader may take); and one text given in either way or as a file.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace bmtest {

// A pipe that holds text (at most 64 KiB, what a pipe holds) and then ends; this process keeps only its
// reading end, which path() names as the shell names a <(...) pipe.
class PipeFeed {
public:
    // Throws std::runtime_error when no pipe can be made or the text does not fit.
    explicit PipeFeed(const std::string& text);
    ~PipeFeed();
    PipeFeed(const PipeFeed&) = delete;
    PipeFeed& operator=(const PipeFeed&) = delete;

    std::string path() const { return "/dev/fd/" + std::to_string(_fd); }

private:
    int _fd = -1;
};

// Makes a FIFO at path and writes text into it from a thread of its own, once: the write waits for a
// reader, as a writer in the shell does. finish() (the destructor calls it) ends the wait of a writer that
// no reader came for, so a test never hangs on it.
class FifoWriter {
public:
    // Throws std::runtime_error when no FIFO can be made at path.
    FifoWriter(const std::string& path, const std::string& text);
    ~FifoWriter();
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;

    // Waits for the writer to end; true when a reader had opened the FIFO before finish was called.
    bool finish();

private:
    std::string _path;
    std::atomic<bool> _opened{false};
    std::thread _writer;
};

// A text given to a reader in one of the ways a user gives it: as a regular file, a pipe or a FIFO.
enum class FeedKind { File, Pipe, Fifo };
const char* feedKindName(FeedKind kind);  // "file", "pipe", "FIFO"

// Holds a text for one reading, made in folder (under a name of its own) when it is a file or a FIFO.
class TextFeed {
public:
    TextFeed(FeedKind kind, const std::string& folder, const std::string& text);
    const std::string& path() const { return _path; }
    // For a FIFO, waits for its writer (FifoWriter::finish); true for the other kinds.
    bool finish() { return _fifo ? _fifo->finish() : true; }

private:
    std::string _path;
    std::unique_ptr<PipeFeed> _pipe;
    std::unique_ptr<FifoWriter> _fifo;
};

// A Unix stream socket bound at path for as long as the object lives. Throws std::runtime_error when
// none can be bound.
class BoundSocket {
public:
    explicit BoundSocket(const std::string& path);
    ~BoundSocket();
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    int _fd = -1;
};

}  // namespace bmtest
