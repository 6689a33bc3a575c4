// Natives of COM.velmoria.util.KVP: the Srt chunk of a test-parameters file, read and replaced by Java.
#include <cstring>
#include <memory>

#include "KVP.h"
#include "NativeCall.h"
#include "u_Buffer.h"

extern "C" {

JNIEXPORT jstring JNICALL Java_COM_velmoria_util_KVP_getGetSrtEM(JNIEnv* env, jclass)
{
    // Gives Java null when no Srt read has failed since the text was last cleared.
    U_NATIVE(jstring, return JU::makeJavaString(env, KVP::getGetSrtEM()););
}

// Clears the old text first, so a text found afterwards belongs to a read made since then. Java
// gets null when there is no chunk. The bytes are copied into the Java array while the container,
// which owns the buffer, is still alive.
JNIEXPORT jbyteArray JNICALL Java_COM_velmoria_util_KVP_getSrt0(JNIEnv* env, jclass, jstring path)
{
    U_NATIVE(jbyteArray, KVP::clearGetSrtEM(); JavaText file(env, path);
             if (file == nullptr) _u_error("%s", "null path"); KVP container(file); container.readSrtBuffer();
             u_Buffer* srt = container.getSrtBuffer(); if (srt == nullptr) return nullptr;
             jbyteArray bytes = env->NewByteArray(srt->size());
             if (bytes != nullptr) env->SetByteArrayRegion(bytes, 0, srt->size(), reinterpret_cast<jbyte*>(srt->get()));
             return bytes;);
}

// A null array counts as empty, and at least one byte is allocated. The block is held by a smart
// pointer until release() hands it to updateSrt, which adopts it. A null result means success.
JNIEXPORT jstring JNICALL Java_COM_velmoria_util_KVP_updateSrt0(JNIEnv* env, jclass, jstring path, jbyteArray data)
{
    U_NATIVE(jstring, JavaText file(env, path); if (file == nullptr) _u_error("%s", "null path");
             jsize length = data ? env->GetArrayLength(data) : 0;
             std::unique_ptr<char[]> copy(new char[length > 0 ? length : 1]());
             if (length > 0) env->GetByteArrayRegion(data, 0, length, reinterpret_cast<jbyte*>(copy.get()));
             return JU::makeJavaString(env, KVP::updateSrt(file, copy.release(), length)););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_KVP_deleteJBTestCases(JNIEnv* env, jclass, jstring path)
{
    // The container keeps only the pointer to the path, so the JavaText must outlive the call.
    U_NATIVE_VOID(JavaText file(env, path); if (file == nullptr) _u_error("%s", "null path");
                  KVP::deleteJBTestCases(file););
}

}  // extern "C"
