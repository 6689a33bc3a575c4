// Test-only JVMTI agent for JDK 17: its class-file load hook hands the classes of package agenttest to
// the contract agent's exported dbcotf_instrument_class and loads the bytes that come back; at VM death
// it calls dbcotf_shut_down. Options: "<jdk home>,<connect wait ms>", either part may be empty.
#include <jvmti.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dbcotf.h"

namespace {

// Filled at the first matching class and then reused for each later one.
char* classpath = nullptr;
std::string jdkHome;

void JNICALL loadHook(jvmtiEnv* jvmti, JNIEnv*, jclass, jobject, const char* name, jobject, jint length,
                      const unsigned char* data, jint* newLength, unsigned char** newData)
{
    // The VM may pass a null name, so that test must precede strncmp; 10 is the length of
    // "agenttest/".
    if (name == nullptr || strncmp(name, "agenttest/", 10) != 0)
        return;
    if (classpath == nullptr)
        jvmti->GetSystemProperty("java.class.path", &classpath);
    int replaced = 0;
    char* error = nullptr;
    char* bytes = dbcotf_instrument_class(reinterpret_cast<char*>(const_cast<unsigned char*>(data)), length, &replaced,
                                          const_cast<char*>(name), classpath, &error,
                                          jdkHome.empty() ? nullptr : jdkHome.data(), false, nullptr);
    if (error != nullptr)
        fprintf(stderr, "agent: %s: %s", name, error);
    // Leaving newData unset makes the VM load the class bytes it already had, so a failed
    // instrumentation still lets the program run.
    if (bytes == nullptr)
        return;
    // JVMTI requires replacement bytes to come from its own Allocate, so the service's buffer is
    // copied and then released here with free.
    unsigned char* copy = nullptr;
    if (jvmti->Allocate(replaced, &copy) == JVMTI_ERROR_NONE) {
        memcpy(copy, bytes, static_cast<size_t>(replaced));
        *newData = copy;
        *newLength = replaced;
    }
    free(bytes);
}

void JNICALL vmDeath(jvmtiEnv*, JNIEnv*) { dbcotf_shut_down(); }

}  // namespace

extern "C" JNIEXPORT jint JNICALL Agent_OnLoad(JavaVM* vm, char* options, void*)
{
    std::string text = options ? options : "";
    size_t comma = text.find(',');
    // Without a comma, substr takes the whole text as the home. ",5000" gives an empty home,
    // passed on later as null, and a wait of 5000 ms.
    jdkHome = text.substr(0, comma);
    // A trailing comma leaves the wait unchanged; std::stol would throw on the empty rest.
    if (comma != std::string::npos && comma + 1 < text.size())
        dbcotf_set_connect_wait(std::stol(text.substr(comma + 1)));
    jvmtiEnv* jvmti = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_11) != JNI_OK)
        return JNI_ERR;
    // The capability and the callbacks are in place before the events are enabled, since the class
    // hook depends on both.
    jvmtiCapabilities capabilities{};
    capabilities.can_generate_all_class_hook_events = 1;
    jvmti->AddCapabilities(&capabilities);
    jvmtiEventCallbacks callbacks{};
    callbacks.ClassFileLoadHook = loadHook;
    callbacks.VMDeath = vmDeath;
    jvmti->SetEventCallbacks(&callbacks, sizeof callbacks);
    jvmti->SetEventNotificationMode(JVMTI_ENABLE, JVMTI_EVENT_CLASS_FILE_LOAD_HOOK, nullptr);
    jvmti->SetEventNotificationMode(JVMTI_ENABLE, JVMTI_EVENT_VM_DEATH, nullptr);
    return JNI_OK;
}
