// Natives of COM.velmoria.util: Util, UNative, UNativeLoad, JNIUtil, UNativeSocket, SharedObject,
// MsgTestMethod and MsgRunResults. Native objects cross as handles of the registry, never addresses.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "LibUtil.h"
#include "ModuleHooks.h"
#include "NativeCall.h"
#include "SharedObject.h"
#include "u_File.h"
#include "u_Heap.h"
#include "u_Host.h"
#include "u_Misc.h"
#include "u_Output.h"
#include "u_Process.h"
#include "u_String.h"
#include "u_Thread.h"

namespace {

jint throwIt(JNIEnv* env, jthrowable throwable)
{
    // The JNI must never be asked to throw null: Java's own `throw null` raises NullPointerException.
    if (JU::nullArgument(env, throwable, "throwable"))
        return -1;
    // Throw only marks the exception as pending, and it is raised in Java once the native returns.
    // On success the Java caller therefore gets the throwable and never sees the 0.
    jint result = env->Throw(throwable);
    // A failed Throw is reported on stderr and through the negative result; no u_Error is raised
    // for it.
    if (result < 0)
        fprintf(stderr, "u_Java:throw:failed\n");
    return result;
}

// An object of the class without running a constructor; null for a null class. A class that has no
// instances of its own (primitive, array, interface, abstract) raises InstantiationException with the
// class name, as the VM does: the JNI must never be asked to allocate one.
jobject allocObject(JNIEnv* env, jclass cls)
{
    // Tested first because the class is used below as the object of method calls, which may not be
    // made on null.
    if (cls == nullptr)
        return nullptr;
    constexpr jint kInterface = 0x200;  // java.lang.reflect.Modifier.INTERFACE
    constexpr jint kAbstract = 0x400;   // java.lang.reflect.Modifier.ABSTRACT (also on primitives, arrays)
    // The methods looked up are those of java.lang.Class itself, since cls is here an instance of
    // it. A failed lookup returns null with the VM's exception still pending, and that exception
    // is what the Java caller sees.
    jclass classClass = env->FindClass("java/lang/Class");
    if (classClass == nullptr)
        return nullptr;
    jmethodID getModifiers = env->GetMethodID(classClass, "getModifiers", "()I");
    jmethodID getName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
    if (getModifiers == nullptr || getName == nullptr)
        return nullptr;
    jint modifiers = env->CallIntMethod(cls, getModifiers);
    // Few JNI functions may be called while an exception is pending, so each call into Java is
    // checked before the next JNI call.
    if (env->ExceptionCheck())
        return nullptr;
    // Runnable has modifiers 0x601, which leaves 0x600 under the mask and is refused; int.class
    // has 0x411, which leaves 0x400 and is refused too. A plain public class has 0x1, which leaves
    // 0, and is allocated with its fields at their default values.
    if ((modifiers & (kInterface | kAbstract)) == 0)
        return env->AllocObject(cls);
    auto name = static_cast<jstring>(env->CallObjectMethod(cls, getName));
    if (env->ExceptionCheck())
        return nullptr;
    JavaText text(env, name);
    JU::throwJava(env, "java/lang/InstantiationException", text ? text.get() : "");
    // The null goes with the InstantiationException now pending, whereas a null class gives null
    // without an exception.
    return nullptr;
}

// Raises a pending Java exception again in the calling thread, so it reaches the Java caller.
void rethrowPending(JNIEnv* env)
{
    // Does nothing when no exception is pending, so it can follow a JNI call unconditionally. It
    // does not leave the calling C++ function: after a rethrow, control comes back with the
    // exception pending, and the caller must still test its own results.
    jthrowable pending = env->ExceptionOccurred();
    if (pending == nullptr)
        return;
    // The local reference got from ExceptionOccurred outlives the clear, so the same throwable can
    // be thrown again.
    env->ExceptionClear();
    if (env->Throw(pending) < 0)
        _u_perror("couldn't throw exception from native code");
}

}  // namespace

extern "C" {

// --- Util ------------------------------------------------------------------------------------------

JNIEXPORT jstring JNICALL Java_COM_velmoria_util_Util_getUsername(JNIEnv* env, jclass)
{
    U_NATIVE(jstring, return JU::makeJavaString(env, _u_getUsername()););
}

JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_Util_setCWD0(JNIEnv* env, jclass, jstring dir)
{
    U_NATIVE(jboolean, return u_jboolean(_u_chdir_chk(JavaText(env, dir))););
}

JNIEXPORT jstring JNICALL Java_COM_velmoria_util_Util_getCCWD(JNIEnv* env, jclass)
{
    // The buffer belongs to this native. The unique_ptr frees it after the Java string is made,
    // and also when making the string raises an error.
    U_NATIVE(jstring, std::unique_ptr<char[]> cwd(_u_getcwd()); return JU::makeJavaString(env, cwd.get()););
}

// Defines one native that takes no arguments and calls the service afresh on each call, with no
// caching here. javaName is pasted into the symbol name, so it must already be in JNI form, with
// each underscore of the Java name written as _1: optionINTEGRATE_1JB is the Java method
// optionINTEGRATE_JB.
#define U_BOOLEAN_NATIVE(javaName, service)                                                                            \
    JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_Util_##javaName(JNIEnv* env, jclass)                             \
    {                                                                                                                  \
        U_NATIVE(jboolean, return u_jboolean(service()););                                                             \
    }

U_BOOLEAN_NATIVE(runningTS, _u_runningTS)
U_BOOLEAN_NATIVE(runningRtest, _u_runningRtest)
U_BOOLEAN_NATIVE(showFatalErrors, _u_showFatalErrors)
U_BOOLEAN_NATIVE(ZENT, _u_ZENT)
U_BOOLEAN_NATIVE(optionNew, _u_optionNew)
U_BOOLEAN_NATIVE(optionApplication, _u_optionApplication)
U_BOOLEAN_NATIVE(optionART, _u_optionART)
U_BOOLEAN_NATIVE(optionUF, _u_optionUF)
U_BOOLEAN_NATIVE(optionSOCKET, _u_optionSOCKET)
U_BOOLEAN_NATIVE(optionLCS, _u_optionLCS)
U_BOOLEAN_NATIVE(optionINTEGRATE_1JB, _u_optionINTEGRATE_JB)
U_BOOLEAN_NATIVE(optionPLAYER, _u_optionPLAYER)
U_BOOLEAN_NATIVE(optionDIAGNOSTICS, _u_optionDIAGNOSTICS)
U_BOOLEAN_NATIVE(optionFR_1KEYB, _u_optionFR_KEYB)
U_BOOLEAN_NATIVE(optionPrePostConds, _u_optionPrePostConds)
U_BOOLEAN_NATIVE(optionExpTCs, _u_optionExpTCs)
U_BOOLEAN_NATIVE(optionResMetInp, _u_optionResMetInp)
U_BOOLEAN_NATIVE(optionBBStubs, _u_optionBBStubs)
U_BOOLEAN_NATIVE(optionJUnit, _u_optionJUnit)
U_BOOLEAN_NATIVE(optionMetrics, _u_optionMetrics)
U_BOOLEAN_NATIVE(optionDBC, _u_optionDBC)
U_BOOLEAN_NATIVE(optionJSP, _u_optionJSP)
U_BOOLEAN_NATIVE(optionRemoteAPI, _u_optionRemoteAPI)
U_BOOLEAN_NATIVE(optionDeprecated, _u_optionDeprecated)

JNIEXPORT jstring JNICALL Java_COM_velmoria_util_Util_getKovraToolName(JNIEnv* env, jclass)
{
    U_NATIVE(jstring, return JU::makeJavaString(env, _u_getKovraToolName()););
}

// The Java method is _u_error: its two underscores appear as _1 in the symbol, after the one that
// separates the class name.
JNIEXPORT void JNICALL Java_COM_velmoria_util_Util__1u_1error(JNIEnv* env, jclass, jstring text)
{
    // The Java text is the message, never a format; null shows as "(null)".
    U_NATIVE_VOID(_u_error("%s", _u_strnull(JavaText(env, text))););
}

JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_Util_isZipFile(JNIEnv* env, jclass, jstring path)
{
    U_NATIVE(jboolean, return u_jboolean(_u_isZipFile(JavaText(env, path))););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Util_showCppLeaks(JNIEnv* env, jclass, jstring title)
{
    // The text is handed to u_Heap::show as its argument, and null skips the call. The result is 0
    // in both cases.
    U_NATIVE(jint, JavaText path(env, title); if (path != nullptr) u_Heap::show(path); return 0;);
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_Util_invokeMain(JNIEnv* env, jclass, jstring className, jobjectArray args)
{
    // FindClass takes the name with slashes, as in java/lang/String. A null name, a class that is
    // not found and a class without a fitting main each leave main null, and control then reaches
    // U_NYI instead of the call.
    U_NATIVE_VOID(
        JavaText name(env, className); jclass cls = name ? env->FindClass(name) : nullptr; rethrowPending(env);
        jmethodID main = nullptr; if (cls != nullptr) {
            // Matches only a static main that takes a String array and returns void. Otherwise the
            // result is null and NoSuchMethodError is pending.
            main = env->GetStaticMethodID(cls, "main", "([Ljava/lang/String;)V");
            rethrowPending(env);
        } if (main != nullptr) {
            // An exception thrown by main stays pending and is raised in the Java caller when this
            // native returns.
            env->CallStaticVoidMethod(cls, main, args);
            return;
        } U_NYI(nullptr););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_Util_setDebugCppMemory(JNIEnv* env, jclass, jboolean on)
{
    // Java can choose only between levels 0 and 1.
    U_NATIVE_VOID(u_Heap::setDebugLevel(on ? 1 : 0););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Util_cppMalloc(JNIEnv* env, jclass)
{
    // A total too large for a Java int is capped and does not wrap to a negative number:
    // 3000000000 is returned as 2147483647.
    U_NATIVE(jint, return u_saturatedJint(u_Heap::totalMalloc()););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Util_cppFree(JNIEnv* env, jclass)
{
    U_NATIVE(jint, return u_saturatedJint(u_Heap::totalFree()););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Util_virtualMemoryUsage(JNIEnv* env, jclass)
{
    // Capped like the heap totals above.
    U_NATIVE(jint, return u_saturatedJint(_u_virtualMemoryUsage()););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Util_getPointer(JNIEnv* env, jclass, jint value)
{
    // The value is returned unchanged, with no registry lookup.
    U_NATIVE(jint, return value;);
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_Util_delete_1u_1Object(JNIEnv* env, jclass, jint handle)
{
    // Gives up the registry's handle. An object that another native call still holds lasts until
    // that call lets go of it.
    U_NATIVE_VOID(u_Handles::deleteObject(handle););
}

JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_Util_cppCanWrite(JNIEnv* env, jclass, jstring path)
{
    U_NATIVE(jboolean, return u_jboolean(_u_canWrite(JavaText(env, path))););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Util_deleteDiagnosticsFile(JNIEnv* env, jclass)
{
    U_NATIVE(jint, return _u_deleteDiagnosticsFile(););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_Util_misc(JNIEnv* env, jclass)
{
    // All ten mutexes exist at once before the first is deleted, and nothing is left over after
    // the call.
    U_NATIVE_VOID(u_Mutex * mutexes[10]; for (auto*& mutex
                                              : mutexes) mutex = new u_Mutex();
                  for (auto* mutex
                       : mutexes) delete mutex;);
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_Util_core(JNIEnv* env, jclass) { U_NATIVE_VOID(_u_core_dump();); }

JNIEXPORT void JNICALL Java_COM_velmoria_util_Util_VMAssertFailed(JNIEnv* env, jclass)
{
    // The position reported is that of this native, not of the Java code that called it.
    U_NATIVE_VOID(u_Error::mess("ASSERT", "by calling Util.VMAssertFailed", __FILE__, __LINE__, 1, 0, 0););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_Util_nativeFNYI(JNIEnv* env, jclass, jstring text)
{
    // The text from get() belongs to the temporary JavaText, so it is valid only within this
    // statement.
    U_NATIVE_VOID(U_FNYI(JavaText(env, text).get()););
}

// --- UNative and JNIUtil ---------------------------------------------------------------------------

JNIEXPORT jint JNICALL Java_COM_velmoria_util_UNative_system(JNIEnv* env, jclass, jstring command)
{
    // Running the caller's command line through the shell is what this native is for.
    U_NATIVE(jint, JavaText line(env, command); return line ? system(line) : -1;);
}

JNIEXPORT jstring JNICALL Java_COM_velmoria_util_UNative_getenv(JNIEnv* env, jclass, jstring name)
{
    // A null name and a variable that is not set both give null, so the caller cannot tell them
    // apart.
    U_NATIVE(jstring, JavaText key(env, name); return key ? JU::makeJavaString(env, _u_getenv(key)) : nullptr;);
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_UNative_setenv(JNIEnv* env, jclass, jstring name, jstring value)
{
    // The name is required and null raises a u_Error, but a null value is stored as an empty
    // string. The 0 returned carries no information, since failure to give a name shows as an
    // exception.
    U_NATIVE(jint, JavaText key(env, name); JavaText text(env, value);
             if (key == nullptr) _u_error("%s", "putenv: no name"); _u_setenv(key, text ? text.get() : ""); return 0;);
}

JNIEXPORT jstring JNICALL Java_COM_velmoria_util_UNative_findHome(JNIEnv* env, jclass, jstring program)
{
    // A null program name gives null without a search, and a search that yields null gives null as
    // well.
    U_NATIVE(jstring, JavaText name(env, program);
             return name ? JU::makeJavaString(env, _u_find_home(name)) : nullptr;);
}

JNIEXPORT jstring JNICALL Java_COM_velmoria_util_UNative_jwhich(JNIEnv* env, jclass, jstring program)
{
    U_NATIVE(jstring, JavaText name(env, program);
             return name ? JU::makeJavaString(env, _u_search_path(name)) : nullptr;);
}

JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_UNative_isDevelopment(JNIEnv* env, jclass)
{
    U_NATIVE(jboolean, return u_jboolean(_u_isDevelopment()););
}

JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_UNative_isRelease(JNIEnv* env, jclass)
{
    U_NATIVE(jboolean, return u_jboolean(_u_isRelease()););
}

JNIEXPORT jobject JNICALL Java_COM_velmoria_util_UNative_allocObject(JNIEnv* env, jclass, jclass cls)
{
    // Shares its helper with JNIUtil.allocObject, as throwIt does below, so a change to the helper
    // shows in both Java classes.
    U_NATIVE(jobject, return allocObject(env, cls););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_UNative_throwIt(JNIEnv* env, jclass, jthrowable throwable)
{
    U_NATIVE(jint, return throwIt(env, throwable););
}

JNIEXPORT jobject JNICALL Java_COM_velmoria_util_JNIUtil_allocObject(JNIEnv* env, jclass, jclass cls)
{
    U_NATIVE(jobject, return allocObject(env, cls););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_JNIUtil_throwIt(JNIEnv* env, jclass, jthrowable throwable)
{
    U_NATIVE(jint, return throwIt(env, throwable););
}

JNIEXPORT jlong JNICALL Java_COM_velmoria_util_UNative_hash64(JNIEnv* env, jclass, jbyteArray data)
{
    // A null array hashes to 0 without any JNI call, while an empty array still goes through
    // _u_hash64 with length 0. If the elements cannot be had, 0 is returned with the VM's
    // exception pending. The bytes are only read, so JNI_ABORT releases them without copying back,
    // after the hash has been computed.
    U_NATIVE(jlong, if (data == nullptr) return 0; jsize length = env->GetArrayLength(data);
             jbyte* bytes = env->GetByteArrayElements(data, nullptr); if (bytes == nullptr) return 0;
             jlong hash = _u_hash64(reinterpret_cast<const char*>(bytes), length);
             env->ReleaseByteArrayElements(data, bytes, JNI_ABORT); return hash;);
}

JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_UNative_openFileUsingExtension(JNIEnv* env, jclass, jstring path)
{
    U_NATIVE(jboolean, return u_jboolean(_u_openFileUsingExtension(JavaText(env, path))););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_UNative_getDesktopWorkAreaWidth(JNIEnv* env, jclass)
{
    U_NATIVE(jint, return _u_getDesktopWorkAreaWidth(););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_UNative_getDesktopWorkAreaHeight(JNIEnv* env, jclass)
{
    U_NATIVE(jint, return _u_getDesktopWorkAreaHeight(););
}

JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_UNative_isWindowMaximized(JNIEnv* env, jclass, jstring title)
{
    U_NATIVE(jboolean, return u_jboolean(_u_isWindowMaximized(JavaText(env, title))););
}

JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_UNative_isWindowMinimized(JNIEnv* env, jclass, jstring title)
{
    U_NATIVE(jboolean, return u_jboolean(_u_isWindowMinimized(JavaText(env, title))););
}

JNIEXPORT jstring JNICALL Java_COM_velmoria_util_UNative_shippedJDKVersion(JNIEnv* env, jclass)
{
    // With only the weak default linked in, this is "1.3"; a launcher module that defines the
    // service replaces it.
    U_NATIVE(jstring, return JU::makeJavaString(env, _u_shippedJDKVersion()););
}

JNIEXPORT jstring JNICALL Java_COM_velmoria_util_UNative_findJdkHome(JNIEnv* env, jclass)
{
    // The weak default knows no home, and Java then gets null.
    U_NATIVE(jstring, return JU::makeJavaString(env, u_Driver__sfindJdkHome()););
}

JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_UNative_isJdk11(JNIEnv* env, jclass, jstring path)
{
    // The weak default answers false for every path.
    U_NATIVE(jboolean, return u_jboolean(_u_isJdk11(JavaText(env, path))););
}

// --- UNativeLoad, UNativeSocket --------------------------------------------------------------------

JNIEXPORT void JNICALL Java_COM_velmoria_util_UNativeLoad_clinit(JNIEnv* env, jclass)
{
    // The order is the one LibUtil::initialize uses, and it must be kept. If the library has
    // already started itself on loading, both calls return without doing anything.
    U_NATIVE_VOID(LibUtil::clinit(); LibUtil::clinit_argv(););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_UNativeLoad_clend(JNIEnv* env, jclass)
{
    // The shut-down stage has no other caller, so it does not run unless Java asks for it.
    U_NATIVE_VOID(LibUtil::clend(););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_UNativeSocket_cleanupWinsock2(JNIEnv* env, jclass)
{
    // Returns 0 while only the weak default is linked in.
    U_NATIVE(jint, return _u_cleanupWinsock2(););
}

// --- SharedObject and its messages -----------------------------------------------------------------

JNIEXPORT void JNICALL Java_COM_velmoria_util_SharedObject_delete0(JNIEnv* env, jclass, jint handle)
{
    // The object goes when this call lets go of it, or after the last other call holding it.
    U_NATIVE_VOID(if (handle == 0) return; auto object = u_Handles::use<u_Object>(handle);
                  SharedObject::_verbose.out("delete0 for %s\n", object->name()); u_Handles::deleteObject(handle););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_MsgTestMethod_MsgTestMethod0(JNIEnv* env, jclass, jstring name)
{
    // MsgTestMethod keeps the pointer it is given, so the name must outlive this call. A JavaText
    // would not do, because its text ends with the statement. A null name is stored as null.
    U_NATIVE(jint, return u_Handles::put(new MsgTestMethod(JU::getCString(env, name))););
}

JNIEXPORT jboolean JNICALL Java_COM_velmoria_util_MsgRunResults_didSomethingNew0(JNIEnv* env, jclass, jint handle)
{
    // A null handle answers false here, where the stream natives raise an error for one.
    U_NATIVE(jboolean, auto results = u_Handles::use<MsgRunResults>(handle);
             return u_jboolean(results && results->didSomethingNew()););
}

}  // extern "C"
