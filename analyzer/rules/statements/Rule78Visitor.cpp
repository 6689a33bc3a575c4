// Rule78Visitor: a text label inside a switch body, most likely a case label that lost its blank. Holds
// the rule's English texts and its Japanese (Shift-JIS) tables.
#include "Rule78Visitor.h"

#include "Identifier.h"
#include "RuleNames.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// "Didn't you mean to write '"
const char Rule78ErrorMessage1[] =
    "\x8e\x9f\x82\xcc\x82\xe6\x82\xa4\x82\xc9\x8bL\x8fq\x82\xb5\x82\xc4\x82\xb5\x82\xc8\x82\xad\x82\xc4\x82\xcd"
    "\x82\xa2\x82\xaf\x82\xc8\x82\xa2 '";
// "'?" (with a blank before the question mark)
const char Rule78ErrorMessage2[] = "' ?";
// "Don't use Textlabel '"
const char Rule78ErrorMessage3[] = "Textlabel '";
// "' inside \"switch\" statement"
const char Rule78ErrorMessage4[] =
    "' \"switch\" \x95\xb6\x82\xcc\x92\x86\x82\xc5\x8eg\x97p\x82\xb5\x82\xc4\x82\xcd\x82\xc8\x82\xe7\x82\xc8\x82\xa2";

}  // namespace

Rule78Visitor::Rule78Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule78);
}

void Rule78Visitor::visitFieldDecl(FieldDecl*) { }

void Rule78Visitor::visitSwitchStmt(SwitchStmt* node)
{
    StmtNode* body = node->getBody();
    if (body == nullptr)
        return;
    bool enclosing = inSwitch;
    inSwitch = true;
    body->visit(*this);
    inSwitch = enclosing;
}

// The labels are not walked and the position does not move.
void Rule78Visitor::visitSwitchLabelStmt(SwitchLabelStmt* node) { visitChild(node->getBody()); }

// Only the first label is examined; the labelled statement is walked in any case, so that the switches
// and labels inside it are examined too.
void Rule78Visitor::visitLabelStmt(LabelStmt* node)
{
    if (inSwitch)
        checkLabel(node);
    visitChild(node->getBody());
}

void Rule78Visitor::checkLabel(LabelStmt* node)
{
    setSourceInfo(node->getSourceInfo());
    LabelList* first = node->getLabels();
    if (first == nullptr || first->getValue() == nullptr || first->getValue()->getCode() != NodeCode::TextLabel)
        return;
    std::string name = declaredName(static_cast<TextLabel*>(first->getValue())->getLabel());
    bool ja = inJapanese();
    if (name.size() > 4 && name.compare(0, 4, "case") == 0) {
        std::string rest = name.substr(4);
        warning(std::string(ja ? Rule78ErrorMessage1 : "Didn't you mean to write '") + "case" + " " + rest +
                (ja ? Rule78ErrorMessage2 : "'?"));
    } else {
        warning(std::string(ja ? Rule78ErrorMessage3 : "Don't use Textlabel '") + name +
                (ja ? Rule78ErrorMessage4 : "' inside \"switch\" statement"));
    }
}
