// JavaRuleMessage: the violation a built-in rule posts. It reads file, line, class, item, description and
// severity from the reporting rule whenever a key is looked up, so it is valid only during the post.
#pragma once

#include <string>
#include <vector>

#include "JavaMessage.h"

class RuleVisitor;

class JavaRuleMessage : public JavaMessage {
public:
    JavaRuleMessage(bool isError, const RuleVisitor* visitor, std::string text);
    ~JavaRuleMessage() override;

    static Message create(bool isError, const RuleVisitor* visitor, std::string text);

    bool lookup(std::string key, std::string& value) const override;
    void enumerate(std::vector<std::string>& keys) const override;
    std::string name() const override;

private:
    const RuleVisitor* visitor;
};
