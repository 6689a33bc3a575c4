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

namespace {

// The walk of a list keeps the cell it is visiting pushed: a member sits right below its member-list cell,
// while a block inside a body sits below its statement or statement-list cell.
bool isInstanceInitializer(const SearchVisitor& walk, const BlockStmt* block) {
    const int32_t top = walk.getContextIndex();
    if (top < 0)
        return false;
    const Node* parent = walk.getContextStack()[top];
    return parent->getCode() == NodeCode::NodeList && static_cast<const NodeList*>(parent)->getValue() == block;
}

}  // namespace

void walkBlock(RuleVisitor& rule, BlockStmt* block) {
    if (!isInstanceInitializer(rule, block)) {
        rule.RuleVisitor::visitBlockStmt(block);
        return;
    }
    if (rule.inFunction())
        return;
    rule.enterFunction();
    rule.RuleVisitor::visitBlockStmt(block);
    rule.exitFunction();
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
