// u_Array: a growable array of objects with an optional own lock; u_CharpArray and u_IntArray: lighter
// lists of texts and ints; u_Observers, u_Integer and u_NullObject. Containers do not own their members.
#pragma once

#include <cstdint>

#include "u_HashTable.h"
#include "u_Object.h"

class u_Mutex;

class u_Array : public u_Object {
    U_OBJECT_CLASS(u_Array, U_CODE_ARRAY)
public:
    u_Array();
    explicit u_Array(int capacity);
    explicit u_Array(bool synchronised);
    u_Array(const u_Array& other);  // reports "NYI"; the copy has no storage
    u_Array& operator=(const u_Array& other);
    ~u_Array() override;
    void init(int capacity, bool synchronised);
    void init(bool synchronised) { init(10, synchronised); }
    void alloc_storage();

    void add(u_Object* object);
    void insert(int index, u_Object* object);
    // Indexes outside the members are refused ("ASSERT"; null or nothing), never read out of bounds.
    u_Object* at(int index);
    void set(int index, u_Object* object);
    int size() const { return _count; }
    int capacity() const { return _capacity; }
    bool isSynchronised() const { return _mutex != nullptr; }
    u_Object* lastElement();
    bool contains(u_Object* object);
    void remove(u_Object* object);
    void remove(int index);
    void replaceMember(u_Object* oldMember, u_Object* newMember);
    void removeAllElements();
    void deleteMembers();
    void sort(bool (*less)(void*, void*));
    static u_Array* copy(u_Array* array);
    void addArray(u_Array* array);
    u_Enumeration* elements();
    u_Enumeration* elementsFrom(int index);
    void show() override;
    using u_Object::show;
    void LOCK();
    void UNLOCK();
    void expand();
    static void test();

    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

private:
    void growIfFull();
    int indexOf(u_Object* object) const;

    u_Mutex* _mutex = nullptr;    // owned; only for a synchronised array
    u_Object** _items = nullptr;  // owned block of _capacity slots
    int _count = 0;
    int _capacity = 0;
};

class u_ArrayEnumerator : public u_Enumeration {
public:
    u_ArrayEnumerator(u_Array* array, int index) : _array(array), _index(index) { }
    bool hasMoreElements() override;
    void* nextElement() override;

private:
    u_Array* _array;
    int _index;
};

// Owns a private copy of every text added, and the block.
class u_CharpArray : public u_Object {
    U_OBJECT_CLASS(u_CharpArray, U_CODE_CHARP_ARRAY)
public:
    u_CharpArray();
    u_CharpArray(const u_CharpArray& other);
    u_CharpArray& operator=(const u_CharpArray&) = delete;
    ~u_CharpArray() override;
    void add(const char* text);
    const char* at(int index) const;
    int size() const { return _count; }
    void expand(int n);
    // A new block of the texts (the array's own copies), released by the caller; null without a block.
    char** toArray() const;

private:
    int _capacity = 0;
    int _count = 0;
    char** _items = nullptr;
};

class u_IntArray : public u_Object {
    U_OBJECT_CLASS(u_IntArray, U_CODE_INT_ARRAY)
public:
    u_IntArray();
    u_IntArray(const u_IntArray& other);
    u_IntArray& operator=(const u_IntArray&) = delete;
    ~u_IntArray() override;
    std::int32_t add(std::int32_t value);
    std::int32_t at(int index) const;
    int size() const { return _count; }
    int capacity() const { return _capacity; }
    void expand(int n);

    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

private:
    int _capacity = 0;
    int _count = 0;
    std::int32_t* _items = nullptr;
};

// Observers (not owned) notified in order of addition.
class u_Observers : public u_Object {
    U_OBJECT_CLASS(u_Observers, U_CODE_OBSERVERS)
public:
    u_Observers();
    u_Observers(const u_Observers& other);  // reports "NYI"
    u_Observers& operator=(const u_Observers&) = delete;
    ~u_Observers() override;
    void add(u_Object* observer);
    void update(u_Object* subject) override;

private:
    u_Array* _members = nullptr;
};

class u_Integer : public u_Object {
    U_OBJECT_CLASS(u_Integer, U_CODE_INTEGER)
public:
    u_Integer() = default;
    explicit u_Integer(std::int32_t value) : _value(value) { }
    std::int32_t intValue() const { return _value; }
    void inc() { _value = static_cast<std::int32_t>(static_cast<std::uint32_t>(_value) + 1u); }
    const char* shows() override;

    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

private:
    std::int32_t _value = 0;
};

class u_NullObject : public u_Object {
    U_OBJECT_CLASS(u_NullObject, U_CODE_NULL_OBJECT)
public:
    u_NullObject() = default;
    const char* shows() override { return "(u_NullObject)"; }
};
