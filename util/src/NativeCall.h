// Shorthand for the body of a Java native of this library: runs the statements under the native-call
// policy (a u_Error becomes NativeCodeException, the native returns the zero value of its type).
// Needs `env` in scope.
#pragma once

#include <jni.h>

#include "JU.h"
#include "u_Error.h"
#include "u_Handles.h"

#define U_NATIVE(Result, ...) return _u_runNative<Result>(env, __FILE__, __LINE__, [&]() -> Result { __VA_ARGS__ })

#define U_NATIVE_VOID(...) _u_runNativeVoid(env, __FILE__, __LINE__, [&]() { __VA_ARGS__ })

inline jboolean u_jboolean(bool value) { return value ? JNI_TRUE : JNI_FALSE; }

// A size or count that a Java int receives: saturated at INT_MAX.
template <class T> jint u_saturatedJint(T value)
{
    return value > static_cast<T>(0x7fffffff) ? 0x7fffffff : static_cast<jint>(value);
}
