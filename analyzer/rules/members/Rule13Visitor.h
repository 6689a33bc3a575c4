// Rule13Visitor (item "13"): a class must not implement a method of an interface it implements with an
// empty body; it should give the method a body or leave it abstract.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "DeclarationRuleSupport.h"

class Rule13Visitor : public RuleVisitor {
public:
    Rule13Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    // Orders methods by their narrowed names; overloads of one name are kept side by side.
    using Compare = NarrowedNameOrder<NamedFunctionDecl>;

    void visitLocalClass(LocalClass* node) override;
    void visitLocalInterface(LocalInterface* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    void visitExplicitConstructorDecl(ExplicitConstructorDecl* node) override;
    void visitImplicitConstructorDecl(ImplicitConstructorDecl* node) override;
    void visitBlockStmt(BlockStmt* node) override;

    void buildingList(bool value) { collecting_ = value; }
    bool buildingList() const { return collecting_; }
    void inFunction(bool value) { handlingMethod_ = value; }
    bool inFunction() const { return handlingMethod_; }

private:
    bool holdsFieldsOnly(LocalInterface* node);

    // The methods of the interfaces the current class implements; the tree owns the nodes.
    std::multiset<NamedFunctionDecl*, Compare> interfaceMethods_;
    // The interface method whose implementation's body is being looked at; null otherwise.
    NamedFunctionDecl* current_ = nullptr;
    bool collecting_ = true;
    bool handlingMethod_ = false;
    // Classes of this object being examined (collecting or checking), for nested ones to resume after.
    int activeClasses_ = 0;
    // Classes in their checking pass, over all objects of this rule: bounds nesting at 11 levels.
    static int openClasses_;
    // Whether each interface met holds fields alone (the tree does not change while the rules walk it).
    std::unordered_map<const LocalInterface*, bool> fieldsOnly_;
};
