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

// 16 ways a level (4 bits of the key's hash each, the highest first). A slot points to a child node or
// (its bit in leaves) to a leaf holding a key and its class. Nodes and leaves are counted references shared
// between maps: a map copies only the nodes on the paths of the names its class adds.
struct NearestDeclarers::Trie {
    uint32_t refs;
    uint16_t bitmap;  // the ways in use
    uint16_t leaves;  // the ways in use that hold a leaf (the others hold a child)
    void** slots() { return reinterpret_cast<void**>(this + 1); }
    void* const* slots() const { return reinterpret_cast<void* const*>(this + 1); }
};

namespace {

using Trie = NearestDeclarers::Trie;

struct Leaf {
    uintptr_t key;
    void* value;
    uint32_t refs;
};

// A name and a kind of member; identifiers are aligned, which leaves the low bit for the kind.
uintptr_t keyOf(const Identifier* id, bool memberType) { return reinterpret_cast<uintptr_t>(id) * 2 + memberType; }

uint64_t hashOf(uintptr_t key) { return mixedAddress(reinterpret_cast<const void*>(key)); }

uint32_t wayOf(uint64_t hash, int level) { return static_cast<uint32_t>(hash >> (60 - 4 * level)) & 15u; }

uint32_t slotAt(uint32_t bitmap, uint32_t bit) { return static_cast<uint32_t>(std::popcount(bitmap & (bit - 1))); }

Trie* newNode(uint32_t slots)
{
    void* memory = ::operator new(sizeof(Trie) + slots * sizeof(void*));
    return new (memory) Trie{1, 0, 0};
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
    for (uint32_t rest = node->bitmap; rest != 0; rest &= rest - 1, ++at) {
        if ((node->leaves & (rest & (~rest + 1))) == 0) {
            release(static_cast<Trie*>(node->slots()[at]));
        } else if (auto* leaf = static_cast<Leaf*>(node->slots()[at]); --leaf->refs == 0) {
            delete leaf;
        }
    }
    ::operator delete(node);
}

void* lookUp(const Trie* node, uintptr_t key)
{
    uint64_t hash = hashOf(key);
    for (int level = 0; node != nullptr; ++level) {
        uint32_t bit = 1u << wayOf(hash, level);
        if ((node->bitmap & bit) == 0)
            return nullptr;
        void* slot = node->slots()[slotAt(node->bitmap, bit)];
        if ((node->leaves & bit) != 0)
            return static_cast<const Leaf*>(slot)->key == key ? static_cast<const Leaf*>(slot)->value : nullptr;
        node = static_cast<const Trie*>(slot);
    }
    return nullptr;
}

// A copy of node with room for one more slot when widened; each child and leaf is held once more.
Trie* copyOf(const Trie* node, bool widened)
{
    uint32_t count = static_cast<uint32_t>(std::popcount(node->bitmap));
    Trie* made = newNode(count + (widened ? 1 : 0));
    made->bitmap = node->bitmap;
    made->leaves = node->leaves;
    std::copy(node->slots(), node->slots() + count, made->slots());
    uint32_t at = 0;
    for (uint32_t rest = node->bitmap; rest != 0; rest &= rest - 1, ++at) {
        if ((node->leaves & (rest & (~rest + 1))) == 0)
            retain(static_cast<const Trie*>(node->slots()[at]));
        else
            ++static_cast<Leaf*>(node->slots()[at])->refs;
    }
    return made;
}

// A node holding two leaves (the caller's references) of distinct hashes below level.
Trie* pairOf(Leaf* first, uint64_t firstHash, Leaf* second, uint64_t secondHash, int level)
{
    uint32_t firstWay = wayOf(firstHash, level);
    uint32_t secondWay = wayOf(secondHash, level);
    if (firstWay == secondWay) {
        Trie* made = newNode(1);
        made->bitmap = static_cast<uint16_t>(1u << firstWay);
        made->slots()[0] = pairOf(first, firstHash, second, secondHash, level + 1);
        return made;
    }
    Trie* made = newNode(2);
    made->bitmap = made->leaves = static_cast<uint16_t>((1u << firstWay) | (1u << secondWay));
    made->slots()[0] = firstWay < secondWay ? first : second;
    made->slots()[1] = firstWay < secondWay ? second : first;
    return made;
}

// node (held by the caller) with key standing for value: a new node; only the path to the key is copied.
Trie* with(const Trie* node, uintptr_t key, uint64_t hash, void* value, int level)
{
    if (node == nullptr) {
        Trie* made = newNode(1);
        made->bitmap = made->leaves = static_cast<uint16_t>(1u << wayOf(hash, level));
        made->slots()[0] = new Leaf{key, value, 1};
        return made;
    }
    uint32_t bit = 1u << wayOf(hash, level);
    uint32_t at = slotAt(node->bitmap, bit);
    if ((node->bitmap & bit) == 0) {
        Trie* made = copyOf(node, true);
        void** slots = made->slots();
        std::copy_backward(slots + at, slots + std::popcount(node->bitmap), slots + std::popcount(node->bitmap) + 1);
        slots[at] = new Leaf{key, value, 1};
        made->bitmap = static_cast<uint16_t>(made->bitmap | bit);
        made->leaves = static_cast<uint16_t>(made->leaves | bit);
        return made;
    }
    void* old = node->slots()[at];
    Trie* made = copyOf(node, false);
    if ((node->leaves & bit) == 0) {
        const Trie* below = static_cast<const Trie*>(old);
        --const_cast<Trie*>(below)->refs;  // the copy holds the new child instead
        made->slots()[at] = with(below, key, hash, value, level + 1);
        return made;
    }
    auto* leaf = static_cast<Leaf*>(old);
    --leaf->refs;  // the copy holds the new leaf or pair instead
    if (leaf->key == key) {
        made->slots()[at] = new Leaf{key, value, 1};
    } else {
        ++leaf->refs;
        made->slots()[at] = pairOf(leaf, hashOf(leaf->key), new Leaf{key, value, 1}, hash, level + 1);
        made->leaves = static_cast<uint16_t>(made->leaves & ~bit);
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
    return static_cast<UserType*>(lookUp(mapOf(type, nullptr).map, keyOf(id, memberType)));
}

UserType* NearestDeclarers::find(UserType* type, const Identifier* id, const Names& names)
{
    if (type == nullptr || id == nullptr || type->getCode() != NodeCode::LocalClass)
        return nullptr;
    return static_cast<UserType*>(lookUp(mapOf(type, &names).map, keyOf(id, false)));
}

bool NearestDeclarers::cyclic(UserType* type, const Names& names)
{
    return type != nullptr && type->getCode() == NodeCode::LocalClass && mapOf(type, &names).cyclic;
}

const NearestDeclarers::Kept& NearestDeclarers::mapOf(UserType* type, const Names* names)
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
    bool cyclic = false;
    for (UserType* current = type;;) {
        chain.push_back(current);
        if (!onLongChain.empty())
            onLongChain.insert(current);
        UserType* super = throughScopes_ ? unwrap(current->getSuper()) : current->getSuper();
        if (super == nullptr || super->getCode() != NodeCode::LocalClass)
            break;
        if (onChain(super)) {
            cyclic = true;  // a cycle ends the chain where it closes
            break;
        }
        if (auto known = maps_.find(super); known != maps_.end()) {
            base = known->second.map;
            cyclic = known->second.cyclic;
            break;
        }
        current = super;
    }
    const Kept* made = nullptr;
    for (size_t i = chain.size(); i-- > 0;) {
        UserType* current = chain[i];
        Trie* map = retain(base);
        auto add = [&](uintptr_t key) {
            if (lookUp(map, key) == current)
                return;
            Trie* grown = with(map, key, hashOf(key), current, 0);
            release(map);
            map = grown;
        };
        if (names != nullptr) {
            ids_.clear();
            (*names)(current, ids_);
            for (const Identifier* id : ids_)
                if (id != nullptr)
                    add(keyOf(id, false));
        } else {
            for (NodeList* cell = current->getFields(); cell != nullptr; cell = cell->getNext()) {
                const ::Node* member = cell->getValue();
                const Identifier* id = member != nullptr ? member->getId() : nullptr;
                if (id == nullptr)
                    continue;
                int code = member->getCode();
                bool field = code == NodeCode::FieldDecl;
                if (field || code == NodeCode::LocalClass || code == NodeCode::LocalInterface)
                    add(keyOf(id, !field));
            }
        }
        made = &maps_.emplace(current, Kept{map, cyclic}).first->second;
        base = map;
    }
    return *made;
}

void NearestDeclarers::forget(const void* type)
{
    if (auto known = maps_.find(type); known != maps_.end()) {
        release(known->second.map);
        maps_.erase(known);
    }
}

void NearestDeclarers::forgetAll()
{
    for (auto& [type, kept] : maps_)
        release(kept.map);
    decltype(maps_)().swap(maps_);
}
