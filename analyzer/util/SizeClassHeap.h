// A general allocator for small pieces: sizes up to 1 KiB in 16-byte classes, carved from 16 KiB pages of
// one reserved address range, with a free list per class in each thread's cache. Larger pieces go to malloc.
// The programs' global operator new and delete forward to one of these (globalheap/GlobalNewDelete.cpp).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

class SizeClassHeap {
public:
    static constexpr std::size_t Granule = 16;  // class step and alignment of every piece
    static constexpr std::size_t MaxSmall = 1024;
    static constexpr unsigned Classes = MaxSmall / Granule + 1;  // class k holds pieces of k * Granule bytes; 0 unused
    // Every class holds at least one page, most of them partly used: small pages keep that slack low.
    static constexpr unsigned PageShift = 14;
    static constexpr std::size_t PageBytes = std::size_t{1} << PageShift;

    // One thread's pieces: per class, the free list and the rest of the page it carves from. Zero is the
    // empty cache, so a thread_local one needs no constructor. A piece freed by any thread joins the freeing
    // thread's list: sound, because pages stay with the heap for its whole life.
    struct Cache {
        struct Bin {
            void* free;  // a free piece holds the link to the next
            char* next;  // unused rest of the current page: [next, end)
            char* end;
        };
        Bin bins[Classes];
        bool joined;  // has taken a page; the heap's joined hook has seen it
    };

    // reserveBytes of address space are reserved on first use and committed as pages are taken; once they
    // are used up, small pieces come from malloc too. joined (may be null) is called, outside any lock,
    // the first time a cache takes a page: the place to arrange for retire when its thread ends.
    constexpr explicit SizeClassHeap(std::size_t reserveBytes, void (*joined)(Cache&) = nullptr)
        : reserveBytes_(reserveBytes), joined_(joined)
    { }
    // The range is never given back (pieces may be in use until the process ends); see discard.
    SizeClassHeap(const SizeClassHeap&) = delete;
    SizeClassHeap& operator=(const SizeClassHeap&) = delete;

    // A piece of at least n bytes, 16-byte aligned, or null when the system has no memory left.
    void* allocate(Cache& cache, std::size_t n)
    {
        if (n <= MaxSmall) {
            unsigned k = classOf(n);
            if (void* piece = allocateCached(cache, k))
                return piece;
            return refill(cache, k);
        }
        return std::malloc(n);
    }

    // A piece of class k from the cache alone (its free list, else the rest of its page), or null.
    static void* allocateCached(Cache& cache, unsigned k)
    {
        Cache::Bin& bin = cache.bins[k];
        if (void* piece = bin.free) {
            bin.free = *static_cast<void**>(piece);
            return piece;
        }
        std::size_t size = k * Granule;
        if (static_cast<std::size_t>(bin.end - bin.next) >= size) {
            char* piece = bin.next;
            bin.next = piece + size;
            return piece;
        }
        return nullptr;
    }

    // Gives back a piece from allocate (of this heap, through any cache) or null.
    void release(Cache& cache, void* p)
    {
        const char* base = base_.load(std::memory_order_relaxed);
        std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(base);
        if (offset < rangeBytes_.load(std::memory_order_relaxed)) {
            Cache::Bin& bin = cache.bins[static_cast<unsigned char>(base[offset >> PageShift])];
            *static_cast<void**>(p) = bin.free;
            bin.free = p;
            return;
        }
        std::free(p);
    }

    // Hands a cache's free pieces to the heap, for other caches to take up; the cache is left empty (and the
    // joined hook is called again if it takes a page later). For a thread that ends; the unused rest of its
    // pages is not reused.
    void retire(Cache& cache);

    // The class of an n-byte request (n <= MaxSmall); a zero-byte request gets a 16-byte piece.
    static constexpr unsigned classOf(std::size_t n)
    {
        return static_cast<unsigned>((n + (n == 0) + Granule - 1) / Granule);
    }
    // True when p is a piece of this heap's range (not one from malloc).
    bool owns(const void* p) const;
    // The usable size of a piece of this heap's range.
    std::size_t pieceSize(const void* p) const;
    // Unmaps the range. Only for a heap that nobody uses any more, nor will (tests).
    void discard();
    // Held across fork, so that the child never inherits the heap's lock taken by a thread it does not have.
    void lockForFork() { mutex_.lock(); }
    void unlockAfterFork() { mutex_.unlock(); }

private:
    void* refill(Cache& cache, unsigned k);
    char* takePage(unsigned k);
    bool reserve();

    std::size_t reserveBytes_;
    void (*joined_)(Cache&);
    // The range starts with the page table: one byte per page, the class of its pieces. Set once, before any
    // piece of the range exists; a thread that holds a piece has seen them (it got the piece by some
    // synchronisation), so relaxed loads do.
    std::atomic<char*> base_{nullptr};
    std::atomic<std::size_t> rangeBytes_{0};

    std::mutex mutex_;  // guards what follows
    bool reserveTried_ = false;
    void* mapping_ = nullptr;  // the whole mapping, the range and its alignment slack
    std::size_t mappingBytes_ = 0;
    std::size_t pageCount_ = 0;
    std::size_t nextPage_ = 0;
    std::size_t committedBytes_ = 0;
    void* retired_[Classes] = {};  // pieces of ended threads, per class
    std::atomic<bool> anyRetired_{false};
};

// The heap behind the global operator new and delete; defined only in programs that link them.
SizeClassHeap& processHeap();
