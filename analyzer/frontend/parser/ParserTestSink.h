// Test support for the lexer and parser tests: what the recording sink (of the messages library's test kit)
// kept, as these tests compare it. The sink serves as the parser's channel and records every message posted
// to it, before any duplicate or limit filtering.
#pragma once

#include "MessagesTestSupport.h"

#include <string>
#include <vector>

// "line: text" per message, "-" for a message without a line, with "warning: " before the text of a message
// that is no error.
inline std::vector<std::string> parserMessageList(const RecordingSink& sink)
{
    std::vector<std::string> messages;
    for (const RecordedMessage& message : sink.recorded)
        messages.push_back(message.value("line", "-") + ": " + (message.value("error").empty() ? "warning: " : "") +
                           message.value("message"));
    return messages;
}

// The messages of parserMessageList joined by " | ".
inline std::string parserMessages(const RecordingSink& sink)
{
    std::string all;
    for (const std::string& message : parserMessageList(sink))
        all += (all.empty() ? "" : " | ") + message;
    return all;
}
