// Rule60Visitor: a for statement whose body is the empty statement is suspicious. Holds the rule's
// English texts and its Japanese (Shift-JIS) tables.
#include "Rule60Visitor.h"

#include "RuleTable.h"
#include "SyntaxTree.h"

namespace {

// "The \"for\" statement has an empty body" (ends in a stray double quote)
const char Rule60ErrorMessage1[] = "\"for\"\x95\xb6\x82\xcc\x83{\x83"
                                   "f\x83"
                                   "B\x82\xaa\x8b\xf3\x94\x92\"";

}  // namespace

Rule60Visitor::Rule60Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule60);
}

void Rule60Visitor::visitFieldDecl(FieldDecl*) { }

// The statement is judged, then walked, so that for statements nested in it are checked in turn.
void Rule60Visitor::visitForStmt(ForStmt* node)
{
    StmtNode* body = node->getBody();
    if (body != nullptr && body->getCode() == NodeCode::CompoundStmt &&
        static_cast<CompoundStmt*>(body)->getBody() == nullptr) {
        setSourceInfo(node->getSourceInfo());
        warning(inJapanese() ? Rule60ErrorMessage1 : "The \"for\" statement has an empty body");
    }
    RuleVisitor::visitForStmt(node);
}
