// Expression nodes: unary and binary operators, assignments, calls, member and array access, instance
// creation, casts and the conditional operator. An expression never owns its operands.
#pragma once

#include "Node.h"

class ConstructorDecl;

class ExprNode : public Node {
public:
    ExprNode() = default;
    bool isA(TreeMetaCode category) const override { return category == ExprMeta; }
};

// ---- Unary expressions ----

class UnaryExprNode : public ExprNode {
public:
    explicit UnaryExprNode(Node* operand) : operand_(operand) { }
    bool isA(TreeMetaCode category) const override { return category == ExprMeta || category == UnaryExprMeta; }
    Node* getOp() { return operand_; }
    const Node* getOp() const { return operand_; }
    void setOp(Node* operand) { operand_ = operand; }

    // Unary numeric promotion: the operand's type, with byte, short and char made int; null without type.
    static TypeNode* unaryConversions(Node* operand);

private:
    Node* operand_;
};

class TypedUnaryExprNode : public UnaryExprNode {
public:
    TypedUnaryExprNode(Node* operand, TypeNode* type) : UnaryExprNode(operand), type_(type) { }
    TypeNode* getType() override { return type_; }
    TypeNode* getType() const override { return type_; }
    void setType(TypeNode* type) { type_ = type; }

private:
    TypeNode* type_;
};

// The increments (and the script operators): typed by their operand.
class SelfUnaryExprNode : public UnaryExprNode {
public:
    explicit SelfUnaryExprNode(Node* operand) : UnaryExprNode(operand) { }
    TypeNode* getType() override;
    TypeNode* getType() const override;
};

// +x; typed by unary promotion at construction.
class UnaryPlusExpr : public TypedUnaryExprNode {
public:
    explicit UnaryPlusExpr(Node* operand) : TypedUnaryExprNode(operand, unaryConversions(operand)) { }
    int getCode() const override { return NodeCode::UnaryPlusExpr; }
    void visit(AbstractVisitor& v) override;
    void getPrecedence(int& p, Associativity& a) const override
    {
        p = 24;
        a = RightToLeft;
    }
};

// -x; the resolver sets the type.
class NegateExpr : public TypedUnaryExprNode {
public:
    explicit NegateExpr(Node* operand) : TypedUnaryExprNode(operand, nullptr) { }
    int getCode() const override { return NodeCode::NegateExpr; }
    void visit(AbstractVisitor& v) override;
    void getPrecedence(int& p, Associativity& a) const override
    {
        p = 24;
        a = RightToLeft;
    }
};

// ~x; typed by unary promotion at construction.
class BitNotExpr : public TypedUnaryExprNode {
public:
    explicit BitNotExpr(Node* operand) : TypedUnaryExprNode(operand, unaryConversions(operand)) { }
    int getCode() const override { return NodeCode::BitNotExpr; }
    void visit(AbstractVisitor& v) override;
    void getPrecedence(int& p, Associativity& a) const override
    {
        p = 24;
        a = RightToLeft;
    }
};

// (T) x: note the order, type first.
class CastExpr : public TypedUnaryExprNode {
public:
    CastExpr(TypeNode* type, Node* operand) : TypedUnaryExprNode(operand, type) { }
    int getCode() const override { return NodeCode::CastExpr; }
    void visit(AbstractVisitor& v) override;
    void getPrecedence(int& p, Associativity& a) const override
    {
        p = 23;
        a = RightToLeft;
    }
};

// Instance and array creation. new T(args): operand = arguments, type T. With an anonymous class body:
// operand null, type = the anonymous class, initial = the arguments. Array creation: operand null,
// type = the array type, initial = the initializer or null. The parser leaves the body null; it is
// typed as a TypeNode so that the anonymous class (an AnonymousLocalClass) can stand where an
// AnonymousType is named.
class NewExpr : public TypedUnaryExprNode {
public:
    NewExpr(Node* arguments, TypeNode* type, TypeNode* body) : TypedUnaryExprNode(arguments, type), body_(body) { }
    NewExpr(TypeNode* type, Node* initial) : TypedUnaryExprNode(nullptr, type), initial_(initial) { }
    int getCode() const override { return NodeCode::NewExpr; }
    void visit(AbstractVisitor& v) override;
    void getPrecedence(int& p, Associativity& a) const override
    {
        p = 100;
        a = RightToLeft;
    }

    ConstructorDecl* getConstructor() { return constructor_; }
    const ConstructorDecl* getConstructor() const { return constructor_; }
    void setConstructor(ConstructorDecl* constructor) { constructor_ = constructor; }
    TypeNode* getBody() { return body_; }
    const TypeNode* getBody() const { return body_; }
    void setFields(TypeNode* body) { body_ = body; }
    Node* getInitial() { return initial_; }
    const Node* getInitial() const { return initial_; }
    void setInitial(Node* initial) { initial_ = initial; }
    void replaceType(TypeNode* type) { setType(type); }

private:
    ConstructorDecl* constructor_ = nullptr;
    TypeNode* body_ = nullptr;
    Node* initial_ = nullptr;
};

// !x; typed boolean.
class TruthNotExpr : public UnaryExprNode {
public:
    explicit TruthNotExpr(Node* operand) : UnaryExprNode(operand) { }
    int getCode() const override { return NodeCode::TruthNotExpr; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override;
    TypeNode* getType() const override;
    void getPrecedence(int& p, Associativity& a) const override
    {
        p = 24;
        a = RightToLeft;
    }
};

#define BM_SELF_UNARY_EXPR(Class, prec, assoc)                                                                         \
    class Class : public SelfUnaryExprNode {                                                                           \
    public:                                                                                                            \
        explicit Class(Node* operand) : SelfUnaryExprNode(operand) { }                                                 \
        int getCode() const override { return NodeCode::Class; }                                                       \
        void visit(AbstractVisitor& v) override;                                                                       \
        void getPrecedence(int& p, Associativity& a) const override                                                    \
        {                                                                                                              \
            p = prec;                                                                                                  \
            a = assoc;                                                                                                 \
        }                                                                                                              \
    };

BM_SELF_UNARY_EXPR(PreIncrementExpr, 24, RightToLeft)
BM_SELF_UNARY_EXPR(PreDecrementExpr, 24, RightToLeft)
BM_SELF_UNARY_EXPR(PostIncrementExpr, 26, RightToLeft)
BM_SELF_UNARY_EXPR(PostDecrementExpr, 26, RightToLeft)
// Script-language operators, never built from Java source.
BM_SELF_UNARY_EXPR(DeleteExpr, 100, RightToLeft)
BM_SELF_UNARY_EXPR(TypeofExpr, 100, RightToLeft)
BM_SELF_UNARY_EXPR(VoidExpr, 100, RightToLeft)
#undef BM_SELF_UNARY_EXPR

// ---- Binary expressions ----

class BinaryExprNode : public ExprNode {
public:
    BinaryExprNode(Node* first, Node* second) : first_(first), second_(second) { }
    bool isA(TreeMetaCode category) const override { return category == ExprMeta || category == BinaryExprMeta; }
    Node* getOp1() { return first_; }
    const Node* getOp1() const { return first_; }
    Node* getOp2() { return second_; }
    const Node* getOp2() const { return second_; }
    void setOp1(Node* first) { first_ = first; }
    void setOp2(Node* second) { second_ = second; }
    // The first operand for 0, the second for every other index.
    Node* getOp(int i) { return i == 0 ? first_ : second_; }
    const Node* getOp(int i) const { return i == 0 ? first_ : second_; }

    // Binary numeric promotion: double, float, long when either operand has that type (in that
    // order), else int; null when either operand or its type is missing.
    static TypeNode* binaryConversions(Node* first, Node* second);

private:
    Node* first_;
    Node* second_;
};

// Binary operators whose type the resolver sets (null at construction).
class TypedBinaryExprNode : public BinaryExprNode {
public:
    TypedBinaryExprNode(Node* first, Node* second, TypeNode* type) : BinaryExprNode(first, second), type_(type) { }
    TypeNode* getType() override { return type_; }
    TypeNode* getType() const override { return type_; }
    void setType(TypeNode* type) { type_ = type; }

private:
    TypeNode* type_;
};

// Calls: first operand the called method, second the argument list (NodeList, null when empty).
class CallExpr : public TypedBinaryExprNode {
public:
    CallExpr(Node* function, Node* arguments) : TypedBinaryExprNode(function, arguments, nullptr) { }
    bool isA(TreeMetaCode category) const override
    {
        return category == ExprMeta || category == BinaryExprMeta || category == CallExprMeta;
    }
    void getPrecedence(int& p, Associativity& a) const override
    {
        p = 100;
        a = RightToLeft;
    }
};

// Assignments: first operand the target; typed by it.
class SelfBinaryExprNode : public BinaryExprNode {
public:
    SelfBinaryExprNode(Node* first, Node* second) : BinaryExprNode(first, second) { }
    TypeNode* getType() override;
    TypeNode* getType() const override;
    void getPrecedence(int& p, Associativity& a) const override
    {
        p = 11;
        a = RightToLeft;
    }
};

// Comparisons and logical operators: typed boolean.
class BooleanBinaryExprNode : public BinaryExprNode {
public:
    BooleanBinaryExprNode(Node* first, Node* second) : BinaryExprNode(first, second) { }
    TypeNode* getType() override;
    TypeNode* getType() const override;
};

// a.b: first operand what is selected from, second the member; typed by the member.
class ComponentRef : public BinaryExprNode {
public:
    ComponentRef(Node* first, Node* second) : BinaryExprNode(first, second) { }
    int getCode() const override { return NodeCode::ComponentRef; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override;
    TypeNode* getType() const override;
    void getPrecedence(int& p, Associativity& a) const override
    {
        p = 26;
        a = LeftToRight;
    }
    // The first operand when it is a class type (a static member selection), else null.
    Node* getSpecificOp1();
    const Node* getSpecificOp1() const;
};

#define BM_BINARY_EXPR(Class, Base, prec, assoc)                                                                       \
    class Class : public Base {                                                                                        \
    public:                                                                                                            \
        Class(Node* first, Node* second) : Base(first, second) { }                                                     \
        int getCode() const override { return NodeCode::Class; }                                                       \
        void visit(AbstractVisitor& v) override;                                                                       \
        void getPrecedence(int& p, Associativity& a) const override                                                    \
        {                                                                                                              \
            p = prec;                                                                                                  \
            a = assoc;                                                                                                 \
        }                                                                                                              \
    };
#define BM_TYPED_BINARY_EXPR(Class, prec, assoc)                                                                       \
    class Class : public TypedBinaryExprNode {                                                                         \
    public:                                                                                                            \
        Class(Node* first, Node* second) : TypedBinaryExprNode(first, second, nullptr) { }                             \
        int getCode() const override { return NodeCode::Class; }                                                       \
        void visit(AbstractVisitor& v) override;                                                                       \
        void getPrecedence(int& p, Associativity& a) const override                                                    \
        {                                                                                                              \
            p = prec;                                                                                                  \
            a = assoc;                                                                                                 \
        }                                                                                                              \
    };

// Arithmetic (PlusExpr also concatenates strings), shifts, bit operators, a[i], and the comma of for loops.
BM_TYPED_BINARY_EXPR(PlusExpr, 21, LeftToRight)
BM_TYPED_BINARY_EXPR(MinusExpr, 21, LeftToRight)
BM_TYPED_BINARY_EXPR(MultExpr, 22, LeftToRight)
BM_TYPED_BINARY_EXPR(DivExpr, 22, LeftToRight)
BM_TYPED_BINARY_EXPR(ModExpr, 22, LeftToRight)
BM_TYPED_BINARY_EXPR(LShiftExpr, 20, LeftToRight)
BM_TYPED_BINARY_EXPR(RShiftExpr, 20, LeftToRight)
BM_TYPED_BINARY_EXPR(ZeroRShiftExpr, 20, LeftToRight)
BM_TYPED_BINARY_EXPR(BitIorExpr, 15, LeftToRight)
BM_TYPED_BINARY_EXPR(BitXorExpr, 16, LeftToRight)
BM_TYPED_BINARY_EXPR(BitAndExpr, 17, LeftToRight)
BM_TYPED_BINARY_EXPR(ArrayRef, 26, LeftToRight)
BM_TYPED_BINARY_EXPR(CompoundExpr, 10, LeftToRight)

// f(args) or x.f(args); this(args); super(args).
BM_BINARY_EXPR(ExplicitCallExpr, CallExpr, 100, RightToLeft)
BM_BINARY_EXPR(ThisCallExpr, CallExpr, 100, RightToLeft)
BM_BINARY_EXPR(SuperCallExpr, CallExpr, 100, RightToLeft)

// =, +=, -=, *=, /=, %=, &=, ^=, |=, <<=, >>=, >>>=
BM_BINARY_EXPR(ModifyExpr, SelfBinaryExprNode, 11, RightToLeft)
BM_BINARY_EXPR(PlusModifyExpr, SelfBinaryExprNode, 11, RightToLeft)
BM_BINARY_EXPR(MinusModifyExpr, SelfBinaryExprNode, 11, RightToLeft)
BM_BINARY_EXPR(MultModifyExpr, SelfBinaryExprNode, 11, RightToLeft)
BM_BINARY_EXPR(DivModifyExpr, SelfBinaryExprNode, 11, RightToLeft)
BM_BINARY_EXPR(ModModifyExpr, SelfBinaryExprNode, 11, RightToLeft)
BM_BINARY_EXPR(AndModifyExpr, SelfBinaryExprNode, 11, RightToLeft)
BM_BINARY_EXPR(XorModifyExpr, SelfBinaryExprNode, 11, RightToLeft)
BM_BINARY_EXPR(IorModifyExpr, SelfBinaryExprNode, 11, RightToLeft)
BM_BINARY_EXPR(LShiftModifyExpr, SelfBinaryExprNode, 11, RightToLeft)
BM_BINARY_EXPR(RShiftModifyExpr, SelfBinaryExprNode, 11, RightToLeft)
BM_BINARY_EXPR(ZeroRShiftModifyExpr, SelfBinaryExprNode, 11, RightToLeft)

// <, <=, >, >=, ==, !=, instanceof (second operand the type), &&, ||
BM_BINARY_EXPR(LTExpr, BooleanBinaryExprNode, 19, LeftToRight)
BM_BINARY_EXPR(LEExpr, BooleanBinaryExprNode, 19, LeftToRight)
BM_BINARY_EXPR(GTExpr, BooleanBinaryExprNode, 19, LeftToRight)
BM_BINARY_EXPR(GEExpr, BooleanBinaryExprNode, 19, LeftToRight)
BM_BINARY_EXPR(EQExpr, BooleanBinaryExprNode, 18, LeftToRight)
BM_BINARY_EXPR(NEExpr, BooleanBinaryExprNode, 18, LeftToRight)
BM_BINARY_EXPR(InstanceOfExpr, BooleanBinaryExprNode, 19, LeftToRight)
BM_BINARY_EXPR(TruthAndExpr, BooleanBinaryExprNode, 14, LeftToRight)
BM_BINARY_EXPR(TruthOrExpr, BooleanBinaryExprNode, 13, LeftToRight)

#undef BM_BINARY_EXPR
#undef BM_TYPED_BINARY_EXPR

// ---- Conditional ----

// c ? a : b; the resolver sets the type.
class CondExpr : public ExprNode {
public:
    CondExpr(Node* condition, Node* thenValue, Node* elseValue)
        : condition_(condition), then_(thenValue), else_(elseValue)
    { }
    int getCode() const override { return NodeCode::CondExpr; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override { return type_; }
    TypeNode* getType() const override { return type_; }
    void getPrecedence(int& p, Associativity& a) const override
    {
        p = 12;
        a = RightToLeft;
    }
    void setType(TypeNode* type) { type_ = type; }

    Node* getCond() { return condition_; }
    const Node* getCond() const { return condition_; }
    Node* getThen() { return then_; }
    const Node* getThen() const { return then_; }
    Node* getElse() { return else_; }
    const Node* getElse() const { return else_; }
    void setCond(Node* n) { condition_ = n; }
    void setThen(Node* n) { then_ = n; }
    void setElse(Node* n) { else_ = n; }
    // Condition for 0, then value for 1, else value for 2; null for any other index.
    Node* getOp(int i);
    const Node* getOp(int i) const;

private:
    Node* condition_;
    Node* then_;
    Node* else_;
    TypeNode* type_ = nullptr;
};
