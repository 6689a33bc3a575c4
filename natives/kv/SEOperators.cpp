// Natives of COM.velmoria.kovra.SE that compute a concrete result together with its symbolic expression,
// and those that hand conditions to the machine's solver. Operand-stack form: the first argument's
// expression is read at the new top, the second one's just above it.
#include "KV.h"
#include "OperandStack.h"

#include <atomic>

using namespace kv;

// Computes an operator's result in two forms: the concrete one from the popped values, and an
// expression node when at least one operand is symbolic. Operand expressions are collected between
// the pops and the push, and the new node is attached last, since the push clears the slot. The
// solving natives hand expressions and concrete values to the solver and push its answer as a
// boolean. solve leaves its solution in lastSolution for a later solveGetInt, so the order of
// those two calls matters.
#define SE_NATIVE(name) KV_EXPORT jint JNICALL Java_COM_velmoria_kovra_SE_##name(JNIEnv*, jclass, Slots* slots)

namespace {

// The last solution of solve, read by solveGetInt.
std::atomic<Expr*> lastSolution{nullptr};

// Wraps a constructor, which has no address of its own, in a function that compareInts can take as
// its make argument.
template <class Node> Expr* makeNode(Expr* type, Expr* left, Expr* right) { return new Node(type, left, right); }

// Pops y, then x; pushes op(x, y); attaches make(type of xe, xe, ye) when either side is symbolic, the
// concrete side made a constant.
jint compareInts(Slots* slots, bool (*op)(jint, jint), Expr* (*make)(Expr*, Expr*, Expr*))
{
    return stackNative([&] {
        jint y = popInt(slots);
        jint x = popInt(slots);
        // Both expressions are read before pushBool, which clears x's slot and raises top, so that
        // the offsets would no longer fit.
        Expr* xe = argExpr(slots, 0);
        Expr* ye = argExpr(slots, 1);
        pushBool(slots, op(x, y));
        // Two concrete operands give a plain boolean. For 1 != y with y symbolic and 2, the slot
        // gets 1, x becomes the constant 1, and the node takes its type from that constant.
        if (xe || ye) {
            xe = xe ? xe : Expr::make(static_cast<long>(x));
            ye = ye ? ye : Expr::make(static_cast<long>(y));
            attachTop(slots, make(xe->getType(), xe, ye));
        }
        return 0;
    });
}

// Pops y, then x (ints or references) and pushes the solver's answer for (xe, ye, x, y).
template <class Value> jint solvePair(Slots* slots, int (*solve)(Expr*, Expr*, Value, Value))
{
    return stackNative([&] {
        Value y = pop<Value>(slots);
        Value x = pop<Value>(slots);
        // A concrete side reaches the solver as a null expression beside its value; no constant is
        // made for it here.
        pushBool(slots, solve(argExpr(slots, 0), argExpr(slots, 1), x, y) != 0);
        return 0;
    });
}

// Pops y, x and the message, and pushes QLA::exceptionIfEQ of them.
template <class Value> jint exceptionIfPair(Slots* slots)
{
    return stackNative([&] {
        Value y = pop<Value>(slots);
        Value x = pop<Value>(slots);
        const char* msg = textOf(popRef(slots));
        // After three pops the message sits at offset 0, x at 1 and y at 2, hence offsets one
        // higher than in solvePair.
        pushBool(slots, QLA::exceptionIfEQ(msg, argExpr(slots, 1), argExpr(slots, 2), x, y) != 0);
        return 0;
    });
}

}  // namespace

SE_NATIVE(op_1EQ__II)
{
    return compareInts(
        slots, [](jint x, jint y) { return x == y; }, makeNode<ExprEQ>);
}
SE_NATIVE(op_1NE)
{
    return compareInts(
        slots, [](jint x, jint y) { return x != y; }, makeNode<ExprNE>);
}
SE_NATIVE(op_1GE)
{
    return compareInts(
        slots, [](jint x, jint y) { return x >= y; }, makeNode<ExprGE>);
}
SE_NATIVE(op_1GT)
{
    return compareInts(
        slots, [](jint x, jint y) { return x > y; }, makeNode<ExprGT>);
}

SE_NATIVE(op_1EQ__Ljava_lang_Object_2Ljava_lang_Object_2)
{
    return stackNative([&] {
        Object* y = popRef(slots);
        Object* x = popRef(slots);
        Expr* xe = argExpr(slots, 0);
        Expr* ye = argExpr(slots, 1);
        // Compares identity, as Java's == does; two equal strings in different objects give 0.
        pushBool(slots, x == y);
        if (xe || ye) {
            xe = xe ? xe : Expr::make(x);
            ye = ye ? ye : Expr::make(y);
            attachTop(slots, new ExprEQ(xe->getType(), xe, ye));
        }
        return 0;
    });
}

SE_NATIVE(op_1NOT)
{
    return stackNative([&] {
        jint b = popInt(slots);
        Expr* e = argExpr(slots, 0);
        // Any nonzero int counts as true, so 0 gives 1 and both 1 and 5 give 0.
        pushBool(slots, b == 0);
        if (e)
            attachTop(slots, new ExprNot(NODE_TypeInt, e));
        return 0;
    });
}

SE_NATIVE(op_1MAX)
{
    return stackNative([&] {
        jint y = popInt(slots);
        jint x = popInt(slots);
        Expr* xe = argExpr(slots, 0);
        Expr* ye = argExpr(slots, 1);
        pushInt(slots, x > y ? x : y);
        // The expression keeps both operands, not just the larger one: symbolic x at 2 against 9
        // pushes 9 with "x max 9".
        if (xe || ye)
            attachTop(slots, ExprMax::make(xe ? xe : Expr::make(static_cast<long>(x)),
                                           ye ? ye : Expr::make(static_cast<long>(y))));
        return 0;
    });
}

SE_NATIVE(contains)
{
    return stackNative([&] {
        jint v = popInt(slots);
        jint s = popInt(slots);
        Expr* se = argExpr(slots, 0);
        Expr* ve = argExpr(slots, 1);
        // Without expressions the int s stands for the set holding just itself, so 5 contains 5
        // but not 6.
        if (!se && !ve) {
            pushBool(slots, s == v);
            return 0;
        }
        se = se ? se : Expr::make(static_cast<long>(s));
        ve = ve ? ve : Expr::make(static_cast<long>(v));
        // A value that is not constant is reported, yet the set is still asked and its answer
        // pushed.
        if (!ve->instanceof (ExprConstantInt::CLASS_CODE))
            nyi(ve->name(), "SE.cpp", 797);
        pushBool(slots, se->contains(ve));
        return 0;
    });
}

// The value type picks the matching solveEQ overload; booleans travel as ints.
SE_NATIVE(solveEQ__II) { return solvePair<jint>(slots, QLA::solveEQ); }
SE_NATIVE(solveEQ__ZZ) { return solvePair<jint>(slots, QLA::solveEQ); }
SE_NATIVE(solveEQ__Ljava_lang_Object_2Ljava_lang_Object_2) { return solvePair<Object*>(slots, QLA::solveEQ); }

SE_NATIVE(solveEQ__Ljava_lang_Object_2Ljava_util_Set_2)
{
    return stackNative([&] {
        Object* s = popRef(slots);
        Object* x = popRef(slots);
        // The set is expected to be concrete. Its expression is only reported, not passed on, and
        // solving continues with the set object.
        if (argExpr(slots, 1))
            failedAssert("the set carries an expression", "SE.cpp", 661);
        pushBool(slots, QLA::solveEQ(argExpr(slots, 0), x, s) != 0);
        return 0;
    });
}

SE_NATIVE(solveEQ__ILjava_util_Set_2)
{
    return stackNative([&] {
        Object* s = popRef(slots);
        // The int's concrete value is not needed: the solver gets its expression and the set.
        drop(slots);
        if (argExpr(slots, 1))
            failedAssert("the set carries an expression", "SE.cpp", 682);
        pushBool(slots, QLA::solveEQ(argExpr(slots, 0), s) != 0);
        return 0;
    });
}

SE_NATIVE(solveNE) { return solvePair<Object*>(slots, QLA::solveNE); }

SE_NATIVE(solveNonnull) { return KV::solveNonnull(slots); }

SE_NATIVE(solveForType)
{
    return stackNative([&] {
        auto* type = static_cast<Class*>(popRef(slots));
        Object* x = popRef(slots);
        Expr* xe = argExpr(slots, 0);
        pushBool(slots, xe ? xe->solveForType(type) : x != nullptr);
        return 0;
    });
}

SE_NATIVE(exceptionIfEQ__Ljava_lang_String_2II) { return exceptionIfPair<jint>(slots); }
SE_NATIVE(exceptionIfEQ__Ljava_lang_String_2ZZ) { return exceptionIfPair<jint>(slots); }
SE_NATIVE(exceptionIfEQ__Ljava_lang_String_2Ljava_lang_Object_2Ljava_lang_Object_2)
{
    return exceptionIfPair<Object*>(slots);
}

SE_NATIVE(exceptionIf_1restrict)
{
    return stackNative([&] {
        drop(slots);
        const char* msg = textOf(popRef(slots));
        // The condition lay above the message, so its expression is at offset 1. A concrete
        // condition, even a true one, pushes false without calling the solver.
        Expr* be = argExpr(slots, 1);
        pushBool(slots, be ? QLA::exceptionIf_restrict(msg, be) != 0 : false);
        return 0;
    });
}

SE_NATIVE(forceException)
{
    return stackNative([&] {
        const char* cls = textOf(popRef(slots));
        pushBool(slots, QLA::forceException(cls, callerLoader()) != 0);
        return 0;
    });
}

SE_NATIVE(solve)
{
    return stackNative([&] {
        // Only the two expressions matter here, so the concrete values are dropped unread.
        drop(slots);
        drop(slots);
        Expr* xe = argExpr(slots, 0);
        Expr* ye = argExpr(slots, 1);
        if (!xe || !ye) {
            // Nothing to solve: the last solution stays as it was.
            failedAssert("both values are symbolic", "SE.cpp", 835);
            pushBool(slots, false);
            return 0;
        }
        Expr* solution = xe->restrictOrSolve(ye);
        // A null solution is stored as well, so after a failed solve solveGetInt yields 0 and not
        // an older result.
        lastSolution.store(solution);
        pushBool(slots, solution != nullptr);
        return 0;
    });
}

SE_NATIVE(solveGetInt)
{
    return stackNative([&] {
        // Before any solution: a concrete 0.
        Expr* solution = lastSolution.load();
        pushInt(slots, solution ? solution->_int() : 0);
        // attachTop ignores null, so the 0 pushed without a solution stays free of an expression.
        attachTop(slots, solution);
        return 0;
    });
}

SE_NATIVE(invokeSpecial)
{
    return stackNative([&] {
        java_invokeSpecial(slots);
        return 0;
    });
}

SE_NATIVE(invokeInit)
{
    // The int of java_invokeInit becomes the native's result, unlike the fixed 0 of invokeSpecial.
    return stackNative([&] { return java_invokeInit(slots); });
}
