// InputStream: the bytes under the Java lexer, held whole in memory. The lexer scans them with a pointer;
// a run of zero bytes after the last one lets it look ahead and compare a block of bytes at once without
// testing for the end at every step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

class JavaParser;

class InputStream {
public:
    // Zero bytes kept readable after the input's last byte: the first of them ends every scan, and any
    // scan may read a 16-byte block from a position up to the end.
    static constexpr size_t padding = 16;

    explicit InputStream(JavaParser& owner);
    ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    // Takes in the bytes of the stream (not owned; the caller keeps it alive while lexing). A failed
    // stream delivers no bytes. A null stream is reported as a warning and answers false, with the
    // previous bytes kept.
    bool initStream(std::istream* in);
    // The largest source file read: generated sources reach some megabytes, so 64 MiB is far above any
    // real one, and low enough that a file that never ends is refused before it fills the memory.
    static constexpr int64_t maxFileBytes = int64_t{64} << 20;

    // Takes the bytes of the named file, read at once with no stream in between. False, with nothing
    // changed, when the file cannot be opened or read (a directory, say), is no regular file (a device or
    // a FIFO, which could be read for ever) or holds more than maxFileBytes; fileError() then says why.
    bool initFile(const std::string& fileName);
    // Why the last initFile failed, as Files::readError answers it; 0 after a success.
    int fileError() const { return fileError_; }

    // The input's bytes: end() points at the first of the padding's zero bytes. Valid until the next init.
    const char* begin() const { return begin_; }
    const char* end() const { return end_; }

    // Marks a stream that was read as ended (eof and fail state), as reading past its end would.
    void endOfInput();

private:
    void takeBytes();  // pads bytes_ and points begin_ and end_ at it

    JavaParser& owner_;
    std::istream* stream_ = nullptr;
    std::string bytes_;  // the input's contents and the padding
    int fileError_ = 0;
    const char* begin_;
    const char* end_;
};
