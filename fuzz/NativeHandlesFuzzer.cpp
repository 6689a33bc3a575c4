// Fuzz target of the native handle table as the natives use it from several Java threads at once: the
// input is split into one script per thread (the first byte chooses 2 to 4 threads), each byte one step on
// a shared pool of eight handles: make an object (dropping the handle it replaces), use it exclusively or
// shared, delete it, remove it, make an object that another one owns, or use a handle deleted before. The
// threads start together. Every use either reaches a live object or is refused with the table's own text;
// anything else, or a use of freed memory, is a failure. Nothing is left registered afterwards.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "FuzzSupport.h"
#include "u_Array.h"
#include "u_Error.h"
#include "u_Handles.h"

namespace {

constexpr std::int32_t kValue = 0x5eed;
constexpr std::size_t kPool = 8;

// An object that owns another, as a connection owns its reader.
class Owner : public u_Integer {
public:
    Owner() : u_Integer(kValue), part(new u_Integer(kValue)) { }
    ~Owner() override { delete part; }
    u_Integer* part;
};

struct Pool {
    std::array<std::atomic<std::int32_t>, kPool> handles{};
};

void expectRefusal(const u_Error& error, std::int32_t handle)
{
    const std::string text = error.getMessage();
    if (text != "invalid native object handle: " + std::to_string(handle) &&
        text != "native object handle " + std::to_string(handle) + " belongs to another object and cannot be deleted") {
        std::abort();
    }
}

void use(std::int32_t handle, u_Handles::Access access)
{
    if (auto held = u_Handles::use<u_Integer>(handle, access)) {
        // A native works on its object for a while: another thread gets its turn in between.
        for (int i = 0; i < 2; ++i) {
            if (held->intValue() != kValue)
                std::abort();
            std::this_thread::yield();
        }
    }
}

// Deletes a handle taken out of the pool (an owned part's handle is refused: it goes with its owner).
void drop(std::int32_t handle, std::int32_t& stale)
{
    stale = handle;
    try {
        u_Handles::deleteObject(handle);
    } catch (const u_Error& error) {
        expectRefusal(error, handle);
    }
}

void step(Pool& pool, std::uint8_t byte, std::int32_t& stale)
{
    std::atomic<std::int32_t>& entry = pool.handles[byte >> 5 & (kPool - 1)];
    std::int32_t handle = entry.load();
    try {
        switch (byte & 7) {
        case 0:
            handle = entry.exchange(u_Handles::put(new u_Integer(kValue)));
            drop(handle, stale);
            break;
        case 1:
            stale = handle;
            u_Handles::deleteObject(handle);
            break;
        case 2:
            if (entry.compare_exchange_strong(handle, 0))
                delete u_Handles::remove(handle);
            break;
        case 3: {  // an owner in this entry, its part in the next one
            auto* owner = new Owner();
            std::int32_t ownerHandle = u_Handles::put(owner);
            std::int32_t part = u_Handles::putOwned(owner->part, owner);
            handle = pool.handles[((byte >> 5) + 1) & (kPool - 1)].exchange(part);
            drop(handle, stale);
            handle = entry.exchange(ownerHandle);
            drop(handle, stale);
            break;
        }
        case 4:
            handle = stale;
            use(handle, u_Handles::EXCLUSIVE);
            break;
        case 5: use(handle, u_Handles::SHARED); break;
        default: use(handle, u_Handles::EXCLUSIVE); break;
        }
    } catch (const u_Error& error) {
        expectRefusal(error, handle);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t threads = 2 + data[0] % 3;
    std::vector<std::vector<std::uint8_t>> scripts(threads);
    for (std::size_t i = 1; i < size; ++i)
        scripts[i % threads].push_back(data[i]);
    Pool pool;
    std::latch start(static_cast<std::ptrdiff_t>(threads));
    std::vector<std::thread> running;
    for (const auto& script : scripts) {
        running.emplace_back([&pool, &start, &script] {
            std::int32_t stale = 0;
            start.arrive_and_wait();
            for (std::uint8_t byte : script)
                step(pool, byte, stale);
        });
    }
    for (std::thread& thread : running)
        thread.join();
    // What the pool still holds goes (a part with its owner).
    std::int32_t stale = 0;
    for (auto& entry : pool.handles)
        drop(entry.exchange(0), stale);
    return 0;
}
