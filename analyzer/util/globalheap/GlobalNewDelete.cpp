// The programs' global operator new and delete: every form but the aligned ones forwards to one process-wide
// SizeClassHeap with a cache per thread. Linked into the release programs only; sanitizer builds keep the
// library's operators, so that every new and delete stays checked.
#include "SizeClassHeap.h"

#include <pthread.h>

#include <new>

namespace {

void joinThread(SizeClassHeap::Cache& cache);

// Both are constant-initialised and have no destructor to run: usable before any constructor and after
// every destructor of the program.
constinit SizeClassHeap heap{std::size_t{32} << 30, joinThread};
__attribute__((tls_model("initial-exec"))) constinit thread_local SizeClassHeap::Cache cache = {};

pthread_key_t retireKey;
pthread_once_t setUpOnce = PTHREAD_ONCE_INIT;

void retireThread(void* threadCache) { heap.retire(*static_cast<SizeClassHeap::Cache*>(threadCache)); }
void prepareFork() { heap.lockForFork(); }
void afterFork() { heap.unlockAfterFork(); }

void setUp()
{
    pthread_key_create(&retireKey, retireThread);
    pthread_atfork(prepareFork, afterFork, afterFork);
}

// A thread's cache holds pieces once it has taken a page: they go back to the heap when the thread ends.
void joinThread(SizeClassHeap::Cache& threadCache)
{
    pthread_once(&setUpOnce, setUp);
    pthread_setspecific(retireKey, &threadCache);
}

// Out of memory: the new handler may free some and is asked until it gives up.
[[gnu::noinline]] void* allocateAfterHandler(std::size_t n)
{
    for (;;) {
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
        if (void* p = heap.allocate(cache, n))
            return p;
    }
}

// Beyond what the thread's cache holds: kept out of line, so that the common path needs no stack frame.
[[gnu::noinline]] void* allocateSlow(std::size_t n)
{
    void* p = heap.allocate(cache, n);
    if (p != nullptr) [[likely]]
        return p;
    return allocateAfterHandler(n);
}

inline void* allocateOrThrow(std::size_t n)
{
    if (n <= SizeClassHeap::MaxSmall) [[likely]] {
        if (void* p = SizeClassHeap::allocateCached(cache, SizeClassHeap::classOf(n)))
            return p;
    }
    return allocateSlow(n);
}

void* allocateOrNull(std::size_t n) noexcept
{
    try {
        return allocateOrThrow(n);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

SizeClassHeap& processHeap() { return heap; }

void* operator new(std::size_t n) { return allocateOrThrow(n); }
void* operator new[](std::size_t n) { return allocateOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocateOrNull(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocateOrNull(n); }

void operator delete(void* p) noexcept { heap.release(cache, p); }
void operator delete[](void* p) noexcept { heap.release(cache, p); }
void operator delete(void* p, std::size_t) noexcept { heap.release(cache, p); }
void operator delete[](void* p, std::size_t) noexcept { heap.release(cache, p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { heap.release(cache, p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { heap.release(cache, p); }
