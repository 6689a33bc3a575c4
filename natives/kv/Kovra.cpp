// Natives of COM.velmoria.kovra.Kovra, used by generated test code: symbolic booleans and this, the
// symbolic input stream, spontaneous exceptions, coverage events, invocation by name (operand-stack
// form) and the pre- and postcondition marks (JNI-like form).
#include "KV.h"
#include "OperandStack.h"

#include "u_Error.h"
#include "u_String.h"

using namespace kv;

// Connects generated test code with the symbolic machine. The operand-stack natives take their
// arguments from Slots, last pushed first, call a machine service and push any Java result back;
// the returned jint is a separate value. Their bodies run as lambdas inside stackNative, while
// inPrecondition uses voidNative and plain JNI parameters. Invocation by name goes through one
// shared helper that sizes the result from the method signature. In the native names, _1 is the
// JNI escape of an underscore.
#define KOVRA_NATIVE(name) KV_EXPORT jint JNICALL Java_COM_velmoria_kovra_Kovra_##name(JNIEnv*, jclass, Slots* slots)

namespace {

// Pops (cls, name, sig, target, args), invokes and copies the result's slots onto the operand stack.
jint invokeByName(Slots* slots)
{
    Object* args = popRef(slots);
    Object* target = popRef(slots);
    const char* sig = textOf(popRef(slots));
    const char* name = textOf(popRef(slots));
    const char* cls = textOf(popRef(slots));
    Slots* result = Module::invkMethod(cls, name, sig, target, args);
    int n = sig ? Type::returnTypeSize(sig) : 0;
    // A null result is acceptable when no slots are expected. Here n > 0 implies that sig is not
    // null, so it needs no fallback text.
    if (!result && n > 0)
        _u_error("no result of %s.%s%s", cls ? cls : "", name ? name : "", sig);
    // Room must exist before the copy, which writes n slots from the old top upwards; top moves
    // only afterwards.
    reserve(slots, n);
    int copied = n > 0 ? slots->copy(slots->top, result, 0, n) : 0;
    slots->top += n;
    return copied;
}

}  // namespace

KOVRA_NATIVE(make_1boolean)
{
    return stackNative([&] {
        pushRestrictedInt(slots, intSet(Expr::make(0L), Expr::make(1L)));
        return 0;
    });
}

KOVRA_NATIVE(makeThis)
{
    return stackNative([&] {
        Object* self = Object::makeSymbolicThis(popClassByName(slots));
        // Pushes the expression of the symbolic object, not the object itself. Without an object
        // or an expression the result is a plain null.
        if (self && self->symbolic)
            pushPair(slots, self->symbolic);
        else
            pushRef(slots, nullptr);
        return 0;
    });
}

KOVRA_NATIVE(getSInputStream0)
{
    return stackNative([&] {
        static const char* symbolicName = u_String::unique("_symbolic");
        _u_trap();
        Object* o = popRef(slots);
        Field* field = o && o->clazz ? o->clazz->findField(symbolicName, nullptr) : nullptr;
        if (!field) {
            pushRef(slots, nullptr);
            return 0;
        }
        // If the field holds an expression, its reference is first stored in the field, so the
        // caller gets a concrete stream and the field keeps the same one.
        if (Expr* e = o->fields->expr(field->index))
            o->fields->store_ref(field->index, e->_ref());
        pushRef(slots, o->fields->load_ref(field->index));
        return 0;
    });
}

KOVRA_NATIVE(throwsSpontaneous)
{
    return stackNative([&] {
        const char* b = textOf(popRef(slots));
        const char* a = textOf(popRef(slots));
        return QLA::throwsSpontaneous(a, b);
    });
}

KOVRA_NATIVE(eventHappened)
{
    return stackNative([&] {
        const char* e = textOf(popRef(slots));
        // A null name answers false without asking Coverage.
        pushBool(slots, e && Coverage::containsEvent(u_String::lookup(e)));
        return 0;
    });
}

KOVRA_NATIVE(addEvent)
{
    return stackNative([&] {
        if (const char* e = textOf(popRef(slots)))
            Coverage::addEvent(u_String::lookup(e));
        return 0;
    });
}

KOVRA_NATIVE(invkV)
{
    // Passes on the copy count, which is 0 for a ()V signature; the typed forms below drop it and
    // return 0.
    return stackNative([&] { return invokeByName(slots); });
}

// The typed forms share one body: the signature, not the letter in the name, sets the number of
// slots copied.
#define KOVRA_INVOKE(name)                                                                                             \
    KOVRA_NATIVE(name)                                                                                                 \
    {                                                                                                                  \
        return stackNative([&] {                                                                                       \
            invokeByName(slots);                                                                                       \
            return 0;                                                                                                  \
        });                                                                                                            \
    }
KOVRA_INVOKE(invkZ)
KOVRA_INVOKE(invkB)
KOVRA_INVOKE(invC)
KOVRA_INVOKE(invS)
KOVRA_INVOKE(invkI)
KOVRA_INVOKE(invkJ)
KOVRA_INVOKE(invkF)
KOVRA_INVOKE(invkD)
KOVRA_INVOKE(invkO)
#undef KOVRA_INVOKE

KV_EXPORT void JNICALL Java_COM_velmoria_kovra_Kovra_inPrecondition(JNIEnv*, jclass, jstring, jboolean entering)
{
    voidNative([&] {
        // A counter rather than a flag, so marks can nest: enter, enter, leave gives 1. Without a
        // current thread the mark is ignored.
        if (Thread* thread = Thread::current())
            thread->preconditionDepth += entering ? 1 : -1;
    });
}

KV_EXPORT void JNICALL Java_COM_velmoria_kovra_Kovra_inPostcondition(JNIEnv*, jclass, jstring, jboolean) { }
