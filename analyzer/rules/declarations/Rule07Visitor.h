// Rule07Visitor (item "7"): an instance field without initializer that a constructor of its class
// (explicit or implicit) leaves without a value.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "DeclarationRuleSupport.h"

class ConstructorDecl;

class Rule07Visitor : public FieldInitialisationRule {
public:
    // Orders fields by their narrowed names: two fields of one name are one entry.
    using Compare = NarrowedNameOrder<FieldDecl>;
    using FieldSet = std::set<FieldDecl*, Compare>;

    Rule07Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);
    ~Rule07Visitor() override;

    // Set while a method body is walked by this rule (its own flag, apart from the walk's).
    void inFunction(bool on) { walkingMethod = on; }
    bool inFunction() const { return walkingMethod; }
    // Set while a class is examined.
    void inClass(bool on) { examiningClass = on; }
    bool inClass() const { return examiningClass; }
    // Set during the collecting walk over a class's members.
    void buildingList(bool on) { collecting = on; }
    bool buildingList() const { return collecting; }
    // Set while a constructor body is walked.
    void inNestedConstructor(bool on) { walkingConstructor = on; }
    bool inNestedConstructor() const { return walkingConstructor; }

    void visitFieldDecl(FieldDecl* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    void visitExplicitConstructorDecl(ExplicitConstructorDecl* node) override;
    void visitImplicitConstructorDecl(ImplicitConstructorDecl* node) override;

private:
    void beginClass() override;
    void endClass() override;
    void examineConstructor(ExplicitConstructorDecl* node);
    void walkNestedConstructor(ExplicitConstructorDecl* node);

    FieldSet collectedFields;
    FieldSet unassignedFields;
    FieldSet::iterator reportPos;
    bool walkingMethod = false;
    bool walkingConstructor = false;
    // Bodies already walked for the constructor under examination (with the method flag they were walked
    // under): walking one again removes nothing more, and a constructor that reaches itself again through
    // new or this(...) is not walked without end.
    std::set<std::pair<const Node*, bool>> walkedBodies;
};
