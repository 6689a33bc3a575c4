// Rule60Visitor (item "39"): a for statement whose body is the empty statement ";".
#pragma once

#include <string>

#include "RuleVisitor.h"

class Rule60Visitor : public RuleVisitor {
public:
    Rule60Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    // Field initialisers are not walked.
    void visitFieldDecl(FieldDecl* node) override;
    void visitForStmt(ForStmt* node) override;
};
