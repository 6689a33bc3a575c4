// Rule16Visitor (item "16"): a switch statement without a default label.
#pragma once

#include <string>

#include "RuleVisitor.h"
#include "StatementRuleSupport.h"

class Rule16Visitor : public RuleVisitor {
public:
    Rule16Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    // One entry per switch being walked, innermost last: true once that switch showed a default label.
    // Reading outside every switch gives true, so that nothing is reported there.
    void pushFoundDefault(bool value) { foundDefaultStack.push(value); }
    void popFoundDefault() { foundDefaultStack.pop(); }
    void foundDefault(bool value) { foundDefaultStack.set(value); }
    bool foundDefault() const { return foundDefaultStack.top(); }

    void visitFieldDecl(FieldDecl* node) override;
    void visitSwitchLabelStmt(SwitchLabelStmt* node) override;
    void visitSwitchStmt(SwitchStmt* node) override;

private:
    SwitchFlags foundDefaultStack;
};
