// Reference counting of the message and format handles, and the default operations of a message body.
#include "Message.h"

MessageFormat::MessageFormat(const MessageFormat& other) : body_(other.body_)
{
    if (body_)
        ++body_->refCount_;
}

MessageFormat& MessageFormat::operator=(const MessageFormat& other)
{
    // Take the new reference before dropping the old one, so self-assignment is harmless.
    auto* incoming = other.body_;
    if (incoming)
        ++incoming->refCount_;
    release();
    body_ = incoming;
    return *this;
}

MessageFormat::~MessageFormat() { release(); }

void MessageFormat::release()
{
    if (body_ && --body_->refCount_ <= 0)
        delete body_;
    body_ = nullptr;
}

int32_t MessageFormat::refCount() const { return body_ ? body_->refCount_ : 0; }

std::string MessageFormat::evaluate(Message m) const
{
    if (!body_)
        return std::string();
    return body_->evaluate(m);
}

MessageFormat MessageBuffer::format() { return MessageFormat(); }

bool MessageBuffer::isVolatile() const { return true; }

Message::Message(const Message& other) : body_(other.body_)
{
    if (body_)
        ++body_->refCount_;
}

Message& Message::operator=(const Message& other)
{
    // Take the new reference before dropping the old one, so self-assignment is harmless.
    auto* incoming = other.body_;
    if (incoming)
        ++incoming->refCount_;
    release();
    body_ = incoming;
    return *this;
}

Message::~Message() { release(); }

void Message::release()
{
    if (body_ && --body_->refCount_ <= 0)
        delete body_;
    body_ = nullptr;
}

int32_t Message::refCount() const { return body_ ? body_->refCount_ : 0; }

MessageFormat Message::format() const { return body_->format(); }
