// Rule73Visitor (item "52"): a method or constructor whose throws clause names the class Exception itself.
#pragma once

#include <string>

#include "RuleVisitor.h"

class FunctionDecl;

class Rule73Visitor : public RuleVisitor {
public:
    Rule73Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);
    ~Rule73Visitor() override;

    // Field initialisers are not walked.
    void visitFieldDecl(FieldDecl* node) override;
    // Methods and constructors: the throws clause is checked, the body is not walked.
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    void visitExplicitConstructorDecl(ExplicitConstructorDecl* node) override;
    // An instance initializer block is walked like a static initializer block.

    // The throws-clause check shared by methods and constructors.
    virtual void visitFunctionDecl(FunctionDecl* node);
};
