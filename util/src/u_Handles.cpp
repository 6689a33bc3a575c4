// The handle registry: positive 31-bit handles handed out in increasing order (a released handle is not
// handed out again until the counter wraps), with lookups that refuse unknown and released handles.
#include "u_Handles.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "u_Error.h"

namespace {

struct Entry {
    void* native;
    u_Object* object;  // the same address as a u_Object, or null for other native objects
    const std::type_info* type;
    bool owned;  // destroyed only by its owner, never through the handle
};

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::int32_t, Entry> byHandle;
    std::unordered_map<const void*, std::int32_t> byAddress;
    std::int32_t lastHandle = 0;
};

// Never destroyed: objects may be released (and forgotten here) during process exit.
Registry& registry()
{
    static Registry* instance = new Registry();
    return *instance;
}

std::atomic<std::size_t> liveHandles{0};

[[noreturn]] void raiseUnknown(std::int32_t handle) { _u_error("invalid native object handle: %d", handle); }

std::int32_t nextHandle(Registry& r)
{
    do {
        r.lastHandle = r.lastHandle == INT32_MAX ? 1 : r.lastHandle + 1;
    } while (r.byHandle.count(r.lastHandle) != 0);
    return r.lastHandle;
}

// The entry of handle, checked against the type asked for (null type: a u_Object entry).
Entry& findEntry(Registry& r, std::int32_t handle, const std::type_info* type)
{
    auto found = r.byHandle.find(handle);
    if (found == r.byHandle.end())
        raiseUnknown(handle);
    Entry& entry = found->second;
    bool matches = type ? (entry.type && *entry.type == *type) : entry.object != nullptr;
    if (!matches)
        _u_error("native object handle %d is not of the expected type", handle);
    return entry;
}

}  // namespace

std::int32_t u_Handles::put(u_Object* object) { return putEntry(object, object, nullptr); }

std::int32_t u_Handles::putOwned(u_Object* object) { return putEntry(object, object, nullptr, true); }

std::int32_t u_Handles::putEntry(void* native, u_Object* object, const std::type_info* type, bool owned)
{
    if (!native)
        return 0;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto known = r.byAddress.find(native);
    if (known != r.byAddress.end()) {
        if (owned)
            r.byHandle[known->second].owned = true;
        return known->second;
    }
    if (r.byHandle.size() >= static_cast<std::size_t>(INT32_MAX) - 1)
        _u_error("native object handles exhausted");
    std::int32_t handle = nextHandle(r);
    r.byHandle.emplace(handle, Entry{native, object, type, owned});
    r.byAddress.emplace(native, handle);
    liveHandles.store(r.byHandle.size());
    return handle;
}

// A u_Object entry keeps the object's own address as its native pointer.
u_Object* u_Handles::get(std::int32_t handle) { return static_cast<u_Object*>(getEntry(handle, nullptr)); }

void* u_Handles::getEntry(std::int32_t handle, const std::type_info* type)
{
    if (handle == 0)
        return nullptr;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return findEntry(r, handle, type).native;
}

u_Object* u_Handles::remove(std::int32_t handle) { return static_cast<u_Object*>(removeEntry(handle, nullptr)); }

void* u_Handles::removeEntry(std::int32_t handle, const std::type_info* type)
{
    if (handle == 0)
        return nullptr;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Entry& entry = findEntry(r, handle, type);
    if (entry.owned)
        _u_error("native object handle %d belongs to another object and cannot be deleted", handle);
    void* native = entry.native;
    r.byAddress.erase(native);
    r.byHandle.erase(handle);
    liveHandles.store(r.byHandle.size());
    return native;
}

void u_Handles::deleteObject(std::int32_t handle) { delete remove(handle); }

bool u_Handles::contains(std::int32_t handle)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.byHandle.count(handle) != 0;
}

std::int32_t u_Handles::find(const void* object)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto known = r.byAddress.find(object);
    return known == r.byAddress.end() ? 0 : known->second;
}

std::size_t u_Handles::count() { return liveHandles.load(); }

void u_Handles::objectDestroyed(const void* object)
{
    if (liveHandles.load(std::memory_order_relaxed) == 0)
        return;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto known = r.byAddress.find(object);
    if (known == r.byAddress.end())
        return;
    r.byHandle.erase(known->second);
    r.byAddress.erase(known);
    liveHandles.store(r.byHandle.size());
}

void u_Handles::raiseWrongType(std::int32_t handle)
{
    _u_error("native object handle %d is not of the expected type", handle);
}
