// Rule69Visitor (item "48"): the one-letter names b, c, d, f, i, j, k and l are used only for their
// conventional primitive types, and no name is two or three upper-case letters. Examines method
// parameters and the locals declared in a method's body, at any depth.
#pragma once

#include <string>

#include "RuleVisitor.h"

class Rule69Visitor : public RuleVisitor {
public:
    Rule69Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    void visitLocalClass(LocalClass* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    void visitDeclStmt(DeclStmt* node) override;
    void visitBlockStmt(BlockStmt* node) override;
    void visitVarDecl(VarDecl* node) override;
    void visitParmDecl(ParmDecl* node) override;
    // Fields are not examined; field initialisers and expression statements are not walked.
    void visitFieldDecl(FieldDecl* node) override;
    void visitCompoundStmt(CompoundStmt* node) override;

    // Examines the name of a local variable or parameter.
    void checkVars(ExplicitTypedDeclNode* declaration);

private:
    bool inMethod_ = false;  // the parameters or the body of a method are being walked
    bool inBlock_ = false;   // a body block is being walked
};
