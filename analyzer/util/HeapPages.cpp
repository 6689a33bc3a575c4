// The heap is reserved up front in the main arena and advised for transparent huge pages; later
// allocations land in it and fault in 2 MiB at a time instead of 4 KiB.
#include "HeapPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

void useLargeHeapPages() {
#if defined(__SANITIZE_ADDRESS__)
    return;
#else
    constexpr int mebibyte = 1 << 20;
    constexpr uintptr_t hugePage = uintptr_t{2} << 20;
    // One arena for every thread (the analysis runs on a worker thread while main waits); blocks up to
    // 32 MiB come from the heap rather than from mappings of their own; the heap grows 64 MiB at a time and
    // keeps what is freed.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 32 * mebibyte);
    mallopt(M_TRIM_THRESHOLD, 256 * mebibyte);
    mallopt(M_TOP_PAD, 64 * mebibyte);
    // Grows the heap without touching it (only the chunk header is written), then advises all of it.
    char* block = static_cast<char*>(std::malloc(16 * mebibyte));
    if (block == nullptr)
        return;
    const uintptr_t top = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + hugePage - 1) & ~(hugePage - 1);
    const uintptr_t end = top & ~(hugePage - 1);
    if (reinterpret_cast<uintptr_t>(block) < top && end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    std::free(block);
#endif
}
