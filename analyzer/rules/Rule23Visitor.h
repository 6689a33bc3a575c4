// Rule23Visitor (item "23"): names of parameters against the option methodparameterregexp, with an
// optional modifier word. Each class is walked twice: the first walk collects the parameters of its methods
// and constructors (and catch parameters in constructors and initializer blocks) into a set ordered by
// name, which is then checked; the second walk reaches the nested classes.
#pragma once

#include <set>
#include <string>

#include "RegExp.h"
#include "RuleVisitor.h"

class RegExpList;

class Rule23Visitor : public RuleVisitor {
public:
    // Orders parameters by their short names as bytes; parameters of equal names are one entry.
    struct Compare {
        bool operator()(const ParmDecl* a, const ParmDecl* b) const;
    };

    Rule23Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule23Visitor() override;

    void visitLocalClass(LocalClass* cls) override;
    // A leaf: field initialisers are never walked.
    void visitFieldDecl(FieldDecl* field) override;
    // Collects every parameter that has a name.
    void visitParmDecl(ParmDecl* parameter) override;
    // Walks a method's parameter list only, never its body.
    void visitNamedFunctionDecl(NamedFunctionDecl* method) override;

    // False only while the first walk of a class collects.
    void toplevel(bool value) { toplevelFlag = value; }
    bool toplevel() const { return toplevelFlag; }

private:
    RegExp expression;
    std::string modifierWord;
    // Nodes of the tree, not owned.
    std::set<ParmDecl*, Compare> collected;
    bool toplevelFlag = true;
    // Set while a method's parameter list is walked.
    bool inMethod = false;
};
