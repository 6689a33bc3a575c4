// Test support for the lexer and parser tests: an error handler that records every message posted to it
// (before any duplicate or limit filtering) as "line: text", with warnings marked.
#pragma once

#include "JavaMessageStrategy.h"
#include "MessageStrategy.h"

#include <string>
#include <vector>

class RecordingHandler : public JavaMessageStrategy {
public:
    RecordingHandler() : JavaMessageStrategy(&sink_) { }

    void post(Message m, bool toResults, const char* className) override
    {
        std::string text, line, error;
        m->lookup("message", text);
        m->lookup("error", error);
        if (!m->lookup("line", line))
            line = "-";
        messages.push_back(line + ": " + (error.empty() ? "warning: " : "") + text);
        JavaMessageStrategy::post(m, toResults, className);
    }

    std::string joined() const
    {
        std::string all;
        for (const std::string& message : messages)
            all += (all.empty() ? "" : " | ") + message;
        return all;
    }

    std::vector<std::string> messages;

private:
    NullStrategy sink_;
};
