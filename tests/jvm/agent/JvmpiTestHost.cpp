// Test-only host that plays a VM offering the profiler interface, which JDK 17 no longer has: it creates a
// real JVM through the invocation interface (for the JNI environment the agent attaches to), hands the
// agent a JavaVM whose GetEnv also answers the profiler version, calls JVM_OnLoad, fires a class-load
// event with the bytes of a class file and then the shutdown event, and prints what it saw.
//
// Use: jvmpi_test_host <agent.so> <classpath> <class file> <connect wait ms>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Jvmpi.h"

namespace {

JavaVM* realVm = nullptr;
JVMPI_Interface profiler{};
std::string enabled;
int allocations = 0;

jint enableEvent(jint event, void*)
{
    enabled += " " + std::to_string(event);
    return JNI_OK;
}

jint disableEvent(jint, void*) { return JNI_OK; }

jint JNICALL hostGetEnv(JavaVM*, void** env, jint version)
{
    if (version == JVMPI_VERSION_1) {
        *env = &profiler;
        return JNI_OK;
    }
    return realVm->GetEnv(env, version);
}

jint JNICALL hostAttach(JavaVM*, void** env, void* args) { return realVm->AttachCurrentThread(env, args); }

void* hostMalloc(unsigned int size)
{
    ++allocations;
    return malloc(size);
}

bool contains(const unsigned char* data, int length, const std::string& text)
{
    return std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length)).find(text) !=
           std::string::npos;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    std::string classpathOption = std::string("-Djava.class.path=") + argv[2];
    JavaVMOption options[] = {{const_cast<char*>(classpathOption.c_str()), nullptr}};
    JavaVMInitArgs init{JNI_VERSION_1_8, 1, options, JNI_FALSE};
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&realVm, reinterpret_cast<void**>(&env), &init) != JNI_OK) {
        puts("no JVM");
        return 2;
    }
    JNIInvokeInterface_ table = *realVm->functions;
    table.GetEnv = hostGetEnv;
    table.AttachCurrentThread = hostAttach;
    JavaVM hostVm{&table};
    profiler.version = JVMPI_VERSION_1;
    profiler.EnableEvent = enableEvent;
    profiler.DisableEvent = disableEvent;

    void* agent = dlopen(argv[1], RTLD_NOW);
    if (agent == nullptr) {
        printf("dlopen: %s\n", dlerror());
        return 2;
    }
    auto onLoad = reinterpret_cast<jint (*)(JavaVM*, char*, void*)>(dlsym(agent, "JVM_OnLoad"));
    auto setWait = reinterpret_cast<void (*)(long)>(dlsym(agent, "dbcotf_set_connect_wait"));
    setWait(atol(argv[4]));
    jint loaded = onLoad(&hostVm, const_cast<char*>("test"), nullptr);
    printf("JVM_OnLoad %d enabled%s\n", loaded, enabled.c_str());
    if (loaded == 0) {
        std::ifstream file(argv[3], std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        JVMPI_Event event{};
        event.event_type = JVMPI_EVENT_CLASS_LOAD_HOOK;
        event.env_id = env;
        event.u.class_load_hook.class_data = bytes.data();
        event.u.class_load_hook.class_data_len = static_cast<jint>(bytes.size());
        event.u.class_load_hook.malloc_f = hostMalloc;
        profiler.NotifyEvent(&event);
        const auto& hook = event.u.class_load_hook;
        bool replaced = hook.new_class_data != hook.class_data;
        printf("class replaced %s allocations %d plain %s instrumented %s\n", replaced ? "true" : "false", allocations,
               contains(hook.new_class_data, hook.new_class_data_len, "plain") ? "true" : "false",
               contains(hook.new_class_data, hook.new_class_data_len, "instrumented") ? "true" : "false");
        if (replaced)
            free(hook.new_class_data);
        JVMPI_Event shutDown{};
        shutDown.event_type = JVMPI_EVENT_JVM_SHUT_DOWN;
        profiler.NotifyEvent(&shutDown);
    }
    // No child of this process may be left, running or unreaped.
    int status = 0;
    pid_t child = waitpid(-1, &status, WNOHANG);
    printf("children %s\n", child < 0 && errno == ECHILD ? "none" : "left");
    fflush(stdout);
    fflush(stderr);
    _exit(0);
}
