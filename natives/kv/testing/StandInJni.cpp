// The stand-in machine's table of JNI functions over its own objects, as the machine hands it to the
// natives of the JNI-like form.
#include "StandIn.h"

#include <cstring>

using standin::describe;
using standin::record;

namespace {

// Builds a JNI function table whose handles are plain pointers to machine objects, so a jobject,
// jclass or jfieldID converts by a cast with no handle table between. Field accessors go from the
// object to its field slots, at the index kept in the Field. env() hands out one table for the
// process, and an entry that makeTable() does not set is null and must not be called.
Object* obj(jobject o) { return reinterpret_cast<Object*>(o); }
jobject ref(Object* o) { return reinterpret_cast<jobject>(o); }
Field* field(jfieldID f) { return reinterpret_cast<Field*>(f); }

jint JNICALL getVersion(JNIEnv*) { return JNI_VERSION_1_2; }

jclass JNICALL findClass(JNIEnv*, const char* name)
{
    record("FindClass(%s)", describe(name).c_str());
    // A class not made before gives null, and no exception becomes pending, since exceptionCheck()
    // always answers false.
    return reinterpret_cast<jclass>(static_cast<Object*>(standin::knownClass(name)));
}

// The object is its own global reference; taking one does not extend its life.
jobject JNICALL newGlobalRef(JNIEnv*, jobject o) { return o; }
void JNICALL deleteLocalRef(JNIEnv*, jobject) { }
jboolean JNICALL exceptionCheck(JNIEnv*) { return JNI_FALSE; }
void JNICALL exceptionClear(JNIEnv*) { }

jclass JNICALL getObjectClass(JNIEnv*, jobject o)
{
    return reinterpret_cast<jclass>(static_cast<Object*>(obj(o)->clazz));
}

jfieldID JNICALL getFieldID(JNIEnv*, jclass cls, const char* name, const char* sig)
{
    auto* c = static_cast<Class*>(obj(cls));
    // Null stands for a null class or an absent field. Callers must test it, because the accessors
    // below dereference the field at once.
    return reinterpret_cast<jfieldID>(c ? c->findField(name, sig) : nullptr);
}

jobject JNICALL getObjectField(JNIEnv*, jobject o, jfieldID f)
{
    return ref(obj(o)->fields->load_ref(field(f)->index));
}

void JNICALL setObjectField(JNIEnv*, jobject o, jfieldID f, jobject value)
{
    obj(o)->fields->store_ref(field(f)->index, obj(value));
}

jint JNICALL getIntField(JNIEnv*, jobject o, jfieldID f) { return obj(o)->fields->load_int(field(f)->index); }

void JNICALL setIntField(JNIEnv*, jobject o, jfieldID f, jint value)
{
    obj(o)->fields->store_int(field(f)->index, value);
}

jstring JNICALL newStringUTF(JNIEnv*, const char* text)
{
    return reinterpret_cast<jstring>(static_cast<Object*>(new String(text)));
}

const char* JNICALL getStringUTFChars(JNIEnv*, jstring s, jboolean* isCopy)
{
    // JNI lets the caller pass null for isCopy. No copy is reported, and releaseStringUTFChars()
    // accordingly frees nothing.
    if (isCopy)
        *isCopy = JNI_FALSE;
    return static_cast<String*>(obj(s))->toCString();
}

void JNICALL releaseStringUTFChars(JNIEnv*, jstring, const char*) { }

jsize JNICALL getArrayLength(JNIEnv*, jarray a)
{
    // The cast is unchecked, so every array handle given to this table must be a ByteArray.
    return static_cast<jsize>(static_cast<standin::ByteArray*>(obj(a))->bytes.size());
}

jbyteArray JNICALL newByteArray(JNIEnv*, jsize n)
{
    return reinterpret_cast<jbyteArray>(static_cast<Object*>(new standin::ByteArray(n)));
}

void JNICALL getByteArrayRegion(JNIEnv*, jbyteArray a, jsize start, jsize n, jbyte* out)
{
    // The range is not checked here: start and n must not be negative, and start + n must stay
    // within the length. With 8 bytes and start 6, n may be at most 2.
    std::memcpy(out, static_cast<standin::ByteArray*>(obj(a))->bytes.data() + start, n);
}

void JNICALL setByteArrayRegion(JNIEnv*, jbyteArray a, jsize start, jsize n, const jbyte* in)
{
    std::memcpy(static_cast<standin::ByteArray*>(obj(a))->bytes.data() + start, in, n);
}

JNINativeInterface_ makeTable()
{
    JNINativeInterface_ t;
    // Makes every entry not assigned below null instead of indeterminate.
    std::memset(&t, 0, sizeof t);
    t.GetVersion = getVersion;
    t.FindClass = findClass;
    t.NewGlobalRef = newGlobalRef;
    t.DeleteLocalRef = deleteLocalRef;
    t.ExceptionCheck = exceptionCheck;
    t.ExceptionClear = exceptionClear;
    t.GetObjectClass = getObjectClass;
    t.GetFieldID = getFieldID;
    t.GetObjectField = getObjectField;
    t.SetObjectField = setObjectField;
    t.GetIntField = getIntField;
    t.SetIntField = setIntField;
    t.NewStringUTF = newStringUTF;
    t.GetStringUTFChars = getStringUTFChars;
    t.ReleaseStringUTFChars = releaseStringUTFChars;
    t.GetArrayLength = getArrayLength;
    t.NewByteArray = newByteArray;
    t.GetByteArrayRegion = getByteArrayRegion;
    t.SetByteArrayRegion = setByteArrayRegion;
    return t;
}

}  // namespace

// A negative n gives an empty array, and the elements start at 0 as in Java.
standin::ByteArray::ByteArray(int n) : Object(standin::machineClass("[B")), bytes(n > 0 ? n : 0) { }

JNIEnv* standin::env()
{
    // The environment stores the table's address, so the table must be static too and come first.
    static const JNINativeInterface_ table = makeTable();
    static JNIEnv environment{&table};
    return &environment;
}
