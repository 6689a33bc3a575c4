// The four general format nodes from which layouts are built: constant text, a list of children,
// a key's value, and a choice on whether a key is answered.
#pragma once

#include "Message.h"

#include <string>
#include <vector>

class MessageFormatConstant : public MessageFormatBuffer {
public:
    explicit MessageFormatConstant(std::string text);
    std::string evaluate(Message m) override;
    static MessageFormat create(std::string text);

private:
    std::string text_;
};

// Renders its children's texts concatenated in order. Holds one reference to each child.
class MessageFormatList : public MessageFormatBuffer {
public:
    explicit MessageFormatList(std::vector<MessageFormat>& formats);
    std::string evaluate(Message m) override;
    static MessageFormat create(std::vector<MessageFormat>& formats);

private:
    std::vector<MessageFormat> formats_;
};

// The message's value for the key, or "<UNKNOWN:" key ">" when the message does not answer it.
class MessageFormatLookup : public MessageFormatBuffer {
public:
    explicit MessageFormatLookup(std::string key);
    std::string evaluate(Message m) override;
    static MessageFormat create(std::string key);

private:
    std::string key_;
};

// The first branch when the message answers the key (even with ""), else the second. Branches may be null.
class MessageFormatCond : public MessageFormatBuffer {
public:
    MessageFormatCond(std::string key, MessageFormat first, MessageFormat second);
    std::string evaluate(Message m) override;
    static MessageFormat create(std::string key, MessageFormat first, MessageFormat second);

private:
    std::string key_;
    MessageFormat first_;
    MessageFormat second_;
};
