// Rule31Visitor (item "28"): a close() call on a stream variable made in the body of a try statement
// that catches IOException, or outside every try statement, instead of in a finally part.
#pragma once

#include <string>
#include <unordered_set>

#include "RuleVisitor.h"
#include "StatementRuleSupport.h"

class DeclNode;

class Rule31Visitor : public RuleVisitor {
public:
    Rule31Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    void visitVarDecl(VarDecl* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    void visitComponentRef(ComponentRef* node) override;
    void visitCatchStmt(CatchStmt* node) override;
    void visitCompoundStmt(CompoundStmt* node) override;
    void visitTryBlockStmt(TryBlockStmt* node) override;
    // A use of a local variable counts like its declaration.
    void visitReference(Node* declaration) override;

private:
    // Stream variables met since the last try statement began, by identity: a variable of another method
    // or another variable of the same name is never taken for one of them.
    std::unordered_set<const VarDecl*> streams;
    // True while the try statement being examined has a catch clause for IOException.
    bool catchesIOException = false;
    StreamTypeTest isStream;
};
