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

// References count literally, and the bodies of called methods and constructors are walked for the
// class under examination (one level): the declaration is visited as the default walk would.
void FieldInitialisationRule::visitReference(Node* declaration) { visitAsDeclaration(declaration); }

void FieldInitialisationRule::visitComponentRef(ComponentRef* node) {
    Node* object = node->getOp1();
    Node* member = node->getOp2();
    if (object == nullptr || object->getCode() != NodeCode::ThisDecl || member == nullptr)
        return;
    pushContext(node);
    visitExpression(member);
    popContext();
}

void FieldInitialisationRule::visitModifyExpr(ModifyExpr* node) {
    if (collecting)
        return;
    pushContext(node);
    incrementDecls();
    visitExpression(node->getOp1());
    decrementDecls();
    popContext();
}
