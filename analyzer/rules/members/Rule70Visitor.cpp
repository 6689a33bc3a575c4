// Rule70Visitor: a parameter named like a field or a method of its own class. Each class is walked twice:
// the first pass collects the members, the second compares the parameters with them. Holds the rule's
// English texts and its Japanese (Shift-JIS) tables.
#include "Rule70Visitor.h"

#include <utility>

#include "DeclarationRuleSupport.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// "Parameter '", then the name, then one of the two English endings
const char Rule70ErrorMessage1[] = "\x83p\x83\x89\x83\x81\x81[\x83^ '";
const char Rule70ErrorMessage2[] = "' overrides member with the same name";
const char Rule70ErrorMessage3[] = "' has the same name as a member method";

}  // namespace

int Rule70Visitor::openClasses_ = 0;

Rule70Visitor::Rule70Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule70);
}

// Empties a set for the next class at the cost of what it holds: a table once grown large (a class or interface
// of many members) is replaced, not cleared, since clearing sweeps every bucket it ever grew to.
void Rule70Visitor::emptied(MemberSet& members)
{
    if (members.bucket_count() > 64)
        MemberSet().swap(members);
    else
        members.clear();
}

// A nested class (a member or anonymous class, or one declared or created in a constructor or initializer
// body) has its own members and passes; the enclosing class resumes with its own afterwards.
void Rule70Visitor::examineType(AbstractInterface* type)
{
    const bool nested = activeClasses_ > 0;
    MemberSet enclosingFields;
    MemberSet enclosingMethods;
    const bool enclosingCollecting = buildingList_;
    if (nested) {
        enclosingFields.swap(fieldSet_);
        enclosingMethods.swap(methodSet_);
    }
    emptied(fieldSet_);
    emptied(methodSet_);
    ++activeClasses_;
    pushClassName(type);

    buildingList_ = true;
    collectMembers(type);
    buildingList_ = false;
    walkMembers(*this, type);

    popClassName();
    --activeClasses_;
    if (nested) {
        fieldSet_.swap(enclosingFields);
        methodSet_.swap(enclosingMethods);
        buildingList_ = enclosingCollecting;
    }
}

// The members are the declarations of the member list itself (and of member interfaces, whose constants
// and methods the class has too): a field or method of another class that a constructor uses is none.
void Rule70Visitor::collectMembers(AbstractInterface* type)
{
    for (NodeList* cell = type->getFields(); cell != nullptr; cell = cell->getNext()) {
        Node* member = cell->getValue();
        if (member == nullptr)
            continue;
        if (member->getCode() == NodeCode::FieldDecl)
            addMember(fieldSet_, static_cast<FieldDecl*>(member));
        else if (member->getCode() == NodeCode::NamedFunctionDecl)
            addMember(methodSet_, static_cast<NamedFunctionDecl*>(member));
        else if (member->getCode() == NodeCode::LocalInterface)
            collectMembers(static_cast<LocalInterface*>(member));
    }
}

void Rule70Visitor::visitLocalClass(LocalClass* node)
{
    NestingLevel level(openClasses_);
    if (level.taken())
        examineType(node);
}

// A member interface keeps the default walk: its fields and methods join the enclosing class's members and
// its methods' parameters are compared with them. A top-level interface is examined on its own, with its
// own fields and methods as the members.
void Rule70Visitor::visitLocalInterface(LocalInterface* node)
{
    if (activeClasses_ > 0) {
        SearchVisitor::visitLocalInterface(node);
        return;
    }
    examineType(node);
}

void Rule70Visitor::visitFieldDecl(FieldDecl* node)
{
    if (buildingList_)
        addMember(fieldSet_, node);
}

void Rule70Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    if (buildingList_) {
        addMember(methodSet_, node);
        return;
    }
    for (NodeList* cell = node->getArgs(); cell != nullptr; cell = cell->getNext()) {
        Node* parameter = cell->getValue();
        if (parameter != nullptr && parameter->getCode() == NodeCode::ParmDecl)
            Rule70Visitor::visitParmDecl(static_cast<ParmDecl*>(parameter));
    }
}

void Rule70Visitor::visitParmDecl(ParmDecl* node)
{
    if (buildingList_)
        return;
    setSourceInfo(node->getSourceInfo());
    const std::string name = wcsToString(node->getName());
    // Each set holds one declaration per name: the one that can have this parameter's identifier.
    auto field = fieldSet_.find(name);
    if (field != fieldSet_.end() && field->second->getId() == node->getId()) {
        if (inJapanese())
            warning(Rule70ErrorMessage1 + name + Rule70ErrorMessage2);
        else
            warning("Parameter '" + name + "' overrides member with the same name");
    }
    auto method = methodSet_.find(name);
    if (method != methodSet_.end() && method->second->getId() == node->getId()) {
        if (inJapanese())
            warning(Rule70ErrorMessage1 + name + Rule70ErrorMessage3);
        else
            warning("Parameter '" + name + "' has the same name as a member method");
    }
}
