// The violation message of the built-in rules: keys answered from the reporting rule's current state.
#include "JavaRuleMessage.h"

#include <cstdio>

#include "RuleVisitor.h"

// Serves a rule violation's text by key, reading from the reporting rule at each lookup rather
// than storing copies. The visitor pointer is borrowed, so the rule must outlive any lookup. Keys
// not matched here go on to JavaMessage, which holds the error flag and the text. The lookup
// result says whether a key was answered, separately from whether the value was written.
JavaRuleMessage::JavaRuleMessage(bool isError, const RuleVisitor* visitor, std::string text)
    : JavaMessage(isError, std::move(text)), visitor(visitor)
{ }

JavaRuleMessage::~JavaRuleMessage() = default;

Message JavaRuleMessage::create(bool isError, const RuleVisitor* visitor, std::string text)
{
    return Message(new JavaRuleMessage(isError, visitor, std::move(text)));
}

bool JavaRuleMessage::lookup(std::string key, std::string& value) const
{
    if (key == "file") {
        value = visitor->getFile();
        return true;
    }
    if (key == "line") {
        // A line of -1 means no position is set: the value still becomes "unknown", but the result
        // is false.
        int line = visitor->getLine();
        if (line == -1) {
            value = "unknown";
            return false;
        }
        value = std::to_string(line);
        return true;
    }
    if (key == "class") {
        value = visitor->className();
        return true;
    }
    if (key == "item") {
        value = visitor->itemName();
        return true;
    }
    if (key == "error description") {
        value = visitor->description();
        return true;
    }
    if (key == "ruleset") {
        value = "Velmoria";
        return true;
    }
    if (key == "severity") {
        // Letter codes and the viewer's digit codes name the same severities.
        static const char* const codes[][3] = {
            {"I", "1", "Informational"},     {"PV", "2", "Possible Violation"},
            {"V", "3", "Violation"},         {"PSV", "4", "Possible Severe Violation"},
            {"SV", "5", "Severe Violation"},
        };
        // The stored code may be in either form: "PSV" and "4" both stop at the fourth row and
        // give "Possible Severe Violation".
        std::string code = visitor->severity();
        for (const auto& row : codes)
            if (code == row[0] || code == row[1]) {
                value = row[2];
                return true;
            }
        // No row matched, so the caller's value stays as it was while the key still counts as
        // answered.
        std::fputs("severity code should be one of [I|PV|PSV|SV|PSV] \n", stderr);
        return true;
    }
    return JavaMessage::lookup(std::move(key), value);
}

void JavaRuleMessage::enumerate(std::vector<std::string>& keys) const
{
    for (const char* key : {"file", "line", "class", "item", "error description", "error body", "ruleset", "severity"})
        keys.push_back(key);
    // Both steps append, so keys already in the vector stay, followed by this class's and then the
    // base's.
    JavaMessage::enumerate(keys);
}

std::string JavaRuleMessage::name() const { return "JavaRuleMessage"; }
