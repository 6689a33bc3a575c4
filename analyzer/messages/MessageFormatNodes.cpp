// The general format nodes. Each is stateless between evaluations, so one tree serves any number of messages.
#include "MessageFormatNodes.h"

#include <utility>

// Renders a message to text through a tree of nodes: fixed text, concatenation, the value of a
// key, and a choice between two subtrees. Evaluation starts at the root and hands the same message
// down to the children. Each create() returns a handle that adopts the new node's first reference,
// so a subtree lives as long as a handle or parent node holds it.
MessageFormatConstant::MessageFormatConstant(std::string text) : text_(std::move(text)) { }

std::string MessageFormatConstant::evaluate(Message) { return text_; }

MessageFormat MessageFormatConstant::create(std::string text)
{
    return MessageFormat(new MessageFormatConstant(std::move(text)));
}

// Copies the handles, not the nodes: the children are shared, and later changes to the caller's
// vector do not affect this list.
MessageFormatList::MessageFormatList(std::vector<MessageFormat>& formats) : formats_(formats) { }

std::string MessageFormatList::evaluate(Message m)
{
    std::string text;
    for (const MessageFormat& f : formats_)
        text += f.evaluate(m);
    return text;
}

MessageFormat MessageFormatList::create(std::vector<MessageFormat>& formats)
{
    return MessageFormat(new MessageFormatList(formats));
}

MessageFormatLookup::MessageFormatLookup(std::string key) : key_(std::move(key)) { }

std::string MessageFormatLookup::evaluate(Message m)
{
    std::string value;
    if (m->lookup(key_, value))
        return value;
    // An unanswered key stays visible in the output, for example "<UNKNOWN:line>" for the key
    // "line"; an answered but empty value gives an empty text.
    return "<UNKNOWN:" + key_ + ">";
}

MessageFormat MessageFormatLookup::create(std::string key)
{
    return MessageFormat(new MessageFormatLookup(std::move(key)));
}

MessageFormatCond::MessageFormatCond(std::string key, MessageFormat first, MessageFormat second)
    : key_(std::move(key)), first_(first), second_(second)
{ }

std::string MessageFormatCond::evaluate(Message m)
{
    std::string scratch;
    // Only whether the key is answered counts, not its value: a JavaMessage warning answers
    // "error" with an empty text and still takes the first branch.
    if (m->lookup(key_, scratch))
        return first_.evaluate(m);
    return second_.evaluate(m);
}

MessageFormat MessageFormatCond::create(std::string key, MessageFormat first, MessageFormat second)
{
    return MessageFormat(new MessageFormatCond(std::move(key), first, second));
}
