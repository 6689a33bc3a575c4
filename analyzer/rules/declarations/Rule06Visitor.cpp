// Rule06Visitor: a method must not hide a static method of an ancestor class (same name, same parameter
// types). The class's methods are collected, then the superclass chain is walked through the rule itself,
// so only ancestors declared in the analysed sources are compared. Holds the rule's English texts and its
// Japanese tables.
#include "Rule06Visitor.h"

#include "DeclarationRuleSupport.h"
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
// Only ancestors declared in the analysed sources are compared.
void Rule06Visitor::visitLocalClass(LocalClass* node)
{
    if (collecting || walkingAncestors)
        return;
    pushClassName(node);
    collecting = true;
    walkMembers(*this, node);
    collecting = false;

    // Only ancestors with a static method to compare can report: the others are passed over.
    walkingAncestors = true;
    if (!methodList.empty())
        ancestors.forEachHolding(
            node, [this](LocalClass* ancestor) { return holdsComparedMethod(ancestor); },
            [this](LocalClass* ancestor) {
                comparingAncestor = true;
                walkMembers(*this, ancestor);
                comparingAncestor = false;
            });
    walkingAncestors = false;
    methodList.clear();
    methodIndex.clear();
    popClassName();
}

bool Rule06Visitor::holdsComparedMethod(LocalClass* ancestor)
{
    probing = true;
    probeHit = false;
    walkMembers(*this, ancestor);
    probing = false;
    return probeHit;
}

void Rule06Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    if (collecting) {
        methodIndex[node->getId()].push_back(methodList.size());
        methodList.push_back(node);
        return;
    }
    // A private static method is not inherited, so nothing can hide it.
    if (!walkingAncestors || !node->hasModifier(JavaModifiers::STATIC) || node->hasModifier(JavaModifiers::PRIVATE) ||
        node->getId() == nullptr)
        return;
    if (probing) {
        probeHit = true;
        return;
    }
    auto found = methodIndex.find(node->getId());
    if (found == methodIndex.end())
        return;
    for (std::size_t position : found->second) {
        methodPos = position;
        NamedFunctionDecl* own = methodList[methodPos];
        // An overload (other parameter types) hides nothing.
        if (!sameParameterTypes(own, node))
            continue;
        setSourceInfo(own->getSourceInfo());
        std::string name = wcsToString(own->getName());
        if (inJapanese())
            warning(Rule06ErrorMessage1 + name + Rule06ErrorMessage2);
        else
            warning("\"static\" method '" + name + "()' overrides \"static\" method in ancestor");
    }
}

void Rule06Visitor::visitFieldDecl(FieldDecl*) { }
void Rule06Visitor::visitParmDecl(ParmDecl*) { }
void Rule06Visitor::visitExplicitConstructorDecl(ExplicitConstructorDecl*) { }
