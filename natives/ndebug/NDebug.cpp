// Natives of COM.velmoria.kovra.NDebug: prints a native debugger can break on, and a core dump on demand.
// Output goes to the process's standard output and is flushed at once, so it interleaves sensibly with
// whatever the Java side prints.
#include <jni.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" {

// A fixed place for a debugger breakpoint; nothing here calls it.
__attribute__((visibility("default"), noinline)) void _u_trap() { asm volatile(""); }

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_NDebug_breakpoint(JNIEnv*, jclass)
{
    std::fputs("NDebug.breakpoint ()\n", stdout);
    std::fflush(stdout);
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_NDebug_coreDump(JNIEnv*, jclass)
{
    std::fflush(stdout);
    std::abort();
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_NDebug_println__I(JNIEnv*, jclass, jint value)
{
    std::printf("NDebug.println (%d)\n", static_cast<int>(value));
    std::fflush(stdout);
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_NDebug_println__Ljava_lang_String_2(JNIEnv* env, jclass, jstring text)
{
    // A null string prints as Java's own println would show it, instead of handing null to the JNI.
    if (text == nullptr) {
        std::fputs("null\n", stdout);
    } else {
        const char* chars = env->GetStringUTFChars(text, nullptr);
        if (chars == nullptr)
            return;  // out of memory: the JVM has an exception pending
        std::printf("%s\n", chars);
        env->ReleaseStringUTFChars(text, chars);
    }
    std::fflush(stdout);
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_NDebug_show(JNIEnv*, jclass, jobject object)
{
    std::printf("NDebug.show (0x%jx)\n", static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(object)));
    std::fflush(stdout);
}

}  // extern "C"
