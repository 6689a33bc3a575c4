// Java conversion rules of the primitive, void, unknown and array types: assignability, castability
// and widening distance (hops). The class-type rules are in UserTypeConversions.cpp.
#include "TypeNode.h"

#include "ConstantNode.h"
#include "NodeList.h"

namespace {

// Column of a primitive source type in the widening table; -1 for any other type.
int wideningColumn(int code)
{
    switch (code) {
    case NodeCode::ByteType: return 0;
    case NodeCode::ShortType: return 1;
    case NodeCode::CharType: return 2;
    case NodeCode::IntType: return 3;
    case NodeCode::LongType: return 4;
    case NodeCode::FloatType: return 5;
    case NodeCode::DoubleType: return 6;
    default: return -1;
    }
}

// Hops from byte, short, char, int, long, float, double (columns) to each numeric target (rows).
constexpr int kWidening[][7] = {
    /* char   */ {-1, -1, 0, -1, -1, -1, -1},
    /* byte   */ {0, -1, -1, -1, -1, -1, -1},
    /* short  */ {1, 0, -1, -1, -1, -1, -1},
    /* int    */ {2, 1, 1, 0, -1, -1, -1},
    /* long   */ {3, 2, 2, 1, 0, -1, -1},
    /* float  */ {4, 3, 3, 2, 1, 0, -1},
    /* double */ {5, 4, 4, 3, 2, 1, 0},
};
enum Row { CharRow, ByteRow, ShortRow, IntRow, LongRow, FloatRow, DoubleRow };

int widening(Row row, const Node* expr)
{
    if (expr == nullptr)
        return -1;
    const TypeNode* source = expr->getType();
    if (source == nullptr)
        return -1;
    int column = wideningColumn(source->getCode());
    return column < 0 ? -1 : kWidening[row][column];
}

const IntConstant* asIntLiteral(const Node* expr)
{
    return expr != nullptr && expr->getCode() == NodeCode::IntConstant ? static_cast<const IntConstant*>(expr)
                                                                       : nullptr;
}

int typeCodeOf(const Node* expr)
{
    if (expr == nullptr)
        return -1;
    const TypeNode* type = expr->getType();
    return type == nullptr ? -1 : type->getCode();
}

bool isIntegralCode(int code)
{
    return code == NodeCode::ByteType || code == NodeCode::ShortType || code == NodeCode::CharType ||
           code == NodeCode::IntType || code == NodeCode::LongType;
}

bool isRealCode(int code)
{
    return code == NodeCode::FloatType || code == NodeCode::DoubleType || code == NodeCode::NumberType;
}

bool isNumericType(const TypeNode* t) { return t != nullptr && (t->isA(IntegralTypeMeta) || t->isA(RealTypeMeta)); }

}  // namespace

// ---- Integral types ----

bool IntegralTypeNode::canBeCastTo(TypeNode* target) const { return isNumericType(target); }

bool CharType::canBeAssignedTo(Node* expr) const
{
    if (const IntConstant* literal = asIntLiteral(expr))
        return literal->canBeChar();
    int code = typeCodeOf(expr);
    return code == NodeCode::CharType || code == NodeCode::IntType;
}

bool ByteType::canBeAssignedTo(Node* expr) const
{
    if (const IntConstant* literal = asIntLiteral(expr))
        return literal->canBeByte();
    int code = typeCodeOf(expr);
    return code == NodeCode::ByteType || code == NodeCode::IntType;
}

bool ShortType::canBeAssignedTo(Node* expr) const
{
    if (const IntConstant* literal = asIntLiteral(expr))
        return literal->canBeShort();
    int code = typeCodeOf(expr);
    return code == NodeCode::ByteType || code == NodeCode::ShortType || code == NodeCode::IntType;
}

bool IntType::canBeAssignedTo(Node* expr) const
{
    int code = typeCodeOf(expr);
    return isIntegralCode(code) && code != NodeCode::LongType;
}

bool LongType::canBeAssignedTo(Node* expr) const { return isIntegralCode(typeCodeOf(expr)); }

// An int literal that fits a narrow type is as far from it as an int of the matching width would be.
int CharType::getNumberOfHops(Node* expr) const
{
    if (const IntConstant* literal = asIntLiteral(expr))
        return literal->canBeChar() ? 2 : -1;
    return widening(CharRow, expr);
}

int ByteType::getNumberOfHops(Node* expr) const
{
    if (const IntConstant* literal = asIntLiteral(expr))
        return literal->canBeByte() ? 2 : -1;
    return widening(ByteRow, expr);
}

int ShortType::getNumberOfHops(Node* expr) const
{
    if (const IntConstant* literal = asIntLiteral(expr))
        return literal->canBeShort() ? 1 : -1;
    return widening(ShortRow, expr);
}

int IntType::getNumberOfHops(Node* expr) const { return widening(IntRow, expr); }
int LongType::getNumberOfHops(Node* expr) const { return widening(LongRow, expr); }

// ---- Real types ----

bool RealTypeNode::canBeCastTo(TypeNode* target) const { return isNumericType(target); }

bool FloatType::canBeAssignedTo(Node* expr) const
{
    int code = typeCodeOf(expr);
    return code == NodeCode::FloatType || isIntegralCode(code);
}

bool DoubleType::canBeAssignedTo(Node* expr) const
{
    int code = typeCodeOf(expr);
    return isRealCode(code) || isIntegralCode(code);
}

bool NumberType::canBeAssignedTo(Node* expr) const
{
    int code = typeCodeOf(expr);
    return isRealCode(code) || isIntegralCode(code);
}

int FloatType::getNumberOfHops(Node* expr) const { return widening(FloatRow, expr); }
int DoubleType::getNumberOfHops(Node* expr) const { return widening(DoubleRow, expr); }

int NumberType::getNumberOfHops(Node* expr) const
{
    if (typeCodeOf(expr) == NodeCode::NumberType)
        return 0;
    return widening(DoubleRow, expr);
}

// ---- Boolean and string ----

bool BooleanType::canBeAssignedTo(Node* expr) const { return typeCodeOf(expr) == NodeCode::BooleanType; }

bool BooleanType::canBeCastTo(TypeNode* target) const
{
    return target != nullptr && target->getCode() == NodeCode::BooleanType;
}

int BooleanType::getNumberOfHops(Node* expr) const { return typeCodeOf(expr) == NodeCode::BooleanType ? 0 : -1; }

int StringType::getNumberOfHops(Node* expr) const { return typeCodeOf(expr) == NodeCode::StringType ? 0 : -1; }

// ---- Arrays ----

namespace {

// True when t is an array type whose element type is of the same class as element.
bool isArrayOfSameClass(const TypeNode* t, const TypeNode* element)
{
    if (t == nullptr || t->getCode() != NodeCode::ArrayType)
        return false;
    const TypeNode* other = t->getType();
    return other != nullptr && other->getCode() == element->getCode();
}

}  // namespace

bool ArrayType::canBeAssignedTo(Node* expr) const
{
    TypeNode* element = elementType_;
    if (element == nullptr || expr == nullptr)
        return false;
    if (expr->getCode() == NodeCode::NullConstant)
        return true;
    if (expr->getCode() == NodeCode::InitializerList) {
        for (InitializerList* cell = static_cast<InitializerList*>(expr); cell != nullptr; cell = cell->getNext()) {
            Node* value = cell->getValue();
            if (value != nullptr && !element->canBeAssignedTo(value))
                return false;
        }
        return true;
    }
    if (element->isA(PrimitiveTypeMeta))
        return isArrayOfSameClass(expr->getType(), element);
    // Reference arrays convert element-wise: the element type judges the expression's type, whose own
    // getType() is its element type when it is an array.
    return element->canBeAssignedTo(expr->getType());
}

int ArrayType::getNumberOfHops(Node* expr) const
{
    TypeNode* element = elementType_;
    if (element == nullptr || expr == nullptr)
        return -1;
    if (expr->getCode() == NodeCode::NullConstant)
        return 0;
    if (element->isA(PrimitiveTypeMeta))
        return isArrayOfSameClass(expr->getType(), element) ? 0 : -1;
    return element->getNumberOfHops(expr->getType());
}
