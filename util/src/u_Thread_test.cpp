// Tests of the thread facades: the POSIX backend (recursive mutexes and waits across threads) and the
// do-nothing backend (in a child process).
#include "u_Thread.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "u_Host.h"
#include "u_TestSupport.h"

namespace {

class ThreadTest : public testing::Test {
protected:
    void SetUp() override { qlatest::startCore(); }
};

struct Shared {
    u_Mutex mutex;
    u_Cond cond;
    std::atomic<bool> started{false};
    std::atomic<bool> acquired{false};
    bool ready = false;
    bool done = false;
};

TEST_F(ThreadTest, PosixBackendAndMainThread)
{
    EXPECT_STREQ(u_Thread::nativeThreadsName(), "POSIX");
    u_Thread* main = u_Thread::getMainThread();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(u_Thread::getMainThread(), main);
    EXPECT_NE(u_Thread::getTidSelf(), 0);
}

// True once the thread is asleep in the kernel (state S in its /proc entry), as a thread blocked on a
// held mutex is; false while it runs or is runnable.
bool threadIsAsleep(pid_t tid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'S';
}

// Another thread's lock waits while this thread holds the mutex at any depth. The other thread says when it
// has the mutex; this one waits until it has it or is asleep in the kernel, so no delay is assumed: a lock
// that lets it in at once, or an unlock that releases the outer lock too, is seen every time (a waiter
// woken by an unlock is runnable, no longer asleep, when the unlock returns).
TEST_F(ThreadTest, RecursiveMutexIsHeldUntilTheLastUnlock)
{
    if (!std::ifstream("/proc/self/task/" + std::to_string(getpid()) + "/stat").good())
        GTEST_SKIP() << "no /proc to see a thread's state";
    Shared shared;
    std::atomic<pid_t> otherTid{0};
    shared.mutex.lock();
    shared.mutex.lock();
    std::thread other([&] {
        otherTid = static_cast<pid_t>(syscall(SYS_gettid));
        shared.mutex.lock();
        shared.acquired = true;
        shared.mutex.unlock();
    });
    auto waitUntilTakenOrBlocked = [&] {
        while (otherTid == 0)
            std::this_thread::yield();
        while (!shared.acquired && !threadIsAsleep(otherTid))
            std::this_thread::yield();
    };
    waitUntilTakenOrBlocked();
    EXPECT_FALSE(shared.acquired) << "taken while held twice";
    shared.mutex.unlock();
    waitUntilTakenOrBlocked();
    EXPECT_FALSE(shared.acquired) << "taken while still held once";
    shared.mutex.unlock();
    other.join();
    EXPECT_TRUE(shared.acquired);
    // The other thread has released it again.
    shared.mutex.lock();
    shared.mutex.unlock();
}

TEST_F(ThreadTest, WaitsEndWhenSignalled)
{
    Shared shared;
    u_Thread waiter(
        [](void* argument) -> void* {
            auto* s = static_cast<Shared*>(argument);
            s->mutex.lock();
            s->started = true;
            while (!s->ready)
                s->cond.timedwait(&s->mutex, 0);  // 0: until signalled
            s->done = true;
            s->cond.broadcast();
            s->mutex.unlock();
            return nullptr;
        },
        &shared, 0);
    while (!shared.started)
        u_Thread::msleep(1);
    shared.mutex.lock();
    shared.ready = true;
    shared.cond.signal();
    // A long timed wait ends as soon as the waiter signals back.
    while (!shared.done)
        EXPECT_EQ(shared.cond.timedwait(&shared.mutex, 60000), 0);
    shared.mutex.unlock();
}

TEST_F(ThreadTest, TimedWaitWithoutSignalReturns)
{
    u_Mutex mutex;
    u_Cond cond;
    mutex.lock();
    EXPECT_EQ(cond.timedwait(&mutex, 20), 0);
    mutex.unlock();
}

TEST_F(ThreadTest, DoNothingBackend)
{
    auto result = qlatest::runInChild({{"KOVRA_ITX", std::nullopt}}, [] {
        u_Thread::chooseBackend(u_Thread::DUMMY);
        std::printf("%s", u_Thread::nativeThreadsName());
        u_Mutex mutex;
        mutex.lock();
        mutex.lock();
        mutex.unlock();
        static bool ran = false;
        u_Thread thread(
            [](void*) -> void* {
                ran = true;
                return nullptr;
            },
            nullptr, 0);
        u_Cond cond;
        cond.wait(&mutex);
        cond.timedwait(&mutex, 100000);
        u_Thread::msleep(500);
        std::printf(" %d %ld", ran ? 1 : 0, u_Thread::getTidSelf());
    });
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "DUMMY 0 0");
}

TEST_F(ThreadTest, CopiesReportNYI)
{
    auto result = qlatest::runInChild({{"KOVRA_ITX", "YES"}}, [] {
        Host__clinit();
        u_Mutex mutex;
        u_Mutex copy(mutex);
        copy.lock();
        copy.unlock();
    });
    EXPECT_NE(result.err.find("--> NYI (u_Mutex: copy) at ["), std::string::npos) << result.err;
}

}  // namespace
