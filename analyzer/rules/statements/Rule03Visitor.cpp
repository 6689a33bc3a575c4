// Rule03Visitor: a switch label group reached by falling through from the group before it. Holds the
// rule's English texts and its Japanese (Shift-JIS) tables.
#include "Rule03Visitor.h"

#include "RuleTable.h"
#include "SyntaxTree.h"

namespace {

// "Missing \"break\" or \"return\""
const char Rule03ErrorMessage1[] =
    "\"break\" \x82\xdc\x82\xbd\x82\xcd \"return\"\x82\xcc\x8eg\x97p\x95\xfb\x96@\x82\xaa\x95s\x90\xb3";

}  // namespace

Rule03Visitor::Rule03Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule03);
}

void Rule03Visitor::visitFieldDecl(FieldDecl*) { }

// The selector is not walked; the body goes through its own hook, which records the block's position.
void Rule03Visitor::visitSwitchStmt(SwitchStmt* node)
{
    foundBreakPush(true);
    visitChild(node->getBody());
    foundBreakPop();
}

// The group's position is recorded only after its statements, so a report made when the next group
// begins carries the position of the group that falls through.
void Rule03Visitor::visitSwitchLabelStmt(SwitchLabelStmt* node)
{
    if (!foundBreak())
        warning(inJapanese() ? Rule03ErrorMessage1 : "Missing \"break\" or \"return\"");
    foundBreak(false);
    visitChild(node->getBody());
    setSourceInfo(node->getSourceInfo());
}

// A jump anywhere in the group counts, however deeply nested; it neither moves the position nor has its
// expression walked.
void Rule03Visitor::visitReturnStmt(ReturnStmt*) { foundBreak(true); }
void Rule03Visitor::visitThrowStmt(ThrowStmt*) { foundBreak(true); }
void Rule03Visitor::visitBreakStmt(BreakStmt*) { foundBreak(true); }
void Rule03Visitor::visitContinueStmt(ContinueStmt*) { foundBreak(true); }
