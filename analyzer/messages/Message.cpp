// Reference counting of the message and format handles, and the default operations of a message body.
#include "Message.h"

namespace {

// Both handle kinds share their body by a count inside it; count names that member (each handle is a
// friend of its body, so it can name the private count and hand it over).
template <class Body> using CountMember = int32_t Body::*;

template <class Body> Body* retain(Body* body, CountMember<Body> count)
{
    if (body)
        ++(body->*count);
    return body;
}

template <class Body> void drop(Body*& body, CountMember<Body> count)
{
    if (body && --(body->*count) <= 0)
        delete body;
    body = nullptr;
}

// Takes the new reference before dropping the old one, so self-assignment is harmless.
template <class Body> void reassign(Body*& body, Body* incoming, CountMember<Body> count)
{
    retain(incoming, count);
    drop(body, count);
    body = incoming;
}

}  // namespace

MessageFormat::MessageFormat(const MessageFormat& other) : body_(retain(other.body_, &MessageFormatBuffer::refCount_))
{ }

MessageFormat& MessageFormat::operator=(const MessageFormat& other)
{
    reassign(body_, other.body_, &MessageFormatBuffer::refCount_);
    return *this;
}

MessageFormat::~MessageFormat() { release(); }

void MessageFormat::release() { drop(body_, &MessageFormatBuffer::refCount_); }

int32_t MessageFormat::refCount() const { return body_ ? body_->refCount_ : 0; }

std::string MessageFormat::evaluate(Message m) const
{
    if (!body_)
        return std::string();
    return body_->evaluate(m);
}

MessageFormat MessageBuffer::format() { return MessageFormat(); }

bool MessageBuffer::isVolatile() const { return true; }

Message::Message(const Message& other) : body_(retain(other.body_, &MessageBuffer::refCount_)) { }

Message& Message::operator=(const Message& other)
{
    reassign(body_, other.body_, &MessageBuffer::refCount_);
    return *this;
}

Message::~Message() { release(); }

void Message::release() { drop(body_, &MessageBuffer::refCount_); }

int32_t Message::refCount() const { return body_ ? body_->refCount_ : 0; }

MessageFormat Message::format() const { return body_->format(); }
