// JNI look-ups, Java object and string making, and NativeCodeException.
#include "JU.h"

#include <cstdio>
#include <string>

#include "SharedObject.h"
#include "u_Error.h"
#include "u_Handles.h"
#include "u_String.h"

// FindClass gives a local reference that dies when the native call returns; the global one made
// from it can be kept across calls. A failure of either step ends in the same report, which
// carries the class name.
jclass JU::find0(JNIEnv* env, const char* name)
{
    jclass local = env->FindClass(name);
    jclass global = local ? static_cast<jclass>(env->NewGlobalRef(local)) : nullptr;
    if (global == nullptr)
        u_Error::mess("ASSERT", name, __FILE__, __LINE__, 1, 0, 0);
    return global;
}

jfieldID JU::findNative(JNIEnv* env, jclass cls)
{
    jfieldID field = env->GetFieldID(cls, "_native", "I");
    if (field == nullptr)
        U_FNYI("_native");
    return field;
}

// The report joins name and signature, so a missing int constructor shows as "<init>(I)V".
jmethodID JU::findMethod(JNIEnv* env, jclass cls, const char* name, const char* signature)
{
    jmethodID method = env->GetMethodID(cls, name, signature);
    if (method == nullptr)
        U_FNYI(u_String::printf("%s%s", name, signature));
    return method;
}

jmethodID JU::findStaticMethod(JNIEnv* env, jclass cls, const char* name, const char* signature)
{
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (method == nullptr)
        U_FNYI(u_String::printf("%s%s", name, signature));
    return method;
}

jmethodID JU::findCtor(JNIEnv* env, jclass cls, const char* signature)
{
    return findMethod(env, cls, "<init>", signature);
}

// The constructor runs before the field is set, so Java constructor code cannot use the handle
// yet. The handle is taken only once a peer exists and no exception is pending; a constructor that
// throws therefore uses up no handle.
jobject JU::makeJavaObject(JNIEnv* env, jclass cls, jmethodID ctor, jfieldID field, u_Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (!U_ASSERT(cls != nullptr && field != nullptr))
        return nullptr;
    jobject peer = env->NewObject(cls, ctor);
    if (peer != nullptr && !env->ExceptionCheck())
        env->SetIntField(peer, field, u_Handles::put(object));
    return peer;
}

// Unlike the overload above, the handle goes in as the constructor's int argument, so the peer has
// it while it is being constructed. The class is looked up anew on each call by the name the
// object itself gives.
jobject JU::makeJavaObject(JNIEnv* env, SharedObject* object)
{
    if (object == nullptr)
        return nullptr;
    const char* name = object->javaClassname();
    jclass cls = env->FindClass(name);
    jmethodID ctor = nullptr;
    if (cls == nullptr) {
        env->ExceptionClear();  // a missing peer class is not fatal: no peer
    } else {
        ctor = findMethod(env, cls, "<init>", "(I)V");
        // The failed look-up leaves a Java exception pending, and most JNI calls are not allowed
        // in that state.
        if (ctor == nullptr)
            env->ExceptionClear();
    }
    if (ctor == nullptr) {
        U_NYI(name);
        return nullptr;
    }
    return env->NewObject(cls, ctor, static_cast<jint>(u_Handles::put(object)));
}

const char* JU::getCString(JNIEnv* env, jstring string)
{
    JavaText text(env, string);
    return u_String::unique(text.get());
}

// A null string returns early with _null still true, which lets get() tell null from an empty
// text. The length counts modified UTF-8 bytes, not Java characters.
JavaText::JavaText(JNIEnv* env, jstring string)
{
    if (string == nullptr)
        return;
    jsize length = env->GetStringUTFLength(string);
    const char* chars = env->GetStringUTFChars(string, nullptr);
    if (chars == nullptr)
        _u_error("%s", "GetStringUTFChars: out of memory");
    // Copied before the characters go back to the VM, so a failing copy still releases them.
    try {
        _text.assign(chars, static_cast<std::size_t>(length));
    } catch (...) {
        env->ReleaseStringUTFChars(string, chars);
        throw;
    }
    env->ReleaseStringUTFChars(string, chars);
    // Set last, so the object reads as non-null only once the text is complete.
    _null = false;
}

namespace {

// Modified UTF-8 as the JNI takes it: no zero byte (the terminator ends the text), 1- to 3-byte forms.
bool isModifiedUtf8(const unsigned char* text)
{
    while (*text != 0) {
        unsigned char c = *text;
        // The lead byte gives the number of following bytes: 0x41 has none, 0xC3 one, 0xE2 two. A
        // stray 0x80 to 0xBF, or 0xF0 and above, gives -1 and fails the text.
        int follow = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : -1;
        if (follow < 0)
            return false;
        ++text;
        for (int i = 0; i < follow; ++i, ++text) {
            // The terminating zero fails this test too, so a sequence cut off at the end is
            // refused before the loop can step past the terminator.
            if ((*text & 0xC0) != 0x80)
                return false;
        }
    }
    return true;
}

}  // namespace

// Text that passes the check goes to the VM as it is; any other is widened byte by byte. A Latin-1
// "é" (0xE9) at the end of a text looks like a three-byte lead without followers, so it fails the
// check and becomes U+00E9. A four-byte UTF-8 character becomes four Latin-1 characters.
jstring JU::makeJavaString(JNIEnv* env, const char* text)
{
    if (text == nullptr)
        return nullptr;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    if (isModifiedUtf8(bytes))
        return env->NewStringUTF(text);
    std::u16string wide;
    for (; *bytes != 0; ++bytes)
        wide.push_back(static_cast<char16_t>(*bytes));
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

void JU::throwNativeCodeException(JNIEnv* env, const char* text)
{
    jclass cls = env->FindClass("COM/velmoria/util/NativeCodeException");
    if (cls == nullptr) {
        // The failed look-up left its own exception pending; it is cleared and the text goes to
        // stderr, so this path returns with no Java exception raised.
        env->ExceptionClear();
        fprintf(stderr, "INTERNAL ERROR: couldn't find COM.velmoria.util.NativeCodeException\n");
        fprintf(stderr, "NativeCodeException: %s\n", text);
        return;
    }
    env->ThrowNew(cls, text);
    env->DeleteLocalRef(cls);
}

void JU::throwJava(JNIEnv* env, const char* className, const char* message)
{
    jclass cls = env->FindClass(className);
    if (cls == nullptr)
        return;  // the VM's NoClassDefFoundError is pending instead
    env->ThrowNew(cls, message);
    env->DeleteLocalRef(cls);
}

// On true an exception is pending, so the calling native must return without further JNI work.
bool JU::nullArgument(JNIEnv* env, const void* value, const char* what)
{
    if (value != nullptr)
        return false;
    std::string message = std::string(what) + " is null";
    throwJava(env, "java/lang/NullPointerException", message.c_str());
    return true;
}

// Takes the environment as void*, so a caller needs no JNI types. Clearing comes first because
// FindClass and ThrowNew must not run with an exception pending.
void _u_throwNativeCodeException(void* env, const char* text)
{
    JNIEnv* jni = static_cast<JNIEnv*>(env);
    // An exception the body left pending (a Java exception of a callback) gives way to the native's own.
    if (jni->ExceptionCheck())
        jni->ExceptionClear();
    JU::throwNativeCodeException(jni, text);
}

// The escapes keep separators and literal underscores apart: "a/b_c" becomes "a_b_1c", whereas
// "a/b/c" becomes "a_b_c". Characters outside the switch, non-ASCII bytes included, are copied
// unchanged.
const char* _u_mangle_symbol_name(const char* name)
{
    std::string mangled;
    for (const char* c = name; *c != 0; ++c) {
        switch (*c) {
        case '/': mangled += "_"; break;
        case '_': mangled += "_1"; break;
        case ';': mangled += "_2"; break;
        case '[': mangled += "_3"; break;
        case '$': mangled += "_00024"; break;
        case '.': mangled += "_0002e"; break;
        default: mangled += *c; break;
        }
    }
    return u_String::unique(mangled.c_str());
}
