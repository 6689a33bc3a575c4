// Rule31Visitor (item "28"): a close() call on a stream variable made in the body of a try statement
// that catches IOException, or outside every try statement, instead of in a finally part.
#pragma once

#include <set>
#include <string>

#include "RuleVisitor.h"

class DeclNode;

class Rule31Visitor : public RuleVisitor {
public:
    Rule31Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                  bool toQuell);

    // Orders declarations by their names narrowed to ASCII (a name holding any other character narrows
    // to the empty text): declarations of equal names are one entry of a set.
    struct Compare {
        bool operator()(const DeclNode* a, const DeclNode* b) const;
    };

    void visitVarDecl(VarDecl* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    void visitComponentRef(ComponentRef* node) override;
    void visitCatchStmt(CatchStmt* node) override;
    void visitCompoundStmt(CompoundStmt* node) override;
    void visitTryBlockStmt(TryBlockStmt* node) override;
    // A use of a local variable counts like its declaration.
    void visitReference(Node* declaration) override;

private:
    // Stream variables met since the last try statement began, by name.
    std::set<const DeclNode*, Compare> streams;
    // True while the try statement being examined has a catch clause for IOException.
    bool catchesIOException = false;
};
