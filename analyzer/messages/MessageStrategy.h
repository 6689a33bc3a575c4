// Output sinks ("strategies") that messages are posted to: render to a stream, filter, copy to two
// sinks, drop, or dump every key. A sink never owns the sinks it forwards to nor its stream.
#pragma once

#include "Message.h"

#include <iosfwd>
#include <string>

class MessageCenterSession;

class MessageStrategy {
public:
    MessageStrategy() = default;
    MessageStrategy(const MessageStrategy&) = delete;
    MessageStrategy& operator=(const MessageStrategy&) = delete;
    virtual ~MessageStrategy() = default;
    virtual void post(Message m) = 0;

    // A standard-error stream sink (no layout), registered and connected to the named session.
    // The sink and the session live on the heap; the caller may destroy them.
    static MessageCenterSession* newDefaultStrategy(std::string sessionName);
};

// A sink holding one layout (null until format() is called).
class FormatStrategy : public MessageStrategy {
public:
    FormatStrategy() = default;
    ~FormatStrategy() override = default;
    void post(Message m) override = 0;

    void format(MessageFormat f);  // takes a reference to f, releases the previous layout
    MessageFormat getFormat() const { return format_; }

    // The message's own layout when it has one, else this sink's; "No message format!" without either.
    std::string _decode(Message m) const;

private:
    MessageFormat format_;
};

// Writes each message's text and a newline to the stream, then flushes. The caller keeps the stream alive.
class StreamStrategy : public FormatStrategy {
public:
    explicit StreamStrategy(std::ostream& out);
    void post(Message m) override;

private:
    std::ostream& out_;
};

// Passes a message to its target when _accept admits it. The target is not owned.
class FilterStrategy : public MessageStrategy {
public:
    explicit FilterStrategy(MessageStrategy* target);
    void post(Message m) override;
    virtual bool _accept(Message m) = 0;

    MessageStrategy* strategy(MessageStrategy* s);  // returns the previous target
    MessageStrategy* strategy() const { return target_; }

protected:
    MessageStrategy* target_;
};

// Posts each message to the first sink, then to the second. Neither is owned.
class TeeStrategy : public MessageStrategy {
public:
    TeeStrategy(MessageStrategy* first, MessageStrategy* second);
    void post(Message m) override;

private:
    MessageStrategy* first_;
    MessageStrategy* second_;
};

class NullStrategy : public MessageStrategy {
public:
    void post(Message m) override;
};

// Writes the message kind, then one "  key --> value" line per key. The caller keeps the stream alive.
class DebugStrategy : public MessageStrategy {
public:
    explicit DebugStrategy(std::ostream& out);
    void post(Message m) override;

private:
    std::ostream& out_;
};
