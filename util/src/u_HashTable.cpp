// u_HashTable over a 101-bucket t_table with its own recursive mutex; its enumerators; u_Enumeration.
#include "u_HashTable.h"

#include <cstdio>

#include "u_Array.h"
#include "u_Error.h"
#include "u_Output.h"
#include "u_String.h"
#include "u_Thread.h"

namespace {

// Keeps objects under text or pointer keys by passing calls on to a t_table while holding the
// table's own mutex. init picks the bucket and equality functions for the kind of key, and storing
// or reading needs the table it makes. An enumerator walks a cursor of its own; the mutex is held
// while that cursor is made, not during the walk that follows, so a caller who needs a stable walk
// holds LOCK across it. Set members share one placeholder value, and counts are u_Integer objects
// changed in place.
constexpr std::size_t HASH_TABLE_BUCKETS = 101;

u_Object* setPlaceholder()
{
    // Made on first use, which the language guards against concurrent first calls. All tables
    // share it, so deleteMembers can recognise it by its address.
    static u_Object* placeholder = new u_Object();
    return placeholder;
}

}  // namespace

int u_Enumeration::numElements()
{
    int count = 0;
    while (hasMoreElements()) {
        nextElement();
        ++count;
    }
    return count;
}

void u_Enumeration::showElements(u_Enumeration* enumeration)
{
    for (int index = 0; enumeration->hasMoreElements(); ++index) {
        _u_fprintf(stdout, "%d: ", index);
        // The cast is unchecked: an enumeration of text keys must not be passed here, because its
        // elements are not objects.
        auto* element = static_cast<u_Object*>(enumeration->nextElement());
        if (element)
            element->show();
        else
            _u_fprintf(stdout, "%s", u_Object::shows(nullptr));
        _u_fprintf(stdout, "\n");
    }
}

U_OBJECT_IMPL(u_HashTable, u_Object)

u_HashTable::u_HashTable() { init(TEXT_KEYS); }

u_HashTable::u_HashTable(int kind) { init(kind); }

u_HashTable::u_HashTable(const u_HashTable& other) : u_Object(other) { U_NYI("u_HashTable: copy"); }

u_HashTable::~u_HashTable()
{
    _u_table_free(_table);
    delete _mutex;
}

void u_HashTable::init(int kind)
{
    switch (kind) {
    case TEXT_KEYS: _table = _u_table_malloc(_u_table_text_bucket, _u_table_text_equal, HASH_TABLE_BUCKETS); break;
    case POINTER_KEYS:
        _table = _u_table_malloc(_u_table_pointer_bucket, _u_table_pointer_equal, HASH_TABLE_BUCKETS);
        break;
    // Returning before the mutex is made leaves a new object with neither table nor mutex, the
    // state in which hasStorage is false.
    default: U_NYI(u_String::printf("u_HashTable: kind %d", kind)); return;
    }
    _mutex = new u_Mutex();
}

bool u_HashTable::isTextKeyed() const { return _u_table_is_text_keyed(_table); }

u_Object* u_HashTable::get(const void* key)
{
    u_MutexLock lock(_mutex);
    return static_cast<u_Object*>(_u_table_lookup(_table, key));
}

void u_HashTable::put(const void* key, u_Object* value)
{
    u_MutexLock lock(_mutex);
    _u_table_install(_table, key, value);
}

void u_HashTable::put(u_Object* object) { put(static_cast<const void*>(object), object); }

// The placeholder is not null, so get can tell a set member from an absent key.
void u_HashTable::put(const char* key) { put(static_cast<const void*>(key), setPlaceholder()); }

// Removal and counting hold the table's lock too, so that they cannot tear a chain or lose a count
// while another thread changes the table.
void u_HashTable::remove(const void* key)
{
    u_MutexLock lock(_mutex);
    if (_table)
        _u_table_delete(_table, key);
}

void u_HashTable::putInt(const void* key, int value) { put(key, new u_Integer(value)); }

int u_HashTable::getInt(const void* key)
{
    // An absent key and a stored 0 both give 0. The cast is unchecked, so the value under key must
    // be a u_Integer.
    auto* number = static_cast<u_Integer*>(get(key));
    return number ? number->intValue() : 0;
}

int u_HashTable::incInt(const void* key)
{
    // One lock spans lookup, install and increment, so two threads cannot both create the number
    // or lose a step. For a new key, successive calls return 0, 1, 2 while the stored number
    // becomes 1, 2, 3.
    u_MutexLock lock(_mutex);
    auto* number = static_cast<u_Integer*>(_u_table_lookup(_table, key));
    if (!number) {
        number = new u_Integer(0);
        _u_table_install(_table, key, number);
    }
    int before = number->intValue();
    number->inc();
    return before;
}

u_Enumeration* u_HashTable::keys()
{
    u_MutexLock lock(_mutex);
    return new u_HashTableEnumeratorKeys(_table);
}

u_Enumeration* u_HashTable::elements()
{
    u_MutexLock lock(_mutex);
    return new u_HashTableEnumeratorValues(_table);
}

u_Array* u_HashTable::toArray()
{
    u_MutexLock lock(_mutex);
    auto* array = new u_Array();
    t_table_cursor* cursor = _u_table_first(_table);
    bool found = true;
    for (;;) {
        // The flag ends the walk, not the value, because a stored null is valid and goes into the
        // array too.
        void* value = _u_table_next(cursor, &found);
        if (!found)
            break;
        array->add(static_cast<u_Object*>(value));
    }
    _u_table_free_cursor(cursor);
    return array;
}

void u_HashTable::deleteMembers()
{
    u_MutexLock lock(_mutex);
    t_table_cursor* cursor = _u_table_first(_table);
    bool found = true;
    for (;;) {
        auto* value = static_cast<u_Object*>(_u_table_next(cursor, &found));
        if (!found)
            break;
        // The placeholder still serves other tables and must survive. The entries keep their old
        // addresses, so destroyed values must not be used afterwards, and no object may be stored
        // under two keys.
        if (value && !value->instanceof (U_CODE_STRING) && value != setPlaceholder())
            delete value;
    }
    _u_table_free_cursor(cursor);
}

void u_HashTable::show() { _u_table_show(_table, nullptr); }

void u_HashTable::LOCK()
{
    // A copied table has no mutex, and then this does nothing.
    if (_mutex)
        _mutex->lock();
}

void u_HashTable::UNLOCK()
{
    if (_mutex)
        _mutex->unlock();
}

u_HashTableEnumeratorValues::u_HashTableEnumeratorValues(t_table* table) : _cursor(_u_table_first(table)) { }

u_HashTableEnumeratorValues::~u_HashTableEnumeratorValues() { _u_table_free_cursor(_cursor); }

bool u_HashTableEnumeratorValues::hasMoreElements()
{
    bool found = false;
    // The cursor advances here, while nextElement only returns the saved value.
    _element = _u_table_next(_cursor, &found);
    return found;
}

u_HashTableEnumeratorKeys::u_HashTableEnumeratorKeys(t_table* table) : _cursor(_u_table_first(table)) { }

u_HashTableEnumeratorKeys::~u_HashTableEnumeratorKeys() { _u_table_free_cursor(_cursor); }

bool u_HashTableEnumeratorKeys::hasMoreElements()
{
    // No found flag comes with a key, so null has to serve as the end mark.
    _element = _u_table_next_name(_cursor);
    return _element != nullptr;
}
