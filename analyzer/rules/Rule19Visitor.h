// Rule19Visitor (item "19"): names of instance fields of classes against the option instancevariableregexp, with an
// optional modifier word that selects the declarations checked.
#pragma once

#include <string>

#include "RegExp.h"
#include "RuleVisitor.h"

class RegExpList;

class Rule19Visitor : public RuleVisitor {
public:
    Rule19Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule19Visitor() override;

    // Checks the instance fields among the class's members, then walks the members.
    void visitLocalClass(LocalClass* cls) override;
    // A leaf: field initialisers are never walked.
    void visitFieldDecl(FieldDecl* field) override;

private:
    void check(const std::string& name, const JavaModifiers& modifiers, const SourceInfo& position);

    RegExp expression;
    std::string modifierWord;
};
