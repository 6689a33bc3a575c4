// Rule65Visitor (item "44"): a plain assignment x = x op y that the abbreviated operator x op= y could
// express, for the arithmetic, shift and bitwise operators.
#pragma once

#include <string>

#include "RuleVisitor.h"

class Rule65Visitor : public RuleVisitor {
public:
    Rule65Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    void visitFieldDecl(FieldDecl* node) override;
    void visitModifyExpr(ModifyExpr* node) override;
    void visitCompoundStmt(CompoundStmt* node) override;

    // Compares every operand of an addition chain with the target (only the leftmost with leftOnly).
    void checkIt(BinaryExprNode* node);
    // Warns once per assignment when x is the target node itself.
    void testEql(Node* x);

private:
    Node* target = nullptr;
    bool matched = false;
    int opCode = 0;
    // Set for class-file targets such as String, where a + b and b + a differ.
    bool leftOnly = false;
};
