// Expression nodes: the types that follow from the operands, Java's numeric promotions, and the
// indexed operand access of binary and conditional expressions.
#include "ExprNode.h"

#include "Firewall.h"
#include "TypeNode.h"

// Derives expression types from operand types on each call, storing no result. The two conversion
// helpers apply numeric promotion, while the getType() methods pass on one operand's type or
// answer boolean. A missing operand or an operand without a type generally leads to a null type,
// which callers must expect.
TypeNode* UnaryExprNode::unaryConversions(Node* operand)
{
    if (operand == nullptr)
        return nullptr;
    TypeNode* type = operand->getType();
    if (type == nullptr)
        return nullptr;
    switch (type->getCode()) {
    case NodeCode::ByteType:
    case NodeCode::ShortType:
    case NodeCode::CharType: return IntType::theInt;
    default: return type;
    }
}

TypeNode* BinaryExprNode::binaryConversions(Node* first, Node* second)
{
    if (first == nullptr || second == nullptr)
        return nullptr;
    TypeNode* a = first->getType();
    TypeNode* b = second->getType();
    if (a == nullptr || b == nullptr)
        return nullptr;
    // The tests run from the widest type down, and the first match on either side wins: long with
    // float gives float, int with long gives long, byte with char gives int.
    auto either = [&](int code) { return a->getCode() == code || b->getCode() == code; };
    if (either(NodeCode::DoubleType))
        return DoubleType::theDouble;
    if (either(NodeCode::FloatType))
        return FloatType::theFloat;
    if (either(NodeCode::LongType))
        return LongType::theLong;
    // Any pair without double, float or long ends here, so callers must pass numeric operands.
    return IntType::theInt;
}

// The operand's type is passed on without promotion: a byte operand stays byte, where
// unaryConversions() would give int.
TypeNode* SelfUnaryExprNode::getType() { return getOp() == nullptr ? nullptr : getOp()->getType(); }
TypeNode* SelfUnaryExprNode::getType() const { return getOp() == nullptr ? nullptr : getOp()->getType(); }

TypeNode* TruthNotExpr::getType() { return BooleanType::theBoolean; }
TypeNode* TruthNotExpr::getType() const { return BooleanType::theBoolean; }

// The first operand alone decides; the second is not consulted, even when its type is wider.
TypeNode* SelfBinaryExprNode::getType() { return getOp1() == nullptr ? nullptr : getOp1()->getType(); }
TypeNode* SelfBinaryExprNode::getType() const { return getOp1() == nullptr ? nullptr : getOp1()->getType(); }

TypeNode* BooleanBinaryExprNode::getType() { return BooleanType::theBoolean; }
TypeNode* BooleanBinaryExprNode::getType() const { return BooleanType::theBoolean; }

TypeNode* ComponentRef::getType() { return getOp2() == nullptr ? nullptr : getOp2()->getType(); }
TypeNode* ComponentRef::getType() const { return getOp2() == nullptr ? nullptr : getOp2()->getType(); }

Node* ComponentRef::getSpecificOp1()
{
    Node* first = getOp1();
    // Returns the first operand only when it is itself a user type; for any other node, such as a
    // variable, the answer is null.
    return first != nullptr && first->isA(UserTypeMeta) ? first : nullptr;
}

const Node* ComponentRef::getSpecificOp1() const { return const_cast<ComponentRef*>(this)->getSpecificOp1(); }

Node* CondExpr::getOp(int i)
{
    // Valid indexes are 0 to 2, in source order; any other is reported to Firewall and yields
    // null.
    switch (i) {
    case 0: return condition_;
    case 1: return then_;
    case 2: return else_;
    default: Firewall::hit(__FILE__, __LINE__, "getOp"); return nullptr;
    }
}

// The cast only lets both overloads share one switch; the non-const version changes nothing in the
// node.
const Node* CondExpr::getOp(int i) const { return const_cast<CondExpr*>(this)->getOp(i); }
