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
    // A stream that is already failed delivers nothing, as its single-character get would.
    buffer_ = in->fail() ? nullptr : in->rdbuf();
}

void InputStream::endOfInput()
{
    // Reading on would ask the buffer again; once the end is seen every later call answers -1 at once.
    buffer_ = nullptr;
    if (stream_ != nullptr)
        stream_->setstate(std::ios::eofbit | std::ios::failbit);
}
