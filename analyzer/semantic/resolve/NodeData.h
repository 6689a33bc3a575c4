// NodeData: a side table that gives every syntax-tree node one value, zero until set. The resolver keeps
// its per-declaration progress here instead of in the nodes. Keyed by node address (any address width)
// in an open-addressing index; the values live in fixed blocks, so a reference stays put as it grows.
// NodeFlags: a few bits per node, packed with the node's address in one word, for lookups on hot paths.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Node;

template <typename T> class NodeData {
public:
    NodeData() = default;
    NodeData(const NodeData&) = delete;
    NodeData& operator=(const NodeData&) = delete;

    // The node's entry, created zero on first use. The reference stays valid while the table lives.
    T& associate(const Node* node)
    {
        if (slots_.empty())
            rehash(InitialSlots);
        size_t at = find(node);
        if (slots_[at].value == Empty) {
            if ((count_ + 1) * 2 > slots_.size()) {
                rehash(slots_.size() * 2);
                at = find(node);
            }
            slots_[at] = {node, add()};
        }
        return value(slots_[at].value);
    }
    // The node's value without creating an entry; zero when none was set.
    T get(const Node* node) const
    {
        if (slots_.empty())
            return T();
        const Slot& slot = slots_[find(node)];
        return slot.value == Empty ? T() : value(slot.value);
    }
    std::size_t size() const { return count_; }

private:
    static constexpr uint32_t Empty = UINT32_MAX;
    static constexpr size_t InitialSlots = 256;
    static constexpr size_t BlockSize = 1024;
    struct Slot {
        const Node* key = nullptr;
        uint32_t value = Empty;  // index of the value; Empty marks a free slot
    };

    static size_t hash(const Node* node)
    {
        uint64_t bits = reinterpret_cast<uintptr_t>(node);
        return static_cast<size_t>((bits >> 3) * 0x9E3779B97F4A7C15ull >> 20);
    }
    // The slot holding node, else the free slot where it would go.
    size_t find(const Node* node) const
    {
        size_t mask = slots_.size() - 1;
        for (size_t at = hash(node) & mask;; at = (at + 1) & mask)
            if (slots_[at].value == Empty || slots_[at].key == node)
                return at;
    }
    void rehash(size_t slotCount)
    {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(slotCount, Slot());
        for (const Slot& slot : old)
            if (slot.value != Empty)
                slots_[find(slot.key)] = slot;
    }
    uint32_t add()
    {
        if (count_ % BlockSize == 0)
            blocks_.emplace_back(new T[BlockSize]());
        return static_cast<uint32_t>(count_++);
    }
    T& value(uint32_t index) { return blocks_[index / BlockSize][index % BlockSize]; }
    const T& value(uint32_t index) const { return blocks_[index / BlockSize][index % BlockSize]; }

    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t count_ = 0;
};

class NodeFlags {
public:
    // Nodes are aligned at least like a pointer: the low bits of their addresses carry the flags.
    static constexpr uintptr_t Mask = alignof(void*) - 1;

    // The table starts at initialSlots (a power of two) on first use and doubles as it fills.
    explicit NodeFlags(size_t initialSlots = 1024) : initialSlots_(initialSlots) { }
    NodeFlags(NodeFlags&& other) noexcept { swap(other); }
    NodeFlags& operator=(NodeFlags&& other) noexcept
    {
        NodeFlags taken(std::move(other));
        swap(taken);
        return *this;
    }
    void swap(NodeFlags& other) noexcept
    {
        slots_.swap(other.slots_);
        std::swap(count_, other.count_);
        std::swap(initialSlots_, other.initialSlots_);
    }

    // The node's flags; zero when none was set.
    uint8_t get(const Node* node) const
    {
        if (count_ == 0)
            return 0;
        uintptr_t key = reinterpret_cast<uintptr_t>(node);
        size_t mask = slots_.size() - 1;
        for (size_t at = hash(key) & mask;; at = (at + 1) & mask) {
            uintptr_t slot = slots_[at];
            if (slot == 0)
                return 0;
            if ((slot & ~Mask) == key)
                return static_cast<uint8_t>(slot & Mask);
        }
    }
    // Adds flags (below alignof(void*)) to the node's.
    void add(const Node* node, uint8_t flags) { slots_[slotFor(node)] |= flags & Mask; }
    // Replaces the node's flags.
    void set(const Node* node, uint8_t flags)
    {
        if (count_ == 0 && flags == 0)
            return;
        slots_[slotFor(node)] = reinterpret_cast<uintptr_t>(node) | (flags & Mask);
    }
    std::size_t size() const { return count_; }
    // Forgets every node's flags. A table grown past its first size is given up (clearing it would cost
    // more than making a new one); one of the first size is kept for reuse.
    void clear()
    {
        if (slots_.size() > initialSlots_)
            std::vector<uintptr_t>().swap(slots_);
        else if (count_ != 0)
            std::fill(slots_.begin(), slots_.end(), 0);
        count_ = 0;
    }

private:
    // The node's slot, made (with no flags) when it has none.
    size_t slotFor(const Node* node)
    {
        uintptr_t key = reinterpret_cast<uintptr_t>(node);
        if ((count_ + 1) * 2 > slots_.size())
            rehash(slots_.empty() ? initialSlots_ : slots_.size() * 2);
        size_t at = find(key);
        if (slots_[at] == 0) {
            slots_[at] = key;
            ++count_;
        }
        return at;
    }
    static size_t hash(uintptr_t key) { return static_cast<size_t>((key >> 3) * 0x9E3779B97F4A7C15ull >> 20); }
    // The slot holding key, else the free slot where it would go.
    size_t find(uintptr_t key) const
    {
        size_t mask = slots_.size() - 1;
        for (size_t at = hash(key) & mask;; at = (at + 1) & mask)
            if (slots_[at] == 0 || (slots_[at] & ~Mask) == key)
                return at;
    }
    void rehash(size_t slotCount)
    {
        std::vector<uintptr_t> old;
        old.swap(slots_);
        slots_.assign(slotCount, 0);
        for (uintptr_t slot : old)
            if (slot != 0)
                slots_[find(slot & ~Mask)] = slot;
    }

    std::vector<uintptr_t> slots_;
    size_t count_ = 0;
    size_t initialSlots_ = 1024;
};
