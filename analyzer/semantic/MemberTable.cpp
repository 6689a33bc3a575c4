// MemberTable: per type and name, the field and the member type a class or interface has, its own or
// inherited, worked out once from its super types' answers; and per class and name, the field in scope.
#include "MemberTable.h"

#include "AbstractInterface.h"
#include "DeclNode.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "MemberAccess.h"
#include "NodeCodes.h"
#include "NodeList.h"
#include "RemoteUserType.h"
#include "UserType.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

bool isSource(const UserType* type)
{
    int code = type->getCode();
    return code == NodeCode::LocalClass || code == NodeCode::LocalInterface;
}

// Keeps the first member class or interface.
class FindMemberType : public FindFirst {
public:
    bool _look(Node* candidate) override
    {
        int code = candidate != nullptr ? candidate->getCode() : -1;
        return (code == NodeCode::LocalClass || code == NodeCode::LocalInterface) && keep(candidate);
    }
    bool takesFields() const override { return false; }
};

// What sub has of the name through its super type super, which has found: found when sub inherits it
// (MemberAccess), else what sub reaches in super's hierarchy past it (a member super's interfaces declare).
Node* inheritedThrough(UserType* sub, UserType* super, Node* found, const Identifier* id, bool field)
{
    if (found == nullptr || MemberAccess::inherits(sub, super, found))
        return found;
    return MemberAccess::reachedMember(sub, id, field ? MemberAccess::Kind::Field : MemberAccess::Kind::Type, sub,
                                       super);
}

FieldDecl* asField(Node* node)
{
    return node != nullptr && node->getCode() == NodeCode::FieldDecl ? static_cast<FieldDecl*>(node) : nullptr;
}

}  // namespace

MemberTable::MemberTable() { HierarchyNames::listen(this); }

MemberTable::~MemberTable() { HierarchyNames::stopListening(this); }

MemberTable& MemberTable::operator=(MemberTable&& other) noexcept
{
    forgetAll();
    other.forgetAll();
    drops_ = 0;
    other.drops_ = 0;
    return *this;
}

FieldDecl* MemberTable::field(UserType* type, const Identifier* id) { return asField(answer(type, id, FieldKind)); }

Node* MemberTable::memberType(UserType* type, const Identifier* id) { return answer(type, id, TypeKind); }

bool MemberTable::hierarchyRead(UserType* type) { return HierarchyNames::hierarchyRead(type); }

Node** MemberTable::kept(const void* type, uintptr_t key)
{
    auto answers = answers_.find(type);
    if (answers == answers_.end())
        return nullptr;
    auto found = answers->second.find(key);
    return found != answers->second.end() ? &found->second : nullptr;
}

void MemberTable::keep(const void* type, uintptr_t key, Node* node)
{
    // The tables are made at the size a program of a few thousand classes needs: growing them step by step
    // would leave their old arrays to the allocator, in pieces the rest of the run then sorts through.
    if (answers_.empty()) {
        answers_.reserve(TypesAtFirst);
        inScope_.reserve(TypesAtFirst);
        readers_.reserve(TypesAtFirst);
    }
    if (answers_[type].emplace(key, node).second)
        ++size_;
}

Node* MemberTable::ownMember(UserType* type, const Identifier* id, Kind kind)
{
    auto* declaring = static_cast<AbstractInterface*>(type);
    if (kind == FieldKind) {
        FindFieldOnly field;
        declaring->offerNamedMembers(id, field);
        return field.node();
    }
    FindMemberType member;
    declaring->offerNamedMembers(id, member);
    return member.node();
}

Node* MemberTable::classFileAnswer(UserType* type, const Identifier* id, Kind kind)
{
    int code = type->getCode();
    bool classFile = code == NodeCode::RemoteUserType || code == NodeCode::EcmaObjectType;
    if (!classFile)
        return nullptr;  // a type name still unbound has no members
    uintptr_t key = keyOf(id, kind);
    if (Node** known = kept(type, key))
        return *known;
    ++busy_;
    unsigned long cut = AbstractInterface::cutLookups();
    Node* found = nullptr;
    if (kind == FieldKind) {
        // What the class file has, its own or inherited through its super types (MemberAccess).
        found = MemberAccess::reachedMember(type, id, MemberAccess::Kind::Field, type);
    } else {
        FindType member;
        type->lookup(id, member);
        found = member.node();
        int foundCode = found != nullptr ? found->getCode() : -1;
        if (foundCode != NodeCode::LocalClass && foundCode != NodeCode::LocalInterface &&
            foundCode != NodeCode::RemoteUserType && foundCode != NodeCode::EcmaObjectType)
            found = nullptr;
        // A class file's member type is the class file Outer$id; only names some class file's member class
        // has are looked for: most names have none.
        if (found == nullptr && id->namesMemberType())
            found = MemberAccess::reachedMember(type, id, MemberAccess::Kind::Type, type);
    }
    // A walk cut short (too deep, over budget) is not an answer to keep. A kept one is dropped when the class
    // file, one of its super types or their packages change.
    if (AbstractInterface::cutLookups() == cut) {
        HierarchyNames::watchClassFile(type);
        keep(type, key, found);
    }
    --busy_;
    settle();
    return found;
}

Node* MemberTable::classFilesAnswer(UserType* type, const Identifier* id, Kind kind)
{
    HierarchyNames::Roots roots = HierarchyNames::roots(type);
    if (roots == nullptr)
        return nullptr;
    for (const HierarchyNames::Root& root : *roots) {
        // Most names asked are type names that no field bears: once the class file's hierarchy is read, it
        // has no field of the name, and no answer is worked out nor kept.
        if (kind == FieldKind && !id->namesField() && HierarchyNames::hierarchyRead(root.type))
            continue;
        Node* found = classFileAnswer(root.type, id, kind);
        if (found != nullptr && root.fromSuper && !MemberAccess::reaches(found, nullptr, type, type))
            found = MemberAccess::reachedMember(
                type, id, kind == FieldKind ? MemberAccess::Kind::Field : MemberAccess::Kind::Type, type, root.type);
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

Node* MemberTable::answer(UserType* type, const Identifier* id, Kind kind)
{
    type = ScopedType::standsFor(type);
    if (type == nullptr || id == nullptr)
        return nullptr;
    settle();
    if (!isSource(type))
        return classFileAnswer(type, id, kind);
    uintptr_t key = keyOf(id, kind);
    if (Node** known = kept(type, key))
        return *known;
    uint8_t held = kind == FieldKind ? HierarchyNames::FieldKind : HierarchyNames::TypeKind;
    // Depth first over the super types that have no answer yet, each worked out once its own super types
    // are: an explicit stack, so that a chain of many thousand classes needs no deep recursion. A type whose
    // source super types declare no member of the name is answered by its class files, and its answer is
    // not kept: no answer is kept for a type whose hierarchy does not hold the name (HierarchyNames). Drops
    // told meanwhile are applied once the answers are kept.
    ++busy_;
    // The walk's lists, kept for the next walk when this is the outermost one.
    bool outermost = !walking_;
    walking_ = true;
    std::vector<Step> ownWork;
    std::vector<std::pair<const UserType*, Node*>> ownUnkept;
    std::vector<Step>& work = outermost ? work_ : ownWork;
    std::vector<std::pair<const UserType*, Node*>>& unkept = outermost ? unkept_ : ownUnkept;  // not kept
    work.clear();
    unkept.clear();
    work.push_back(Step{type});
    // The types on the walk, to meet a cycle of super types in broken input: the stack itself while it is
    // short, a set beside it once it is long.
    std::unordered_set<const UserType*> onLongWalk;
    auto onWalk = [&](const UserType* t) {
        if (work.size() <= 32)
            return std::any_of(work.begin(), work.end(), [&](const Step& each) { return each.type == t; });
        if (onLongWalk.empty())
            for (const Step& each : work)
                onLongWalk.insert(each.type);
        return onLongWalk.count(t) != 0;
    };
    bool regular = true;
    Node* top = nullptr;
    while (!work.empty()) {
        Step& step = work.back();
        if (!step.started) {
            step.started = true;
            step.result = ownMember(step.type, id, kind);
            if (step.result != nullptr) {
                HierarchyNames::roots(step.type);  // known there, so that a change of its members drops this
                step.done = true;
            } else if ((HierarchyNames::inheritedKinds(step.type, id) & held) == 0) {
                step.result = classFilesAnswer(step.type, id, kind);
                step.keep = false;
                step.done = true;
            } else {
                // The super class first, then the interfaces in the order they are named.
                step.super = step.type->getCode() == NodeCode::LocalClass ? step.type->getSuper() : nullptr;
                step.next = static_cast<AbstractInterface*>(step.type)->getImplements();
                step.superPending = true;
            }
        }
        UserType* pending = nullptr;
        bool pendingSeeks = true;
        while (!step.done && pending == nullptr) {
            UserType* next = nullptr;
            bool fromSuper = false;
            if (step.superPending) {
                step.superPending = false;
                next = step.super;
                fromSuper = true;
            } else if (step.next != nullptr) {
                next = step.next->getValue();
                step.next = step.next->getNext();
            } else {
                step.done = true;
                break;
            }
            next = ScopedType::standsFor(next);
            if (next == nullptr || next == step.type)
                continue;
            Node* found = nullptr;
            if (!isSource(next)) {
                found = classFileAnswer(next, id, kind);
            } else if (Node** known = kept(next, key)) {
                found = *known;
            } else if (auto walked = std::find_if(unkept.begin(), unkept.end(),
                                                  [&](const auto& each) { return each.first == next; });
                       walked != unkept.end()) {
                found = walked->second;
            } else if (!onWalk(next)) {
                // Up a chain of super classes, the nearest class that declares the name has the answer, unless
                // its member is a private field: the classes between have none of their own, and their
                // interfaces come after it. Only on a walk that met no class through an interface (broken
                // input), whose classes are then all on the super class's chain.
                if (fromSuper && regular && step.seekDeclarer && next->getCode() == NodeCode::LocalClass) {
                    found = nearestInherited(step.type, next, id, kind);
                    pendingSeeks = false;
                } else {
                    pendingSeeks = !fromSuper || step.seekDeclarer;
                }
                if (found == nullptr) {
                    pending = next;
                    step.waitingOnSuper = fromSuper;
                    regular = regular && (fromSuper || next->getCode() != NodeCode::LocalClass);
                }
            }
            // (one on the walk is on a cycle of super types in broken input: nothing there)
            if (fromSuper)
                found = inheritedThrough(step.type, next, found, id, kind == FieldKind);
            if (found != nullptr) {
                step.result = found;
                step.done = true;
            }
        }
        if (pending != nullptr) {
            if (!onLongWalk.empty())
                onLongWalk.insert(pending);
            work.push_back(Step{pending});
            work.back().seekDeclarer = pendingSeeks;
            continue;
        }
        Step finished = step;
        work.pop_back();
        if (finished.keep)
            keep(finished.type, key, finished.result);
        else
            unkept.emplace_back(finished.type, finished.result);
        if (finished.type == type)
            top = finished.result;
        if (!work.empty()) {
            Step& below = work.back();
            Node* result = finished.result;
            if (below.waitingOnSuper)
                result = inheritedThrough(below.type, finished.type, result, id, kind == FieldKind);
            if (result != nullptr) {
                below.result = result;
                below.done = true;
            }
        }
    }
    if (outermost)
        walking_ = false;
    --busy_;
    settle();
    return top;
}

Node* MemberTable::nearestInherited(UserType* sub, UserType* super, const Identifier* id, Kind kind)
{
    // The first few classes are looked at one by one: a short chain needs no map.
    constexpr int ClassesLookedAt = 8;
    UserType* met[ClassesLookedAt];
    UserType* current = super;
    for (int i = 0;; ++i) {
        if (current == nullptr || current->getCode() != NodeCode::LocalClass ||
            std::find(met, met + i, current) != met + i)
            return nullptr;  // (a cycle of super classes in broken input: walked as before)
        if (i == ClassesLookedAt)
            break;
        if (Node* own = ownMember(current, id, kind))
            return MemberAccess::reaches(own, current, sub, sub) ? own : nullptr;
        met[i] = current;
        current = ScopedType::standsFor(current->getSuper());
    }
    UserType* declarer = HierarchyNames::nearestDeclarer(current, id, kind == TypeKind);
    Node* own = declarer != nullptr ? ownMember(declarer, id, kind) : nullptr;
    return own != nullptr && MemberAccess::reaches(own, declarer, sub, sub) ? own : nullptr;
}

FieldDecl* MemberTable::fieldInScope(UserType* current, const Identifier* id)
{
    if (current == nullptr || id == nullptr)
        return nullptr;
    settle();
    auto known = inScope_.find(current);
    if (known != inScope_.end()) {
        if (known->second.aroundRead && !id->namesField())
            return nullptr;
        if (auto found = known->second.fields.find(id); found != known->second.fields.end())
            return found->second;
    }
    // A member type (own, inherited, or of a class around) does not hide a field of its name further out:
    // the fields are sought on their own, class by class outwards, each with its own and inherited ones.
    ++busy_;
    // The classes read, outwards (the list is kept for the next question).
    bool outermost = !reading_;
    reading_ = true;
    std::vector<const void*> ownRead;
    std::vector<const void*>& read = outermost ? read_ : ownRead;
    read.clear();
    FieldDecl* found = nullptr;
    bool aroundRead = false;
    if (!id->namesField() && (known == inScope_.end() || !known->second.aroundRead)) {
        // No field bears the name: none is in scope once every hierarchy around is read, which is kept
        // for the class (and dropped with its answers), so that the next such name is one look.
        aroundRead = true;
        UserType* scope = current;
        for (int depth = 0; aroundRead && scope != nullptr && isSource(scope) && depth < 4096; ++depth) {
            aroundRead = HierarchyNames::hierarchyRead(scope);
            read.push_back(scope);
            AbstractInterface* outer = static_cast<AbstractInterface*>(scope)->outerType();
            scope = outer != scope ? outer : nullptr;
        }
    }
    if (aroundRead) {
        InScope& entry = inScope_[current];
        entry.aroundRead = true;
        noteReaders(entry, current, read);
    } else {
        read.clear();
        UserType* scope = current;
        for (int depth = 0; found == nullptr && scope != nullptr && isSource(scope) && depth < 4096; ++depth) {
            found = field(scope, id);
            read.push_back(scope);
            AbstractInterface* outer = static_cast<AbstractInterface*>(scope)->outerType();
            scope = outer != scope ? outer : nullptr;
        }
        InScope& entry = inScope_[current];
        entry.fields.emplace(id, found);
        noteReaders(entry, current, read);
    }
    if (outermost)
        reading_ = false;
    --busy_;
    settle();
    return found;
}

void MemberTable::noteReaders(InScope& entry, const void* current, const std::vector<const void*>& read)
{
    // Each class read learns once that current's answers read it: a drop of any of them drops current's.
    for (size_t i = entry.noted; i < read.size(); ++i)
        readers_[read[i]].push_back(current);
    entry.noted = std::max(entry.noted, read.size());
}

void MemberTable::dropped(const void* key)
{
    if (busy_ > 0)
        pending_.push_back(key);
    else
        forget(key);
}

void MemberTable::droppedAll()
{
    if (busy_ > 0)
        pendingAll_ = true;
    else
        forgetAll();
}

void MemberTable::settlePending()
{
    if (pendingAll_) {
        pendingAll_ = false;
        pending_.clear();
        forgetAll();
        return;
    }
    while (!pending_.empty()) {
        const void* key = pending_.back();
        pending_.pop_back();
        forget(key);
    }
}

void MemberTable::forget(const void* key)
{
    ++drops_;
    if (auto found = answers_.find(key); found != answers_.end()) {
        size_ -= found->second.size();
        answers_.erase(found);
    }
    if (auto found = readers_.find(key); found != readers_.end()) {
        std::vector<const void*> readers = std::move(found->second);
        readers_.erase(found);
        for (const void* reader : readers)
            inScope_.erase(reader);
    }
}

void MemberTable::forgetAll()
{
    pendingAll_ = false;
    pending_.clear();
    if (answers_.empty() && inScope_.empty() && readers_.empty())
        return;
    ++drops_;
    // Fresh tables: clearing one would sweep every bucket it ever grew to.
    decltype(answers_)().swap(answers_);
    decltype(inScope_)().swap(inScope_);
    decltype(readers_)().swap(readers_);
    size_ = 0;
}
