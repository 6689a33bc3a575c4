// JavaResolverMessage: a diagnostic of the resolution pass. Besides the text and error flag of JavaMessage it
// answers "file", "line" and "sourceline" for the position the resolver stood at when it posted.
#pragma once

#include <string>
#include <vector>

#include "JavaMessage.h"

class ResolveVisitor;

class JavaResolverMessage : public JavaMessage {
public:
    // The file and line are taken from the resolver now: a message may outlive the resolver (the filter
    // keeps what it needs for duplicates), so it keeps no pointer to it.
    JavaResolverMessage(bool isError, const ResolveVisitor* resolver, std::string text);

    static Message create(bool isError, const ResolveVisitor* resolver, std::string text);

    bool lookup(std::string key, std::string& value) const override;
    void enumerate(std::vector<std::string>& keys) const override;
    std::string name() const override;

private:
    std::string file_;
    long line_;
};
