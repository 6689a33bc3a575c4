// InputStream: taking a stream to read, and the end-of-input state.
#include "InputStream.h"

#include "JavaParser.h"

InputStream::InputStream(JavaParser& owner) : owner_(owner)
{
}

void InputStream::initStream(std::istream* in)
{
    if (in == nullptr) {
        owner_._warning("Bad input to InputStream::initStream");
        return;
    }
    stream_ = in;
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
    while (p < end_) {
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
