// Rule26Visitor (item "26"): names of static methods of classes against the option classmethodregexp, with an
// optional modifier word that selects the declarations checked.
#pragma once

#include <string>

#include "NamingRule.h"

class Rule26Visitor : public NamingRule {
public:
    Rule26Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule26Visitor() override;

    // Checks the static methods among the class's members, then walks the members.
    void visitLocalClass(LocalClass* cls) override;
};
