// Rule24Visitor (item "24"): names of exception classes (a class whose own short name, or that of a class
// on its chain of superclasses, is "Exception") against the option exceptionregexp. It keeps no class
// stack, so its reports carry the empty class name.
#pragma once

#include <string>

#include "NamingRule.h"
#include "RuleNames.h"

class Rule24Visitor : public NamingRule {
public:
    Rule24Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule24Visitor() override;

    // Checks the class when it is an exception class, then walks its members.
    void visitLocalClass(LocalClass* cls) override;

private:
    // Whether the class being checked is an exception class.
    bool exceptionClass = false;
    // Whether a class is an exception class, answers kept per class for the walk of one file.
    DerivesFromTest isException{L"Exception"};
};
