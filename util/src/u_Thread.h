// Threads, recursive mutexes and conditions of the native libraries. The POSIX thread calls are looked up
// by name in the running process; without them a do-nothing backend is used (locks cost nothing, threads
// are not started, waits return at once).
#pragma once

#include <atomic>

class u_ThreadImpl {
public:
    virtual ~u_ThreadImpl() = default;
    virtual void yield() = 0;
    virtual void modifyPriority(int priority) = 0;
    virtual void kill(int signal) = 0;
    virtual void exit(int status) = 0;
    virtual long getTid() = 0;
    virtual int mapPriority(int priority) = 0;
};

class u_Mutex;

class u_MutexImpl {
public:
    virtual ~u_MutexImpl() = default;
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

class u_CondImpl {
public:
    virtual ~u_CondImpl() = default;
    virtual void wait(u_Mutex* mutex) = 0;
    virtual int timedwait(u_Mutex* mutex, long long ms) = 0;
    virtual void signal() = 0;
    virtual void broadcast() = 0;
};

class u_Thread {
public:
    enum Backend { UNDEFINED = 0, DUMMY = 1, POSIX = 2, WIN32 = 3 };

    static void clinit();
    // Starts a thread running start(argument) (POSIX); the do-nothing backend reports "NYI" instead.
    u_Thread(void* (*start)(void*), void* argument, int priority);
    // The calling thread.
    u_Thread();
    u_Thread(const u_Thread& other);  // reports "NYI"
    u_Thread& operator=(const u_Thread&) = delete;
    ~u_Thread();

    void yield();
    void modifyPriority(int priority);
    void kill(int signal);
    void exit(int status);
    long getTid();

    static long getTidSelf();
    // 1000 ms or more sleeps whole seconds only; below that nanosleep (POSIX) or nothing (do-nothing).
    static void msleep(long long ms);
    static u_Thread* getMainThread();
    static const char* nativeThreadsName();
    // The backend, chosen at first use if start-up has not chosen it yet.
    static int nativeThreads();
    // Imposes a backend (a process without threads, or a test); mutexes and conditions made before keep
    // the backend they were made with.
    static void chooseBackend(int backend);

    static std::atomic<int> _nativeThreads;
    static u_Thread* _mainThread;

private:
    u_ThreadImpl* _impl = nullptr;
};

// Recursive: the owning thread may lock again; each lock needs its own unlock.
class u_Mutex {
public:
    u_Mutex();
    u_Mutex(const u_Mutex& other);  // reports "NYI"; the copy has no backend
    u_Mutex& operator=(const u_Mutex&) = delete;
    ~u_Mutex();
    void lock();
    void unlock();
    u_MutexImpl* getMutexImpl() const { return _impl; }
    static void clinit();

private:
    u_MutexImpl* _impl = nullptr;
};

// Holds a mutex (null allowed) for one scope.
class u_MutexLock {
public:
    explicit u_MutexLock(u_Mutex* mutex) : _mutex(mutex)
    {
        if (_mutex)
            _mutex->lock();
    }
    ~u_MutexLock()
    {
        if (_mutex)
            _mutex->unlock();
    }
    u_MutexLock(const u_MutexLock&) = delete;
    u_MutexLock& operator=(const u_MutexLock&) = delete;

private:
    u_Mutex* _mutex;
};

class u_Cond {
public:
    u_Cond();
    u_Cond(const u_Cond& other);  // reports "NYI"
    u_Cond& operator=(const u_Cond&) = delete;
    ~u_Cond();
    // The caller holds mutex.
    void wait(u_Mutex* mutex);
    // Ends when signalled or after ms (whole seconds from 1000 ms on); 0 waits until signalled. Returns 0.
    int timedwait(u_Mutex* mutex, long ms);
    void signal();
    void broadcast();
    static void clinit();

private:
    u_CondImpl* _impl = nullptr;
};
