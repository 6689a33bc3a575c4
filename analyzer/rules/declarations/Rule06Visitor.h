// Rule06Visitor (item "6"): a method of a class that hides a static method (same name and parameter
// types, not private) of an ancestor class declared in the analysed sources.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "DeclarationRuleSupport.h"
#include "RuleVisitor.h"

class Identifier;

class Rule06Visitor : public RuleVisitor {
public:
    Rule06Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);
    ~Rule06Visitor() override;

    // Set while the checked class's own methods are collected.
    void buildingList(bool on) { collecting = on; }
    bool buildingList() const { return collecting; }
    // Set while the superclass chain is walked.
    void doAncestors(bool on) { walkingAncestors = on; }
    bool doAncestors() const { return walkingAncestors; }
    // Set while the members (methods) of one ancestor are compared.
    void lookForFieldDecls(bool on) { comparingAncestor = on; }
    bool lookForFieldDecls() const { return comparingAncestor; }

    void visitLocalClass(LocalClass* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    void visitParmDecl(ParmDecl* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    void visitExplicitConstructorDecl(ExplicitConstructorDecl* node) override;

private:
    // Methods of the class under check in the order met; the nodes belong to the tree.
    std::vector<NamedFunctionDecl*> methodList;
    // Positions in methodList by name.
    std::unordered_map<const Identifier*, std::vector<std::size_t>> methodIndex;
    std::size_t methodPos = 0;
    // Whether the ancestor declares a method the comparison would look up (static, not private, named).
    bool holdsComparedMethod(LocalClass* ancestor);
    // The ancestors with such methods, kept for the walk of one file.
    SourceAncestors ancestors;
    // Set while holdsComparedMethod walks an ancestor's members; then whether it met such a method.
    bool probing = false;
    bool probeHit = false;
    bool collecting = false;
    bool walkingAncestors = false;
    bool comparingAncestor = false;
};
