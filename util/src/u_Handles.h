// The registry of native objects held in Java ints: a native object crosses into Java as a positive 31-bit
// handle (0 for null), never as its address. Looking up an unknown or released handle raises u_Error (so a
// native turns it into NativeCodeException), never touches memory. Shared by every native library.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "u_Object.h"

class u_Handles {
public:
    // The handle of object, registering it on first use (the same object keeps its handle); 0 for null.
    static std::int32_t put(u_Object* object);
    // The same for an object another object owns (a connection's reader and writer): its handle reaches
    // the object, but remove and deleteObject refuse it; it goes when its owner destroys it.
    static std::int32_t putOwned(u_Object* object);
    // The same for a native object that is not a u_Object; lookups check the type.
    template <class T> static std::int32_t putNative(T* object) { return putEntry(object, nullptr, &typeid(T)); }

    // The object of handle; null for 0; raises u_Error for an unknown or released handle.
    static u_Object* get(std::int32_t handle);
    // The object of handle as a T (a u_Object class); raises also when the object is not a T.
    template <class T> static T* getAs(std::int32_t handle)
    {
        T* object = dynamic_cast<T*>(get(handle));
        if (!object && handle != 0)
            raiseWrongType(handle);
        return object;
    }
    template <class T> static T* getNative(std::int32_t handle)
    {
        return static_cast<T*>(getEntry(handle, &typeid(T)));
    }

    // Forgets handle and returns its object (null for 0); raises u_Error for an unknown or released one,
    // and for an owned one (which stays registered). The caller destroys the object.
    static u_Object* remove(std::int32_t handle);
    template <class T> static T* removeNative(std::int32_t handle)
    {
        return static_cast<T*>(removeEntry(handle, &typeid(T)));
    }
    // Removes handle and destroys its u_Object (0 does nothing).
    static void deleteObject(std::int32_t handle);

    static bool contains(std::int32_t handle);
    static std::int32_t find(const void* object);
    static std::size_t count();

    // Called by ~u_Object: a destroyed object's handle becomes unknown.
    static void objectDestroyed(const void* object);

private:
    static std::int32_t putEntry(void* native, u_Object* object, const std::type_info* type, bool owned = false);
    static void* getEntry(std::int32_t handle, const std::type_info* type);
    static void* removeEntry(std::int32_t handle, const std::type_info* type);
    [[noreturn]] static void raiseWrongType(std::int32_t handle);
};
