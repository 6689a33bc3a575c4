// Rule81Visitor (item "60"): an assignment, plain or compound, nested inside the value of another
// assignment; reported once per expression statement.
#pragma once

#include <string>

#include "RuleVisitor.h"

class Rule81Visitor : public RuleVisitor {
public:
    Rule81Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    void visitVarDecl(VarDecl* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    void visitModifyExpr(ModifyExpr* node) override;
    void visitPlusModifyExpr(PlusModifyExpr* node) override;
    void visitMinusModifyExpr(MinusModifyExpr* node) override;
    void visitMultModifyExpr(MultModifyExpr* node) override;
    void visitDivModifyExpr(DivModifyExpr* node) override;
    void visitModModifyExpr(ModModifyExpr* node) override;
    void visitAndModifyExpr(AndModifyExpr* node) override;
    void visitXorModifyExpr(XorModifyExpr* node) override;
    void visitIorModifyExpr(IorModifyExpr* node) override;
    void visitLShiftModifyExpr(LShiftModifyExpr* node) override;
    void visitRShiftModifyExpr(RShiftModifyExpr* node) override;
    void visitZeroRShiftModifyExpr(ZeroRShiftModifyExpr* node) override;
    void visitCompoundStmt(CompoundStmt* node) override;

    // The walk's in-function flag: set while a method body is walked.
    void inFunction(bool on);
    bool inFunction() const { return SearchVisitor::inFunction(); }

private:
    // Records the operator and reports or walks the assignment's value.
    void checkAssignment(BinaryExprNode* node, const char* op);

    bool inAssignment = false;
    bool nestReported = false;
    // True while the expression of an expression statement is walked.
    bool inExpressionStatement = false;
    std::string innerOperator = "=";
    std::string outerOperator = "=";
};
