// InputStream: taking a stream to read, and the end-of-input state.
#include "InputStream.h"

#include "JavaParser.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

namespace {

constexpr size_t maxSpareBytes = 4 << 20;

// The bytes of a block comment that change nothing but clear the "after a star" state: all but '*',
// '/' and the line ends. Built on first use.
const bool* commentPlainBytes()
{
    static const std::array<bool, 256> plain = [] {
        std::array<bool, 256> table;
        table.fill(true);
        table['*'] = table['/'] = table['\n'] = table['\r'] = false;
        return table;
    }();
    return plain.data();
}

// The byte buffer of the last reader that went away, kept for the next one: the engine parses one file
// after another, each with a reader of its own, and a buffer that stays allocated spares faulting fresh
// pages in for every file. Only a buffer of moderate size is kept. Built on first use, never destroyed.
std::string& spareBytes()
{
    static std::string* spare = new std::string();
    return *spare;
}

}  // namespace

InputStream::InputStream(JavaParser& owner) : owner_(owner)
{
}

InputStream::~InputStream()
{
    std::string& spare = spareBytes();
    if (bytes_.capacity() > spare.capacity() && bytes_.capacity() <= maxSpareBytes)
        spare.swap(bytes_);
}

void InputStream::initStream(std::istream* in)
{
    if (in == nullptr) {
        owner_._warning("Bad input to InputStream::initStream");
        return;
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
    next_ = bytes_.data();
    end_ = next_ + bytes_.size();
}

bool InputStream::initFile(const std::string& fileName)
{
    int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string bytes;
    bytes.swap(spareBytes());
    struct stat status;
    size_t expected = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) : 0;
    // The size is a hint: a file that grows meanwhile is read to its end all the same.
    bytes.resize(expected + 1);
    size_t used = 0;
    bool failed = false;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2 + 4096);
        ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        failed = got < 0;
        if (got <= 0)
            break;
        used += static_cast<size_t>(got);
    }
    ::close(fd);
    // A name that opens but cannot be read (a directory, say) is no file to parse.
    if (failed) {
        bytes.clear();
        if (bytes.capacity() > spareBytes().capacity() && bytes.capacity() <= maxSpareBytes)
            spareBytes().swap(bytes);
        return false;
    }
    bytes.resize(used);
    if (bytes_.capacity() > spareBytes().capacity() && bytes_.capacity() <= maxSpareBytes)
        spareBytes().swap(bytes_);
    bytes_.swap(bytes);
    stream_ = nullptr;
    next_ = bytes_.data();
    end_ = next_ + bytes_.size();
    return true;
}

void InputStream::endOfInput()
{
    if (stream_ != nullptr)
        stream_->setstate(std::ios::eofbit | std::ios::failbit);
}

bool InputStream::skipCommentBody(bool afterStar)
{
    if (pushback_ != noPushback)
        return false;
    // Inside a comment every character is delivered as it stands except line ends, which fold as in
    // read(): CR LF and CR count one line each. A backslash's read-ahead changes nothing delivered.
    const char* p = next_;
    uint32_t line = line_;
    int last = -1;
    bool closed = false;
    const bool* plain = commentPlainBytes();
    while (p < end_) {
        if (plain[static_cast<unsigned char>(*p)]) {
            // A run of plain bytes is taken at once.
            do
                ++p;
            while (p < end_ && plain[static_cast<unsigned char>(*p)]);
            last = static_cast<unsigned char>(p[-1]);
            afterStar = false;
            continue;
        }
        int c = static_cast<unsigned char>(*p++);
        last = c;
        if (c == '/' && afterStar) {
            closed = true;
            break;
        }
        afterStar = c == '*';
        if (c == '\n') {
            ++line;
        } else if (c == '\r') {
            ++line;
            if (p < end_ && *p == '\n')
                last = static_cast<unsigned char>(*p++);
        }
    }
    if (p == next_)
        return false;
    position_ += static_cast<uint32_t>(p - next_);
    next_ = p;
    line_ = line;
    lastRaw_ = last;
    afterNewline_ = last == '\n' || last == '\r';
    return closed;
}
