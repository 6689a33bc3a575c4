// Rule05Visitor (item "5"): a field of a class that has the name of a non-private field of an ancestor
// class declared in the analysed sources.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "DeclarationRuleSupport.h"
#include "RuleVisitor.h"

class Identifier;

class Rule05Visitor : public RuleVisitor {
public:
    Rule05Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);
    ~Rule05Visitor() override;

    // Set while the checked class's own fields are collected.
    void buildVarList(bool on) { buildingVarList = on; }
    bool buildVarList() const { return buildingVarList; }
    // Set while the superclass chain is walked.
    void doAncestors(bool on) { walkingAncestors = on; }
    bool doAncestors() const { return walkingAncestors; }
    // Set while the members of one ancestor are compared.
    void lookForFieldDecls(bool on) { comparingAncestor = on; }
    bool lookForFieldDecls() const { return comparingAncestor; }
    void ancestorClassName(std::string name) { ancestorName = std::move(name); }
    std::string ancestorClassName() const { return ancestorName; }

    void visitLocalClass(LocalClass* node) override;
    void visitLocalInterface(LocalInterface* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    void visitParmDecl(ParmDecl* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    void visitExplicitConstructorDecl(ExplicitConstructorDecl* node) override;

    // An instance initializer block is walked like a static initializer block.

private:
    void checkClass(LocalClass* cls);
    void ancestorStep(LocalClass* ancestor);
    // Whether the ancestor declares a field the comparison would look up (not private, named).
    bool holdsComparedField(LocalClass* ancestor);

    // Fields of the class under check in the order met; the nodes belong to the tree.
    std::vector<FieldDecl*> varList;
    // Positions in varList by name, so that an ancestor field finds its namesakes without a scan.
    std::unordered_map<const Identifier*, std::vector<std::size_t>> varIndex;
    std::size_t varPos = 0;
    bool buildingVarList = false;
    bool walkingAncestors = false;
    bool comparingAncestor = false;
    std::string ancestorName;
    // The ancestors with such fields, kept for the walk of one file.
    SourceAncestors ancestors;
    // Set while holdsComparedField walks an ancestor's members; then whether it met such a field.
    bool probing = false;
    bool probeHit = false;
};
