// JavaParserMessage: a diagnostic of the lexer, the parse driver or the grammar actions. Besides the text
// and error flag of JavaMessage it answers "file", "line" and "sourceline", asked of its parser while the
// message is posted (the parser must still stand at the reported place then).
#pragma once

#include "JavaMessage.h"

#include <string>
#include <vector>

class JavaParser;

class JavaParserMessage : public JavaMessage {
public:
    // parser is not owned.
    JavaParserMessage(bool isError, const JavaParser* parser, std::string text);

    static Message create(bool isError, const JavaParser* parser, std::string text);

    bool lookup(std::string key, std::string& value) const override;
    void enumerate(std::vector<std::string>& keys) const override;
    std::string name() const override;

private:
    const JavaParser* parser_;
};
