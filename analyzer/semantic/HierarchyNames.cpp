// HierarchyNames: per source class or interface, the names its hierarchy holds and the class files it reaches,
// worked out once from its super types' and dropped only for the types a change touches.
#include "HierarchyNames.h"

#include "AbstractInterface.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "MixedAddress.h"
#include "NearestDeclarers.h"
#include "NodeCodes.h"
#include "NodeList.h"
#include "ParseTreeComponent.h"
#include "RemoteUserType.h"
#include "UserType.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

using HierarchyNames::Root;
using HierarchyNames::Roots;

// ---- sets of names that share their parts ----
// A hash trie of names, 32 ways a level (5 bits of the name's hash each, the highest first). Nodes are counted
// references shared between sets: a set made from another by adding names copies only the paths to the nodes
// it adds to, each once, whatever the number of names added below it.

// A name with its kinds of member in the low bits (names, like nodes, are 8-aligned), or a child node.
class Slot {
public:
    Slot() = default;
    Slot(const void* ptr, uint8_t kinds) : bits_(reinterpret_cast<uintptr_t>(ptr) | kinds) { }
    const void* ptr() const { return reinterpret_cast<const void*>(bits_ & ~uintptr_t{7}); }
    uint8_t kinds() const { return static_cast<uint8_t>(bits_ & 7); }

private:
    uintptr_t bits_;
};
static_assert(alignof(Identifier) >= 8, "a name leaves three bits for its kinds");

struct SetNode {
    uint32_t refs;
    uint32_t bitmap;  // the ways in use
    uint32_t leaves;  // the ways in use that hold a name (the others hold a child)
    uint32_t size;    // the names under this node
    Slot* slots() { return reinterpret_cast<Slot*>(this + 1); }
    const Slot* slots() const { return reinterpret_cast<const Slot*>(this + 1); }
};
static_assert(sizeof(SetNode) % alignof(Slot) == 0, "slots follow the node");

// The way at level: 5 bits from the top down (the last level has the 4 lowest), so that names ordered by hash
// are ordered by their way at every level.
uint32_t wayOf(uint64_t hash, int level)
{
    return level < 12 ? static_cast<uint32_t>(hash >> (59 - 5 * level)) & 31u : static_cast<uint32_t>(hash & 15u);
}

uint32_t slotAt(uint32_t bitmap, uint32_t bit) { return static_cast<uint32_t>(std::popcount(bitmap & (bit - 1))); }

SetNode* child(const Slot& slot) { return static_cast<SetNode*>(const_cast<void*>(slot.ptr())); }

SetNode* newNode(uint32_t slots)
{
    void* memory = ::operator new(sizeof(SetNode) + slots * sizeof(Slot));
    return new (memory) SetNode{1, 0, 0, 0};
}

bool isLeaf(const SetNode* node, uint32_t rest) { return (node->leaves & (rest & (~rest + 1))) != 0; }

void release(SetNode* node)
{
    if (node == nullptr || --node->refs > 0)
        return;
    uint32_t at = 0;
    for (uint32_t rest = node->bitmap; rest != 0; rest &= rest - 1, ++at)
        if (!isLeaf(node, rest))
            release(child(node->slots()[at]));
    ::operator delete(node);
}

SetNode* retain(SetNode* node)
{
    if (node != nullptr)
        ++node->refs;
    return node;
}

uint8_t findKinds(const SetNode* node, const void* name)
{
    uint64_t hash = mixedAddress(name);
    for (int level = 0; node != nullptr; ++level) {
        uint32_t bit = 1u << wayOf(hash, level);
        if ((node->bitmap & bit) == 0)
            return 0;
        const Slot& slot = node->slots()[slotAt(node->bitmap, bit)];
        if ((node->leaves & bit) != 0)
            return slot.ptr() == name ? slot.kinds() : 0;
        node = child(slot);
    }
    return 0;
}

// Whether node holds name with (at least) kinds; a name with no kinds (a constructor's) is held all the same.
bool holdsWith(const SetNode* node, const void* name, uint8_t kinds)
{
    uint64_t hash = mixedAddress(name);
    for (int level = 0; node != nullptr; ++level) {
        uint32_t bit = 1u << wayOf(hash, level);
        if ((node->bitmap & bit) == 0)
            return false;
        const Slot& slot = node->slots()[slotAt(node->bitmap, bit)];
        if ((node->leaves & bit) != 0)
            return slot.ptr() == name && (slot.kinds() & kinds) == kinds;
        node = child(slot);
    }
    return false;
}

struct NameEntry {
    uint64_t hash;
    const void* name;
    uint8_t kinds;
};

// A new node holding the names [first, last) (ordered by hash, each once, at least one) below level.
SetNode* build(const NameEntry* first, const NameEntry* last, int level)
{
    uint32_t bitmap = 0;
    for (const NameEntry* e = first; e != last; ++e)
        bitmap |= 1u << wayOf(e->hash, level);
    SetNode* node = newNode(static_cast<uint32_t>(std::popcount(bitmap)));
    node->bitmap = bitmap;
    node->size = static_cast<uint32_t>(last - first);
    Slot* slot = node->slots();
    for (const NameEntry* e = first; e != last; ++slot) {
        uint32_t way = wayOf(e->hash, level);
        const NameEntry* end = e + 1;
        while (end != last && wayOf(end->hash, level) == way)
            ++end;
        if (end - e == 1) {
            *slot = Slot{e->name, e->kinds};
            node->leaves |= 1u << way;
        } else {
            *slot = Slot{build(e, end, level + 1), 0};
        }
        e = end;
    }
    return node;
}

// node (held by the caller, who keeps it) with the names [first, last) added: ordered by hash, each once, none
// held by node with all its kinds. Only the paths to where they go are new.
SetNode* merge(const SetNode* node, const NameEntry* first, const NameEntry* last, int level)
{
    if (first == last)
        return retain(const_cast<SetNode*>(node));
    if (node == nullptr)
        return build(first, last, level);
    uint32_t bitmap = node->bitmap;
    for (const NameEntry* e = first; e != last; ++e)
        bitmap |= 1u << wayOf(e->hash, level);
    SetNode* made = newNode(static_cast<uint32_t>(std::popcount(bitmap)));
    made->bitmap = bitmap;
    made->size = node->size;
    Slot* out = made->slots();
    const Slot* in = node->slots();
    const NameEntry* e = first;
    for (uint32_t rest = bitmap; rest != 0; rest &= rest - 1, ++out) {
        uint32_t bit = rest & (~rest + 1);
        uint32_t way = static_cast<uint32_t>(std::countr_zero(bit));
        const NameEntry* end = e;
        while (end != last && wayOf(end->hash, level) == way)
            ++end;
        bool held = (node->bitmap & bit) != 0;
        const Slot* old = held ? in++ : nullptr;
        bool oldLeaf = held && (node->leaves & bit) != 0;
        if (e == end) {  // untouched: shared
            *out = *old;
            if (oldLeaf)
                made->leaves |= bit;
            else
                retain(child(*old));
        } else if (!held) {
            if (end - e == 1) {
                *out = Slot{e->name, e->kinds};
                made->leaves |= bit;
            } else {
                *out = Slot{build(e, end, level + 1), 0};
            }
            made->size += static_cast<uint32_t>(end - e);
        } else if (!oldLeaf) {
            SetNode* below = merge(child(*old), e, end, level + 1);
            made->size += below->size - child(*old)->size;
            *out = Slot{below, 0};
        } else if (end - e == 1 && e->name == old->ptr()) {
            *out = Slot{old->ptr(), static_cast<uint8_t>(old->kinds() | e->kinds)};
            made->leaves |= bit;
        } else {
            // The name held here and those added go one level down together.
            std::vector<NameEntry> together(e, end);
            NameEntry kept{mixedAddress(old->ptr()), old->ptr(), old->kinds()};
            auto at = std::lower_bound(together.begin(), together.end(), kept,
                                       [](const NameEntry& a, const NameEntry& b) { return a.hash < b.hash; });
            if (at != together.end() && at->name == kept.name) {
                at->kinds |= kept.kinds;
            } else {
                together.insert(at, kept);
                ++made->size;
            }
            made->size += static_cast<uint32_t>(end - e) - 1;
            *out = Slot{build(together.data(), together.data() + together.size(), level + 1), 0};
        }
        e = end;
    }
    return made;
}

// The union of a and b (held by the caller, who keeps them), as a new reference. A subtree the two share is
// taken whole, never walked; only the paths where they differ are new, and a side that holds the other is
// the answer itself.
SetNode* unite(const SetNode* a, const SetNode* b, int level)
{
    if (a == b || b == nullptr)
        return retain(const_cast<SetNode*>(a));
    if (a == nullptr)
        return retain(const_cast<SetNode*>(b));
    uint32_t bitmap = a->bitmap | b->bitmap;
    SetNode* made = newNode(static_cast<uint32_t>(std::popcount(bitmap)));
    made->bitmap = bitmap;
    bool sameA = bitmap == a->bitmap;
    bool sameB = bitmap == b->bitmap;
    const Slot* inA = a->slots();
    const Slot* inB = b->slots();
    Slot* out = made->slots();
    for (uint32_t rest = bitmap; rest != 0; rest &= rest - 1, ++out) {
        uint32_t bit = rest & (~rest + 1);
        const Slot* sa = (a->bitmap & bit) != 0 ? inA++ : nullptr;
        const Slot* sb = (b->bitmap & bit) != 0 ? inB++ : nullptr;
        bool leafA = sa != nullptr && (a->leaves & bit) != 0;
        bool leafB = sb != nullptr && (b->leaves & bit) != 0;
        if (sa == nullptr || sb == nullptr) {
            const Slot* only = sa != nullptr ? sa : sb;
            bool leaf = sa != nullptr ? leafA : leafB;
            *out = *only;
            if (leaf)
                made->leaves |= bit;
            else
                retain(child(*only));
            made->size += leaf ? 1 : child(*only)->size;
        } else if (leafA && leafB && sa->ptr() == sb->ptr()) {
            uint8_t kinds = sa->kinds() | sb->kinds();
            *out = Slot{sa->ptr(), kinds};
            made->leaves |= bit;
            made->size += 1;
            sameA = sameA && kinds == sa->kinds();
            sameB = sameB && kinds == sb->kinds();
        } else if (leafA && leafB) {
            NameEntry two[2] = {{mixedAddress(sa->ptr()), sa->ptr(), sa->kinds()},
                                {mixedAddress(sb->ptr()), sb->ptr(), sb->kinds()}};
            if (two[1].hash < two[0].hash)
                std::swap(two[0], two[1]);
            *out = Slot{build(two, two + 2, level + 1), 0};
            made->size += 2;
            sameA = sameB = false;
        } else if (leafA || leafB) {
            const Slot* leaf = leafA ? sa : sb;
            SetNode* below = child(leafA ? *sb : *sa);
            NameEntry entry{mixedAddress(leaf->ptr()), leaf->ptr(), leaf->kinds()};
            SetNode* with =
                holdsWith(below, entry.name, entry.kinds) ? retain(below) : merge(below, &entry, &entry + 1, level + 1);
            *out = Slot{with, 0};
            made->size += with->size;
            (leafA ? sameA : sameB) = false;
            (leafA ? sameB : sameA) = (leafA ? sameB : sameA) && with == below;
        } else {
            SetNode* both = unite(child(*sa), child(*sb), level + 1);
            *out = Slot{both, 0};
            made->size += both->size;
            sameA = sameA && both == child(*sa);
            sameB = sameB && both == child(*sb);
        }
    }
    if (sameA || sameB) {
        release(made);
        return retain(const_cast<SetNode*>(sameA ? a : b));
    }
    return made;
}

template <typename Each> void forEachName(const SetNode* node, Each&& each)
{
    if (node == nullptr)
        return;
    uint32_t at = 0;
    for (uint32_t rest = node->bitmap; rest != 0; rest &= rest - 1, ++at) {
        const Slot& slot = node->slots()[at];
        if (isLeaf(node, rest))
            each(slot.ptr(), slot.kinds());
        else
            forEachName(child(slot), each);
    }
}

// ---- the index ----

bool sourceCode(int code) { return code == NodeCode::LocalClass || code == NodeCode::LocalInterface; }
bool classFileCode(int code) { return code == NodeCode::RemoteUserType || code == NodeCode::EcmaObjectType; }

// Whether a chain of ScopedTypes is longer than a walk follows.
bool unwrapsTooDeep(UserType* type)
{
    for (int depth = 0; type != nullptr && type->getCode() == NodeCode::ScopedType && depth < 64; ++depth)
        type = static_cast<ScopedType*>(type)->getSpecificType();
    return type != nullptr && type->getCode() == NodeCode::ScopedType;
}

uint8_t memberKind(const Node* member)
{
    int code = member->getCode();
    if (code == NodeCode::FieldDecl)
        return HierarchyNames::FieldKind;
    return sourceCode(code) ? HierarchyNames::TypeKind : HierarchyNames::OtherKind;
}

bool isConstructor(const Node* member)
{
    int code = member->getCode();
    return code == NodeCode::ExplicitConstructorDecl || code == NodeCode::ImplicitConstructorDecl;
}

// The kinds of member offered (constructors, which are not inherited and bear their class's name, aside).
class KindsOffered : public LookupClient {
public:
    bool _look(Node* candidate) override
    {
        if (candidate != nullptr && !isConstructor(candidate))
            kinds |= memberKind(candidate);
        return false;
    }
    uint8_t kinds = 0;
};

// The kinds of member named id that t (a source type) declares itself, from its member list as it is now.
uint8_t ownKinds(UserType* t, const Identifier* id)
{
    KindsOffered offered;
    static_cast<AbstractInterface*>(t)->offerNamedMembers(id, offered);
    return offered.kinds;
}

// Is offered anything at all.
class Probe : public LookupClient {
public:
    bool _look(Node* candidate) override
    {
        if (candidate != nullptr)
            found = true;
        return found;
    }
    bool found = false;
};

class Index {
public:
    // The tables are made at the size a large program needs: growing them step by step would leave their
    // old arrays to the allocator, in pieces the rest of the run then has to sort through.
    Index()
    {
        entries_.reserve(1 << 13);
        memberTypesOf_.reserve(1 << 12);
        classNames_.reserve(1 << 11);
    }

    struct Record {
        // The names of the source super types' hierarchies; the type's own names are its members', looked up
        // in its member list. With them (full), made when a type below needs it.
        SetNode* inherited = nullptr;
        SetNode* full = nullptr;
        bool fullMade = false;
        const Identifier* name = nullptr;  // the type's
        Roots roots;
        uint64_t serial = 0;
        bool building = false;
        bool read = false;  // every class file of the hierarchy read (kept once true)
        // A super type met on a cycle, a class named where an interface stands, a name bound through too many
        // scoped names: only a walk tells what the type inherits.
        bool irregular = false;
        bool sources = false;  // a source type among its super types
        // Whether a lookup of a name in the hierarchy could offer anything (mayOffer), per name asked here.
        std::unique_ptr<std::unordered_map<const Identifier*, bool>> offers;  // made at the first
        // Sets its inherited names hold (its source parents' full and inherited sets), one reference each.
        std::vector<SetNode*> within;
        // The unions made from this type's sets (their keys): dropped with it.
        std::vector<std::pair<const void*, const void*>> unions;
    };

    static uint8_t kindsOf(UserType* t, const Record& record, const Identifier* id)
    {
        return ownKinds(t, id) | findKinds(record.inherited, id);
    }

    // The names kept for the source type t (unwrapped), worked out now when none are; null while t is being
    // worked out (a cycle of super types in broken input).
    Record* recordOf(UserType* t)
    {
        sync();
        Record* record = findRecord(t);
        if (record == nullptr) {
            build(t);
            record = findRecord(t);
        }
        return record == nullptr || record->building ? nullptr : record;
    }

    bool hierarchyRead(UserType* type)
    {
        UserType* t = ScopedType::standsFor(type);
        if (t == nullptr)
            return true;
        if (!sourceCode(t->getCode()))
            return classFileRead(t);
        Record* record = recordOf(t);
        if (record == nullptr || record->read)
            return true;  // (a cycle: as before, what the walk met is read)
        Roots roots = record->roots;
        if (roots != nullptr)
            for (const Root& root : *roots)
                if (!classFileRead(root.type))
                    return false;
        if (Record* again = findRecord(t))
            again->read = true;
        return true;
    }

    bool mayOffer(UserType* type, const Identifier* id)
    {
        UserType* t = ScopedType::standsFor(type);
        if (t == nullptr || id == nullptr)
            return false;
        int code = t->getCode();
        if (classFileCode(code)) {
            sync();
            return classFileOffers(t, id);
        }
        if (!sourceCode(code))
            return true;
        Record* record = recordOf(t);
        if (record == nullptr)
            return true;
        if (record->offers != nullptr)
            if (auto known = record->offers->find(id); known != record->offers->end())
                return known->second;
        uint64_t serial = record->serial;
        // A constructor bears its class's name: a name some class with names kept bears may stand for one.
        bool offers = kindsOf(t, *record, id) != 0 || classNames_.count(id) != 0;
        if (!offers) {
            Roots roots = record->roots;
            if (roots != nullptr)
                for (const Root& root : *roots)
                    if ((offers = classFileOffers(root.type, id)))
                        break;
        }
        // Kept for the type asked about, not for each type of its hierarchy.
        if (Record* again = findRecord(t); again != nullptr && again->serial == serial) {
            if (again->offers == nullptr)
                again->offers = std::make_unique<std::unordered_map<const Identifier*, bool>>();
            again->offers->emplace(id, offers);
        }
        return offers;
    }

    // The nearest declarer up the chain of the source class type, or where a walk of its members must look:
    // asked only of a class whose names are kept, so that a change of its chain drops its map with them.
    UserType* nearestDeclarer(UserType* type, const Identifier* id, bool memberType)
    {
        UserType* t = mappedClass(type, id);
        return t != nullptr ? declarers_.find(t, id, memberType) : nullptr;
    }
    UserType* walkStop(UserType* type, const Identifier* id)
    {
        UserType* t = mappedClass(type, id);
        return t != nullptr ? declarers_.stop(t, id) : type;
    }

    // What the source type t inherits: its set (a new reference) and roots; false when only a walk tells.
    bool inheritedBy(UserType* t, SetNode*& names, Roots& roots, bool& sources)
    {
        Record* record = recordOf(t);
        if (record == nullptr || record->irregular)
            return false;
        names = retain(record->inherited);
        roots = record->roots;
        sources = record->sources;
        return true;
    }

    // around's names and roots with t's (t's held in names and roots): the union kept by the pair, with the
    // records of t's source super types (t's own when it has none), which outlive t's body in a parse.
    void uniteInherited(SetNode*& names, Roots& roots, UserType* t, SetNode* theirNames, const Roots& theirRoots)
    {
        std::vector<Record*> from;
        for (const Parent& parent : parentsOf(t))
            if (parent.type != nullptr && sourceCode(parent.type->getCode()))
                if (Record* record = findRecord(parent.type))
                    from.push_back(record);
        if (from.empty())
            if (Record* own = findRecord(t))
                from.push_back(own);
        SetNode* more = uniteNames(names, theirNames, from);
        release(names);
        names = more;
        if (roots == nullptr)
            roots = theirRoots;
        else if (theirRoots != nullptr)
            roots = uniteRoots(roots, theirRoots, from);
    }

    bool classFileOffersAny(const Roots& roots, const Identifier* id, bool types)
    {
        if (roots == nullptr)
            return false;
        sync();
        for (const Root& root : *roots)
            if (classFileOffers(root.type, id, types))
                return true;
        return false;
    }

    uint64_t drops()
    {
        sync();
        return drops_;
    }

    void watch(UserType* type)
    {
        sync();
        UserType* t = ScopedType::standsFor(type);
        if (t == nullptr || !classFileCode(t->getCode()))
            return;
        if (const ClassFileRecord* record = findClassFile(t); record != nullptr && record->watched)
            return;
        ++busy_;
        // Each class file once, each registered below its super types and its name, so that a change anywhere
        // above reaches it; a source type met is registered through its names.
        std::vector<UserType*> pending{t};
        while (!pending.empty()) {
            UserType* current = pending.back();
            pending.pop_back();
            ClassFileRecord& record = classFile(current);
            if (record.watched)
                continue;
            record.watched = true;
            uint64_t serial = record.serial;
            // Its member types are the class files Outer$Inner beside it: one added is told by its package
            // and Outer's name.
            if (const Identifier* name = current->getId())
                memberTypesOf_[{current->getPackage(), name}].push_back(Dependent{current, serial});
            auto follow = [&](UserType* raw) {
                UserType* parent = registerChain(raw, current, serial);
                if (parent == nullptr || parent == current)
                    return;
                if (classFileCode(parent->getCode()))
                    pending.push_back(parent);
                else if (sourceCode(parent->getCode()))
                    recordOf(parent);
            };
            follow(current->getSuper());
            for (UserTypeList* cell = current->getImplements(); cell != nullptr; cell = cell->getNext())
                follow(cell->getValue());
        }
        --busy_;
        applyPending();
    }

    void changed(const void* key)
    {
        if (key == nullptr) {
            if (busy_ > 0)
                pendingAll_ = true;
            else
                dropAll();
            return;
        }
        if (entries_.empty())
            return;
        sync();  // what an older arena left is no one's to drop
        if (busy_ > 0)
            pending_.push_back(key);
        else
            drop(key);
    }

    // A class file Outer$Inner was added to package: what was made from the class files named Outer there is
    // dropped.
    void memberTypeAdded(const void* package, const Identifier* outer)
    {
        if (busy_ > 0) {
            pendingMemberTypes_.emplace_back(package, outer);
            return;
        }
        sync();
        auto found = memberTypesOf_.find({package, outer});
        if (found == memberTypesOf_.end())
            return;
        std::vector<Dependent> dependents = std::move(found->second);
        memberTypesOf_.erase(found);
        for (const Dependent& dependent : dependents)
            if (alive(dependent))
                drop(dependent.key);
    }

    void listen(HierarchyNames::Listener* listener) { listeners_.push_back(listener); }
    void stopListening(HierarchyNames::Listener* listener)
    {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
    }

    size_t namesHeld() const
    {
        std::unordered_set<const SetNode*> met;
        size_t names = 0;
        std::vector<const SetNode*> pending;
        for (const auto& [key, entry] : entries_)
            if (entry.record != nullptr)
                for (const SetNode* set : {entry.record->inherited, entry.record->full})
                    if (set != nullptr)
                        pending.push_back(set);
        while (!pending.empty()) {
            const SetNode* node = pending.back();
            pending.pop_back();
            if (!met.insert(node).second)
                continue;
            uint32_t at = 0;
            for (uint32_t rest = node->bitmap; rest != 0; rest &= rest - 1, ++at) {
                if (isLeaf(node, rest))
                    ++names;
                else
                    pending.push_back(child(node->slots()[at]));
            }
        }
        return names;
    }
    size_t typesHeld() const { return records_; }
    uint64_t workedOut() const { return workedOut_; }
    bool watchesClassFiles() const { return classFiles_ > 0; }

private:
    struct ClassFileRecord {
        uint64_t serial = 0;
        bool watched = false;                                   // registered below its super types and its name
        bool read = false;                                      // its hierarchy read (kept once true)
        std::unordered_map<const Identifier*, uint8_t> offers;  // MemberOffered, MemberTypeOffered
    };
    // A type whose kept names or answers were made from what key held.
    struct Dependent {
        const void* key;
        uint64_t serial;
    };
    struct Parent {
        UserType* raw;
        UserType* type;  // raw unwrapped; null when it names no type yet
        bool fromSuper;
        bool irregular;  // names the type itself, or a type where a walk of what it inherits stops
    };
    struct Frame {
        UserType* type;
        std::vector<Parent> parents;
        size_t next;
    };
    // What is kept for one key: the names of a source type, what a class file offers, and what was made from
    // what the key held. One table, so that a change of a key nothing was made from costs one look.
    struct Entry {
        std::unique_ptr<Record> record;
        std::unique_ptr<ClassFileRecord> classFile;
        std::vector<Dependent> below;
    };

    Record* findRecord(const void* key)
    {
        auto found = entries_.find(key);
        return found != entries_.end() ? found->second.record.get() : nullptr;
    }
    const ClassFileRecord* findClassFile(const void* key) const
    {
        auto found = entries_.find(key);
        return found != entries_.end() ? found->second.classFile.get() : nullptr;
    }
    ClassFileRecord& classFile(UserType* t)
    {
        std::unique_ptr<ClassFileRecord>& record = entries_[t].classFile;
        if (record == nullptr) {
            record = std::make_unique<ClassFileRecord>();
            record->serial = ++serials_;
            ++classFiles_;
        }
        return *record;
    }

    // Notes that dependent was made from what key held. A list that doubled sheds the entries of types
    // dropped or made again since, so that types made again and again below one type cost what they keep.
    void note(const void* key, const void* dependent, uint64_t serial)
    {
        std::vector<Dependent>& dependents = entries_[key].below;
        if (dependents.size() >= 64 && (dependents.size() & (dependents.size() - 1)) == 0)
            dependents.erase(std::remove_if(dependents.begin(), dependents.end(),
                                            [&](const Dependent& each) { return !alive(each); }),
                             dependents.end());
        dependents.push_back(Dependent{dependent, serial});
    }

    // Registers dependent below raw, each ScopedType it is named through and the type it stands for; answers
    // that type.
    UserType* registerChain(UserType* raw, const void* dependent, uint64_t serial)
    {
        UserType* type = raw;
        for (int depth = 0; type != nullptr && depth < 66; ++depth) {
            note(type, dependent, serial);
            if (type->getCode() != NodeCode::ScopedType)
                return type;
            type = static_cast<ScopedType*>(type)->getSpecificType();
        }
        return nullptr;
    }

    static std::vector<Parent> parentsOf(UserType* t)
    {
        std::vector<Parent> parents;
        auto take = [&](UserType* raw, bool fromSuper) {
            if (raw == nullptr)
                return;
            UserType* type = ScopedType::standsFor(raw);
            bool irregular = (type == nullptr && unwrapsTooDeep(raw)) || (type == t && raw != t);
            if (type != nullptr && type != t) {
                int code = type->getCode();
                if (code == NodeCode::LocalClass)
                    irregular = !fromSuper || t->getCode() == NodeCode::LocalInterface;
                else if (!sourceCode(code) && !classFileCode(code))
                    irregular = code != NodeCode::UnresolvedUserType && code != NodeCode::NullType;
            }
            parents.push_back(Parent{raw, type == t ? nullptr : type, fromSuper, irregular});
        };
        if (t->getCode() == NodeCode::LocalClass)
            take(t->getSuper(), true);
        for (UserTypeList* cell = static_cast<AbstractInterface*>(t)->getImplements(); cell != nullptr;
             cell = cell->getNext())
            take(cell->getValue(), false);
        return parents;
    }

    // Works out the names of t and of each source super type without them, depth first with an explicit stack:
    // chains of many thousand classes need no deep recursion.
    void build(UserType* t)
    {
        std::vector<Frame> work;
        auto enter = [&](UserType* type) {
            auto record = std::make_unique<Record>();
            record->building = true;
            record->serial = ++serials_;
            record->name = type->getId();
            if (record->name != nullptr)
                ++classNames_[record->name];
            entries_[type].record = std::move(record);
            ++records_;
            work.push_back(Frame{type, parentsOf(type), 0});
        };
        enter(t);
        while (!work.empty()) {
            bool entered = false;
            while (work.back().next < work.back().parents.size()) {
                UserType* parent = work.back().parents[work.back().next++].type;
                if (parent != nullptr && sourceCode(parent->getCode()) && findRecord(parent) == nullptr) {
                    enter(parent);
                    entered = true;
                    break;
                }
            }
            if (entered)
                continue;
            finish(work.back());
            work.pop_back();
        }
    }

    // The names in adding_ (as offered, with repeats) added to base: a new set (base held once more when
    // nothing is added).
    SetNode* mergeAdding(const SetNode* base)
    {
        std::vector<NameEntry>& adding = adding_;
        // By hash, each name once with all its kinds: then added in one pass.
        std::sort(adding.begin(), adding.end(), [](const NameEntry& a, const NameEntry& b) { return a.hash < b.hash; });
        size_t kept = 0;
        for (size_t i = 0; i < adding.size(); ++i) {
            if (kept > 0 && adding[kept - 1].name == adding[i].name)
                adding[kept - 1].kinds |= adding[i].kinds;
            else
                adding[kept++] = adding[i];
        }
        adding.resize(kept);
        SetNode* made = merge(base, adding.data(), adding.data() + adding.size(), 0);
        adding.clear();
        return made;
    }

    // The type's own names added to what it inherits, for the types below it.
    void makeFull(UserType* t, Record& record)
    {
        if (record.fullMade)
            return;
        record.full = withOwnNames(t, record, record.inherited);
        record.fullMade = true;
    }

    // base (held by the caller) with t's own names added: a new reference.
    SetNode* withOwnNames(UserType* t, const Record& record, const SetNode* base)
    {
        adding_.clear();
        auto offer = [&](const void* name, uint8_t kinds) {
            if (!holdsWith(base, name, kinds))
                adding_.push_back(NameEntry{mixedAddress(name), name, kinds});
        };
        // Constructors are not inherited, yet a walk meets them: their names are held with no kinds, the type's
        // own name among them (a default constructor is added to the member list in place).
        for (NodeList* cell = t->getFields(); cell != nullptr; cell = cell->getNext())
            if (const Node* member = cell->getValue(); member != nullptr)
                if (const Identifier* id = member->getId())
                    offer(id, isConstructor(member) ? 0 : memberKind(member));
        if (record.name != nullptr)
            offer(record.name, 0);
        return mergeAdding(base);
    }

    void finish(const Frame& frame)
    {
        UserType* t = frame.type;
        Record& record = *findRecord(t);
        ++workedOut_;
        // The parents' names: their sets united, each pair of sets once (the union is kept and shared).
        std::vector<Record*> sources;
        std::vector<UserType*> sourceTypes;
        SetNode* inherited = nullptr;
        for (const Parent& parent : frame.parents) {
            record.irregular = record.irregular || parent.irregular;
            if (parent.type == nullptr || !sourceCode(parent.type->getCode()))
                continue;
            record.sources = true;
            Record* theirs = findRecord(parent.type);
            if (theirs == nullptr || theirs->building) {
                record.irregular = true;  // on a cycle of super types: nothing there
                continue;
            }
            record.irregular = record.irregular || theirs->irregular;
            makeFull(parent.type, *theirs);
            sources.push_back(theirs);
            sourceTypes.push_back(parent.type);
        }
        // The sets known to be held by inherited: where what a parent inherits is among them (a class chain
        // beside the chain of interfaces it implements), only the parent's own names are added, when they are
        // few (else the union shares the parent's own subtrees).
        std::vector<const SetNode*> within;
        auto isWithin = [&](const SetNode* set) {
            return set == nullptr || set == inherited || std::find(within.begin(), within.end(), set) != within.end();
        };
        for (size_t i = 0; i < sources.size(); ++i) {
            Record* source = sources[i];
            if (!isWithin(source->full)) {
                bool fewOwn =
                    source->inherited != nullptr && source->full->size - source->inherited->size <= FewOwnNames;
                SetNode* more =
                    inherited == nullptr ? retain(source->full) : keptUnion(inherited, source->full, sources, [&] {
                        return fewOwn && isWithin(source->inherited) ? withOwnNames(sourceTypes[i], *source, inherited)
                                                                     : unite(inherited, source->full, 0);
                    });
                release(inherited);
                inherited = more;
            }
            within.push_back(source->full);
            within.push_back(source->inherited);
            within.insert(within.end(), source->within.begin(), source->within.end());
        }
        for (Record* source : sources)
            for (SetNode* held : {source->full, source->inherited})
                if (held != nullptr &&
                    std::find(record.within.begin(), record.within.end(), held) == record.within.end())
                    record.within.push_back(retain(held));

        // The class files reached, in lookup order: the super class's, then each interface's, each once.
        RootsMade made;
        for (const Parent& parent : frame.parents) {
            registerChain(parent.raw, t, record.serial);
            if (parent.type == nullptr)
                continue;
            int code = parent.type->getCode();
            if (classFileCode(code)) {
                made.add(Root{parent.type, parent.fromSuper});
            } else if (sourceCode(code)) {
                const Record* source = findRecord(parent.type);
                if (source != nullptr && !source->building && source->roots != nullptr)
                    addRoots(made, source->roots, sources);
            }
        }
        made.flush();
        record.inherited = inherited;
        record.roots = std::move(made.list);
        record.building = false;
    }

    static constexpr uint32_t FewOwnNames = 64;

    // A list of roots being made: the list so far, and the roots added after it.
    struct RootsMade {
        Roots list;
        std::vector<Root> adding;
        SetNode* held = nullptr;  // every root of both, one reference
        ~RootsMade() { release(held); }
        static uint8_t bitOf(const Root& root) { return root.fromSuper ? 1 : 2; }
        bool holds(const Root& root) const { return (findKinds(held, root.type) & bitOf(root)) != 0; }
        void add(const Root& root)
        {
            if (holds(root))
                return;
            adding.push_back(root);
            NameEntry entry{mixedAddress(root.type), root.type, bitOf(root)};
            SetNode* more = merge(held, &entry, &entry + 1, 0);
            release(held);
            held = more;
        }
        // The roots added become a list of their own after the list so far (a short one is copied instead, so
        // that most lists are one piece).
        void flush()
        {
            if (adding.empty())
                return;
            Roots prefix = std::move(list);
            std::vector<Root> all;
            if (prefix != nullptr && prefix->size() <= 16) {
                for (const Root& root : *prefix)
                    all.push_back(root);
                prefix = nullptr;
            }
            all.insert(all.end(), adding.begin(), adding.end());
            adding.clear();
            list = std::make_shared<const HierarchyNames::RootList>(std::move(prefix), std::move(all), retain(held));
        }
    };

    void addRoots(RootsMade& made, const Roots& theirs, const std::vector<Record*>& from)
    {
        if (made.list == nullptr && made.adding.empty()) {
            made.list = theirs;
            release(made.held);
            made.held = retain(heldOf(theirs));
            return;
        }
        made.flush();
        made.list = uniteRoots(made.list, theirs, from);
        release(made.held);
        made.held = retain(heldOf(made.list));
    }

    static SetNode* heldOf(const Roots& list)
    {
        return list != nullptr ? static_cast<SetNode*>(const_cast<void*>(list->held())) : nullptr;
    }

    // ---- unions kept by the pair they were made from ----
    // Each union of two sets, and each list of roots followed by another's, is made once and shared by every
    // type whose parents give the same pair: a ladder of diamonds stays linear. A union holds its two parts,
    // so their addresses name them while it is kept; it is dropped with the records whose sets it was made
    // from (registered with each of them).
    using UnionKey = std::pair<const void*, const void*>;
    struct Union {
        SetNode* names[3] = {nullptr, nullptr, nullptr};
        Roots lists[3];
    };

    // The union of a and b kept by the pair: found, or made by make() and kept.
    template <typename Make> SetNode* keptUnion(SetNode* a, SetNode* b, const std::vector<Record*>& from, Make make)
    {
        if (a == nullptr || b == nullptr || a == b)
            return unite(a, b, 0);
        UnionKey key = std::minmax<const void*>(a, b);
        if (auto found = unions_.find(key); found != unions_.end())
            return retain(found->second.names[2]);
        SetNode* made = make();
        Union& kept = unions_[key];
        kept.names[0] = retain(a);
        kept.names[1] = retain(b);
        kept.names[2] = retain(made);
        registerUnion(key, from);
        return made;
    }

    SetNode* uniteNames(SetNode* a, SetNode* b, const std::vector<Record*>& from)
    {
        return keptUnion(a, b, from, [&] { return unite(a, b, 0); });
    }

    Roots uniteRoots(const Roots& first, const Roots& then, const std::vector<Record*>& from)
    {
        if (first == then || then == nullptr)
            return first;
        UnionKey key{first.get(), then.get()};  // ordered: the first list's roots go first
        if (auto found = unions_.find(key); found != unions_.end())
            return found->second.lists[2];
        SetNode* held = unite(heldOf(first), heldOf(then), 0);
        Roots made;
        if (held == heldOf(first)) {
            made = first;
        } else {
            RootsMade more;
            more.list = first;
            more.held = retain(heldOf(first));
            for (const Root& root : *then)
                more.add(root);
            more.flush();
            made = std::move(more.list);
        }
        release(held);
        Union& kept = unions_[key];
        kept.lists[0] = first;
        kept.lists[1] = then;
        kept.lists[2] = made;
        registerUnion(key, from);
        return made;
    }

    void registerUnion(const UnionKey& key, const std::vector<Record*>& from)
    {
        for (Record* record : from) {
            std::vector<UnionKey>& keys = record->unions;
            // A list that doubled sheds the unions dropped since.
            if (keys.size() >= 64 && (keys.size() & (keys.size() - 1)) == 0)
                keys.erase(std::remove_if(keys.begin(), keys.end(),
                                          [&](const UnionKey& each) { return unions_.count(each) == 0; }),
                           keys.end());
            keys.push_back(key);
        }
    }

    void dropUnion(const UnionKey& key)
    {
        auto found = unions_.find(key);
        if (found == unions_.end())
            return;
        for (SetNode* names : found->second.names)
            release(names);
        unions_.erase(found);
    }

    void dropUnions()
    {
        for (auto& [key, kept] : unions_)
            for (SetNode* names : kept.names)
                release(names);
        std::unordered_map<UnionKey, Union, MixedPairHash>().swap(unions_);
    }

    // Whether every class file of t's hierarchy (a class file, through any source types it extends) is loaded;
    // loads nothing. A yes is kept.
    bool classFileRead(UserType* t)
    {
        if (!classFileCode(t->getCode()))
            return true;
        if (classFile(t).read)
            return true;
        std::vector<UserType*> pending{t};
        std::unordered_set<const UserType*> met;
        while (!pending.empty()) {
            UserType* current = ScopedType::standsFor(pending.back());
            pending.pop_back();
            if (current == nullptr || !met.insert(current).second)
                continue;
            int code = current->getCode();
            UserType* super = nullptr;
            UserTypeList* interfaces = nullptr;
            if (code == NodeCode::RemoteUserType) {
                ClassFileSource* source = static_cast<RemoteUserType*>(current)->getClassFileDict();
                if (source == nullptr || !source->isLoaded())
                    return false;
                super = source->getSuper();
                interfaces = source->getImplements();
            } else if (sourceCode(code)) {
                super = code == NodeCode::LocalClass ? current->getSuper() : nullptr;
                interfaces = static_cast<AbstractInterface*>(current)->getImplements();
            } else {
                continue;  // a type name not bound, a script type: nothing to read
            }
            pending.push_back(super);
            for (UserTypeList* cell = interfaces; cell != nullptr; cell = cell->getNext())
                pending.push_back(cell->getValue());
        }
        watch(t);  // all loaded: reads nothing more
        classFile(t).read = true;
        return true;
    }

    // Whether the class file t offers a member named id (or, with types, has a member type of the name beside
    // it or one of its class-file super types).
    bool classFileOffers(UserType* t, const Identifier* id, bool types = true)
    {
        uint8_t offers = classFileOffered(t, id);
        return (offers & (types ? (MemberOffered | MemberTypeOffered) : MemberOffered)) != 0;
    }

    static constexpr uint8_t MemberOffered = 1;
    static constexpr uint8_t MemberTypeOffered = 2;
    uint8_t classFileOffered(UserType* t, const Identifier* id)
    {
        {
            ClassFileRecord& record = classFile(t);
            if (auto known = record.offers.find(id); known != record.offers.end())
                return known->second;
        }
        ++busy_;
        unsigned long cut = AbstractInterface::cutLookups();
        Probe probe;
        t->lookup(id, probe);
        uint8_t offers = probe.found ? MemberOffered : 0;
        if (offers == 0 && id->namesMemberType() && LocalClass::classFileMemberType(t, id) != nullptr)
            offers = MemberTypeOffered;
        // A walk cut short (too deep, over budget) is not an answer to keep.
        if (AbstractInterface::cutLookups() == cut) {
            watch(t);
            classFile(t).offers.emplace(id, offers);
        }
        --busy_;
        applyPending();
        return offers;
    }

    void applyPending()
    {
        if (busy_ > 0)
            return;
        if (pendingAll_) {
            pendingAll_ = false;
            pending_.clear();
            pendingMemberTypes_.clear();
            dropAll();
            return;
        }
        while (!pending_.empty()) {
            const void* key = pending_.back();
            pending_.pop_back();
            drop(key);
        }
        while (!pendingMemberTypes_.empty()) {
            auto [package, outer] = pendingMemberTypes_.back();
            pendingMemberTypes_.pop_back();
            memberTypeAdded(package, static_cast<const Identifier*>(outer));
        }
    }

    bool alive(const Dependent& dependent) const
    {
        auto found = entries_.find(dependent.key);
        if (found == entries_.end())
            return false;
        const Entry& entry = found->second;
        return (entry.record != nullptr && entry.record->serial == dependent.serial) ||
               (entry.classFile != nullptr && entry.classFile->serial == dependent.serial);
    }

    // type unwrapped, when it is a source class whose chain can be mapped now.
    UserType* mappedClass(UserType* type, const Identifier* id)
    {
        UserType* t = ScopedType::standsFor(type);
        if (t == nullptr || id == nullptr || t->getCode() != NodeCode::LocalClass || busy_ > 0)
            return nullptr;
        Record* record = recordOf(t);
        return record != nullptr && !record->irregular ? t : nullptr;
    }

    // Drops what is kept for key and, through what was made from it, for every type below it.
    void drop(const void* key)
    {
        std::vector<const void*> work{key};
        while (!work.empty()) {
            const void* current = work.back();
            work.pop_back();
            auto found = entries_.find(current);
            if (found == entries_.end())
                continue;
            Entry entry = std::move(found->second);
            entries_.erase(found);
            if (entry.record != nullptr) {
                ++drops_;
                declarers_.forget(current);
                for (const UnionKey& made : entry.record->unions)
                    dropUnion(made);
                release(entry.record->inherited);
                release(entry.record->full);
                for (SetNode* held : entry.record->within)
                    release(held);
                --records_;
                if (const Identifier* name = entry.record->name)
                    if (auto counted = classNames_.find(name); counted != classNames_.end() && --counted->second == 0)
                        classNames_.erase(counted);
            }
            if (entry.classFile != nullptr)
                --classFiles_;
            if (entry.record != nullptr || entry.classFile != nullptr)
                for (HierarchyNames::Listener* listener : listeners_)
                    listener->dropped(current);
            for (const Dependent& dependent : entry.below)
                if (alive(dependent))
                    work.push_back(dependent.key);
        }
    }

    void dropAll()
    {
        pending_.clear();
        pendingMemberTypes_.clear();
        if (declarers_.size() > 0)
            declarers_.forgetAll();
        if (entries_.empty()) {
            for (HierarchyNames::Listener* listener : listeners_)
                listener->droppedAll();
            return;
        }
        for (auto& [key, entry] : entries_)
            if (entry.record != nullptr) {
                release(entry.record->inherited);
                release(entry.record->full);
                for (SetNode* held : entry.record->within)
                    release(held);
            }
        ++drops_;
        dropUnions();
        // A fresh table: clearing one would sweep every bucket it ever grew to.
        std::unordered_map<const void*, Entry>().swap(entries_);
        decltype(memberTypesOf_)().swap(memberTypesOf_);
        records_ = 0;
        decltype(classNames_)().swap(classNames_);
        classFiles_ = 0;
        for (HierarchyNames::Listener* listener : listeners_)
            listener->droppedAll();
    }

    // What is kept names nodes and identifiers: once the node arena or the identifiers are released, new
    // objects may stand at old addresses.
    void sync()
    {
        unsigned arena = ParseTreeComponent::generation();
        unsigned identifiers = Identifier::id_dictionary().generation();
        if (arena != arena_ || identifiers != identifiers_) {
            arena_ = arena;
            identifiers_ = identifiers;
            if (!entries_.empty())
                dropAll();
        }
    }

    std::unordered_map<const void*, Entry> entries_;
    struct PairHash {
        size_t operator()(const std::pair<const void*, const void*>& key) const
        {
            return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
        }
    };
    // Node addresses lie close together: their bits are mixed, so that pairs do not crowd a few buckets.
    struct MixedPairHash {
        size_t operator()(const std::pair<const void*, const void*>& key) const
        {
            return static_cast<size_t>(mixedAddress(key.first) ^ (mixedAddress(key.second) * 0x9e3779b97f4a7c15ull));
        }
    };
    // The class files watched, by package and name: a member class file added there drops them.
    std::unordered_map<std::pair<const void*, const void*>, std::vector<Dependent>, PairHash> memberTypesOf_;
    std::unordered_map<UnionKey, Union, MixedPairHash> unions_;
    // The nearest declarers up the chains of the classes with names kept, forgotten with their names.
    NearestDeclarers declarers_;
    uint64_t drops_ = 0;
    uint64_t workedOut_ = 0;
    size_t records_ = 0;
    // The names of the types with names kept, each with how many bear it.
    std::unordered_map<const Identifier*, size_t> classNames_;
    size_t classFiles_ = 0;
    std::vector<HierarchyNames::Listener*> listeners_;
    std::vector<NameEntry> adding_;  // the names a type adds to its base's, reused
    std::vector<const void*> pending_;
    std::vector<std::pair<const void*, const void*>> pendingMemberTypes_;
    bool pendingAll_ = false;
    int busy_ = 0;
    uint64_t serials_ = 0;
    unsigned arena_ = 0;
    unsigned identifiers_ = 0;
};

// Lives as long as the process: types are destroyed (and tell it) until the very end.
Index& index()
{
    static Index* theIndex = new Index;
    return *theIndex;
}

}  // namespace

// ---- lists of roots ----

HierarchyNames::RootList::RootList(std::shared_ptr<const RootList> prefix, std::vector<Root> added, const void* held)
    : prefix_(std::move(prefix)), added_(std::move(added)), held_(held),
      count_((prefix_ != nullptr ? prefix_->count_ : 0) + added_.size())
{ }

HierarchyNames::RootList::~RootList()
{
    release(static_cast<SetNode*>(const_cast<void*>(held_)));
    // A long chain of prefixes held by this list alone is let go one by one, not by nested destructors.
    std::shared_ptr<const RootList> next = std::move(prefix_);
    while (next != nullptr && next.use_count() == 1) {
        std::shared_ptr<const RootList> after = std::move(const_cast<RootList&>(*next).prefix_);
        next = std::move(after);
    }
}

HierarchyNames::RootList::Iterator::Iterator(const RootList* list)
{
    for (; list != nullptr; list = list->prefix_.get())
        segments_.push_back(list);
    skipSpent();
}

void HierarchyNames::RootList::Iterator::skipSpent()
{
    while (!segments_.empty() && at_ >= segments_.back()->added_.size()) {
        segments_.pop_back();
        at_ = 0;
    }
}

bool HierarchyNames::isSource(const UserType* type)
{
    UserType* t = ScopedType::standsFor(const_cast<UserType*>(type));
    return t != nullptr && sourceCode(t->getCode());
}

uint8_t HierarchyNames::kinds(UserType* type, const Identifier* id)
{
    UserType* t = ScopedType::standsFor(type);
    if (t == nullptr || id == nullptr || !sourceCode(t->getCode()))
        return 0;
    Index::Record* record = index().recordOf(t);
    return record != nullptr ? Index::kindsOf(t, *record, id) : ownKinds(t, id);
}

uint8_t HierarchyNames::inheritedKinds(UserType* type, const Identifier* id)
{
    UserType* t = ScopedType::standsFor(type);
    if (t == nullptr || id == nullptr || !sourceCode(t->getCode()))
        return 0;
    Index::Record* record = index().recordOf(t);
    return record != nullptr ? findKinds(record->inherited, id) : 0;
}

HierarchyNames::Roots HierarchyNames::roots(UserType* type)
{
    UserType* t = ScopedType::standsFor(type);
    if (t == nullptr || !sourceCode(t->getCode()))
        return nullptr;
    Index::Record* record = index().recordOf(t);
    return record != nullptr ? record->roots : nullptr;
}

UserType* HierarchyNames::nearestDeclarer(UserType* type, const Identifier* id, bool memberType)
{
    return index().nearestDeclarer(type, id, memberType);
}

UserType* HierarchyNames::walkStop(UserType* type, const Identifier* id) { return index().walkStop(type, id); }

bool HierarchyNames::hierarchyRead(UserType* type) { return index().hierarchyRead(type); }

bool HierarchyNames::mayOffer(UserType* type, const Identifier* id) { return index().mayOffer(type, id); }

void HierarchyNames::watchClassFile(UserType* type) { index().watch(type); }

void HierarchyNames::listen(Listener* listener) { index().listen(listener); }

void HierarchyNames::stopListening(Listener* listener) { index().stopListening(listener); }

void HierarchyNames::changed(const void* key) { index().changed(key); }

void HierarchyNames::classFileAdded(const void* package, const Identifier* id)
{
    // Only class files watched have registered by their names; without any, nothing is looked up.
    if (id == nullptr || id->getName() == id->getFullName() || !index().watchesClassFiles())
        return;
    std::wstring outer(id->getFullName(), static_cast<size_t>(id->getName() - id->getFullName() - 1));
    index().memberTypeAdded(package, Identifier::create(outer.c_str(), false));
}

HierarchyNames::Inherited::Inherited(const Inherited& other)
    : names_(retain(static_cast<SetNode*>(const_cast<void*>(other.names_)))), roots_(other.roots_),
      irregular_(other.irregular_), sources_(other.sources_)
{ }

HierarchyNames::Inherited& HierarchyNames::Inherited::operator=(const Inherited& other)
{
    if (this != &other) {
        retain(static_cast<SetNode*>(const_cast<void*>(other.names_)));
        release(static_cast<SetNode*>(const_cast<void*>(names_)));
        names_ = other.names_;
        roots_ = other.roots_;
        irregular_ = other.irregular_;
        sources_ = other.sources_;
    }
    return *this;
}

HierarchyNames::Inherited::~Inherited() { release(static_cast<SetNode*>(const_cast<void*>(names_))); }

bool HierarchyNames::Inherited::mayOffer(const Identifier* id, bool types) const
{
    if (id == nullptr)
        return false;  // nothing bears no name: the walks offer nothing
    if (irregular_ || holdsWith(static_cast<const SetNode*>(names_), id, 0))
        return true;
    return index().classFileOffersAny(roots_, id, types);
}

HierarchyNames::Inherited HierarchyNames::inherited(UserType* type)
{
    Inherited made;
    UserType* t = ScopedType::standsFor(type);
    SetNode* names = nullptr;
    if (t == nullptr || !sourceCode(t->getCode()) || !index().inheritedBy(t, names, made.roots_, made.sources_)) {
        made.irregular_ = true;
        made.roots_ = nullptr;
        return made;
    }
    made.names_ = names;
    return made;
}

HierarchyNames::Inherited HierarchyNames::inheritedWith(const Inherited& around, UserType* type)
{
    Inherited theirs = inherited(type);
    Inherited made = around;
    made.irregular_ = made.irregular_ || theirs.irregular_;
    made.sources_ = made.sources_ || theirs.sources_;
    if (made.irregular_)
        return made;  // only a walk tells: the sets are not asked
    SetNode* names = static_cast<SetNode*>(const_cast<void*>(made.names_));
    index().uniteInherited(names, made.roots_, ScopedType::standsFor(type),
                           static_cast<SetNode*>(const_cast<void*>(theirs.names_)), theirs.roots_);
    made.names_ = names;
    return made;
}

uint64_t HierarchyNames::drops() { return index().drops(); }

size_t HierarchyNames::namesHeld() { return index().namesHeld(); }

size_t HierarchyNames::typesHeld() { return index().typesHeld(); }

uint64_t HierarchyNames::typesWorkedOut() { return index().workedOut(); }
