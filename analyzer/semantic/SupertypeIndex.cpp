// The supertype index: per type its super-class chain as a depth and a jump pointer (a chain of N classes
// costs N entries, and "is B on A's chain" takes about log N jumps) and the interfaces it names itself that
// its super classes do not name already; per implemented interface the qualified names it reaches. A class
// never copies what its super classes or interfaces reach: a question checks the chain, then the interfaces
// named along it, nearest first, through the classes that name any new one. So a chain of N classes each
// implementing an interface of its own costs N entries, not N^2/2, and a chain of N classes each naming
// the same W interfaces costs N + W, and a question W look-ups.
//
// An interface's names are those it adds to the largest set among the interfaces it reaches directly (its
// base), kept sorted; the names of the base are not copied but looked up in turn. They are found by one
// walk over the interfaces it reaches, each met once, that stops wherever it meets an interface whose
// names the base holds already: a layered hierarchy costs its edges, not its paths, and interfaces that
// each extend the same few large ones cost what each adds.
//
// A class leaves out the interfaces a class above it names already: those its super class's nearest namer
// names, and those whose last namer is on its chain. A chain naming a few sets of interfaces in turn thus
// holds each set once, and a question looks in each once.
//
// Beyond the index's bounds the caller walks; the walk's answer is kept with the types it read, and serves
// the same question again until one of those types changes: a question asked again costs a look-up. A walk
// that does not meet its target has met every supertype of each type it met, so none of them derives from
// the target either: that is kept too, and a later walk for the same target does not enter a type known
// apart from it. Many types below one deep hierarchy, each asked once, thus cost the hierarchy once. A walk
// that meets its target keeps "no" for the types whose walks ended before (when it met no cycle) and "yes"
// for those whose walks it was in: a later walk stops at either.
#include "SupertypeIndex.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "AbstractInterface.h"
#include "Identifier.h"
#include "NodeList.h"
#include "PackageDecl.h"
#include "ParseTreeComponent.h"
#include "UserType.h"

namespace {

// Qualified names as small numbers: two types have the same number when UserType::derivesFrom counts
// them as the same type (the same name in the same enclosing type, or in packages of the same name).
using KeySet = std::vector<uint32_t>;  // sorted, no repeats

// The names an interface reaches: keys, and all that base holds (none of them in keys).
struct Closure {
    KeySet keys;
    int32_t base = -1;    // the closure this one extends, in closures_; -1 for none
    uint32_t size = 0;    // the names in all: these and base's
    uint32_t levels = 1;  // this closure and those along its bases
};

constexpr uint32_t NoKey = 0;          // the type has no number: a name still unbound, nesting too deep
constexpr uint32_t NoPackage = 1;      // a top-level type outside every package
constexpr uint32_t LostEnclosing = 2;  // an enclosing type that names no type
constexpr uint32_t FirstKey = 3;
constexpr int MaxNesting = 64;
// Real interface hierarchies are a few levels deep and name a few dozen types; beyond these bounds (broken
// or crafted input) the callers walk. The bounds are checked as the index grows, not only before.
constexpr int MaxInterfaceDepth = 256;
constexpr size_t MaxSetSize = size_t(1) << 16;
constexpr size_t MaxSetEntries = size_t(1) << 22;
constexpr size_t MaxTypes = size_t(1) << 21;
// Answers of the walk kept at most (16 bytes each, in a table at most half full); a walk keeps the answers
// for the other types it met only while they leave a quarter of that for the answers to the questions
// asked, so that each question still asked again costs a look-up once the table has filled.
constexpr size_t MaxAnswers = size_t(1) << 19;
constexpr size_t MaxAnswersOfTypesMet = MaxAnswers / 4 * 3;
constexpr int32_t NoClosure = -1;
constexpr int32_t ClosureTooLarge = -2;
// A closure whose bases reach further than this holds all its names itself: a look-up costs at most this
// many binary searches.
constexpr uint32_t MaxClosureLevels = 16;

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

// The walk's answers to the questions the index left to it (does from derive from target), kept by
// keepWalked: open addressing on the pair, the answer in the low bit of from (types are aligned). The
// table keeps at most MaxAnswers answers and never drops some to make room: once full it keeps no new
// one, and a question it does not hold is walked as before it was kept.
class Answers {
public:
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    // 1 or 0 as kept; -1 when none is kept.
    int find(const UserType* from, const UserType* target) const
    {
        if (size_ == 0)
            return -1;
        for (size_t at = home(from, target);; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (slot.from == 0)
                return -1;
            if ((slot.from & ~Yes) == address(from) && slot.target == target)
                return (slot.from & Yes) != 0 ? 1 : 0;
        }
    }
    // Whether any answer about target is kept: a walk for a target asked about for the first time asks
    // about every type it meets, and this answers those without a probe into the whole table.
    bool holdsTarget(const UserType* target)
    {
        if (target != lastTarget_) {
            lastTarget_ = target;
            lastHolds_ = targets_.count(target) != 0;
        }
        return lastHolds_;
    }
    // Keeps (or replaces) the answer; false when the table is full and it was not kept.
    bool put(const UserType* from, const UserType* target, bool derives)
    {
        if (size_ >= MaxAnswers && find(from, target) < 0)
            return false;
        if ((size_ + 1) * 2 > slots_.size())
            grow();
        uintptr_t value = address(from) | (derives ? Yes : 0);
        for (size_t at = home(from, target);; at = (at + 1) & mask_) {
            Slot& slot = slots_[at];
            if (slot.from == 0) {
                slot = Slot{value, target};
                ++size_;
                if (target == lastTarget_)
                    lastHolds_ = true;
                targets_.insert(target);
                return true;
            }
            if ((slot.from & ~Yes) == address(from) && slot.target == target) {
                slot.from = value;
                return true;
            }
        }
    }
    void clear()
    {
        std::vector<Slot>().swap(slots_);
        size_ = 0;
        mask_ = 0;
        targets_.clear();
        lastTarget_ = nullptr;
        lastHolds_ = false;
    }

private:
    struct Slot {
        uintptr_t from;  // 0 for an empty slot; the answer in bit Yes
        const UserType* target;
    };
    static constexpr uintptr_t Yes = 1;
    static uintptr_t address(const UserType* t) { return reinterpret_cast<uintptr_t>(t); }
    size_t home(const UserType* from, const UserType* target) const
    {
        uint64_t h = (address(from) ^ (address(target) * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
        return size_t(h ^ (h >> 31)) & mask_;
    }
    void grow()
    {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{0, nullptr});
        mask_ = slots_.size() - 1;
        size_ = 0;
        for (const Slot& slot : old) {
            if (slot.from == 0)
                continue;
            size_t at = home(reinterpret_cast<const UserType*>(slot.from & ~Yes), slot.target);
            while (slots_[at].from != 0)
                at = (at + 1) & mask_;
            slots_[at] = slot;
            ++size_;
        }
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
    size_t mask_ = 0;
    std::unordered_set<const UserType*> targets_;  // of the answers kept
    const UserType* lastTarget_ = nullptr;         // holdsTarget's last question and answer
    bool lastHolds_ = false;
};

// What the index knows of one type. The type itself is read only while its entry is being built: a type
// may be freed later, and the index then drops everything before it could be reached again.
struct Info {
    const UserType* type = nullptr;
    Info* parent = nullptr;     // the super class's, null at the top of the chain
    Info* jump = nullptr;       // an ancestor (skew-binary steps: any depth is reached in O(log depth) jumps)
    Info* namer = nullptr;      // the nearest type on the chain, this one included, that names new interfaces
    Info* lastNamer = nullptr;  // for an interface: the type whose header named it last (finish)
    uint32_t depth = 0;
    uint32_t key = NoKey;
    uint32_t firstInterface = 0;  // the interfaces this type names that no type above it is known to name:
                                  // interfaces_[first, first + count), in the order of their addresses
    uint32_t interfaceCount = 0;
    int32_t closure = NoClosure;  // for a type that some type implements: its names, in closures_
    bool indexable = true;        // every name on the chain and every interface named along it is known
    bool incomplete = false;      // the chain was cut short inside a cycle of super classes
    bool building = true;
    uint32_t visit = 0;  // the walk that met it last (closureOf)
    bool usable() const { return indexable && !incomplete && !building; }
};

const UserType* unscoped(const UserType* t, std::unordered_set<const UserType*>* scopes)
{
    while (t != nullptr && t->getCode() == NodeCode::ScopedType) {
        if (scopes)
            scopes->insert(t);
        const TypeNode* named = t->getType();
        t = (named && named->isA(UserTypeMeta)) ? static_cast<const UserType*>(named) : nullptr;
    }
    return t && t->getCode() == NodeCode::ScopedType ? nullptr : t;
}

class Index {
public:
    int derives(const UserType* from, const UserType* target, bool build)
    {
        if (buildDepth_ > 0)
            return -1;  // asked while reading a header for the index: the walk answers
        if (!build && infos_.empty() && answers_.empty())
            return -1;  // nothing held (most programs' hierarchies are never deep enough to build any)
        syncWithModel();
        if (int kept = answers_.find(from, target); kept >= 0)
            return kept;
        auto found = infos_.find(from);
        if (found == infos_.end() && !build)
            return -1;
        Info* info = found != infos_.end() ? &found->second : chainOf(from);
        if (info == nullptr || !info->usable())
            return -1;
        uint32_t key = keyOf(target, 0);
        if (key == NoKey || dropAtNextQuestion_)
            return -1;
        auto named = byKey_.find(key);
        if (named != byKey_.end())
            for (Info* candidate : named->second)
                if (!candidate->building && candidate->depth <= info->depth &&
                    ancestorAt(info, candidate->depth) == candidate)
                    return 1;
        for (Info* namer = info->namer; namer != nullptr; namer = namer->parent ? namer->parent->namer : nullptr)
            for (uint32_t i = 0; i < namer->interfaceCount; ++i) {
                ++searched_;
                if (holds(interfaces_[namer->firstInterface + i]->closure, key))
                    return 1;
            }
        return 0;
    }

    // A type the index read changed or goes away: everything is dropped, now or, while a question is being
    // answered, at the next one (the entries being built stay alive until then).
    uint64_t entered() const { return entered_; }
    uint64_t held() const { return entries_; }
    uint64_t searched() const { return searched_; }

    // The kept answer whether from derives from target: 1 or 0, -1 when none is kept.
    int kept(const UserType* from, const UserType* target)
    {
        if (answers_.empty() || buildDepth_ > 0)
            return -1;
        syncWithModel();
        return answers_.holdsTarget(target) ? answers_.find(from, target) : -1;
    }

    // Keeps the walk's answer to a question derives left to it, and marks what the walk read as read. A
    // "no" holds for every type the walk met as well (each met type's supertypes were met too, and none was
    // target), and for those of a walk that met target in apart; a "yes" for those in reaching. Each depends
    // on no more than the walk read, and all kept answers are dropped together.
    void keepWalked(const UserType* from, const UserType* target, bool derives, const std::vector<const UserType*>& met,
                    const std::vector<const UserType*>& apart, const std::vector<const UserType*>& reaching)
    {
        if (buildDepth_ > 0)
            return;
        syncWithModel();
        // The answers for the other types the walk met are kept only while there is room for them: the
        // table never drops answers to make room, so that no set of questions asked in turn walks anew.
        size_t adding = derives ? apart.size() + reaching.size() : met.size();
        bool keepOthers = answers_.size() + adding <= MaxAnswersOfTypesMet;
        bool keepMet = !derives && keepOthers;
        keepOthers = derives && keepOthers;
        // The walk read the headers of the types it met (and the ScopedTypes it looked through, in met
        // too); it compared those of target's name with target by their enclosing types and packages.
        auto readEnclosing = [&](const UserType* t) {
            if (t->getId() != target->getId())
                return;
            for (int depth = 0; t != nullptr && depth < MaxNesting; ++depth) {
                const UserType* enclosing = SupertypeIndex::enclosingType(t);
                if (enclosing == nullptr)
                    return;
                answersRead_.insert(enclosing);
                t = unscoped(enclosing, &answersRead_);
                if (t != nullptr)
                    answersRead_.insert(t);
            }
        };
        answersRead_.insert(target);
        readEnclosing(target);
        for (const UserType* t : met) {
            answersRead_.insert(t);
            readEnclosing(t);
            if (keepMet && t->getCode() != NodeCode::ScopedType)
                answers_.put(t, target, false);
        }
        if (keepOthers) {
            for (const UserType* t : apart)
                answers_.put(t, target, false);
            for (const UserType* t : reaching)
                answers_.put(t, target, true);
        }
        answers_.put(from, target, derives);
    }

    void forget(const UserType* t)
    {
        if (infos_.empty() && keys_.empty() && answersRead_.empty())
            return;
        if (infos_.count(t) == 0 && keys_.count(t) == 0 && scopes_.count(t) == 0 && answersRead_.count(t) == 0)
            return;
        if (buildDepth_ > 0)
            dropAtNextQuestion_ = true;
        else
            clear();
    }

private:
    // Everything held serves until a type it read changes or is destroyed (forget), or the node arena or
    // the identifiers are released: then types and names may be new objects at old addresses.
    void syncWithModel()
    {
        unsigned arena = ParseTreeComponent::generation();
        unsigned identifiers = Identifier::id_dictionary().generation();
        if (arena != arenaGeneration_ || identifiers != identifierGeneration_ || dropAtNextQuestion_) {
            clear();
            arenaGeneration_ = arena;
            identifierGeneration_ = identifiers;
        }
    }

    void clear()
    {
        infos_.clear();
        keys_.clear();
        names_.clear();
        byKey_.clear();
        scopes_.clear();
        interfaces_.clear();
        closures_.clear();
        walked_.clear();
        answers_.clear();
        answersRead_.clear();
        entries_ = 0;
        dropAtNextQuestion_ = false;
    }

    Info* chainOf(const UserType* from)
    {
        ++buildDepth_;
        built_.clear();
        interfaceCycle_ = false;
        Info* info = infoOf(from, 0);
        // A cycle of interfaces leaves the closures of its members short; every type built with them walks.
        if (interfaceCycle_)
            for (Info* each : built_)
                each->indexable = false;
        --buildDepth_;
        return info;
    }

    const UserType* superOf(const UserType* t) { return unscoped(t->getSuper(), &scopes_); }

    Info* infoOf(const UserType* type, int nesting)
    {
        auto found = infos_.find(type);
        if (found != infos_.end()) {
            if (found->second.building)
                interfaceCycle_ = true;
            return &found->second;
        }
        if (nesting > MaxInterfaceDepth) {
            interfaceCycle_ = true;  // not a cycle, but as hopeless: the walk answers
            return nullptr;
        }
        // Up the super-class chain to a type already held, iteratively: chains may be thousands deep.
        std::vector<Info*> pending;
        Info* parent = nullptr;
        size_t entry = SIZE_MAX;  // where a cycle of super classes closes, in pending
        for (const UserType* t = type; t != nullptr; t = superOf(t)) {
            auto held = infos_.find(t);
            if (held != infos_.end()) {
                parent = &held->second;
                if (parent->building) {
                    for (size_t i = 0; i < pending.size(); ++i)
                        if (pending[i] == parent)
                            entry = i;
                    if (entry == SIZE_MAX)
                        interfaceCycle_ = true;  // reached through an interface of a type being built
                    parent = nullptr;
                }
                break;
            }
            if (infos_.size() >= MaxTypes) {
                parent = nullptr;
                interfaceCycle_ = true;  // the walk answers
                break;
            }
            Info& info = infos_[t];
            info.type = t;
            ++entered_;
            built_.push_back(&info);
            pending.push_back(&info);
            if (t->getCode() == NodeCode::UnresolvedUserType)
                break;
        }
        if (pending.empty())
            return nullptr;
        for (size_t i = pending.size(); i-- > 0;) {
            // Of a cycle of super classes only the class where the walk entered it holds the whole cycle
            // on its chain: the others, and what is later built on them, are left to the walk.
            bool cut = entry != SIZE_MAX && i > entry;
            finish(pending[i], parent, nesting, cut, i == entry);
            parent = pending[i];
        }
        return pending.front();
    }

    void finish(Info* info, Info* parent, int nesting, bool cut, bool entry)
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
        info->indexable = info->key != NoKey && (parent == nullptr || parent->indexable);
        info->incomplete = cut || (!entry && parent != nullptr && parent->incomplete);
        if (info->key != NoKey)
            byKey_[info->key].push_back(info);
        std::vector<Info*> named;
        if (info->type->getCode() != NodeCode::UnresolvedUserType) {
            for (const UserTypeList* cell = info->type->getImplements(); cell != nullptr; cell = cell->getNext()) {
                const UserType* type = cell->getValue() ? unscoped(cell->getValue(), &scopes_) : nullptr;
                if (type == nullptr)
                    continue;
                Info* implemented = infoOf(type, nesting + 1);
                if (implemented == nullptr || !implemented->usable() || !closureOf(implemented)) {
                    info->indexable = false;
                    continue;
                }
                named.push_back(implemented);
            }
        }
        // An interface that a super class names already is reached through it: a class that names no
        // interface beyond those shares its super class's namer, and a question looks at each once. The
        // parent's namer is looked at, and the type that named the interface last, when it is on the chain
        // above: so a chain that names two sets in turn holds each set once.
        std::sort(named.begin(), named.end());
        named.erase(std::unique(named.begin(), named.end()), named.end());
        Info* inherited = parent != nullptr ? parent->namer : nullptr;
        auto namedAbove = [&](Info* each) {
            if (inherited != nullptr) {
                auto first = interfaces_.begin() + inherited->firstInterface;
                if (std::binary_search(first, first + inherited->interfaceCount, each))
                    return true;
            }
            Info* last = each->lastNamer;
            return parent != nullptr && last != nullptr && !last->building && last->depth <= parent->depth &&
                   ancestorAt(parent, last->depth) == last;
        };
        std::vector<Info*> all = named;
        named.erase(std::remove_if(named.begin(), named.end(), namedAbove), named.end());
        for (Info* each : all)
            each->lastNamer = info;
        info->firstInterface = uint32_t(interfaces_.size());
        info->interfaceCount = uint32_t(named.size());
        interfaces_.insert(interfaces_.end(), named.begin(), named.end());
        info->namer = !named.empty() ? info : parent != nullptr ? parent->namer : nullptr;
        info->building = false;
    }

    // The names that info's type reaches, made on first need: those of its chain and of the interfaces named
    // along it (whose own names are made already). False when they are beyond the bounds.
    bool closureOf(Info* info)
    {
        if (info->closure != NoClosure)
            return info->closure >= 0;
        // The base: the largest closure among the interfaces named along info's chain.
        Info* base = nullptr;
        for (Info* t = info; t != nullptr; t = t->parent)
            for (uint32_t i = 0; i < t->interfaceCount; ++i) {
                Info* named = interfaces_[t->firstInterface + i];
                if (base == nullptr || closures_[size_t(named->closure)].size > closures_[size_t(base->closure)].size)
                    base = named;
            }
        int32_t baseClosure = base != nullptr ? base->closure : NoClosure;
        // What info reaches beyond the base, each type met once: along the chains and into the interfaces
        // named on them. A type whose name the base holds, and no other type has, reaches only what the base
        // holds: the walk goes no further there.
        KeySet keys;
        if (++walk_ == 0) {
            for (auto& [type, each] : infos_)
                each.visit = 0;
            walk_ = 1;
        }
        walked_.assign(1, info);
        while (!walked_.empty()) {
            Info* t = walked_.back();
            walked_.pop_back();
            if (t == nullptr || t->visit == walk_ || t == base)
                continue;
            t->visit = walk_;
            if (baseClosure >= 0 && holds(baseClosure, t->key)) {
                if (auto same = byKey_.find(t->key); same != byKey_.end() && same->second.size() == 1)
                    continue;
            } else {
                keys.push_back(t->key);
                if (keys.size() > MaxSetSize) {
                    info->closure = ClosureTooLarge;
                    return false;
                }
            }
            walked_.push_back(t->parent);
            walked_.insert(walked_.end(), interfaces_.begin() + t->firstInterface,
                           interfaces_.begin() + t->firstInterface + t->interfaceCount);
        }
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        if (keys.empty()) {
            info->closure = baseClosure;  // another type of info's name reached: the base holds all
            return true;
        }
        Closure closure;
        closure.size = uint32_t(keys.size());
        if (baseClosure >= 0) {
            const Closure& extended = closures_[size_t(baseClosure)];
            closure.size += extended.size;
            closure.base = baseClosure;
            closure.levels = extended.levels + 1;
        }
        if (closure.size > MaxSetSize) {
            info->closure = ClosureTooLarge;
            return false;
        }
        if (closure.levels > MaxClosureLevels) {
            // Too many levels for a look-up: this closure holds all its names.
            for (int32_t at = closure.base; at >= 0; at = closures_[size_t(at)].base)
                keys.insert(keys.end(), closures_[size_t(at)].keys.begin(), closures_[size_t(at)].keys.end());
            std::sort(keys.begin(), keys.end());
            closure.base = -1;
            closure.levels = 1;
        }
        if (entries_ + keys.size() > MaxSetEntries) {
            info->closure = ClosureTooLarge;
            return false;
        }
        entries_ += keys.size();
        keys.shrink_to_fit();
        closure.keys = std::move(keys);
        info->closure = int32_t(closures_.size());
        closures_.push_back(std::move(closure));
        return true;
    }

    // True when the closure holds key: in its own names or in those of its bases.
    bool holds(int32_t closure, uint32_t key) const
    {
        for (int32_t at = closure; at >= 0;) {
            const Closure& each = closures_[size_t(at)];
            if (std::binary_search(each.keys.begin(), each.keys.end(), key))
                return true;
            at = each.base;
        }
        return false;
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
                const UserType* named = unscoped(enclosing, &scopes_);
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
    std::unordered_set<const UserType*> scopes_;  // qualified names looked through
    std::vector<Info*> interfaces_;               // the interfaces each type names, type after type
    std::vector<Closure> closures_;
    Answers answers_;                                  // the walk's, kept by keepWalked
    std::unordered_set<const UserType*> answersRead_;  // what the walks of those answers read
    std::vector<Info*> built_;                         // by the question being answered
    std::vector<Info*> walked_;                        // still to meet, by closureOf
    uint32_t walk_ = 0;                                // closureOf's walks: the last one's number
    bool interfaceCycle_ = false;
    bool dropAtNextQuestion_ = false;
    int buildDepth_ = 0;
    size_t entries_ = 0;  // in all closures
    uint64_t entered_ = 0;
    uint64_t searched_ = 0;  // name sets looked in by questions
    unsigned arenaGeneration_ = 0;
    unsigned identifierGeneration_ = 0;
};

// Made by the first question and never destroyed: class objects may be destroyed at exit, after every
// static object, and they still tell the index.
Index* theIndex = nullptr;
uint64_t changes = 0;  // headers changed and types destroyed (changesSeen)

}  // namespace

const UserType* SupertypeIndex::enclosingType(const UserType* t)
{
    int code = t->getCode();
    if (code != NodeCode::LocalClass && code != NodeCode::LocalInterface && code != NodeCode::RemoteUserType &&
        code != NodeCode::EcmaObjectType)
        return nullptr;
    return static_cast<const AbstractInterface*>(t)->outerType();
}

int SupertypeIndex::derives(const UserType* from, const UserType* target, bool build)
{
    if (theIndex == nullptr)
        theIndex = new Index;
    return theIndex->derives(from, target, build);
}

void SupertypeIndex::headerChanged(const UserType* t)
{
    ++changes;
    if (theIndex != nullptr)
        theIndex->forget(t);
}

void SupertypeIndex::typeDestroyed(const UserType* t)
{
    ++changes;
    if (theIndex != nullptr)
        theIndex->forget(t);
}

uint64_t SupertypeIndex::changesSeen() { return changes; }

void SupertypeIndex::keepWalked(const UserType* from, const UserType* target, bool derives,
                                const std::vector<const UserType*>& met, const std::vector<const UserType*>& apart,
                                const std::vector<const UserType*>& reaching, uint64_t changesBefore)
{
    if (changesBefore != changes)
        return;  // a type changed while the walk ran: what it read may be gone
    if (theIndex == nullptr)
        theIndex = new Index;
    theIndex->keepWalked(from, target, derives, met, apart, reaching);
}

int SupertypeIndex::kept(const UserType* from, const UserType* target)
{
    return theIndex != nullptr ? theIndex->kept(from, target) : -1;
}

uint64_t SupertypeIndex::typesEntered() { return theIndex != nullptr ? theIndex->entered() : 0; }

uint64_t SupertypeIndex::namesHeld() { return theIndex != nullptr ? theIndex->held() : 0; }

uint64_t SupertypeIndex::setsSearched() { return theIndex != nullptr ? theIndex->searched() : 0; }
