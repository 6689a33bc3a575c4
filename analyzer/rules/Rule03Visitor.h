// Rule03Visitor (item "3"): a label group of a switch reached by falling through from the group before
// it, which holds no break, return, continue or throw statement anywhere.
#pragma once

#include <string>
#include <vector>

#include "RuleVisitor.h"

class Rule03Visitor : public RuleVisitor {
public:
    Rule03Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                  bool toQuell);

    // One entry per switch whose body is being walked, innermost last: true once the current label
    // group has met a jump.
    void foundBreakPush(bool value) { foundBreakStack.push_back(value); }
    void foundBreakPop() {
        if (!foundBreakStack.empty())
            foundBreakStack.pop_back();
    }
    // Sets the innermost entry; outside every switch it does nothing.
    void foundBreak(bool value) {
        if (!foundBreakStack.empty())
            foundBreakStack.back() = value;
    }
    // The innermost entry; true outside every switch, so that nothing is reported there.
    bool foundBreak() const { return foundBreakStack.empty() || foundBreakStack.back(); }

    void visitFieldDecl(FieldDecl* node) override;
    void visitSwitchLabelStmt(SwitchLabelStmt* node) override;
    void visitReturnStmt(ReturnStmt* node) override;
    void visitThrowStmt(ThrowStmt* node) override;
    void visitSwitchStmt(SwitchStmt* node) override;
    void visitBreakStmt(BreakStmt* node) override;
    void visitContinueStmt(ContinueStmt* node) override;

private:
    std::vector<bool> foundBreakStack;
};
