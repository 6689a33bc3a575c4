// viduvorov, the contract agent: starts the instrumentation server, connects it over the loopback
// connection and sends it every class the VM loads, loading the instrumented bytes instead. No C++
// exception leaves an entry point: the VM and native callers see results and texts only.
#include "dbcotf.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "Jvmpi.h"
#include "LibUtil.h"
#include "ServerLink.h"
#include "Verbose.h"
#include "u_CommonJava.h"
#include "u_Connection.h"
#include "u_Error.h"
#include "u_Heap.h"
#include "u_Output.h"
#include "u_Process.h"
#include "u_String.h"
#include "u_Thread.h"

namespace {

// Joins two ways in, the VM's profiler events and the exported C calls, to one server process and
// one link, all held in these globals. JVM_OnLoad or an early dbcotf_instrument_class starts the
// server through initialize0 while holding startMutex. Classes then pass through
// instrument_class0, which holds _instrumentClassMutex from request to reply, so that two threads
// cannot mix their data on the stream. Shutdown takes the same mutex, and classes asked for
// afterwards come back as unchanged.
const char* _classpath = nullptr;
// Kept apart from _initializeDone: when a start failed and initialize0 runs again, the library
// set-up is skipped and the same mutex stays in use.
bool _initializeLibUtilDone = false;
u_Mutex* _instrumentClassMutex = nullptr;
u_Connection* _connection = nullptr;
ServerLink* _link = nullptr;
bool _initializeDone = false;
int _runtimePort = 0;
JVMPI_Interface* jvmpi_interface = nullptr;
Verbose _verbose;

// A value of 0 or below means there is no process to end; endServer puts -1 back once the process
// is gone.
int serverPid = -1;
long connectWaitMs = 30000;
const char* initializeFailure = nullptr;  // a failed start is not retried for every class
bool shutDownDone = false;
std::mutex startMutex;  // one server start, whichever thread asks first

// Sets up the trace channel during static construction, before an entry point can write to it. It
// has to stand after _verbose, since the objects of one source file are constructed in the order
// of their definitions.
struct TraceChannel {
    TraceChannel() { _verbose.init("dbcotf", false); }
} traceChannel;

// Ends the server when it has not ended by itself within graceMs, and reaps it.
void endServer(long graceMs)
{
    if (serverPid <= 0)
        return;
    // Looks every 100 ms. A graceMs of 2000 gives 20 sleeps before the kill; a graceMs of 0 looks
    // once and kills at once if the process still runs.
    for (long waited = 0;; waited += 100) {
        int status = 0;
        pid_t done = waitpid(serverPid, &status, WNOHANG);
        // ECHILD means the process was already reaped, for example by waitForServer. Its number
        // may belong to another process by then, so it must not be killed.
        if (done == serverPid || (done < 0 && errno == ECHILD))
            break;
        if (waited >= graceMs) {
            _verbose.out("initialize0: attempting to kill pid %d\n", serverPid);
            _u_kill(serverPid);
            _u_wait0(serverPid);
            break;
        }
        u_Thread::msleep(100);
    }
    serverPid = -1;
}

void dropConnection()
{
    // The link works on the connection's streams, so it goes first. The null _link makes
    // instrument_class0 and shutDownExchange return early.
    delete _link;
    _link = nullptr;
    delete _connection;
    _connection = nullptr;
}

std::vector<std::string> serverCommand(bool kovra, const char* jdkPath, bool javaw, const char* installRoot, int port)
{
    const char* program = javaw ? "javaw" : "java";
    std::string path = program;
    if (jdkPath != nullptr) {
        path = std::string(jdkPath) + "/bin/" + program;
        // Puts the JDK's tools.jar ahead of the given class path: /opt/jdk with a.jar gives
        // /opt/jdk/lib/tools.jar:a.jar. The global itself is replaced, and the -classpath entry
        // below reads it.
        _classpath = u_String::printf("%s%clib%ctools.jar%c%s", jdkPath, '/', '/', ':', _classpath ? _classpath : "");
    }
    std::vector<std::string> argv = {path};
    if (_u_isJdk12(path.c_str()))
        argv.push_back("-Djava.compiler=NONE");
    argv.push_back("-classpath");
    argv.push_back(_classpath ? _classpath : "");
    if (installRoot != nullptr)
        argv.push_back(std::string("-Dinstall.root=") + installRoot);
    // Entries after the class name are arguments of the server program. VM options have to be
    // added above this line, or java would hand them to the program instead of using them.
    argv.push_back("com.velmoria.dbc.drivers.OnTheFlyServer");
    argv.push_back("-port");
    argv.push_back(std::to_string(port));
    if (jdkPath != nullptr) {
        argv.push_back("-jdk_path");
        argv.push_back(jdkPath);
    }
    if (kovra)
        argv.push_back("-kovra");
    return argv;
}

// Waits for the started server; a server that ends before connecting is noticed at once.
const char* waitForServer()
{
    // The wait is cut into slices of at most 200 ms so that the child can be looked at in between:
    // 450 ms become 200, 200 and 50.
    long long left = connectWaitMs;
    for (;;) {
        long slice = left < 200 ? static_cast<long>(left) : 200;
        // A null result means connected. With a wait of 0 or less, one try of 1 ms is still made.
        if (_connection->waitForConnected(slice > 0 ? slice : 1) == nullptr)
            return nullptr;
        left -= slice;
        int status = 0;
        // A server reaped here leaves its number in serverPid; the endServer call that follows
        // gets ECHILD and clears it without a kill.
        if (left <= 0 || waitpid(serverPid, &status, WNOHANG) == serverPid)
            break;
    }
    return "could not connect to the Instrumentation Server";
}

// Returns null on success, otherwise the reason as text, with the server ended and the connection
// dropped. Both callers hold startMutex, which this function relies on and does not take itself.
const char* initialize0(bool kovra, const char* jdkPath, bool javaw, const char* installRoot)
{
    if (!_initializeLibUtilDone) {
        LibUtil::clinit();
        LibUtil::clinit_argv();
        _instrumentClassMutex = new u_Mutex();
        _initializeLibUtilDone = true;
    }
    try {
        // The connection comes before the command, because its port is one of the server's
        // arguments.
        _connection = new u_Connection();
        _verbose.out("initialize0: server will connect to port %d\n", _connection->getPort());
        std::vector<std::string> command = serverCommand(kovra, jdkPath, javaw, installRoot, _connection->getPort());
        // These pointers lead into the strings of command, which must stay alive and unchanged
        // until the spawn.
        std::vector<char*> argv;
        for (std::string& entry : command)
            argv.push_back(entry.data());
        argv.push_back(nullptr);
        if (_verbose.active()) {
            _verbose.out("Invoking OnTheFlyServer using:\n");
            _u_showArgv(argv.data(), stdout);
        }
        serverPid = _u_spawn0(argv.data());
        _verbose.out("initialize0: waiting for pid %d\n", serverPid);
        // The pid is known only after the spawn, and the connection is told of it before the wait
        // begins.
        _connection->setExpectedPeer(serverPid);
        if (const char* failure = waitForServer()) {
            endServer(0);
            dropConnection();
            return failure;
        }
        _verbose.out("initialize0: server connected\n");
        _link = new ServerLink(_connection->getOutput(), _connection->getInput(), &_verbose);
        int32_t port = 0;
        if (!_link->readRuntimePort(&port)) {
            endServer(0);
            dropConnection();
            return "could not read the runtime port of the Instrumentation Server";
        }
        _runtimePort = port;
        _verbose.out("initialize0: _runtimePort = %d\n", _runtimePort);
        // Set last, so a thread that finds it true under startMutex also finds the link and the
        // runtime port in place.
        _initializeDone = true;
        return nullptr;
    } catch (const u_Error& error) {
        endServer(0);
        dropConnection();
        return u_String::unique(error.getMessage());  // outlives the exception
    }
}

// The instrumented bytes of one class, or null; see ServerLink::instrument.
char* instrument_class0(const char* bytes, int length, int* newLength, const char* name, const char** error)
{
    u_MutexLock lock(_instrumentClassMutex);
    *newLength = 0;
    *error = nullptr;
    // Null with a length of 0 and no error tells the caller to keep the class as it is.
    if (_link == nullptr || shutDownDone)
        return nullptr;
    int32_t replied = 0;
    char* result = _link->instrument(bytes, length, name, &replied, error);
    *newLength = replied;
    return result;
}

void shutDownExchange()
{
    u_MutexLock lock(_instrumentClassMutex);
    if (_link == nullptr || shutDownDone)
        return;
    // Set before the exchange, so a second call, from the VM event or from dbcotf_shut_down, does
    // nothing even if this exchange fails.
    shutDownDone = true;
    int32_t reply = 0;
    if (_link->shutDown(&reply) && reply != -1 && reply != 0) {
        fprintf(stderr, "jvm_shut_down: expecting -1, got %d\n", reply);
    }
    // The connection is closed but not deleted, so _link still points at its streams; shutDownDone
    // is what keeps later calls from using them.
    try {
        _connection->closeConnection();
    } catch (const u_Error&) {
        // recorded by the connection; the server is ended below either way
    }
    u_Thread::msleep(100);
    // The mutex is still held during these up to 2000 ms, so a class asked for meanwhile waits and
    // then comes back unchanged.
    endServer(2000);
    _verbose.out("jvm_shut_down: done\n");
}

void notifyEvent(JVMPI_Event* event)
{
    try {
        if (event->event_type == JVMPI_EVENT_CLASS_LOAD_HOOK) {
            auto& hook = event->u.class_load_hook;
            int length = 0;
            const char* error = nullptr;
            // The event record has no class name, so null is sent in its place.
            char* bytes = instrument_class0(reinterpret_cast<char*>(hook.class_data), hook.class_data_len, &length,
                                            nullptr, &error);
            unsigned char* replaced = nullptr;
            if (bytes != nullptr && length > 0) {
                // The VM takes over the replacement, so it has to come from the VM's own
                // allocator. The link's buffer comes from another one and is therefore copied,
                // then freed here.
                replaced = static_cast<unsigned char*>(hook.malloc_f(static_cast<unsigned int>(length)));
                if (replaced != nullptr)
                    memcpy(replaced, bytes, static_cast<size_t>(length));
            }
            plain_free(bytes);
            // Without a replacement, the result fields name the original bytes, which tells the VM
            // that the class is unchanged.
            hook.new_class_data = replaced ? replaced : hook.class_data;
            hook.new_class_data_len = replaced ? length : hook.class_data_len;
        } else if (event->event_type == JVMPI_EVENT_JVM_SHUT_DOWN) {
            shutDownExchange();
        }
    } catch (...) {
        // nothing may unwind into the VM; a class whose exchange failed stays as it was
    }
}

// Sets found to false only when System.getProperty cannot be looked up. A property without a value
// gives null with found true, and onLoad goes on with an empty class path.
const char* javaClassPath(JNIEnv* env, bool* found)
{
    *found = false;
    jclass system = env->FindClass("java/lang/System");
    jmethodID getProperty =
        system ? env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;") : nullptr;
    if (getProperty == nullptr) {
        // A failed lookup leaves a Java exception pending, and JNI permits only a few calls until
        // it is cleared.
        env->ExceptionClear();
        return nullptr;
    }
    *found = true;
    jstring key = env->NewStringUTF("java.class.path");
    auto value = static_cast<jstring>(env->CallStaticObjectMethod(system, getProperty, key));
    if (env->ExceptionCheck())
        env->ExceptionClear();
    const char* result = nullptr;
    if (value != nullptr) {
        const char* chars = env->GetStringUTFChars(value, nullptr);
        if (chars != nullptr) {
            result = u_String::unique(chars);
            env->ReleaseStringUTFChars(value, chars);
        }
    }
    return result;
}

jint onLoad(JavaVM* vm, char* options)
{
    _verbose.out("JVM_OnLoad: starting, options = %s\n", options ? options : "null");
    if (vm->GetEnv(reinterpret_cast<void**>(&jvmpi_interface), JVMPI_VERSION_1) != JNI_OK || !jvmpi_interface) {
        fprintf(stderr, "Fennimart: error obtaining jvmpi interface pointer\n");
        return -1;
    }
    // The handler is set before the events are enabled, because an event may arrive as soon as its
    // switch is on.
    jvmpi_interface->NotifyEvent = notifyEvent;
    jvmpi_interface->EnableEvent(JVMPI_EVENT_CLASS_LOAD_HOOK, nullptr);
    jvmpi_interface->EnableEvent(JVMPI_EVENT_JVM_SHUT_DOWN, nullptr);
    JNIEnv* env = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK || env == nullptr) {
        fprintf(stderr, "Fennimart: cannot attach to the current thread\n");
        return -1;
    }
    bool found = false;
    _classpath = javaClassPath(env, &found);
    if (!found) {
        fprintf(stderr, "Fennimart: cannot find \"System.getProperty\"\n");
        return -1;
    }
    _verbose.out("JVM_OnLoad: classpath = %s\n", _classpath ? _classpath : "null");
    std::lock_guard<std::mutex> starting(startMutex);
    if (!_initializeDone) {
        if (const char* reason = initialize0(false, nullptr, false, nullptr)) {
            fprintf(stderr, "Fennimart: %s\n", reason);
            return -1;
        }
    }
    _verbose.out("JVM_OnLoad: OK\n");
    return 0;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JVM_OnLoad(JavaVM* vm, char* options, void* reserved)
{
    try {
        return onLoad(vm, options);
    } catch (...) {
        fprintf(stderr, "Fennimart: %s\n", "internal error");
        return -1;
    }
}

JNIEXPORT char* dbcotf_instrument_class(char* bytes, int length, int* newLength, char* className, char* classpath,
                                        char** error, char* jdkPath, bool javaw, char* installRoot)
{
    // Without both result places the caller cannot be answered; without the bytes it names there is no
    // class to send (and nothing is started for it).
    if (newLength == nullptr || error == nullptr)
        return nullptr;
    *newLength = 0;
    *error = nullptr;
    if (length < 0 || (bytes == nullptr && length > 0)) {
        *error = const_cast<char*>("Automatic instrumentation failed: no class bytes\n");
        return nullptr;
    }
    try {
        std::unique_lock<std::mutex> starting(startMutex);
        if (!_initializeDone) {
            // Once the server runs, the classpath, jdkPath, javaw and installRoot of later calls
            // have no effect.
            _classpath = classpath ? u_String::unique(classpath) : nullptr;
            if (initializeFailure == nullptr)
                initializeFailure = initialize0(true, jdkPath, javaw, installRoot);
            if (!_initializeDone) {
                *error =
                    const_cast<char*>(u_String::printf("Automatic instrumentation failed: %s\n", initializeFailure));
                return nullptr;
            }
        }
        // startMutex guards the start only; the exchange below has its own mutex.
        starting.unlock();
        const char* message = nullptr;
        char* result = instrument_class0(bytes, length, newLength, className, &message);
        // The link stores -1 both for a message from the server and for its own failure; other
        // codes leave *error null.
        if (*newLength == -1)
            *error = const_cast<char*>(message);
        return result;
    } catch (...) {
        *error = const_cast<char*>("Automatic instrumentation failed: internal error\n");
        return nullptr;
    }
}

JNIEXPORT void dbcotf_shut_down()
{
    try {
        shutDownExchange();
    } catch (...) { }
}

// Affects only a start that begins later, since waitForServer reads the value once at its
// beginning.
JNIEXPORT void dbcotf_set_connect_wait(long ms) { connectWaitMs = ms; }

// Gives 0 until a server has announced its port.
JNIEXPORT jint JNICALL Java_com_velmoria_dbc_Dbc_getRuntimePort(JNIEnv*, jclass) { return _runtimePort; }

}  // extern "C"
