// Rule54Visitor: an unbraced if-else as the then-part of an if statement leaves the reader guessing
// which if the else belongs to. Holds the rule's English texts and its Japanese (Shift-JIS) tables.
#include "Rule54Visitor.h"

#include "SyntaxTree.h"

namespace {

// "Avoid dangling \"else\" statements"
const char DescriptionRule54[] =
    "\x83_\x83\x93\x83O\x83\x8a\x83\x93\x83O \"else\" \x83X\x83" "e\x81[\x83g\x83\x81\x83\x93\x83g\x82\xcd\x94\xf0"
    "\x82\xaf\x82\xe9\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// The Japanese table holds the English sentence.
const char Rule54ErrorMessage1[] = "Possible confusion: which \"if\" does the \"else\" belong to?";

}  // namespace

Rule54Visitor::Rule54Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell) {
    descriptionText = Locale_Ja == 10 ? DescriptionRule54 : "Avoid dangling \"else\" statements";
    itemId = "38";
    severity("PV");
}

void Rule54Visitor::visitFieldDecl(FieldDecl*) {}

// Replaces the base hook: the position does not move on entry and the condition is not walked.
void Rule54Visitor::visitIfStmt(IfStmt* node) {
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
