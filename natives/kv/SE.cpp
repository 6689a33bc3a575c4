// Natives of COM.velmoria.kovra.SE that make, tag, strip, copy, query and print symbolic values. All run
// in the operand-stack form: arguments are popped last first and the result is pushed.
#include "KV.h"
#include "OperandStack.h"

#include "u_Output.h"
#include "u_String.h"

#include <atomic>

using namespace kv;

// Works on the two halves of an operand: its concrete value and the expression tied to its slot.
// Popping only lowers top, so an argument's expression can still be read with argExpr afterwards.
// That read has to come before the push, which clears the expression of the slot it fills and
// moves top. Overloads that differ only in their Java signature share a helper, and several int
// makers are passed on to KV.
#define SE_NATIVE(name) KV_EXPORT jint JNICALL Java_COM_velmoria_kovra_SE_##name(JNIEnv* env, jclass, Slots* slots)

namespace {

// Pops a value and pushes it back without its expression.
jint stripInt(Slots* slots)
{
    return stackNative([&] {
        // The pop leaves the expression in the slot; the push clears it and stores the same value
        // again, so only the expression is lost.
        pushInt(slots, popInt(slots));
        return 0;
    });
}

jint stripRef(Slots* slots)
{
    return stackNative([&] {
        pushRef(slots, popRef(slots));
        return 0;
    });
}

// Pops a value and pushes whether it had an expression.
jint hadExpr(Slots* slots)
{
    return stackNative([&] {
        drop(slots);
        // The argument is evaluated before pushBool clears this very slot, so the answer is about
        // the popped value.
        pushBool(slots, argExpr(slots, 0) != nullptr);
        return 0;
    });
}

jint setJavaIntSet(Slots* slots)
{
    return stackNative([&] {
        Object* set = popRef(slots);
        jint v = popInt(slots);
        pushInt(slots, v);
        // Attached after the push, because pushInt would clear it. A stack that has no expression
        // storage yet gets it in attach.
        attachTop(slots, new ExprSetJavaInt(NODE_TypeInt, set));
        return 0;
    });
}

jint isNode(Slots* slots, Expr* node)
{
    return stackNative([&] {
        drop(slots);
        Expr* e = argExpr(slots, 0);
        // A match means the very same node object, not an equal one; a value without an expression
        // answers false.
        pushBool(slots, e && e->code() == ExprNullness::CLASS_CODE && e == node);
        return 0;
    });
}

jint pushNode(Slots* slots, Expr* node)
{
    return stackNative([&] {
        // The concrete value is null for either node, NODE_nonnull included; only the attached
        // expression tells them apart.
        pushRef(slots, nullptr);
        attachTop(slots, node);
        return 0;
    });
}

jint makeSymbolicOfClass(Slots* slots)
{
    return stackNative([&] {
        // The class name is popped before pushPair reserves its slot, so one name is replaced by
        // one object and top ends where it began.
        pushPair(slots, ExprSymbolic::make(popClassByName(slots)));
        return 0;
    });
}

jint makeRestrictedInt(Slots* slots, Expr* range)
{
    return stackNative([&] {
        pushRestrictedInt(slots, range);
        return 0;
    });
}

jint setVariableName(Slots* slots)
{
    return stackNative([&] {
        Object* name = popRef(slots);
        drop(slots);
        Expr* e = argExpr(slots, 0);
        // Only a symbolic variable can take a name; a concrete value or another kind of expression
        // is passed over silently. A null name marks the variable's name as unknown. Both
        // arguments are popped and nothing is pushed.
        if (e && e->instanceof (ExprSymbolic::CLASS_CODE)) {
            auto* variable = static_cast<ExprSymbolic*>(e);
            if (name)
                variable->setVariableName(textOf(name));
            else
                variable->setVariableNameUnknown();
        }
        return 0;
    });
}

// Pushes the value of field f of object o with the field's expression.
void pushField(Slots* slots, Object* o, Field* f)
{
    // Room is made for one slot and one is copied, so f must be a single-slot field. Both o and f
    // are dereferenced unchecked; callers test them first.
    reserve(slots, 1);
    clearTop(slots, 1);
    slots->copy(slots->top, o->fields, f->index, 1);
    ++slots->top;
}

}  // namespace

SE_NATIVE(setSymbolicSlot_1Object)
{
    return stackNative([&] {
        Object* set = popRef(slots);
        Object* v = popRef(slots);
        pushRef(slots, v);
        attachTop(slots, new ExprSetJavaObject(NODE_TypeRef, set));
        return 0;
    });
}

SE_NATIVE(setSymbolicSlot_1int) { return setJavaIntSet(slots); }
SE_NATIVE(setSymbolicSlot_1boolean) { return setJavaIntSet(slots); }
SE_NATIVE(make_1int_1positive) { return makeRestrictedInt(slots, NODE_Expr_0_PINF_int); }
SE_NATIVE(make_1int_1negative) { return makeRestrictedInt(slots, NODE_Expr_NEGATIVE_int); }

SE_NATIVE(make_1int_1specific)
{
    return stackNative([&] {
        jint v = popInt(slots);
        auto* e = new ExprSymbolicInt(NODE_TypeInt, NODE_Expr_ANY_int);
        e->setSpecific(v);
        // The concrete value is read back from the expression, so that the slot and the variable
        // agree on the specific value. The slot just pushed, top - 1, then receives the
        // expression.
        pushInt(slots, e->getSpecific());
        ExprSymbolic::setSymbolicSlot(slots, slots->top - 1, e);
        return 0;
    });
}

SE_NATIVE(make_1int) { return KV::makeInt(slots); }
SE_NATIVE(make_1int_1set) { return KV::makeIntSet(slots); }
SE_NATIVE(makeIntLb) { return KV::makeIntLb(slots); }
SE_NATIVE(makeIntUb) { return KV::makeIntUb(slots); }

SE_NATIVE(make_1char) { return KV::makeChar(slots); }

SE_NATIVE(make_1charArray)
{
    return stackNative([&] {
        pushPair(slots, new ExprSymbolicCharArray());
        return 0;
    });
}

SE_NATIVE(make_1Object) { return makeSymbolicOfClass(slots); }
SE_NATIVE(make_1ObjectArray) { return makeSymbolicOfClass(slots); }

SE_NATIVE(makeSymbolicMainArgs)
{
    return stackNative([&] {
        pushPair(slots, QLA::makeSymbolicMainArgs());
        return 0;
    });
}

SE_NATIVE(strip__I) { return stripInt(slots); }
SE_NATIVE(strip__Z) { return stripInt(slots); }
// Clears the slot's expression and leaves the object itself alone, unlike strip of an Object
// below.
SE_NATIVE(stripSymbolicSlot) { return stripRef(slots); }

SE_NATIVE(strip__Ljava_lang_Object_2)
{
    return stackNative([&] {
        Object* o = popRef(slots);
        // Two things are stripped: dropSymbolic works on the object, and the push then clears the
        // slot's expression. Null has no object part, so only its slot is cleared.
        if (o)
            o->dropSymbolic();
        pushRef(slots, o);
        return 0;
    });
}

SE_NATIVE(isSymbolic__I) { return hadExpr(slots); }
SE_NATIVE(isSymbolic__Z) { return hadExpr(slots); }
SE_NATIVE(hasSymbolicSlot) { return hadExpr(slots); }

SE_NATIVE(isSymbolic__Ljava_lang_Object_2)
{
    return stackNative([&] {
        Object* o = popRef(slots);
        // Both the slot's expression and the object take part in the answer, whereas
        // hasSymbolicSlot looks at the slot alone.
        pushBool(slots, QLA::isSymbolic(argExpr(slots, 0), o));
        return 0;
    });
}

SE_NATIVE(isSymbolicObject)
{
    return stackNative([&] {
        Object* o = popRef(slots);
        // An object counts as symbolic when its class has a _core field, declared or inherited,
        // and that field holds null. Null and objects of classes without the field answer false.
        bool symbolic = false;
        if (o) {
            jclass cls = env->GetObjectClass(asJava(o));
            jfieldID core = env->GetFieldID(cls, "_core", "Ljava/lang/Object;");
            // A failed GetFieldID leaves a NoSuchFieldError pending. It is cleared because a
            // missing field is an ordinary answer here and must not surface in the Java caller.
            if (core)
                symbolic = env->GetObjectField(asJava(o), core) == nullptr;
            else if (env->ExceptionCheck())
                env->ExceptionClear();
        }
        pushBool(slots, symbolic);
        return 0;
    });
}

SE_NATIVE(is_1NODE_1null) { return isNode(slots, NODE_null); }
SE_NATIVE(is_1NODE_1nonnull) { return isNode(slots, NODE_nonnull); }
SE_NATIVE(NODE_1null) { return pushNode(slots, NODE_null); }
SE_NATIVE(NODE_1nonnull) { return pushNode(slots, NODE_nonnull); }

SE_NATIVE(copySymbolicSlot)
{
    return stackNative([&] {
        drop(slots);
        Object* x = popRef(slots);
        // With two arguments on the stack top falls from 2 to 0, leaving x in slot 0 and y's
        // expression in slot 1. It is read now because the push moves top and so shifts the
        // offset.
        Expr* ye = argExpr(slots, 1);
        pushRef(slots, x);
        // The push has already cleared x's own expression, so x ends up without one if y had none
        // or flag_symb is off.
        if (flag_symb)
            attachTop(slots, ye);
        return 0;
    });
}

SE_NATIVE(copySymbolicFieldsSlot)
{
    return stackNative([&] {
        Object* b = popRef(slots);
        Object* a = popRef(slots);
        Object::copySymbolicFieldsSlot(a, b);
        return 0;
    });
}

SE_NATIVE(setVariableName__Ljava_lang_Object_2Ljava_lang_String_2) { return setVariableName(slots); }
SE_NATIVE(setVariableName__ILjava_lang_String_2) { return setVariableName(slots); }

SE_NATIVE(setNonnullSymbolicComponents)
{
    return stackNative([&] {
        drop(slots);
        // Sets the lowest flag bit in the expression object itself, so other slots holding the
        // same expression see the change too. Nothing is pushed back.
        if (Expr* e = argExpr(slots, 0))
            e->flags |= 1;
        return 0;
    });
}

SE_NATIVE(_1int)
{
    return stackNative([&] {
        jint v = popInt(slots);
        // An expression's own int replaces the concrete value; without one v is returned
        // unchanged. Either way the result carries no expression.
        if (Expr* e = argExpr(slots, 0))
            v = e->_int();
        pushInt(slots, v);
        return 0;
    });
}

SE_NATIVE(fix)
{
    return stackNative([&] {
        jint v = popInt(slots);
        // Acts on the expression, while the value returned is the concrete one popped before,
        // pushed without the expression.
        if (Expr* e = argExpr(slots, 0))
            e->fix();
        pushInt(slots, v);
        return 0;
    });
}

SE_NATIVE(is_1ExprConstantInt)
{
    return stackNative([&] {
        drop(slots);
        Expr* e = argExpr(slots, 0);
        // code() must match exactly; instanceof, as used in isAnyButZero, also accepts derived
        // classes.
        pushBool(slots, e && e->code() == ExprConstantInt::CLASS_CODE);
        return 0;
    });
}

SE_NATIVE(isAnyButZero)
{
    return stackNative([&] {
        drop(slots);
        Expr* e = argExpr(slots, 0);
        bool result = false;
        // Concrete values and expressions that are not sets skip this block and answer false.
        if (e && e->instanceof (ExprSet::CLASS_CODE)) {
            // Only an integer set can answer; another set is reported and answers false.
            if (e->code() != ExprSetInt::CLASS_CODE)
                nyi(e->name(), "SE.cpp", 134);
            else
                result = static_cast<ExprSetInt*>(e)->isAnyButZero();
        }
        pushBool(slots, result);
        return 0;
    });
}

SE_NATIVE(getStringValue)
{
    return stackNative([&] {
        // The field is looked up once and shared by later calls. A lookup that finds nothing
        // leaves the cache null, so the next call tries again.
        static std::atomic<Field*> cached{nullptr};
        Object* s = popRef(slots);
        Field* value = cached.load();
        if (!value)
            if (Class* string = findClass("java/lang/String", nullptr, true))
                cached.store(value = string->findField("value", "[C"));
        if (s && value)
            pushField(slots, s, value);
        else
            pushRef(slots, nullptr);
        return 0;
    });
}

SE_NATIVE(getStringTokenizerStr)
{
    return stackNative([&] {
        Object* t = popRef(slots);
        // Looked up in the object's own class on each call. A null object, a missing class and a
        // missing field all end in the report and a null result.
        Field* str = t && t->clazz ? t->clazz->findField("str", nullptr) : nullptr;
        if (!str) {
            nyi(t && t->clazz ? t->clazz->name : nullptr, "SE.cpp", 1078);
            pushRef(slots, nullptr);
            return 0;
        }
        // A symbolic field first gets its concrete reference from its expression, so that
        // pushField copies the reference the expression stands for.
        if (Expr* e = t->fields->expr(str->index))
            t->fields->store_ref(str->index, e->_ref());
        pushField(slots, t, str);
        return 0;
    });
}

SE_NATIVE(show__Ljava_lang_Object_2)
{
    return stackNative([&] {
        Object* o = popRef(slots);
        // Read straight after the pop; nothing is pushed, so the native leaves the stack one slot
        // lower.
        Expr* e = argExpr(slots, 0);
        _u_sepLine(stdout);
        if (o)
            o->show();
        else
            _u_printf("0x0\n");
        _u_printf("symbolic_slot = ");
        if (e)
            e->show();
        else
            _u_printf("0x0");
        _u_printf("\n");
        _u_sepLine(stdout);
        return 0;
    });
}

SE_NATIVE(show__I)
{
    return stackNative([&] {
        jint v = popInt(slots);
        Expr* e = argExpr(slots, 0);
        _u_printf("slot_I = [%d", v);
        // A concrete 3 prints as "slot_I = [3]"; an expression adds its text after a bar, and a
        // symbolic variable adds a second part.
        if (e) {
            _u_printf("|%s", e->shows());
            if (e->instanceof (ExprSymbolic::CLASS_CODE))
                _u_printf("|%s", static_cast<ExprSymbolic*>(e)->showsVariable());
        }
        _u_printf("]\n");
        return 0;
    });
}

SE_NATIVE(show__Z)
{
    return stackNative([&] {
        jint v = popInt(slots);
        Expr* e = argExpr(slots, 0);
        _u_sepLine(stdout);
        _u_printf("Symbolic.show ():\n");
        // The bar is printed even without an expression, so a concrete 1 gives "[1|]".
        _u_printf("[%d|%s]\n", v, e ? e->shows() : "");
        _u_sepLine(stdout);
        return 0;
    });
}

// Leaves the operand stack untouched.
SE_NATIVE(SRS) { return 0; }
