// Rule78Visitor (item "57"): a text label (label:) inside a switch body, with a suggestion when the
// label looks like a case label written without its blank (case1:).
#pragma once

#include <string>

#include "RuleVisitor.h"

class Rule78Visitor : public RuleVisitor {
public:
    Rule78Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    void visitFieldDecl(FieldDecl* node) override;
    void visitLabelStmt(LabelStmt* node) override;
    void visitSwitchLabelStmt(SwitchLabelStmt* node) override;
    void visitSwitchStmt(SwitchStmt* node) override;

private:
    // Reports the label if it is a text label (the position moves to the statement in any case).
    void checkLabel(LabelStmt* node);

    // True while a switch body is walked; a nested switch restores the enclosing one's value at its end.
    bool inSwitch = false;
};
