// NearestDeclarers: per source class, a hash trie from a member's name and kind to the nearest class up the
// super-class chain that declares it, sharing every part its super class's trie does not change.
#include "NearestDeclarers.h"

#include "AbstractInterface.h"
#include "Identifier.h"
#include "MixedAddress.h"
#include "NodeCodes.h"
#include "NodeList.h"
#include "UserType.h"

#include <algorithm>
#include <bit>
#include <new>
#include <unordered_set>

// 32 ways a level (5 bits of the key's hash each, the highest first; the last level has the 4 lowest). A
// slot holds a key and its class, or (key 0) a child node. Nodes are counted references shared between maps.
struct NearestDeclarers::Trie {
    struct Slot {
        uintptr_t key;
        void* value;
    };
    uint32_t refs;
    uint32_t bitmap;  // the ways in use
    uint32_t leaves;  // the ways in use that hold a key (the others hold a child)
    uint32_t unused;
    Slot* slots() { return reinterpret_cast<Slot*>(this + 1); }
    const Slot* slots() const { return reinterpret_cast<const Slot*>(this + 1); }
};

namespace {

using Trie = NearestDeclarers::Trie;
using Slot = Trie::Slot;

// A name and a kind of member; identifiers are aligned, which leaves the low bit for the kind.
uintptr_t keyOf(const Identifier* id, bool memberType) { return reinterpret_cast<uintptr_t>(id) * 2 + memberType; }

uint64_t hashOf(uintptr_t key) { return mixedAddress(reinterpret_cast<const void*>(key)); }

uint32_t wayOf(uint64_t hash, int level)
{
    return level < 12 ? static_cast<uint32_t>(hash >> (59 - 5 * level)) & 31u : static_cast<uint32_t>(hash & 15u);
}

uint32_t slotAt(uint32_t bitmap, uint32_t bit) { return static_cast<uint32_t>(std::popcount(bitmap & (bit - 1))); }

Trie* newNode(uint32_t slots)
{
    void* memory = ::operator new(sizeof(Trie) + slots * sizeof(Slot));
    return new (memory) Trie{1, 0, 0, 0};
}

Trie* retain(const Trie* node)
{
    Trie* held = const_cast<Trie*>(node);
    if (held != nullptr)
        ++held->refs;
    return held;
}

void release(Trie* node)
{
    if (node == nullptr || --node->refs > 0)
        return;
    uint32_t at = 0;
    for (uint32_t rest = node->bitmap; rest != 0; rest &= rest - 1, ++at)
        if ((node->leaves & (rest & (~rest + 1))) == 0)
            release(static_cast<Trie*>(node->slots()[at].value));
    ::operator delete(node);
}

void* lookUp(const Trie* node, uintptr_t key)
{
    uint64_t hash = hashOf(key);
    for (int level = 0; node != nullptr; ++level) {
        uint32_t bit = 1u << wayOf(hash, level);
        if ((node->bitmap & bit) == 0)
            return nullptr;
        const Slot& slot = node->slots()[slotAt(node->bitmap, bit)];
        if ((node->leaves & bit) != 0)
            return slot.key == key ? slot.value : nullptr;
        node = static_cast<const Trie*>(slot.value);
    }
    return nullptr;
}

// A copy of node with room for one more slot when widened; each child is held once more.
Trie* copyOf(const Trie* node, bool widened)
{
    uint32_t count = static_cast<uint32_t>(std::popcount(node->bitmap));
    Trie* made = newNode(count + (widened ? 1 : 0));
    made->bitmap = node->bitmap;
    made->leaves = node->leaves;
    std::copy(node->slots(), node->slots() + count, made->slots());
    uint32_t at = 0;
    for (uint32_t rest = node->bitmap; rest != 0; rest &= rest - 1, ++at)
        if ((node->leaves & (rest & (~rest + 1))) == 0)
            retain(static_cast<const Trie*>(node->slots()[at].value));
    return made;
}

// A node holding two keys of distinct hashes below level.
Trie* pairOf(const Slot& first, uint64_t firstHash, const Slot& second, uint64_t secondHash, int level)
{
    uint32_t firstWay = wayOf(firstHash, level);
    uint32_t secondWay = wayOf(secondHash, level);
    if (firstWay == secondWay) {
        Trie* made = newNode(1);
        made->bitmap = 1u << firstWay;
        made->slots()[0] = Slot{0, pairOf(first, firstHash, second, secondHash, level + 1)};
        return made;
    }
    Trie* made = newNode(2);
    made->bitmap = made->leaves = (1u << firstWay) | (1u << secondWay);
    made->slots()[0] = firstWay < secondWay ? first : second;
    made->slots()[1] = firstWay < secondWay ? second : first;
    return made;
}

// node (held by the caller) with key standing for value: a new node; only the path to the key is copied.
Trie* with(const Trie* node, uintptr_t key, uint64_t hash, void* value, int level)
{
    if (node == nullptr) {
        Trie* made = newNode(1);
        made->bitmap = made->leaves = 1u << wayOf(hash, level);
        made->slots()[0] = Slot{key, value};
        return made;
    }
    uint32_t bit = 1u << wayOf(hash, level);
    uint32_t at = slotAt(node->bitmap, bit);
    if ((node->bitmap & bit) == 0) {
        Trie* made = copyOf(node, true);
        Slot* slots = made->slots();
        std::copy_backward(slots + at, slots + std::popcount(node->bitmap), slots + std::popcount(node->bitmap) + 1);
        slots[at] = Slot{key, value};
        made->bitmap |= bit;
        made->leaves |= bit;
        return made;
    }
    const Slot& old = node->slots()[at];
    Trie* made = copyOf(node, false);
    if ((node->leaves & bit) == 0) {
        const Trie* below = static_cast<const Trie*>(old.value);
        --const_cast<Trie*>(below)->refs;  // the copy holds the new child instead
        made->slots()[at] = Slot{0, with(below, key, hash, value, level + 1)};
    } else if (old.key == key) {
        made->slots()[at].value = value;
    } else {
        made->slots()[at] = Slot{0, pairOf(old, hashOf(old.key), Slot{key, value}, hash, level + 1)};
        made->leaves &= ~bit;
    }
    return made;
}

UserType* unwrap(UserType* type)
{
    for (int depth = 0; type != nullptr && type->getCode() == NodeCode::ScopedType && depth < 64; ++depth)
        type = static_cast<ScopedType*>(type)->getSpecificType();
    return type != nullptr && type->getCode() == NodeCode::ScopedType ? nullptr : type;
}

}  // namespace

NearestDeclarers::~NearestDeclarers() { forgetAll(); }

UserType* NearestDeclarers::find(UserType* type, const Identifier* id, bool memberType)
{
    if (type == nullptr || id == nullptr || type->getCode() != NodeCode::LocalClass)
        return nullptr;
    return static_cast<UserType*>(lookUp(mapOf(type), keyOf(id, memberType)));
}

const NearestDeclarers::Trie* NearestDeclarers::mapOf(UserType* type)
{
    if (auto known = maps_.find(type); known != maps_.end())
        return known->second;
    // The classes up the chain that have no map yet, then each one's made from its super class's, from the
    // top down: no recursion, however long the chain.
    std::vector<UserType*>& chain = chain_;
    chain.clear();
    // The classes on the chain, to meet a cycle (broken input): the list itself while it is short, a set beside
    // it once it is long.
    std::unordered_set<const UserType*> onLongChain;
    auto onChain = [&](const UserType* t) {
        if (chain.size() <= 32)
            return std::find(chain.begin(), chain.end(), t) != chain.end();
        if (onLongChain.empty())
            onLongChain.insert(chain.begin(), chain.end());
        return onLongChain.count(t) != 0;
    };
    const Trie* base = nullptr;
    for (UserType* current = type;;) {
        chain.push_back(current);
        if (!onLongChain.empty())
            onLongChain.insert(current);
        UserType* super = unwrap(current->getSuper());
        if (super == nullptr || super->getCode() != NodeCode::LocalClass || onChain(super))
            break;  // a cycle ends the chain where it closes
        if (auto known = maps_.find(super); known != maps_.end()) {
            base = known->second;
            break;
        }
        current = super;
    }
    for (size_t i = chain.size(); i-- > 0;) {
        UserType* current = chain[i];
        Trie* map = retain(base);
        for (NodeList* cell = current->getFields(); cell != nullptr; cell = cell->getNext()) {
            const ::Node* member = cell->getValue();
            const Identifier* id = member != nullptr ? member->getId() : nullptr;
            if (id == nullptr)
                continue;
            int code = member->getCode();
            bool field = code == NodeCode::FieldDecl;
            if (!field && code != NodeCode::LocalClass && code != NodeCode::LocalInterface)
                continue;
            uintptr_t key = keyOf(id, !field);
            if (lookUp(map, key) == current)
                continue;
            Trie* made = with(map, key, hashOf(key), current, 0);
            release(map);
            map = made;
        }
        maps_.emplace(current, map);
        base = map;
    }
    return base;
}

void NearestDeclarers::forget(const void* type)
{
    if (auto known = maps_.find(type); known != maps_.end()) {
        release(known->second);
        maps_.erase(known);
    }
}

void NearestDeclarers::forgetAll()
{
    for (auto& [type, map] : maps_)
        release(map);
    decltype(maps_)().swap(maps_);
}
