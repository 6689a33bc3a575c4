// KeptChoices: the overloads chosen among one candidate set, by the types of the call's arguments. A set of
// candidates met by calls with thousands of argument types keeps them all up to a bound; past it, the
// choice used least recently gives way, so memory stays bounded and the choices in use stay kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

// Keys are sequences of pointers (the argument types, null where a type is unknown); the pointed-to objects
// are neither owned nor read. Values are whatever the caller keeps (the chosen function).
template <class Value> class KeptChoices {
public:
    using Key = std::vector<const void*>;

    explicit KeptChoices(size_t bound) : bound_(bound == 0 ? 1 : bound) { }
    KeptChoices(const KeptChoices&) = delete;
    KeptChoices& operator=(const KeptChoices&) = delete;
    KeptChoices(KeptChoices&&) = default;
    KeptChoices& operator=(KeptChoices&&) = default;

    // The value kept for key, now the most recently used, or null.
    const Value* find(const Key& key)
    {
        auto found = index_.find(key);
        if (found == index_.end())
            return nullptr;
        order_.splice(order_.begin(), order_, found->second);
        return &found->second->second;
    }
    // Keeps value for key (replacing what was kept for it), dropping the least recently used choice when
    // the bound is reached.
    void keep(Key key, Value value)
    {
        auto found = index_.find(key);
        if (found != index_.end()) {
            found->second->second = std::move(value);
            order_.splice(order_.begin(), order_, found->second);
            return;
        }
        if (index_.size() >= bound_) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
        order_.emplace_front(std::move(key), std::move(value));
        index_.emplace(order_.front().first, order_.begin());
    }
    void clear()
    {
        index_.clear();
        order_.clear();
    }
    size_t size() const { return index_.size(); }
    size_t bound() const { return bound_; }

private:
    struct KeyHash {
        size_t operator()(const Key& key) const
        {
            size_t hash = key.size();
            for (const void* type : key)
                hash = (hash ^ reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15ull + 1;
            return hash ^ (hash >> 29);
        }
    };
    using Order = std::list<std::pair<Key, Value>>;
    size_t bound_;
    // The most recently used first; the index holds a copy of each key.
    Order order_;
    std::unordered_map<Key, typename Order::iterator, KeyHash> index_;
};
