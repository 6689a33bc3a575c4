// The handle registry: positive 31-bit handles handed out in increasing order (a released handle is not
// handed out again until the counter wraps), with uses that refuse unknown and released handles and keep
// the object alive while a native call works on it.
//
// Each registered object has a slot with a count of the calls holding it (pins). Deleting a handle takes
// the slot out of the tables at once; the object is destroyed by whoever lets go of the last pin. The
// tables' mutex is never held while an object is destroyed or woken, nor while a call waits for the slot's
// call lock.
#include "u_Handles.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "u_Error.h"

struct u_HandleSlot {
    u_HandleSlot(std::int32_t handle, void* native, u_Object* object, const std::type_info* type, bool owned,
                 std::int32_t owner, u_Handles::Wake wake)
        : handle(handle), native(native), object(object), type(type), owned(owned), owner(owner), wake(wake)
    { }
    std::int32_t handle;
    void* native;
    u_Object* object;  // the same address as a u_Object, or null for other native objects
    const std::type_info* type;
    bool owned;            // destroyed only by its owner, never through the handle
    std::int32_t owner;    // the owner's handle (0: none known)
    u_Handles::Wake wake;  // null: nothing to wake
    int pins = 0;          // calls holding the object (and a remove or delete under way)
    bool registered = true;
    bool destroyWhenFree = false;  // the handle was deleted: the last pin destroys the object
    std::recursive_mutex calls;    // held across an EXCLUSIVE call
};

namespace {

struct Registry {
    std::mutex mutex;
    std::condition_variable unpinned;  // an unregistered slot lost a pin
    std::unordered_map<std::int32_t, u_HandleSlot*> byHandle;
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

// The slot of handle, checked against the type asked for (null type: a u_Object entry). Under the lock.
u_HandleSlot* findSlot(Registry& r, std::int32_t handle, const std::type_info* type)
{
    auto found = r.byHandle.find(handle);
    if (found == r.byHandle.end())
        raiseUnknown(handle);
    u_HandleSlot* slot = found->second;
    bool matches = type ? (slot->type && *slot->type == *type) : slot->object != nullptr;
    if (!matches)
        _u_error("native object handle %d is not of the expected type", handle);
    return slot;
}

// Takes the slot out of the tables: its handle becomes unknown. Under the lock.
void unregister(Registry& r, u_HandleSlot* slot)
{
    r.byHandle.erase(slot->handle);
    r.byAddress.erase(slot->native);
    slot->registered = false;
    liveHandles.store(r.byHandle.size());
}

// Takes the slot of a handle that is removed or deleted out of the tables, pinned by the caller; an owned
// object's handle is refused. With destroyWhenFree the object goes when the last call using it returns.
u_HandleSlot* detach(Registry& r, std::int32_t handle, const std::type_info* type, bool destroyWhenFree)
{
    std::lock_guard<std::mutex> lock(r.mutex);
    u_HandleSlot* slot = findSlot(r, handle, type);
    if (slot->owned)
        _u_error("native object handle %d belongs to another object and cannot be deleted", handle);
    unregister(r, slot);
    slot->destroyWhenFree = destroyWhenFree;
    ++slot->pins;
    return slot;
}

// Drops one pin; answers whether the slot is now free to go (out of the tables and unheld). Under the lock.
bool unpin(Registry& r, u_HandleSlot* slot)
{
    --slot->pins;
    if (slot->registered)
        return false;
    r.unpinned.notify_all();
    return slot->pins == 0;
}

// Outside the lock: destroys a deleted handle's object, then the slot.
void finish(u_HandleSlot* slot)
{
    if (slot->destroyWhenFree)
        delete slot->object;
    delete slot;
}

void wakeUsers(u_HandleSlot* slot)
{
    if (slot->wake == nullptr || slot->object == nullptr)
        return;
    try {
        slot->wake(slot->object);
    } catch (...) {
        // The handle goes either way; a failure to wake is the object's own to report.
    }
}

}  // namespace

u_HandleUse::~u_HandleUse()
{
    if (_slot == nullptr)
        return;
    if (_locked)
        _slot->calls.unlock();
    Registry& r = registry();
    u_HandleSlot* freed[2] = {nullptr, nullptr};
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        if (unpin(r, _slot))
            freed[0] = _slot;
        if (_owner != nullptr && unpin(r, _owner))
            freed[1] = _owner;
    }
    // The owned object first: its owner's destruction destroys it.
    for (u_HandleSlot* slot : freed) {
        if (slot != nullptr)
            finish(slot);
    }
}

std::int32_t u_Handles::put(u_Object* object) { return putEntry(object, object, nullptr); }

std::int32_t u_Handles::put(u_Object* object, Wake wake)
{
    return putEntry(object, object, nullptr, false, nullptr, wake);
}

std::int32_t u_Handles::putOwned(u_Object* object, u_Object* owner)
{
    return putEntry(object, object, nullptr, true, owner);
}

std::int32_t u_Handles::putEntry(void* native, u_Object* object, const std::type_info* type, bool owned,
                                 u_Object* owner, Wake wake)
{
    if (!native)
        return 0;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::int32_t ownerHandle = 0;
    if (owner != nullptr) {
        auto known = r.byAddress.find(owner);
        // An owner whose handle was deleted while the caller held it is going: a handle for its part would
        // no longer keep it alive, so uses of the part could outlive it.
        if (known == r.byAddress.end())
            _u_error("%s", "invalid native object handle: its owner's handle was deleted");
        ownerHandle = known->second;
    }
    auto known = r.byAddress.find(native);
    if (known != r.byAddress.end()) {
        u_HandleSlot* slot = r.byHandle[known->second];
        if (owned) {
            slot->owned = true;
            // The owner link is never lost: a part keeps the owner it was first registered with.
            if (ownerHandle != 0)
                slot->owner = ownerHandle;
        }
        return known->second;
    }
    if (r.byHandle.size() >= static_cast<std::size_t>(INT32_MAX) - 1)
        _u_error("native object handles exhausted");
    std::int32_t handle = nextHandle(r);
    r.byHandle.emplace(handle, new u_HandleSlot(handle, native, object, type, owned, ownerHandle, wake));
    r.byAddress.emplace(native, handle);
    liveHandles.store(r.byHandle.size());
    return handle;
}

u_HandleUse u_Handles::acquire(std::int32_t handle, const std::type_info* type, Access access)
{
    if (handle == 0)
        return u_HandleUse();
    Registry& r = registry();
    u_HandleSlot* slot = nullptr;
    u_HandleSlot* owner = nullptr;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        slot = findSlot(r, handle, type);
        if (slot->owner != 0) {
            // An owned object is used only while its owner's handle stands, and its owner is held too.
            auto found = r.byHandle.find(slot->owner);
            if (found == r.byHandle.end())
                raiseUnknown(handle);
            owner = found->second;
            ++owner->pins;
        }
        ++slot->pins;
    }
    u_HandleUse use(slot, owner);
    if (access == EXCLUSIVE) {
        slot->calls.lock();
        use._locked = true;
        // A delete that came while this call waited for the one before it has the last word.
        std::lock_guard<std::mutex> lock(r.mutex);
        if (!slot->registered)
            raiseUnknown(handle);
    }
    return use;
}

void* u_Handles::nativeOf(const u_HandleUse& held) { return held._slot ? held._slot->native : nullptr; }

u_Object* u_Handles::objectOf(const u_HandleUse& held) { return held._slot ? held._slot->object : nullptr; }

u_Object* u_Handles::remove(std::int32_t handle) { return static_cast<u_Object*>(removeEntry(handle, nullptr)); }

void* u_Handles::removeEntry(std::int32_t handle, const std::type_info* type)
{
    if (handle == 0)
        return nullptr;
    Registry& r = registry();
    u_HandleSlot* slot = detach(r, handle, type, false);
    wakeUsers(slot);
    {
        std::unique_lock<std::mutex> lock(r.mutex);
        r.unpinned.wait(lock, [slot] { return slot->pins == 1; });
    }
    void* native = slot->native;
    delete slot;
    return native;
}

void u_Handles::deleteObject(std::int32_t handle)
{
    if (handle == 0)
        return;
    u_HandleSlot* slot = detach(registry(), handle, nullptr, true);
    u_HandleUse own(slot, nullptr);
    wakeUsers(slot);
}

void u_Handles::destroy(u_Object* object)
{
    if (object == nullptr)
        return;
    Registry& r = registry();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        auto known = r.byAddress.find(object);
        if (known != r.byAddress.end()) {
            u_HandleSlot* slot = r.byHandle[known->second];
            unregister(r, slot);
            if (slot->pins > 0) {
                slot->destroyWhenFree = true;
                return;  // the last call holding it destroys it
            }
            delete slot;
        }
    }
    delete object;
}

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
    u_HandleSlot* slot = r.byHandle[known->second];
    unregister(r, slot);
    // A slot that calls still hold goes with the last of them.
    if (slot->pins == 0)
        delete slot;
}

void u_Handles::raiseWrongType(std::int32_t handle)
{
    _u_error("native object handle %d is not of the expected type", handle);
}
