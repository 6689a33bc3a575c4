// The zero-filling allocator, the u_Heap allocators with their reserve block, statistics, the
// memory-pressure check and the memory report.
#include "u_Heap.h"

#include <sys/resource.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "u_Error.h"
#include "u_Host.h"
#include "u_PrivateFile.h"

namespace {

// Allocates zero-filled memory, counts requests and turns a failed u_Heap allocation into a raised
// error. Both allocation paths pass through countAllocation, which now and then runs the
// memory-pressure check against the usage that callers report. clinit settles the checking level
// and sets aside a reserve block; runOutOfMemory gives that block back before raising, so the
// error itself can still be built. With checking on, clend writes the statistics and the leak
// table to a file. Header walks a chain of guarded blocks looking for overwritten guards.
constexpr int PRESSURE_CHECK_INTERVAL = 200;
// Compared with _memoryUsage, which callers report through memoryUsageAdd, not with the bytes the
// allocators hand out.
constexpr std::size_t PRESSURE_FATAL = 75000000;
constexpr std::size_t PRESSURE_HIGH = 40000000;

// Natives on any thread allocate (every u_Object comes from malloc_clean): the counters, the warning and the
// reserve are atomic, so that two allocations at once neither lose counts nor release the reserve twice.
std::atomic<int> cleanCounter{0};  // operator new of u_Object and malloc_clean
std::atomic<int> heapCounter{0};   // the u_Heap allocators
// Never reset, so the pressure warning appears at most once in a process.
std::atomic<bool> pressureWarned{false};
std::atomic<void*> reserveBlock{nullptr};
std::atomic<std::size_t> reserveBytes{0};
std::size_t virtualMemoryBaseline = 0;
bool checkFirstCall = true;
// Lets only the first corruption write the trap file, so later ones cannot replace the earliest
// call number.
bool checkFirstError = true;

// The value taken is compared; above the interval the counter starts again and the check runs.
void countAllocation(std::atomic<int>& counter)
{
    int taken = counter.fetch_add(1, std::memory_order_relaxed);
    // From 0, successive calls take 0, 1 and so on up to 201, the first value above 200, so the
    // check runs on the 202nd call.
    if (taken > PRESSURE_CHECK_INTERVAL) {
        counter.store(0, std::memory_order_relaxed);
        _u_checkForRunningOutOfMemory();
    }
}

void releaseReserve()
{
    // The exchange hands the block to one thread; any other gets null, which free ignores.
    std::free(reserveBlock.exchange(nullptr));
    reserveBytes = 0;
}

void* heapAllocate(std::size_t size)
{
    countAllocation(heapCounter);
    // The total is a plain public static, so atomic_ref supplies the atomic addition. It is
    // counted before the allocation, so a request that then fails is included.
    std::atomic_ref<std::size_t>(u_Heap::_totalMalloc).fetch_add(size, std::memory_order_relaxed);
    // calloc may answer a zero size with null, which would look like a failure; asking for one
    // byte avoids that.
    void* p = std::calloc(1, size ? size : 1);
    if (!p)
        u_Heap::runOutOfMemory(size);
    return p;
}

}  // namespace

int u_Heap::_flag_check = 0;
std::size_t u_Heap::_totalMalloc = 0;
std::size_t u_Heap::_totalFree = 0;
std::size_t u_Heap::_memoryUsage = 0;

Header::Info Header::_info[Header::MAX_INFO_LEN];
int Header::_infoLen = 0;
Header* Header::_headers = nullptr;
int Header::_callNum = 0;
int Header::_callNumToTrap = -1;

void* malloc_clean(std::size_t size)
{
    // Unlike the u_Heap allocators, this one returns null to the caller on failure and adds
    // nothing to _totalMalloc.
    countAllocation(cleanCounter);
    void* p = std::malloc(size);
    if (p && size)
        std::memset(p, 0, size);
    return p;
}

void plain_free(void* p) { std::free(p); }

std::int32_t _u_saturateInt(std::size_t value)
{
    // Compared as size_t before the cast, so 2147483657 gives 2147483647 instead of a negative
    // number.
    return value > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(value);
}

std::size_t u_Heap::totalMalloc() { return std::atomic_ref<std::size_t>(_totalMalloc).load(std::memory_order_relaxed); }

void* u_Heap::_malloc(std::size_t size) { return heapAllocate(size); }

void* u_Heap::_malloc_cl(std::size_t size) { return heapAllocate(size); }

void* u_Heap::_calloc(std::size_t count, std::size_t size)
{
    // Dividing avoids the overflow it tests for, and a zero size skips the division. For count
    // SIZE_MAX / 2 and size 4 the limit is SIZE_MAX / 4, so the request is refused; SIZE_MAX is
    // reported because the true product does not fit.
    if (size && count > SIZE_MAX / size)
        runOutOfMemory(SIZE_MAX);
    return heapAllocate(count * size);
}

void* u_Heap::_realloc(void* p, std::size_t size)
{
    if (_flag_check != 0)
        u_Error::mess("ASSERT", "realloc not supported while checking memory", __FILE__, __LINE__, 1, 0, 0);
    // Bytes beyond the old size are not zeroed, and the new size is not added to the total.
    void* q = std::realloc(p, size ? size : 1);
    if (!q)
        runOutOfMemory(size);
    return q;
}

void u_Heap::_free(void* p)
{
    if (p)
        std::free(p);
}

void u_Heap::runOutOfMemory(std::size_t size)
{
    // The release must come first, since building the error message may need memory. The reserve
    // stays at 0 until clinit runs again.
    releaseReserve();
    _u_error("malloc failed: %zu", size);
}

std::size_t u_Heap::memoryUsageAdd(std::size_t n)
{
    // Testing against the remaining room keeps the sum from wrapping; it stops at SIZE_MAX.
    _memoryUsage = n > SIZE_MAX - _memoryUsage ? SIZE_MAX : _memoryUsage + n;
    return _memoryUsage;
}

std::size_t u_Heap::memoryUsageSubstract(std::size_t n)
{
    _memoryUsage = n > _memoryUsage ? 0 : _memoryUsage - n;
    return _memoryUsage;
}

void u_Heap::setDebugLevel(int level) { _flag_check = level; }

bool u_Heap::diagnosticsOn() { return _u_envIs("KOVRA_DIAGNOSTICS_MEMORY", "ON"); }

void u_Heap::clinit()
{
    // A level already set by setDebugLevel is kept; the environment can only raise 0 to 1.
    if (_flag_check == 0 && diagnosticsOn())
        _flag_check = 1;
    // Frees the block of an earlier call, so clinit can be repeated.
    releaseReserve();
    std::size_t bytes = _flag_check != 0 ? 1000000 : 100000;
    // Plain malloc keeps the reserve out of the totals, and a failure here just leaves the size at
    // 0.
    void* block = std::malloc(bytes);
    reserveBlock = block;
    reserveBytes = block ? bytes : 0;
}

std::size_t u_Heap::reserveSize() { return reserveBytes; }

void u_Heap::clend() { show("memory.out"); }

void u_Heap::show(const char* path)
{
    if (_flag_check == 0)
        return;
    std::fprintf(stderr, "Memory usage statistics written to file: %s\n", path);
    FILE* out = _u_fopen_private(path, "w");
    if (!out)
        _u_error("Couldn't open %s", path);
    std::fprintf(out, "totalMalloc = %9zu\n", totalMalloc());
    std::fprintf(out, "totalFree   = %9zu\n", _totalFree);
    // Signed arithmetic, so the difference could also be shown as negative.
    std::fprintf(out, "totalLeak   = %9lld\n",
                 static_cast<long long>(totalMalloc()) - static_cast<long long>(_totalFree));
    std::fprintf(out, "\n");
    Header::show(out);
    std::fclose(out);
}

void u_Heap::check(void* p)
{
    if (!p)
        Header::check();
}

void _u_checkForRunningOutOfMemory()
{
    // The exchange stands last, so the single warning is not used up while the usage is still
    // below the limit.
    if (calledFromVM() && u_Heap::_memoryUsage > PRESSURE_FATAL && !pressureWarned.exchange(true)) {
        U_FNYI("running out of memory");
    }
}

bool _u_usingTooMuchMemory() { return u_Heap::_memoryUsage > PRESSURE_HIGH; }

static std::size_t peakResidentBytes()
{
    struct rusage usage;
    if (getrusage(RUSAGE_SELF, &usage) != 0 || usage.ru_maxrss < 0)
        return 0;
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024u;
}

std::size_t _u_virtualMemoryUsage()
{
    std::size_t now = peakResidentBytes();
    // A peak of 0 after a failed getrusage gives 0 here instead of wrapping below the baseline.
    return now > virtualMemoryBaseline ? now - virtualMemoryBaseline : 0;
}

void _u_recordVirtualMemoryBaseline() { virtualMemoryBaseline = peakResidentBytes(); }

void Header::check()
{
    if (checkFirstCall) {
        checkFirstCall = false;
        if (FILE* in = _u_fopen_private(".malloc_check", "r")) {
            int trapAt = -1;
            if (std::fscanf(in, "%d", &trapAt) == 1) {
                _callNumToTrap = trapAt;
                std::printf("MALLOC CHECK: will start checking at call %d\n", trapAt);
            }
            std::fclose(in);
        }
    }
    // Counted at every level, so call numbers match between runs. With a trap at 5, calls 1 to 4
    // return below and call 5 is the first to scan; -1 scans from the first call, but only at
    // level 2.
    ++_callNum;
    if (u_Heap::_flag_check != 2 || (_callNumToTrap >= 0 && _callNum < _callNumToTrap))
        return;
    for (Header* h = _headers; h; h = h->next) {
        if (!checkHeader(h)) {
            error("HEADER");
            // The size of a damaged header cannot be relied on to find its barrier.
            continue;
        }
        std::uint32_t barrier;
        // The barrier follows the block's last byte, so its address may be unaligned; memcpy reads
        // it correctly for any size.
        std::memcpy(&barrier, reinterpret_cast<const unsigned char*>(h + 1) + h->size, sizeof barrier);
        if (barrier != BARRIER)
            error("BARRIER");
    }
}

void Header::error(const char* name)
{
    std::printf("MALLOC CHECK: corrupted %s at call %d\n", name, _callNum);
    if (checkFirstError) {
        checkFirstError = false;
        if (FILE* out = _u_fopen_private(".malloc_check", "w")) {
            // One less than the failing call: corruption found at call 2 writes 1, so the next run
            // starts scanning one call earlier.
            std::fprintf(out, "%d", _callNum - 1);
            std::fclose(out);
        }
    }
}

bool Header::checkHeader(const Header* header)
{
    return header->leadingGuard == GUARD && header->trailingGuard == GUARD;
}

Header::Info* Header::get(const char* file, int line)
{
    for (int i = 0; i < _infoLen; ++i) {
        // File names are compared by content, and a null file on either side never matches.
        if (_info[i].line == line && _info[i].file && file && std::strcmp(_info[i].file, file) == 0)
            return &_info[i];
    }
    return nullptr;
}

void Header::show(FILE* stream)
{
    std::fprintf(stream, "Header: LEAKS:\n");
    std::size_t total = 0;
    for (int i = 0; i < _infoLen; ++i) {
        const Info& info = _info[i];
        // Rows whose bytes are back to 0 are no leak and are left out.
        if (info.bytes == 0)
            continue;
        if (info.line < 0)
            std::fprintf(stream, "    [%25s:%6s] %9zu", info.file, " ", info.bytes);
        else
            std::fprintf(stream, "    [%25s:%6d] %9zu", info.file, info.line, info.bytes);
        if (info.reallocs != 0)
            std::fprintf(stream, " (%9d realloc)", info.reallocs);
        std::fprintf(stream, "\n");
        total += info.bytes;
    }
    std::fprintf(stream, "    --------------------------------------------\n");
    std::fprintf(stream, "    TOTAL                              %9zu bytes\n", total);
}
