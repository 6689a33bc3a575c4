// Rule06Visitor (item "6"): a method of a class that hides a static method (same name and parameter
// types, not private) of an ancestor class declared in the analysed sources.
#pragma once

#include <cstddef>
#include <string>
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
    // Set while the members (methods) of one ancestor are recorded.
    void lookForFieldDecls(bool on) { recordingAncestor = on; }
    bool lookForFieldDecls() const { return recordingAncestor; }

    void visitLocalClass(LocalClass* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    void visitParmDecl(ParmDecl* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    void visitExplicitConstructorDecl(ExplicitConstructorDecl* node) override;

private:
    // Methods of the class under check in the order met; the nodes belong to the tree.
    std::vector<NamedFunctionDecl*> methodList;
    // Positions in methodList by name.
    AncestorNamesakes::OwnIndex methodIndex;
    std::size_t methodPos = 0;
    // Appends the methods of the ancestor that a method of a subclass can hide (static, not private,
    // named), those of its member interfaces among them.
    void recordMethods(LocalClass* ancestor, std::vector<AncestorNamesakes::Member>& methods);
    // The ancestors' methods by name: the run's, else kept here for the walk of one file.
    AncestorNamesakes& ancestors();
    AncestorNamesakes fileAncestors;
    // Where recordMethods appends, while it walks an ancestor's members.
    std::vector<AncestorNamesakes::Member>* recorded = nullptr;
    bool collecting = false;
    bool walkingAncestors = false;
    bool recordingAncestor = false;
};
