// Rule25Visitor (item "25"): names of static fields that are not final of classes against the option classvariableregexp, with an
// optional modifier word that selects the declarations checked.
#pragma once

#include <string>

#include "RegExp.h"
#include "RuleVisitor.h"

class RegExpList;

class Rule25Visitor : public RuleVisitor {
public:
    Rule25Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule25Visitor() override;

    // Checks the static fields that are not final among the class's members, then walks the members.
    void visitLocalClass(LocalClass* cls) override;
    // A leaf: field initialisers are never walked.
    void visitFieldDecl(FieldDecl* field) override;

private:
    void check(const std::string& name, const JavaModifiers& modifiers, const SourceInfo& position);

    RegExp expression;
    std::string modifierWord;
};
