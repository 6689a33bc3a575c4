// Rule23Visitor (item "23"): names of parameters against the option methodparameterregexp, with an
// optional modifier word. Each class is walked twice: the first walk collects the parameters of its methods
// and constructors (and catch parameters in constructors and initializer blocks) into a set ordered by
// name, which is then checked; the second walk reaches the nested classes.
#pragma once

#include <string>

#include "NamingRule.h"

class Rule23Visitor : public CollectingNamingRule<ParmDecl> {
public:
    Rule23Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                  const RegExpList& patterns);
    ~Rule23Visitor() override;

    void visitLocalClass(LocalClass* cls) override;
    // Collects every parameter that has a name.
    void visitParmDecl(ParmDecl* parameter) override;
    // Walks a method's parameter list only, never its body.
    void visitNamedFunctionDecl(NamedFunctionDecl* method) override;

private:
    // Set while a method's parameter list is walked.
    bool inMethod = false;
};
