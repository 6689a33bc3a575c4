// Rule75Visitor (item "54"): methods of the same name are declared next to each other in their top-level
// class or interface.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "RuleVisitor.h"

class Identifier;

class Rule75Visitor : public RuleVisitor {
public:
    Rule75Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    void visitLocalClass(LocalClass* node) override;
    void visitLocalInterface(LocalInterface* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    // Constructors, initializer blocks and fields neither join nor separate a group.
    void visitExplicitConstructorDecl(ExplicitConstructorDecl* node) override;
    void visitInitializerDecl(InitializerDecl* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    // An instance initializer block stands in the member list as a plain block: not walked either.
    void visitBlockStmt(BlockStmt* node) override;

    void buildingList(bool value) { buildingList_ = value; }
    bool buildingList() const { return buildingList_; }
    void inFunction(bool value) { inFunction_ = value; }
    bool inFunction() const { return inFunction_; }

private:
    void clearMethods();

    // The methods of the current top-level type met so far, in declaration order; the tree owns them.
    std::vector<NamedFunctionDecl*> methodList_;
    // Index in methodList_ of the first method of each name, and where the closing run of equally named
    // methods starts, so that each method is checked without scanning the list.
    std::unordered_map<const Identifier*, size_t> firstOfName_;
    size_t lastRunStart_ = 0;
    bool inClass_ = false;
    bool inInterface_ = false;
    bool buildingList_ = true;
    bool inFunction_ = false;
};
