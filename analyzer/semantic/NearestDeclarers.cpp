// NearestDeclarers: per source class, a hash trie from a member's name and kind to the nearest class up the
// super-class chain that declares it, sharing every part its super class's trie does not change.
#include "NearestDeclarers.h"

#include "AbstractInterface.h"
#include "DeclNode.h"
#include "Identifier.h"
#include "MixedAddress.h"
#include "NodeCodes.h"
#include "NodeList.h"
#include "UserType.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <unordered_set>

// 16 ways a level (4 bits of the key's hash each, the highest first). A node is a run of words in blocks
// that never move: a word of the ways in use and of those holding a leaf, then a word a way, a child node or
// a leaf (a key and its class). Nodes and leaves are shared between maps: a map copies only the nodes on the
// paths of the names its class adds. The references to each node are counted (in the word before it) and what is
// released is kept on a free list of its size; the nodes that only the map being made holds (those held once)
// are changed in place.
struct NearestDeclarers::Store {
    struct Leaf {
        uintptr_t key;
        void* value;
    };
    static constexpr uint32_t BlockBits = 14;
    static constexpr uint32_t LeafBits = 10;

    std::vector<std::unique_ptr<uint32_t[]>> blocks;
    uint32_t used = 0;            // the offset of the next node; 0 is no node
    uint32_t freeNodes[17] = {};  // by count of ways, linked through their first word
    std::vector<std::unique_ptr<Leaf[]>> leafBlocks;
    std::vector<std::unique_ptr<uint32_t[]>> leafCounts;  // each leaf's references, or the next free one
    uint32_t leavesUsed = 0;                              // the index of the next leaf; 0 is no leaf
    uint32_t freeLeaves = 0;

    uint32_t* words(uint32_t node) { return &blocks[node >> BlockBits][node & ((1u << BlockBits) - 1)]; }
    Leaf& leaf(uint32_t at) { return leafBlocks[at >> LeafBits][at & ((1u << LeafBits) - 1)]; }
    uint32_t& leafRefs(uint32_t at) { return leafCounts[at >> LeafBits][at & ((1u << LeafBits) - 1)]; }
    static uint32_t ways(const uint32_t* node) { return node[0] & 0xffffu; }
    static uint32_t leaves(const uint32_t* node) { return node[0] >> 16; }
    // A node that no other map holds, reached through nodes that none does (held once): changed in place.
    bool own(uint32_t node) { return words(node)[-1] == 1; }

    uint32_t newNode(uint32_t count, uint32_t ways, uint32_t leaves)
    {
        uint32_t node = freeNodes[count];
        if (node != 0) {
            freeNodes[count] = words(node)[0];
        } else {
            uint32_t size = 2 + count;
            if (used + size > static_cast<uint32_t>(blocks.size()) << BlockBits) {
                used = std::max<uint32_t>(static_cast<uint32_t>(blocks.size()) << BlockBits, 1);
                blocks.push_back(std::make_unique<uint32_t[]>(1u << BlockBits));
            }
            node = used + 1;
            used += size;
        }
        uint32_t* at = words(node);
        at[-1] = 1;
        at[0] = ways | (leaves << 16);
        return node;
    }
    uint32_t newLeaf(uintptr_t key, void* value)
    {
        uint32_t at = freeLeaves;
        if (at != 0) {
            freeLeaves = leafRefs(at);
        } else {
            if (leavesUsed == static_cast<uint32_t>(leafBlocks.size()) << LeafBits) {
                leavesUsed = std::max<uint32_t>(leavesUsed, 1);
                leafBlocks.push_back(std::make_unique<Leaf[]>(1u << LeafBits));
                leafCounts.push_back(std::make_unique<uint32_t[]>(1u << LeafBits));
            }
            at = leavesUsed++;
        }
        leaf(at) = Leaf{key, value};
        leafRefs(at) = 1;
        return at;
    }
    void retainLeaf(uint32_t at) { ++leafRefs(at); }
    void releaseLeaf(uint32_t at)
    {
        if (--leafRefs(at) == 0) {
            leafRefs(at) = freeLeaves;
            freeLeaves = at;
        }
    }
    uint32_t retain(uint32_t node)
    {
        if (node != 0)
            ++words(node)[-1];
        return node;
    }
    void release(uint32_t node)
    {
        if (node == 0 || --words(node)[-1] > 0)
            return;
        uint32_t* at = words(node);
        uint32_t leafWays = leaves(at), slot = 1;
        for (uint32_t rest = ways(at); rest != 0; rest &= rest - 1, ++slot) {
            if ((leafWays & rest & (~rest + 1)) == 0)
                release(at[slot]);
            else
                releaseLeaf(at[slot]);
        }
        uint32_t count = static_cast<uint32_t>(std::popcount(ways(at)));
        at[0] = freeNodes[count];
        freeNodes[count] = node;
    }
};

namespace {

using Store = NearestDeclarers::Store;

// A name and a kind of member (a field, a member type, any other member, a member of an interface the class
// names), or an interface whose members the map holds; identifiers and types are aligned, which leaves the low
// bits for the kind.
enum KeyKind : uintptr_t {
    FieldKey = 0,
    TypeKey = 1,
    OtherKey = 2,
    InterfaceMemberKey = 3,
    InterfaceKey = 4,
    StaticMethodKey = 5  // beside OtherKey: a method static and not private (one that a static method hides)
};
uintptr_t keyOf(const void* id, KeyKind kind) { return reinterpret_cast<uintptr_t>(id) | kind; }
static_assert(alignof(Identifier) >= 8 && alignof(UserType) >= 8, "three low bits are left for the kind");

uint64_t hashOf(uintptr_t key) { return mixedAddress(reinterpret_cast<const void*>(key)); }

uint32_t wayOf(uint64_t hash, int level) { return static_cast<uint32_t>(hash >> (60 - 4 * level)) & 15u; }

uint32_t slotAt(uint32_t bitmap, uint32_t bit) { return static_cast<uint32_t>(std::popcount(bitmap & (bit - 1))); }

void* lookUp(Store& store, uint32_t node, uintptr_t key)
{
    uint64_t hash = hashOf(key);
    for (int level = 0; node != 0; ++level) {
        const uint32_t* at = store.words(node);
        uint32_t bit = 1u << wayOf(hash, level);
        if ((Store::ways(at) & bit) == 0)
            return nullptr;
        uint32_t slot = at[1 + slotAt(Store::ways(at), bit)];
        if ((Store::leaves(at) & bit) != 0)
            return store.leaf(slot).key == key ? store.leaf(slot).value : nullptr;
        node = slot;
    }
    return nullptr;
}

// A copy of node with room for one more slot (left unset, after the others) when widened; each child and
// leaf is held once more.
uint32_t copyOf(Store& store, uint32_t node, bool widened)
{
    const uint32_t* from = store.words(node);
    uint32_t ways = Store::ways(from), leaves = Store::leaves(from);
    uint32_t count = static_cast<uint32_t>(std::popcount(ways));
    uint32_t made = store.newNode(count + (widened ? 1 : 0), ways, leaves);
    from = store.words(node);
    uint32_t* to = store.words(made);
    uint32_t slot = 1;
    for (uint32_t rest = ways; rest != 0; rest &= rest - 1, ++slot) {
        to[slot] = from[slot];
        if ((leaves & rest & (~rest + 1)) == 0)
            store.retain(from[slot]);
        else
            store.retainLeaf(from[slot]);
    }
    return made;
}

// A node holding two leaves (the caller's references) of distinct hashes below level.
uint32_t pairOf(Store& store, uint32_t first, uint64_t firstHash, uint32_t second, uint64_t secondHash, int level)
{
    uint32_t firstWay = wayOf(firstHash, level);
    uint32_t secondWay = wayOf(secondHash, level);
    if (firstWay == secondWay) {
        uint32_t below = pairOf(store, first, firstHash, second, secondHash, level + 1);
        uint32_t made = store.newNode(1, 1u << firstWay, 0);
        store.words(made)[1] = below;
        return made;
    }
    uint32_t bits = (1u << firstWay) | (1u << secondWay);
    uint32_t made = store.newNode(2, bits, bits);
    store.words(made)[1] = firstWay < secondWay ? first : second;
    store.words(made)[2] = firstWay < secondWay ? second : first;
    return made;
}

// node (held by the caller) with key standing for value: a new node, only the path to the key copied; or
// node itself, changed, when it is the mapped class's own.
uint32_t with(Store& store, uint32_t node, uintptr_t key, uint64_t hash, void* value, int level)
{
    uint32_t bit = 1u << wayOf(hash, level);
    if (node == 0) {
        uint32_t leaf = store.newLeaf(key, value);
        uint32_t made = store.newNode(1, bit, bit);
        store.words(made)[1] = leaf;
        return made;
    }
    uint32_t ways = Store::ways(store.words(node));
    uint32_t at = 1 + slotAt(ways, bit);
    if ((ways & bit) == 0) {
        uint32_t leaf = store.newLeaf(key, value);
        uint32_t made = copyOf(store, node, true);
        uint32_t* slots = store.words(made);
        uint32_t end = 1 + static_cast<uint32_t>(std::popcount(ways));
        std::copy_backward(slots + at, slots + end, slots + end + 1);
        slots[at] = leaf;
        slots[0] |= bit | (bit << 16);
        return made;
    }
    uint32_t old = store.words(node)[at];
    bool oldIsLeaf = (Store::leaves(store.words(node)) & bit) != 0;
    // made holds old (a copy took a reference of its own), and then what comes of it instead.
    uint32_t made = store.own(node) ? node : copyOf(store, node, false);
    if (!oldIsLeaf) {
        uint32_t below = with(store, old, key, hash, value, level + 1);
        if (below != old)
            store.release(old);
        store.words(made)[at] = below;
        return made;
    }
    uintptr_t oldKey = store.leaf(old).key;
    uint32_t replaced;
    if (oldKey == key) {
        replaced = store.newLeaf(key, value);
        store.releaseLeaf(old);
    } else {
        // old moves from made's slot into the pair.
        uint32_t leaf = store.newLeaf(key, value);
        replaced = pairOf(store, old, hashOf(oldKey), leaf, hash, level + 1);
        store.words(made)[0] &= ~(bit << 16);
    }
    store.words(made)[at] = replaced;
    return made;
}

}  // namespace

NearestDeclarers::NearestDeclarers() : store_(std::make_unique<Store>()) { }

NearestDeclarers::~NearestDeclarers() = default;

UserType* NearestDeclarers::find(UserType* type, const Identifier* id, Declared kind)
{
    if (type == nullptr || id == nullptr || type->getCode() != NodeCode::LocalClass)
        return nullptr;
    KeyKind key = kind == Declared::Field          ? FieldKey
                  : kind == Declared::MemberType   ? TypeKey
                  : kind == Declared::StaticMethod ? StaticMethodKey
                                                   : OtherKey;
    return static_cast<UserType*>(lookUp(*store_, mapOf(type).map, keyOf(id, key)));
}

bool NearestDeclarers::depth(UserType* type, uint32_t& depth)
{
    if (type == nullptr || type->getCode() != NodeCode::LocalClass)
        return false;
    const Kept& kept = mapOf(type);
    depth = kept.depth;
    return !kept.cyclic;
}

bool NearestDeclarers::interfaceMayHold(UserType* type, const Identifier* id)
{
    if (type == nullptr || id == nullptr || type->getCode() != NodeCode::LocalInterface || !singleLine(type))
        return true;
    const Kept& kept = interfaceMapOf(type);
    if (kept.stop != nullptr)
        return true;  // an interface above it whose members the map cannot hold
    for (KeyKind kind : {FieldKey, TypeKey, OtherKey, InterfaceMemberKey})
        if (lookUp(*store_, kept.map, keyOf(id, kind)) != nullptr)
            return true;
    return false;
}

bool NearestDeclarers::singleLine(UserType* type)
{
    UserTypeList* first = static_cast<AbstractInterface*>(type)->getImplements();
    return first == nullptr || first->getNext() == nullptr;
}

const NearestDeclarers::Kept& NearestDeclarers::interfaceMapOf(UserType* type)
{
    if (auto known = maps_.find(type); known != maps_.end())
        return known->second;
    // The interfaces up the line of single super interfaces that have no map yet, then each one's made from the
    // one above it, from the top down. A cycle (broken input) leaves the map unable to tell (a stop), and so
    // does an interface of several super interfaces (walked: a ladder of them would cost a map each).
    std::vector<UserType*>& line = chain_;
    line.clear();
    uint32_t base = 0;
    bool known = true;
    for (UserType* current = type;;) {
        line.push_back(current);
        UserTypeList* first = static_cast<AbstractInterface*>(current)->getImplements();
        UserType* above = first != nullptr ? ScopedType::standsFor(first->getValue()) : nullptr;
        if (above == nullptr || above->getCode() != NodeCode::LocalInterface)
            break;  // (a class file or a class: added below, where the map learns it cannot tell)
        if (!singleLine(above)) {
            known = false;
            break;
        }
        if (std::find(line.begin(), line.end(), above) != line.end()) {
            known = false;
            break;
        }
        if (auto mapped = maps_.find(above); mapped != maps_.end()) {
            base = mapped->second.map;
            known = mapped->second.stop == nullptr;
            break;
        }
        current = above;
    }
    const Kept* made = nullptr;
    for (size_t i = line.size(); i-- > 0;) {
        UserType* current = line[i];
        uint32_t map = store_->retain(base);
        auto add = [&](uintptr_t key) {
            if (lookUp(*store_, map, key) != nullptr)
                return;
            uint32_t grown = with(*store_, map, key, hashOf(key), current, 0);
            if (grown != map)
                store_->release(map);
            map = grown;
        };
        add(keyOf(current, InterfaceKey));
        for (NodeList* cell = current->getFields(); cell != nullptr; cell = cell->getNext())
            if (const ::Node* member = cell->getValue())
                if (const Identifier* id = member->getId())
                    add(keyOf(id, OtherKey));
        if (const Identifier* name = current->getId())
            add(keyOf(name, OtherKey));
        UserTypeList* first = static_cast<AbstractInterface*>(current)->getImplements();
        if (first != nullptr) {
            UserType* above = ScopedType::standsFor(first->getValue());
            int code = above != nullptr ? above->getCode() : NodeCode::UnresolvedUserType;
            if (code != NodeCode::LocalInterface && code != NodeCode::UnresolvedUserType && code != NodeCode::NullType)
                known = false;
            known = addInterfaceMembers(map, first->getNext(), add) && known;
        }
        made = &maps_.emplace(current, Kept{known ? nullptr : current, map, 0, !known}).first->second;
        base = map;
    }
    return *made;
}

bool NearestDeclarers::namesAgainBetween(const UserType* below, const UserType* above) const
{
    auto from = maps_.find(below), to = maps_.find(above);
    return from == maps_.end() || to == maps_.end() || from->second.namingAgain != to->second.namingAgain;
}

UserType* NearestDeclarers::stop(UserType* type, const Identifier* id)
{
    if (type == nullptr || id == nullptr || type->getCode() != NodeCode::LocalClass)
        return type;
    const Kept& kept = mapOf(type);
    if (kept.cyclic)
        return type;
    // The nearest of the stop and the nearest declarer of each kind: the one with the most classes above it (each
    // was mapped with type's chain).
    UserType* nearest = kept.stop;
    auto stopKept = maps_.find(nearest);
    if (stopKept == maps_.end())
        return type;
    uint32_t depth = stopKept->second.depth;
    for (KeyKind kind : {FieldKey, TypeKey, OtherKey, InterfaceMemberKey}) {
        auto* declarer = static_cast<UserType*>(lookUp(*store_, kept.map, keyOf(id, kind)));
        if (declarer == nullptr)
            continue;
        auto known = maps_.find(declarer);
        if (known == maps_.end())
            return type;
        if (known->second.depth > depth) {
            nearest = declarer;
            depth = known->second.depth;
        }
    }
    return nearest;
}

const NearestDeclarers::Kept& NearestDeclarers::mapOf(UserType* type)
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
    uint32_t base = 0;
    bool cyclic = false;
    UserType* baseStop = nullptr;  // the stop of the map the chain joins; null where its top ends the chain
    uint32_t baseDepth = 0;
    uint32_t baseHiders = 0;       // (Kept::hiders)
    uint32_t baseNamingAgain = 0;  // (Kept::namingAgain)
    addedAgain_.clear();
    for (UserType* current = type;;) {
        chain.push_back(current);
        if (!onLongChain.empty())
            onLongChain.insert(current);
        UserType* super = ScopedType::standsFor(current->getSuper());
        if (super == nullptr || super->getCode() != NodeCode::LocalClass)
            break;
        if (onChain(super)) {
            cyclic = true;  // a cycle ends the chain where it closes
            break;
        }
        if (auto known = maps_.find(super); known != maps_.end()) {
            base = known->second.map;
            cyclic = known->second.cyclic;
            baseStop = known->second.stop;
            baseDepth = known->second.depth + 1;
            baseHiders = known->second.hiders;
            baseNamingAgain = known->second.namingAgain;
            break;
        }
        current = super;
    }
    const Kept* made = nullptr;
    for (size_t i = chain.size(); i-- > 0;) {
        UserType* current = chain[i];
        uint32_t map = store_->retain(base);
        auto add = [&](uintptr_t key) {
            if (lookUp(*store_, map, key) == current)
                return;
            uint32_t grown = with(*store_, map, key, hashOf(key), current, 0);
            if (grown != map)
                store_->release(map);
            map = grown;
        };
        // The members of the interfaces the class names are keyed to it, each interface once along the chain,
        // so that a walk passes a class whose interfaces offer nothing of the name. An interface whose members
        // are not all known here (a class file, a class named where an interface stands) makes the class a stop.
        bool stopHere = baseStop == nullptr;
        namedAgain_ = false;
        if (UserTypeList* interfaces = static_cast<AbstractInterface*>(current)->getImplements())
            stopHere = !addInterfaceMembers(map, interfaces, add, &baseHiders, current) || stopHere;
        UserType* stop = stopHere ? current : baseStop;
        bool hides = false;
        for (NodeList* cell = current->getFields(); cell != nullptr; cell = cell->getNext()) {
            const ::Node* member = cell->getValue();
            const Identifier* id = member != nullptr ? member->getId() : nullptr;
            if (id == nullptr)
                continue;
            int code = member->getCode();
            bool field = code == NodeCode::FieldDecl;
            bool memberType = code == NodeCode::LocalClass || code == NodeCode::LocalInterface;
            hides = hides || lookUp(*store_, map, keyOf(id, InterfaceMemberKey)) != nullptr;
            add(keyOf(id, field ? FieldKey : memberType ? TypeKey : OtherKey));
            if (code == NodeCode::NamedFunctionDecl) {
                auto* method = static_cast<const NamedFunctionDecl*>(member);
                if (method->hasModifier(JavaModifiers::STATIC) && !method->hasModifier(JavaModifiers::PRIVATE))
                    add(keyOf(id, StaticMethodKey));
            }
        }
        // The class's own name: a walk that meets the class may find it (its constructors bear it).
        if (const Identifier* name = current->getId())
            add(keyOf(name, OtherKey));
        uint32_t hiders = baseHiders + (hides ? 1 : 0);
        uint32_t namingAgain = baseNamingAgain + (namedAgain_ ? 1 : 0);
        made =
            &maps_.emplace(current, Kept{stop, map, baseDepth, cyclic, baseHiders, hiders, namingAgain}).first->second;
        base = map;
        baseStop = stop;
        ++baseDepth;
        baseHiders = hiders;
        baseNamingAgain = namingAgain;
    }
    return *made;
}

bool NearestDeclarers::declaredFrom(uint32_t map, const UserType* holder, const Identifier* id)
{
    auto held = maps_.find(holder);
    if (held == maps_.end())
        return true;
    for (KeyKind kind : {FieldKey, TypeKey, OtherKey}) {
        auto* declarer = static_cast<UserType*>(lookUp(*store_, map, keyOf(id, kind)));
        if (declarer == nullptr)
            continue;
        auto known = maps_.find(declarer);
        if (known == maps_.end() || known->second.depth >= held->second.depth)
            return true;
    }
    return false;
}

template <typename Add>
void NearestDeclarers::addAgain(uint32_t& map, const UserType* type, const UserType* holder, uint32_t hiders,
                                const UserType* mapped, Add& add)
{
    // The class above on the chain added them, and declares no name an interface offers: the same names.
    const UserType* super =
        mapped != nullptr ? ScopedType::standsFor(const_cast<UserType*>(mapped)->getSuper()) : nullptr;
    for (AddedAgain& kept : addedAgain_) {
        if (kept.interface != type || kept.holder != holder)
            continue;
        if (kept.at == super && kept.hiders == hiders) {
            for (const Identifier* id : kept.names)
                add(keyOf(id, InterfaceMemberKey));
            kept.at = mapped;
            return;
        }
        kept.names.clear();
        addFound(map, type, holder, add, kept.names);
        kept.at = mapped;
        kept.hiders = hiders;
        return;
    }
    addedAgain_.push_back(AddedAgain{type, holder, mapped, hiders, {}});
    addFound(map, type, holder, add, addedAgain_.back().names);
}

template <typename Add>
void NearestDeclarers::addFound(uint32_t& map, const UserType* type, const UserType* holder, Add& add,
                                std::vector<const Identifier*>& names)
{
    auto again = [&](const Identifier* id) {
        if (id != nullptr && declaredFrom(map, holder, id)) {
            add(keyOf(id, InterfaceMemberKey));
            names.push_back(id);
        }
    };
    again(type->getId());
    for (const NodeList* cell = type->getFields(); cell != nullptr; cell = cell->getNext())
        if (const ::Node* member = cell->getValue())
            again(member->getId());
}

template <typename Add>
bool NearestDeclarers::addInterfaceMembers(uint32_t& map, UserTypeList* interfaces, Add& add, const uint32_t* hiders,
                                           const UserType* mapped)
{
    std::vector<UserType*>& pending = interfaces_;
    pending.clear();
    heldMet_.clear();
    for (UserTypeList* cell = interfaces; cell != nullptr; cell = cell->getNext())
        pending.push_back(cell->getValue());
    bool known = true;
    while (!pending.empty()) {
        UserType* named = pending.back();
        pending.pop_back();
        if (named == nullptr)
            continue;
        UserType* type = ScopedType::standsFor(named);
        if (type == nullptr) {
            known = known && named->getCode() != NodeCode::ScopedType;  // a chain of names too long to follow
            continue;
        }
        int code = type->getCode();
        if (code == NodeCode::UnresolvedUserType || code == NodeCode::NullType)
            continue;  // a name not bound has no members
        uintptr_t held = keyOf(type, InterfaceKey);
        if (auto* holder = static_cast<UserType*>(lookUp(*store_, map, held)); holder != nullptr) {
            // Counted above: a walk meets it there first. A source interface whose names a class from there down
            // declares itself adds those names again (a walk up from here ends at that declaration).
            if (code != NodeCode::LocalInterface && hiders != nullptr && holder != mapped)
                namedAgain_ = true;
            auto heldAt = hiders != nullptr && code == NodeCode::LocalInterface ? maps_.find(holder) : maps_.end();
            if (heldAt != maps_.end() && *hiders > heldAt->second.hidersAbove &&
                std::find(heldMet_.begin(), heldMet_.end(), type) == heldMet_.end()) {
                heldMet_.push_back(type);
                addAgain(map, type, holder, *hiders, mapped, add);
                for (UserTypeList* cell = static_cast<AbstractInterface*>(type)->getImplements(); cell != nullptr;
                     cell = cell->getNext())
                    pending.push_back(cell->getValue());
            }
            continue;
        }
        add(held);
        if (code != NodeCode::LocalInterface) {
            // Its members are unknown here: the class naming it first along the chain is a stop, and only that
            // one (the classes below that name it again offer nothing it does not offer there; where a walk that
            // jumped past them meets a declaration it does not reach, it goes back over them one by one).
            known = false;
            continue;
        }
        if (const Identifier* name = type->getId())
            add(keyOf(name, InterfaceMemberKey));
        for (NodeList* cell = type->getFields(); cell != nullptr; cell = cell->getNext())
            if (const ::Node* member = cell->getValue())
                if (const Identifier* id = member->getId())
                    add(keyOf(id, InterfaceMemberKey));
        for (UserTypeList* cell = static_cast<AbstractInterface*>(type)->getImplements(); cell != nullptr;
             cell = cell->getNext())
            pending.push_back(cell->getValue());
    }
    return known;
}

void NearestDeclarers::forget(const void* type)
{
    if (auto known = maps_.find(type); known != maps_.end()) {
        store_->release(known->second.map);
        maps_.erase(known);
    }
}

void NearestDeclarers::forgetAll()
{
    decltype(maps_)().swap(maps_);
    store_ = std::make_unique<Store>();
}
