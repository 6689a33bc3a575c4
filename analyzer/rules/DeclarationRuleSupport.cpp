// Pieces the declaration rules share: member walks and the two walks of the field initialisation rules.
#include "DeclarationRuleSupport.h"

#include "SyntaxTree.h"

void walkMembers(SearchVisitor& walk, AbstractInterface* type) {
    if (NodeList* members = type->getFields()) {
        walk.incrementDecls();
        members->visit(walk);
        walk.decrementDecls();
    }
}

void FieldInitialisationRule::visitLocalClass(LocalClass* node) {
    if (examiningClass)
        return;
    examiningClass = true;
    pushClassName(node);
    beginClass();
    collecting = true;
    walkMembers(*this, node);
    collecting = false;
    walkMembers(*this, node);
    endClass();
    popClassName();
    examiningClass = false;
}

void FieldInitialisationRule::visitComponentRef(ComponentRef* node) {
    Node* object = node->getOp1();
    Node* member = node->getOp2();
    if (object == nullptr || object->getCode() != NodeCode::ThisDecl || member == nullptr)
        return;
    pushContext(node);
    member->visit(*this);
    popContext();
}

void FieldInitialisationRule::visitModifyExpr(ModifyExpr* node) {
    if (collecting)
        return;
    pushContext(node);
    incrementDecls();
    if (Node* target = node->getOp1())
        target->visit(*this);
    decrementDecls();
    popContext();
}
