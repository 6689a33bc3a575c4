// Rule63Visitor (item "42"): an if statement whose then-part or else-part is empty (the empty statement
// or an empty block); at most one report per if statement.
#pragma once

#include <string>

#include "RuleVisitor.h"

class StmtNode;

class Rule63Visitor : public RuleVisitor {
public:
    Rule63Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    // Field initialisers are not walked.
    void visitFieldDecl(FieldDecl* node) override;
    void visitIfStmt(IfStmt* node) override;

private:
    // True when the part of an if statement does nothing, judged by its content.
    static bool isEmpty(StmtNode* part);
};
