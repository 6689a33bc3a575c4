// Natives of COM.velmoria.util.JB: start-up of the results store and every folder, path and generated name
// the Java side asks for. Null folder and work arguments mean the current folder and the global work
// directory.
#include <jni.h>

#include "JB.h"
#include "LibTUtil.h"
#include "NativeCall.h"
#include "u_Array.h"
#include "u_File.h"
#include "u_String.h"

namespace {

// A Java text for the length of the native call (the services intern what they keep).
JavaText text(JNIEnv* env, jstring s) { return JavaText(env, s); }

jstring java(JNIEnv* env, const char* s) { return JU::makeJavaString(env, s); }

}  // namespace

// A new Java String[] whose element k is a global reference to the text of the array's element k.
jobjectArray convert_to_java_StringArray(JNIEnv* env, u_Array* strings)
{
    // A null array gives a null result rather than an empty Java array, so the two cases stay
    // distinguishable in Java.
    if (strings == nullptr)
        return nullptr;
    // When the lookup fails, JNI leaves a Java exception pending, and the null returned here lets
    // it surface in the Java caller.
    jclass stringClass = env->FindClass("java/lang/String");
    if (stringClass == nullptr)
        return nullptr;
    // The slots start out as null. If the allocation fails, the loop condition stops at once and
    // null is returned, again with an exception pending.
    jobjectArray result = env->NewObjectArray(strings->size(), stringClass, nullptr);
    for (int k = 0; result && k < strings->size(); ++k) {
        jstring element = JU::makeJavaString(env, u_Object::shows(strings->at(k)));
        env->SetObjectArrayElement(result, k, env->NewGlobalRef(element));
    }
    return result;
}

// The pasted symbol is the name under which the JVM looks up the native, so it must match the Java
// method name exactly; JNI would want an underscore in that name written as _1. The macro fixes
// the return type to jstring, which is why natives returning something else spell out their
// signature.
#define JB_NATIVE(name) JNIEXPORT jstring JNICALL Java_COM_velmoria_util_JB_##name

extern "C" {

JNIEXPORT void JNICALL Java_COM_velmoria_util_JB_nativeClinit(JNIEnv* env, jclass)
{
    // Asking for the results folder with a null work directory also settles the global work
    // directory: if none is set by then, it becomes the user directory, and a later
    // JB::setGlobalWorkDir() is refused.
    U_NATIVE_VOID(LibTUtil::clinit(); _u_createDirectory_chk(JB::resultsDir(nullptr));
                  JB::_verbose.out(".java: nativeClinit\n"););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_JB_setInstallationDir(JNIEnv* env, jclass, jstring dir)
{
    // JB interns the text, so the stored directory outlives the temporary made here. It replaces
    // one that was found or set earlier.
    U_NATIVE_VOID(JB::setInstallationDir(text(env, dir)););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_JB_setFlagResults0(JNIEnv* env, jclass, jstring folder)
{
    U_NATIVE_VOID(JB::setFlagResults(text(env, folder)););
}

JB_NATIVE(getFlagResults)(JNIEnv* env, jclass) { U_NATIVE(jstring, return java(env, JB::getFlagResults());); }

JB_NATIVE(installationDir)(JNIEnv* env, jclass) { U_NATIVE(jstring, return java(env, JB::installationDir());); }

JB_NATIVE(userDir)(JNIEnv* env, jclass) { U_NATIVE(jstring, return java(env, JB::userDir());); }

JB_NATIVE(resultsDir0)(JNIEnv* env, jclass, jstring work)
{
    // The temporary from text() lives until the end of the full expression, which covers both the
    // path computation and the conversion by java(). The natives below rely on the same rule.
    U_NATIVE(jstring, return java(env, JB::resultsDir(text(env, work))););
}

JB_NATIVE(resultsDirForClass)(JNIEnv* env, jclass, jstring className, jstring folder, jstring work)
{
    U_NATIVE(jstring,
             return java(env, JB::resultsDirForClass(text(env, className), text(env, folder), text(env, work))););
}

JB_NATIVE(sreportPath)(JNIEnv* env, jclass, jstring className)
{
    // Passing false asks for the full path inside the class's results folder, not the short
    // "kovra/..." form.
    U_NATIVE(jstring, return java(env, JB::sreportPath(text(env, className), false)););
}

JB_NATIVE(resultsDirForFolder)(JNIEnv* env, jclass, jstring folder)
{
    // The null work directory lets a folder such as "/abs" or "./out" come back unchanged; given a
    // work directory, JB would place it below that directory's results folder.
    U_NATIVE(jstring, return java(env, JB::resultsDirForFolder(text(env, folder), nullptr)););
}

JB_NATIVE(scriptsDir)(JNIEnv* env, jclass) { U_NATIVE(jstring, return java(env, JB::scriptsDir());); }

JB_NATIVE(sstcPath)(JNIEnv* env, jclass, jstring className, jstring prefix, jstring work)
{
    // The prefix goes in front of the file name: "p_" gives "p_stc", and a null prefix gives
    // "stc".
    U_NATIVE(jstring, return java(env, JB::sstcPath(text(env, className), text(env, prefix), text(env, work))););
}

JB_NATIVE(skv0Path)(JNIEnv* env, jclass, jstring className, jstring folder, jstring work)
{
    U_NATIVE(jstring, return java(env, JB::skv0Path(text(env, className), text(env, folder), text(env, work))););
}

JB_NATIVE(stkvPath)(JNIEnv* env, jclass, jstring className, jstring folder, jstring work)
{
    U_NATIVE(jstring, return java(env, JB::stkvPath(text(env, className), text(env, folder), text(env, work))););
}

JB_NATIVE(smetricsPath)(JNIEnv* env, jclass, jstring className, jstring folder, jstring work)
{
    U_NATIVE(jstring, return java(env, JB::smetricsPath(text(env, className), text(env, folder), text(env, work))););
}

JB_NATIVE(stkvRulesOffPath)(JNIEnv* env, jclass, jstring x, jstring work)
{
    U_NATIVE(jstring, return java(env, JB::stkvRulesOffPath(text(env, x), text(env, work))););
}

JB_NATIVE(stkvOvrcPath)(JNIEnv* env, jclass, jstring x, jstring work)
{
    U_NATIVE(jstring, return java(env, JB::stkvOvrcPath(text(env, x), text(env, work))););
}

JB_NATIVE(stcPlainClassName)(JNIEnv* env, jclass, jstring prefix, jstring className)
{
    U_NATIVE(jstring, return java(env, JB::stcPlainClassName(text(env, prefix), text(env, className))););
}

JB_NATIVE(stcPathTo)(JNIEnv* env, jclass, jstring sub, jstring className, jstring prefix, jstring suffix, jstring work)
{
    // The work argument has an effect just when the test-case folder has not been fixed yet; see
    // JB::stcDir().
    U_NATIVE(jstring, return java(env, JB::stcPathTo(text(env, sub), text(env, className), text(env, prefix),
                                                     text(env, suffix), text(env, work))););
}

JB_NATIVE(stcMethodName)(JNIEnv* env, jclass) { U_NATIVE(jstring, return java(env, JB::stcMethodName());); }

JB_NATIVE(stcClassInitializationID)(JNIEnv* env, jclass)
{
    U_NATIVE(jstring, return java(env, JB::stcClassInitializationID()););
}

JB_NATIVE(stcExplicitTestCasesID)(JNIEnv* env, jclass)
{
    U_NATIVE(jstring, return java(env, JB::stcExplicitTestCasesID()););
}

JB_NATIVE(stcMethodInputsID)(JNIEnv* env, jclass) { U_NATIVE(jstring, return java(env, JB::stcMethodInputsID());); }

JB_NATIVE(stcRestrictedInputsID)(JNIEnv* env, jclass)
{
    U_NATIVE(jstring, return java(env, JB::stcRestrictedInputsID()););
}

JB_NATIVE(stcExplicitTestCaseID)(JNIEnv* env, jclass, jint n)
{
    U_NATIVE(jstring, return java(env, JB::stcExplicitTestCaseID(n)););
}

JB_NATIVE(stcPrePostConditionID)(JNIEnv* env, jclass, jstring a, jstring b)
{
    // The first text is held in a local because a later statement uses it; a temporary would end
    // with its own statement.
    U_NATIVE(jstring, JavaText first = text(env, a); text(env, b);
             return java(env, JB::stcPrePostConditionID(first, nullptr)););
}

JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_JB_cleanJBFiles(JNIEnv* env, jclass, jstring className,
                                                                  jstring folder, jstring work)
{
    // True tells Java that something could not be removed, and false covers both success and a
    // folder that was not there.
    U_NATIVE(jboolean, JB::_verbose.out(".java: cleanJBFiles ()\n");
             return u_jboolean(JB::cleanJBFiles(text(env, className), text(env, folder), text(env, work))););
}

}  // extern "C"
