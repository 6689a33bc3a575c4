// The number expressions of rules: the source text as stored and a tree of constants, variables and
// binary operators, evaluated on doubles. Variables are set by the number client before each evaluation.
#pragma once

#include <string>
#include <vector>

class DataInput;
class ExprVisitor;

class Value {
public:
    Value() = default;
    virtual ~Value() = default;
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    // The base record (a version number, 1 accepted); no value class uses it.
    virtual void readExternal(DataInput& in);
    virtual double getValue() = 0;
    virtual void accept(ExprVisitor* v) = 0;
    virtual void print();  // writes "NYI"

    // Reads one value record: an operator class name "tessel.expr.op.<Op>" and its fields. Null when rejected.
    static Value* readFrom(DataInput& in);
};

class Constant : public Value {
public:
    explicit Constant(double value = 0) : value(value) { }
    void readExternal(DataInput& in) override;
    double getValue() override { return value; }
    void accept(ExprVisitor* v) override;

private:
    double value;
};

class Variable : public Value {
public:
    void readExternal(DataInput& in) override;
    double getValue() override { return value; }
    void accept(ExprVisitor* v) override;
    virtual void setValue(double v) { value = v; }
    virtual const char* getName() const { return name.c_str(); }

private:
    double value = 0;
    std::string name;
};

// Named by the visitor interface; the language has no unary operator and no file can hold one.
class UnaryOp : public Value {
public:
    ~UnaryOp() override;
    Value* getOperand() const { return operand; }

protected:
    Value* operand = nullptr;  // owned
};

class BinaryOp : public Value {
public:
    ~BinaryOp() override;  // destroys both operands
    // The left operand's record, then the right one's.
    void readExternal(DataInput& in) override;
    Value* getLeft() const { return left; }
    Value* getRight() const { return right; }
    void setOperands(Value* l, Value* r);  // takes ownership

protected:
    Value* left = nullptr;
    Value* right = nullptr;
};

#define BM_EXPR_BINARY_OPERATOR(Name)                                                                                  \
    class Name : public BinaryOp {                                                                                     \
    public:                                                                                                            \
        double getValue() override;                                                                                    \
        void accept(ExprVisitor* v) override;                                                                          \
    };
BM_EXPR_BINARY_OPERATOR(And)
BM_EXPR_BINARY_OPERATOR(Or)
BM_EXPR_BINARY_OPERATOR(EQ)
BM_EXPR_BINARY_OPERATOR(NE)
BM_EXPR_BINARY_OPERATOR(LT)
BM_EXPR_BINARY_OPERATOR(LE)
BM_EXPR_BINARY_OPERATOR(GT)
BM_EXPR_BINARY_OPERATOR(GE)
BM_EXPR_BINARY_OPERATOR(Sum)
BM_EXPR_BINARY_OPERATOR(Difference)
BM_EXPR_BINARY_OPERATOR(Product)
BM_EXPR_BINARY_OPERATOR(Quotient)
BM_EXPR_BINARY_OPERATOR(Mod)
#undef BM_EXPR_BINARY_OPERATOR

class Expr {
public:
    Expr() = default;
    virtual ~Expr();  // destroys the value tree
    Expr(const Expr&) = delete;
    Expr& operator=(const Expr&) = delete;

    // Version 1: the text, then a boolean and, when true, a value record.
    virtual void readExternal(DataInput& in);
    static Expr* readFrom(DataInput& in);

    Value* getExpr() const { return value; }
    const char* getStrExpr() const { return text.c_str(); }
    // The value tree's value; 1.0 without a tree.
    double getValue() const;
    bool isEmpty() const { return text.empty() && !value; }
    void accept(ExprVisitor* v);
    void setIsValid(bool valid) { isValid = valid; }
    bool getIsValid() const { return isValid; }

private:
    Value* value = nullptr;  // owned
    std::string text;
    bool isValid = true;
};

class ExprVisitor {
public:
    virtual ~ExprVisitor() = default;
    virtual void visit(And*) = 0;
    virtual void visit(Constant*) = 0;
    virtual void visit(Difference*) = 0;
    virtual void visit(EQ*) = 0;
    virtual void visit(GE*) = 0;
    virtual void visit(GT*) = 0;
    virtual void visit(LE*) = 0;
    virtual void visit(LT*) = 0;
    virtual void visit(NE*) = 0;
    virtual void visit(Or*) = 0;
    virtual void visit(Product*) = 0;
    virtual void visit(Quotient*) = 0;
    virtual void visit(Sum*) = 0;
    virtual void visit(Variable*) = 0;
    virtual void visit(Mod*) = 0;
};

// Walks a value tree in pre-order, left operand before right: every value meets action() before its operands.
class ExprVisitorAdaptor : public ExprVisitor {
public:
    void visit(And* op) override { visitBinaryOperator(op); }
    void visit(Constant* c) override { action(c); }
    void visit(Difference* op) override { visitBinaryOperator(op); }
    void visit(EQ* op) override { visitBinaryOperator(op); }
    void visit(GE* op) override { visitBinaryOperator(op); }
    void visit(GT* op) override { visitBinaryOperator(op); }
    void visit(LE* op) override { visitBinaryOperator(op); }
    void visit(LT* op) override { visitBinaryOperator(op); }
    void visit(NE* op) override { visitBinaryOperator(op); }
    void visit(Or* op) override { visitBinaryOperator(op); }
    void visit(Product* op) override { visitBinaryOperator(op); }
    void visit(Quotient* op) override { visitBinaryOperator(op); }
    void visit(Sum* op) override { visitBinaryOperator(op); }
    void visit(Variable* var) override { action(var); }
    void visit(Mod* op) override { visitBinaryOperator(op); }

    virtual void action(Value*) { }
    virtual void visitUnary(UnaryOp* op);
    virtual void visitBinary(BinaryOp* op);

private:
    void visitBinaryOperator(BinaryOp* op)
    {
        action(op);
        visitBinary(op);
    }
};

// Collects every variable occurrence of an expression, in pre-order; the caller owns the vector.
class VariableFinder : public ExprVisitorAdaptor {
public:
    explicit VariableFinder(std::vector<Variable*>* variables) : variables(variables) { }
    using ExprVisitorAdaptor::visit;
    void visit(Variable* var) override { variables->push_back(var); }

private:
    std::vector<Variable*>* variables;
};
