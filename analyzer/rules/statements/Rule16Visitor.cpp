// Rule16Visitor: a switch statement without a default label. Holds the rule's English texts and its
// Japanese (Shift-JIS) tables.
#include "Rule16Visitor.h"

#include "RuleTable.h"
#include "SyntaxTree.h"

namespace {

// "Missing \"default:\" label"
const char Rule16ErrorMessage1[] = "\"default:\" \x82\xaa\x8bL\x8fq\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xc8\x82\xa2";

}  // namespace

Rule16Visitor::Rule16Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule16);
}

void Rule16Visitor::visitFieldDecl(FieldDecl*) { }

// A nested switch keeps its own entry, so it is reported (at its own position) before the enclosing one.
void Rule16Visitor::visitSwitchStmt(SwitchStmt* node)
{
    pushFoundDefault(false);
    visitChild(node->getBody());
    setSourceInfo(node->getSourceInfo());
    if (!foundDefault())
        warning(inJapanese() ? Rule16ErrorMessage1 : "Missing \"default:\" label");
    popFoundDefault();
}

// The labels are read, not walked; the position does not move.
void Rule16Visitor::visitSwitchLabelStmt(SwitchLabelStmt* node)
{
    for (LabelList* entry = node->getLabels(); entry != nullptr; entry = entry->getNext()) {
        LabelNode* label = entry->getValue();
        if (label != nullptr && label->getCode() == NodeCode::DefaultLabel)
            foundDefault(true);
    }
    visitChild(node->getBody());
}
