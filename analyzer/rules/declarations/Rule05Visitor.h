// Rule05Visitor (item "5"): a field of a class that has the name of a non-private field of an ancestor
// class declared in the analysed sources.
#pragma once

#include <cstddef>
#include <string>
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
    // Set while the fields of one ancestor are recorded.
    void lookForFieldDecls(bool on) { recordingAncestor = on; }
    bool lookForFieldDecls() const { return recordingAncestor; }
    // The name of the ancestor the last report named.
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
    // Appends the fields of the ancestor that a field of a subclass can hide (not private, named).
    void recordFields(LocalClass* ancestor, std::vector<AncestorNamesakes::Member>& fields);

    // Fields of the class under check in the order met; the nodes belong to the tree.
    std::vector<FieldDecl*> varList;
    // Positions in varList by name, so that an ancestor field finds its namesakes without a scan.
    AncestorNamesakes::OwnIndex varIndex;
    std::size_t varPos = 0;
    bool buildingVarList = false;
    bool walkingAncestors = false;
    bool recordingAncestor = false;
    std::string ancestorName;
    // Where recordFields appends, while it walks an ancestor's members.
    std::vector<AncestorNamesakes::Member>* recorded = nullptr;
    // The ancestors' fields by name: the run's, else kept here for the walk of one file.
    AncestorNamesakes& ancestors();
    AncestorNamesakes fileAncestors;
};
