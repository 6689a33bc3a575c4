// Rule53Visitor (item "37"): a for statement whose body is not a braced block.
#pragma once

#include <string>

#include "RuleVisitor.h"

class Rule53Visitor : public RuleVisitor {
public:
    Rule53Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    // Field initialisers are not walked.
    void visitFieldDecl(FieldDecl* node) override;
    void visitForStmt(ForStmt* node) override;
};
