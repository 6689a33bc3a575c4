// Rule54Visitor (item "38"): an if statement whose then-part is, without braces, an if statement with
// an else-part (a dangling else).
#pragma once

#include <string>

#include "RuleVisitor.h"

class Rule54Visitor : public RuleVisitor {
public:
    Rule54Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    // Field initialisers are not walked.
    void visitFieldDecl(FieldDecl* node) override;
    void visitIfStmt(IfStmt* node) override;
};
