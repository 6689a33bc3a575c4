// Rule20Visitor (item "20"): names of instance methods of classes against the option methodregexp, with an
// optional modifier word that selects the declarations checked.
#pragma once

#include <string>

#include "NamingRule.h"

class Rule20Visitor : public NamingRule {
public:
    Rule20Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule20Visitor() override;

    // Checks the instance methods among the class's members, then walks the members.
    void visitLocalClass(LocalClass* cls) override;
};
