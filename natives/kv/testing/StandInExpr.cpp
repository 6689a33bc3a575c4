// The stand-in machine's expressions: a small real family with intervals, restriction, fixing and
// containment, registered with its own prototypes so that instanceof walks to the bases.
#include "StandIn.h"
#include "qlavm/Machine.h"

#include "u_String.h"

#include <climits>
#include <string>

// Implements a small family of expression nodes that give a concrete value through _int() or
// _ref() and a text through shows(); symbolic ints also keep an interval that restrict() and fix()
// narrow. Prototypes and the shared NODE_ objects are set up by static initialization, in the
// order they stand here. Nodes from the make() functions go through standin::adopt, so the
// machine's heap releases them and callers must not. Services whose outcome a test chooses record
// the call and return the scripted answer.
U_OBJECT_IMPL(Expr, u_Object)
U_OBJECT_IMPL(ExprType, Expr)
U_OBJECT_IMPL(ExprConstantInt, Expr)
U_OBJECT_IMPL(ExprConstantRef, Expr)
U_OBJECT_IMPL(ExprNullness, Expr)
U_OBJECT_IMPL(ExprInfinity, Expr)
U_OBJECT_IMPL(ExprBinary, Expr)
U_OBJECT_IMPL(ExprEQ, ExprBinary)
U_OBJECT_IMPL(ExprNE, ExprBinary)
U_OBJECT_IMPL(ExprGE, ExprBinary)
U_OBJECT_IMPL(ExprGT, ExprBinary)
U_OBJECT_IMPL(ExprMax, ExprBinary)
U_OBJECT_IMPL(ExprUnary, Expr)
U_OBJECT_IMPL(ExprNot, ExprUnary)
U_OBJECT_IMPL(ExprSet, Expr)
U_OBJECT_IMPL(ExprSetInt, ExprSet)
U_OBJECT_IMPL(ExprSetJava, ExprSet)
U_OBJECT_IMPL(ExprSetJavaInt, ExprSetJava)
U_OBJECT_IMPL(ExprSetJavaObject, ExprSetJava)
U_OBJECT_IMPL(ExprSymbolic, Expr)
U_OBJECT_IMPL(ExprSymbolicInt, ExprSymbolic)
U_OBJECT_IMPL(ExprSymbolicChar, ExprSymbolicInt)
U_OBJECT_IMPL(ExprSymbolicCharArray, ExprSymbolic)
U_OBJECT_IMPL(ExprSymbolicObject, ExprSymbolic)
U_OBJECT_IMPL(ExprSymbolicArray, ExprSymbolic)

namespace {

// Both objects are built with the u_NewInstance constructor. The parent link is a fresh Base
// instance, not Base::_self, so Base need not be registered before X.
template <class X, class Base> void registerPrototype()
{
    u_NewInstance tag;
    X::_self = new X(&tag);
    X::_base = new Base(&tag);
}

// The machine fills its own prototypes at load; the results store's registration keeps them (it knows
// none of these codes).
bool registerPrototypes()
{
    registerPrototype<Expr, u_Object>();
    registerPrototype<ExprType, Expr>();
    registerPrototype<ExprConstantInt, Expr>();
    registerPrototype<ExprConstantRef, Expr>();
    registerPrototype<ExprNullness, Expr>();
    registerPrototype<ExprInfinity, Expr>();
    registerPrototype<ExprBinary, Expr>();
    registerPrototype<ExprEQ, ExprBinary>();
    registerPrototype<ExprNE, ExprBinary>();
    registerPrototype<ExprGE, ExprBinary>();
    registerPrototype<ExprGT, ExprBinary>();
    registerPrototype<ExprMax, ExprBinary>();
    registerPrototype<ExprUnary, Expr>();
    registerPrototype<ExprNot, ExprUnary>();
    registerPrototype<ExprSet, Expr>();
    registerPrototype<ExprSetInt, ExprSet>();
    registerPrototype<ExprSetJava, ExprSet>();
    registerPrototype<ExprSetJavaInt, ExprSetJava>();
    registerPrototype<ExprSetJavaObject, ExprSetJava>();
    registerPrototype<ExprSymbolic, Expr>();
    registerPrototype<ExprSymbolicInt, ExprSymbolic>();
    registerPrototype<ExprSymbolicChar, ExprSymbolicInt>();
    registerPrototype<ExprSymbolicCharArray, ExprSymbolic>();
    registerPrototype<ExprSymbolicObject, ExprSymbolic>();
    registerPrototype<ExprSymbolicArray, ExprSymbolic>();
    return true;
}

// The bool exists to run the registration during static initialization. Within one file that goes
// from top to bottom, so the prototypes are in place before the NODE_ objects below are built.
const bool prototypesRegistered = registerPrototypes();

// The returned pointer stays valid after the caller's std::string is gone, which the shows()
// methods need because they build their text in temporaries.
const char* intern(const std::string& text) { return u_String::unique(text.c_str()); }

// The two extreme ints print as open ends, so interval(INT32_MIN, 5) reads [-inf..5].
std::string bound(jint v)
{
    if (v == INT32_MIN)
        return "-inf";
    if (v == INT32_MAX)
        return "+inf";
    return std::to_string(v);
}

std::string interval(jint lo, jint hi) { return "[" + bound(lo) + ".." + bound(hi) + "]"; }

// An expression the machine makes is the machine's, released when its heap is collected.
Expr* adopted(Expr* e)
{
    standin::adopt(e);
    return e;
}

// Compares the exact class code, so null and every other kind of node, ExprSetJavaInt included,
// give null.
ExprSetInt* asIntSet(Expr* e)
{
    return e && e->code() == ExprSetInt::CLASS_CODE ? static_cast<ExprSetInt*>(e) : nullptr;
}

}  // namespace

Expr* NODE_TypeInt = new ExprType("int");
Expr* NODE_TypeRef = new ExprType("ref");
Expr* NODE_Expr_PINF_int = new ExprInfinity(true);
Expr* NODE_Expr_MINF_int = new ExprInfinity(false);
// Reads the type and infinity nodes defined above. Placed before them, it would capture pointers
// that are still null.
Expr* NODE_Expr_ANY_int = new ExprSetInt(NODE_TypeInt, NODE_Expr_MINF_int, NODE_Expr_PINF_int);
Expr* NODE_Expr_0_PINF_int = new ExprSetInt(NODE_TypeInt, new ExprConstantInt(0), NODE_Expr_PINF_int);
Expr* NODE_Expr_NEGATIVE_int = new ExprSetInt(NODE_TypeInt, NODE_Expr_MINF_int, new ExprConstantInt(-1));
Expr* NODE_null = new ExprNullness(false);
Expr* NODE_nonnull = new ExprNullness(true);

// Defaults for nodes that override nothing: int type, value 0, no reference, and a refusal from
// contains(), restrict() and restrictOrSolve().
Expr* Expr::getType() { return NODE_TypeInt; }
jint Expr::_int() { return 0; }
Object* Expr::_ref() { return nullptr; }
void Expr::fix() { }
bool Expr::contains(Expr*) { return false; }
int Expr::restrict(Expr*) { return 0; }

bool Expr::solveForType(Class* type)
{
    standin::record("Expr::solveForType(%s, %s)", shows(), standin::describe(type).c_str());
    // With nothing scripted this is false, whereas the override in ExprSymbolicObject falls back
    // to true.
    return standin::answer("Expr::solveForType") != 0;
}

Expr* Expr::restrictOrSolve(Expr*) { return nullptr; }
// The value is narrowed to a 32-bit jint; with a 64-bit long, 4294967297 becomes 1.
Expr* Expr::make(long value) { return adopted(new ExprConstantInt(static_cast<jint>(value))); }
Expr* Expr::make(Object* object) { return adopted(new ExprConstantRef(object)); }

// Compares concrete values, so a symbolic operand counts as contained when its present value
// matches.
bool ExprConstantInt::contains(Expr* v) { return v && v->_int() == value; }
const char* ExprConstantInt::shows() { return intern(std::to_string(value)); }

Expr* ExprConstantRef::getType() { return NODE_TypeRef; }
const char* ExprConstantRef::shows() { return intern("ref(" + standin::describe(object) + ")"); }

Expr* ExprNullness::getType() { return NODE_TypeRef; }

// Infinity is carried as the extreme int, which bound() prints as an open end again.
jint ExprInfinity::_int() { return positive ? INT32_MAX : INT32_MIN; }

const char* ExprBinary::shows()
{
    return intern(std::string("(") + standin::describe(left) + " " + op() + " " + standin::describe(right) + ")");
}

namespace {

// Compares the concrete values of a binary node, as references when the node's type is a reference.
template <class Compare> jint compareSides(ExprBinary* node, Compare compare)
{
    // References are compared by object address. Ints are widened to the same intptr_t, so one
    // lambda serves both branches.
    if (node->type == NODE_TypeRef) {
        auto l = reinterpret_cast<intptr_t>(node->left->_ref());
        auto r = reinterpret_cast<intptr_t>(node->right->_ref());
        return compare(l, r) ? 1 : 0;
    }
    return compare(static_cast<intptr_t>(node->left->_int()), static_cast<intptr_t>(node->right->_int())) ? 1 : 0;
}

}  // namespace

jint ExprEQ::_int()
{
    return compareSides(this, [](intptr_t l, intptr_t r) { return l == r; });
}
jint ExprNE::_int()
{
    return compareSides(this, [](intptr_t l, intptr_t r) { return l != r; });
}
jint ExprGE::_int()
{
    return compareSides(this, [](intptr_t l, intptr_t r) { return l >= r; });
}
jint ExprGT::_int()
{
    return compareSides(this, [](intptr_t l, intptr_t r) { return l > r; });
}

jint ExprMax::_int()
{
    jint l = left->_int();
    jint r = right->_int();
    return l > r ? l : r;
}

// The node takes its type from x alone; y is not asked.
Expr* ExprMax::make(Expr* x, Expr* y) { return adopted(new ExprMax(x->getType(), x, y)); }

jint ExprNot::_int() { return operand->_int() == 0 ? 1 : 0; }
const char* ExprNot::shows() { return intern("!" + standin::describe(operand)); }

// A missing bound leaves that end of the set open.
jint ExprSetInt::lowerBound() { return lower ? lower->_int() : INT32_MIN; }
jint ExprSetInt::upperBound() { return upper ? upper->_int() : INT32_MAX; }
// A set evaluates to its low end: NODE_Expr_0_PINF_int gives 0 and NODE_Expr_ANY_int gives
// INT32_MIN.
jint ExprSetInt::_int() { return lowerBound(); }

bool ExprSetInt::contains(Expr* v)
{
    if (!v)
        return false;
    jint x = v->_int();
    // Both ends belong to the set, and a nonzero word1 takes out 0. With bounds -5 and 5 and word1
    // set, -5 is contained and 0 is not.
    return x >= lowerBound() && x <= upperBound() && !(word1 && x == 0);
}

// The text shows the bounds only, so two sets that differ just in word1 look the same in the log.
const char* ExprSetInt::shows() { return intern(interval(lowerBound(), upperBound())); }

bool ExprSetInt::isAnyButZero() { return word1 != 0 && lowerBound() == INT32_MIN && upperBound() == INT32_MAX; }

void ExprSymbolic::setVariableName(const char* name) { variableName = u_String::unique(name); }
void ExprSymbolic::setVariableNameUnknown() { nameUnknown = true; }

// A given name wins over the unknown mark; with neither, the text is empty rather than null.
const char* ExprSymbolic::showsVariable() { return variableName ? variableName : nameUnknown ? "?" : ""; }

Expr* ExprSymbolic::make(int arrayTypeCode)
{
    standin::record("ExprSymbolic::make(%d)", arrayTypeCode);
    // These are the type codes of the JVM's newarray instruction: 4 boolean, 5 char, 8 byte, 9
    // short. Every other code, 10 for int among them, gets the full int range.
    switch (arrayTypeCode) {
    case 4: return adopted(new ExprSymbolicInt(0, 1));
    case 5: return adopted(new ExprSymbolicChar());
    case 8: return adopted(new ExprSymbolicInt(-128, 127));
    case 9: return adopted(new ExprSymbolicInt(-32768, 32767));
    default: return adopted(new ExprSymbolicInt(INT32_MIN, INT32_MAX));
    }
}

Expr* ExprSymbolic::make(Class* type)
{
    standin::record("ExprSymbolic::make(%s)", standin::describe(type).c_str());
    // JVM names of array classes begin with a bracket, as in "[B". A null type takes the object
    // branch below.
    if (type && type->name[0] == '[')
        return adopted(new ExprSymbolicArray(type));
    return adopted(new ExprSymbolicObject(type));
}

void ExprSymbolic::setSymbolicSlot(Slots* slots, int index, Expr* e) { slots->setExpr(index, e); }

ExprSymbolicInt::ExprSymbolicInt(Expr* t, Expr* valueSet) : type(t)
{
    // Only the bounds are copied, so the set is not referenced afterwards and its exclusion of 0
    // is not carried over. Any other node, or null, leaves the bounds at their member defaults.
    if (ExprSetInt* set = asIntSet(valueSet)) {
        lower = set->lowerBound();
        upper = set->upperBound();
    }
}

ExprSymbolicInt::ExprSymbolicInt(jint lo, jint hi) : type(NODE_TypeInt), lower(lo), upper(hi) { }

jint ExprSymbolicInt::_int()
{
    // A specific value wins. Otherwise the result is the member of the interval nearest to 0:
    // [3..9] gives 3, [-9..-3] gives -3 and [-4..4] gives 0.
    if (hasSpecific)
        return specific;
    if (lower > 0)
        return lower;
    if (upper < 0)
        return upper;
    return 0;
}

void ExprSymbolicInt::fix()
{
    // The value is taken and the line recorded before the bounds collapse, so the log shows the
    // old interval. With [3..9] and no specific value, both bounds become 3.
    jint v = _int();
    standin::record("Expr::fix(%s)", shows());
    lower = upper = v;
}

bool ExprSymbolicInt::contains(Expr* v)
{
    if (!v)
        return false;
    jint x = v->_int();
    return x >= lower && x <= upper;
}

int ExprSymbolicInt::restrict(Expr* set)
{
    // Adoption comes before the kind check, so the heap owns the set even when the restriction is
    // refused.
    standin::adopt(set);
    ExprSetInt* s = asIntSet(set);
    if (!s)
        return 0;
    if (s->lowerBound() > lower)
        lower = s->lowerBound();
    if (s->upperBound() < upper)
        upper = s->upperBound();
    // The bounds have been changed in place by now, even if nothing is left: [0..10] restricted by
    // [20..30] ends with lower 20 and upper 10, and answers 0.
    return lower <= upper ? 1 : 0;
}

Expr* ExprSymbolicInt::restrictOrSolve(Expr* other)
{
    jint target = other->_int();
    standin::record("Expr::restrictOrSolve(%s, %s)", shows(), other->shows());
    // Outside the interval the answer is null and the variable stays as it was. Otherwise the
    // target becomes the specific value, the bounds are kept, and the same node is returned, so
    // there is nothing new to adopt.
    if (target < lower || target > upper)
        return nullptr;
    setSpecific(target);
    return this;
}

const char* ExprSymbolicInt::shows() { return intern((variableName ? variableName : "sym") + interval(lower, upper)); }

void ExprSymbolicInt::setSpecific(jint v)
{
    hasSpecific = true;
    specific = v;
}

jint ExprSymbolicInt::getSpecific() { return hasSpecific ? specific : _int(); }

// A Java char is an unsigned 16-bit value, so its range starts at 0, unlike that of short.
ExprSymbolicChar::ExprSymbolicChar() : ExprSymbolicInt(0, 0xffff) { }

Expr* ExprSymbolicCharArray::getType() { return NODE_TypeRef; }

Expr* ExprSymbolicObject::getType() { return NODE_TypeRef; }

bool ExprSymbolicObject::solveForType(Class* type)
{
    standin::record("ExprSymbolicObject::solveForType(%s, %s)", shows(), standin::describe(type).c_str());
    // Succeeds unless a test scripts 0 under this name.
    return standin::answer("ExprSymbolicObject::solveForType", 1) != 0;
}

const char* ExprSymbolicObject::shows() { return intern("sym(" + standin::describe(clazz) + ")"); }

int ExprSymbolicObject::solveNonnull()
{
    standin::record("ExprSymbolicObject::solveNonnull(%s)", shows());
    return static_cast<int>(standin::answer("ExprSymbolicObject::solveNonnull", 1));
}

Expr* ExprSymbolicArray::getType() { return NODE_TypeRef; }

const char* ExprSymbolicArray::shows() { return intern("sym(" + standin::describe(clazz) + ")"); }

int ExprSymbolicArray::solveNonnullArray()
{
    standin::record("ExprSymbolicArray::solveNonnullArray(%s)", shows());
    // Has a script name of its own, so an answer queued for solveNonnull() does not affect arrays.
    return static_cast<int>(standin::answer("ExprSymbolicArray::solveNonnullArray", 1));
}
