// Rule60Visitor: a for statement whose body is the empty statement is suspicious. Holds the rule's
// English texts and its Japanese (Shift-JIS) tables.
#include "Rule60Visitor.h"

#include "SyntaxTree.h"

namespace {

// "Avoid for-statements with empty body " (with its trailing blank)
const char DescriptionRule60[] =
    "\x83{\x83" "f\x83" "B\x82\xaa\x8b\xf3\x94\x92\x82\xcc" "for\x95\xb6\x82\xcd\x94\xf0\x82\xaf\x82\xe9\x82\xd7"
    "\x82\xab\x82\xc5\x82\xa0\x82\xe9 ";
// "The \"for\" statement has an empty body" (ends in a stray double quote)
const char Rule60ErrorMessage1[] = "\"for\"\x95\xb6\x82\xcc\x83{\x83" "f\x83" "B\x82\xaa\x8b\xf3\x94\x92\"";

}  // namespace

Rule60Visitor::Rule60Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell) {
    descriptionText = Locale_Ja == 10 ? DescriptionRule60 : "Avoid for-statements with empty body ";
    itemId = "39";
    severity("PV");
}

void Rule60Visitor::visitFieldDecl(FieldDecl*) {}

// The statement is judged, then walked, so that for statements nested in it are checked in turn.
void Rule60Visitor::visitForStmt(ForStmt* node) {
    StmtNode* body = node->getBody();
    if (body != nullptr && body->getCode() == NodeCode::CompoundStmt &&
        static_cast<CompoundStmt*>(body)->getBody() == nullptr) {
        setSourceInfo(node->getSourceInfo());
        warning(inJapanese() ? Rule60ErrorMessage1 : "The \"for\" statement has an empty body");
    }
    RuleVisitor::visitForStmt(node);
}
