// Rule05Visitor: a field must not hide a non-private field of an ancestor class. The class's fields are
// collected, then compared with the fields of its ancestors declared in the analysed sources, which the
// rule's own walk records once per run. Holds the rule's English texts and its Japanese (Shift-JIS) tables.
#include "Rule05Visitor.h"

#include "DeclarationRuleSupport.h"
#include "Identifier.h"
#include "RuleRunMemory.h"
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

// A class met while members are collected or recorded is not entered; any other class is checked.
void Rule05Visitor::visitLocalClass(LocalClass* node)
{
    if (buildingVarList || recordingAncestor)
        return;
    checkClass(node);
}

// The constants of a member interface are its own, not the class's: an interface met while members are
// collected or recorded is not entered. Any other is walked, so that the classes nested in it are checked.
void Rule05Visitor::visitLocalInterface(LocalInterface* node)
{
    if (buildingVarList || recordingAncestor)
        return;
    RuleVisitor::visitLocalInterface(node);
}

// Only ancestors declared in the analysed sources are compared: the walk up the superclass chain ends at
// the first one read from a class file, qualified or unresolved, and at a root class declared in source.
// Only their fields named like one of the class's own are met, nearest ancestor first, each ancestor's in
// the order of its members, each one reported for every own field of its name in the order of the class.
void Rule05Visitor::checkClass(LocalClass* cls)
{
    buildingVarList = true;
    pushClassName(cls);
    walkMembers(*this, cls);
    buildingVarList = false;

    walkingAncestors = true;
    const LocalClass* named = nullptr;
    auto record = [this](LocalClass* ancestor, std::vector<AncestorNamesakes::Member>& fields) {
        recordFields(ancestor, fields);
    };
    for (const AncestorNamesakes::Namesake& hidden :
         ancestors().find(cls, varIndex, record, HierarchyNames::Declared::Field)) {
        if (hidden.ancestor != named) {
            named = hidden.ancestor;
            const Identifier* id = named->getTypeId();
            ancestorName = id != nullptr ? wcsToString(id->getName()) : std::string();
        }
        for (std::size_t position : *hidden.positions) {
            varPos = position;
            FieldDecl* own = varList[varPos];
            setSourceInfo(own->getSourceInfo());
            std::string name = wcsToString(own->getName());
            if (inJapanese())
                warning(Rule05ErrorMessage1 + name + Rule05ErrorMessage2 + ancestorName);
            else
                warning("\"protected\" or \"public\" field '" + name + "' hides a field in ancestor class " +
                        ancestorName);
        }
    }
    walkingAncestors = false;
    varList.clear();
    varIndex.clear();

    // With every flag clear, this pass only checks the classes met among the members in their turn.
    NestingLevel level(nestedPasses());
    if (level.taken())
        walkMembers(*this, cls);
    popClassName();
}

AncestorNamesakes& Rule05Visitor::ancestors()
{
    RuleRunMemory* run = RuleRunMemory::current();
    return run != nullptr ? run->part<AncestorNamesakes>(RuleId::Rule05) : fileAncestors;
}

// The record of an ancestor does not depend on where the checked class stands: the walk meets only the
// ancestor's own field declarations (it enters no member type, and a block declares no field).
void Rule05Visitor::recordFields(LocalClass* ancestor, std::vector<AncestorNamesakes::Member>& fields)
{
    recorded = &fields;
    recordingAncestor = true;
    walkMembers(*this, ancestor);
    recordingAncestor = false;
    recorded = nullptr;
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
    if (recordingAncestor && !node->hasModifier(JavaModifiers::PRIVATE) && node->getId() != nullptr)
        recorded->push_back({node->getId(), node});
}

void Rule05Visitor::visitParmDecl(ParmDecl*) { }
void Rule05Visitor::visitNamedFunctionDecl(NamedFunctionDecl*) { }
void Rule05Visitor::visitExplicitConstructorDecl(ExplicitConstructorDecl*) { }
