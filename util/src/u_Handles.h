// The registry of native objects held in Java ints: a native object crosses into Java as a positive 31-bit
// handle (0 for null), never as its address. Looking up an unknown or released handle raises u_Error (so a
// native turns it into NativeCodeException), never touches memory. Shared by every native library.
//
// A native reaches the object of a handle only through a u_Held guard (u_Handles::use), which keeps the
// object alive until the guard goes: a delete from another thread forgets the handle at once (later calls
// get "invalid native object handle") and destroys the object when the last call using it has returned.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "u_Object.h"

struct u_HandleSlot;

// A native call's hold on the object of one handle (empty for handle 0). Move-only; releasing it may destroy
// an object whose handle was deleted meanwhile.
class u_HandleUse {
public:
    u_HandleUse() = default;
    u_HandleUse(u_HandleUse&& other) noexcept : _slot(other._slot), _owner(other._owner), _locked(other._locked)
    {
        other._slot = nullptr;
        other._owner = nullptr;
    }
    u_HandleUse(const u_HandleUse&) = delete;
    u_HandleUse& operator=(const u_HandleUse&) = delete;
    u_HandleUse& operator=(u_HandleUse&&) = delete;
    ~u_HandleUse();

private:
    friend class u_Handles;
    u_HandleUse(u_HandleSlot* slot, u_HandleSlot* owner) : _slot(slot), _owner(owner) { }
    u_HandleSlot* _slot = nullptr;
    u_HandleSlot* _owner = nullptr;  // the owner's slot, held with the slot of an owned object
    bool _locked = false;            // holds the slot's call lock
};

template <class T> class u_Held : public u_HandleUse {
public:
    u_Held() = default;  // holds nothing
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    explicit operator bool() const { return _object != nullptr; }

private:
    friend class u_Handles;
    u_Held(u_HandleUse&& use, T* object) : u_HandleUse(static_cast<u_HandleUse&&>(use)), _object(object) { }
    T* _object = nullptr;
};

class u_Handles {
public:
    // How a call holds its object. EXCLUSIVE (the default) also serialises the calls on one object, for
    // objects that are not safe to use from two threads at once (streams, records). SHARED only keeps the
    // object alive, for objects that lock for themselves and must let a call in while another one blocks
    // (a connection: a close must reach a receive that waits for its peer).
    enum Access { EXCLUSIVE, SHARED };
    // Called when the handle of a registered object is deleted, before the registry lets go of it, so that a
    // call blocked in the object returns (a connection shuts its socket down). Runs on the deleting thread.
    using Wake = void (*)(u_Object* object);

    // The handle of object, registering it on first use (the same object keeps its handle); 0 for null.
    static std::int32_t put(u_Object* object);
    static std::int32_t put(u_Object* object, Wake wake);
    // The same for an object that owner owns (a connection's reader and writer): its handle reaches the
    // object, but remove and deleteObject refuse it; it goes when its owner destroys it. A call using it also
    // holds its owner (when the owner has a handle), and once the owner's handle is deleted it is refused.
    static std::int32_t putOwned(u_Object* object, u_Object* owner);
    // The same for a native object that is not a u_Object; uses check the type.
    template <class T> static std::int32_t putNative(T* object) { return putEntry(object, nullptr, &typeid(T)); }

    // The object of handle as a T (a u_Object class), held until the guard goes; empty for 0. Raises u_Error
    // for an unknown or released handle and for an object that is not a T.
    template <class T> static u_Held<T> use(std::int32_t handle, Access access = EXCLUSIVE)
    {
        u_HandleUse held = acquire(handle, nullptr, access);
        u_Object* object = objectOf(held);
        T* typed = dynamic_cast<T*>(object);
        if (object != nullptr && typed == nullptr)
            raiseWrongType(handle);
        return u_Held<T>(static_cast<u_HandleUse&&>(held), typed);
    }
    template <class T> static u_Held<T> useNative(std::int32_t handle, Access access = EXCLUSIVE)
    {
        u_HandleUse held = acquire(handle, &typeid(T), access);
        T* object = static_cast<T*>(nativeOf(held));
        return u_Held<T>(static_cast<u_HandleUse&&>(held), object);
    }

    // Forgets handle and returns its object (null for 0) once no call holds it any more; raises u_Error for
    // an unknown or released handle, and for an owned one (which stays registered). The caller destroys the
    // object. Never call it while holding the same handle.
    static u_Object* remove(std::int32_t handle);
    template <class T> static T* removeNative(std::int32_t handle)
    {
        return static_cast<T*>(removeEntry(handle, &typeid(T)));
    }
    // Forgets handle and destroys its u_Object (0 does nothing): at once when no call holds it, otherwise
    // when the last call holding it returns.
    static void deleteObject(std::int32_t handle);

    // How an owner destroys an object that may have a handle (a table entry a Java object reaches): its handle
    // becomes unknown at once, and the object is destroyed now when no call holds it, otherwise when the last
    // call holding it returns. An object without a handle is destroyed now; null does nothing.
    static void destroy(u_Object* object);

    static bool contains(std::int32_t handle);
    static std::int32_t find(const void* object);
    static std::size_t count();

    // Called by ~u_Object: a destroyed object's handle becomes unknown. (An owner that destroys an object
    // while a call holds it through its handle is at fault: by then its derived parts are gone.)
    static void objectDestroyed(const void* object);

private:
    static std::int32_t putEntry(void* native, u_Object* object, const std::type_info* type, bool owned = false,
                                 u_Object* owner = nullptr, Wake wake = nullptr);
    static u_HandleUse acquire(std::int32_t handle, const std::type_info* type, Access access);
    static void* nativeOf(const u_HandleUse& held);
    static u_Object* objectOf(const u_HandleUse& held);
    static void* removeEntry(std::int32_t handle, const std::type_info* type);
    [[noreturn]] static void raiseWrongType(std::int32_t handle);
};
