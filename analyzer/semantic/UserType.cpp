// UserType's derivation walk, the unresolved type name, the qualified type name and the null type.
#include "UserType.h"
#include "AbstractInterface.h"

#include "AbstractVisitor.h"
#include "ChainGuard.h"
#include "Firewall.h"
#include "Identifier.h"
#include "NodeList.h"
#include "PackageDecl.h"
#include "SupertypeIndex.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

// A ScopedType stands for the type it names; null when that is not a user type.
const UserType* unscoped(const UserType* t)
{
    while (t && t->getCode() == NodeCode::ScopedType) {
        const TypeNode* named = t->getType();
        t = (named && named->isA(UserTypeMeta)) ? static_cast<const UserType*>(named) : nullptr;
    }
    return t;
}

// Types met by one derivation walk. A type met a second time can only fail again (had it led to the
// target, the walk would have ended), so it is skipped: this ends the walk on a cycle of super classes or
// interfaces (broken sources and class files have them) at its first repeat, and keeps diamonds of
// interfaces linear. Every type met is remembered, however many: a short walk in a small array, a longer
// one in a set that grows. A walk without a limit meets every type it reaches once, so it ends, and its
// answer holds however large the hierarchy.
class Visited {
public:
    Visited() = default;
    // A walk of at most limit types; one that would go further ends as exhausted.
    explicit Visited(int limit) : limit_(limit) { }
    // True the first time a type is offered. Most walks meet a few types: those stay in the array, and
    // only a longer walk pays for the set.
    bool first(const UserType* t)
    {
        if (count_ >= Inline)
            return firstOfMany(t);
        for (int i = 0; i < count_; ++i)
            if (items_[i] == t)
                return false;
        if (count_ >= limit_) {
            exhausted_ = true;
            return false;
        }
        items_[count_++] = t;
        return true;
    }

    // The walk stopped at its limit: its false answer says nothing.
    bool exhausted() const { return exhausted_; }

    // Appends every type met to out.
    void appendTo(std::vector<const UserType*>& out) const
    {
        if (more_)
            out.insert(out.end(), more_->begin(), more_->end());
        else
            out.insert(out.end(), items_, items_ + std::min(count_, Inline));
    }

private:
    [[gnu::noinline]] bool firstOfMany(const UserType* t)
    {
        if (more_ ? more_->count(t) != 0 : std::find(items_, items_ + Inline, t) != items_ + Inline)
            return false;
        if (count_ >= limit_) {
            exhausted_ = true;
            return false;
        }
        if (!more_)
            more_ = std::make_unique<std::unordered_set<const UserType*>>(items_, items_ + Inline);
        more_->insert(t);
        ++count_;
        return true;
    }

    static constexpr int Inline = 32;
    const UserType* items_[Inline];
    std::unique_ptr<std::unordered_set<const UserType*>> more_;  // past Inline types: all of them
    int count_ = 0;
    int limit_ = std::numeric_limits<int>::max();
    bool exhausted_ = false;
};

// Walks of up to this many types answer directly; a longer one hands the question to the supertype index,
// which answers it, and every later question from a type of that hierarchy, without walking.
constexpr int ShortWalk = 32;

bool samePackage(const PackageDecl* a, const PackageDecl* b)
{
    for (; a != b; a = a->getParentPackage(), b = b->getParentPackage())
        if (a == nullptr || b == nullptr || a->getId() != b->getId())
            return false;
    return true;
}

// Same qualified name: the same name, declared in the same enclosing type or, at top level, in packages of
// the same qualified name. A type name left unbound knows no more than its name.
bool sameQualifiedName(const UserType* a, const UserType* b)
{
    // Enclosing chains of any length are compared whole; one that loops (a broken class file) ends where it
    // closes.
    ChainGuard<UserType> guard;
    while (guard.next(a)) {
        if (a == b)
            return true;
        if (a == nullptr || b == nullptr || a->getId() != b->getId())
            return false;
        if (a->getCode() == NodeCode::UnresolvedUserType || b->getCode() == NodeCode::UnresolvedUserType)
            return true;
        const UserType* outerA = SupertypeIndex::enclosingType(a);
        const UserType* outerB = SupertypeIndex::enclosingType(b);
        if (outerA == nullptr && outerB == nullptr)
            return samePackage(a->getPackage(), b->getPackage());
        a = unscoped(outerA);
        b = unscoped(outerB);
    }
    return false;
}

bool isTarget(const UserType* t, const UserType* target)
{
    return t == target || (t->getId() == target->getId() && sameQualifiedName(t, target));
}

// One chain of super classes being walked: the type reached on it, the next of its interfaces to enter
// and the steps taken along the chain.
struct Frame {
    const UserType* type;
    const UserTypeList* next;
    int steps;
};

// The chains a walk has left to enter an interface, innermost last: a few in the object itself, more in a
// vector made only for a walk that goes deeper.
class Frames {
public:
    bool empty() const { return size_ == 0; }
    void push(const Frame& frame)
    {
        if (size_ < Inline)
            inline_[size_] = frame;
        else
            pushDeeper(frame);
        ++size_;
    }
    Frame pop()
    {
        --size_;
        if (size_ < Inline)
            return inline_[size_];
        Frame frame = deeper_->back();
        deeper_->pop_back();
        return frame;
    }

private:
    [[gnu::noinline]] void pushDeeper(const Frame& frame)
    {
        if (!deeper_)
            deeper_ = std::make_unique<std::vector<Frame>>();
        deeper_->push_back(frame);
    }

    static constexpr size_t Inline = 8;
    Frame inline_[Inline];
    std::unique_ptr<std::vector<Frame>> deeper_;  // the frames past Inline
    size_t size_ = 0;
};

// What a walk beyond the supertype index notes for it to keep: the ScopedTypes looked through, the types
// whose walks have ended without meeting the target and those whose walks are still open. A type's walk
// ends when the chain of super classes it was entered on has been walked with all their interfaces.
struct Notes {
    std::vector<const UserType*> scopes;
    std::vector<const UserType*> apart;  // whose walks ended without target: none derives from it (no cycle)
    std::vector<const UserType*> open;   // whose walks are open, in the order entered
    std::unordered_set<const UserType*> openSet;
    std::vector<size_t> frameStarts;  // for each chain left to enter an interface: where the next one's opened
    bool cycle = false;               // a type was met again while its walk was open

    void enter(const UserType* t)
    {
        open.push_back(t);
        openSet.insert(t);
    }
    // A type met again: on a cycle when its walk is still open, and a type whose walk ended then may have
    // missed target only because the walk did not enter that type again.
    void metAgain(const UserType* t)
    {
        if (openSet.count(t) != 0)
            cycle = true;
    }
    // The innermost chain's walk has ended: its types derive from nothing the walk has not met.
    void endChain()
    {
        for (size_t i = frameStarts.back(); i < open.size(); ++i) {
            openSet.erase(open[i]);
            apart.push_back(open[i]);
        }
        open.resize(frameStarts.back());
        frameStarts.pop_back();
    }
};

// A ScopedType stands for the type it names; with notes, every ScopedType looked through is noted there.
template <bool Noting> const UserType* unscoped(const UserType* t, Notes* notes)
{
    if (!Noting)
        return unscoped(t);
    while (t && t->getCode() == NodeCode::ScopedType) {
        notes->scopes.push_back(t);
        const TypeNode* named = t->getType();
        t = (named && named->isA(UserTypeMeta)) ? static_cast<const UserType*>(named) : nullptr;
    }
    return t;
}

// Depth first from `from`: along its chain of super classes, each type's interfaces (and theirs, and
// their chains) before the type's super class. Returns -1 when the walk ends without meeting target;
// else, when Counting, the hops to it (one per step along a chain and one per interface entered), and 0
// otherwise. The chains left to enter an interface are kept in Frames, not on the call stack, so a
// hierarchy of any depth is walked whole. When Noting, what the walk read and learnt is noted in notes,
// and a type the supertype index keeps apart from target (an earlier walk met all it derives from, and not
// target) is not entered: none of the types it would meet leads to target, so the answer and the hops are
// the same, and many walks below one deep hierarchy walk it once. Not counting, a type kept as deriving
// from target ends the walk as target would.
template <bool Counting, bool Noting = false>
int walk(const UserType* from, const UserType* target, Visited& visited, Notes* notes = nullptr)
{
    const UserType* t = unscoped<Noting>(from, notes);
    if (t == nullptr || !visited.first(t))
        return -1;
    if (isTarget(t, target))
        return 0;
    if (Noting)
        notes->enter(t);
    Frame at{t, t->getImplements(), 0};  // the chain being walked
    Frames left;
    int outer = 0;  // the hops to the first type of at's chain
    for (;;) {
        if (at.next != nullptr) {
            const UserType* named = at.next->getValue();
            at.next = at.next->getNext();
            const UserType* entered = named ? unscoped<Noting>(named, notes) : nullptr;
            if (entered == nullptr)
                continue;
            if (!visited.first(entered)) {
                if (Noting)
                    notes->metAgain(entered);
                continue;
            }
            int hops = Counting ? outer + at.steps + 1 : 0;
            if (isTarget(entered, target))
                return hops;
            if (Noting) {
                int kept = SupertypeIndex::kept(entered, target);
                if (kept == 0)
                    continue;
                if (kept == 1 && !Counting)
                    return 0;
                notes->frameStarts.push_back(notes->open.size());
                notes->enter(entered);
            }
            left.push(at);
            outer = hops;
            at = {entered, entered->getImplements(), 0};
            continue;
        }
        const UserType* up = unscoped<Noting>(at.type->getSuper(), notes);
        if (up != nullptr && visited.first(up)) {
            if (Counting)
                ++at.steps;
            if (isTarget(up, target))
                return outer + at.steps;
            int kept = Noting ? SupertypeIndex::kept(up, target) : -1;
            if (kept == 1 && !Counting)
                return 0;
            if (kept != 0) {
                if (Noting)
                    notes->enter(up);
                at.type = up;
                at.next = up->getImplements();
                continue;
            }
        } else if (Noting && up != nullptr) {
            notes->metAgain(up);
        }
        if (left.empty())
            return -1;
        if (Noting)
            notes->endChain();
        at = left.pop();
        if (Counting)
            outer -= at.steps + 1;
    }
}

// A walk beyond the supertype index: the whole walk answers, and its answer is kept for the next time with
// what it learnt of the types it met.
template <bool Counting> [[gnu::noinline]] int walkAndKeep(const UserType* from, const UserType* target)
{
    uint64_t changes = SupertypeIndex::changesSeen();
    Visited visited;
    Notes notes;
    int found = walk<Counting, true>(from, target, visited, &notes);
    std::vector<const UserType*>& read = notes.scopes;
    visited.appendTo(read);
    if (found < 0 || notes.cycle)
        notes.apart.clear();
    if (found < 0)
        notes.open.clear();
    SupertypeIndex::keepWalked(unscoped(from), target, found >= 0, read, notes.apart, notes.open, changes);
    return found;
}

const UserType* targetType(const UserType* other) { return other ? unscoped(other->getBaseType()) : nullptr; }

}  // namespace

bool UserType::derivesFrom(const UserType* other) const
{
    const UserType* target = targetType(other);
    const UserType* from = unscoped(this);
    if (!target || !from)
        return false;
    int indexed = SupertypeIndex::derives(from, target, false);
    if (indexed >= 0)
        return indexed == 1;
    Visited shortWalk(ShortWalk);
    if (walk<false>(from, target, shortWalk) >= 0)
        return true;
    if (!shortWalk.exhausted())
        return false;
    indexed = SupertypeIndex::derives(from, target, true);
    if (indexed >= 0)
        return indexed == 1;
    return walkAndKeep<false>(from, target) >= 0;
}

int UserType::_derivesFromWithCount(const UserType* other) const
{
    const UserType* target = targetType(other);
    if (!target)
        return -1;
    Visited shortWalk(ShortWalk);
    int hops = walk<true>(this, target, shortWalk);
    if (hops >= 0 || !shortWalk.exhausted())
        return hops;
    return walkAndKeep<true>(this, target);
}

// ---------------------------------------------------------------------------------------------------------
// The resolver replaces every UnresolvedUserType; asking one about its class is an internal slip.

void UnresolvedUserType::visit(AbstractVisitor& v) { v.visitUnresolvedUserType(this); }

#define BM_UNRESOLVED_HIT() Firewall::hit(__FILE__, __LINE__, __func__)

bool UnresolvedUserType::isInterface() const
{
    BM_UNRESOLVED_HIT();
    return false;
}
NodeList* UnresolvedUserType::getFields()
{
    BM_UNRESOLVED_HIT();
    return nullptr;
}
const NodeList* UnresolvedUserType::getFields() const
{
    BM_UNRESOLVED_HIT();
    return nullptr;
}
UserTypeList* UnresolvedUserType::getImplements()
{
    BM_UNRESOLVED_HIT();
    return nullptr;
}
const UserTypeList* UnresolvedUserType::getImplements() const
{
    BM_UNRESOLVED_HIT();
    return nullptr;
}
UserType* UnresolvedUserType::getSuper()
{
    BM_UNRESOLVED_HIT();
    return nullptr;
}
const UserType* UnresolvedUserType::getSuper() const
{
    BM_UNRESOLVED_HIT();
    return nullptr;
}
const Identifier* UnresolvedUserType::getTypeId() const
{
    BM_UNRESOLVED_HIT();
    return name_;
}
bool UnresolvedUserType::hasModifier(JavaModifiers::Modifier) const
{
    BM_UNRESOLVED_HIT();
    return false;
}
void UnresolvedUserType::setModifier(JavaModifiers modifiers)
{
    BM_UNRESOLVED_HIT();
    modifiers_ = modifiers;
}
void UnresolvedUserType::setModifier(JavaModifiers::Modifier m)
{
    BM_UNRESOLVED_HIT();
    modifiers_.setModifier(m);
}
JavaModifiers UnresolvedUserType::getModifiers() const
{
    BM_UNRESOLVED_HIT();
    return modifiers_;
}

#undef BM_UNRESOLVED_HIT

// ---------------------------------------------------------------------------------------------------------
// ScopedType delegates to the type it names; without one it answers like an empty type.

void ScopedType::visit(AbstractVisitor& v) { v.visitScopedType(this); }

bool ScopedType::isInterface() const { return specificType_ && specificType_->isInterface(); }
NodeList* ScopedType::getFields() { return specificType_ ? specificType_->getFields() : nullptr; }
const NodeList* ScopedType::getFields() const { return specificType_ ? specificType_->getFields() : nullptr; }
UserTypeList* ScopedType::getImplements() { return specificType_ ? specificType_->getImplements() : nullptr; }
const UserTypeList* ScopedType::getImplements() const
{
    return specificType_ ? specificType_->getImplements() : nullptr;
}

UserType* ScopedType::unwrapChain(UserType* type)
{
    // A chain that closes on itself (a broken tree) names no type.
    ChainGuard<UserType> guard;
    while (type != nullptr && type->getCode() == NodeCode::ScopedType) {
        if (!guard.next(type))
            return nullptr;
        type = static_cast<ScopedType*>(type)->getSpecificType();
    }
    return type;
}

bool ScopedType::loops(UserType* type)
{
    ChainGuard<UserType> guard;
    for (; type != nullptr && type->getCode() == NodeCode::ScopedType;
         type = static_cast<ScopedType*>(type)->getSpecificType())
        if (!guard.next(type))
            return true;
    return false;
}

void ScopedType::setSpecificType(NamedUserType* type)
{
    if (type != specificType_) {
        AbstractInterface::typeNameBound(this);
        SupertypeIndex::headerChanged(this);
    }
    specificType_ = type;
}
void ScopedType::lookup(const Identifier* name, LookupClient& client)
{
    if (specificType_)
        specificType_->lookup(name, client);
}
PackageDecl* ScopedType::getPackage() { return specificType_ ? specificType_->getPackage() : nullptr; }
const PackageDecl* ScopedType::getPackage() const { return specificType_ ? specificType_->getPackage() : nullptr; }
const Identifier* ScopedType::getTypeId() const { return specificType_ ? specificType_->getId() : nullptr; }
bool ScopedType::hasModifier(JavaModifiers::Modifier m) const { return specificType_ && specificType_->hasModifier(m); }
void ScopedType::setModifier(JavaModifiers modifiers)
{
    if (specificType_)
        specificType_->setModifier(modifiers);
}
void ScopedType::setModifier(JavaModifiers::Modifier m)
{
    if (specificType_)
        specificType_->setModifier(m);
}
JavaModifiers ScopedType::getModifiers() const
{
    return specificType_ ? specificType_->getModifiers() : JavaModifiers();
}

// ---------------------------------------------------------------------------------------------------------

constinit NullType NullType::_theNullType;
NullType* const NullType::theNullType = &NullType::_theNullType;

void NullType::visit(AbstractVisitor& v) { v.visitNullType(this); }

const Identifier* NullType::getTypeId() const { return Identifier::create(L"", false); }

BM_ASSERT_NODE_SIZE(UnresolvedUserType);
BM_ASSERT_NODE_SIZE(ScopedType);
