// Rule97Visitor (item "76"): a stream variable declared in a block for which the walk of that block met
// no close() call; reported when the block ends.
#pragma once

#include <string>
#include <vector>

#include "RuleVisitor.h"
#include "StatementRuleSupport.h"

class Rule97Visitor : public RuleVisitor {
public:
    Rule97Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    void visitVarDecl(VarDecl* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    void visitComponentRef(ComponentRef* node) override;
    void visitBlockStmt(BlockStmt* node) override;
    void visitTryBlockStmt(TryBlockStmt* node) override;

private:
    // One list per block with statements being walked, innermost last: the stream variables declared
    // there and not closed yet, in declaration order. The nodes belong to the tree.
    std::vector<std::vector<const VarDecl*>> openBlocks;
    // True while the catch clauses and finally part of a try statement are walked for close() calls only.
    bool closesOnly = false;
    StreamTypeTest isStream;
};
