// Rule85Visitor (item "64"): an expression statement whose "+" chains put two numeric literals next to
// each other after a string literal, as in "a" + 1 + 2, where the reader may expect a sum.
#pragma once

#include <string>
#include <vector>

#include "RuleVisitor.h"

class Rule85Visitor : public RuleVisitor {
public:
    Rule85Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    void visitFieldDecl(FieldDecl* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    void visitExplicitCallExpr(ExplicitCallExpr* node) override;
    void visitNewExpr(NewExpr* node) override;
    void visitPlusExpr(PlusExpr* node) override;
    void visitCompoundStmt(CompoundStmt* node) override;

    // Classifies one operand of an addition: numeric literal, string literal, nested addition or other.
    void checkNumber(Node* node);

private:
    // Reports the chain just classified and forgets it.
    void reportChain();

    // One entry per operand of the chain of additions being classified, in walk order: true for a
    // numeric literal.
    std::vector<bool> numberFlags;
    // True while a chain's operands are classified: a nested addition belongs to the same chain.
    bool inChain = false;
    // The expression statement being walked; reports carry its position.
    CompoundStmt* statement = nullptr;
    int inStatement = 0;
    int functionDepth = 0;
    bool inCall = false;
    // Above 0 while the constructor or the class of a new expression is walked nested: their additions
    // are not the current statement's, and each is examined where the class declares it.
    int nestedCode = 0;
    bool hasString = false;
};
