// Rule34Visitor (item "31"): a static field without initializer that no initializer block of its class
// gives a value.
#pragma once

#include <set>
#include <string>

#include "DeclarationRuleSupport.h"

class Rule34Visitor : public FieldInitialisationRule {
public:
    // Orders fields by their narrowed names: two fields of one name are one entry.
    using Compare = NarrowedNameOrder<FieldDecl>;

    Rule34Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);
    ~Rule34Visitor() override;

    void visitFieldDecl(FieldDecl* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    void visitExplicitConstructorDecl(ExplicitConstructorDecl* node) override;
    void visitInitializerDecl(InitializerDecl* node) override;

private:
    void beginClass() override;
    // Reports the static fields left over, in name order, each at its declaration.
    void endClass() override;

    std::set<FieldDecl*, Compare> staticFields;
    bool outsideInitializer = true;
};
