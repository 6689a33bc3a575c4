// Natives of kovra.KV, the test-input API (operand-stack form), with the exported KV:: entry points, and
// the natives of kovra.WBStub (JNI-like form).
#include "KV.h"

#include "OperandStack.h"

#include <cstdio>

using namespace kv;

// Arguments are popped from slots and Java results pushed back there; the jint returned is a
// separate value for the machine. makeInt, for example, pushes its symbolic int and returns 0.
#define KV_NATIVE(name) KV_EXPORT jint JNICALL Java_kovra_KV_##name(JNIEnv*, jclass, Slots* slots)

namespace {

// The codes passed below are those of the JVM's newarray instruction, such as 10 for int and 4 for
// boolean.
jint pushSymbolic(Slots* slots, int arrayTypeCode)
{
    return stackNative([&] {
        pushPair(slots, ExprSymbolic::make(arrayTypeCode));
        return 0;
    });
}

// Pops a bound, then x, and restricts x's expression to set(bound); a concrete x is left alone.
jint restrictArgument(Slots* slots, bool lowerBound)
{
    // The bound is the last Java argument and so is on top of the stack; x can be reached only
    // after it is popped. With a bound of 5, a lower bound restricts x to 5 and above, an upper
    // bound to 5 and below. The result of restrict becomes the native's own result.
    return stackNative([&] {
        jint bound = popInt(slots);
        drop(slots);
        Expr* xe = argExpr(slots, 0);
        if (!xe)
            return 0;
        Expr* b = Expr::make(static_cast<long>(bound));
        return xe->restrict(lowerBound ? intSet(b, nullptr) : intSet(nullptr, b));
    });
}

// Pushes a plain reference with no expression beside it, unlike the makers that use pushPair. It
// sets up no boundary, so callers run it inside stackNative.
jint pushStub(Slots* slots, Class* type)
{
    pushRef(slots, new PureWBStubObject(type));
    return 0;
}

// The cast is unchecked: the caller must know that the object is a Class. Null stays null.
Class* asClass(Object* o) { return static_cast<Class*>(o); }

}  // namespace

// Starts from the set of all ints and narrows it before the push, so the machine never sees the
// unrestricted expression on its stack.
void kv::pushRestrictedInt(Slots* slots, Expr* set)
{
    auto* e = new ExprSymbolicInt(NODE_TypeInt, NODE_Expr_ANY_int);
    e->restrict(set);
    pushPair(slots, e);
}

// A null bound means unbounded on that side and is replaced by the matching infinity node. The
// type comes from the lower bound, then the upper, and is int if both are missing: intSet(5, null)
// has the type of 5 and runs from 5 to plus infinity.
Expr* kv::intSet(Expr* lower, Expr* upper)
{
    Expr* type = lower ? lower->getType() : upper ? upper->getType() : NODE_TypeInt;
    return new ExprSetInt(type, lower ? lower : NODE_Expr_MINF_int, upper ? upper : NODE_Expr_PINF_int);
}

int KV::makeInt(Slots* slots) { return pushSymbolic(slots, 10); }
int KV::makeBoolean(Slots* slots) { return pushSymbolic(slots, 4); }
int KV::makeByte(Slots* slots) { return pushSymbolic(slots, 8); }
int KV::makeShort(Slots* slots) { return pushSymbolic(slots, 9); }
int KV::makeDouble(Slots* slots) { return pushSymbolic(slots, 7); }

// Char has an expression class of its own here instead of going through pushSymbolic with a type
// code.
int KV::makeChar(Slots* slots)
{
    return stackNative([&] {
        pushPair(slots, new ExprSymbolicChar());
        return 0;
    });
}

int KV::makeLong(Slots* slots)
{
    return stackNative([&] {
        pushLong(slots, 0);
        return 0;
    });
}

int KV::makeFloat(Slots* slots)
{
    return stackNative([&] {
        pushFloat(slots, 0.0f);
        return 0;
    });
}

int KV::makeObject(Slots* slots)
{
    return stackNative([&] {
        Class* type = asClass(popRef(slots));
        pushPair(slots, ExprSymbolic::make(type));
        return 0;
    });
}

int KV::makeObjectArray(Slots* slots)
{
    return stackNative([&] {
        // The flag was pushed last and comes off first, leaving the class name on top for
        // popClassByName. A zero flag sets the lowest bit of the expression's flags; any other
        // value leaves them as made.
        jint nullElements = popInt(slots);
        Expr* e = ExprSymbolic::make(popClassByName(slots));
        if (!nullElements)
            e->flags |= 1;
        pushPair(slots, e);
        return 0;
    });
}

int KV::makeIntSet(Slots* slots)
{
    return stackNative([&] {
        // Arguments come off in reverse: for makeInt(3, 9), hi takes 9 first and lo then takes 3.
        // Swapping these two lines would swap the bounds.
        jint hi = popInt(slots);
        jint lo = popInt(slots);
        pushPair(slots, new ExprSymbolicInt(lo, hi));
        return 0;
    });
}

int KV::makeIntLb(Slots* slots)
{
    return stackNative([&] {
        jint lb = popInt(slots);
        pushRestrictedInt(slots, intSet(Expr::make(static_cast<long>(lb)), nullptr));
        return 0;
    });
}

int KV::makeIntUb(Slots* slots)
{
    return stackNative([&] {
        jint ub = popInt(slots);
        pushRestrictedInt(slots, intSet(nullptr, Expr::make(static_cast<long>(ub))));
        return 0;
    });
}

int KV::solveIntLb(Slots* slots) { return restrictArgument(slots, true); }
int KV::solveIntUb(Slots* slots) { return restrictArgument(slots, false); }

// A concrete reference is answered at once by comparing it with null. A symbolic object or array
// is passed to its own solver, whose nonzero result means true. The answer is pushed as a boolean,
// and the native itself returns 0.
int KV::solveNonnull(Slots* slots)
{
    return stackNative([&] {
        Object* o = popRef(slots);
        Expr* e = argExpr(slots, 0);
        bool solved = false;
        if (!e)
            solved = o != nullptr;
        else if (e->code() == ExprSymbolicObject::CLASS_CODE)
            solved = static_cast<ExprSymbolicObject*>(e)->solveNonnull() != 0;
        else if (e->code() == ExprSymbolicArray::CLASS_CODE)
            solved = static_cast<ExprSymbolicArray*>(e)->solveNonnullArray() != 0;
        else
            nyi(e->name(), "KV.cpp", 144);
        pushBool(slots, solved);
        return 0;
    });
}

int KV::makeStubObject(Slots* slots)
{
    return stackNative([&] { return pushStub(slots, asClass(popRef(slots))); });
}

int KV::makePureWBStub(Slots* slots)
{
    return stackNative([&] { return pushStub(slots, asClass(popRef(slots))); });
}

int KV::makePureWBStub_fromString(Slots* slots)
{
    return stackNative([&] { return pushStub(slots, popClassByName(slots)); });
}

int KV::getStubObject(Slots* slots)
{
    return stackNative([&] {
        Object* o = popRef(slots);
        pushRef(slots, WBStubs::getStubObject(o));
        return 0;
    });
}

int KV::setDoNotGenerateCastExceptions(Slots* slots)
{
    return stackNative([&] { return Object::setDoNotGenerateCastExceptions(popRef(slots)); });
}

// These exports add no boundary, because the KV:: functions they forward to already run inside
// stackNative or a helper that does. The two overloads of makeInt go to different functions: the
// one without arguments to makeInt, the one with two ints to makeIntSet.
KV_NATIVE(makeInt__) { return KV::makeInt(slots); }
KV_NATIVE(makeInt__II) { return KV::makeIntSet(slots); }
KV_NATIVE(makeBoolean) { return KV::makeBoolean(slots); }
KV_NATIVE(makeByte) { return KV::makeByte(slots); }
KV_NATIVE(makeShort) { return KV::makeShort(slots); }
KV_NATIVE(makeChar) { return KV::makeChar(slots); }
KV_NATIVE(makeLong) { return KV::makeLong(slots); }
KV_NATIVE(makeFloat) { return KV::makeFloat(slots); }
KV_NATIVE(makeDouble) { return KV::makeDouble(slots); }
KV_NATIVE(makeObject) { return KV::makeObject(slots); }
KV_NATIVE(makeObjectArray) { return KV::makeObjectArray(slots); }
KV_NATIVE(makeIntLb) { return KV::makeIntLb(slots); }
KV_NATIVE(makeIntUb) { return KV::makeIntUb(slots); }
KV_NATIVE(solveIntLb) { return KV::solveIntLb(slots); }
KV_NATIVE(solveIntUb) { return KV::solveIntUb(slots); }
KV_NATIVE(solveNonnull) { return KV::solveNonnull(slots); }
KV_NATIVE(makeStubObject) { return KV::makeStubObject(slots); }
KV_NATIVE(makePureWBStub__Ljava_lang_Class_2) { return KV::makePureWBStub(slots); }
KV_NATIVE(makePureWBStub__Ljava_lang_String_2) { return KV::makePureWBStub_fromString(slots); }
KV_NATIVE(getStubObject) { return KV::getStubObject(slots); }
KV_NATIVE(setDoNotGenerateCastExceptions) { return KV::setDoNotGenerateCastExceptions(slots); }

KV_NATIVE(explicitCtorUsed)
{
    return stackNative([&] {
        Object* o = popRef(slots);
        // A null reference gives false rather than a call on a null object.
        pushBool(slots, o && o->explicitCtorUsed());
        return 0;
    });
}

KV_NATIVE(setDoNotRecordWBStub)
{
    return stackNative([&] { return WBStubs::setDoNotRecordStub(popInt(slots)); });
}

KV_NATIVE(setInThrows)
{
    return stackNative([&] { return Throwable::setInThrowsTag(popRef(slots)); });
}

KV_NATIVE(throwException)
{
    return stackNative([&] {
        Class* type = asClass(popRef(slots));
        // The type is popped first, so slots no longer holds the argument when it is passed on
        // with the current frame. The null stands for no message.
        return Stubs::throwException(type, slots, Frame::current(), nullptr);
    });
}

KV_NATIVE(throwExceptionWM)
{
    return stackNative([&] {
        // The message is the second Java argument and therefore comes off before the type.
        Object* msg = popRef(slots);
        Class* type = asClass(popRef(slots));
        return Stubs::throwException(type, slots, Frame::current(), msg);
    });
}

KV_NATIVE(invokeSystemInitProperties)
{
    return stackNative([&] {
        // Nothing is popped here: the argument stays on slots, where the invoked method finds it.
        Class* system = loadSystemClass("java/lang/System");
        Method* method = system ? system->findMethod("initProperties", nullptr) : nullptr;
        // A class that failed to load and a class without the method both end here, so invoke is
        // not given a null method.
        if (!method)
            _u_error("no method initProperties of java/lang/System");
        return invoke(method, slots, nullptr);
    });
}

// "assert" is a Java keyword today; the machine's class still declares a native of that name.
KV_NATIVE(assert)
{
    return stackNative([&] {
        // The pops run against the Java order, which is text, condition, object. The reads differ
        // in type, so changing their order would misread the slots.
        Object* o = popRef(slots);
        jint cond = popInt(slots);
        const char* text = textOf(popRef(slots));
        return ETC::assert0(cond, text, o);
    });
}

KV_NATIVE(setTestCaseName)
{
    return stackNative([&] { return ETC::setTestCaseName(textOf(popRef(slots))); });
}

KV_NATIVE(endTestCase)
{
    return stackNative([&] { return ETC::endTestCase(false); });
}

KV_NATIVE(foundURE)
{
    return stackNative([&] { return ETC::foundURE(popRef(slots)); });
}

KV_NATIVE(addEvent)
{
    return stackNative([&] { return ModulePathCall::addUserEvent(textOf(popRef(slots))); });
}

KV_NATIVE(println)
{
    return stackNative([&] {
        const char* text = textOf(popRef(slots));
        // Writes straight to stdout instead of through the console printer, with "null" for a null
        // string. The flush hands the line over at once, so it is not left in the buffer if the
        // process ends abruptly.
        std::fputs(text ? text : "null", stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return 0;
    });
}

KV_NATIVE(internalError)
{
    // The lambda declares jint but has no return statement, so it relies on _u_error not
    // returning. The text goes through %s so that percent signs in it are not read as a format.
    return stackNative([&]() -> jint {
        const char* text = textOf(popRef(slots));
        _u_error("%s", text ? text : "null");
    });
}

KV_NATIVE(FNYI)
{
    return stackNative([&] {
        fnyi(nullptr, "KV.cpp", 309);
        return 0;
    });
}

KV_EXPORT jboolean JNICALL Java_kovra_WBStub_explicitCtorUsed(JNIEnv*, jobject self)
{
    // The WBStub natives take their arguments directly, not from slots. A null stub, or one with
    // no stubbed object, gives false.
    return boundary<jboolean>([&] {
        Object* stubbed = self ? asObject(self)->stubbed : nullptr;
        return static_cast<jboolean>(stubbed && stubbed->explicitCtorUsed());
    });
}

KV_EXPORT jobject JNICALL Java_kovra_WBStub_getStubbedObject(JNIEnv*, jobject self)
{
    return boundary<jobject>([&] { return self ? asJava(asObject(self)->stubbed) : nullptr; });
}

KV_EXPORT void JNICALL Java_kovra_WBStub_setDoNotUseStubs(JNIEnv*, jclass, jobject o, jboolean b)
{
    // A jboolean is an unsigned byte, so the comparison turns it into a proper bool.
    voidNative([&] { Object::setDoNotUseStubs(asObject(o), b != 0); });
}
