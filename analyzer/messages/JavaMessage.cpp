// JavaMessage and the file-name format nodes.
#include "JavaMessage.h"

#include "Files.h"
#include "Firewall.h"

#include <utility>

// Gives each message a set of string keys to be asked for, so that consumers need not know its
// concrete type. The public factories all end in create, and lookup answers from the flag and text
// fixed there. The two formats send the same kind of lookup to the message they are handed and
// render its "file" value.
JavaMessage::JavaMessage(bool isError, std::string text) : isError_(isError), text_(std::move(text)) { }

bool JavaMessage::lookup(std::string key, std::string& value) const
{
    if (key == "message") {
        value = text_;
        return true;
    }
    if (key == "error") {
        value.assign(isError_ ? 1 : 0, 't');  // "t" for an error, "" for a warning
        return true;
    }
    // An unknown key leaves value as the caller passed it: only the result tells whether there was
    // an answer.
    return false;
}

void JavaMessage::enumerate(std::vector<std::string>& keys) const
{
    keys.push_back("error");
    keys.push_back("message");
}

std::string JavaMessage::name() const { return "JavaMessage"; }

Message JavaMessage::create(bool isError, std::string text)
{
    return Message(new JavaMessage(isError, std::move(text)));
}

Message JavaMessage::warning(std::string text) { return create(false, std::move(text)); }

Message JavaMessage::error(std::string text) { return create(true, std::move(text)); }

std::string BasenameFormat::evaluate(Message m)
{
    std::string file;
    // JavaMessage itself answers no "file", so a message of exactly that type ends in this branch.
    if (!m->lookup("file", file)) {
        Firewall::hit("ErrorMessages", __LINE__, "evaluate");
        return std::string();
    }
    // The string form of basename: a leading "/" alone is not a separator, so "/x" stays "/x".
    return Files::basename(file, "");
}

MessageFormat BasenameFormat::create() { return MessageFormat(new BasenameFormat()); }

std::string FullnameFormat::evaluate(Message m)
{
    std::string file;
    if (!m->lookup("file", file))
        Firewall::hit("ErrorMessages", __LINE__, "evaluate");
    return file;
}

MessageFormat FullnameFormat::create() { return MessageFormat(new FullnameFormat()); }
