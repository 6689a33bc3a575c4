// Natives of COM.velmoria.util.JBC (the test settings and the suppression table) and of
// COM.velmoria.util.JBCSuppression (one table entry, reached through its handle field).
#include <jni.h>

#include "JBC.h"
#include "LibTUtil.h"
#include "NativeCall.h"

namespace {

// The Java class JBCSuppression with its handle field and constructor, found once by JBC.clinit.
jclass suppressionClass = nullptr;
// Set by clinit or, if a text getter runs first, by entryOf. A field ID stays valid while its
// class is loaded, so it can be kept between calls.
jfieldID suppressionField = nullptr;
// The constructor takes no arguments, so the handle has to be stored in the new object afterwards.
jmethodID suppressionCtor = nullptr;

// The entry of a JBCSuppression object, held for the rest of the native call.
u_Held<JBCSuppression> entryOf(JNIEnv* env, jobject suppression)
{
    // A Java object can reach a text getter before JBC.clinit has looked the field up, so the
    // object's own class supplies it here. suppressionClass stays null in that case, and clinit
    // still does its full lookup.
    if (suppressionField == nullptr) {
        jclass cls = env->GetObjectClass(suppression);
        suppressionField = JU::findNative(env, cls);
    }
    // The holder can be empty, so callers test it before use. A handle whose entry went with a
    // deleted table is refused with a u_Error.
    return u_Handles::use<JBCSuppression>(env->GetIntField(suppression, suppressionField));
}

}  // namespace

#define JBC_GETTER(name, call)                                                                                         \
    JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_JBC_##name(JNIEnv* env, jclass)                                  \
    {                                                                                                                  \
        U_NATIVE(jboolean, return u_jboolean(call()););                                                                \
    }
// Only JNI_TRUE counts as true; another nonzero byte would be taken as false.
#define JBC_SETTER(name, call)                                                                                         \
    JNIEXPORT void JNICALL Java_COM_velmoria_util_JBC_##name(JNIEnv* env, jclass, jboolean b)                          \
    {                                                                                                                  \
        U_NATIVE_VOID(call(b == JNI_TRUE););                                                                           \
    }
// The local holder keeps the entry alive until the Java string is made, even if another thread
// deletes the table meanwhile. Without it the text's owner could go between lookup and copy.
#define SUPPRESSION_TEXT(name, member)                                                                                 \
    JNIEXPORT jstring JNICALL Java_COM_velmoria_util_JBCSuppression_##name(JNIEnv* env, jobject self)                  \
    {                                                                                                                  \
        U_NATIVE(jstring, auto entry = entryOf(env, self);                                                             \
                 return JU::makeJavaString(env, entry ? entry->member : nullptr););                                    \
    }

extern "C" {

JNIEXPORT void JNICALL Java_COM_velmoria_util_JBC_clinit(JNIEnv* env, jclass)
{
    // The library's start-up installs the factory that reading the settings file needs, and runs
    // JBC::clinit itself (once per process, whichever native comes first).
    U_NATIVE_VOID(LibTUtil::clinit(); JBC::clinit(); if (suppressionClass == nullptr) {
        jclass cls = JU::find0(env, "COM/velmoria/util/JBCSuppression");
        // The settings are already set up at this point, so they stay usable. suppressionClass
        // remains null, which makes getSuppressionsTableEntry return null and lets a later clinit
        // try again.
        if (cls == nullptr)
            return;
        suppressionField = JU::findNative(env, cls);
        suppressionCtor = JU::findCtor(env, cls, "()V");
        // Assigned last, because a non-null class is what tells the other natives that the field
        // and constructor lookups have been done.
        suppressionClass = cls;
    });
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_JBC_clend(JNIEnv* env, jclass) { U_NATIVE_VOID(JBC::clend();); }

// Category overrides are not written: with trivialNPE stored as true and overridden to false, the
// file still gets true.
JNIEXPORT void JNICALL Java_COM_velmoria_util_JBC_persist(JNIEnv* env, jclass) { U_NATIVE_VOID(JBC::persist();); }

// For the five exception categories an override wins over the stored value. After an override of
// true, setTrivialNPE(false) changes the stored value, yet trivialNPE still returns true.
JBC_GETTER(exceptionsInThrows, JBC::exceptionsInThrows)
JBC_GETTER(illegalArgumentExceptions, JBC::illegalArgumentExceptions)
JBC_GETTER(explicitlyThrownExceptions, JBC::explicitlyThrownExceptions)
JBC_GETTER(exceptionsCaughtByEmptyCatch, JBC::exceptionsCaughtByEmptyCatch)
JBC_GETTER(trivialNPE, JBC::trivialNPE)
JBC_SETTER(setExceptionsInThrows, JBC::setExceptionsInThrows)
JBC_SETTER(setIllegalArgumentExceptions, JBC::setIllegalArgumentExceptions)
JBC_SETTER(setExplicitlyThrownExceptions, JBC::setExplicitlyThrownExceptions)
JBC_SETTER(setExceptionsCaughtByEmptyCatch, JBC::setExceptionsCaughtByEmptyCatch)
JBC_SETTER(setTrivialNPE, JBC::setTrivialNPE)
JBC_GETTER(showAllClassesAccessed, JBC::showAllClassesAccessed)
JBC_SETTER(setShowAllClassesAccessed, JBC::setShowAllClassesAccessed)
JBC_GETTER(showTestCases, JBC::showTestCases)
JBC_SETTER(setShowTestCases, JBC::setShowTestCases)
JBC_SETTER(setExecuteAutomatic, JBC::setExecuteAutomatic)
JBC_SETTER(setExecuteUserDefined, JBC::setExecuteUserDefined)
JBC_SETTER(setReportURE, JBC::setReportURE)
JBC_SETTER(setPerformART, JBC::setPerformART)

JNIEXPORT jint JNICALL Java_COM_velmoria_util_JBC_getSuppressionsTableSize(JNIEnv* env, jclass)
{
    // The size can be out of date by the next call, since another thread may delete the table; a
    // loop over the entries must accept null.
    U_NATIVE(jint, return JBC::getSuppressionsTableSize(););
}

// The JavaText temporaries last until the end of the whole call expression, so their texts are
// still valid while the entry is being built.
JNIEXPORT void JNICALL Java_COM_velmoria_util_JBC_addSuppressionsTableEntry(JNIEnv* env, jclass, jstring cl,
                                                                            jstring method, jstring exception,
                                                                            jstring comment)
{
    // The entry interns the texts it keeps.
    U_NATIVE_VOID(JBC::addSuppressionsTableEntry(JavaText(env, cl), JavaText(env, method), JavaText(env, exception),
                                                 JavaText(env, comment)););
}

JNIEXPORT jobject JNICALL Java_COM_velmoria_util_JBC_getSuppressionsTableEntry(JNIEnv* env, jclass, jint i)
{
    // The handle is fetched first, so no Java object is made for a missing row: with two entries,
    // indexes -1 and 2 both give null. Each successful call makes a new Java object, so two
    // objects for the same row are not identical. The field is set only when construction
    // succeeded, as JNI forbids such calls with an exception pending.
    U_NATIVE(jobject, if (suppressionClass == nullptr) return nullptr;
             std::int32_t handle = JBC::getSuppressionsTableEntryHandle(i); if (handle == 0) return nullptr;
             jobject peer = env->NewObject(suppressionClass, suppressionCtor);
             if (peer != nullptr && !env->ExceptionCheck()) env->SetIntField(peer, suppressionField, handle);
             return peer;);
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_JBC_deleteSuppressionsTable(JNIEnv* env, jclass)
{
    // Java objects handed out earlier keep their old handle number, which no longer leads to an
    // entry.
    U_NATIVE_VOID(JBC::deleteSuppressionsTable(););
}

SUPPRESSION_TEXT(getCl, cl)
SUPPRESSION_TEXT(getMethod, method)
SUPPRESSION_TEXT(getException, exception)
SUPPRESSION_TEXT(getComment, comment)

}  // extern "C"
