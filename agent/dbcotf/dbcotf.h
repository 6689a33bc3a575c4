// The contract agent's exported entries: the VM start-up hook, the instrumentation service for native
// callers, its shutdown, and the wait for the server's connection (settable for tests).
#pragma once

#include <jni.h>

extern "C" {

JNIEXPORT jint JNICALL JVM_OnLoad(JavaVM* vm, char* options, void* reserved);

// The instrumented bytes of one class (malloc_clean, the caller frees them), or null: then *error holds
// the reason when there is one. The first call starts and connects the server. Null newLength or error
// pointers return null at once; a negative length, or null bytes with a length, fail with "Automatic
// instrumentation failed: no class bytes\n".
JNIEXPORT char* dbcotf_instrument_class(char* bytes, int length, int* newLength, char* className, char* classpath,
                                        char** error, char* jdkPath, bool javaw, char* installRoot);
JNIEXPORT void dbcotf_shut_down();

// How long the agent waits for a started server to connect (30000 ms unless set).
JNIEXPORT void dbcotf_set_connect_wait(long ms);
}
