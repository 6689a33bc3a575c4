// JU: the JNI routines every native of this library and of the results store uses to find classes,
// methods and fields, to make Java objects and strings, and to raise NativeCodeException. A missing
// class, field or method is a fatal report; local references are left to the VM.
#pragma once

#include <jni.h>

#include <string>

class u_Object;
class SharedObject;

class JU {
public:
    // A new global reference to the class (JNI name, slashes between package parts).
    static jclass find0(JNIEnv* env, const char* name);
    // The int field "_native" of the class.
    static jfieldID findNative(JNIEnv* env, jclass cls);
    static jmethodID findMethod(JNIEnv* env, jclass cls, const char* name, const char* signature);
    static jmethodID findStaticMethod(JNIEnv* env, jclass cls, const char* name, const char* signature);
    static jmethodID findCtor(JNIEnv* env, jclass cls, const char* signature);
    // A new object of the class made with the no-argument constructor ctor, its int field holding the
    // object's handle; null for a null object.
    static jobject makeJavaObject(JNIEnv* env, jclass cls, jmethodID ctor, jfieldID field, u_Object* object);
    // The peer of a SharedObject, made with its class's (I)V constructor and the object's handle; null (with
    // a "NYI" report) when the class is missing.
    static jobject makeJavaObject(JNIEnv* env, SharedObject* object);
    // The interned text of the string's modified UTF-8; null for null. Interned texts live for the process:
    // only for a text the native keeps (a name stored in an object); a text used during the call is a
    // JavaText.
    static const char* getCString(JNIEnv* env, jstring string);
    // A new Java string of the text; null for null. Bytes that are not modified UTF-8 are taken as
    // Latin-1, so no text can make the JNI fail.
    static jstring makeJavaString(JNIEnv* env, const char* text);
    static void throwNativeCodeException(JNIEnv* env, const char* text);
    // Raises the Java exception of the class (JNI name, a java.lang class the VM always has) with the
    // message. Natives raise these for arguments the JNI must never be given.
    static void throwJava(JNIEnv* env, const char* className, const char* message);
    // True when value is null, after raising NullPointerException "<what> is null"; the guard of every
    // native argument that cannot be null.
    static bool nullArgument(JNIEnv* env, const void* value, const char* what);
};

// The modified UTF-8 text of a Java string, copied for the length of a native call and released with the
// object: a native that only looks at a text leaves nothing behind, however many distinct texts it is given.
// Converts to the text (null for a null string) so it can stand where a const char* is taken.
class JavaText {
public:
    JavaText(JNIEnv* env, jstring string);
    JavaText(const JavaText&) = delete;
    JavaText& operator=(const JavaText&) = delete;
    JavaText(JavaText&&) = default;

    const char* get() const { return _null ? nullptr : _text.c_str(); }
    operator const char*() const { return get(); }

private:
    std::string _text;
    bool _null = true;
};

// The JNI form of a Java name inside native symbol names ("/" → "_", "_" → "_1", ";" → "_2",
// "[" → "_3", "$" → "_00024", "." → "_0002e"); interned.
const char* _u_mangle_symbol_name(const char* name);
