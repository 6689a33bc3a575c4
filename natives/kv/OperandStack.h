// The calling forms of the natives that the symbolic machine runs: popping arguments from and pushing
// results onto its operand stack with their symbolic expressions, the boundary that keeps every failure
// out of the machine's frames, and the reports the natives make with their fixed source positions.
#pragma once

#include "qlavm/Machine.h"

#include "u_Error.h"

#include <jni.h>

#include <exception>

#define KV_EXPORT extern "C" JNIEXPORT

namespace kv {

// Pops the last argument without reading it.
inline void drop(Slots* s)
{
    if (s->top <= 0)
        _u_error("operand stack underflow");
    --s->top;
}

// Pops the last argument; the argument's expression stays readable at the new top.
inline jint popInt(Slots* s)
{
    if (s->top <= 0)
        _u_error("operand stack underflow");
    --s->top;
    return s->load_int(s->top);
}

inline Object* popRef(Slots* s)
{
    if (s->top <= 0)
        _u_error("operand stack underflow");
    --s->top;
    return s->load_ref(s->top);
}

// popInt or popRef by the type of the value.
template <class Value> Value pop(Slots* s);
template <> inline jint pop<jint>(Slots* s) { return popInt(s); }
template <> inline Object* pop<Object*>(Slots* s) { return popRef(s); }

// The expression of the slot at index top + offset (the popped arguments), null without one.
inline Expr* argExpr(Slots* s, int offset) { return s->expr(s->top + offset); }

// Refuses a push of n slots beyond the operand stack.
inline void reserve(Slots* s, int n)
{
    if (s->top < 0 || s->top > s->size - n)
        _u_error("operand stack overflow");
}

inline void clearTop(Slots* s, int n)
{
    if (s->symb)
        for (int i = 0; i < n; ++i)
            s->setExpr(s->top + i, nullptr);
}

inline void pushInt(Slots* s, jint v)
{
    reserve(s, 1);
    clearTop(s, 1);
    s->store_int(s->top, v);
    ++s->top;
}

inline void pushBool(Slots* s, bool v) { pushInt(s, v ? 1 : 0); }

inline void pushRef(Slots* s, Object* o)
{
    reserve(s, 1);
    clearTop(s, 1);
    s->store_ref(s->top, o);
    ++s->top;
}

inline void pushLong(Slots* s, jlong v)
{
    reserve(s, 2);
    clearTop(s, 2);
    s->store_long(s->top, v);
    s->top += 2;
}

inline void pushFloat(Slots* s, jfloat v)
{
    reserve(s, 1);
    clearTop(s, 1);
    s->store_float(s->top, v);
    ++s->top;
}

// Pushes an expression's concrete value with the expression (the machine's pushPair).
inline void pushPair(Slots* s, Expr* e)
{
    reserve(s, 1);
    s->pushPair(e);
}

// Attaches e to slot i; a null expression is never attached.
inline void attach(Slots* s, int i, Expr* e)
{
    if (!e)
        return;
    if (!s->symb)
        s->allocate_symb();
    s->setExpr(i, e);
}

// Attaches e to the value pushed last.
inline void attachTop(Slots* s, Expr* e) { attach(s, s->top - 1, e); }

// The text of a machine string, null for null.
inline const char* textOf(Object* string) { return string ? static_cast<String*>(string)->toCString() : nullptr; }

// The class loader of the Java method that called the native.
inline ClassLoader* callerLoader()
{
    Frame* frame = Frame::current();
    return frame ? frame->classLoader() : nullptr;
}

// Pops a class name and finds the class through the caller's class loader.
inline Class* popClassByName(Slots* s)
{
    const char* name = textOf(popRef(s));
    return findClass(name, callerLoader(), true);
}

inline Object* asObject(jobject o) { return reinterpret_cast<Object*>(o); }
inline jobject asJava(Object* o) { return reinterpret_cast<jobject>(o); }

// The integer set [lower, upper]; a null bound is the open end. The set's type is the lower bound's
// (the upper one's without a lower bound).
Expr* intSet(Expr* lower, Expr* upper);

// Pushes a new symbolic int of any value restricted to set, with pushPair.
void pushRestrictedInt(Slots* slots, Expr* set);

// Reports that keep the source positions the machine's users know these natives by.
inline void nyi(const char* message, const char* file, int line) { u_Error::mess("NYI", message, file, line, 0, 0, 0); }
inline void fnyi(const char* message, const char* file, int line)
{
    u_Error::mess("FNYI", message, file, line, 1, 0, 0);
}
inline void failedAssert(const char* message, const char* file, int line)
{
    u_Error::mess("ASSERT", message, file, line, 1, 0, 0);
}

// Reports what escaped a native as "ERROR: <text>"; never throws.
void reportEscaped(const char* text) noexcept;

// Runs a native's body; no exception leaves it. A failure is reported and the zero value returned.
template <class Result, class Body> Result boundary(Body&& body) noexcept
{
    try {
        return body();
    } catch (const u_Error& error) {
        reportEscaped(error.getMessage());
    } catch (const std::exception& error) {
        reportEscaped(error.what());
    } catch (...) {
        reportEscaped("unknown exception in a native of the symbolic machine");
    }
    return Result{};
}

// The operand-stack form: the body returns the native's int result.
template <class Body> jint stackNative(Body&& body) noexcept { return boundary<jint>(body); }

template <class Body> void voidNative(Body&& body) noexcept
{
    boundary<int>([&]() {
        body();
        return 0;
    });
}

}  // namespace kv
