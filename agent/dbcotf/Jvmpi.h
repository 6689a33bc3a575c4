// Our declarations of the few entries of the Java VM profiler interface (version 0x10000001) that the
// agent uses: the interface with its event hook and event switches, and the event record of a class load
// (with the VM's allocator for replacement bytes). The interface is obtained through JavaVM::GetEnv.
#pragma once

#include <jni.h>

constexpr jint JVMPI_VERSION_1 = 0x10000001;
constexpr jint JVMPI_EVENT_CLASS_LOAD_HOOK = 35;
constexpr jint JVMPI_EVENT_JVM_SHUT_DOWN = 47;

struct JVMPI_Event {
    jint event_type;
    JNIEnv* env_id;
    union {
        struct {
            unsigned char* class_data;
            jint class_data_len;
            unsigned char* new_class_data;
            jint new_class_data_len;
            void* (*malloc_f)(unsigned int size);
        } class_load_hook;
    } u;
};

struct JVMPI_Interface {
    jint version;
    void (*NotifyEvent)(JVMPI_Event* event);  // set by the agent
    jint (*EnableEvent)(jint event_type, void* arg);
    jint (*DisableEvent)(jint event_type, void* arg);
};
