// Rule06Visitor: a method must not hide a static method of an ancestor class (same name, same parameter
// types). The class's methods are collected, then compared with the static methods of its ancestors
// declared in the analysed sources, which the rule's own walk records once per run. Holds the rule's
// English texts and its Japanese tables.
#include "Rule06Visitor.h"

#include "DeclarationRuleSupport.h"
#include "RuleRunMemory.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// "\"static\" method '"
const char Rule06ErrorMessage1[] = "\"static\" \x83\x81\x83\\\x83"
                                   "b\x83h '";
// "()' overrides \"static\" method in ancestor"
const char Rule06ErrorMessage2[] = "()' \x82\xcd\x8f\xe3\x88\xca\x82\xcc\"static\" \x83\x81\x83\\\x83"
                                   "b\x83h\x82\xcc\x83I\x81[\x83o\x81["
                                   "\x83\x89\x83"
                                   "C\x83h\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xe9";

}  // namespace

Rule06Visitor::Rule06Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule06);
}

Rule06Visitor::~Rule06Visitor() = default;

// Member classes of a checked class are turned away while its methods are collected, so they are never
// checked themselves (classes nested in a top-level interface are, through the default interface walk).
// Only ancestors declared in the analysed sources are compared, and of their static methods only those
// named like one of the class's own: nearest ancestor first, each ancestor's in the order of its members.
void Rule06Visitor::visitLocalClass(LocalClass* node)
{
    if (collecting || walkingAncestors || recordingAncestor)
        return;
    pushClassName(node);
    collecting = true;
    walkMembers(*this, node);
    collecting = false;

    walkingAncestors = true;
    auto record = [this](LocalClass* ancestor, std::vector<AncestorNamesakes::Member>& methods) {
        recordMethods(ancestor, methods);
    };
    for (const AncestorNamesakes::Namesake& hidden :
         ancestors().find(node, methodIndex, record, HierarchyNames::Declared::StaticMethod)) {
        auto* method = static_cast<NamedFunctionDecl*>(hidden.member);
        for (std::size_t position : *hidden.positions) {
            methodPos = position;
            NamedFunctionDecl* own = methodList[methodPos];
            // An overload (other parameter types) hides nothing.
            if (!sameParameterTypes(own, method))
                continue;
            setSourceInfo(own->getSourceInfo());
            std::string name = wcsToString(own->getName());
            if (inJapanese())
                warning(Rule06ErrorMessage1 + name + Rule06ErrorMessage2);
            else
                warning("\"static\" method '" + name + "()' overrides \"static\" method in ancestor");
        }
    }
    walkingAncestors = false;
    methodList.clear();
    methodIndex.clear();
    popClassName();
}

AncestorNamesakes& Rule06Visitor::ancestors()
{
    RuleRunMemory* run = RuleRunMemory::current();
    return run != nullptr ? run->part<AncestorNamesakes>(RuleId::Rule06) : fileAncestors;
}

// The record of an ancestor does not depend on where the checked class stands: the walk passes over an
// interface already being walked, but a checked class has only interfaces around it (the members of a
// checked class are only collected), while an ancestor's member interfaces stand inside that class.
void Rule06Visitor::recordMethods(LocalClass* ancestor, std::vector<AncestorNamesakes::Member>& methods)
{
    recorded = &methods;
    recordingAncestor = true;
    walkMembers(*this, ancestor);
    recordingAncestor = false;
    recorded = nullptr;
}

void Rule06Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    if (collecting) {
        methodIndex[node->getId()].push_back(methodList.size());
        methodList.push_back(node);
        return;
    }
    // A private static method is not inherited, so nothing can hide it.
    if (!recordingAncestor || !node->hasModifier(JavaModifiers::STATIC) || node->hasModifier(JavaModifiers::PRIVATE) ||
        node->getId() == nullptr)
        return;
    recorded->push_back({node->getId(), node});
}

void Rule06Visitor::visitFieldDecl(FieldDecl*) { }
void Rule06Visitor::visitParmDecl(ParmDecl*) { }
void Rule06Visitor::visitExplicitConstructorDecl(ExplicitConstructorDecl*) { }
