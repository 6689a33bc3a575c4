// Type nodes of the syntax tree: the abstract TypeNode with the Java conversion tests, the primitive
// types (each one shared instance), void, unknown and array types. Class and interface types derive
// from TypeNode in the semantic model (UserType).
#pragma once

#include "Node.h"

// Receiver conventions: in canBeAssignedTo and getNumberOfHops the receiver is the target type and the
// argument an expression; in canBeCastTo the receiver is the source type and the argument the target.
// The defaults here are the class-type rules, so UserType and its family (and NullType, recognised by
// its code) need not override them.
class TypeNode : public Node {
public:
    constexpr TypeNode() = default;
    bool isA(TreeMetaCode category) const override { return category == TypeMeta; }
    virtual bool canBeAssignedTo(Node* expr) const;
    virtual bool canBeCastTo(TypeNode* target) const;
    virtual int getNumberOfHops(Node* expr) const;
};

class UnknownType : public TypeNode {
public:
    constexpr UnknownType() = default;
    int getCode() const override { return NodeCode::UnknownType; }
    void visit(AbstractVisitor& v) override;
    bool canBeAssignedTo(Node*) const override { return false; }
    bool canBeCastTo(TypeNode*) const override { return false; }
    int getNumberOfHops(Node*) const override { return -1; }

    static UnknownType _theUnknown;
    static UnknownType* const theUnknown;
};

class VoidType : public TypeNode {
public:
    constexpr VoidType() = default;
    int getCode() const override { return NodeCode::VoidType; }
    void visit(AbstractVisitor& v) override;
    bool canBeAssignedTo(Node*) const override { return false; }
    bool canBeCastTo(TypeNode*) const override { return false; }
    int getNumberOfHops(Node*) const override { return -1; }

    static VoidType _theVoid;
    static VoidType* const theVoid;
};

// Never instantiated: a script-language type that only has a visitor slot (and no node code).
class UndefinedType : public TypeNode {
public:
    void visit(AbstractVisitor& v) override;
};

// Never instantiated: where an interface names a pointer to AnonymousType, the object passed is the
// semantic model's AnonymousLocalClass.
class AnonymousType : public TypeNode {
public:
    int getCode() const override { return NodeCode::AnonymousType; }
    void visit(AbstractVisitor& v) override;
};

class PrimitiveTypeNode : public TypeNode {
public:
    constexpr PrimitiveTypeNode() = default;
    bool isA(TreeMetaCode category) const override { return category == TypeMeta || category == PrimitiveTypeMeta; }
};

class BooleanType : public PrimitiveTypeNode {
public:
    constexpr BooleanType() = default;
    int getCode() const override { return NodeCode::BooleanType; }
    void visit(AbstractVisitor& v) override;
    bool canBeAssignedTo(Node* expr) const override;
    bool canBeCastTo(TypeNode* target) const override;
    int getNumberOfHops(Node* expr) const override;

    static BooleanType _theBoolean;
    static BooleanType* const theBoolean;
};

// A script-language string type; no Java construct has it.
class StringType : public PrimitiveTypeNode {
public:
    constexpr StringType() = default;
    int getCode() const override { return NodeCode::StringType; }
    void visit(AbstractVisitor& v) override;
    bool canBeAssignedTo(Node*) const override { return true; }
    bool canBeCastTo(TypeNode*) const override { return true; }
    int getNumberOfHops(Node* expr) const override;

    static StringType _theString;
    static StringType* const theString;
};

class IntegralTypeNode : public PrimitiveTypeNode {
public:
    constexpr IntegralTypeNode() = default;
    bool isA(TreeMetaCode category) const override
    {
        return category == TypeMeta || category == PrimitiveTypeMeta || category == IntegralTypeMeta;
    }
    bool canBeCastTo(TypeNode* target) const override;
    // True when the type can hold the int value.
    virtual bool canRepresent(int value) const = 0;
};

class ByteType : public IntegralTypeNode {
public:
    constexpr ByteType() = default;
    int getCode() const override { return NodeCode::ByteType; }
    void visit(AbstractVisitor& v) override;
    bool canBeAssignedTo(Node* expr) const override;
    int getNumberOfHops(Node* expr) const override;
    bool canRepresent(int value) const override { return value >= -128 && value <= 127; }

    static ByteType _theByte;
    static ByteType* const theByte;
};

class ShortType : public IntegralTypeNode {
public:
    constexpr ShortType() = default;
    int getCode() const override { return NodeCode::ShortType; }
    void visit(AbstractVisitor& v) override;
    bool canBeAssignedTo(Node* expr) const override;
    int getNumberOfHops(Node* expr) const override;
    bool canRepresent(int value) const override { return value >= -32768 && value <= 32767; }

    static ShortType _theShort;
    static ShortType* const theShort;
};

class CharType : public IntegralTypeNode {
public:
    constexpr CharType() = default;
    int getCode() const override { return NodeCode::CharType; }
    void visit(AbstractVisitor& v) override;
    bool canBeAssignedTo(Node* expr) const override;
    int getNumberOfHops(Node* expr) const override;
    bool canRepresent(int value) const override { return value >= 0 && value <= 65535; }

    static CharType _theChar;
    static CharType* const theChar;
};

class IntType : public IntegralTypeNode {
public:
    constexpr IntType() = default;
    int getCode() const override { return NodeCode::IntType; }
    void visit(AbstractVisitor& v) override;
    bool canBeAssignedTo(Node* expr) const override;
    int getNumberOfHops(Node* expr) const override;
    bool canRepresent(int) const override { return true; }

    static IntType _theInt;
    static IntType* const theInt;
};

class LongType : public IntegralTypeNode {
public:
    constexpr LongType() = default;
    int getCode() const override { return NodeCode::LongType; }
    void visit(AbstractVisitor& v) override;
    bool canBeAssignedTo(Node* expr) const override;
    int getNumberOfHops(Node* expr) const override;
    bool canRepresent(int) const override { return true; }

    static LongType _theLong;
    static LongType* const theLong;
};

class RealTypeNode : public PrimitiveTypeNode {
public:
    constexpr RealTypeNode() = default;
    bool isA(TreeMetaCode category) const override
    {
        return category == TypeMeta || category == PrimitiveTypeMeta || category == RealTypeMeta;
    }
    bool canBeCastTo(TypeNode* target) const override;
};

class FloatType : public RealTypeNode {
public:
    constexpr FloatType() = default;
    int getCode() const override { return NodeCode::FloatType; }
    void visit(AbstractVisitor& v) override;
    bool canBeAssignedTo(Node* expr) const override;
    int getNumberOfHops(Node* expr) const override;

    static FloatType _theFloat;
    static FloatType* const theFloat;
};

class DoubleType : public RealTypeNode {
public:
    constexpr DoubleType() = default;
    int getCode() const override { return NodeCode::DoubleType; }
    void visit(AbstractVisitor& v) override;
    bool canBeAssignedTo(Node* expr) const override;
    int getNumberOfHops(Node* expr) const override;

    static DoubleType _theDouble;
    static DoubleType* const theDouble;
};

// A script-language number type; no Java construct has it.
class NumberType : public RealTypeNode {
public:
    constexpr NumberType() = default;
    int getCode() const override { return NodeCode::NumberType; }
    void visit(AbstractVisitor& v) override;
    bool canBeAssignedTo(Node* expr) const override;
    int getNumberOfHops(Node* expr) const override;

    static NumberType _theNumber;
    static NumberType* const theNumber;
};

// One dimension of an array type; a multi-dimensional type is a chain of ArrayType nodes.
// The dimension is the size expression of an array creation, null elsewhere.
class ArrayType : public TypeNode {
public:
    ArrayType(Node* dimension, TypeNode* elementType) : dimension_(dimension), elementType_(elementType) { }
    int getCode() const override { return NodeCode::ArrayType; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override { return elementType_; }
    TypeNode* getType() const override { return elementType_; }
    bool canBeAssignedTo(Node* expr) const override;
    bool canBeCastTo(TypeNode* target) const override;
    int getNumberOfHops(Node* expr) const override;

    Node* getDim() { return dimension_; }
    const Node* getDim() const { return dimension_; }
    void setDim(Node* dimension) { dimension_ = dimension; }
    void setType(TypeNode* elementType) { elementType_ = elementType; }

private:
    Node* dimension_;
    TypeNode* elementType_;
};

// True when the type is java.lang.Object (resp. java.lang.Cloneable): its name, a package named "lang"
// whose enclosing package is a top-level package named "java".
bool isTypeJavaLangObject(const UserType* type);
bool isTypeJavaLangCloneable(const UserType* type);
// True when the type is java.io.Serializable, named as above.
bool isTypeJavaIoSerializable(const UserType* type);

// Identity or widening primitive conversion between two primitive types (byte to short, int, long, float,
// double; char to int and wider; ...); false when either is not a primitive type.
bool isWideningPrimitive(const TypeNode* from, const TypeNode* to);

// Method invocation conversion between two types: identity, widening primitive or widening reference
// (a class or interface to each type it derives from and to Object; null to every reference type; an
// array to Object, Cloneable and Serializable, and S[] to T[] when S converts so to T, element types of
// reference type). Qualified names are the same ScopedType unwrapped. No narrowing of constants: a
// method's parameter never takes an int literal as a byte.
bool isMethodInvocationConvertible(const TypeNode* from, const TypeNode* to);

// Widening steps from a source type to the class type target; -1 when none. The body of
// UserType::getTypeNumberOfHops.
int userTypeNumberOfHops(const UserType* target, const TypeNode* source);
