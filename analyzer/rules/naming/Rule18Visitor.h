// Rule18Visitor (item "18"): names of named classes against the option classnameregexp, with an
// optional modifier word that selects the classes checked.
#pragma once

#include <string>

#include "NamingRule.h"

class Rule18Visitor : public NamingRule {
public:
    Rule18Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule18Visitor() override;

    // Checks a named class and walks its members; an anonymous class is skipped whole.
    void visitLocalClass(LocalClass* cls) override;
};
