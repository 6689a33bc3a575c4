// The identity tables of the object streams and their process-wide index. One mutex guards the index and
// every table, because an object may be destroyed on another thread than the one reading or writing.
#include "u_IdentityTable.h"

#include <atomic>
#include <mutex>

struct IdentityIndex {
    std::mutex mutex;
    std::unordered_multimap<const u_Object*, u_IdentityTable*> tables;  // one entry per (object, table)
    std::atomic<size_t> entries{0};

    // Never destroyed: objects are still destroyed (and looked up here) during process exit.
    static IdentityIndex& get()
    {
        static IdentityIndex* index = new IdentityIndex();
        return *index;
    }

    void unlink(const u_Object* object, const u_IdentityTable* table)
    {
        auto range = tables.equal_range(object);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == table) {
                tables.erase(it);
                break;
            }
        }
        entries.store(tables.size(), std::memory_order_relaxed);
    }
};

u_IdentityTable::~u_IdentityTable()
{
    IdentityIndex& index = IdentityIndex::get();
    std::lock_guard<std::mutex> lock(index.mutex);
    const u_Object* last = nullptr;
    for (const auto& entry : _words) {
        if (entry.first == last)
            continue;  // the words of one object are adjacent
        last = entry.first;
        index.unlink(entry.first, this);
    }
}

u_Object* u_IdentityTable::objectOf(uint32_t word, bool* destroyed) const
{
    std::lock_guard<std::mutex> lock(IdentityIndex::get().mutex);
    auto known = _objects.find(word);
    if (known != _objects.end())
        return known->second;
    if (destroyed)
        *destroyed = _destroyed.count(word) != 0;
    return nullptr;
}

uint32_t u_IdentityTable::wordOf(const u_Object* object) const
{
    std::lock_guard<std::mutex> lock(IdentityIndex::get().mutex);
    auto known = _words.find(object);
    return known == _words.end() ? 0 : known->second;
}

void u_IdentityTable::add(uint32_t word, u_Object* object)
{
    IdentityIndex& index = IdentityIndex::get();
    std::lock_guard<std::mutex> lock(index.mutex);
    auto previous = _objects.find(word);
    if (previous != _objects.end()) {
        // A word reused for another object: the old object keeps its other words only.
        auto range = _words.equal_range(previous->second);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == word) {
                _words.erase(it);
                break;
            }
        }
        if (_words.count(previous->second) == 0)
            index.unlink(previous->second, this);
    }
    _objects[word] = object;
    _destroyed.erase(word);
    if (_words.count(object) == 0) {
        index.tables.emplace(object, this);
        index.entries.store(index.tables.size(), std::memory_order_relaxed);
    }
    _words.emplace(object, word);
}

size_t u_IdentityTable::size() const
{
    std::lock_guard<std::mutex> lock(IdentityIndex::get().mutex);
    return _objects.size();
}

void u_IdentityTable::forget(const u_Object* object)
{
    auto range = _words.equal_range(object);
    for (auto it = range.first; it != range.second; ++it) {
        _objects.erase(it->second);
        if (_side == READER)
            _destroyed.insert(it->second);
    }
    _words.erase(range.first, range.second);
}

void u_IdentityTable::objectDestroyed(const u_Object* object)
{
    IdentityIndex& index = IdentityIndex::get();
    if (index.entries.load(std::memory_order_relaxed) == 0)
        return;
    std::lock_guard<std::mutex> lock(index.mutex);
    auto range = index.tables.equal_range(object);
    if (range.first == range.second)
        return;
    for (auto it = range.first; it != range.second; ++it)
        it->second->forget(object);
    index.tables.erase(range.first, range.second);
    index.entries.store(index.tables.size(), std::memory_order_relaxed);
}
