// Rule76Visitor (item "55"): a cast of a local variable of a primitive numeric type to a primitive type of
// lower precision.
#pragma once

#include <string>

#include "RuleVisitor.h"

class StmtNode;

class Rule76Visitor : public RuleVisitor {
public:
    Rule76Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                  bool toQuell);

    void visitFieldDecl(FieldDecl* node) override;
    void visitCastExpr(CastExpr* node) override;
    void visitReturnStmt(ReturnStmt* node) override;
    void visitCompoundStmt(CompoundStmt* node) override;

private:
    // Remembers the statement and walks its expression, when it has one.
    void walkRemembering(StmtNode* statement, Node* expression);

    // The last expression or return statement whose expression was walked; its position is the one
    // reported from then on. Belongs to the tree.
    StmtNode* rememberedStatement = nullptr;
};
