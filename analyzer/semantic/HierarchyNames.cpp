// HierarchyNames: walks of a source type's super types, one look per type, with jumps along chains of super
// classes; per source type a record of its place in the hierarchy, per class file what it offers.
#include "HierarchyNames.h"

#include "AbstractInterface.h"
#include "ChainGuard.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "NearestDeclarers.h"
#include "NodeCodes.h"
#include "NodeList.h"
#include "PackageDecl.h"
#include "ParseTreeComponent.h"
#include "RemoteUserType.h"
#include "TypesMet.h"
#include "UserType.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

bool sourceCode(int code) { return code == NodeCode::LocalClass || code == NodeCode::LocalInterface; }
bool classFileCode(int code) { return code == NodeCode::RemoteUserType || code == NodeCode::EcmaObjectType; }

// Is offered anything at all (constructors: a constructor too).
class Probe : public LookupClient {
public:
    explicit Probe(bool constructors = true) : constructors_(constructors) { }
    bool _look(Node* candidate) override
    {
        if (candidate != nullptr && (constructors_ || !isConstructor(candidate)))
            found = true;
        return found;
    }
    bool found = false;

private:
    static bool isConstructor(const Node* member)
    {
        int code = member->getCode();
        return code == NodeCode::ExplicitConstructorDecl || code == NodeCode::ImplicitConstructorDecl;
    }
    bool constructors_;
};

// Whether the source type t declares a member named id or, with constructors, bears the name itself (its
// constructors do).
bool ownOffers(UserType* t, const Identifier* id, bool constructors)
{
    if (constructors && t->getId() == id)
        return true;
    Probe probe(constructors);
    static_cast<AbstractInterface*>(t)->offerNamedMembers(id, probe);
    return probe.found;
}

class Index {
public:
    // The tables are made at the size a large program needs: growing them step by step would leave their
    // old arrays to the allocator, in pieces the rest of the run then has to sort through.
    Index()
    {
        entries_.reserve(1 << 13);
        memberTypesOf_.reserve(1 << 12);
    }

    // What is kept about a source type's place in the hierarchy, worked out from its super types' records.
    // Whether the class files of a hierarchy name no source type (classFilesApart): not known yet, worked out
    // (yes, no), or being worked out (a cycle met again says no).
    enum class Apart : uint8_t { Unknown, Yes, No, Working };
    struct Record {
        uint64_t serial = 0;
        bool building = false;
        bool read = false;        // every class file of the hierarchy read (kept once true)
        bool aroundRead = false;  // the same for the type and every type around it (kept once true)
        // The last class up the chain from the type (a class) that lies, as every class between, in its package.
        UserType* packageTop = nullptr;
        // A super type met on a cycle, a class named where an interface stands, a name bound through too many
        // scoped names: only a walk tells what the type inherits.
        bool irregular = false;
        // The answers that took a long walk, by name and question (answerKey).
        std::unordered_map<uintptr_t, void*> answers;
        bool aroundNoted = false;  // registered below the type around it, as each type around below its own
        // The first type around this one of which a question about a name holds (firstAround), by name and
        // question; made when first asked.
        std::unique_ptr<std::unordered_map<uintptr_t, UserType*>> around;
        Apart apart = Apart::Unknown;  // whether the class files above name no source type (classFilesApart)
        // Numbered as made, each record after those of its super types: a type's number is above those of the
        // source types of its hierarchy, and lowest is the least of them (its own included). A type above
        // another has a lower number and a lowest no lower.
        uint64_t rank = 0;
        uint64_t lowest = 0;
        // The longest way up from the type through source types: a type above another has a lower level.
        uint32_t level = 0;
    };

    static uintptr_t answerKey(const Identifier* id, unsigned question)
    {
        return reinterpret_cast<uintptr_t>(id) | question;
    }
    static HierarchyNames::AnswerMark mark() { return {HierarchyNames::changesSoFar, AbstractInterface::cutLookups()}; }
    // The record of the source type t (unwrapped) where answers can be kept: none for an irregular one.
    Record* answersOf(UserType* t)
    {
        Record* record = recordOf(t);
        return record != nullptr && !record->irregular ? record : nullptr;
    }
    bool keptAnswer(UserType* type, const Identifier* id, unsigned question, void*& answer)
    {
        UserType* t = ScopedType::standsFor(type);
        if (t == nullptr || id == nullptr || !sourceCode(t->getCode()))
            return false;
        sync();
        Record* record = findRecord(t);  // (none made: a type without one has nothing kept)
        if (record == nullptr || record->answers.empty())
            return false;
        auto known = record->answers.find(answerKey(id, question));
        if (known == record->answers.end())
            return false;
        answer = known->second;
        return true;
    }
    void keepAnswer(UserType* type, const Identifier* id, unsigned question, void* answer,
                    const HierarchyNames::AnswerMark& since)
    {
        UserType* t = ScopedType::standsFor(type);
        if (t == nullptr || id == nullptr || !sourceCode(t->getCode()) || since.cuts != AbstractInterface::cutLookups())
            return;
        sync();
        if (since.changes != HierarchyNames::changesSoFar)
            return;  // something it read may have changed meanwhile
        if (Record* record = answersOf(t))
            record->answers.emplace(answerKey(id, question), answer);
    }

    // The record of the source type t (unwrapped), worked out now when there is none; null while t is being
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
        // The source types above not yet known read, each once, and the class files they reach: a yes is
        // kept for each, so that a chain is walked once, not once per class.
        std::vector<UserType*> pending{t};
        std::vector<UserType*> walked;
        TypesMet met;
        met.add(t);
        while (!pending.empty()) {
            UserType* current = pending.back();
            pending.pop_back();
            walked.push_back(current);
            for (const Parent& parent : parentsOf(current)) {
                UserType* above = parent.type;
                if (above == nullptr)
                    continue;
                int code = above->getCode();
                if (sourceCode(code)) {
                    Record* theirs = findRecord(above);
                    if ((theirs == nullptr || !theirs->read) && met.add(above))
                        pending.push_back(above);
                } else if (classFileCode(code) && !classFileRead(above)) {
                    return false;
                }
            }
        }
        for (UserType* each : walked)
            if (Record* again = findRecord(each))
                again->read = true;
        return true;
    }

    bool mayReach(UserType* fromType, UserType* targetType)
    {
        UserType* from = ScopedType::standsFor(fromType);
        UserType* target = ScopedType::standsFor(targetType);
        if (from == nullptr || target == nullptr || from == target || !sourceCode(from->getCode()) ||
            !sourceCode(target->getCode()) || busy_ > 0)
            return true;
        if (!classFilesApart(from))
            return true;
        // A path from from up to target passes source types only, each with a record made before the record of
        // the type below it (those of from's hierarchy are made with from's): target has a record, numbered
        // below from's, with a lowest no lower and a lower level, and so has each type on the way.
        const Record* mine = findRecord(from);
        const Record* theirs = findRecord(target);
        auto between = [&](const Record* record) {
            return record != nullptr && !record->building && record->rank < mine->rank &&
                   record->lowest >= mine->lowest && record->level < mine->level;
        };
        if (mine == nullptr || !between(theirs))
            return false;
        // from's record, and that of each type on such a path, is registered below the type's super types: a
        // look a few steps down from target, through the types that can lie between, tells whether from is
        // among them (a type registered below a type around it is looked at too, in vain).
        constexpr size_t StepsBelow = 64;
        std::vector<const void*> pending{target};
        std::vector<const void*> met{target};
        size_t steps = 0;
        for (size_t next = 0; next < pending.size(); ++next) {
            auto found = entries_.find(pending[next]);
            if (found == entries_.end())
                continue;
            for (const Dependent& dependent : found->second.below) {
                if (++steps > StepsBelow)
                    return below(target, theirs->rank).count(from) != 0 || mine->rank > below_.madeAt;
                if (!alive(dependent) || std::find(met.begin(), met.end(), dependent.key) != met.end())
                    continue;
                if (dependent.key == from)
                    return true;
                if (!between(findRecord(dependent.key)))
                    continue;
                met.push_back(dependent.key);
                pending.push_back(dependent.key);
            }
        }
        return false;
    }

    // Every type registered below target, transitively, whose record rank is rank: worked out whole and kept
    // for the last target asked (one set, which a later question about another target replaces). A type whose
    // record is older than the set and lies below target is in it: a change on its way up to target would have
    // made its record again.
    const std::unordered_set<const void*>& below(const void* target, uint64_t rank)
    {
        if (below_.target == target && below_.rank == rank)
            return below_.types;
        below_.target = target;
        below_.rank = rank;
        below_.madeAt = ranks_;
        std::unordered_set<const void*>().swap(below_.types);
        std::vector<const void*> pending{target};
        while (!pending.empty()) {
            const void* key = pending.back();
            pending.pop_back();
            auto found = entries_.find(key);
            if (found == entries_.end())
                continue;
            for (const Dependent& dependent : found->second.below)
                if (alive(dependent) && below_.types.insert(dependent.key).second)
                    pending.push_back(dependent.key);
        }
        return below_.types;
    }

    // Whether no class file of the hierarchy of t (a source type) names a source type, each of them watched, so
    // that a change above one drops t's record: then a path from t up to a source type passes source types only.
    // Worked out once for each type of the hierarchy, after its super types (depth first, with an explicit
    // stack), and kept in its record, which goes when a type above changes. No where only a walk tells (an
    // irregular record, a cycle).
    bool classFilesApart(UserType* t)
    {
        Record* record = recordOf(t);
        if (record == nullptr || record->irregular)
            return false;
        if (record->apart != Apart::Unknown)
            return record->apart == Apart::Yes;
        ++busy_;
        struct Step {
            UserType* type;
            std::vector<UserType*> parents;
            size_t next;
            bool apart;
        };
        auto parentsAbove = [&](UserType* type) {
            std::vector<UserType*> parents;
            if (sourceCode(type->getCode())) {
                for (const Parent& parent : parentsOf(type))
                    if (parent.type != nullptr)
                        parents.push_back(parent.type);
            } else {
                watch(type);
                if (UserType* super = ScopedType::standsFor(type->getSuper()))
                    parents.push_back(super);
                for (UserTypeList* cell = type->getImplements(); cell != nullptr; cell = cell->getNext())
                    if (UserType* above = ScopedType::standsFor(cell->getValue()))
                        parents.push_back(above);
            }
            return parents;
        };
        auto stateOf = [&](UserType* type) -> Apart* {
            int code = type->getCode();
            if (sourceCode(code)) {
                Record* theirs = recordOf(type);
                return theirs != nullptr && !theirs->irregular ? &theirs->apart : nullptr;
            }
            return classFileCode(code) ? &classFile(type).apart : nullptr;
        };
        std::vector<Step> work;
        record->apart = Apart::Working;
        work.push_back(Step{t, parentsAbove(t), 0, true});
        while (!work.empty()) {
            Step& step = work.back();
            if (step.next < step.parents.size() && step.apart) {
                UserType* above = step.parents[step.next++];
                int code = above->getCode();
                if (!sourceCode(code) && !classFileCode(code))
                    continue;  // a type name not bound: nothing above it
                if (sourceCode(code) && !sourceCode(step.type->getCode())) {
                    step.apart = false;  // a class file naming a source type
                    continue;
                }
                Apart* state = stateOf(above);
                if (state == nullptr || *state == Apart::No || *state == Apart::Working) {
                    step.apart = false;
                } else if (*state == Apart::Unknown) {
                    *state = Apart::Working;
                    work.push_back(Step{above, parentsAbove(above), 0, true});
                }
                continue;
            }
            bool apart = step.apart;
            if (Apart* state = stateOf(step.type))
                *state = apart ? Apart::Yes : Apart::No;
            work.pop_back();
            if (!work.empty() && !apart)
                work.back().apart = false;
        }
        bool apart = record->apart == Apart::Yes;
        --busy_;
        applyPending();
        return apart;
    }

    bool aroundRead(UserType* type)
    {
        UserType* t = ScopedType::standsFor(type);
        if (t == nullptr || !sourceCode(t->getCode()))
            return hierarchyRead(t);
        // Outwards to the first type known read with the types around it; each type met then knows it too, and
        // is registered below the type around it, so that a change there drops what it knows.
        std::vector<UserType*> met;
        ChainGuard<UserType> guard;
        for (UserType* scope = t; scope != nullptr && sourceCode(scope->getCode()) && guard.next(scope);) {
            Record* record = recordOf(scope);
            if (record != nullptr && record->aroundRead)
                break;
            if (!hierarchyRead(scope))
                return false;
            met.push_back(scope);
            AbstractInterface* outer = static_cast<AbstractInterface*>(scope)->outerType();
            scope = outer != scope ? outer : nullptr;
        }
        for (UserType* each : met) {
            Record* record = findRecord(each);
            if (record == nullptr)
                continue;
            record->aroundRead = true;
            AbstractInterface* outer = static_cast<AbstractInterface*>(each)->outerType();
            if (outer != nullptr && outer != each)
                note(outer, each, record->serial);
        }
        return true;
    }

    UserType* packageTop(UserType* type)
    {
        UserType* t = ScopedType::standsFor(type);
        if (t == nullptr || t->getCode() != NodeCode::LocalClass)
            return nullptr;
        Record* record = recordOf(t);
        if (record == nullptr || record->irregular)
            return nullptr;
        if (record->packageTop != nullptr)
            return record->packageTop;
        // Up to a class that knows its top, each class met then knowing it too: a chain is walked once.
        std::vector<UserType*> walked;
        UserType* top = t;
        for (UserType* current = t;;) {
            walked.push_back(current);
            top = current;
            UserType* super = ScopedType::standsFor(current->getSuper());
            if (super == nullptr || super == current || super->getCode() != NodeCode::LocalClass ||
                !samePackageName(super->getPackage(), t->getPackage()))
                break;
            if (const Record* theirs = findRecord(super); theirs != nullptr && theirs->packageTop != nullptr) {
                top = theirs->packageTop;
                break;
            }
            current = super;
        }
        for (UserType* each : walked)
            if (Record* again = findRecord(each))
                again->packageTop = top;
        return top;
    }

    bool mayOffer(UserType* type, const Identifier* id)
    {
        UserType* t = ScopedType::standsFor(type);
        if (t == nullptr || id == nullptr)
            return false;
        int code = t->getCode();
        if (classFileCode(code)) {
            sync();
            return classFileOffers(t, id, true);
        }
        if (!sourceCode(code))
            return true;
        if (UserType* super = classFileSuper(t)) {
            sync();
            return ownOffers(t, id, true) || classFileOffers(super, id, true);
        }
        Record* record = recordOf(t);
        if (record == nullptr || record->irregular)
            return true;
        return keptOffers(t, *record, id, MayOfferQuestion, [&] { return offersInHierarchy(t, id, true, true, true); });
    }

    bool mayInherit(UserType* type, const Identifier* id, bool types, bool constructors)
    {
        UserType* t = ScopedType::standsFor(type);
        if (t == nullptr || !sourceCode(t->getCode()))
            return true;
        if (id == nullptr)
            return false;  // nothing bears no name: the walks offer nothing
        // A class whose super class and interfaces are all class files (or name no type yet) inherits what those
        // class files offer: one look at each, kept for the class file.
        if (int offers = classFilesOffer(t, id, types); offers >= 0)
            return offers != 0;
        Record* record = recordOf(t);
        if (record == nullptr || record->irregular)
            return true;
        unsigned question = MayInheritQuestion + (types ? 1u : 0u) + (constructors ? 2u : 0u);
        return keptOffers(t, *record, id, question,
                          [&] { return offersInHierarchy(t, id, false, types, constructors); });
    }

    static uintptr_t aroundKey(const Identifier* id, HierarchyNames::Around question)
    {
        return reinterpret_cast<uintptr_t>(id) * 8 + static_cast<uintptr_t>(question);
    }

    HierarchyNames::AroundWalk beginAround(UserType* from)
    {
        HierarchyNames::AroundWalk walk;
        if (from == nullptr || !sourceCode(from->getCode()) || busy_ > 0 || recordOf(from) == nullptr ||
            !noteAround(from))
            return walk;
        const Record* record = findRecord(from);
        if (record == nullptr)
            return walk;
        walk.serial = record->serial;
        walk.drops = drops_;
        walk.cut = AbstractInterface::cutLookups();
        walk.keeps = true;
        return walk;
    }

    bool keptAround(UserType* type, const Identifier* id, HierarchyNames::Around question, UserType*& answer)
    {
        if (type == nullptr || id == nullptr || busy_ > 0)
            return false;
        sync();
        const Record* record = findRecord(type);
        if (record == nullptr || record->around == nullptr)
            return false;
        auto known = record->around->find(aroundKey(id, question));
        if (known == record->around->end())
            return false;
        answer = known->second;
        return true;
    }

    void keepAround(const HierarchyNames::AroundWalk& walk, UserType* from, const Identifier* id,
                    HierarchyNames::Around question, UserType* answer)
    {
        // Kept only when nothing was dropped while the walk ran and no lookup was cut short.
        if (!walk.keeps || drops_ != walk.drops || AbstractInterface::cutLookups() != walk.cut || busy_ > 0)
            return;
        Record* record = findRecord(from);
        if (record == nullptr || record->serial != walk.serial)
            return;
        if (record->around == nullptr)
            record->around = std::make_unique<std::unordered_map<uintptr_t, UserType*>>();
        record->around->emplace(aroundKey(id, question), answer);
    }

    UserType* firstAround(UserType* from, const Identifier* id, HierarchyNames::Around question,
                          HierarchyNames::AroundHolds holds, void* context)
    {
        UserType* kept = nullptr;
        if (keptAround(from, id, question, kept))
            return kept;
        HierarchyNames::AroundWalk walk = beginAround(from);
        UserType* found = walkAround(from, id, question, holds, context, walk.keeps);
        keepAround(walk, from, id, question, found);
        return found;
    }

    // The walk firstAround keeps the answer of: outwards from t, one type at a time, up to a type around that
    // has its answer kept (with useKept: when the types met are registered below one another, as noteAround
    // leaves them, so that a change that drops that answer drops t's too).
    UserType* walkAround(UserType* t, const Identifier* id, HierarchyNames::Around question,
                         HierarchyNames::AroundHolds holds, void* context, bool useKept)
    {
        UserType* kept = nullptr;
        // A chain of types around that closes on itself (broken input) ends where it closes.
        ChainGuard<UserType> guard;
        for (UserType* scope = t; scope != nullptr;) {
            if (useKept && scope != t && keptAround(scope, id, question, kept))
                return kept;
            if (!sourceCode(scope->getCode()) || holds(context, scope, id))
                return scope;
            if (!guard.next(scope))
                return nullptr;
            AbstractInterface* outer = static_cast<AbstractInterface*>(scope)->outerType();
            scope = outer != scope ? outer : nullptr;
        }
        return nullptr;
    }

    // Registers each type from t outwards below the type around it, up to one registered already, so that a
    // change of any type around t drops t's record. False where the records cannot tell (a cycle).
    bool noteAround(UserType* t)
    {
        ChainGuard<UserType> guard;
        for (UserType* scope = t; scope != nullptr && sourceCode(scope->getCode());) {
            Record* record = recordOf(scope);
            if (record == nullptr)
                return false;
            if (record->aroundNoted)
                return true;
            if (!guard.next(scope))
                return false;
            record->aroundNoted = true;
            uint64_t serial = record->serial;
            AbstractInterface* outer = static_cast<AbstractInterface*>(scope)->outerType();
            if (outer == nullptr || outer == scope)
                return true;
            note(outer, scope, serial);
            scope = outer;
        }
        return true;
    }

    // The nearest declarer up the chain of the source class type, or where a walk of its members must look:
    // asked only of a class whose record is kept, so that a change of its chain drops its map with it.
    UserType* nearestDeclarer(UserType* type, const Identifier* id, HierarchyNames::Declared kind)
    {
        UserType* t = mappedClass(type, id);
        using Kind = NearestDeclarers::Declared;
        return t != nullptr ? declarers_.find(t, id,
                                              kind == HierarchyNames::Declared::Field          ? Kind::Field
                                              : kind == HierarchyNames::Declared::MemberType   ? Kind::MemberType
                                              : kind == HierarchyNames::Declared::StaticMethod ? Kind::StaticMethod
                                                                                               : Kind::Other)
                            : nullptr;
    }
    bool chainDepth(UserType* type, uint32_t& depth)
    {
        UserType* t = ScopedType::standsFor(type);
        if (t == nullptr || t->getCode() != NodeCode::LocalClass || busy_ > 0)
            return false;
        Record* record = recordOf(t);
        return record != nullptr && !record->irregular && declarers_.depth(t, depth);
    }
    bool namesAgainBetween(UserType* below, UserType* above)
    {
        UserType* from = ScopedType::standsFor(below);
        UserType* to = ScopedType::standsFor(above);
        return from == nullptr || to == nullptr || declarers_.namesAgainBetween(from, to);
    }
    UserType* walkStop(UserType* type, const Identifier* id)
    {
        UserType* t = mappedClass(type, id);
        return t != nullptr ? declarers_.stop(t, id) : type;
    }
    bool interfaceMayHold(UserType* type, const Identifier* id)
    {
        UserType* t = ScopedType::standsFor(type);
        if (t == nullptr || id == nullptr || t->getCode() != NodeCode::LocalInterface || busy_ > 0)
            return true;
        // Only a line of interfaces each naming one super interface is mapped.
        if (UserTypeList* first = static_cast<AbstractInterface*>(t)->getImplements();
            first != nullptr && first->getNext() != nullptr)
            return true;
        Record* record = recordOf(t);
        return record == nullptr || record->irregular || declarers_.interfaceMayHold(t, id);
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
        // above reaches it; a source type met is registered through its record.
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
        ++HierarchyNames::changesSoFar;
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

    // A class file Outer$Inner was added to package: what was kept about the class files named Outer there is
    // dropped.
    void memberTypeAdded(const void* package, const Identifier* outer)
    {
        ++HierarchyNames::changesSoFar;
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

    bool watchesClassFiles() const { return classFiles_ > 0; }

private:
    struct ClassFileRecord {
        uint64_t serial = 0;
        Apart apart = Apart::Unknown;  // whether it and the class files above it name no source type
        bool watched = false;          // registered below its super types and its name
        bool read = false;             // its hierarchy read (kept once true)
        std::unordered_map<const Identifier*, uint8_t> offers;  // MemberOffered, MemberTypeOffered
    };
    // A type whose record or kept answers were made from what key held.
    struct Dependent {
        const void* key;
        uint64_t serial;
    };
    struct Parent {
        UserType* raw;
        UserType* type;  // raw unwrapped; null when it names no type yet
        bool irregular;  // names the type itself, or a type where a walk of what it inherits stops
    };
    struct Frame {
        UserType* type;
        std::vector<Parent> parents;
        size_t next;
    };
    // What is kept for one key: the record of a source type, what a class file offers, and what was made from
    // what the key held. One table, so that a change of a key nothing was made from costs one look.
    struct Entry {
        std::unique_ptr<Record> record;
        std::unique_ptr<ClassFileRecord> classFile;
        std::vector<Dependent> below;
    };
    // The interfaces a walk is still to look at and the types it has met, kept for the next walk (a walk may
    // begin within another: a class file's lookup).
    struct Walk {
        std::vector<UserType*> pending;
        TypesMet met;
        uint32_t classes = 0;  // the steps up chains of classes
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
        // A ScopedType names a type that is no ScopedType: the chain has two links at most.
        while (type != nullptr) {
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
            bool irregular = (type == nullptr && ScopedType::loops(raw)) || (type == t && raw != t);
            if (type != nullptr && type != t) {
                int code = type->getCode();
                if (code == NodeCode::LocalClass)
                    irregular = !fromSuper || t->getCode() == NodeCode::LocalInterface;
                else if (!sourceCode(code) && !classFileCode(code))
                    irregular = code != NodeCode::UnresolvedUserType && code != NodeCode::NullType;
            }
            parents.push_back(Parent{raw, type == t ? nullptr : type, irregular});
        };
        if (t->getCode() == NodeCode::LocalClass)
            take(t->getSuper(), true);
        for (UserTypeList* cell = static_cast<AbstractInterface*>(t)->getImplements(); cell != nullptr;
             cell = cell->getNext())
            take(cell->getValue(), false);
        return parents;
    }

    // Works out the records of t and of each source super type without one, depth first with an explicit
    // stack: chains of many thousand classes need no deep recursion.
    void build(UserType* t)
    {
        std::vector<Frame> work;
        auto enter = [&](UserType* type) {
            auto record = std::make_unique<Record>();
            record->building = true;
            record->serial = ++serials_;
            entries_[type].record = std::move(record);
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

    void finish(const Frame& frame)
    {
        UserType* t = frame.type;
        Record& record = *findRecord(t);
        record.rank = record.lowest = ++ranks_;
        for (const Parent& parent : frame.parents) {
            registerChain(parent.raw, t, record.serial);
            record.irregular = record.irregular || parent.irregular;
            if (parent.type == nullptr || !sourceCode(parent.type->getCode()))
                continue;
            const Record* theirs = findRecord(parent.type);
            if (theirs == nullptr || theirs->building) {
                record.irregular = true;  // on a cycle of super types: nothing there
            } else {
                record.irregular = record.irregular || theirs->irregular;
                record.lowest = std::min(record.lowest, theirs->lowest);
                record.level = std::max(record.level, theirs->level + 1);
            }
        }
        record.building = false;
    }

    // Whether a source type of the regular hierarchy of t (t itself when self) declares a member named id (with
    // constructors: a constructor too, or it bears the name), or a class file reached through them offers one
    // (or, with types, has a member type of the name). Each type is looked at once; up a chain of super
    // classes, past the first few, the walk goes at once to the nearest class that could offer the name
    // (walkStop): the classes between declare nothing of it and only hand the walk on; past the first few
    // interfaces, one whose super interfaces declare nothing of the name is not walked above.
    bool offersInHierarchy(UserType* t, const Identifier* id, bool self, bool types, bool constructors)
    {
        constexpr uint32_t InterfacesWalkedOneByOne = 8;
        if (walksInUse_ == walks_.size())
            walks_.push_back(std::make_unique<Walk>());
        Walk& walk = *walks_[walksInUse_++];
        walk.pending.clear();
        walk.met.clear();
        walk.classes = 0;
        bool offers = offersOnChain(walk, t, self, id, types, constructors);
        // Breadth first: a name declared near is found without a walk of all that lies beyond.
        for (size_t next = 0; !offers && next < walk.pending.size(); ++next) {
            UserType* type = walk.pending[next];
            int code = type->getCode();
            if (code == NodeCode::LocalInterface) {
                if (ownOffers(type, id, constructors))
                    offers = true;
                else if (next < InterfacesWalkedOneByOne || interfaceMayHold(type, id))
                    takeInterfaces(walk, type);
            } else if (code == NodeCode::LocalClass) {
                offers = offersOnChain(walk, type, true, id, types, constructors);
            } else {
                offers = classFileCode(code) && classFileOffers(type, id, types);
            }
        }
        looked_ = walk.classes + static_cast<uint32_t>(walk.pending.size());
        --walksInUse_;
        return offers;
    }

    // The questions of the walks here, beside MemberTable's (HierarchyNames::Question): mayInherit's four (with
    // types, with constructors) and mayOffer's.
    static constexpr unsigned MayInheritQuestion = 2;
    static constexpr unsigned MayOfferQuestion = 6;
    // A walk that looks at more types than this keeps its answer: one use costs it once.
    static constexpr uint32_t KeptPast = 16;

    // The answer to question about id in t (a source type with the record record): the kept one, or what walk
    // works out, kept when it looked at many types.
    template <typename Work>
    bool keptOffers(UserType* t, Record& record, const Identifier* id, unsigned question, Work walk)
    {
        uintptr_t key = answerKey(id, question);
        if (!record.answers.empty())
            if (auto known = record.answers.find(key); known != record.answers.end())
                return known->second != nullptr;
        HierarchyNames::AnswerMark since = mark();
        bool offers = walk();
        if (looked_ > KeptPast)
            keepAnswer(t, id, question, offers ? t : nullptr, since);
        return offers;
    }

    // The class file t (a source type) extends, when it is a class naming no interface: then what it inherits is
    // all that class file's.
    static UserType* classFileSuper(UserType* t)
    {
        if (t->getCode() != NodeCode::LocalClass || static_cast<AbstractInterface*>(t)->getImplements() != nullptr)
            return nullptr;
        UserType* super = ScopedType::standsFor(t->getSuper());
        return super != nullptr && super != t && classFileCode(super->getCode()) ? super : nullptr;
    }

    // For a class whose direct super types are all class files or names of no type yet: 1 when one of those
    // class files offers id (with types: has a member type of the name), else 0. -1 for any other type, which
    // a walk answers.
    int classFilesOffer(UserType* t, const Identifier* id, bool types)
    {
        if (t->getCode() != NodeCode::LocalClass)
            return -1;
        UserType* parents[4];
        size_t count = 0;
        auto take = [&](UserType* raw) {
            if (raw == nullptr)
                return true;
            UserType* type = ScopedType::standsFor(raw);
            if (type == nullptr)
                return !ScopedType::loops(raw);  // (names no type yet)
            int code = type->getCode();
            if (classFileCode(code)) {
                if (count == std::size(parents))
                    return false;
                parents[count++] = type;
                return true;
            }
            return code == NodeCode::UnresolvedUserType || code == NodeCode::NullType;
        };
        if (!take(t->getSuper()))
            return -1;
        for (UserTypeList* cell = static_cast<AbstractInterface*>(t)->getImplements(); cell != nullptr;
             cell = cell->getNext())
            if (!take(cell->getValue()))
                return -1;
        if (count == 0)
            return 0;
        sync();
        for (size_t i = 0; i < count; ++i)
            if (classFileOffers(parents[i], id, types))
                return 1;
        return 0;
    }

    // The chain of super classes from type (its own members asked when asked), its interfaces left in walk.
    bool offersOnChain(Walk& walk, UserType* type, bool asked, const Identifier* id, bool types, bool constructors)
    {
        constexpr uint32_t ClassesWalkedOneByOne = 8;
        ChainGuard<UserType> guard;
        for (uint32_t up = 0;;) {
            ++walk.classes;
            if (asked && ownOffers(type, id, constructors))
                return true;
            asked = true;
            takeInterfaces(walk, type);
            if (type->getCode() != NodeCode::LocalClass)
                return false;
            UserType* super = ScopedType::standsFor(type->getSuper());
            if (super == nullptr || super == type)
                return false;
            int code = super->getCode();
            if (code != NodeCode::LocalClass)
                return walk.met.add(super) &&
                       (code == NodeCode::LocalInterface ? (walk.pending.push_back(super), false)
                                                         : classFileCode(code) && classFileOffers(super, id, types));
            if (++up >= ClassesWalkedOneByOne)
                if (UserType* stop = walkStop(super, id); stop != nullptr && stop->getCode() == NodeCode::LocalClass)
                    super = stop;
            if (!guard.next(super))
                return false;  // (a cycle: none in a regular hierarchy)
            type = super;
        }
    }

    static void takeInterfaces(Walk& walk, UserType* type)
    {
        for (UserTypeList* cell = static_cast<AbstractInterface*>(type)->getImplements(); cell != nullptr;
             cell = cell->getNext())
            if (UserType* above = ScopedType::standsFor(cell->getValue()); above != nullptr && walk.met.add(above))
                walk.pending.push_back(above);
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
    bool classFileOffers(UserType* t, const Identifier* id, bool types)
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
            ++HierarchyNames::changesSoFar;
            ++drops_;
            if (entry.record != nullptr) {
                declarers_.forget(current);
            }
            if (entry.classFile != nullptr) {
                --classFiles_;
                for (HierarchyNames::Listener* listener : listeners_)
                    listener->dropped(current);
            }
            for (const Dependent& dependent : entry.below)
                if (alive(dependent))
                    work.push_back(dependent.key);
        }
    }

    void dropAll()
    {
        ++HierarchyNames::changesSoFar;
        ++drops_;
        pending_.clear();
        pendingMemberTypes_.clear();
        if (declarers_.size() > 0)
            declarers_.forgetAll();
        below_ = Below{};
        if (!entries_.empty()) {
            // A fresh table: clearing one would sweep every bucket it ever grew to.
            std::unordered_map<const void*, Entry>().swap(entries_);
            decltype(memberTypesOf_)().swap(memberTypesOf_);
            classFiles_ = 0;
        }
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
    // The nearest declarers up the chains of the classes with records kept, forgotten with their records.
    NearestDeclarers declarers_;
    size_t classFiles_ = 0;
    std::vector<HierarchyNames::Listener*> listeners_;
    std::vector<std::unique_ptr<Walk>> walks_;
    size_t walksInUse_ = 0;
    std::vector<const void*> pending_;
    std::vector<std::pair<const void*, const void*>> pendingMemberTypes_;
    bool pendingAll_ = false;
    int busy_ = 0;
    uint64_t serials_ = 0;
    uint64_t ranks_ = 0;
    // The types below the last target whose types below were worked out whole (mayReach).
    struct Below {
        const void* target = nullptr;
        uint64_t rank = 0;
        uint64_t madeAt = 0;  // ranks_ when worked out
        std::unordered_set<const void*> types;
    } below_;
    uint32_t looked_ = 0;  // the types the last walk here looked at
    uint64_t drops_ = 0;   // records and class files dropped, and every drop of all
    unsigned arena_ = 0;
    unsigned identifiers_ = 0;
};

// Lives as long as the process: types are destroyed (and tell it) until the very end.
Index& index()
{
    static Index* made = new Index();
    return *made;
}

}  // namespace

UserType* HierarchyNames::nearestDeclarer(UserType* type, const Identifier* id, Declared kind)
{
    return index().nearestDeclarer(type, id, kind);
}

bool HierarchyNames::chainDepth(UserType* type, uint32_t& depth) { return index().chainDepth(type, depth); }

UserType* HierarchyNames::walkStop(UserType* type, const Identifier* id) { return index().walkStop(type, id); }

bool HierarchyNames::namesAgainBetween(UserType* below, UserType* above)
{
    return index().namesAgainBetween(below, above);
}

bool HierarchyNames::interfaceMayHold(UserType* type, const Identifier* id)
{
    return index().interfaceMayHold(type, id);
}

bool HierarchyNames::keptAnswer(UserType* type, const Identifier* id, unsigned question, void*& answer)
{
    return index().keptAnswer(type, id, question, answer);
}

void HierarchyNames::keepAnswer(UserType* type, const Identifier* id, unsigned question, void* answer,
                                const AnswerMark& since)
{
    index().keepAnswer(type, id, question, answer, since);
}

HierarchyNames::AroundWalk HierarchyNames::beginAround(UserType* from) { return index().beginAround(from); }

bool HierarchyNames::keptAround(UserType* type, const Identifier* id, Around question, UserType*& answer)
{
    return index().keptAround(type, id, question, answer);
}

void HierarchyNames::keepAround(const AroundWalk& walk, UserType* from, const Identifier* id, Around question,
                                UserType* answer)
{
    index().keepAround(walk, from, id, question, answer);
}

UserType* HierarchyNames::firstAround(UserType* from, const Identifier* id, Around question, AroundHolds holds,
                                      void* context)
{
    return index().firstAround(from, id, question, holds, context);
}

bool HierarchyNames::hierarchyRead(UserType* type) { return index().hierarchyRead(type); }

bool HierarchyNames::aroundRead(UserType* type) { return index().aroundRead(type); }

bool HierarchyNames::mayReach(UserType* from, UserType* target) { return index().mayReach(from, target); }

UserType* HierarchyNames::packageTop(UserType* type) { return index().packageTop(type); }

bool HierarchyNames::mayOffer(UserType* type, const Identifier* id) { return index().mayOffer(type, id); }

bool HierarchyNames::mayInherit(UserType* type, const Identifier* id, bool types, bool constructors)
{
    return index().mayInherit(type, id, types, constructors);
}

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
