// The zero-filling allocator of the native libraries: malloc_clean, the u_Heap allocators that raise
// "malloc failed" (keeping a reserve block to make that report possible), statistics, the memory-pressure
// check and the memory report with its (always empty) leak listing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// size bytes from the system allocator, zero-filled; null when it fails. Released with plain_free.
void* malloc_clean(std::size_t size);
void plain_free(void* p);

// A size or count as a Java int: values above INT_MAX give INT_MAX.
std::int32_t _u_saturateInt(std::size_t value);

class u_Heap {
public:
    static int _flag_check;           // 0 none, 1 statistics and report, 2 also corruption checks
    static std::size_t _totalMalloc;  // bytes requested from the u_Heap allocators
    static std::size_t _totalFree;    // nothing adds to it
    static std::size_t _memoryUsage;  // changed only by memoryUsageAdd / memoryUsageSubstract

    static void* _malloc(std::size_t size);
    static void* _malloc_cl(std::size_t size);
    static void* _calloc(std::size_t count, std::size_t size);
    static void* _realloc(void* p, std::size_t size);
    static void _free(void* p);
    [[noreturn]] static void runOutOfMemory(std::size_t size);

    // Read atomically: allocations on other threads add to it meanwhile.
    static std::size_t totalMalloc();
    static std::size_t totalFree() { return _totalFree; }
    static std::size_t memoryUsage() { return _memoryUsage; }
    static std::size_t memoryUsageAdd(std::size_t n);
    static std::size_t memoryUsageSubstract(std::size_t n);

    static void setDebugLevel(int level);
    static bool diagnosticsOn();
    static void clinit();
    static void clend();
    // Writes the memory report to path when checking is on; raises u_Error when path cannot be opened.
    static void show(const char* path);
    static void check(void* p);
    // Size of the reserve block (0 once released).
    static std::size_t reserveSize();
};

void _u_checkForRunningOutOfMemory();
bool _u_usingTooMuchMemory();
// The process's peak resident size in bytes (ru_maxrss is in kilobytes) minus the start-up baseline.
std::size_t _u_virtualMemoryUsage();
void _u_recordVirtualMemoryBaseline();

// Guarded allocations and the leak table of the malloc-check protocol.
class alignas(16) Header {
public:
    static constexpr int MAX_INFO_LEN = 1000;
    static constexpr std::uint32_t GUARD = 0x5ca1ab1eu;
    static constexpr std::uint32_t BARRIER = 0xfeedfaceu;

    struct Info {
        std::size_t bytes;
        int reallocs;
        const char* file;
        int line;
    };

    std::uint32_t leadingGuard = GUARD;
    Header* next = nullptr;
    std::size_t size = 0;
    std::uint32_t trailingGuard = GUARD;

    static Info _info[MAX_INFO_LEN];
    static int _infoLen;
    static Header* _headers;
    static int _callNum;
    static int _callNumToTrap;

    static void check();
    static void error(const char* name);
    static bool checkHeader(const Header* header);
    static Info* get(const char* file, int line);
    static void show(FILE* stream);
};
