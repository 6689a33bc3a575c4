// Rule86Visitor (item "65"): a throw statement whose thrown object is created from the class "Error" or a
// subclass of it, as far as the class is known from a class file.
#pragma once

#include <string>
#include <unordered_set>

#include "RuleVisitor.h"

class Rule86Visitor : public RuleVisitor {
public:
    Rule86Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    void visitRemoteUserType(RemoteUserType* node) override;
    void visitScopedType(ScopedType* node) override;
    void visitVarDecl(VarDecl* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    void visitNewExpr(NewExpr* node) override;
    void visitThrowStmt(ThrowStmt* node) override;
    void visitReference(Node* declaration) override;

private:
    // Walks a thrown local variable's initialiser, once per throw statement.
    void followVariable(VarDecl* node);

    // True while a throw statement's expression is walked.
    bool throwFlag = false;
    // Local variables whose initialisers the current throw statement has followed.
    std::unordered_set<const VarDecl*> followedVariables;
};
