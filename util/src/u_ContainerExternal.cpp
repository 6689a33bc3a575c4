// Stream bodies of u_String, u_HashTable, u_Array, u_IntArray and u_Integer, kept apart from the classes'
// own sources because they need the object stream.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "u_Array.h"
#include "u_Error.h"
#include "u_HashTable.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_String.h"
#include "u_Thread.h"

namespace {

// A capacity up to this many members is taken as read whatever follows: it costs little, and arrays
// emptied by their owner keep their capacity.
constexpr int FREE_STREAM_CAPACITY = 1024;

bool failIfBad(u_ObjectInput* in, bool bad)
{
    if (bad)
        in->setError(const_cast<char*>("corrupted file"));
    return bad;
}

// Reads a capacity and a count and checks them against what the carrier still holds: each member takes
// at least 4 bytes of the stream, so a count above what remains fails the reader ("corrupted file"), and
// so does a capacity beyond a small one, beyond twice the count (the arrays grow by doubling) and beyond
// what the rest of the stream could fill.
bool readSizes(u_ObjectInput* in, int& capacity, int& count)
{
    capacity = in->readInt();
    count = in->readInt();
    if (in->error() || failIfBad(in, capacity < 0 || count < 0))
        return false;
    if (!in->checkCount(count, 4))
        return false;
    if (capacity <= FREE_STREAM_CAPACITY || capacity <= 2LL * count)
        return true;
    return in->checkCount(capacity, 4);
}

}  // namespace

void u_String::writeExternal(u_ObjectOutput* out) { out->writeCharp(const_cast<char*>(_text)); }

void u_String::readExternal(u_ObjectInput* in) { }

void u_HashTable::writeExternal(u_ObjectOutput* out)
{
    if (!isTextKeyed()) {
        U_NYI("u_HashTable::writeExternal: pointer keys");
        out->writeInt(0);
        return;
    }
    u_MutexLock lock(_mutex);
    int count = 0;
    t_table_cursor* cursor = _u_table_first(_table);
    while (_u_table_next_name(cursor))
        ++count;
    _u_table_free_cursor(cursor);
    out->writeInt(count);
    cursor = _u_table_first(_table);
    for (int i = 0; i < count; ++i) {
        const void* key = _u_table_next_name(cursor);
        out->writeCharp(const_cast<char*>(static_cast<const char*>(key)));
        out->writeObject(static_cast<u_Object*>(_u_table_lookup(_table, key)));
    }
    _u_table_free_cursor(cursor);
}

void u_HashTable::readExternal(u_ObjectInput* in)
{
    if (!_table)
        init(TEXT_KEYS);
    int count = in->readInt();
    if (failIfBad(in, count < 0))
        return;
    for (int i = 0; i < count && !in->error(); ++i) {
        const char* key = in->readCharp();
        u_Object* value = in->readObject();
        if (!key) {
            U_NYI("u_HashTable::readExternal: null key");
            continue;
        }
        put(static_cast<const void*>(key), value);
    }
}

void u_Array::writeExternal(u_ObjectOutput* out)
{
    out->writeInt(_mutex ? 1 : 0);
    out->writeInt(_capacity);
    out->writeInt(_count);
    for (int i = 0; i < _count; ++i)
        out->writeObject(_items[i]);
}

void u_Array::readExternal(u_ObjectInput* in)
{
    int synchronised = in->readInt();
    int capacity, count;
    if (!readSizes(in, capacity, count))
        return;
    _count = 0;
    _capacity = capacity > count ? capacity : count;  // a count above the capacity grows the block
    if (_capacity == 0)
        _capacity = 1;
    if (synchronised && !_mutex)
        _mutex = new u_Mutex();
    alloc_storage();
    for (int i = 0; i < count && !in->error(); ++i)
        _items[_count++] = in->readObject();
}

void u_IntArray::writeExternal(u_ObjectOutput* out)
{
    out->writeInt(_capacity);
    out->writeInt(_count);
    for (int i = 0; i < _count; ++i)
        out->writeInt(_items[i]);
}

void u_IntArray::readExternal(u_ObjectInput* in)
{
    int capacity, count;
    if (!readSizes(in, capacity, count))
        return;
    std::free(_items);
    _capacity = capacity > count ? capacity : count;
    _items = static_cast<std::int32_t*>(std::calloc(_capacity > 0 ? _capacity : 1, sizeof(std::int32_t)));
    if (!_items)
        throw std::bad_alloc();
    _count = 0;
    for (int i = 0; i < count && !in->error(); ++i)
        _items[_count++] = static_cast<std::int32_t>(in->readInt());
}

void u_Integer::writeExternal(u_ObjectOutput* out) { out->writeInt(_value); }

void u_Integer::readExternal(u_ObjectInput* in) { _value = static_cast<std::int32_t>(in->readInt()); }
