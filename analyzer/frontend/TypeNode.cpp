// Java conversion rules of the primitive, void, unknown and array types: assignability, castability
// and widening distance (hops). The class-type rules are in UserTypeConversions.cpp.
#include "TypeNode.h"

#include <cstdint>

#include "ConstantNode.h"
#include "DeclNode.h"
#include "ExprNode.h"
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

int widening(Row row, int sourceCode)
{
    int column = wideningColumn(sourceCode);
    return column < 0 ? -1 : kWidening[row][column];
}

int widening(Row row, const Node* expr)
{
    if (expr == nullptr)
        return -1;
    const TypeNode* source = expr->getType();
    return source == nullptr ? -1 : widening(row, source->getCode());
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

// The types of the constants that may narrow on assignment.
bool isIntOrNarrowerCode(int code)
{
    return code == NodeCode::ByteType || code == NodeCode::ShortType || code == NodeCode::CharType ||
           code == NodeCode::IntType;
}

enum class Constant { None, Known, UnknownValue };

Constant combine(Constant a, Constant b)
{
    if (a == Constant::None || b == Constant::None)
        return Constant::None;
    return a == Constant::Known && b == Constant::Known ? Constant::Known : Constant::UnknownValue;
}

// Java's int arithmetic on two constant operands: wraps around; a division by zero is no constant.
bool applyBinary(int code, int32_t a, int32_t b, int32_t& value)
{
    uint32_t x = static_cast<uint32_t>(a);
    uint32_t y = static_cast<uint32_t>(b);
    switch (code) {
    case NodeCode::PlusExpr: x += y; break;
    case NodeCode::MinusExpr: x -= y; break;
    case NodeCode::MultExpr: x *= y; break;
    case NodeCode::DivExpr:
    case NodeCode::ModExpr:
        if (b == 0)
            return false;
        if (a == INT32_MIN && b == -1)
            x = code == NodeCode::DivExpr ? x : 0;
        else
            x = static_cast<uint32_t>(code == NodeCode::DivExpr ? a / b : a % b);
        break;
    case NodeCode::LShiftExpr: x <<= (y & 31); break;
    case NodeCode::RShiftExpr: x = static_cast<uint32_t>(a < 0 ? ~(~a >> (y & 31)) : a >> (y & 31)); break;
    case NodeCode::ZeroRShiftExpr: x >>= (y & 31); break;
    case NodeCode::BitAndExpr: x &= y; break;
    case NodeCode::BitIorExpr: x |= y; break;
    case NodeCode::BitXorExpr: x ^= y; break;
    default: return false;
    }
    value = static_cast<int32_t>(x);
    return true;
}

int32_t castTo(int code, int32_t value)
{
    switch (code) {
    case NodeCode::ByteType: return static_cast<int8_t>(value);
    case NodeCode::ShortType: return static_cast<int16_t>(value);
    case NodeCode::CharType: return static_cast<uint16_t>(value);
    default: return value;
    }
}

// The value of a constant expression of type byte, short, char or int: literals, unary and binary
// operators on constants, casts to those types, and variables and fields declared final with a constant
// initializer (named simply or through their class). A final field read from a class file is taken as a
// constant whose value is not known (its value is not read).
Constant intConstant(const Node* e, int32_t& value, int depth)
{
    if (e == nullptr || depth > 64)
        return Constant::None;
    const TypeNode* type = e->getType();
    if (type == nullptr || !isIntOrNarrowerCode(type->getCode()))
        return Constant::None;
    int code = e->getCode();
    switch (code) {
    case NodeCode::IntConstant: value = static_cast<const IntConstant*>(e)->getValue(); return Constant::Known;
    case NodeCode::CharacterConstant:
        value = static_cast<int32_t>(static_cast<const CharacterConstant*>(e)->getValue() & 0xFFFF);
        return Constant::Known;
    case NodeCode::UnaryPlusExpr:
    case NodeCode::NegateExpr:
    case NodeCode::BitNotExpr:
    case NodeCode::CastExpr: {
        Constant c = intConstant(static_cast<const UnaryExprNode*>(e)->getOp(), value, depth + 1);
        uint32_t bits = static_cast<uint32_t>(value);
        if (code == NodeCode::NegateExpr)
            value = static_cast<int32_t>(0u - bits);
        else if (code == NodeCode::BitNotExpr)
            value = static_cast<int32_t>(~bits);
        else if (code == NodeCode::CastExpr)
            value = castTo(type->getCode(), value);
        return c;
    }
    case NodeCode::PlusExpr:
    case NodeCode::MinusExpr:
    case NodeCode::MultExpr:
    case NodeCode::DivExpr:
    case NodeCode::ModExpr:
    case NodeCode::LShiftExpr:
    case NodeCode::RShiftExpr:
    case NodeCode::ZeroRShiftExpr:
    case NodeCode::BitAndExpr:
    case NodeCode::BitIorExpr:
    case NodeCode::BitXorExpr: {
        const BinaryExprNode* binary = static_cast<const BinaryExprNode*>(e);
        int32_t a = 0;
        int32_t b = 0;
        Constant c = combine(intConstant(binary->getOp1(), a, depth + 1), intConstant(binary->getOp2(), b, depth + 1));
        if (c == Constant::Known && !applyBinary(code, a, b, value))
            return Constant::None;
        return c;
    }
    case NodeCode::ComponentRef: return intConstant(static_cast<const BinaryExprNode*>(e)->getOp2(), value, depth + 1);
    case NodeCode::VarDecl:
    case NodeCode::FieldDecl: {
        const InitializedTypedDeclNode* variable = static_cast<const InitializedTypedDeclNode*>(e);
        if (!variable->hasModifier(JavaModifiers::FINAL))
            return Constant::None;
        if (const Node* initializer = variable->getInitializer())
            return intConstant(initializer, value, depth + 1);
        bool fromClassFile = code == NodeCode::FieldDecl && variable->getLine() < 0;
        return fromClassFile && variable->hasModifier(JavaModifiers::STATIC) ? Constant::UnknownValue : Constant::None;
    }
    default: return Constant::None;
    }
}

// Assignment of an expression of type code, which does not widen, to byte, short or char: a constant
// expression of type byte, short, char or int converts when its value fits (a constant whose value is not
// known is given the benefit). Any other int expression is accepted too: telling which values it takes
// would need the flow of the program.
bool narrowsOnAssignment(const IntegralTypeNode& target, const Node* expr, int code)
{
    if (!isIntOrNarrowerCode(code))
        return false;
    int32_t value = 0;
    switch (intConstant(expr, value, 0)) {
    case Constant::Known: return target.canRepresent(value);
    case Constant::UnknownValue: return true;
    default: return code == NodeCode::IntType;
    }
}

}  // namespace

bool isWideningPrimitive(const TypeNode* from, const TypeNode* to)
{
    if (from == nullptr || to == nullptr)
        return false;
    int source = from->getCode();
    switch (to->getCode()) {
    case NodeCode::CharType: return widening(CharRow, source) >= 0;
    case NodeCode::ByteType: return widening(ByteRow, source) >= 0;
    case NodeCode::ShortType: return widening(ShortRow, source) >= 0;
    case NodeCode::IntType: return widening(IntRow, source) >= 0;
    case NodeCode::LongType: return widening(LongRow, source) >= 0;
    case NodeCode::FloatType: return widening(FloatRow, source) >= 0;
    case NodeCode::DoubleType: return widening(DoubleRow, source) >= 0;
    case NodeCode::NumberType: return source == NodeCode::NumberType || widening(DoubleRow, source) >= 0;
    case NodeCode::BooleanType: return source == NodeCode::BooleanType;
    case NodeCode::StringType: return source == NodeCode::StringType;
    default: return false;
    }
}

// ---- Integral types ----

bool IntegralTypeNode::canBeCastTo(TypeNode* target) const { return isNumericType(target); }

bool CharType::canBeAssignedTo(Node* expr) const
{
    if (const IntConstant* literal = asIntLiteral(expr))
        return literal->canBeChar();
    int code = typeCodeOf(expr);
    return code == NodeCode::CharType || narrowsOnAssignment(*this, expr, code);
}

bool ByteType::canBeAssignedTo(Node* expr) const
{
    if (const IntConstant* literal = asIntLiteral(expr))
        return literal->canBeByte();
    int code = typeCodeOf(expr);
    return code == NodeCode::ByteType || narrowsOnAssignment(*this, expr, code);
}

bool ShortType::canBeAssignedTo(Node* expr) const
{
    if (const IntConstant* literal = asIntLiteral(expr))
        return literal->canBeShort();
    int code = typeCodeOf(expr);
    return code == NodeCode::ByteType || code == NodeCode::ShortType || narrowsOnAssignment(*this, expr, code);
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
