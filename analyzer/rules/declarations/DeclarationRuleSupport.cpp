// Pieces the declaration rules share: member walks and the two walks of the field initialisation rules.
#include "DeclarationRuleSupport.h"

#include "SyntaxTree.h"
#include "UserType.h"

namespace {

bool sameType(TypeNode* a, TypeNode* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    if (a->getCode() == NodeCode::ArrayType || b->getCode() == NodeCode::ArrayType)
        return a->getCode() == b->getCode() && sameType(a->getType(), b->getType());
    UserType* classA = RuleVisitor::namedClassOf(a);
    UserType* classB = RuleVisitor::namedClassOf(b);
    if (classA == nullptr || classB == nullptr)
        return classA == classB && a->getCode() == b->getCode();
    // One class may stand behind several nodes (a source class and its use, a class file read twice).
    return classA == classB || (classA->getTypeId() != nullptr && classA->getTypeId() == classB->getTypeId());
}

TypeNode* parameterType(Node* parameter)
{
    return parameter != nullptr && parameter->getCode() == NodeCode::ParmDecl
               ? static_cast<ParmDecl*>(parameter)->getType()
               : nullptr;
}

}  // namespace

bool sameParameterTypes(FunctionDecl* a, FunctionDecl* b)
{
    NodeList* left = a->getArgs();
    NodeList* right = b->getArgs();
    for (; left != nullptr && right != nullptr; left = left->getNext(), right = right->getNext())
        if (!sameType(parameterType(left->getValue()), parameterType(right->getValue())))
            return false;
    return left == nullptr && right == nullptr;
}

void walkMembers(SearchVisitor& walk, AbstractInterface* type)
{
    if (NodeList* members = type->getFields()) {
        walk.incrementDecls();
        members->visit(walk);
        walk.decrementDecls();
    }
}

// Walks up from type until the source chain ends, a class already known is met, or a class of this walk
// comes back; then fills in the walked classes from the top down.
const SourceAncestors::Known* SourceAncestors::known(UserType* type, const Holds& holds)
{
    if (type == nullptr || type->getCode() != NodeCode::LocalClass)
        return nullptr;
    if (auto found = classes.find(type); found != classes.end())
        return &found->second;
    path.clear();
    Known above{nullptr, true};
    bool cameBack = true;
    for (UserType* cls : RuleVisitor::superclassChain(type)) {
        if (cls->getCode() != NodeCode::LocalClass) {
            cameBack = false;
            break;
        }
        if (auto found = classes.find(cls); found != classes.end()) {
            above = found->second;
            cameBack = false;
            break;
        }
        path.push_back(static_cast<LocalClass*>(cls));
        if (cls->getSuper() == nullptr) {
            cameBack = false;
            break;
        }
    }
    // The walk stopped by itself only where the next class had been met in it: a cycle, which every
    // walked class reaches.
    if (cameBack)
        above.ends = false;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (above.ends && holds(*it))
            above.firstHolding = *it;
        classes.emplace(*it, above);
    }
    return &classes.find(type)->second;
}

void FieldInitialisationRule::visitLocalClass(LocalClass* node)
{
    if (examiningClass)
        return;
    examiningClass = true;
    examined = node;
    pushClassName(node);
    beginClass();
    collecting = true;
    walkMembers(*this, node);
    collecting = false;
    walkMembers(*this, node);
    endClass();
    popClassName();
    examined = nullptr;
    examiningClass = false;
}

// References count literally, and the bodies of called methods and constructors are walked for the
// class under examination (one level): the declaration is visited as the default walk would.
void FieldInitialisationRule::visitReference(Node* declaration) { visitAsDeclaration(declaration); }

bool FieldInitialisationRule::staticFieldOfExamined(Node* object, Node* member) const
{
    if (examined == nullptr || member->getCode() != NodeCode::FieldDecl)
        return false;
    auto* field = static_cast<FieldDecl*>(member);
    if (!field->hasModifier(JavaModifiers::STATIC) || field->getContainerClass() != examined)
        return false;
    if (object->getCode() == NodeCode::ScopedType)
        object = static_cast<ScopedType*>(object)->getSpecificType();
    return object == examined;
}

void FieldInitialisationRule::visitComponentRef(ComponentRef* node)
{
    Node* object = node->getOp1();
    Node* member = node->getOp2();
    if (object == nullptr || member == nullptr)
        return;
    if (object->getCode() != NodeCode::ThisDecl && !staticFieldOfExamined(object, member))
        return;
    pushContext(node);
    visitExpression(member);
    popContext();
}

void FieldInitialisationRule::visitModifyExpr(ModifyExpr* node)
{
    if (collecting)
        return;
    pushContext(node);
    incrementDecls();
    visitExpression(node->getOp1());
    decrementDecls();
    popContext();
}
