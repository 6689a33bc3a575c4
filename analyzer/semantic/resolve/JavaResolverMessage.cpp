// JavaResolverMessage: resolver diagnostics located at the resolver's current source position.
#include "JavaResolverMessage.h"

#include <cstdio>
#include <utility>

#include "ResolveVisitor.h"
#include "WideText.h"

// Copies the resolver's file and line when the message is built, or FileUnknown and -1 when there
// is no resolver, and later answers lookups from those copies. Keys not handled here go on to
// JavaMessage, so a key added to lookup belongs in enumerate too.
JavaResolverMessage::JavaResolverMessage(bool isError, const ResolveVisitor* resolver, std::string text)
    : JavaMessage(isError, std::move(text)), file_(resolver ? resolver->getFile() : FileUnknown),
      line_(resolver ? resolver->getLine() : -1)
{ }

Message JavaResolverMessage::create(bool isError, const ResolveVisitor* resolver, std::string text)
{
    return Message(new JavaResolverMessage(isError, resolver, std::move(text)));
}

bool JavaResolverMessage::lookup(std::string key, std::string& value) const
{
    if (key == "file") {
        value = file_;
        return true;
    }
    if (key == "line") {
        // Room for any 64-bit value: at most 20 characters and the terminator.
        char text[32];
        std::snprintf(text, sizeof text, "%ld", line_);
        value = text;
        return true;
    }
    // Unlike file and line, which are answered even when unknown, this key's success is whatever
    // inject_source_line returns.
    if (key == "sourceline")
        return inject_source_line(value, file_, line_);
    return JavaMessage::lookup(std::move(key), value);
}

void JavaResolverMessage::enumerate(std::vector<std::string>& keys) const
{
    keys.push_back("file");
    keys.push_back("line");
    keys.push_back("sourceline");
    JavaMessage::enumerate(keys);
}

std::string JavaResolverMessage::name() const { return "JavaResolverMessage"; }
