// u_Array with its enumerator, u_CharpArray, u_IntArray, u_Observers, u_Integer and u_NullObject.
#include "u_Array.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "u_Error.h"
#include "u_Misc.h"
#include "u_Output.h"
#include "u_String.h"
#include "u_Thread.h"

namespace {

// u_Array starts with 10 slots and the text and int lists with 50; doubling takes over from there.
constexpr int DEFAULT_CAPACITY = 10;
constexpr int LIST_CAPACITY = 50;

// The block comes from calloc, so it must be released with std::free. A count of zero or less
// still yields one slot, so a null result can only mean that memory ran out.
template <class T> T* allocateZeroed(int count)
{
    auto* block = static_cast<T*>(std::calloc(count > 0 ? static_cast<std::size_t>(count) : 1, sizeof(T)));
    if (!block)
        throw std::bad_alloc();
    return block;
}

// Replaces items by a zero-filled block of n slots (at least count) holding the first count of them.
template <class T> void resizeBlock(T*& items, int count, int& capacity, int n)
{
    if (n < count)
        n = count;
    // The new block is allocated before the old one is freed, so a bad_alloc leaves items and
    // capacity as they were. The memcpy needs a T that can be copied bytewise, such as a pointer
    // or an int.
    T* block = allocateZeroed<T>(n);
    if (items && count > 0)
        std::memcpy(block, items, static_cast<std::size_t>(count) * sizeof(T));
    std::free(items);
    items = block;
    capacity = n;
}

// Doubling that cannot overflow an int.
int doubled(int n)
{
    if (n <= 0)
        return 1;
    // INT_MAX / 2 is 1073741823, so 1073741824 gives INT_MAX instead of overflowing.
    return n > INT_MAX / 2 ? INT_MAX : n * 2;
}

}  // namespace

U_OBJECT_IMPL(u_Array, u_Object)

u_Array::u_Array() { init(DEFAULT_CAPACITY, false); }

u_Array::u_Array(int capacity) { init(capacity, false); }

u_Array::u_Array(bool synchronised) { init(DEFAULT_CAPACITY, synchronised); }

// If U_NYI returns, the copy is empty, with no block, no capacity and no mutex; growIfFull gives
// it a block on the first add.
u_Array::u_Array(const u_Array& other) : u_Object(other) { U_NYI("u_Array: copy"); }

u_Array& u_Array::operator=(const u_Array& other)
{
    U_NYI("u_Array: assignment");
    return *this;
}

u_Array::~u_Array()
{
    std::free(_items);
    delete _mutex;
}

// Forgets the members without deleting them. An existing mutex is kept even when synchronised is
// false, so an array never loses its lock here. The capacity must be set before alloc_storage,
// which reads it.
void u_Array::init(int capacity, bool synchronised)
{
    _count = 0;
    _capacity = capacity > 0 ? capacity : 1;
    if (synchronised && !_mutex)
        _mutex = new u_Mutex();
    alloc_storage();
}

void u_Array::alloc_storage()
{
    std::free(_items);
    _items = allocateZeroed<u_Object*>(_capacity);
}

// Callers such as add already hold the lock when they get here, so the mutex must allow the same
// thread to take it again. An array without a mutex passes null to the lock.
void u_Array::expand()
{
    u_MutexLock lock(_mutex);
    resizeBlock(_items, _count, _capacity, doubled(_capacity));
}

void u_Array::growIfFull()
{
    // The null test serves an array without a block: doubled(0) is 1, so its first add gets one
    // slot.
    if (!_items || _count >= _capacity)
        expand();
}

void u_Array::add(u_Object* object)
{
    u_MutexLock lock(_mutex);
    growIfFull();
    _items[_count++] = object;
}

void u_Array::insert(int index, u_Object* object)
{
    u_MutexLock lock(_mutex);
    if (!U_ASSERT(index >= 0 && index <= _count))
        return;
    growIfFull();
    // Growth must come first, as the shift writes one slot past the current members. Inserting at
    // 0 among 10 members moves 10 pointers; inserting at _count moves none and appends.
    std::memmove(_items + index + 1, _items + index, static_cast<std::size_t>(_count - index) * sizeof(u_Object*));
    _items[index] = object;
    ++_count;
}

u_Object* u_Array::at(int index)
{
    u_MutexLock lock(_mutex);
    if (!U_ASSERT(index >= 0 && index < _count))
        return nullptr;
    return _items[index];
}

void u_Array::set(int index, u_Object* object)
{
    if (!U_ASSERT(index >= 0 && index < _count))
        return;
    _items[index] = object;
}

// An empty array gives null without an assertion, unlike at.
u_Object* u_Array::lastElement() { return _count > 0 ? _items[_count - 1] : nullptr; }

// Compares pointers, not values, and finds the first match. It takes no lock itself: contains,
// remove and replaceMember call it while holding theirs.
int u_Array::indexOf(u_Object* object) const
{
    for (int i = 0; i < _count; ++i) {
        if (_items[i] == object)
            return i;
    }
    return -1;
}

bool u_Array::contains(u_Object* object)
{
    u_MutexLock lock(_mutex);
    return indexOf(object) >= 0;
}

void u_Array::remove(u_Object* object)
{
    u_MutexLock lock(_mutex);
    int index = indexOf(object);
    if (!U_ASSERT(index >= 0))
        return;
    remove(index);
}

void u_Array::remove(int index)
{
    u_MutexLock lock(_mutex);
    if (!U_ASSERT(index >= 0 && index < _count))
        return;
    // With 3 members, removing index 0 moves two pointers down, clears slot 2 and leaves a count
    // of 2. The removed object is not deleted.
    std::memmove(_items + index, _items + index + 1, static_cast<std::size_t>(_count - index - 1) * sizeof(u_Object*));
    _items[--_count] = nullptr;
}

void u_Array::replaceMember(u_Object* oldMember, u_Object* newMember)
{
    u_MutexLock lock(_mutex);
    int index = indexOf(oldMember);
    if (!U_ASSERT(index >= 0))
        return;
    _items[index] = newMember;
}

void u_Array::removeAllElements()
{
    u_MutexLock lock(_mutex);
    for (int i = 0; i < _count; ++i)
        _items[i] = nullptr;
    _count = 0;
}

// Deletes the members but keeps the count and the old pointers, so call removeAllElements before
// anything reads the members again. Strings are spared. Any other member must be listed only once,
// since each slot is deleted in turn.
void u_Array::deleteMembers()
{
    u_MutexLock lock(_mutex);
    for (int i = 0; i < _count; ++i) {
        u_Object* member = _items[i];
        if (member && !member->instanceof (U_CODE_STRING))
            delete member;
    }
}

void u_Array::sort(bool (*less)(void*, void*))
{
    // _u_QuickSort takes pointers to the first and the last slot, both inclusive, so an empty
    // array has no valid range to pass.
    u_MutexLock lock(_mutex);
    if (_count > 1)
        _u_QuickSort(reinterpret_cast<void**>(_items), reinterpret_cast<void**>(_items + _count - 1), less);
}

// Copies the pointers only, so both arrays share the members. The result is unsynchronised
// whatever the source is, and empty for a null source.
u_Array* u_Array::copy(u_Array* array)
{
    auto* result = new u_Array();
    result->addArray(array);
    return result;
}

void u_Array::addArray(u_Array* array)
{
    if (!array)
        return;
    for (int i = 0; i < array->size(); ++i)
        add(array->at(i));
}

u_Enumeration* u_Array::elements() { return elementsFrom(0); }

// The caller deletes the enumerator. It reads the live array, and the lock held here ends on
// return, so later changes to the array show up in the enumeration.
u_Enumeration* u_Array::elementsFrom(int index)
{
    u_MutexLock lock(_mutex);
    return new u_ArrayEnumerator(this, index);
}

void u_Array::show()
{
    u_MutexLock lock(_mutex);
    for (int i = 0; i < _count; ++i) {
        _u_fprintf(stdout, "%2d: 0x%jx (%s)\n", i,
                   static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(_items[i])),
                   u_Object::shows(_items[i]));
    }
}

// LOCK and UNLOCK let a caller hold the array over several calls; they must be paired, and do
// nothing on an unsynchronised array.
void u_Array::LOCK()
{
    if (_mutex)
        _mutex->lock();
}

void u_Array::UNLOCK()
{
    if (_mutex)
        _mutex->unlock();
}

void u_Array::test()
{
    u_Array array;
    // 1000 additions take the capacity from 10 through seven doublings to 1280.
    for (int i = 0; i < 1000; ++i)
        array.add(nullptr);
}

bool u_ArrayEnumerator::hasMoreElements() { return _index < _array->size(); }

void* u_ArrayEnumerator::nextElement()
{
    // Checking here makes a call past the end return null quietly, without the assertion in at.
    if (_index < 0 || _index >= _array->size())
        return nullptr;
    return _array->at(_index++);
}

U_OBJECT_IMPL(u_CharpArray, u_Object)

u_CharpArray::u_CharpArray() : _capacity(LIST_CAPACITY) { _items = allocateZeroed<char*>(_capacity); }

// Starts without a block; the first add allocates 50 slots, and each text is duplicated, so the
// two lists can be destroyed independently.
u_CharpArray::u_CharpArray(const u_CharpArray& other) : u_Object(other)
{
    for (int i = 0; i < other._count; ++i)
        add(other._items[i]);
}

u_CharpArray::~u_CharpArray()
{
    for (int i = 0; i < _count; ++i)
        std::free(_items[i]);
    std::free(_items);
}

void u_CharpArray::add(const char* text)
{
    // A full list of 50 grows to 100; an empty one without room gets doubled(25), which is 50.
    if (_count >= _capacity || !_items)
        expand(doubled(_count > 0 ? _count : LIST_CAPACITY / 2));
    _items[_count++] = _u_strdup(text);
}

const char* u_CharpArray::at(int index) const
{
    if (!U_ASSERT(index >= 0 && index < _count))
        return nullptr;
    return _items[index];
}

void u_CharpArray::expand(int n) { resizeBlock(_items, _count, _capacity, n); }

char** u_CharpArray::toArray() const
{
    if (!_items)
        return nullptr;
    // The block has exactly _count slots and no terminating null, so the caller needs size() too.
    // The texts still belong to the list and must not be freed with the block.
    char** block = allocateZeroed<char*>(_count);
    if (_count > 0)
        std::memcpy(block, _items, static_cast<std::size_t>(_count) * sizeof(char*));
    return block;
}

U_OBJECT_IMPL(u_IntArray, u_Object)

u_IntArray::u_IntArray() : _capacity(LIST_CAPACITY) { _items = allocateZeroed<std::int32_t>(_capacity); }

// Keeps the source's capacity as well as its values, so the copy grows at the same point.
u_IntArray::u_IntArray(const u_IntArray& other) : u_Object(other), _capacity(other._capacity)
{
    _items = allocateZeroed<std::int32_t>(_capacity);
    _count = other._count;
    if (_count > 0)
        std::memcpy(_items, other._items, static_cast<std::size_t>(_count) * sizeof(std::int32_t));
}

u_IntArray::~u_IntArray() { std::free(_items); }

std::int32_t u_IntArray::add(std::int32_t value)
{
    if (_count >= _capacity || !_items)
        expand(doubled(_count > 0 ? _count : LIST_CAPACITY / 2));
    _items[_count++] = value;
    return value;
}

std::int32_t u_IntArray::at(int index) const
{
    if (!U_ASSERT(index >= 0 && index < _count))
        return 0;
    return _items[index];
}

void u_IntArray::expand(int n) { resizeBlock(_items, _count, _capacity, n); }

U_OBJECT_IMPL(u_Observers, u_Object)

u_Observers::u_Observers() : _members(new u_Array()) { }

// _members stays null in such a copy, which is why add and update test it.
u_Observers::u_Observers(const u_Observers& other) : u_Object(other) { U_NYI("u_Observers: copy"); }

u_Observers::~u_Observers() { delete _members; }

void u_Observers::add(u_Object* observer)
{
    if (_members)
        _members->add(observer);
}

void u_Observers::update(u_Object* subject)
{
    if (!_members)
        return;
    // The size is taken once, so an observer added during the round waits for the next update. The
    // second bound ends the loop if the list shrinks meanwhile.
    int present = _members->size();
    for (int i = 0; i < present && i < _members->size(); ++i) {
        if (u_Object* observer = _members->at(i))
            observer->update(subject);
    }
}

U_OBJECT_IMPL(u_Integer, u_Object)

const char* u_Integer::shows() { return u_String::printf("Integer (%d)", _value); }

U_OBJECT_IMPL(u_NullObject, u_Object)
