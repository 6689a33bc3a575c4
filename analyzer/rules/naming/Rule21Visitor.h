// Rule21Visitor (item "21"): names of local variables against the option localvariableregexp, with an
// optional modifier word. Each class is walked twice: the first walk collects the local variables of its
// own bodies into a set ordered by name, which is then checked; the second walk reaches the nested classes.
#pragma once

#include <string>

#include "NamingRule.h"

class Rule21Visitor : public CollectingNamingRule<VarDecl> {
public:
    Rule21Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule21Visitor() override;

    void visitLocalClass(LocalClass* cls) override;
    // Collects the variable during a class's first walk; never walks its initialiser.
    void visitVarDecl(VarDecl* variable) override;
};
