// Expression records and their evaluation on doubles.
#include "Expr.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "DataInput.h"
#include "PatternMatch.h"

namespace {

const char opPrefix[] = "tessel.expr.op.";
// sizeof counts the closing zero byte, so 1 comes off and leaves 15 characters.
constexpr size_t opPrefixLength = sizeof opPrefix - 1;

// Finds the class by an exact, case-sensitive match and returns a new object the caller owns. A
// new operator needs a row here as well as its class and a visit method, or its records are
// rejected.
Value* makeValue(const char* op)
{
    static const struct {
        const char* name;
        Value* (*make)();
    } classes[] = {
        {"And", []() -> Value* { return new And; }},
        {"Constant", []() -> Value* { return new Constant; }},
        {"Difference", []() -> Value* { return new Difference; }},
        {"EQ", []() -> Value* { return new EQ; }},
        {"GE", []() -> Value* { return new GE; }},
        {"GT", []() -> Value* { return new GT; }},
        {"LE", []() -> Value* { return new LE; }},
        {"LT", []() -> Value* { return new LT; }},
        {"NE", []() -> Value* { return new NE; }},
        {"Or", []() -> Value* { return new Or; }},
        {"Product", []() -> Value* { return new Product; }},
        {"Quotient", []() -> Value* { return new Quotient; }},
        {"Sum", []() -> Value* { return new Sum; }},
        {"Variable", []() -> Value* { return new Variable; }},
        {"Mod", []() -> Value* { return new Mod; }},
    };
    for (const auto& c : classes)
        if (std::strcmp(op, c.name) == 0)
            return c.make();
    return nullptr;
}

bool truth(double v) { return v != 0; }  // NaN counts as true

// Truncation toward zero into 32 bits; values outside the range (and NaN) saturate instead of trapping.
int32_t truncated(double v)
{
    // Must come first: NaN fails both range tests below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(v))
        return 0;
    // The range is tested on the double because casting a value that does not fit is undefined
    // behaviour. 1e12 becomes 2147483647.
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace

void Value::readExternal(DataInput& in)
{
    if (in.readVersion() != 1)
        in.reject("Value::readExternal");
}

void Value::print() { std::fputs("NYI", stdout); }

Value* Value::readFrom(DataInput& in)
{
    std::string name = in.readUTF();
    // At least one character must follow the prefix, so the bare prefix, 15 long where 16 are
    // needed, fails here.
    if (name.size() < opPrefixLength + 1 || name.compare(0, opPrefixLength, opPrefix) != 0) {
        Firewall::hit("Expr", 63, "readFrom", "Unknown class %s", name.c_str());
        in.reject("Value::readFrom");
        return nullptr;
    }
    Value* value = makeValue(name.c_str() + opPrefixLength);
    if (!value) {
        in.reject("Value::readFrom");
        return nullptr;
    }
    // Operands nest without a bound in hostile files; stop before the stack is at risk.
    NestingGuard nesting(in, "Value::readFrom");
    // The guard lives until the function returns and so spans the recursive operand reads in
    // readExternal. The new value has no owner yet, hence the delete.
    if (!nesting.ok()) {
        delete value;
        return nullptr;
    }
    // The value is returned even if its own fields were rejected. The failure then shows only in
    // the input, so callers must check that before evaluating.
    value->readExternal(in);
    return value;
}

void Constant::readExternal(DataInput& in) { value = in.readDouble(); }

void Variable::readExternal(DataInput& in)
{
    if (in.readVersion() != 1) {
        in.reject("Variable::readExternal");
        return;
    }
    name = in.readUTF();
}

UnaryOp::~UnaryOp() { delete operand; }

BinaryOp::~BinaryOp()
{
    delete left;
    delete right;
}

// Destroys the old operands before storing the new ones, so neither argument may be an operand
// this object already holds.
void BinaryOp::setOperands(Value* l, Value* r)
{
    delete left;
    delete right;
    left = l;
    right = r;
}

// The two locals fix the order of the reads; as call arguments they could run right before left
// and swap the operands. A rejected operand is stored as null, which getValue() does not expect.
void BinaryOp::readExternal(DataInput& in)
{
    Value* l = Value::readFrom(in);
    Value* r = Value::readFrom(in);
    setOperands(l, r);
}

// Holding the left value in a local makes the left side run first, an order + alone does not
// promise. The operators below do the same.
double Sum::getValue()
{
    double l = left->getValue();
    return l + right->getValue();
}
double Difference::getValue()
{
    double l = left->getValue();
    return l - right->getValue();
}
double Product::getValue()
{
    double l = left->getValue();
    return l * right->getValue();
}
// No test for zero is needed on IEEE doubles: 1 / 0 gives infinity and 0 / 0 gives NaN.
double Quotient::getValue()
{
    double l = left->getValue();
    return l / right->getValue();
}
// Comparisons return 1.0 or 0.0 so that their results can feed other operators. The match is
// exact, and NaN equals nothing, itself included.
double EQ::getValue()
{
    double l = left->getValue();
    return l == right->getValue() ? 1.0 : 0.0;
}
double NE::getValue()
{
    double l = left->getValue();
    return l != right->getValue() ? 1.0 : 0.0;
}
double LT::getValue()
{
    double l = left->getValue();
    return l < right->getValue() ? 1.0 : 0.0;
}
double LE::getValue()
{
    double l = left->getValue();
    return l <= right->getValue() ? 1.0 : 0.0;
}
double GT::getValue()
{
    double l = left->getValue();
    return l > right->getValue() ? 1.0 : 0.0;
}
double GE::getValue()
{
    double l = left->getValue();
    return l >= right->getValue() ? 1.0 : 0.0;
}
// The right side is not evaluated once the left one decides. The result is 1 or 0, not an operand:
// 2 And -1 gives 1.
double And::getValue() { return truth(left->getValue()) && truth(right->getValue()) ? 1.0 : 0.0; }
double Or::getValue() { return truth(left->getValue()) || truth(right->getValue()) ? 1.0 : 0.0; }

double Mod::getValue()
{
    double lv = left->getValue();
    double rv = right->getValue();
    // Checked before truncation, which would turn NaN into 0 and infinity into the largest
    // integer.
    if (!std::isfinite(lv) || !std::isfinite(rv))
        return NAN;
    // Both sides lose their fraction first: 7.9 mod 2.5 becomes 7 % 2 = 1, and a divisor of 0.5
    // becomes 0.
    int32_t l = truncated(lv);
    int32_t r = truncated(rv);
    // A zero divisor gives NaN; INT32_MIN % -1 overflows in C++, and its remainder is 0.
    if (r == 0)
        return NAN;
    if (r == -1)
        return 0.0;
    // The sign follows the left operand: -7 mod 2 is -1, and 7 mod -2 is 1.
    return static_cast<double>(l % r);
}

// Each class needs its own accept, because the static type of this picks the visit overload.
void Constant::accept(ExprVisitor* v) { v->visit(this); }
void Variable::accept(ExprVisitor* v) { v->visit(this); }
void And::accept(ExprVisitor* v) { v->visit(this); }
void Or::accept(ExprVisitor* v) { v->visit(this); }
void EQ::accept(ExprVisitor* v) { v->visit(this); }
void NE::accept(ExprVisitor* v) { v->visit(this); }
void LT::accept(ExprVisitor* v) { v->visit(this); }
void LE::accept(ExprVisitor* v) { v->visit(this); }
void GT::accept(ExprVisitor* v) { v->visit(this); }
void GE::accept(ExprVisitor* v) { v->visit(this); }
void Sum::accept(ExprVisitor* v) { v->visit(this); }
void Difference::accept(ExprVisitor* v) { v->visit(this); }
void Product::accept(ExprVisitor* v) { v->visit(this); }
void Quotient::accept(ExprVisitor* v) { v->visit(this); }
void Mod::accept(ExprVisitor* v) { v->visit(this); }

Expr::~Expr() { delete value; }

void Expr::readExternal(DataInput& in)
{
    if (in.readVersion() != 1) {
        in.reject("Expr::readExternal");
        return;
    }
    text = in.readUTF();
    if (in.readBoolean()) {
        // Frees the tree of an earlier read. A record without a tree skips this and keeps the old
        // one.
        delete value;
        value = Value::readFrom(in);
    }
}

// Returns an object even when the record is rejected; the caller owns it and learns of the failure
// from the input.
Expr* Expr::readFrom(DataInput& in)
{
    Expr* expr = new Expr;
    expr->readExternal(in);
    return expr;
}

double Expr::getValue() const { return value ? value->getValue() : 1.0; }

void Expr::accept(ExprVisitor* v)
{
    if (value)
        value->accept(v);
}

// Missing operands are skipped, so a tree left incomplete by a rejected read can still be walked.
void ExprVisitorAdaptor::visitUnary(UnaryOp* op)
{
    if (op->getOperand())
        op->getOperand()->accept(this);
}

void ExprVisitorAdaptor::visitBinary(BinaryOp* op)
{
    if (op->getLeft())
        op->getLeft()->accept(this);
    if (op->getRight())
        op->getRight()->accept(this);
}
