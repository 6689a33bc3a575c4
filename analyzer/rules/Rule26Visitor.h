// Rule26Visitor (item "26"): names of static methods of classes against the option classmethodregexp, with an
// optional modifier word that selects the declarations checked.
#pragma once

#include <string>

#include "RegExp.h"
#include "RuleVisitor.h"

class RegExpList;

class Rule26Visitor : public RuleVisitor {
public:
    Rule26Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule26Visitor() override;

    // Checks the static methods among the class's members, then walks the members.
    void visitLocalClass(LocalClass* cls) override;
    // A leaf: field initialisers are never walked.
    void visitFieldDecl(FieldDecl* field) override;

private:
    void check(const std::string& name, const JavaModifiers& modifiers, const SourceInfo& position);

    RegExp expression;
    std::string modifierWord;
};
