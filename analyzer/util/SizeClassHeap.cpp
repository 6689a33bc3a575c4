// The size-class heap's slow paths: reserving the range, committing it in large steps, taking pages, and
// passing the pieces of ended threads on.
#include "SizeClassHeap.h"

#include <sys/mman.h>
#include <sys/resource.h>

#include <algorithm>
#include <iterator>

namespace {

// The reserved range is a whole number of these, and starts on one.
constexpr std::size_t rangeGrain = std::size_t{2} << 20;
// The range is made usable this much at a time: few system calls, and few enough bytes ahead of use.
constexpr std::size_t commitStep = std::size_t{32} << 20;
// Below this the range is not worth having; the heap then leaves every piece to malloc.
constexpr std::size_t smallestRange = std::size_t{4} << 20;

std::size_t roundUp(std::size_t n, std::size_t step) { return (n + step - 1) / step * step; }

}  // namespace

bool SizeClassHeap::reserve()
{
    // Address space only (no memory is committed); where a limit refuses the size asked for, a smaller range
    // is better than none. Under a limit on address space, most of it stays for malloc and the rest.
    std::size_t wanted = reserveBytes_;
    struct rlimit limit;
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        wanted = std::min<std::size_t>(wanted, limit.rlim_cur / 4);
    for (std::size_t bytes = roundUp(wanted, rangeGrain); bytes >= smallestRange; bytes /= 2) {
        void* block =
            ::mmap(nullptr, bytes + rangeGrain, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (block == MAP_FAILED)
            continue;
        // Aligned on its grain, as its size is.
        char* base = reinterpret_cast<char*>(roundUp(reinterpret_cast<std::uintptr_t>(block), rangeGrain));
        mapping_ = block;
        mappingBytes_ = bytes + rangeGrain;
        pageCount_ = bytes / PageBytes;
        nextPage_ = roundUp(pageCount_, PageBytes) / PageBytes;  // the page table's own pages
        committedBytes_ = 0;
        rangeBytes_.store(bytes, std::memory_order_relaxed);
        base_.store(base, std::memory_order_relaxed);
        return true;
    }
    return false;
}

// A page for class k, its table entry set, or null once the range is used up or cannot be committed.
char* SizeClassHeap::takePage(unsigned k)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!reserveTried_) {
        reserveTried_ = true;
        reserve();
    }
    char* base = base_.load(std::memory_order_relaxed);
    if (base == nullptr || nextPage_ == pageCount_)
        return nullptr;
    std::size_t end = (nextPage_ + 1) * PageBytes;
    if (end > committedBytes_) {
        std::size_t step = std::min(commitStep, pageCount_ * PageBytes - committedBytes_);
        if (::mprotect(base + committedBytes_, step, PROT_READ | PROT_WRITE) != 0)
            return nullptr;
        // Small pages only: pages of every class are taken in turn and filled slowly, so huge pages here
        // would hold megabytes of untouched memory.
        committedBytes_ += step;
    }
    base[nextPage_] = static_cast<char>(k);
    return base + nextPage_++ * PageBytes;
}

void* SizeClassHeap::refill(Cache& cache, unsigned k)
{
    Cache::Bin& bin = cache.bins[k];
    std::size_t size = k * Granule;
    if (anyRetired_.load(std::memory_order_relaxed)) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (void* piece = retired_[k]) {
            bin.free = *static_cast<void**>(piece);
            retired_[k] = nullptr;
            return piece;
        }
    }
    char* page = takePage(k);
    if (page == nullptr)
        return std::malloc(size);
    bin.next = page + size;
    bin.end = page + PageBytes;
    if (!cache.joined) {
        cache.joined = true;
        if (joined_ != nullptr)
            joined_(cache);
    }
    return page;
}

void SizeClassHeap::retire(Cache& cache)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (unsigned k = 1; k < Classes; ++k) {
        void* list = cache.bins[k].free;
        cache.bins[k] = {};
        if (list == nullptr)
            continue;
        anyRetired_.store(true, std::memory_order_relaxed);
        // The first list of a class is taken whole: a thread that ends after a large run holds hundreds of thousands of
        // free pieces, and walking them to the end costs a cache miss each.
        if (retired_[k] == nullptr) {
            retired_[k] = list;
            continue;
        }
        void* last = list;
        while (*static_cast<void**>(last) != nullptr)
            last = *static_cast<void**>(last);
        *static_cast<void**>(last) = retired_[k];
        retired_[k] = list;
    }
    cache.joined = false;
}

bool SizeClassHeap::owns(const void* p) const
{
    std::uintptr_t offset =
        reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(base_.load(std::memory_order_relaxed));
    return offset < rangeBytes_.load(std::memory_order_relaxed);
}

std::size_t SizeClassHeap::pieceSize(const void* p) const
{
    const char* base = base_.load(std::memory_order_relaxed);
    std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(base);
    return static_cast<unsigned char>(base[offset >> PageShift]) * Granule;
}

void SizeClassHeap::discard()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (mapping_ != nullptr)
        ::munmap(mapping_, mappingBytes_);
    mapping_ = nullptr;
    mappingBytes_ = 0;
    reserveTried_ = false;
    base_.store(nullptr, std::memory_order_relaxed);
    rangeBytes_.store(0, std::memory_order_relaxed);
    pageCount_ = nextPage_ = committedBytes_ = 0;
    std::fill(std::begin(retired_), std::end(retired_), nullptr);
    anyRetired_.store(false, std::memory_order_relaxed);
}
