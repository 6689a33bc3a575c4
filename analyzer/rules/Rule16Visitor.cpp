// Rule16Visitor: a switch statement without a default label. Holds the rule's English texts and its
// Japanese (Shift-JIS) tables.
#include "Rule16Visitor.h"

#include "SyntaxTree.h"

namespace {

// "Provide \"default:\" label for each \"switch\" statement"
const char DescriptionRule16[] =
    "\x82\xb7\x82\xd7\x82\xc4\x82\xcc\"switch\"\x83X\x83" "e\x81[\x83g\x83\x81\x83\x93\x83g\x82\xc9\x82\xcd "
    "\"default:\" \x83\x89\x83x\x83\x8b\x82\xf0\x8bL\x8fq\x82\xb7\x82\xe9\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "Missing \"default:\" label"
const char Rule16ErrorMessage1[] = "\"default:\" \x82\xaa\x8bL\x8fq\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xc8\x82\xa2";

}  // namespace

Rule16Visitor::Rule16Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell) {
    descriptionText = Locale_Ja == 10 ? DescriptionRule16 : "Provide \"default:\" label for each \"switch\" statement";
    itemId = "16";
    severity("PV");
}

void Rule16Visitor::visitFieldDecl(FieldDecl*) {}

// A nested switch keeps its own entry, so it is reported (at its own position) before the enclosing one.
void Rule16Visitor::visitSwitchStmt(SwitchStmt* node) {
    pushFoundDefault(false);
    visitChild(node->getBody());
    setSourceInfo(node->getSourceInfo());
    if (!foundDefault())
        warning(inJapanese() ? Rule16ErrorMessage1 : "Missing \"default:\" label");
    popFoundDefault();
}

// The labels are read, not walked; the position does not move.
void Rule16Visitor::visitSwitchLabelStmt(SwitchLabelStmt* node) {
    for (LabelList* entry = node->getLabels(); entry != nullptr; entry = entry->getNext()) {
        LabelNode* label = entry->getValue();
        if (label != nullptr && label->getCode() == NodeCode::DefaultLabel)
            foundDefault(true);
    }
    visitChild(node->getBody());
}
