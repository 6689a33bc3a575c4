// Rule21Visitor (item "21"): names of local variables against the option localvariableregexp, with an
// optional modifier word. Each class is walked twice: the first walk collects the local variables of its
// own bodies into a set ordered by name, which is then checked; the second walk reaches the nested classes.
#pragma once

#include <set>
#include <string>

#include "RegExp.h"
#include "RuleVisitor.h"

class RegExpList;

class Rule21Visitor : public RuleVisitor {
public:
    // Orders variables by their short names as bytes; variables of equal names are one entry.
    struct Compare {
        bool operator()(const VarDecl* a, const VarDecl* b) const;
    };

    Rule21Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule21Visitor() override;

    void visitLocalClass(LocalClass* cls) override;
    // Collects the variable during a class's first walk; never walks its initialiser.
    void visitVarDecl(VarDecl* variable) override;
    // A leaf: field initialisers are never walked.
    void visitFieldDecl(FieldDecl* field) override;

    // False only while the first walk of a class collects.
    void toplevel(bool value) { toplevelFlag = value; }
    bool toplevel() const { return toplevelFlag; }

private:
    RegExp expression;
    std::string modifierWord;
    // Nodes of the tree, not owned.
    std::set<VarDecl*, Compare> collected;
    bool toplevelFlag = true;
};
