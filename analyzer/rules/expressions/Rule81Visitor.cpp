// Rule81Visitor: assignments nested in the value of another assignment. Holds the rule's English texts and
// its Japanese (Shift-JIS) tables; the message pieces are the same bytes in both languages.
#include "Rule81Visitor.h"

#include "RuleTable.h"
#include "SyntaxTree.h"

namespace {

// The three pieces around the inner and the outer operator.
const char Rule81ErrorMessage3[] = "Do not nest \"";
const char Rule81ErrorMessage4[] = "\" inside of \"";
const char Rule81ErrorMessage5[] = "\"";

}  // namespace

Rule81Visitor::Rule81Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule81);
}

void Rule81Visitor::inFunction(bool on)
{
    if (on)
        enterFunction();
    else
        exitFunction();
}

void Rule81Visitor::visitVarDecl(VarDecl*) { }
void Rule81Visitor::visitFieldDecl(FieldDecl*) { }

void Rule81Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    // A method of a local or anonymous class met while a method body is walked is not walked.
    if (inFunction())
        return;
    inFunction(true);
    visitChild(node->getBody());
    inFunction(false);
}

void Rule81Visitor::visitCompoundStmt(CompoundStmt* node)
{
    setSourceInfo(node->getSourceInfo());
    inAssignment = false;
    nestReported = false;
    inExpressionStatement = true;
    visitExpression(node->getBody());
    inExpressionStatement = false;
    inAssignment = false;
    nestReported = false;
}

// One report per expression statement; outside expression statements (a condition, a return) one per
// outermost assignment, so that a report there does not hide the next one.
void Rule81Visitor::checkAssignment(BinaryExprNode* node, const char* op)
{
    if (!inAssignment && !inExpressionStatement)
        nestReported = false;
    (inAssignment ? innerOperator : outerOperator) = op;
    if (nestReported)
        return;
    if (inAssignment) {
        warning(std::string(Rule81ErrorMessage3) + innerOperator + Rule81ErrorMessage4 + outerOperator +
                Rule81ErrorMessage5);
        nestReported = true;
        return;
    }
    inAssignment = true;
    visitChild(node->getOp2());
    inAssignment = false;
}

void Rule81Visitor::visitModifyExpr(ModifyExpr* node) { checkAssignment(node, "="); }
void Rule81Visitor::visitPlusModifyExpr(PlusModifyExpr* node) { checkAssignment(node, "+="); }
void Rule81Visitor::visitMinusModifyExpr(MinusModifyExpr* node) { checkAssignment(node, "-="); }
void Rule81Visitor::visitMultModifyExpr(MultModifyExpr* node) { checkAssignment(node, "*="); }
void Rule81Visitor::visitDivModifyExpr(DivModifyExpr* node) { checkAssignment(node, "/="); }
void Rule81Visitor::visitModModifyExpr(ModModifyExpr* node) { checkAssignment(node, "%="); }
void Rule81Visitor::visitAndModifyExpr(AndModifyExpr* node) { checkAssignment(node, "&="); }
void Rule81Visitor::visitXorModifyExpr(XorModifyExpr* node) { checkAssignment(node, "^="); }
void Rule81Visitor::visitIorModifyExpr(IorModifyExpr* node) { checkAssignment(node, "|="); }
void Rule81Visitor::visitLShiftModifyExpr(LShiftModifyExpr* node) { checkAssignment(node, "<<="); }
void Rule81Visitor::visitRShiftModifyExpr(RShiftModifyExpr* node) { checkAssignment(node, ">>="); }
void Rule81Visitor::visitZeroRShiftModifyExpr(ZeroRShiftModifyExpr* node) { checkAssignment(node, ">>>="); }
