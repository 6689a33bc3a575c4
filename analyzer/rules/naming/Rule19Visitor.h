// Rule19Visitor (item "19"): names of instance fields of classes against the option instancevariableregexp, with an
// optional modifier word that selects the declarations checked.
#pragma once

#include <string>

#include "NamingRule.h"

class Rule19Visitor : public NamingRule {
public:
    Rule19Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule19Visitor() override;

    // Checks the instance fields among the class's members, then walks the members.
    void visitLocalClass(LocalClass* cls) override;
};
