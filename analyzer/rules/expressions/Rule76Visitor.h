// Rule76Visitor (item "55"): a cast of a local variable of a primitive numeric type to a primitive type of
// lower precision.
#pragma once

#include <string>

#include "RuleVisitor.h"

class StmtNode;

class Rule76Visitor : public RuleVisitor {
public:
    Rule76Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    void visitFieldDecl(FieldDecl* node) override;
    void visitCastExpr(CastExpr* node) override;

private:
    // Position of the innermost statement or local variable declaration being walked: the one that
    // holds the cast. The current position when there is none.
    SourceInfo enclosingPosition() const;
};
