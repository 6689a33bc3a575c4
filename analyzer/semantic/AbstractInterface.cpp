// Source-declared classes and interfaces: member lookup through enclosing classes, super classes and
// interfaces (the fields and member types a type inherits are the member table's; the methods, one walk), the
// implicit constructor and the numbering of anonymous classes.
#include "AbstractInterface.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "AbstractVisitor.h"
#include "ChainGuard.h"
#include "DeclNode.h"
#include "Firewall.h"
#include "HierarchyNames.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "MemberAccess.h"
#include "MemberTable.h"
#include "NameOrdered.h"
#include "NodeList.h"
#include "PackageDecl.h"
#include "SupertypeIndex.h"
#include "TypesMet.h"

AbstractInterface::AbstractInterface(PackageDecl* package, const Identifier* name, std::string file, int line)
    : NamedUserType(name), package_(package), position_(std::move(file), line)
{ }

// Members by name, in list order, for classes with many members: a lookup then offers the members of
// its name without comparing every member's name. The index matches the list while the list keeps its
// first and last cells and no member cell's value has been replaced, by one of another name, since it was
// built.
struct AbstractInterface::MemberIndex {
    NodeList* head = nullptr;
    NodeList* tail = nullptr;
    unsigned long epoch = 0;
    unsigned long builds = 0;
    bool small = false;  // few members: the linear scan is as quick
    // The named members' cells ordered by name, a name's cells in list order: one run per name. Flat
    // arrays: a class's index lives as long as the class.
    struct NamedCell {
        const Identifier* name;
        NodeList* cell;
    };
    std::vector<NamedCell> cells;
    // An open-addressed table of the runs, at least twice as many slots as names: each used slot holds the
    // position in cells of a run's first cell, plus one (0: free). A lookup is one hash and a probe or two.
    std::vector<uint32_t> runs = std::vector<uint32_t>(4, 0);
    unsigned shift = 62;  // 64 - log2(runs.size())

    size_t slotOf(const Identifier* id) const
    {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(id) * 0x9E3779B97F4A7C15ull) >> shift);
    }
    void indexRuns()
    {
        size_t names = 0;
        for (size_t i = 0; i < cells.size(); ++i)
            names += i == 0 || cells[i].name != cells[i - 1].name;
        unsigned bits = 2;
        while ((size_t{1} << bits) < names * 2)
            ++bits;
        shift = 64 - bits;
        runs.assign(size_t{1} << bits, 0);
        size_t mask = runs.size() - 1;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i != 0 && cells[i].name == cells[i - 1].name)
                continue;
            size_t slot = slotOf(cells[i].name);
            while (runs[slot] != 0)
                slot = (slot + 1) & mask;
            runs[slot] = static_cast<uint32_t>(i + 1);
        }
    }
    // The run of id's cells as [first, last) positions in cells.
    std::pair<size_t, size_t> named(const Identifier* id) const
    {
        size_t mask = runs.size() - 1;
        for (size_t slot = slotOf(id);; slot = (slot + 1) & mask) {
            uint32_t at = runs[slot];
            if (at == 0)
                return {0, 0};
            if (cells[at - 1].name == id) {
                size_t last = at;
                while (last < cells.size() && cells[last].name == id)
                    ++last;
                return {at - 1, last};
            }
        }
    }
    // Every index is on one chain: the node arena may release a class without running its destructor,
    // and its index then stays owned by the chain instead of lost.
    MemberIndex* previous = nullptr;
    MemberIndex* next = nullptr;
};

namespace {
constexpr int SmallMemberList = 8;
unsigned long& memberEpoch()
{
    static unsigned long epoch = 1;
    return epoch;
}
}  // namespace

namespace {
AbstractInterface::MemberIndex*& memberIndexChain()
{
    static AbstractInterface::MemberIndex* first = nullptr;
    return first;
}
}  // namespace

AbstractInterface::~AbstractInterface()
{
    SupertypeIndex::typeDestroyed(this);
    HierarchyNames::changed(this);
    MemberIndex* index = memberIndex_;
    if (!index)
        return;
    if (index->previous)
        index->previous->next = index->next;
    else
        memberIndexChain() = index->next;
    if (index->next)
        index->next->previous = index->previous;
    delete index;
}

namespace {
// The counts that kept lookup answers compare: every change of what a lookup walks (hierarchy) and the class
// files read among them.
struct LookupEpochs {
    unsigned long hierarchy = 1;
    unsigned long classFilesRead = 0;
};
LookupEpochs& epochs()
{
    static LookupEpochs counts;
    return counts;
}
}  // namespace

void AbstractInterface::membersChanged()
{
    ++memberEpoch();
    hierarchyChanged();
}

void AbstractInterface::membersChanged(const AbstractInterface* owner)
{
    ++memberEpoch();
    hierarchyChanged(owner);
}

void AbstractInterface::hierarchyChanged()
{
    ++epochs().hierarchy;
    HierarchyNames::changed(nullptr);
}

void AbstractInterface::hierarchyChanged(const void* changed)
{
    ++epochs().hierarchy;
    HierarchyNames::changed(changed);
}

void AbstractInterface::classFileRead()
{
    ++epochs().classFilesRead;
    ++epochs().hierarchy;
}

void AbstractInterface::typeNameBound(const UserType* name) { hierarchyChanged(name); }

void AbstractInterface::classFileDataReleased() { ++epochs().hierarchy; }

unsigned long AbstractInterface::hierarchyEpoch() { return epochs().hierarchy; }

unsigned long AbstractInterface::shapeEpoch() { return epochs().hierarchy - epochs().classFilesRead; }

unsigned AbstractInterface::hierarchyReadMark()
{
    // Marks count the values of the header changes met, which only grow; once they would wrap, none is
    // given any more (0), so that no old mark can stand for a later value.
    static uint64_t changes = 0;
    static unsigned mark = 0;
    static bool exhausted = false;
    uint64_t now = SupertypeIndex::changesSeen();
    if (mark == 0 || now != changes) {
        changes = now;
        if (mark == std::numeric_limits<unsigned>::max())
            exhausted = true;
        ++mark;
    }
    return exhausted ? 0 : mark;
}

void AbstractInterface::markNested() const
{
    if (const Identifier* id = getId())
        id->markNamesNestedType();
}

void AbstractInterface::setFields(NodeList* members)
{
    if (members != members_)
        hierarchyChanged(this);
    members_ = members;
    if (memberIndex_)
        memberIndex_->epoch = 0;  // rebuilt at the next lookup
}

namespace {
// Whether the index still matches the member list that starts at members.
bool matches(const AbstractInterface::MemberIndex* index, const NodeList* members)
{
    return index->head == members && (!index->tail || !index->tail->getNext()) && index->epoch != 0 &&
           (index->small || index->epoch == memberEpoch());
}
}  // namespace

// The index as it stands when it matches the list (the usual case, inline); otherwise made or rebuilt.
inline AbstractInterface::MemberIndex* AbstractInterface::usableMemberIndex()
{
    return memberIndex_ != nullptr && matches(memberIndex_, members_) ? memberIndex_ : rebuiltMemberIndex();
}

AbstractInterface::MemberIndex* AbstractInterface::rebuiltMemberIndex()
{
    MemberIndex* index = memberIndex_;
    if (!index) {
        index = memberIndex_ = new MemberIndex;
        MemberIndex*& first = memberIndexChain();
        index->next = first;
        if (first)
            first->previous = index;
        first = index;
    }
    index->cells.clear();
    index->head = members_;
    index->tail = nullptr;
    index->epoch = memberEpoch();
    ++index->builds;
    int count = 0;
    for (NodeList* cell = members_; cell; cell = cell->getNext()) {
        index->tail = cell;
        ++count;
    }
    index->small = count < SmallMemberList;
    if (!index->small) {
        index->cells.reserve(static_cast<size_t>(count));
        for (NodeList* cell = members_; cell; cell = cell->getNext())
            if (Node* member = cell->getValue())
                if (const Identifier* name = member->getId())
                    index->cells.push_back({name, cell});
        orderByName(index->cells);
        index->indexRuns();
    }
    return index;
}

bool AbstractInterface::isMemberField(Node* node)
{
    for (NodeList* cell = members_; cell; cell = cell->getNext())
        if (cell->getValue() == node)
            return true;
    return false;
}

bool AbstractInterface::lookupInProgress() { return activity_.nesting > 0; }

unsigned long AbstractInterface::lookupsBegun() { return activity_.begun; }

unsigned long AbstractInterface::lookupReentries() { return activity_.reentries; }

bool AbstractInterface::chargeKeptLookup(unsigned long lookups)
{
    TypeLookupActivity& activity = activity_;
    // Without a type being looked up twice now, a kept lookup that never re-entered a type stays below
    // the reentry limit; the budget counts from the outermost lookup running.
    if (activity.reentered > 0 || activity.nesting == 0 ||
        static_cast<unsigned long>(activity.steps) + lookups > static_cast<unsigned long>(LookupBudget))
        return false;
    activity.steps += static_cast<long>(lookups);
    activity.begun += lookups;
    return true;
}

LookupObserver* AbstractInterface::setLookupObserver(LookupObserver* observer)
{
    LookupObserver* before = installedObserver_;
    installedObserver_ = observer;
    return before;
}

bool AbstractInterface::lookupMembers(const Identifier* id, LookupClient& client, bool passMemberClasses,
                                      bool* memberClassAccepted)
{
    if (!id)
        return true;  // nothing is named by no name (initializer blocks have no identifier)
    MemberIndex* index = usableMemberIndex();
    if (index->small)
        return scanMembers(members_, id, client, passMemberClasses, memberClassAccepted);
    auto [first, last] = index->named(id);
    unsigned long builds = index->builds;
    for (size_t i = first; i < last; ++i) {
        NodeList* cell = index->cells[i].cell;
        Node* member = cell->getValue();
        if (!member || member->getId() != id)
            continue;
        if (client.look(member)) {
            if (!passMemberClasses)
                return true;
            int code = member->getCode();
            bool memberType = code == NodeCode::LocalClass || code == NodeCode::LocalInterface;
            if (!memberType && code != NodeCode::ExplicitConstructorDecl && code != NodeCode::ImplicitConstructorDecl)
                return true;
            if (memberClassAccepted)
                *memberClassAccepted = memberType;
        }
        // The client may have resolved declarations and so changed the list: the rest is scanned.
        if (index->builds != builds || !matches(index, members_))
            return scanMembers(cell->getNext(), id, client, passMemberClasses, memberClassAccepted);
    }
    return false;
}

void AbstractInterface::offerNamedMembers(const Identifier* id, LookupClient& client)
{
    MemberIndex* index = id ? usableMemberIndex() : nullptr;
    NodeList* rest = members_;
    if (index && !index->small) {
        auto [first, last] = index->named(id);
        if (first == last)
            return;
        unsigned long builds = index->builds;
        rest = nullptr;
        for (size_t i = first; i < last && !client.done(); ++i) {
            NodeList* cell = index->cells[i].cell;
            Node* member = cell->getValue();
            if (!member || member->getId() != id)
                continue;
            client.look(member);
            // The client may have resolved declarations and so changed the list: the rest is scanned.
            if (index->builds != builds || !matches(index, members_)) {
                rest = cell->getNext();
                break;
            }
        }
    }
    for (NodeList* cell = rest; cell && !client.done(); cell = cell->getNext())
        if (cell->getValue() && cell->getValue()->getId() == id)
            client.look(cell->getValue());
}

bool AbstractInterface::scanMembers(NodeList* cell, const Identifier* id, LookupClient& client, bool passMemberClasses,
                                    bool* memberClassAccepted)
{
    for (; cell; cell = cell->getNext()) {
        Node* member = cell->getValue();
        if (!member || member->getId() != id)
            continue;
        if (!client.look(member))
            continue;
        if (!passMemberClasses)
            return true;
        int code = member->getCode();
        bool memberType = code == NodeCode::LocalClass || code == NodeCode::LocalInterface;
        if (!memberType && code != NodeCode::ExplicitConstructorDecl && code != NodeCode::ImplicitConstructorDecl)
            return true;
        if (memberClassAccepted)
            *memberClassAccepted = memberType;
    }
    return false;
}

namespace {

// Passes on to the client the methods and constructors among the candidates, nothing else; done when the client
// takes one.
class MethodsOnly : public LookupClient {
public:
    explicit MethodsOnly(LookupClient& client) : client_(client) { }
    bool _look(Node* candidate) override
    {
        return candidate != nullptr && candidate->isA(FunctionDeclMeta) && client_.look(candidate);
    }
    bool takesFields() const override { return false; }
    bool takesTypes() const override { return false; }

private:
    LookupClient& client_;
};

// The lists of the method walks under way, one per nesting level (a client's look may begin another walk),
// reused: a walk allocates nothing once the run has warmed up.
struct MethodWalk {
    struct Step {
        UserType* type;
        uint32_t classesUp;  // the source classes walked one by one up the chain before this one
        bool own;            // whether its own members are offered
    };
    std::vector<Step> pending;
    TypesMet met;
};

std::vector<std::unique_ptr<MethodWalk>>& methodWalks()
{
    static auto* walks = new std::vector<std::unique_ptr<MethodWalk>>();
    return *walks;
}

size_t methodWalksInUse = 0;

// Whether member is type's own member of its kind (offered with type's members before the inherited ones).
bool ownMember(AbstractInterface* type, const Identifier* id, Node* member, MemberAccess::Kind kind)
{
    return MemberAccess::ownMember(type, id, kind) == member;
}

}  // namespace

void AbstractInterface::offerMethods(UserType* type, const Identifier* id, LookupClient& client, bool own)
{
    if (type == nullptr || id == nullptr)
        return;
    // A client that takes other kinds too is offered the methods only (a fresh filter, which also tells what
    // this walk took from a client that was done before it).
    if (client.takesFields() || client.takesTypes() || client.done()) {
        MethodsOnly methods(client);
        offerMethods(type, id, methods, own);
        return;
    }
    constexpr uint32_t ClassesWalkedOneByOne = 8;
    std::vector<std::unique_ptr<MethodWalk>>& walks = methodWalks();
    if (methodWalksInUse == walks.size())
        walks.push_back(std::make_unique<MethodWalk>());
    MethodWalk& walk = *walks[methodWalksInUse++];
    walk.pending.assign(1, MethodWalk::Step{type, 0, own});
    walk.met.clear();
    // Depth first: own members, the super class's hierarchy, then the interfaces in the order named (pushed in
    // reverse, below the super class). Each type is taken once, so that a cycle of super types in broken input
    // ends where it closes.
    while (!walk.pending.empty() && !client.done()) {
        MethodWalk::Step step = walk.pending.back();
        walk.pending.pop_back();
        UserType* current = ScopedType::standsFor(step.type);
        if (current == nullptr || !walk.met.add(current))
            continue;
        int code = current->getCode();
        bool source = code == NodeCode::LocalClass || code == NodeCode::LocalInterface;
        if (step.own) {
            if (!source) {
                current->lookup(id, client);  // a class file answers for its own hierarchy
                continue;
            }
            static_cast<AbstractInterface*>(current)->offerNamedMembers(id, client);
            if (client.done())
                break;
        }
        size_t first = walk.pending.size();
        for (UserTypeList* cell = current->getImplements(); cell != nullptr; cell = cell->getNext())
            walk.pending.push_back(MethodWalk::Step{cell->getValue(), 0, true});
        std::reverse(walk.pending.begin() + static_cast<std::ptrdiff_t>(first), walk.pending.end());
        if (code == NodeCode::LocalInterface || (!source && current->isInterface()))
            continue;
        UserType* super = ScopedType::standsFor(current->getSuper());
        if (super == nullptr || super == current)
            continue;
        uint32_t up = step.classesUp + 1;
        // Past the first few classes up a chain, the walk goes at once to the nearest class that could offer
        // something: the classes before it declare nothing of the name and name no interface.
        if (up >= ClassesWalkedOneByOne && code == NodeCode::LocalClass && super->getCode() == NodeCode::LocalClass)
            if (UserType* stop = HierarchyNames::walkStop(super, id);
                stop != nullptr && stop->getCode() == NodeCode::LocalClass)
                super = stop;
        walk.pending.push_back(MethodWalk::Step{super, up, true});
    }
    --methodWalksInUse;
}

bool AbstractInterface::offerInherited(const Identifier* id, LookupClient& client)
{
    if (id == nullptr)
        return false;
    // What the member table finds in the type's own view: a member of a super type that the type does not
    // inherit (a private one, one of package access of another package) is not offered, and hides nothing.
    MemberTable& members = LocalClass::inheritedMembers();
    if (client.takesFields())
        if (Node* field = members.find(this, this, id, MemberTable::Fields);
            field != nullptr && !ownMember(this, id, field, MemberAccess::Kind::Field) && client.look(field))
            return true;
    if (client.takesTypes())
        if (Node* type = members.find(this, this, id, MemberTable::Types);
            type != nullptr && !ownMember(this, id, type, MemberAccess::Kind::Type) && client.look(type))
            return true;
    if (!client.takesMethods())
        return false;
    if (client.done()) {
        // (A client that took a constructor of the class is offered the methods still: what it takes now.)
        MethodsOnly methods(client);
        offerMethods(this, id, methods, false);
        return methods.done();
    }
    offerMethods(this, id, client, false);
    return client.done();
}

// ---------------------------------------------------------------------------------------------------------

LocalClass::LocalClass(PackageDecl* package, const Identifier* name, std::string file, int line)
    : AbstractInterface(package, name, std::move(file), line)
{ }

void LocalClass::visit(AbstractVisitor& v) { v.visitLocalClass(this); }

namespace {
// The enclosing class's own lookup.
class WalkContainer : public LocalClass::ContainerStep {
public:
    void run(AbstractInterface* container, const Identifier* id, LookupClient& client) override
    {
        container->lookup(id, client);
    }
};
}  // namespace

void LocalClass::lookup(const Identifier* id, LookupClient& client)
{
    WalkContainer step;
    lookupWith(id, client, step);
}

MemberTable& LocalClass::inheritedMembers()
{
    static MemberTable* table = new MemberTable();  // for the whole run, as the hierarchy index it listens to
    return *table;
}

Node* LocalClass::classFileMemberType(UserType* type, const Identifier* id)
{
    if (id == nullptr)
        return nullptr;
    // Each class file of the hierarchy once (a cycle in broken class files ends where it closes).
    std::vector<UserType*> pending{type};
    TypesMet seen;
    while (!pending.empty()) {
        UserType* t = ScopedType::standsFor(pending.back());
        pending.pop_back();
        int code = t != nullptr ? t->getCode() : -1;
        if ((code != NodeCode::RemoteUserType && code != NodeCode::EcmaObjectType) || !seen.add(t))
            continue;
        if (PackageDecl* package = t->getPackage(); package != nullptr && t->getId() != nullptr)
            if (Node* member = package->memberType(t->getId(), id))
                return member;
        pending.push_back(t->getSuper());
        for (UserTypeList* cell = t->getImplements(); cell != nullptr; cell = cell->getNext())
            pending.push_back(cell->getValue());
    }
    return nullptr;
}

namespace {
// Offers the client the fields among the candidates, nothing else.
class FieldsOnly : public LookupClient {
public:
    explicit FieldsOnly(LookupClient& client) : client_(client) { }
    bool _look(Node* candidate) override
    {
        return candidate != nullptr && candidate->getCode() == NodeCode::FieldDecl && client_.look(candidate);
    }
    bool takesTypes() const override { return false; }
    bool takesMethods() const override { return false; }

private:
    LookupClient& client_;
};
}  // namespace

void LocalClass::lookupWith(const Identifier* id, LookupClient& client, ContainerStep& step)
{
    ReentryGuard guard(*this);
    if (guard.tooDeep())
        return;
    bool memberClass = false;
    if (lookupMembers(id, client, true, &memberClass))
        return;
    if (memberClass && client.done()) {
        // A member class or interface hides the member types of the same name of the super classes and of
        // the enclosing classes; a field of the name further out (inherited first) still comes before it,
        // as a variable obscures a type in an expression.
        if (client.takesFields())
            lookupFieldsFurtherOut(id, client);
        return;
    }
    // The done flag is not cleared between the steps: after an accepted constructor, the first step that
    // applies still runs (the enclosing class's), and the lookup ends after it.
    bool memberAccepted = client.done();
    bool container = container_ && container_ != this;
    if (memberAccepted && container) {
        lookupEnclosing(id, client, step);
        if (client.done())
            return;
    }
    // Inherited members hide those of the enclosing classes. A super class's members are its own and
    // those it inherits, never those of its enclosing classes: these are found, if at all, through this
    // class's own enclosing classes.
    if (offerInherited(id, client))
        return;
    if (!memberAccepted && container)
        lookupEnclosing(id, client, step);
}

void LocalClass::lookupEnclosing(const Identifier* id, LookupClient& client, ContainerStep& step)
{
    // An enclosing class's own lookup goes on to the types around it; an interface's takes only its members
    // and those it inherits, so the walk goes on from it to the interface or class around it.
    // In a deep nest the walk goes at once to the first type around that could offer anything of the name:
    // those between offer nothing, and only hand the walk on outwards (HierarchyNames::firstAround keeps where
    // it goes, so that a deep nest costs one look a use). Where only a few types lie around, each is asked.
    constexpr int TypesWalkedOneByOne = 8;
    int around = 0;
    for (AbstractInterface* type = container_; type != nullptr && around < TypesWalkedOneByOne; ++around) {
        AbstractInterface* next = type->outerType();
        type = next != type ? next : nullptr;
    }
    bool deep = around == TypesWalkedOneByOne;
    // A chain of types around that closes on itself (broken input) ends where it closes.
    AbstractInterface* outer = container_;
    ChainGuard<AbstractInterface> guard;
    while (outer != nullptr && outer != this && guard.next(outer)) {
        if (deep && !client.done() && id != nullptr) {
            outer = static_cast<AbstractInterface*>(HierarchyNames::firstAround(
                outer, id, HierarchyNames::Around::Offers,
                [](void*, UserType* type, const Identifier* name) { return HierarchyNames::mayOffer(type, name); },
                nullptr));
            if (outer == nullptr || outer == this)
                return;
        }
        step.run(outer, id, client);
        if (client.done() || outer->getCode() != NodeCode::LocalInterface)
            return;
        outer = outer->outerType();
    }
}

void LocalClass::lookupFieldsFurtherOut(const Identifier* id, LookupClient& client)
{
    FieldsOnly fields(client);
    if (offerInherited(id, fields))
        return;
    if (container_ && container_ != this) {
        WalkContainer outward;
        lookupEnclosing(id, fields, outward);
    }
}

void LocalClass::insertDefaultMethods()
{
    for (NodeList* cell = members_; cell; cell = cell->getNext())
        if (cell->getValue() && cell->getValue()->getCode() == NodeCode::ExplicitConstructorDecl)
            return;
    NodeList* added = new NodeList(new ImplicitConstructorDecl(this), nullptr);
    if (members_)
        members_->append(added);
    else
        members_ = added;
}

const Identifier* LocalClass::getNextAnonymous()
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", ++anonymousCount_);
    return Identifier::create(text, true);
}

// ---------------------------------------------------------------------------------------------------------

AnonymousLocalClass::AnonymousLocalClass(PackageDecl* package, const Identifier* name, std::string file, int line,
                                         FunctionDecl* containerFunction)
    : LocalClass(package, name, std::move(file), line)
{
    setContainerFunction(containerFunction);
}

// ---------------------------------------------------------------------------------------------------------

LocalInterface::LocalInterface(PackageDecl* package, const Identifier* name, std::string file, int line)
    : AbstractInterface(package, name, std::move(file), line)
{ }

void LocalInterface::visit(AbstractVisitor& v) { v.visitLocalInterface(this); }

void LocalInterface::lookup(const Identifier* id, LookupClient& client)
{
    ReentryGuard guard(*this);
    if (guard.tooDeep())
        return;
    // A member type does not end the lookup of a client that takes fields: a field of the interface, or
    // one it inherits, obscures it.
    bool memberType = false;
    if (lookupMembers(id, client, true, &memberType))
        return;
    if (memberType && client.done()) {
        if (client.takesFields()) {
            FieldsOnly fields(client);
            offerInherited(id, fields);
        }
        return;
    }
    offerInherited(id, client);
}

AbstractInterface* AbstractInterface::outerType() const
{
    auto classAround = [](const AbstractInterface* type) -> AbstractInterface* {
        return type->getCode() == NodeCode::LocalInterface
                   ? static_cast<const LocalInterface*>(type)->getEnclosingClass()
                   : nullptr;
    };
    AbstractInterface* cls = classAround(this);
    if (container_ == nullptr || cls == nullptr)
        return container_ != nullptr ? container_ : cls;
    // An interface knows the innermost interface and the innermost class around it: the interface lies inside
    // the class exactly when that class is the innermost one around the interface too.
    bool interfaceInside = container_->getCode() != NodeCode::LocalInterface || classAround(container_) == cls;
    return interfaceInside ? container_ : cls;
}

BM_ASSERT_NODE_SIZE(LocalClass);
BM_ASSERT_NODE_SIZE(AnonymousLocalClass);
BM_ASSERT_NODE_SIZE(LocalInterface);
