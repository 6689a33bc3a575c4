// JavaParserMessage: parser diagnostics that look up their file, line and source line from the parser.
#include "JavaParserMessage.h"

#include "JavaParser.h"

#include <fstream>
#include <utility>

namespace {

// The text of line number line (from 1; below 1 reads line 1) of the file, without its newline.
bool sourceLine(std::string& text, const std::string& fileName, long line)
{
    // Binary mode leaves the bytes as they are stored, so a carriage return before the newline
    // stays in the result.
    std::ifstream in(fileName, std::ios::in | std::ios::binary);
    if (!in)
        return false;
    std::streambuf* buffer = in.rdbuf();
    using traits = std::char_traits<char>;
    for (; line > 1; ) {
        int c = buffer->sbumpc();
        if (c == traits::eof())
            return false;
        if (c == '\n')
            --line;
    }
    if (buffer->sgetc() == traits::eof())
        return false;
    std::string result;
    for (int c = buffer->sbumpc(); c != traits::eof() && c != '\n'; c = buffer->sbumpc())
        result.push_back(static_cast<char>(c));
    // Written only once the line has been found, so that a false return leaves the caller's string
    // as it was.
    text = std::move(result);
    return true;
}

}  // namespace

JavaParserMessage::JavaParserMessage(bool isError, const JavaParser* parser, std::string text)
    : JavaMessage(isError, std::move(text)), parser_(parser)
{
}

Message JavaParserMessage::create(bool isError, const JavaParser* parser, std::string text)
{
    return Message(new JavaParserMessage(isError, parser, std::move(text)));
}

// The three keys answered here are worked out from the parser at the call, not stored at
// construction: the parser must outlive the message, and the line is the one current at the moment
// of the lookup. Other keys go to JavaMessage.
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
    if (key == "sourceline")
        return sourceLine(value, parser_->getFileName(), parser_->currentLine());
    return JavaMessage::lookup(std::move(key), value);
}

void JavaParserMessage::enumerate(std::vector<std::string>& keys) const
{
    keys.push_back("file");
    keys.push_back("line");
    keys.push_back("sourceline");
    JavaMessage::enumerate(keys);
}

std::string JavaParserMessage::name() const
{
    return "JavaParserMessage";
}
