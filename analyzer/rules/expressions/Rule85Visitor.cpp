// Rule85Visitor: numeric literals added next to each other in a string concatenation. Holds the rule's
// English texts and its Japanese (Shift-JIS) tables.
#include "Rule85Visitor.h"

#include <vector>

#include "RuleTable.h"
#include "StatementRuleSupport.h"
#include "SyntaxTree.h"

namespace {

// "Do not use mathematical "+" operations meshed with string concatenation"
const char Rule85ErrorMessage1[] = "\x95\xb6\x8e\x9a\x97\xf1\x82\xcc\x98"
                                   "A\x8c\x8b\x82\xc6\"+\" "
                                   "\x89\x89\x8eZ\x8eq\x82\xf0\x8d\xac\x97p\x82\xb5\x82\xc8\x82\xa2";

}  // namespace

Rule85Visitor::Rule85Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule85);
}

void Rule85Visitor::visitFieldDecl(FieldDecl*) { }

void Rule85Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    if (functionDepth != 0 || inCall || node->getBody() == nullptr)
        return;
    functionDepth = 1;
    visitChild(node->getBody());
    --functionDepth;
}

void Rule85Visitor::visitExplicitCallExpr(ExplicitCallExpr* node)
{
    // A call among a call's operands (g(...) in f(g(...))) is not walked.
    if (inCall)
        return;
    inCall = true;
    visitChild(node->getOp1());
    visitChild(node->getOp2());
    inCall = false;
}

// The arguments and the array initial value belong to the statement's expression; the chosen constructor
// and the created class, which the default walk enters nested, do not.
void Rule85Visitor::visitNewExpr(NewExpr* node)
{
    pushContext(node);
    visitChild(node->getOp());
    visitChild(node->getInitial());
    ++nestedCode;
    visitChild(node->getConstructor());
    visitChild(node->getType());
    --nestedCode;
    popContext();
}

// Each chain of additions is judged on its own: the literals of two chains (two arguments of one call)
// never stand next to each other.
void Rule85Visitor::visitPlusExpr(PlusExpr* node)
{
    if (inStatement == 0 || nestedCode != 0)
        return;
    const bool outermost = !inChain;
    if (outermost) {
        inChain = true;
        hasString = false;
        numberFlags.clear();
    }
    // Same order as classifying the left operand (itself an addition, recursively) and then the right one.
    std::vector<BinaryExprNode*> spine;
    checkNumber(additionLeftSpine(node, spine));
    for (auto it = spine.rbegin(); it != spine.rend(); ++it)
        checkNumber((*it)->getOp2());
    if (outermost) {
        inChain = false;
        reportChain();
    }
}

// One report for every numeric literal that follows another in a chain holding a string literal.
void Rule85Visitor::reportChain()
{
    if (hasString && statement != nullptr) {
        bool previous = false;
        for (bool numeric : numberFlags) {
            if (numeric && previous) {
                setSourceInfo(statement->getSourceInfo());
                warning(inJapanese() ? Rule85ErrorMessage1
                                     : "Do not use mathematical \"+\" operations meshed with string concatenation");
            }
            previous = numeric;
        }
    }
    hasString = false;
    numberFlags.clear();
}

void Rule85Visitor::checkNumber(Node* node)
{
    if (node == nullptr) {
        numberFlags.push_back(false);
        return;
    }
    switch (node->getCode()) {
    case NodeCode::DoubleType:
    case NodeCode::FloatType:
    case NodeCode::IntType:
    case NodeCode::LongType:
    case NodeCode::IntConstant:
    case NodeCode::LongConstant:
    case NodeCode::FloatConstant:
    case NodeCode::DoubleConstant: numberFlags.push_back(true); break;
    case NodeCode::StringConstant:
        hasString = true;
        numberFlags.push_back(false);
        break;
    case NodeCode::PlusExpr: node->visit(*this); break;
    default: numberFlags.push_back(false); break;
    }
}

void Rule85Visitor::visitCompoundStmt(CompoundStmt* node)
{
    if (inStatement != 0 || node->getBody() == nullptr)
        return;
    inStatement = 1;
    statement = node;
    visitExpression(node->getBody());
    --inStatement;
    statement = nullptr;
}
