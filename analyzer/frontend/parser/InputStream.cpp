// InputStream: taking a stream's or a file's bytes in at once, and the end-of-input state.
#include "InputStream.h"

#include "Files.h"
#include "JavaParser.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t maxSpareBytes = 4 << 20;

// What a lexer reads before it is given any input: padding alone.
const char* noBytes()
{
    static const char none[InputStream::padding] = {};
    return none;
}

// The byte buffer of the last reader that went away, kept for the next one: the engine parses one file
// after another, each with a reader of its own, and a buffer that stays allocated spares faulting fresh
// pages in for every file. Only a buffer of moderate size is kept. Built on first use, never destroyed.
std::string& spareBytes()
{
    static std::string* spare = new std::string();
    return *spare;
}

void keepAsSpare(std::string& bytes)
{
    std::string& spare = spareBytes();
    if (bytes.capacity() > spare.capacity() && bytes.capacity() <= maxSpareBytes)
        spare.swap(bytes);
}

}  // namespace

InputStream::InputStream(JavaParser& owner) : owner_(owner), begin_(noBytes()), end_(noBytes()) { }

InputStream::~InputStream() { keepAsSpare(bytes_); }

void InputStream::takeBytes()
{
    bytes_.append(padding, '\0');
    begin_ = bytes_.data();
    end_ = begin_ + (bytes_.size() - padding);
}

bool InputStream::initStream(std::istream* in)
{
    if (in == nullptr) {
        owner_._warning("Bad input to InputStream::initStream");
        return false;
    }
    stream_ = in;
    std::string& spare = spareBytes();
    if (spare.capacity() > bytes_.capacity())
        bytes_.swap(spare);
    bytes_.clear();
    // A stream that is already failed delivers nothing, as its single-character get would.
    std::streambuf* buffer = in->fail() ? nullptr : in->rdbuf();
    if (buffer != nullptr) {
        char chunk[65536];
        for (std::streamsize got; (got = buffer->sgetn(chunk, sizeof chunk)) > 0;)
            bytes_.append(chunk, static_cast<size_t>(got));
    }
    takeBytes();
    return true;
}

bool InputStream::initFile(const std::string& fileName)
{
    int64_t expected = 0;
    int fd = Files::openRegular(fileName, maxFileBytes, fileError_, expected);
    if (fd < 0)
        return false;
    std::string bytes;
    bytes.swap(spareBytes());
    // The size is a hint: a file that grows meanwhile is read to its end all the same, up to the bound.
    // The room for the padding is asked for at once.
    bytes.reserve(static_cast<size_t>(expected) + padding + 1);
    bytes.resize(static_cast<size_t>(expected) + 1);
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > static_cast<size_t>(maxFileBytes)) {
                fileError_ = Files::tooLarge;
                break;
            }
            bytes.resize(std::min(bytes.size() * 2 + 4096, static_cast<size_t>(maxFileBytes) + 1));
        }
        ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fileError_ = errno != 0 ? errno : EIO;
        if (got <= 0)
            break;
        used += static_cast<size_t>(got);
    }
    ::close(fd);
    // A name that opens but cannot be read is no file to parse.
    if (fileError_ != 0) {
        bytes.clear();
        keepAsSpare(bytes);
        return false;
    }
    bytes.resize(used);
    keepAsSpare(bytes_);
    bytes_.swap(bytes);
    stream_ = nullptr;
    takeBytes();
    return true;
}

void InputStream::endOfInput()
{
    if (stream_ != nullptr)
        stream_->setstate(std::ios::eofbit | std::ios::failbit);
}
