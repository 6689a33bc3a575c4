// u_HashTable: a 101-bucket table of objects keyed by texts or pointers, with its own recursive mutex;
// u_Enumeration: the iteration protocol over tables and arrays.
#pragma once

#include "u_Object.h"
#include "u_Table.h"

class u_Mutex;

// Iteration protocol (not a u_Object). For the hash-table enumerators each nextElement must follow exactly
// one hasMoreElements. The receiver destroys the enumeration.
class u_Enumeration {
public:
    virtual bool hasMoreElements() = 0;
    virtual void* nextElement() = 0;
    virtual ~u_Enumeration() = default;

    // Counts by exhausting the enumeration.
    int numElements();
    // Prints "%d: " with the index, the element's show() and a line end, for each element (objects only).
    static void showElements(u_Enumeration* enumeration);
};

class u_HashTable : public u_Object {
    U_OBJECT_CLASS(u_HashTable, U_CODE_HASH_TABLE)
public:
    enum Kind { TEXT_KEYS = 1, POINTER_KEYS = 2 };

    u_HashTable();
    explicit u_HashTable(int kind);
    u_HashTable(const u_HashTable& other);  // reports "NYI"; the copy has no storage
    u_HashTable& operator=(const u_HashTable&) = delete;
    ~u_HashTable() override;
    void init(int kind);

    u_Object* get(const void* key);
    void put(const void* key, u_Object* value);
    void put(u_Object* object);  // the object is its own key
    void put(const char* key);   // a set member: the key with one shared placeholder value
    void remove(const void* key);
    void putInt(const void* key, int value);
    int getInt(const void* key);
    // Adds one to the number under key (a new key starts at 0) and returns the number it was before.
    int incInt(const void* key);

    u_Enumeration* keys();
    u_Enumeration* elements();
    u_Array* toArray();
    // Destroys every value that is neither null nor a u_String; the entries stay.
    void deleteMembers();
    void show() override;
    using u_Object::show;
    void LOCK();
    void UNLOCK();
    bool hasStorage() const { return _table != nullptr; }
    bool isTextKeyed() const;

    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

private:
    t_table* _table = nullptr;
    u_Mutex* _mutex = nullptr;
};

// Cursor enumerations over one t_table: values (a null value is enumerated; the end is reported by the
// found flag) and keys (ends at the first null key).
class u_HashTableEnumeratorValues : public u_Enumeration {
public:
    explicit u_HashTableEnumeratorValues(t_table* table);
    ~u_HashTableEnumeratorValues() override;
    bool hasMoreElements() override;
    void* nextElement() override { return _element; }

private:
    t_table_cursor* _cursor;
    void* _element = nullptr;
};

class u_HashTableEnumeratorKeys : public u_Enumeration {
public:
    explicit u_HashTableEnumeratorKeys(t_table* table);
    ~u_HashTableEnumeratorKeys() override;
    bool hasMoreElements() override;
    void* nextElement() override { return const_cast<void*>(_element); }

private:
    t_table_cursor* _cursor;
    const void* _element = nullptr;
};
