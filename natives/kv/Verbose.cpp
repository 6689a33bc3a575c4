// Natives of COM.velmoria.kovra.Verbose and COM.velmoria.kovra.VMVerbose (JNI-like form): a Java object
// bound to a trace channel, so that Java code writes to the channels of the native libraries.
// Verbose keeps its own new channel as a handle in the int field _native; VMVerbose keeps an existing
// named channel in its reference field _verbose, as the symbolic machine stores references as words.
#include "JavaText.h"
#include "OperandStack.h"

#include "Verbose.h"
#include "u_Handles.h"

#include <atomic>

using namespace kv;

namespace {

// Set by the class initialisers; null until then or when the lookup failed.
std::atomic<jclass> verboseClass{nullptr};
std::atomic<jfieldID> verboseNative{nullptr};
std::atomic<jclass> vmVerboseClass{nullptr};
std::atomic<jfieldID> vmVerboseField{nullptr};

// The channel of a Verbose object, held for the rest of the native call; empty when there is none.
u_Held<::Verbose> channelOf(JNIEnv* env, jobject self)
{
    jfieldID field = verboseNative.load();
    if (!field || !self)
        return u_Handles::use<::Verbose>(0);
    return u_Handles::use<::Verbose>(env->GetIntField(self, field));
}

::Verbose* vmChannelOf(JNIEnv* env, jobject self)
{
    jfieldID field = vmVerboseField.load();
    if (!field || !self)
        return nullptr;
    return reinterpret_cast<::Verbose*>(env->GetObjectField(self, field));
}

// Finds the class and the field; a missing one is a fatal "ASSERT" at the given source lines.
void findClassAndField(JNIEnv* env, const char* className, const char* fieldName, const char* signature,
                       const char* file, int classLine, int fieldLine, std::atomic<jclass>& classOut,
                       std::atomic<jfieldID>& fieldOut)
{
    jclass cls = env->FindClass(className);
    if (!cls) {
        failedAssert(className, file, classLine);
        return;
    }
    jfieldID field = env->GetFieldID(cls, fieldName, signature);
    if (!field) {
        failedAssert(fieldName, file, fieldLine);
        return;
    }
    classOut.store(static_cast<jclass>(env->NewGlobalRef(cls)));
    fieldOut.store(field);
}

void writeLiterally(::Verbose* channel, JNIEnv* env, jstring text)
{
    if (!channel)
        return;
    JavaText message(env, text);
    channel->out("%s", message.orNull());
}

}  // namespace

KV_EXPORT void JNICALL Java_COM_velmoria_kovra_Verbose_nativeClinit(JNIEnv* env, jclass)
{
    voidNative([&] {
        findClassAndField(env, "COM/velmoria/kovra/Verbose", "_native", "I", "Verbose.cpp", 45, 52, verboseClass,
                          verboseNative);
    });
}

KV_EXPORT void JNICALL Java_COM_velmoria_kovra_Verbose_init(JNIEnv* env, jobject self, jstring name)
{
    voidNative([&] {
        jfieldID field = verboseNative.load();
        JavaText text(env, name);
        if (!field || !text.get())
            return;
        auto* channel = new ::Verbose(text.get());
        env->SetIntField(self, field, u_Handles::put(channel));
    });
}

KV_EXPORT jboolean JNICALL Java_COM_velmoria_kovra_Verbose_active(JNIEnv* env, jobject self)
{
    return boundary<jboolean>([&] {
        auto channel = channelOf(env, self);
        return static_cast<jboolean>(channel && channel->active());
    });
}

KV_EXPORT void JNICALL Java_COM_velmoria_kovra_Verbose_out(JNIEnv* env, jobject self, jstring text)
{
    voidNative([&] { writeLiterally(channelOf(env, self).get(), env, text); });
}

KV_EXPORT void JNICALL Java_COM_velmoria_kovra_VMVerbose_clinit(JNIEnv* env, jclass)
{
    voidNative([&] {
        findClassAndField(env, "COM.velmoria.kovra.VMVerbose", "_verbose", "Ljava/lang/Object;", "VMVerbose.cpp", 66,
                          72, vmVerboseClass, vmVerboseField);
    });
}

KV_EXPORT void JNICALL Java_COM_velmoria_kovra_VMVerbose_init(JNIEnv* env, jobject self, jstring name)
{
    voidNative([&] {
        jfieldID field = vmVerboseField.load();
        JavaText text(env, name);
        if (!field)
            return;
        ::Verbose* channel = text.get() ? ::Verbose::get(text.get()) : nullptr;
        env->SetObjectField(self, field, reinterpret_cast<jobject>(channel));
    });
}

KV_EXPORT jboolean JNICALL Java_COM_velmoria_kovra_VMVerbose_active(JNIEnv* env, jobject self)
{
    return boundary<jboolean>([&] {
        ::Verbose* channel = vmChannelOf(env, self);
        return static_cast<jboolean>(channel && channel->active());
    });
}

KV_EXPORT void JNICALL Java_COM_velmoria_kovra_VMVerbose_out(JNIEnv* env, jobject self, jstring text)
{
    voidNative([&] { writeLiterally(vmChannelOf(env, self), env, text); });
}
