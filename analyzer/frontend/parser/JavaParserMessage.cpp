// JavaParserMessage: parser diagnostics that look up their file, line and source line from the parser.
#include "JavaParserMessage.h"

#include "JavaParser.h"
#include "WideText.h"

#include <utility>

JavaParserMessage::JavaParserMessage(bool isError, const JavaParser* parser, std::string text)
    : JavaMessage(isError, std::move(text)), parser_(parser)
{ }

Message JavaParserMessage::create(bool isError, const JavaParser* parser, std::string text)
{
    return Message(new JavaParserMessage(isError, parser, std::move(text)));
}

// The parser is asked anew at each call, so the answers follow it as it reads on. Keys match
// exactly; any other key goes to JavaMessage.
bool JavaParserMessage::lookup(std::string key, std::string& value) const
{
    if (key == "file") {
        value = parser_->getFileName();
        return true;
    }
    if (key == "line") {
        value = std::to_string(static_cast<int>(parser_->currentLine()));
        return true;
    }
    // The result is false when no such line can be had, as with an empty file name or a line past
    // the end of the file.
    if (key == "sourceline")
        return inject_source_line(value, parser_->getFileName(), parser_->currentLine());
    return JavaMessage::lookup(std::move(key), value);
}

// The parser's keys come before those of JavaMessage.
void JavaParserMessage::enumerate(std::vector<std::string>& keys) const
{
    keys.push_back("file");
    keys.push_back("line");
    keys.push_back("sourceline");
    JavaMessage::enumerate(keys);
}

std::string JavaParserMessage::name() const { return "JavaParserMessage"; }
