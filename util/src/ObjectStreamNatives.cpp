// Natives of COM.velmoria.util.cobj.u_ObjectInput and u_ObjectOutput: Java reads and writes primitive
// fields of stored records through a reader or writer held as a registry handle.
#include <climits>
#include <memory>

#include "NativeCall.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"

namespace {

// The reader or writer of a handle, held for the rest of the native call.
u_Held<u_ObjectInput> reader(jint handle)
{
    u_Held<u_ObjectInput> in = u_Handles::use<u_ObjectInput>(handle);
    // An empty hold becomes a u_Error here, so the natives below can use the result with -> and no
    // test of their own. U_NATIVE turns the error into NativeCodeException and returns zero, so
    // Java sees the exception and not the 0.
    if (!in)
        _u_error("%s", "u_ObjectInput: null handle");
    return in;
}

// The same rule as reader, for writer handles: the result is never empty when it is returned.
u_Held<u_ObjectOutput> writer(jint handle)
{
    u_Held<u_ObjectOutput> out = u_Handles::use<u_ObjectOutput>(handle);
    if (!out)
        _u_error("%s", "u_ObjectOutput: null handle");
    return out;
}

// The text is returned by value and lasts until the end of the caller's full expression, which
// covers the constructor or make call that reads it.
JavaText requiredPath(JNIEnv* env, jstring path)
{
    JavaText text(env, path);
    if (text == nullptr)
        _u_error("%s", "null path");
    return text;
}

// The array must hold the n bytes asked for.
void checkArray(JNIEnv* env, jbyteArray bytes, jint n)
{
    // A negative count is refused, a zero count passes even with a null array, and a positive
    // count needs an array at least that long. With n = 4, an array of 3 raises and one of 10
    // passes. The null test must stay before GetArrayLength, which may not be given null.
    if (n < 0 || (n > 0 && (bytes == nullptr || env->GetArrayLength(bytes) < n))) {
        _u_error("%s", "byte array shorter than the count");
    }
}

}  // namespace

extern "C" {

// --- reader ----------------------------------------------------------------------------------------

JNIEXPORT jint JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_init0(JNIEnv* env, jclass, jstring path)
{
    // A null path raises before the constructor body runs, so no handle is registered for it.
    U_NATIVE(jint, return u_Handles::put(new u_ObjectInput(requiredPath(env, path))););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_make0(JNIEnv* env, jclass, jstring path,
                                                                        jboolean testCases)
{
    U_NATIVE(jint, return u_Handles::put(u_ObjectInput::make(requiredPath(env, path), testCases)););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_readInt0(JNIEnv* env, jclass, jint h)
{
    // The hold is a temporary that lasts to the end of the full expression, so the reader stays
    // held while readInt runs. The other one-line natives below rely on the same lifetime.
    U_NATIVE(jint, return reader(h)->readInt(););
}

JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_readBool0(JNIEnv* env, jclass, jint h)
{
    U_NATIVE(jboolean, return u_jboolean(reader(h)->readBool()););
}

JNIEXPORT jlong JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_readLong0(JNIEnv* env, jclass, jint h)
{
    U_NATIVE(jlong, return reader(h)->readLong(););
}

JNIEXPORT jfloat JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_readFloat0(JNIEnv* env, jclass, jint h)
{
    U_NATIVE(jfloat, return reader(h)->readFloat(););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_readByte0(JNIEnv* env, jclass, jint h)
{
    U_NATIVE(jint, return reader(h)->readByte(););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_readPointer0(JNIEnv* env, jclass, jint h)
{
    // The cast keeps the 32 bits: 0xffffffff reaches Java as -1, and writePointer0 casts -1 back
    // to 0xffffffff.
    U_NATIVE(jint, return static_cast<jint>(reader(h)->readPointer()););
}

JNIEXPORT jstring JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_readCharp0(JNIEnv* env, jclass, jint h)
{
    // A null text comes back to Java as a null string, not as an empty one.
    U_NATIVE(jstring, return JU::makeJavaString(env, reader(h)->readCharp()););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_readBytes0(JNIEnv* env, jclass, jint h, jint n,
                                                                             jbyteArray bytes)
{
    // After checkArray a null array can only mean n == 0, so the early readBytes call has nothing
    // to store. When the elements cannot be had, the VM has left its own exception pending and 0
    // is returned. On success, release mode 0 copies the bytes back into the Java array and frees
    // the buffer.
    U_NATIVE(
        jint, auto in = reader(h); checkArray(env, bytes, n); if (bytes == nullptr) return in->readBytes(n, nullptr);
        jbyte* elements = env->GetByteArrayElements(bytes, nullptr); if (elements == nullptr) return 0; int count = 0;
        try { count = in->readBytes(n, reinterpret_cast<char*>(elements)); } catch (...) {
            // The elements must be released before the error leaves the native, or the buffer
            // would stay allocated or pinned. JNI_ABORT skips the copy back, so bytes read into a
            // copy before the failure do not reach the Java array.
            env->ReleaseByteArrayElements(bytes, elements, JNI_ABORT);
            throw;
        } env->ReleaseByteArrayElements(bytes, elements, 0);
        return count;);
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_close0(JNIEnv* env, jclass, jint h)
{
    U_NATIVE_VOID(reader(h)->close(););
}

JNIEXPORT jstring JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_getErrorMessage0(JNIEnv* env, jclass, jint h)
{
    U_NATIVE(jstring, return JU::makeJavaString(env, reader(h)->getErrorMessage()););
}

JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_eof0(JNIEnv* env, jclass, jint h)
{
    U_NATIVE(jboolean, return u_jboolean(reader(h)->eof()););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_setDebugFile0(JNIEnv* env, jclass, jint h,
                                                                                jstring path)
{
    // Unlike the path of init0, this one does not go through requiredPath, so a null path raises
    // no "null path" error here.
    U_NATIVE_VOID(reader(h)->setDebugFile(JavaText(env, path)););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectInput_log0(JNIEnv* env, jclass, jint, jstring)
{
    // Handle and text are ignored, so even a null handle raises nothing.
    U_NATIVE_VOID();
}

// --- writer ----------------------------------------------------------------------------------------

JNIEXPORT jint JNICALL Java_COM_velmoria_util_cobj_u_1ObjectOutput_init0(JNIEnv* env, jclass, jstring path,
                                                                         jboolean testCases)
{
    U_NATIVE(jint, return u_Handles::put(new u_ObjectOutput(requiredPath(env, path), testCases)););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectOutput_writeInt0(JNIEnv* env, jclass, jint h, jint value)
{
    U_NATIVE_VOID(writer(h)->writeInt(value););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectOutput_writeBool0(JNIEnv* env, jclass, jint h,
                                                                              jboolean value)
{
    // A nonzero jboolean counts as true, whatever its value.
    U_NATIVE_VOID(writer(h)->writeBool(value != JNI_FALSE););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectOutput_writeLong0(JNIEnv* env, jclass, jint h, jlong value)
{
    U_NATIVE_VOID(writer(h)->writeLong(value););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectOutput_writeFloat0(JNIEnv* env, jclass, jint h,
                                                                               jfloat value)
{
    U_NATIVE_VOID(writer(h)->writeFloat(value););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectOutput_writeByte0(JNIEnv* env, jclass, jint h, jint value)
{
    U_NATIVE_VOID(writer(h)->writeByte(value););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectOutput_writePointer0(JNIEnv* env, jclass, jint h,
                                                                                 jint value)
{
    // The inverse of the cast in readPointer0: a negative Java int is written as the unsigned
    // value with the same bits.
    U_NATIVE_VOID(writer(h)->writePointer(static_cast<uint32_t>(value)););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectOutput_writeCharp0(JNIEnv* env, jclass, jint h,
                                                                               jstring text)
{
    // The converted text lives until writeCharp has returned.
    U_NATIVE_VOID(writer(h)->writeCharp(JavaText(env, text)););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectOutput_writeBytes0(JNIEnv* env, jclass, jint h,
                                                                               jbyteArray bytes, jint n)
{
    // The handle and the count are checked even when there is nothing to write. A zero count then
    // returns before the array is touched, so a null array is accepted with it; past that point
    // the array is known to be non-null. Only the first n elements are written, and a longer array
    // is fine.
    U_NATIVE_VOID(
        auto out = writer(h); checkArray(env, bytes, n); if (n == 0) return;
        jbyte* elements = env->GetByteArrayElements(bytes, nullptr); if (elements == nullptr) return;
        try { out->writeBytes(reinterpret_cast<const char*>(elements), n); } catch (...) {
            // The array was only read, so both the failure path and the normal one release with
            // JNI_ABORT: the buffer is freed and nothing is copied back.
            env->ReleaseByteArrayElements(bytes, elements, JNI_ABORT);
            throw;
        } env->ReleaseByteArrayElements(bytes, elements, JNI_ABORT););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectOutput_close0(JNIEnv* env, jclass, jint h)
{
    U_NATIVE_VOID(writer(h)->close(););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectOutput_setDebugFile0(JNIEnv* env, jclass, jint h,
                                                                                 jstring path)
{
    U_NATIVE_VOID(writer(h)->setDebugFile(JavaText(env, path)););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_cobj_u_1ObjectOutput_log0(JNIEnv* env, jclass, jint, jstring)
{
    // As with the reader's log0, the arguments are ignored and no handle is looked up.
    U_NATIVE_VOID();
}

}  // extern "C"
