// Test-only natives of qlatest.Peers that reach JU and SharedObject::toJava from Java, so the peers of
// shared objects and the string routines are checked in a real JVM.
#include <jni.h>

#include "JU.h"
#include "NativeCall.h"
#include "SharedObject.h"
#include "u_Array.h"

namespace {

// A shared object whose Java class does not exist: its peer cannot be made.
class GhostObject : public MsgRunResults {
public:
    GhostObject() : MsgRunResults(false) { }
    const char* javaClassname() override { return "COM/velmoria/util/Ghost"; }
};

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_qlatest_Peers_newRunResults(JNIEnv* env, jclass, jboolean flag)
{
    U_NATIVE(jint, return u_Handles::put(new MsgRunResults(flag != JNI_FALSE)););
}

JNIEXPORT jint JNICALL Java_qlatest_Peers_newGhost(JNIEnv* env, jclass)
{
    U_NATIVE(jint, return u_Handles::put(new GhostObject()););
}

JNIEXPORT jobject JNICALL Java_qlatest_Peers_toJava(JNIEnv* env, jclass, jint handle)
{
    U_NATIVE(jobject, return static_cast<jobject>(u_Handles::use<u_Object>(handle)->toJava(env)););
}

JNIEXPORT jboolean JNICALL Java_qlatest_Peers_sameText(JNIEnv* env, jclass, jstring a, jstring b)
{
    U_NATIVE(jboolean, return u_jboolean(JU::getCString(env, a) == JU::getCString(env, b)););
}

JNIEXPORT jstring JNICALL Java_qlatest_Peers_latin1(JNIEnv* env, jclass)
{
    U_NATIVE(jstring, return JU::makeJavaString(env, "caf\xe9"););
}

JNIEXPORT jstring JNICALL Java_qlatest_Peers_mangle(JNIEnv* env, jclass, jstring name)
{
    U_NATIVE(jstring, return JU::makeJavaString(env, _u_mangle_symbol_name(JU::getCString(env, name))););
}

JNIEXPORT jobject JNICALL Java_qlatest_Peers_holderOf(JNIEnv* env, jclass, jint value)
{
    U_NATIVE(jobject, jclass cls = JU::find0(env, "qlatest/Holder"); jmethodID ctor = JU::findCtor(env, cls, "()V");
             jfieldID field = JU::findNative(env, cls);
             return JU::makeJavaObject(env, cls, ctor, field, new u_Integer(value)););
}

JNIEXPORT jint JNICALL Java_qlatest_Peers_intValue(JNIEnv* env, jclass, jint handle)
{
    U_NATIVE(jint, return u_Handles::use<u_Integer>(handle)->intValue(););
}

}  // extern "C"
