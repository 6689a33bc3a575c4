// Rule34Visitor (item "31"): a static field without initializer that no initializer block of its class
// gives a value.
#pragma once

#include <set>
#include <string>

#include "RuleVisitor.h"

class Rule34Visitor : public RuleVisitor {
public:
    // Orders fields by their narrowed names: two fields of one name are one entry.
    struct Compare {
        bool operator()(const FieldDecl* a, const FieldDecl* b) const;
    };

    Rule34Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                  bool toQuell);
    ~Rule34Visitor() override;

    void visitLocalClass(LocalClass* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    void visitExplicitConstructorDecl(ExplicitConstructorDecl* node) override;
    void visitInitializerDecl(InitializerDecl* node) override;
    void visitComponentRef(ComponentRef* node) override;
    void visitModifyExpr(ModifyExpr* node) override;

private:
    std::set<FieldDecl*, Compare> staticFields;
    bool examiningClass = false;
    bool collecting = true;
    bool outsideInitializer = true;
};
