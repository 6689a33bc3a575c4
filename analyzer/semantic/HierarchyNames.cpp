// HierarchyNames: per source class or interface, the names its hierarchy holds and the class files it reaches,
// worked out once from its super types' and dropped only for the types a change touches.
#include "HierarchyNames.h"

#include "AbstractInterface.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "MixedAddress.h"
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

// The type a chain of ScopedTypes stands for; null when it stands for none yet.
UserType* unwrap(UserType* type)
{
    for (int depth = 0; type != nullptr && type->getCode() == NodeCode::ScopedType && depth < 64; ++depth)
        type = static_cast<ScopedType*>(type)->getSpecificType();
    return type != nullptr && type->getCode() == NodeCode::ScopedType ? nullptr : type;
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
        // Whether a lookup of a name in the hierarchy could offer anything (mayOffer), per name asked here.
        std::unique_ptr<std::unordered_map<const Identifier*, bool>> offers;  // made at the first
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
        UserType* t = unwrap(type);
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
        UserType* t = unwrap(type);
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

    void watch(UserType* type)
    {
        sync();
        UserType* t = unwrap(type);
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
    bool watchesClassFiles() const { return classFiles_ > 0; }

private:
    struct ClassFileRecord {
        uint64_t serial = 0;
        bool watched = false;  // registered below its super types and its name
        bool read = false;     // its hierarchy read (kept once true)
        std::unordered_map<const Identifier*, bool> offers;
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
            UserType* type = unwrap(raw);
            parents.push_back(Parent{raw, type == t ? nullptr : type, fromSuper});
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
        adding_.clear();
        auto offer = [&](const void* name, uint8_t kinds) {
            if ((findKinds(record.inherited, name) & kinds) != kinds)
                adding_.push_back(NameEntry{mixedAddress(name), name, kinds});
        };
        for (NodeList* cell = t->getFields(); cell != nullptr; cell = cell->getNext())
            if (const Node* member = cell->getValue(); member != nullptr && !isConstructor(member))
                if (const Identifier* id = member->getId())
                    offer(id, memberKind(member));
        record.full = mergeAdding(record.inherited);
        record.fullMade = true;
    }

    void finish(const Frame& frame)
    {
        UserType* t = frame.type;
        Record& record = *findRecord(t);
        uint64_t serial = record.serial;
        // The parents' names: the largest set is shared, the others' names are added to it.
        const Record* base = nullptr;
        std::vector<const Record*> sources;
        for (const Parent& parent : frame.parents) {
            if (parent.type == nullptr || !sourceCode(parent.type->getCode()))
                continue;
            Record* theirs = findRecord(parent.type);
            if (theirs == nullptr || theirs->building)
                continue;  // on a cycle of super types: nothing there
            makeFull(parent.type, *theirs);
            sources.push_back(theirs);
            if (base == nullptr ||
                (theirs->full != nullptr ? theirs->full->size : 0) > (base->full != nullptr ? base->full->size : 0))
                base = theirs;
        }
        const SetNode* baseNames = base != nullptr ? base->full : nullptr;
        std::vector<NameEntry>& adding = adding_;
        adding.clear();
        auto offer = [&](const void* name, uint8_t kinds) {
            if ((findKinds(baseNames, name) & kinds) != kinds)
                adding.push_back(NameEntry{mixedAddress(name), name, kinds});
        };
        for (const Record* source : sources)
            if (source != base && source->full != baseNames)
                forEachName(source->full, offer);
        SetNode* inherited = mergeAdding(baseNames);

        // The class files reached, in lookup order: the super class's, then each interface's, each once.
        Roots shared;
        std::shared_ptr<std::vector<Root>> own;
        std::unordered_set<uintptr_t> held;  // own's roots, once it is long
        auto keyOf = [](const Root& root) { return reinterpret_cast<uintptr_t>(root.type) | (root.fromSuper ? 1 : 0); };
        auto push = [&](const Root& root) {
            const std::vector<Root>* now = own != nullptr ? own.get() : shared.get();
            if (now != nullptr) {
                if (own != nullptr && own->size() > 16) {
                    if (held.empty())
                        for (const Root& each : *own)
                            held.insert(keyOf(each));
                    if (held.count(keyOf(root)) != 0)
                        return;
                } else if (std::any_of(now->begin(), now->end(), [&](const Root& each) {
                               return each.type == root.type && each.fromSuper == root.fromSuper;
                           })) {
                    return;
                }
            }
            if (own == nullptr)
                own = std::make_shared<std::vector<Root>>(now != nullptr ? *now : std::vector<Root>());
            own->push_back(root);
            if (!held.empty())
                held.insert(keyOf(root));
        };
        for (const Parent& parent : frame.parents) {
            registerChain(parent.raw, t, serial);
            if (parent.type == nullptr)
                continue;
            int code = parent.type->getCode();
            if (classFileCode(code)) {
                push(Root{parent.type, parent.fromSuper});
            } else if (sourceCode(code)) {
                const Record* source = findRecord(parent.type);
                if (source == nullptr || source->building || source->roots == nullptr)
                    continue;
                const Roots& theirs = source->roots;
                if (own == nullptr && (shared == nullptr || shared == theirs)) {
                    shared = theirs;
                    continue;
                }
                for (const Root& root : *theirs)
                    push(root);
            }
        }
        record.inherited = inherited;
        record.roots = own != nullptr ? Roots(own) : shared;
        record.building = false;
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
            UserType* current = unwrap(pending.back());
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

    bool classFileOffers(UserType* t, const Identifier* id)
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
        bool offers = probe.found;
        if (!offers && id->namesMemberType())
            offers = LocalClass::classFileMemberType(t, id) != nullptr;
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
                release(entry.record->inherited);
                release(entry.record->full);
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
        if (entries_.empty()) {
            for (HierarchyNames::Listener* listener : listeners_)
                listener->droppedAll();
            return;
        }
        for (auto& [key, entry] : entries_)
            if (entry.record != nullptr) {
                release(entry.record->inherited);
                release(entry.record->full);
            }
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
    // The class files watched, by package and name: a member class file added there drops them.
    std::unordered_map<std::pair<const void*, const void*>, std::vector<Dependent>, PairHash> memberTypesOf_;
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

bool HierarchyNames::isSource(const UserType* type)
{
    UserType* t = unwrap(const_cast<UserType*>(type));
    return t != nullptr && sourceCode(t->getCode());
}

uint8_t HierarchyNames::kinds(UserType* type, const Identifier* id)
{
    UserType* t = unwrap(type);
    if (t == nullptr || id == nullptr || !sourceCode(t->getCode()))
        return 0;
    Index::Record* record = index().recordOf(t);
    return record != nullptr ? Index::kindsOf(t, *record, id) : ownKinds(t, id);
}

uint8_t HierarchyNames::inheritedKinds(UserType* type, const Identifier* id)
{
    UserType* t = unwrap(type);
    if (t == nullptr || id == nullptr || !sourceCode(t->getCode()))
        return 0;
    Index::Record* record = index().recordOf(t);
    return record != nullptr ? findKinds(record->inherited, id) : 0;
}

HierarchyNames::Roots HierarchyNames::roots(UserType* type)
{
    UserType* t = unwrap(type);
    if (t == nullptr || !sourceCode(t->getCode()))
        return nullptr;
    Index::Record* record = index().recordOf(t);
    return record != nullptr ? record->roots : nullptr;
}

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

size_t HierarchyNames::namesHeld() { return index().namesHeld(); }

size_t HierarchyNames::typesHeld() { return index().typesHeld(); }
