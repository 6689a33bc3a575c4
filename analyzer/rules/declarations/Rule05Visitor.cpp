// Rule05Visitor: a field must not hide a non-private field of an ancestor class. The class's fields are
// collected, then the superclass chain is walked through the rule itself, so only ancestors declared in
// the analysed sources are compared. Holds the rule's English texts and its Japanese (Shift-JIS) tables.
#include "Rule05Visitor.h"

#include "DeclarationRuleSupport.h"
#include "Identifier.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// "\"protected\" or \"public\" field '"
const char Rule05ErrorMessage1[] = "\"protected\" \x82\xdc\x82\xbd\x82\xcd \"public\" \x83t\x83"
                                   "B\x81[\x83\x8b\x83h '";
// "' hides a field in ancestor class "
const char Rule05ErrorMessage2[] = "' \x82\xaa\x8f\xe3\x88\xca\x83N\x83\x89\x83X\x82\xcc\x83t\x83"
                                   "B\x81[\x83\x8b\x83h\x82\xa9\x82\xe7\x89"
                                   "B\x95\xc1\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xe9";

// Member walks of nested classes open at once, over all instances; past 10 the nested pass is skipped.
int& nestedPasses()
{
    static int recur = 0;
    return recur;
}

}  // namespace

Rule05Visitor::Rule05Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule05);
}

Rule05Visitor::~Rule05Visitor() = default;

// A class met while members are collected or compared is not entered; any other class is checked.
void Rule05Visitor::visitLocalClass(LocalClass* node)
{
    if (buildingVarList || walkingAncestors)
        return;
    checkClass(node);
}

// The constants of a member interface are its own, not the class's: an interface met while members are
// collected or compared is not entered. Any other is walked, so that the classes nested in it are checked.
void Rule05Visitor::visitLocalInterface(LocalInterface* node)
{
    if (buildingVarList || walkingAncestors)
        return;
    RuleVisitor::visitLocalInterface(node);
}

// Only ancestors declared in the analysed sources are compared: the walk up the superclass chain ends at
// the first one read from a class file, qualified or unresolved, and at a root class declared in source.
void Rule05Visitor::checkClass(LocalClass* cls)
{
    buildingVarList = true;
    pushClassName(cls);
    walkMembers(*this, cls);
    buildingVarList = false;

    // Only ancestors with a field to compare can report: the others are passed over.
    walkingAncestors = true;
    if (!varList.empty())
        ancestors.forEachHolding(
            cls, [this](LocalClass* ancestor) { return holdsComparedField(ancestor); },
            [this](LocalClass* ancestor) { ancestorStep(ancestor); });
    walkingAncestors = false;
    varList.clear();
    varIndex.clear();

    // With every flag clear, this pass only checks the classes met among the members in their turn.
    NestingLevel level(nestedPasses());
    if (level.taken())
        walkMembers(*this, cls);
    popClassName();
}

void Rule05Visitor::ancestorStep(LocalClass* ancestor)
{
    const Identifier* id = ancestor->getTypeId();
    ancestorName = id != nullptr ? wcsToString(id->getName()) : std::string();
    comparingAncestor = true;
    walkMembers(*this, ancestor);
    comparingAncestor = false;
}

bool Rule05Visitor::holdsComparedField(LocalClass* ancestor)
{
    probing = true;
    probeHit = false;
    walkMembers(*this, ancestor);
    probing = false;
    return probeHit;
}

void Rule05Visitor::visitFieldDecl(FieldDecl* node)
{
    if (buildingVarList) {
        if (!isSerialVersionUID(node)) {
            varIndex[node->getId()].push_back(varList.size());
            varList.push_back(node);
        }
        return;
    }
    if (!walkingAncestors || node->hasModifier(JavaModifiers::PRIVATE) || node->getId() == nullptr)
        return;
    if (probing) {
        probeHit = true;
        return;
    }
    auto found = varIndex.find(node->getId());
    if (found == varIndex.end())
        return;
    for (std::size_t position : found->second) {
        varPos = position;
        FieldDecl* own = varList[varPos];
        setSourceInfo(own->getSourceInfo());
        std::string name = wcsToString(own->getName());
        if (inJapanese())
            warning(Rule05ErrorMessage1 + name + Rule05ErrorMessage2 + ancestorName);
        else
            warning("\"protected\" or \"public\" field '" + name + "' hides a field in ancestor class " + ancestorName);
    }
}

void Rule05Visitor::visitParmDecl(ParmDecl*) { }
void Rule05Visitor::visitNamedFunctionDecl(NamedFunctionDecl*) { }
void Rule05Visitor::visitExplicitConstructorDecl(ExplicitConstructorDecl*) { }
