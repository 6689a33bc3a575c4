// Rule54Visitor: an unbraced if-else as the then-part of an if statement leaves the reader guessing
// which if the else belongs to. Holds the rule's English texts and its Japanese (Shift-JIS) tables.
#include "Rule54Visitor.h"

#include "RuleTable.h"
#include "SyntaxTree.h"

namespace {

// The Japanese table holds the English sentence.
const char Rule54ErrorMessage1[] = "Possible confusion: which \"if\" does the \"else\" belong to?";

}  // namespace

Rule54Visitor::Rule54Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule54);
}

void Rule54Visitor::visitFieldDecl(FieldDecl*) { }

// Replaces the base hook: the position does not move on entry and the condition is not walked.
void Rule54Visitor::visitIfStmt(IfStmt* node)
{
    pushContext(node);
    StmtNode* thenPart = node->getThen();
    if (thenPart != nullptr && thenPart->getCode() == NodeCode::IfStmt &&
        static_cast<IfStmt*>(thenPart)->getElse() != nullptr) {
        setSourceInfo(node->getSourceInfo());
        warning(inJapanese() ? Rule54ErrorMessage1 : "Possible confusion: which \"if\" does the \"else\" belong to?");
    }
    visitChild(thenPart);
    visitChild(node->getElse());
    popContext();
}
