// Rule03Visitor (item "3"): a label group of a switch reached by falling through from the group before
// it, which holds no break, return, continue or throw statement anywhere.
#pragma once

#include <string>

#include "RuleVisitor.h"
#include "StatementRuleSupport.h"

class Rule03Visitor : public RuleVisitor {
public:
    Rule03Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    // One entry per switch whose body is being walked, innermost last: true once the current label
    // group has met a jump. Outside every switch setting does nothing and reading gives true.
    void foundBreakPush(bool value) { foundBreakStack.push(value); }
    void foundBreakPop() { foundBreakStack.pop(); }
    void foundBreak(bool value) { foundBreakStack.set(value); }
    bool foundBreak() const { return foundBreakStack.top(); }

    void visitFieldDecl(FieldDecl* node) override;
    void visitSwitchLabelStmt(SwitchLabelStmt* node) override;
    void visitReturnStmt(ReturnStmt* node) override;
    void visitThrowStmt(ThrowStmt* node) override;
    void visitSwitchStmt(SwitchStmt* node) override;
    void visitBreakStmt(BreakStmt* node) override;
    void visitContinueStmt(ContinueStmt* node) override;

private:
    SwitchFlags foundBreakStack;
};
