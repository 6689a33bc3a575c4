// Rule07Visitor: every constructor must give a value to every instance field declared without an
// initializer. No data flow: a field counts as given a value when the walk of a constructor body (and of
// the constructors and methods it calls) meets a reference to it. Holds the rule's English texts and its
// Japanese (Shift-JIS) tables.
#include "Rule07Visitor.h"

#include "AbstractInterface.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// "Uninitialized field '"
const char Rule07ErrorMessage1[] = "\x8f\x89\x8a\xfa\x89\xbb\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xc8\x82\xa2\x83t\x83"
                                   "B\x81[\x83\x8b\x83h '";
// "' on line "
const char Rule07ErrorMessage2[] = "' \x82\xaa\x8e\x9f\x82\xcc\x8ds\x94\xd4\x8d\x86\x82\xc9\x82\xa0\x82\xe9";
// The implicit-constructor texts are English in this table too, without the trailing blank.
const char Rule07ErrorMessage3[] = "Uninitialized field '";
const char Rule07ErrorMessage4[] = "' in implicit constructor";

std::string fieldName(const FieldDecl* field) { return wcsToString(field->getName()); }

}  // namespace

Rule07Visitor::Rule07Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : FieldInitialisationRule(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule07);
    reportPos = unassignedFields.end();
}

Rule07Visitor::~Rule07Visitor() = default;

// The class's own instance fields without initializer are collected from its member list: a field of
// another class referenced in an initializer block is not one of them. The instance initializer blocks run
// before the body of every constructor, the implicit one included, so what they reference counts for all.
void Rule07Visitor::beginClass()
{
    NodeList* members = classStack.back()->getFields();
    for (NodeList* cell = members; cell != nullptr; cell = cell->getNext()) {
        Node* member = cell->getValue();
        if (member != nullptr && member->getCode() == NodeCode::FieldDecl) {
            auto* field = static_cast<FieldDecl*>(member);
            if (!field->hasModifier(JavaModifiers::STATIC) && field->getInitializer() == nullptr)
                collectedFields.insert(field);
        }
    }
    unassignedFields = collectedFields;
    collecting = false;
    incrementDecls();
    for (NodeList* cell = members; cell != nullptr; cell = cell->getNext()) {
        Node* member = cell->getValue();
        if (member == nullptr || member->getCode() != NodeCode::BlockStmt)
            continue;
        pushContext(cell);
        member->visit(*this);
        popContext();
    }
    decrementDecls();
    collectedFields = unassignedFields;
}

void Rule07Visitor::endClass() { collectedFields.clear(); }

void Rule07Visitor::visitFieldDecl(FieldDecl* node)
{
    if (!collecting)
        unassignedFields.erase(node);
}

// One level only: calls made inside a called method are not followed.
void Rule07Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    if (walkingMethod)
        return;
    walkingMethod = true;
    StmtNode* body = node->getBody();
    if (!collecting && body != nullptr && (!walkingConstructor || walkedBodies.insert({node, false}).second)) {
        pushContext(node);
        body->visit(*this);
        popContext();
    }
    walkingMethod = false;
}

void Rule07Visitor::visitExplicitConstructorDecl(ExplicitConstructorDecl* node)
{
    if (collecting)
        return;
    if (walkingConstructor)
        walkNestedConstructor(node);
    else if (metAsMember(node))
        examineConstructor(node);
}

void Rule07Visitor::examineConstructor(ExplicitConstructorDecl* node)
{
    unassignedFields = collectedFields;
    walkedBodies.clear();
    walkedBodies.insert({node, false});
    walkingConstructor = true;
    if (StmtNode* body = node->getBody()) {
        pushContext(node);
        body->visit(*this);
        popContext();
    }
    walkingConstructor = false;
    walkedBodies.clear();
    setSourceInfo(node->getSourceInfo());
    for (reportPos = unassignedFields.begin(); reportPos != unassignedFields.end(); ++reportPos) {
        std::string name = fieldName(*reportPos);
        std::string line = std::to_string((*reportPos)->getLine());
        if (inJapanese())
            warning(Rule07ErrorMessage1 + name + Rule07ErrorMessage2 + line);
        else
            warning("Uninitialized field '" + name + "' on line " + line);
    }
}

// The target of this(...) or super(...), or a constructor named by new: its body counts for the
// constructor under examination. A body walked before under the same (or a wider) method flag is skipped.
void Rule07Visitor::walkNestedConstructor(ExplicitConstructorDecl* node)
{
    StmtNode* body = node->getBody();
    if (body == nullptr || walkedBodies.count({node, false}) != 0 || !walkedBodies.insert({node, walkingMethod}).second)
        return;
    pushContext(node);
    body->visit(*this);
    popContext();
}

void Rule07Visitor::visitImplicitConstructorDecl(ImplicitConstructorDecl* node)
{
    if (collecting || walkingConstructor || !metAsMember(node))
        return;
    for (reportPos = collectedFields.begin(); reportPos != collectedFields.end(); ++reportPos) {
        setSourceInfo((*reportPos)->getSourceInfo());
        std::string name = fieldName(*reportPos);
        if (inJapanese())
            warning(Rule07ErrorMessage3 + name + Rule07ErrorMessage4);
        else
            warning("Uninitialized field '" + name + "' in implicit constructor ");
    }
}
