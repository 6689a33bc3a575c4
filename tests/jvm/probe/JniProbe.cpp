// A two-native library that checks the JVM test support itself.
#include <jni.h>

extern "C" {

JNIEXPORT jint JNICALL Java_probe_Probe_twice(JNIEnv*, jclass, jint value) { return value * 2; }

JNIEXPORT jstring JNICALL Java_probe_Probe_echo_00024Text(JNIEnv* env, jclass, jstring text) { return text; }
}
