// Rule25Visitor (item "25"): names of static fields that are not final of classes against the option classvariableregexp, with an
// optional modifier word that selects the declarations checked.
#pragma once

#include <string>

#include "NamingRule.h"

class Rule25Visitor : public NamingRule {
public:
    Rule25Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule25Visitor() override;

    // Checks the static fields that are not final among the class's members, then walks the members.
    void visitLocalClass(LocalClass* cls) override;
};
