// Rule18Visitor (item "18"): names of named classes against the option classnameregexp, with an
// optional modifier word that selects the classes checked.
#pragma once

#include <string>

#include "RegExp.h"
#include "RuleVisitor.h"

class RegExpList;

class Rule18Visitor : public RuleVisitor {
public:
    Rule18Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule18Visitor() override;

    // Checks a named class and walks its members; an anonymous class is skipped whole.
    void visitLocalClass(LocalClass* cls) override;
    // A leaf: field initialisers are never walked.
    void visitFieldDecl(FieldDecl* field) override;

private:
    void check(const std::string& name, const JavaModifiers& modifiers);

    RegExp expression;
    std::string modifierWord;
};
