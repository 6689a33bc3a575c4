// The supertype index: per type its super-class chain as a depth and a jump pointer (a chain of N classes
// costs N entries, and "is B on A's chain" takes about log N jumps), and the qualified names reached
// through implemented interfaces as a sorted set, shared down the chain until a class adds to it.
#include "SupertypeIndex.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "AbstractInterface.h"
#include "Identifier.h"
#include "NodeList.h"
#include "PackageDecl.h"
#include "UserType.h"

namespace {

// Qualified names as small numbers: two types have the same number when UserType::derivesFrom counts
// them as the same type (the same name in the same enclosing type, or in packages of the same name).
using KeySet = std::vector<uint32_t>;  // sorted, no repeats

constexpr uint32_t NoKey = 0;          // the type has no number: a name still unbound, nesting too deep
constexpr uint32_t NoPackage = 1;      // a top-level type outside every package
constexpr uint32_t LostEnclosing = 2;  // an enclosing type that names no type
constexpr uint32_t FirstKey = 3;
constexpr int MaxNesting = 64;
// Real interface hierarchies are a few levels deep and name a few dozen types; beyond these bounds (broken
// or crafted input) the callers walk as they did without the index.
constexpr int MaxInterfaceDepth = 256;
constexpr size_t MaxSetSize = size_t(1) << 14;
constexpr size_t MaxSetEntries = size_t(1) << 22;

enum NameKind { TopLevelType, NestedType, Package };

struct Name {
    NameKind kind;
    const void* id;
    uint32_t outer;
    bool operator==(const Name& other) const { return kind == other.kind && id == other.id && outer == other.outer; }
};

struct NameHash {
    size_t operator()(const Name& name) const
    {
        size_t h = reinterpret_cast<uintptr_t>(name.id);
        h = (h ^ name.outer) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 29) ^ size_t(name.kind);
    }
};

struct Info {
    const UserType* type = nullptr;
    Info* parent = nullptr;  // the super class's, null at the top of the chain
    Info* jump = nullptr;    // an ancestor (skew-binary steps: any depth is reached in O(log depth) jumps)
    uint32_t depth = 0;
    uint32_t key = NoKey;
    bool usable = true;  // false: the walk answers for this type
    bool building = true;
    // The names reached through at least one implemented interface, from this type or its super classes.
    std::shared_ptr<const KeySet> reached;
    // For a type that some class implements: the names of its chain and reached; made on first need.
    std::shared_ptr<const KeySet> all;
};

// Raised by typesChanged. A plain counter, not a member of the index: class objects may be destroyed at
// exit after the index itself.
unsigned long& typeGeneration()
{
    static unsigned long generation = 0;
    return generation;
}

const UserType* unscoped(const UserType* t)
{
    for (int depth = 0; t && t->getCode() == NodeCode::ScopedType && depth < MaxNesting; ++depth) {
        const TypeNode* named = t->getType();
        t = (named && named->isA(UserTypeMeta)) ? static_cast<const UserType*>(named) : nullptr;
    }
    return t && t->getCode() == NodeCode::ScopedType ? nullptr : t;
}

class Index {
public:
    int derives(const UserType* from, const UserType* target, bool build)
    {
        syncWithModel();
        auto found = infos_.find(from);
        if (found == infos_.end() && !build)
            return -1;
        Info* info = found != infos_.end() ? &found->second : chainOf(from);
        if (info == nullptr || !info->usable || info->building)
            return -1;
        uint32_t key = keyOf(target, 0);
        if (key == NoKey)
            return -1;
        if (std::binary_search(info->reached->begin(), info->reached->end(), key))
            return 1;
        auto named = byKey_.find(key);
        if (named != byKey_.end())
            for (Info* candidate : named->second)
                if (!candidate->building && candidate->depth <= info->depth &&
                    ancestorAt(info, candidate->depth) == candidate)
                    return 1;
        return 0;
    }

private:
    // Everything held serves while no class header changed and no class object was made or destroyed.
    void syncWithModel()
    {
        unsigned long epoch = AbstractInterface::hierarchyEpoch();
        if (epoch == epoch_ && typeGeneration() == seenGeneration_)
            return;
        if (!infos_.empty() || !keys_.empty()) {
            infos_.clear();
            keys_.clear();
            names_.clear();
            byKey_.clear();
            entries_ = 0;
        }
        epoch_ = epoch;
        seenGeneration_ = typeGeneration();
    }

    Info* chainOf(const UserType* from)
    {
        if (entries_ > MaxSetEntries)
            return nullptr;
        if (!empty_)
            empty_ = std::make_shared<const KeySet>();
        built_.clear();
        cycle_ = false;
        Info* info = infoOf(from, 0);
        if (cycle_)
            for (Info* each : built_)
                each->usable = false;
        // Loading a class file on the way changes the epoch; what was read after it is current, but the
        // next question starts afresh rather than trust the rest.
        if (AbstractInterface::hierarchyEpoch() != epoch_ || typeGeneration() != seenGeneration_)
            epoch_ = 0;
        return info;
    }

    Info* infoOf(const UserType* type, int nesting)
    {
        auto found = infos_.find(type);
        if (found != infos_.end()) {
            if (found->second.building)
                cycle_ = true;
            return &found->second;
        }
        if (nesting > MaxInterfaceDepth) {
            cycle_ = true;  // not a cycle, but as hopeless: the walk answers
            return nullptr;
        }
        // Up the super-class chain to a type already held, iteratively: chains may be thousands deep.
        std::vector<Info*> pending;
        Info* parent = nullptr;
        for (const UserType* t = type; t != nullptr; t = unscoped(t->getSuper())) {
            auto held = infos_.find(t);
            if (held != infos_.end()) {
                parent = &held->second;
                if (parent->building) {
                    cycle_ = true;
                    parent = nullptr;
                }
                break;
            }
            Info& info = infos_[t];
            info.type = t;
            built_.push_back(&info);
            pending.push_back(&info);
            if (t->getCode() == NodeCode::UnresolvedUserType)
                break;
        }
        for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
            finish(*it, parent, nesting);
            parent = *it;
        }
        return pending.front();
    }

    void finish(Info* info, Info* parent, int nesting)
    {
        info->parent = parent;
        if (parent != nullptr) {
            info->depth = parent->depth + 1;
            Info* jump = parent->jump;
            bool even = jump->jump != nullptr && parent->depth - jump->depth == jump->depth - jump->jump->depth;
            info->jump = even ? jump->jump : parent;
        } else {
            info->depth = 0;
            info->jump = info;
        }
        info->key = keyOf(info->type, 0);
        info->usable = info->key != NoKey && (parent == nullptr || parent->usable);
        if (info->key != NoKey)
            byKey_[info->key].push_back(info);
        std::shared_ptr<const KeySet> reached = parent != nullptr ? parent->reached : empty_;
        if (info->type->getCode() != NodeCode::UnresolvedUserType) {
            for (const UserTypeList* cell = info->type->getImplements(); cell != nullptr; cell = cell->getNext()) {
                const UserType* named = cell->getValue() ? unscoped(cell->getValue()) : nullptr;
                if (named == nullptr)
                    continue;
                Info* implemented = infoOf(named, nesting + 1);
                const KeySet* keys = implemented != nullptr && implemented->usable && !implemented->building
                                         ? allKeys(implemented)
                                         : nullptr;
                if (keys == nullptr) {
                    info->usable = false;
                    continue;
                }
                if (std::includes(reached->begin(), reached->end(), keys->begin(), keys->end()))
                    continue;
                auto merged = std::make_shared<KeySet>();
                merged->reserve(reached->size() + keys->size());
                std::set_union(reached->begin(), reached->end(), keys->begin(), keys->end(),
                               std::back_inserter(*merged));
                entries_ += merged->size();
                if (merged->size() > MaxSetSize)
                    info->usable = false;
                reached = std::move(merged);
            }
        }
        info->reached = std::move(reached);
        info->building = false;
    }

    const KeySet* allKeys(Info* info)
    {
        if (info->all)
            return info->all.get();
        KeySet keys(info->reached->begin(), info->reached->end());
        for (Info* t = info; t != nullptr; t = t->parent) {
            if (keys.size() > MaxSetSize)
                return nullptr;
            keys.push_back(t->key);
        }
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        entries_ += keys.size();
        info->all = std::make_shared<const KeySet>(std::move(keys));
        return info->all.get();
    }

    static Info* ancestorAt(Info* info, uint32_t depth)
    {
        while (info != nullptr && info->depth > depth)
            info = info->jump->depth >= depth ? info->jump : info->parent;
        return info;
    }

    uint32_t intern(NameKind kind, const void* id, uint32_t outer)
    {
        auto [at, added] = names_.try_emplace(Name{kind, id, outer}, uint32_t(names_.size() + FirstKey));
        return at->second;
    }

    uint32_t packageKey(const PackageDecl* package)
    {
        // Packages are compared by the names along their parents: the key interns that path, outermost first.
        std::vector<const PackageDecl*> path;
        for (; package != nullptr; package = package->getParentPackage())
            if (path.size() > MaxInterfaceDepth)
                return NoKey;
            else
                path.push_back(package);
        uint32_t key = NoPackage;
        for (auto it = path.rbegin(); it != path.rend(); ++it)
            key = intern(Package, (*it)->getId(), key);
        return key;
    }

    uint32_t keyOf(const UserType* type, int nesting)
    {
        auto found = keys_.find(type);
        if (found != keys_.end())
            return found->second;
        uint32_t key = NoKey;
        if (nesting <= MaxNesting && type->getCode() != NodeCode::UnresolvedUserType) {
            uint32_t outer = NoKey;
            NameKind kind = TopLevelType;
            if (const UserType* enclosing = SupertypeIndex::enclosingType(type)) {
                kind = NestedType;
                const UserType* named = unscoped(enclosing);
                outer = named != nullptr ? keyOf(named, nesting + 1) : LostEnclosing;
            } else {
                outer = packageKey(type->getPackage());
            }
            if (outer != NoKey)
                key = intern(kind, type->getId(), outer);
        }
        keys_[type] = key;
        return key;
    }

    std::unordered_map<const UserType*, Info> infos_;
    std::unordered_map<const UserType*, uint32_t> keys_;
    std::unordered_map<Name, uint32_t, NameHash> names_;
    std::unordered_map<uint32_t, std::vector<Info*>> byKey_;
    std::shared_ptr<const KeySet> empty_;
    std::vector<Info*> built_;  // by the question being answered
    bool cycle_ = false;
    size_t entries_ = 0;  // in all interface sets
    unsigned long epoch_ = 0;
    unsigned long seenGeneration_ = 0;
};

Index& index()
{
    static Index theIndex;
    return theIndex;
}

}  // namespace

const UserType* SupertypeIndex::enclosingType(const UserType* t)
{
    int code = t->getCode();
    if (code != NodeCode::LocalClass && code != NodeCode::LocalInterface && code != NodeCode::RemoteUserType &&
        code != NodeCode::EcmaObjectType)
        return nullptr;
    const AbstractInterface* type = static_cast<const AbstractInterface*>(t);
    if (const AbstractInterface* container = type->getContainer())
        return container;
    return code == NodeCode::LocalInterface ? static_cast<const LocalInterface*>(t)->getEnclosingClass() : nullptr;
}

int SupertypeIndex::derives(const UserType* from, const UserType* target, bool build)
{
    return index().derives(from, target, build);
}

void SupertypeIndex::typesChanged() { ++typeGeneration(); }
