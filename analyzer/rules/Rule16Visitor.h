// Rule16Visitor (item "16"): a switch statement without a default label.
#pragma once

#include <string>
#include <vector>

#include "RuleVisitor.h"

class Rule16Visitor : public RuleVisitor {
public:
    Rule16Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                  bool toQuell);

    // One entry per switch being walked, innermost last: true once that switch showed a default label.
    void pushFoundDefault(bool value) { foundDefaultStack.push_back(value); }
    void popFoundDefault() {
        if (!foundDefaultStack.empty())
            foundDefaultStack.pop_back();
    }
    void foundDefault(bool value) {
        if (!foundDefaultStack.empty())
            foundDefaultStack.back() = value;
    }
    // True outside every switch, so that nothing is reported there.
    bool foundDefault() const { return foundDefaultStack.empty() || foundDefaultStack.back(); }

    void visitFieldDecl(FieldDecl* node) override;
    void visitSwitchLabelStmt(SwitchLabelStmt* node) override;
    void visitSwitchStmt(SwitchStmt* node) override;

private:
    std::vector<bool> foundDefaultStack;
};
