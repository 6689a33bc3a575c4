// Thread facades with the POSIX backend (entry points looked up by name in the running process) and the
// do-nothing backend for processes without threads.
#include "u_Thread.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "Verbose.h"
#include "u_Error.h"
#include "u_Heap.h"
#include "u_Host.h"

namespace {

// Gives threads, mutexes and conditions a POSIX or a do-nothing backend behind common facades. The
// choice is kept in one atomic, _nativeThreads, made at start-up or at first use; each facade
// object reads it once, in its constructor, and forwards its calls to the implementation built
// then. Choosing POSIX first fills the shared table of entry points and the recursive mutex
// attribute, which the POSIX classes use without further tests. Platform failures go through check
// or directly to _u_perror, while unsupported operations report through U_NYI.
constinit Verbose threadChannel;
constinit Verbose mutexChannel;
constinit Verbose condChannel;

// The POSIX entry points, resolved by name when the POSIX backend is chosen.
struct PosixCalls {
    int (*attr_init)(pthread_attr_t*);
    int (*attr_setschedparam)(pthread_attr_t*, const struct sched_param*);
    int (*create)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    int (*attr_destroy)(pthread_attr_t*);
    int (*detach)(pthread_t);
    int (*sched_yield)();
    int (*setschedparam)(pthread_t, int, const struct sched_param*);
    int (*kill)(pthread_t, int);
    void (*exit)(void*);
    pthread_t (*self)();
    int (*nanosleep)(const struct timespec*, struct timespec*);
    int (*mutex_init)(pthread_mutex_t*, const pthread_mutexattr_t*);
    int (*mutex_lock)(pthread_mutex_t*);
    int (*mutex_unlock)(pthread_mutex_t*);
    int (*mutexattr_init)(pthread_mutexattr_t*);
    int (*mutexattr_settype)(pthread_mutexattr_t*, int);
    int (*cond_init)(pthread_cond_t*, const pthread_condattr_t*);
    int (*cond_wait)(pthread_cond_t*, pthread_mutex_t*);
    int (*cond_timedwait)(pthread_cond_t*, pthread_mutex_t*, const struct timespec*);
    int (*cond_signal)(pthread_cond_t*);
    int (*cond_broadcast)(pthread_cond_t*);
};

// Filled once by resolvePosix before selectBackend stores POSIX, so code that has seen POSIX may
// call through it without a null test.
PosixCalls posix;
pthread_mutexattr_t recursiveAttribute;
std::once_flag posixOnce;

// F is deduced from the table field, so the untyped address from dlsym takes exactly that field's
// signature. The compiler cannot check that the name matches the field; each pair in resolvePosix
// must be kept right by hand.
template <class F> void resolve(F& target, const char* name)
{
    target = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    if (!target)
        _u_error("%s: not found in the running process", name);
}

void resolvePosix()
{
    resolve(posix.attr_init, "pthread_attr_init");
    resolve(posix.attr_setschedparam, "pthread_attr_setschedparam");
    resolve(posix.create, "pthread_create");
    resolve(posix.attr_destroy, "pthread_attr_destroy");
    resolve(posix.detach, "pthread_detach");
    resolve(posix.sched_yield, "sched_yield");
    resolve(posix.setschedparam, "pthread_setschedparam");
    resolve(posix.kill, "pthread_kill");
    resolve(posix.exit, "pthread_exit");
    resolve(posix.self, "pthread_self");
    resolve(posix.nanosleep, "nanosleep");
    resolve(posix.mutex_init, "pthread_mutex_init");
    resolve(posix.mutex_lock, "pthread_mutex_lock");
    resolve(posix.mutex_unlock, "pthread_mutex_unlock");
    resolve(posix.mutexattr_init, "pthread_mutexattr_init");
    resolve(posix.mutexattr_settype, "pthread_mutexattr_settype");
    resolve(posix.cond_init, "pthread_cond_init");
    resolve(posix.cond_wait, "pthread_cond_wait");
    resolve(posix.cond_timedwait, "pthread_cond_timedwait");
    resolve(posix.cond_signal, "pthread_cond_signal");
    resolve(posix.cond_broadcast, "pthread_cond_broadcast");
    // Needs the entries resolved above. Every u_MutexPosix is initialised from this one attribute,
    // which is what lets an owner lock again without blocking itself.
    if (posix.mutexattr_init(&recursiveAttribute) != 0)
        _u_perror("pthread_mutexattr_init");
    if (posix.mutexattr_settype(&recursiveAttribute, PTHREAD_MUTEX_RECURSIVE) != 0)
        _u_perror("pthread_mutexattr_settype");
}

// A platform call's result: 0 on success, else an error number that becomes errno for the report.
void check(int result, const char* call)
{
    if (result != 0) {
        errno = result;
        _u_perror("%s", call);
    }
}

// UNDEFINED chooses by looking for "pthread_create" (first choice wins); another value is imposed.
void selectBackend(int wanted)
{
    int backend = wanted;
    if (backend == u_Thread::UNDEFINED)
        backend = dlsym(RTLD_DEFAULT, "pthread_create") ? u_Thread::POSIX : u_Thread::DUMMY;
    // Comes before the store below: a thread that reads POSIX goes straight to the table. Threads
    // choosing at the same time wait in call_once until it is complete.
    if (backend == u_Thread::POSIX)
        std::call_once(posixOnce, resolvePosix);
    if (wanted == u_Thread::UNDEFINED) {
        int expected = u_Thread::UNDEFINED;
        // Stores only if the value is still UNDEFINED. If another thread imposed DUMMY after this
        // one had found POSIX, the exchange fails and DUMMY stays.
        u_Thread::_nativeThreads.compare_exchange_strong(expected, backend);
    } else {
        u_Thread::_nativeThreads.store(backend);
    }
}

void posixSleep(long long ms)
{
    // The division drops the remainder: 2750 ms sleeps 2 seconds, while 999 ms takes the nanosleep
    // path in full.
    if (ms >= 1000) {
        ::sleep(static_cast<unsigned>(ms / 1000));
        return;
    }
    struct timespec time;
    _u_timespec_from_millis(&time, ms);
    // Unlike the pthread calls, nanosleep and sched_yield return -1 and set errno themselves, so
    // they bypass check, which would overwrite errno with the result.
    if (posix.nanosleep(&time, nullptr) != 0)
        _u_perror("nanosleep");
}

class u_ThreadPosix : public u_ThreadImpl {
public:
    u_ThreadPosix(void* (*start)(void*), void* argument, int priority)
    {
        pthread_attr_t attribute;
        check(posix.attr_init(&attribute), "pthread_attr_init");
        struct sched_param parameter = {};
        parameter.sched_priority = mapPriority(priority);
        check(posix.attr_setschedparam(&attribute, &parameter), "pthread_attr_setschedparam");
        int created = posix.create(&_tid, &attribute, start, argument);
        // Destroyed before the result is examined, so the attribute is released when creation
        // fails too.
        posix.attr_destroy(&attribute);
        check(created, "pthread_create");
        // Nothing joins the threads of the library: detached, a finished thread releases its stack.
        posix.detach(_tid);
    }
    // Wraps the calling thread and starts nothing; clinit obtains the main thread's object this
    // way.
    u_ThreadPosix() : _tid(posix.self()) { }
    void yield() override
    {
        if (posix.sched_yield() != 0)
            _u_perror("sched_yield");
    }
    void modifyPriority(int priority) override
    {
        struct sched_param parameter = {};
        parameter.sched_priority = mapPriority(priority);
        check(posix.setschedparam(_tid, 0, &parameter), "pthread_setschedparam");
    }
    void kill(int signal) override { check(posix.kill(_tid, signal), "pthread_kill"); }
    // Ends the calling thread, whichever thread _tid names, and passes no status on.
    void exit(int status) override { posix.exit(nullptr); }
    long getTid() override { return static_cast<long>(_tid); }
    // Every requested priority becomes 0, so thread creation and modifyPriority hand the platform
    // the same value whatever the caller asks for.
    int mapPriority(int priority) override { return 0; }

private:
    // Only an identifier: deleting this object neither stops nor joins the thread. As started
    // threads are detached, the id may be used for kill or modifyPriority only while the thread is
    // still running.
    pthread_t _tid{};
};

// The flag separates a request to start a thread, which is reported and never runs the start
// function, from wrapping the calling thread, which must stay silent because clinit does it in
// every process without threads.
class u_ThreadDummy : public u_ThreadImpl {
public:
    explicit u_ThreadDummy(bool starting)
    {
        if (starting)
            U_NYI("u_Thread: no threads in this process");
    }
    void yield() override { U_NYI("u_Thread::yield"); }
    void modifyPriority(int priority) override { U_NYI("u_Thread::modifyPriority"); }
    void kill(int signal) override { U_NYI("u_Thread::kill"); }
    void exit(int status) override { U_NYI("u_Thread::exit"); }
    long getTid() override
    {
        U_NYI("u_Thread::getTid");
        return 0;
    }
    int mapPriority(int priority) override { return priority; }
};

class u_MutexPosix : public u_MutexImpl {
public:
    u_MutexPosix()
    {
        _mutex = static_cast<pthread_mutex_t*>(malloc_clean(sizeof(pthread_mutex_t)));
        if (!_mutex)
            throw std::bad_alloc();
        int result = posix.mutex_init(_mutex, &recursiveAttribute);
        if (result != 0) {
            // Released here because a constructor left by an exception does not get its destructor
            // run; the error number is already saved in result.
            plain_free(_mutex);
            check(result, "pthread_mutex_init");
        }
    }
    ~u_MutexPosix() override { plain_free(_mutex); }
    void lock() override { check(posix.mutex_lock(_mutex), "pthread_mutex_lock"); }
    void unlock() override { check(posix.mutex_unlock(_mutex), "pthread_mutex_unlock"); }
    pthread_mutex_t* getNative() const { return _mutex; }

private:
    pthread_mutex_t* _mutex;
};

// Keeps no owner and no depth, so nested locks succeed and nothing is excluded; that suffices only
// where a single thread runs.
class u_MutexDummy : public u_MutexImpl {
public:
    void lock() override { }
    void unlock() override { }
};

// Yields the raw mutex the platform's wait calls need. The dynamic_cast gives null for a mutex
// made under the do-nothing backend, for instance before POSIX was imposed, and for a copied mutex
// without an implementation; both are reported like a null argument.
pthread_mutex_t* nativeMutex(u_Mutex* mutex)
{
    auto* impl = mutex ? dynamic_cast<u_MutexPosix*>(mutex->getMutexImpl()) : nullptr;
    if (!impl)
        _u_error("u_Cond: wait without a POSIX mutex");
    return impl->getNative();
}

class u_CondPosix : public u_CondImpl {
public:
    u_CondPosix()
    {
        _cond = static_cast<pthread_cond_t*>(malloc_clean(sizeof(pthread_cond_t)));
        if (!_cond)
            throw std::bad_alloc();
        int result = posix.cond_init(_cond, nullptr);
        if (result != 0) {
            plain_free(_cond);
            check(result, "pthread_cond_init");
        }
    }
    ~u_CondPosix() override { plain_free(_cond); }
    // The platform releases the mutex while waiting and takes it again before returning. The
    // caller should hold it just once, since the release may undo only one level of a recursive
    // lock. Wake-ups without a signal are possible, so callers test their own state in a loop.
    void wait(u_Mutex* mutex) override { check(posix.cond_wait(_cond, nativeMutex(mutex)), "pthread_cond_wait"); }
    // The platform's own timed wait, with the deadline a whole number of seconds from 1000 ms on; a
    // signal or broadcast ends it early, and the result is 0 either way.
    int timedwait(u_Mutex* mutex, long long ms) override
    {
        if (ms == 0) {
            wait(mutex);
            return 0;
        }
        // From 1000 ms on the part below a second is cut: 2750 becomes 2000, while 999 stays 999.
        long long effective = ms >= 1000 ? ms / 1000 * 1000 : ms;
        struct timespec deadline;
        // The platform expects an absolute time, and a condition made with null attributes
        // measures it on CLOCK_REALTIME.
        clock_gettime(CLOCK_REALTIME, &deadline);
        deadline.tv_sec += static_cast<time_t>(effective / 1000);
        deadline.tv_nsec += static_cast<long>((effective % 1000) * 1000000);
        // Both parts are below one second, so one carry is enough: 700000000 ns now plus 450 ms
        // gives 1150000000, which becomes 150000000 and one more second.
        if (deadline.tv_nsec >= 1000000000L) {
            deadline.tv_nsec -= 1000000000L;
            ++deadline.tv_sec;
        }
        int result = posix.cond_timedwait(_cond, nativeMutex(mutex), &deadline);
        // Running out of time is a normal end here. As the caller gets 0 in either case, it must
        // look at its own state to learn whether anything happened.
        if (result != 0 && result != ETIMEDOUT)
            check(result, "pthread_cond_timedwait");
        return 0;
    }
    void signal() override { check(posix.cond_signal(_cond), "pthread_cond_signal"); }
    void broadcast() override { check(posix.cond_broadcast(_cond), "pthread_cond_broadcast"); }

private:
    pthread_cond_t* _cond;
};

// With no other thread to signal, the waits report and return at once instead of blocking for
// good.
class u_CondDummy : public u_CondImpl {
public:
    u_CondDummy() { U_NYI("u_Cond: no threads in this process"); }
    void wait(u_Mutex* mutex) override { U_NYI("u_Cond::wait"); }
    int timedwait(u_Mutex* mutex, long long ms) override
    {
        U_NYI("u_Cond::timedwait");
        return 0;
    }
    void signal() override { U_NYI("u_Cond::signal"); }
    void broadcast() override { U_NYI("u_Cond::broadcast"); }
};

}  // namespace

// Initialised at compile time, so a mutex constructed by another file's static initialiser already
// finds UNDEFINED here and triggers the choice.
std::atomic<int> u_Thread::_nativeThreads{u_Thread::UNDEFINED};
u_Thread* u_Thread::_mainThread = nullptr;

int u_Thread::nativeThreads()
{
    int backend = _nativeThreads.load();
    if (backend == UNDEFINED) {
        selectBackend(UNDEFINED);
        // Read again rather than taken from the call, because a choice made by another thread may
        // have won.
        backend = _nativeThreads.load();
    }
    return backend;
}

void u_Thread::chooseBackend(int backend) { selectBackend(backend); }

void u_Thread::clinit()
{
    threadChannel.init("u_Thread", false);
    int backend = nativeThreads();
    threadChannel.out("clinit: _nativeThreads = %s\n", nativeThreadsName());
    u_Mutex::clinit();
    u_Cond::clinit();
    // The thread that runs clinit first is recorded as the main thread, so start-up belongs on
    // that thread. Later calls keep the existing object.
    if (!_mainThread && backend != UNDEFINED)
        _mainThread = new u_Thread();
}

u_Thread::u_Thread(void* (*start)(void*), void* argument, int priority)
{
    if (nativeThreads() == POSIX)
        _impl = new u_ThreadPosix(start, argument, priority);
    else
        _impl = new u_ThreadDummy(true);
}

u_Thread::u_Thread()
{
    if (nativeThreads() == POSIX)
        _impl = new u_ThreadPosix();
    else
        _impl = new u_ThreadDummy(false);
}

// _impl keeps its null initialiser, which is why the methods test it before forwarding; deleting
// the null pointer in the destructor does nothing. Copies of u_Mutex and u_Cond work alike.
u_Thread::u_Thread(const u_Thread& other) { U_NYI("u_Thread: copy"); }

u_Thread::~u_Thread() { delete _impl; }

void u_Thread::yield()
{
    if (_impl)
        _impl->yield();
}

void u_Thread::modifyPriority(int priority)
{
    if (_impl)
        _impl->modifyPriority(priority);
}

void u_Thread::kill(int signal)
{
    if (_impl)
        _impl->kill(signal);
}

void u_Thread::exit(int status)
{
    if (_impl)
        _impl->exit(status);
}

long u_Thread::getTid() { return _impl ? _impl->getTid() : 0; }

long u_Thread::getTidSelf()
{
    if (nativeThreads() == POSIX)
        return static_cast<long>(posix.self());
    return 0;
}

void u_Thread::msleep(long long ms)
{
    if (nativeThreads() == POSIX) {
        posixSleep(ms);
        return;
    }
    if (ms >= 1000)
        ::sleep(static_cast<unsigned>(ms / 1000));
}

u_Thread* u_Thread::getMainThread()
{
    threadChannel.out("[@%ld] getMainThread (), r: 0x%jx\n", getTidSelf(),
                      static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(_mainThread)));
    return _mainThread;
}

const char* u_Thread::nativeThreadsName()
{
    // Reads the atomic directly instead of calling nativeThreads, so asking for the name never
    // causes a choice; before the first one it is "UNDEFINED".
    switch (_nativeThreads.load()) {
    case UNDEFINED: return "UNDEFINED";
    case DUMMY: return "DUMMY";
    case POSIX: return "POSIX";
    case WIN32: return "WIN32";
    default: U_NYI("u_Thread::nativeThreadsName"); return nullptr;
    }
}

// Asking for the backend here makes the choice if none exists yet, so a mutex may be built before
// u_Thread::clinit has run.
u_Mutex::u_Mutex()
{
    if (u_Thread::nativeThreads() == u_Thread::POSIX)
        _impl = new u_MutexPosix();
    else
        _impl = new u_MutexDummy();
}

u_Mutex::u_Mutex(const u_Mutex& other) { U_NYI("u_Mutex: copy"); }

u_Mutex::~u_Mutex() { delete _impl; }

void u_Mutex::lock()
{
    if (_impl)
        _impl->lock();
}

void u_Mutex::unlock()
{
    if (_impl)
        _impl->unlock();
}

void u_Mutex::clinit() { mutexChannel.init("u_Mutex", false); }

u_Cond::u_Cond()
{
    if (u_Thread::nativeThreads() == u_Thread::POSIX)
        _impl = new u_CondPosix();
    else
        _impl = new u_CondDummy();
}

u_Cond::u_Cond(const u_Cond& other) { U_NYI("u_Cond: copy"); }

u_Cond::~u_Cond() { delete _impl; }

void u_Cond::wait(u_Mutex* mutex)
{
    if (_impl)
        _impl->wait(mutex);
}

// Without an implementation this returns 0 at once, the same result as a finished wait.
int u_Cond::timedwait(u_Mutex* mutex, long ms) { return _impl ? _impl->timedwait(mutex, ms) : 0; }

void u_Cond::signal()
{
    if (_impl)
        _impl->signal();
}

void u_Cond::broadcast()
{
    if (_impl)
        _impl->broadcast();
}

// Prepares the channel only; constructing or using a condition does not depend on it.
void u_Cond::clinit() { condChannel.init("u_Cond", false); }
