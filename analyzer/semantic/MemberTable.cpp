// MemberTable: per question, a walk of a type's super types for the field or member type of a name, its own or
// inherited; answers about class files kept per class file and name; the field in scope in a class.
#include "MemberTable.h"

#include "AbstractInterface.h"
#include "DeclNode.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "MemberAccess.h"
#include "NodeCodes.h"
#include "NodeList.h"
#include "RemoteUserType.h"
#include "TypesMet.h"
#include "UserType.h"

#include <algorithm>
#include <utility>

namespace {

bool isSource(const UserType* type)
{
    int code = type->getCode();
    return code == NodeCode::LocalClass || code == NodeCode::LocalInterface;
}

bool isClassFile(const UserType* type)
{
    int code = type->getCode();
    return code == NodeCode::RemoteUserType || code == NodeCode::EcmaObjectType;
}

FieldDecl* asField(Node* node)
{
    return node != nullptr && node->getCode() == NodeCode::FieldDecl ? static_cast<FieldDecl*>(node) : nullptr;
}

}  // namespace

// The types a walk is still to look at, and those it has met (each is looked at once: an interface reached
// along two paths offers the same the second time).
struct MemberTable::Walk {
    struct Step {
        UserType* type;
        uint32_t classesUp;  // the classes walked one by one up the chain before this one
        bool viaSuper;       // reached as the super class of the type before it
    };
    std::vector<Step> pending;
    std::vector<UserType*> queue;  // interfaceAnswer's
    std::vector<UserType*> stack;  // depthFirstAnswer's
    TypesMet depthFirstMet;
    TypesMet met;
    // The last jump up the chain: the first class it passed and the class it went to. Where that class declares
    // a member of the name that the walk does not reach, the classes passed are walked one by one after all
    // (oneByOne, no jump): an interface one of them names again (a class file's, whose members no map holds)
    // offers what the declaration hides.
    UserType* jumpedFrom = nullptr;
    UserType* jumpedTo = nullptr;
    bool oneByOne = false;
    // The type whose members the walk seeks, and whether it went far: then a kept answer was asked for (and
    // found, in kept), or its own answer is kept.
    enum Far : uint8_t { Near, FarNoneKept, FarKept };
    UserType* type = nullptr;
    bool keeps = false;  // whether the walk asks for and keeps answers (in the type's own view only)
    Far far = Near;
    Node* kept = nullptr;
    bool meet(const UserType* type) { return met.add(type); }
    void clear()
    {
        pending.clear();
        queue.clear();
        met.clear();
        far = Near;
        jumpedFrom = jumpedTo = nullptr;
        oneByOne = false;
    }
};

// A walk goes far, and asks for a kept answer, where it takes this many interfaces of a class, looks at this many
// interfaces above one or climbs this many classes.
constexpr uint32_t FarAt = 8;

// Whether the walk, going far, takes the answer kept for its question (then in walk.kept).
inline bool MemberTable::wentFar(Walk& walk, const Identifier* id, Kind kind)
{
    return walk.keeps && walk.far == Walk::Near && askKept(walk, id, kind);
}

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

Node* MemberTable::find(const UserType* from, UserType* site, const Identifier* id, Kinds kinds, MemberAccess::Use use)
{
    site = ScopedType::standsFor(site);
    if (site == nullptr || id == nullptr)
        return nullptr;
    for (Kind kind : {FieldKind, TypeKind}) {
        if ((kinds & (kind == FieldKind ? Fields : Types)) == 0)
            continue;
        // What site has in its own view (its own member, or one it inherits) is the answer when from reaches
        // it too, as it mostly does. Where from does not (a member of package access or a protected one,
        // named from another package), the walk is made again with access decided from from at each step,
        // and goes on past that member as javac does. A site that has nothing of the name in its own view
        // has nothing from reaches: a member that site does not inherit is reached through it from nowhere.
        Node* found = answer(site, id, kind);
        if (kind == FieldKind)
            found = asField(found);
        if (found == nullptr)
            continue;
        if (MemberAccess::reaches(found, nullptr, site, from, use))
            return found;
        if (Node* reached = walk(site, id, kind, View{from, site, use}))
            return reached;
    }
    return nullptr;
}

Node* MemberTable::ownMember(UserType* type, const Identifier* id, Kind kind)
{
    return MemberAccess::ownMember(type, id, kind == FieldKind ? MemberAccess::Kind::Field : MemberAccess::Kind::Type);
}

Node* MemberTable::classFileAnswer(UserType* type, const Identifier* id, Kind kind)
{
    if (!isClassFile(type))
        return nullptr;  // a type name still unbound has no members
    uintptr_t key = keyOf(id, kind);
    if (auto answers = answers_.find(type); answers != answers_.end())
        if (auto known = answers->second.find(key); known != answers->second.end())
            return known->second;
    ++busy_;
    unsigned long cut = AbstractInterface::cutLookups();
    Node* found = nullptr;
    if (kind == FieldKind) {
        // What the class file has, its own or inherited through its super types.
        found = exactWalk(type, id, kind, View{type, type});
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
            found = exactWalk(type, id, kind, View{type, type});
    }
    // A walk cut short (too deep, over budget) is not an answer to keep. A kept one is dropped when the class
    // file, one of its super types or their packages change.
    if (AbstractInterface::cutLookups() == cut) {
        HierarchyNames::watchClassFile(type);
        if (answers_.empty())
            answers_.reserve(1024);  // made at the size a program needs, not grown step by step
        if (answers_[type].emplace(key, found).second)
            ++size_;
    }
    --busy_;
    settle();
    return found;
}

Node* MemberTable::answer(UserType* type, const Identifier* id, Kind kind)
{
    type = ScopedType::standsFor(type);
    if (type == nullptr || id == nullptr)
        return nullptr;
    settle();
    if (!isSource(type))
        return classFileAnswer(type, id, kind);
    // Most names asked bear no member of the kind anywhere: no field was ever made with the name (once the class
    // files of the hierarchy are read, each of their fields marked its name), or no type declared inside another
    // (nor a class file's member class) bears it.
    if (kind == FieldKind ? !id->namesField() && HierarchyNames::hierarchyRead(type)
                          : !id->namesNestedType() && !id->namesMemberType())
        return nullptr;
    ++busy_;
    Node* found = walk(type, id, kind, View{type, type});
    --busy_;
    settle();
    return found;
}

Node* MemberTable::walk(UserType* start, const Identifier* id, Kind kind, const View& view)
{
    // In the order a compiler looks: a type's own members, then its super class's (own and inherited), then
    // each interface's in the order they are named. A member that the view does not reach (MemberAccess: from
    // the code of view.from, named as a member of view.site) hides what is above it: that branch of the walk ends
    // there. Each type is looked at once (a cycle of super types in broken input ends where it closes).
    //
    // The walk takes shortcuts that cost a few steps a question however deep the hierarchy, from any class's view.
    // Up a chain of super classes, past the first few, it goes at once to the nearest class that declares a
    // member of the name, names an interface that offers it or ends the chain: the classes between offer nothing,
    // to any view, and only hand the walk on. What an interface it meets has is the interface's nearest
    // declaration among its super interfaces, decided as javac decides it (interfaceAnswer): an interface's
    // members are public. What a class file has is the class file's own answer, kept per class file: where the
    // view reaches it, it is the view's answer too (a view reaches no declaration above the class file that the
    // class file's own view does not), else the walk goes on through the class file, one type at a time. In the
    // site's own view (view.from is view.site, the walk starts there), a walk that goes far (many interfaces of a
    // class, many above one, many classes up) keeps its answer in the type's record
    // (HierarchyNames::keepAnswer), so that the next use of the name costs a few looks.
    // An exact walk (view.exact) looks at each type in turn, class files included, as javac does.
    constexpr uint32_t ClassesWalkedOneByOne = FarAt;
    HierarchyNames::AnswerMark since{HierarchyNames::changesSoFar, AbstractInterface::cutLookups()};
    if (walksInUse_ == walks_.size())
        walks_.push_back(std::make_unique<Walk>());
    Walk& walk = *walks_[walksInUse_++];
    walk.clear();
    walk.type = view.site;
    // The site's own view: its own members and those of the interfaces are reached.
    const bool ownView = view.from == view.site && view.use == MemberAccess::Use::Member;
    walk.keeps = ownView && !view.exact;
    walk.pending.push_back(Walk::Step{start, 0, start != view.site});  // (a start above site: as a super type)
    Node* found = nullptr;
    while (found == nullptr && !walk.pending.empty()) {
        Walk::Step step = walk.pending.back();
        walk.pending.pop_back();
        UserType* current = step.type;
        if (!walk.meet(current))
            continue;  // looked at before, with all above it (a type named twice is looked at where first come to)
        if (view.exact) {
            if (!isSource(current) && !isClassFile(current))
                continue;  // a type name still unbound has no members
        } else if (!isSource(current)) {
            // Most names asked are type names that no field bears: once the class file's hierarchy is read, it
            // has no field of the name, and nothing is worked out nor kept.
            if (kind == FieldKind && !id->namesField() && HierarchyNames::hierarchyRead(current))
                continue;
            Node* theirs = classFileAnswer(current, id, kind);
            // What the site does not reach of what the class file has: what it reaches through it, as javac
            // seeks it.
            if (theirs != nullptr && (step.viaSuper || !ownView) &&
                !MemberAccess::reaches(theirs, nullptr, view.site, view.from, view.use))
                theirs = exactWalk(current, id, kind, view);
            found = theirs;
            continue;
        } else if (current->getCode() == NodeCode::LocalInterface) {
            found = interfaceAnswer(walk, current, id, kind);
            if (walk.far == Walk::FarKept)
                break;
            continue;
        }
        if (Node* own = ownMember(current, id, kind)) {
            if ((ownView && !step.viaSuper) || MemberAccess::reaches(own, current, view.site, view.from, view.use))
                found = own;
            else if (current == walk.jumpedTo && HierarchyNames::namesAgainBetween(walk.jumpedFrom, current)) {
                walk.oneByOne = true;
                walk.pending.push_back(Walk::Step{walk.jumpedFrom, step.classesUp, true});
            }
            continue;  // (one type does not reach: nothing above it is offered through this class)
        }
        // The interfaces go below the super class on the stack: they are looked at after its whole hierarchy.
        // A class naming many asks for a kept answer before it takes them all.
        size_t interfacesAt = walk.pending.size();
        uint32_t named = 0;
        UserTypeList* interfaces =
            isSource(current) ? static_cast<AbstractInterface*>(current)->getImplements() : current->getImplements();
        for (UserTypeList* cell = interfaces; cell != nullptr; cell = cell->getNext()) {
            if (++named == FarAt && wentFar(walk, id, kind))
                break;
            if (UserType* above = ScopedType::standsFor(cell->getValue()); above != nullptr)
                walk.pending.push_back(Walk::Step{above, 0, false});
        }
        if (walk.far == Walk::FarKept)
            break;
        std::reverse(walk.pending.begin() + static_cast<std::ptrdiff_t>(interfacesAt), walk.pending.end());
        if (view.exact ? current->isInterface() : current->getCode() != NodeCode::LocalClass)
            continue;
        UserType* super = ScopedType::standsFor(current->getSuper());
        if (super == nullptr)
            continue;
        uint32_t up = step.classesUp + 1;
        if (up >= ClassesWalkedOneByOne && !walk.oneByOne && !view.exact) {
            if (wentFar(walk, id, kind))
                break;
            if (super->getCode() == NodeCode::LocalClass)
                if (UserType* stop = HierarchyNames::walkStop(super, id);
                    stop != nullptr && stop->getCode() == NodeCode::LocalClass && stop != super) {
                    walk.jumpedFrom = super;
                    walk.jumpedTo = super = stop;
                }
        }
        walk.pending.push_back(Walk::Step{super, up, true});
    }
    --walksInUse_;
    if (walk.far == Walk::FarKept)
        return walk.kept;
    if (walk.far == Walk::FarNoneKept)
        HierarchyNames::keepAnswer(
            view.site, id, kind == FieldKind ? HierarchyNames::FieldOf : HierarchyNames::MemberTypeOf, found, since);
    return found;
}

bool MemberTable::askKept(Walk& walk, const Identifier* id, Kind kind)
{
    walk.far = Walk::FarNoneKept;
    void* answer = nullptr;
    if (!HierarchyNames::keptAnswer(walk.type, id,
                                    kind == FieldKind ? HierarchyNames::FieldOf : HierarchyNames::MemberTypeOf, answer))
        return false;
    walk.far = Walk::FarKept;
    walk.kept = static_cast<Node*>(answer);
    return true;
}

Node* MemberTable::interfaceAnswer(Walk& walk, UserType* top, const Identifier* id, Kind kind)
{
    // Breadth first from top, which finds the nearest declaration in a few looks however large the graph of
    // super interfaces below it; past the first few interfaces, one whose super interfaces declare nothing of the
    // name is not walked above. In a program javac accepts, a name met through interfaces is one member, unless an
    // interface's own answer is itself ambiguous (two members of the name through its super interfaces): javac
    // seeks depth first, in the order the interfaces are named, and such an answer yields to the first that is
    // not (a member type; an ambiguous field is refused). So where breadth first found a member type that another
    // type declaring one of the name, above top, could contest, the depth-first walk decides.
    constexpr uint32_t InterfacesWalkedOneByOne = 8;
    std::vector<UserType*>& queue = walk.queue;
    queue.clear();
    queue.push_back(top);
    Node* nearest = nullptr;
    size_t next = 0;
    for (; next < queue.size() && nearest == nullptr; ++next) {
        if (next == FarAt && wentFar(walk, id, kind))
            return nullptr;
        UserType* current = queue[next];
        if (!isSource(current)) {
            if (kind == FieldKind && !id->namesField() && HierarchyNames::hierarchyRead(current))
                continue;
            nearest = classFileAnswer(current, id, kind);
            continue;
        }
        if ((nearest = ownMember(current, id, kind)) != nullptr)
            continue;
        if (next >= InterfacesWalkedOneByOne && current->getCode() == NodeCode::LocalInterface &&
            !HierarchyNames::interfaceMayHold(current, id))
            continue;
        if (current->getCode() == NodeCode::LocalClass)  // (a class named where an interface stands)
            if (UserType* super = ScopedType::standsFor(current->getSuper()); super != nullptr && walk.meet(super))
                queue.push_back(super);
        for (UserTypeList* cell = static_cast<AbstractInterface*>(current)->getImplements(); cell != nullptr;
             cell = cell->getNext())
            if (UserType* above = ScopedType::standsFor(cell->getValue()); above != nullptr && walk.meet(above))
                queue.push_back(above);
    }
    if (nearest == nullptr || next <= 1)
        return nearest;  // none, or top's own
    // A field met so is the answer: each interface on the path that led to it (none declaring the name) answers
    // that field or an ambiguity, and javac refuses a field that is ambiguous wherever the ambiguity lies.
    if (kind == FieldKind || onlyDeclarerAbove(top, nearest, id))
        return nearest;
    // The depth-first walk may look at many types: the walk takes the answer kept for its question, or keeps
    // its own, so that it is made once, not at every use.
    if (wentFar(walk, id, kind))
        return nullptr;
    Node* first = depthFirstAnswer(walk, top, id, kind);
    return first != nullptr ? first : nearest;
}

bool MemberTable::onlyDeclarerAbove(UserType* top, Node* nearest, const Identifier* id) const
{
    // Every source type that declares a member type of the name is listed; a class file's is not, and a name
    // some class file's member class bears is left to the walk.
    if (declarers_ == nullptr || id->namesMemberType() ||
        (nearest->getCode() != NodeCode::LocalClass && nearest->getCode() != NodeCode::LocalInterface))
        return false;
    auto listed = declarers_->find(id);
    if (listed == declarers_->end())
        return false;
    const UserType* own = MemberAccess::declarerOf(nearest);
    bool ownListed = false;
    for (AbstractInterface* declarer : listed->second) {
        if (declarer == own) {
            ownListed = true;
            continue;
        }
        if (HierarchyNames::mayReach(top, declarer))
            return false;
    }
    return ownListed;
}

Node* MemberTable::depthFirstAnswer(Walk& walk, UserType* top, const Identifier* id, Kind kind)
{
    // top's own member, else what its first super interface has (its own or inherited), else the next one's.
    // A type is looked at once, when the walk first comes to it in that order (not when it is first named: an
    // interface that a later super interface names too is looked at on the way up the first): a type met
    // again was looked at with all above it, and holds nothing of the name.
    std::vector<UserType*>& stack = walk.stack;
    stack.clear();
    walk.depthFirstMet.clear();
    stack.push_back(top);
    for (size_t looked = 0; !stack.empty();) {
        UserType* current = stack.back();
        stack.pop_back();
        if (!walk.depthFirstMet.add(current))
            continue;
        ++looked;
        if (!isSource(current)) {
            if (kind == FieldKind && !id->namesField() && HierarchyNames::hierarchyRead(current))
                continue;
            if (Node* theirs = classFileAnswer(current, id, kind))
                return theirs;
            continue;
        }
        if (Node* own = ownMember(current, id, kind))
            return own;
        if (looked > 8 && current->getCode() == NodeCode::LocalInterface &&
            !HierarchyNames::interfaceMayHold(current, id))
            continue;
        // The super types go on the stack last first: the first is walked next.
        size_t firstAt = stack.size();
        if (current->getCode() == NodeCode::LocalClass)  // (a class named where an interface stands)
            if (UserType* super = ScopedType::standsFor(current->getSuper()); super != nullptr)
                stack.push_back(super);
        for (UserTypeList* cell = static_cast<AbstractInterface*>(current)->getImplements(); cell != nullptr;
             cell = cell->getNext())
            if (UserType* above = ScopedType::standsFor(cell->getValue()); above != nullptr)
                stack.push_back(above);
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(firstAt), stack.end());
    }
    return nullptr;
}

FieldDecl* MemberTable::fieldInScope(UserType* current, const Identifier* id)
{
    if (current == nullptr || id == nullptr)
        return nullptr;
    // A member type (own, inherited, or of a class around) does not hide a field of its name further out:
    // the fields are sought on their own, class by class outwards, each with its own and inherited ones. No
    // field bears the name: none is in scope once every hierarchy around is read.
    if (!id->namesField() && HierarchyNames::aroundRead(current))
        return nullptr;
    // The first few classes around are asked one by one (a class around that names no interface and extends
    // the super class of one found to inherit no field of the name inherits none either: only its own members
    // are asked); past them the walk goes at once to the first class around that has a field of the name
    // (HierarchyNames::firstAround keeps it for the class it starts from, so that a deep nest costs a few looks
    // a use).
    constexpr int ClassesWalkedOneByOne = 8;
    UserType* inheritsNone = nullptr;
    UserType* scope = current;
    for (int depth = 0; scope != nullptr && isSource(scope) && depth < ClassesWalkedOneByOne; ++depth) {
        if (FieldDecl* found = fieldAround(scope, id, inheritsNone))
            return found;
        AbstractInterface* outer = static_cast<AbstractInterface*>(scope)->outerType();
        scope = outer != scope ? outer : nullptr;
    }
    if (scope == nullptr || !isSource(scope))
        return nullptr;
    scope = HierarchyNames::firstAround(
        scope, id, HierarchyNames::Around::Field,
        [](void* table, UserType* type, const Identifier* name) {
            return static_cast<MemberTable*>(table)->field(type, name) != nullptr;
        },
        this);
    return scope != nullptr && isSource(scope) ? field(scope, id) : nullptr;
}

FieldDecl* MemberTable::fieldAround(UserType* scope, const Identifier* id, UserType*& inheritsNone)
{
    bool extendsOnly =
        scope->getCode() == NodeCode::LocalClass && static_cast<AbstractInterface*>(scope)->getImplements() == nullptr;
    UserType* super = extendsOnly ? ScopedType::standsFor(scope->getSuper()) : nullptr;
    if (super != nullptr && super == inheritsNone)
        return asField(ownMember(scope, id, FieldKind));
    inheritsNone = super;
    return field(scope, id);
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
}

void MemberTable::forgetAll()
{
    pendingAll_ = false;
    pending_.clear();
    if (answers_.empty())
        return;
    ++drops_;
    // A fresh table: clearing one would sweep every bucket it ever grew to.
    decltype(answers_)().swap(answers_);
    size_ = 0;
}
