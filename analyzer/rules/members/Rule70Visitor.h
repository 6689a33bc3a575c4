// Rule70Visitor (item "49"): no parameter of a method or constructor is named like a field or a method of
// its own class.
#pragma once

#include <string>
#include <unordered_map>

#include "DeclarationRuleSupport.h"

class Rule70Visitor : public RuleVisitor {
public:
    Rule70Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    // Declarations by their names narrowed with wcsToString: one entry per name, the first one kept.
    using MemberSet = std::unordered_map<std::string, DeclNode*>;

    void visitLocalClass(LocalClass* node) override;
    void visitLocalInterface(LocalInterface* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    void visitParmDecl(ParmDecl* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;

    void buildingList(bool value) { buildingList_ = value; }
    bool buildingList() const { return buildingList_; }
    void inFunction(bool value) { inFunction_ = value; }
    bool inFunction() const { return inFunction_; }

    // An instance initializer block is walked like a static initializer block.

private:
    // Collects the members of a class or a top-level interface, then checks its parameters.
    void examineType(AbstractInterface* type);
    void collectMembers(AbstractInterface* type);
    static void emptied(MemberSet& members);
    static void addMember(MemberSet& members, DeclNode* member)
    {
        members.try_emplace(wcsToString(member->getName()), member);
    }

    // The members of the current class; the tree owns the nodes.
    MemberSet fieldSet_;
    MemberSet methodSet_;
    bool buildingList_ = true;  // collecting pass (true) or checking pass (false)
    bool inFunction_ = false;
    int activeClasses_ = 0;  // classes (and top-level interfaces) of this object being examined
    // Classes being walked, over all objects of this rule: bounds nesting at 11 levels.
    static int openClasses_;
};
