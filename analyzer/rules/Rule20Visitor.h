// Rule20Visitor (item "20"): names of instance methods of classes against the option methodregexp, with an
// optional modifier word that selects the declarations checked.
#pragma once

#include <string>

#include "RegExp.h"
#include "RuleVisitor.h"

class RegExpList;

class Rule20Visitor : public RuleVisitor {
public:
    Rule20Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule20Visitor() override;

    // Checks the instance methods among the class's members, then walks the members.
    void visitLocalClass(LocalClass* cls) override;
    // A leaf: field initialisers are never walked.
    void visitFieldDecl(FieldDecl* field) override;

private:
    void check(const std::string& name, const JavaModifiers& modifiers, const SourceInfo& position);

    RegExp expression;
    std::string modifierWord;
};
