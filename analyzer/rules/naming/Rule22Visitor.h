// Rule22Visitor (item "22"): names of interfaces against the option interfaceregexp, with an optional
// modifier word that selects the interfaces checked.
#pragma once

#include <string>

#include "NamingRule.h"

class Rule22Visitor : public NamingRule {
public:
    Rule22Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule22Visitor() override;

    // Checks the interface and walks its members. Classes are walked by RuleVisitor, which keeps the class
    // stack that the reports name.
    void visitLocalInterface(LocalInterface* iface) override;
};
