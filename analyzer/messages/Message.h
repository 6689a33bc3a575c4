// Messages and layouts: the reference-counted bodies (MessageBuffer, MessageFormatBuffer) and the
// handles (Message, MessageFormat) through which every report of the analyser travels and is rendered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Message;
class MessageFormat;

// Body of a format node. Starts with a count of 1, which the first MessageFormat handle adopts.
class MessageFormatBuffer {
public:
    MessageFormatBuffer() = default;
    MessageFormatBuffer(const MessageFormatBuffer&) = delete;
    MessageFormatBuffer& operator=(const MessageFormatBuffer&) = delete;
    virtual ~MessageFormatBuffer() = default;
    virtual std::string evaluate(Message m) = 0;

private:
    friend class MessageFormat;
    int32_t refCount_ = 1;
};

// Handle of a format tree; may be null. Copies share the body.
class MessageFormat {
public:
    MessageFormat() = default;
    // Adopts the body's current reference (does not add one).
    explicit MessageFormat(MessageFormatBuffer* body) : body_(body) { }
    MessageFormat(const MessageFormat& other);
    MessageFormat& operator=(const MessageFormat& other);
    ~MessageFormat();

    bool isNull() const { return body_ == nullptr; }
    MessageFormatBuffer* operator->() const { return body_; }
    MessageFormatBuffer* get() const { return body_; }
    int32_t refCount() const;  // 0 for a null handle; for tests and diagnostics

    // "" for a null handle, else the body's rendering of m.
    std::string evaluate(Message m) const;

private:
    void release();
    MessageFormatBuffer* body_ = nullptr;
};

// Body of every message: answers keys with text values, computed when asked.
class MessageBuffer {
public:
    MessageBuffer() = default;
    MessageBuffer(const MessageBuffer&) = delete;
    MessageBuffer& operator=(const MessageBuffer&) = delete;
    virtual ~MessageBuffer() = default;
    virtual MessageFormat format();   // the layout the message carries itself; null by default
    virtual bool isVolatile() const;  // true
    // True with the value stored when the key is answered; false with value untouched otherwise.
    virtual bool lookup(std::string key, std::string& value) const = 0;
    // Appends (does not clear) the keys the message answers.
    virtual void enumerate(std::vector<std::string>& keys) const = 0;
    virtual std::string name() const = 0;

private:
    friend class Message;
    int32_t refCount_ = 1;
};

// Handle through which messages are passed by value and posted. A posted or rendered Message is never null.
class Message {
public:
    // Adopts the body's current reference (does not add one).
    explicit Message(MessageBuffer* body) : body_(body) { }
    Message(const Message& other);
    Message& operator=(const Message& other);
    ~Message();

    MessageBuffer* operator->() const { return body_; }
    MessageBuffer* get() const { return body_; }
    int32_t refCount() const;  // for tests and diagnostics

    MessageFormat format() const;

private:
    void release();
    MessageBuffer* body_;
};
