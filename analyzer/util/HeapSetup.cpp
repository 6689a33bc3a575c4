// The malloc options of the analyser's programs. The heap is left to small pages: its pieces are of many
// ages and sizes, and huge pages there cost megabytes of partly used memory for no measurable speed (the
// node arena, where the trees live, asks for huge pages itself).
#include "HeapSetup.h"

#include <malloc.h>

void configureHeap()
{
#if !defined(__SANITIZE_ADDRESS__)
    constexpr int mebibyte = 1 << 20;
    // One arena for every thread (the analysis runs on a worker thread while main waits); blocks up to
    // 32 MiB come from the heap rather than from mappings of their own; the heap grows 64 MiB at a time and
    // keeps what is freed.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 32 * mebibyte);
    mallopt(M_TRIM_THRESHOLD, 256 * mebibyte);
    mallopt(M_TOP_PAD, 64 * mebibyte);
#endif
}
