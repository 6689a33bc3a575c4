// The parser's symbol table: scopes, the stacks of declarations being parsed, and the lookup order
// scopes, super class and interfaces, imports, the class path.
#include "SymbolTable.h"

#include <algorithm>

#include "AbstractInterface.h"
#include "DeclNode.h"
#include "EngineServices.h"
#include "Firewall.h"
#include "GlobalDictionary.h"
#include "HierarchyNames.h"
#include "Identifier.h"
#include "ImportDictionary.h"
#include "LookupClient.h"
#include "MemberAccess.h"
#include "NodeList.h"

SymbolTable::SymbolTable(EngineServices& engine)
    : global_(engine.getGlobalDict()), imports_(new ImportDictionary(engine))
{
    for (int& head : heads_)
        head = -1;
    if (global_)
        global_->loadGlobals();
    userClasses_ = new LoadableDictionary(engine, nullptr, Fileunit(""), UserClassBuckets);
    // It holds the unit's own classes, which live in the node arena: nothing for it to release.
    userClasses_->setOwnsNodes(false);
    pushScope();
}

// The unit's class dictionary of a failed parse (never transferred) is released here too.
SymbolTable::~SymbolTable()
{
    delete imports_;
    delete userClasses_;
}

void SymbolTable::pushScope() { scopeStarts_.push_back(static_cast<int>(symbols_.size())); }

bool SymbolTable::popScope()
{
    if (scopeStarts_.empty())
        return false;
    size_t first = static_cast<size_t>(scopeStarts_.back());
    for (size_t i = symbols_.size(); i-- > first;)
        heads_[symbols_[i].id->getHash() & (ScopeBuckets - 1)] = symbols_[i].next;
    symbols_.resize(first);
    scopeStarts_.pop_back();
    return true;
}

bool SymbolTable::insertSymbol(Node* decl)
{
    const Identifier* id = decl ? decl->getId() : nullptr;
    if (scopeStarts_.empty() || !id)
        return false;
    int& head = heads_[id->getHash() & (ScopeBuckets - 1)];
    symbols_.push_back(ScopeSymbol{decl, id, head, static_cast<int>(scopeStarts_.size()) - 1});
    head = static_cast<int>(symbols_.size()) - 1;
    return true;
}

void SymbolTable::insertUserClass(AbstractInterface* type)
{
    if (!type || !userClasses_) {
        Firewall::hit(__FILE__, __LINE__, "SymbolTable::insertUserClass");
        return;
    }
    userClasses_->intern(type);
}

namespace {

template <typename T> bool popFrom(std::vector<T*>& stack)
{
    if (stack.empty())
        return false;
    stack.pop_back();
    return true;
}

}  // namespace

namespace {

// Whether what inner inherits holds all that outer (the type around it) inherits: inner extends outer, or both
// are classes extending one class and outer names no interface, or outer inherits nothing at all (it names no
// super type, or only names not bound).
bool inheritsAllOf(AbstractInterface* inner, AbstractInterface* outer)
{
    if (inner == nullptr || outer == nullptr)
        return false;
    if (outer->getCode() == NodeCode::LocalInterface)
        return outer->getImplements() == nullptr;
    if (outer->getCode() != NodeCode::LocalClass)
        return false;
    UserType* outerSuper = outer->getSuper();
    if (outer->getImplements() == nullptr) {
        int code = outerSuper != nullptr ? outerSuper->getCode() : -1;
        if (outerSuper == nullptr || code == NodeCode::UnresolvedUserType || code == NodeCode::NullType)
            return true;
    }
    if (inner->getCode() != NodeCode::LocalClass)
        return false;
    UserType* innerSuper = inner->getSuper();
    if (ScopedType::standsFor(innerSuper) == outer)
        return true;
    if (outer->getImplements() != nullptr)
        return false;
    if (innerSuper == outerSuper)
        return true;
    UserType* bound = ScopedType::standsFor(innerSuper);
    return bound != nullptr && bound == ScopedType::standsFor(outerSuper);
}

}  // namespace

void SymbolTable::pushType(AbstractInterface* type)
{
    if (type != nullptr)
        stackIndex_[type] = typeStack_.size();
    int at = static_cast<int>(typeStack_.size());
    typeRuns_.push_back(at > 0 && inheritsAllOf(type, typeStack_.back()) ? typeRuns_.back() : at);
    aroundOnStack_.push_back(-1);
    typeStack_.push_back(type);
    typeScopes_.push_back(static_cast<int>(scopeStarts_.size()));
    typeSerials_.push_back(typesOpened_++);
    typeFoundFrom_.push_back(foundBeyondCount_);
    openHidingType(typeSerials_.back(), 1);
}

void SymbolTable::popType()
{
    openHidingType(typeSerials_.back(), -1);
    if (typeStack_.back() != nullptr)
        stackIndex_.erase(typeStack_.back());
    typeStack_.pop_back();
    typeRuns_.pop_back();
    aroundOnStack_.pop_back();
    decidedAround_ = std::min(decidedAround_, typeStack_.size());
    if (undecidedCounted_ > typeStack_.size()) {
        undecidedCounted_ = typeStack_.size();
        while (!undecidedAt_.empty() && static_cast<size_t>(undecidedAt_.back()) >= undecidedCounted_)
            undecidedAt_.pop_back();
    }
    typeScopes_.pop_back();
    typeSerials_.pop_back();
    typeFoundFrom_.pop_back();
}

void SymbolTable::openHidingType(int serial, int change)
{
    if (hidingTypes_.empty())
        return;
    auto names = hidingTypes_.find(serial);
    if (names == hidingTypes_.end())
        return;
    for (const Identifier* id : names->second) {
        auto open = hiddenOpen_.try_emplace(id, 0).first;
        open->second += change;
        if (open->second <= 0)
            hiddenOpen_.erase(open);
    }
}

void SymbolTable::hideTypeNames(const HiddenTypeNames& names)
{
    // Types already open count at once (the parser hides the names before it begins, when none is).
    hidingTypes_.clear();
    hiddenOpen_.clear();
    for (const auto& [id, serial] : names)
        hidingTypes_[serial].push_back(id);
    for (int serial : typeSerials_)
        openHidingType(serial, 1);
}

void SymbolTable::pushClass(LocalClass* cls)
{
    classStack_.push_back(cls);
    pushType(cls);
}

bool SymbolTable::popClass()
{
    if (!classStack_.empty() && !typeStack_.empty() && typeStack_.back() == classStack_.back())
        popType();
    return popFrom(classStack_);
}
LocalClass* SymbolTable::getCurrentClass() const { return classStack_.empty() ? nullptr : classStack_.back(); }

void SymbolTable::pushInterface(LocalInterface* interface)
{
    interfaceStack_.push_back(interface);
    pushType(interface);
}

bool SymbolTable::popInterface()
{
    if (!interfaceStack_.empty() && !typeStack_.empty() && typeStack_.back() == interfaceStack_.back())
        popType();
    return popFrom(interfaceStack_);
}

AbstractInterface* SymbolTable::getCurrentType() const { return typeStack_.empty() ? nullptr : typeStack_.back(); }
LocalInterface* SymbolTable::getCurrentInterface() const
{
    return interfaceStack_.empty() ? nullptr : interfaceStack_.back();
}

void SymbolTable::pushFunction(FunctionDecl* function) { functionStack_.push_back(function); }
bool SymbolTable::popFunction() { return popFrom(functionStack_); }
FunctionDecl* SymbolTable::getCurrentFunction() const
{
    return functionStack_.empty() ? nullptr : functionStack_.back();
}

namespace {

// The node a client of the FindFirst family keeps; null for other clients.
Node* keptNode(LookupClient& client)
{
    FindFirst* keeper = dynamic_cast<FindFirst*>(&client);
    return keeper ? keeper->node() : nullptr;
}

// Keeps the first package offered.
class FindPackage : public FindFirst {
public:
    bool _look(Node* candidate) override
    {
        return candidate != nullptr && candidate->getCode() == NodeCode::PackageDecl && keep(candidate);
    }
    bool takesFields() const override { return false; }
    bool takesTypes() const override { return false; }
    bool takesMethods() const override { return false; }
};

}  // namespace

bool SymbolTable::notInherited(LookupClient& client, UserType* sub)
{
    Node* node = keptNode(client);
    return node != nullptr && !MemberAccess::reaches(node, nullptr, sub, sub);
}

namespace {

// The node a super type's name stands for, through the scoped names the parser bound.
UserType* namedNode(UserType* type)
{
    while (type != nullptr && type->getCode() == NodeCode::ScopedType)
        type = static_cast<ScopedType*>(type)->getSpecificType();
    return type;
}

}  // namespace

bool SymbolTable::undecidedType(UserType* type) const
{
    type = namedNode(type);
    return type == nullptr || type->getCode() == NodeCode::UnresolvedUserType ||
           (!hiddenClassFiles_.empty() && hiddenClassFiles_.count(type) != 0);
}

namespace {

// Offers the client what a type inherits but the super class's constructors: they are named like the class and
// are no members (the first one is kept). A member type is offered only with types: a variable around is hidden
// by an inherited field, never by a member type.
class InheritedPastConstructors : public LookupClient {
public:
    InheritedPastConstructors(LookupClient& client, bool types, bool constructors)
        : client_(client), types_(types), constructors_(constructors)
    { }
    bool _look(Node* candidate) override
    {
        if (candidate != nullptr && candidate->isA(ConstructorDeclMeta)) {
            if (constructor_ == nullptr)
                constructor_ = candidate;
            return false;
        }
        return client_.look(candidate);
    }
    bool takesFields() const override { return client_.takesFields(); }
    bool takesTypes() const override { return types_ && client_.takesTypes(); }
    bool takesMethods() const override { return constructors_ || client_.takesMethods(); }
    Node* constructor() const { return constructor_; }

private:
    LookupClient& client_;
    bool types_;
    bool constructors_;
    Node* constructor_ = nullptr;
};

bool isTypeDeclaration(const Node* node)
{
    return node != nullptr && (node->getCode() == NodeCode::LocalClass || node->getCode() == NodeCode::LocalInterface);
}

}  // namespace

bool SymbolTable::mayInherit(AbstractInterface* type, const Identifier* id, bool types, bool constructors)
{
    return type == nullptr || HierarchyNames::mayInherit(type, id, types, constructors);
}

SymbolTable::Offered SymbolTable::offerInherited(AbstractInterface* type, const Identifier* id, LookupClient& client,
                                                 bool types, Node** superConstructor)
{
    // What the type inherits, as its own lookup offers it (the member table's field and member type, reached from
    // the type at each step up, so that a member it does not inherit hides nothing; then the methods of its super
    // types). Its own members are declarations of the scopes, offered before.
    InheritedPastConstructors inherited(client, types, superConstructor != nullptr);
    bool taken = type->offerInherited(id, inherited);
    if (superConstructor != nullptr)
        *superConstructor = inherited.constructor();
    if (!taken || !client.done())
        return Offered::None;
    if (!notInherited(client, type))
        return Offered::Taken;
    client.reset();
    return Offered::NotInherited;
}

bool SymbolTable::inheritedAround(int scope, int& nested, const Identifier* id, LookupClient& client, bool types)
{
    if (nested < 0 || client.done() || scope >= typeScopes_[static_cast<size_t>(nested)])
        return false;
    const int first = firstTypeWithin(scope);
    // The first type around that inherits anything of the name is kept for the type the walk starts from
    // (HierarchyNames::keepAround), and a walk that meets a type with its answer kept goes at once to it: every
    // use after the first costs one look, however deep the nest.
    const HierarchyNames::Around question =
        types ? HierarchyNames::Around::InheritsTypes : HierarchyNames::Around::Inherits;
    AbstractInterface* from = nullptr;
    HierarchyNames::AroundWalk walk;
    // Where only a few types lie between, each is asked.
    constexpr int TypesWalkedOneByOne = 8;
    const bool deep = nested - first >= TypesWalkedOneByOne;
    auto keep = [&](UserType* holder) {
        if (from != nullptr)
            HierarchyNames::keepAround(walk, from, id, question, holder);
        from = nullptr;
    };
    for (; nested >= 0 && !client.done() && scope < typeScopes_[static_cast<size_t>(nested)]; --nested) {
        AbstractInterface* type = typeStack_[static_cast<size_t>(nested)];
        UserType* holder = nullptr;
        if (deep && id != nullptr && aroundOnStack(nested)) {
            if (HierarchyNames::keptAround(type, id, question, holder)) {
                keep(holder);
                auto at =
                    holder != nullptr ? stackIndex_.find(static_cast<AbstractInterface*>(holder)) : stackIndex_.end();
                if (at == stackIndex_.end() || static_cast<int>(at->second) < first ||
                    static_cast<int>(at->second) > nested) {
                    nested = first;  // (none within the scope: the loop ends below it)
                    continue;
                }
                nested = static_cast<int>(at->second);
                type = typeStack_[at->second];
            } else if (from == nullptr) {
                from = type;
                walk = HierarchyNames::beginAround(type);
            }
        }
        if (holder == nullptr) {
            if (!mayInherit(type, id, types, false)) {
                // A type that inherits nothing of the name is passed over without a walk, and so is every type
                // of its run outwards: each inherits at most what it does.
                nested = std::max(std::min(typeRuns_[static_cast<size_t>(nested)], nested), first);
                if (nested == first && from != nullptr)
                    keepBeyond(from, walk, nested - 1, id, types);
                continue;
            }
            keep(type);
        }
        if (types && inheritsOpenType(type)) {
            inheritsOpen_ = true;
            return false;
        }
        // Past a member of a super type that the type does not inherit (a private one, one of package access of
        // another package), the declaration around the type is the one in scope; a variable around is hidden by
        // an inherited field only, never by a member type.
        if (offerInherited(type, id, client, types) == Offered::Taken)
            return true;
    }
    return false;
}

void SymbolTable::keepBeyond(AbstractInterface* from, const HierarchyNames::AroundWalk& walk, int below,
                             const Identifier* id, bool types)
{
    // On to the bottom of the stack, as the walk would go, for an answer that holds for every use in from.
    const HierarchyNames::Around question =
        types ? HierarchyNames::Around::InheritsTypes : HierarchyNames::Around::Inherits;
    for (int at = below; at >= 0; --at) {
        AbstractInterface* type = typeStack_[static_cast<size_t>(at)];
        if (!aroundOnStack(at))
            return;
        UserType* holder = nullptr;
        if (HierarchyNames::keptAround(type, id, question, holder)) {
            HierarchyNames::keepAround(walk, from, id, question, holder);
            return;
        }
        if (mayInherit(type, id, types, false)) {
            HierarchyNames::keepAround(walk, from, id, question, type);
            return;
        }
        at = std::min(typeRuns_[static_cast<size_t>(at)], at);
    }
    // None on the stack: kept when nothing lies around its bottom.
    AbstractInterface* outer = typeStack_.empty() ? nullptr : typeStack_.front()->outerType();
    if (outer == nullptr || outer == typeStack_.front())
        HierarchyNames::keepAround(walk, from, id, question, nullptr);
}

bool SymbolTable::aroundOnStack(int nested)
{
    // Worked out once per type while it stays on the stack, from the lowest type not yet known up.
    int from = nested;
    while (from > 0 && aroundOnStack_[static_cast<size_t>(from - 1)] < 0)
        --from;
    for (int i = from; i <= nested; ++i) {
        AbstractInterface* type = typeStack_[static_cast<size_t>(i)];
        bool source =
            type != nullptr && (type->getCode() == NodeCode::LocalClass || type->getCode() == NodeCode::LocalInterface);
        bool below = i == 0 || (aroundOnStack_[static_cast<size_t>(i - 1)] == 1 &&
                                type->outerType() == typeStack_[static_cast<size_t>(i - 1)]);
        aroundOnStack_[static_cast<size_t>(i)] = source && below ? 1 : 0;
    }
    return aroundOnStack_[static_cast<size_t>(nested)] == 1;
}

int SymbolTable::firstTypeWithin(int scope) const
{
    // The types' first scopes grow along the stack.
    return static_cast<int>(std::upper_bound(typeScopes_.begin(), typeScopes_.end(), scope) - typeScopes_.begin());
}

bool SymbolTable::anyInheritsUndecided(int first, int last)
{
    if (first > last)
        return false;
    for (;;) {
        // The stack's types are counted once, from the outermost in, while they stay on it.
        for (; undecidedCounted_ <= static_cast<size_t>(last); ++undecidedCounted_) {
            AbstractInterface* type = typeStack_[undecidedCounted_];
            if (type != nullptr && inheritsUndecided(type))
                undecidedAt_.push_back(static_cast<int>(undecidedCounted_));
        }
        auto at = std::lower_bound(undecidedAt_.begin(), undecidedAt_.end(), first);
        if (at == undecidedAt_.end() || *at > last)
            return false;
        // An answer is asked again where it decides: a super type found since would have made it stale.
        if (inheritsUndecided(typeStack_[static_cast<size_t>(*at)]))
            return true;
        undecidedCounted_ = static_cast<size_t>(*at);
        undecidedAt_.erase(at, undecidedAt_.end());
    }
}

namespace {

// The declaration a super type names, through the scoped names the parser bound; null for a class file or
// a name not found.
AbstractInterface* declarationNamed(UserType* type)
{
    type = namedNode(type);
    return isTypeDeclaration(type) ? static_cast<AbstractInterface*>(type) : nullptr;
}

// Calls visit(super) for the super class and each interface of type, until it returns true.
template <typename Visit> bool anySuperType(AbstractInterface* type, Visit visit)
{
    if (type->getCode() == NodeCode::LocalClass)
        if (UserType* super = static_cast<LocalClass*>(type)->getSuper(); super != nullptr && visit(super))
            return true;
    for (UserTypeList* cell = type->getImplements(); cell != nullptr; cell = cell->getNext())
        if (cell->getValue() != nullptr && visit(cell->getValue()))
            return true;
    return false;
}

}  // namespace

bool SymbolTable::inheritsOpenType(AbstractInterface* type) const
{
    // Most types inherit from class files only, or from closed source types with short chains.
    std::vector<AbstractInterface*> pending;
    std::unordered_set<const AbstractInterface*> seen{type};
    auto note = [&](UserType* super) {
        if (AbstractInterface* declared = declarationNamed(super); declared != nullptr && seen.insert(declared).second)
            pending.push_back(declared);
        return false;
    };
    anySuperType(type, note);
    while (!pending.empty()) {
        AbstractInterface* current = pending.back();
        pending.pop_back();
        if (stackIndex_.count(current) != 0)
            return true;
        anySuperType(current, note);
    }
    return false;
}

bool SymbolTable::keptUndecided(const AbstractInterface* type, bool& undecided) const
{
    auto kept = undecided_.find(type);
    if (kept == undecided_.end())
        return false;
    const UndecidedWitness& witness = kept->second;
    if (witness.owner == nullptr) {
        undecided = false;  // every super type was known: names once found stay found
        return true;
    }
    // The witness holds while the type that named it still does and it is still not found.
    undecided = anySuperType(witness.owner, [&](UserType* super) { return super == witness.super; }) &&
                undecidedType(witness.super);
    return undecided;
}

bool SymbolTable::inheritsUndecided(AbstractInterface* type)
{
    // The super types of the type and of its source super types, at any depth: a member type that a source
    // super type inherits from one the parser has not found is as unknown as one of the type's own. Class
    // files are known whole (their member types are the class files beside them). Each type's answer is
    // kept with the super type that made it undecided, and asked of its sub types: one look per type and
    // super type over the parse, however deep the hierarchy.
    bool undecided = false;
    if (keptUndecided(type, undecided))
        return undecided;
    struct Pending {
        AbstractInterface* type;
        bool expanded;
    };
    std::vector<Pending> pending{{type, false}};
    std::unordered_set<const AbstractInterface*> open{type};
    while (!pending.empty()) {
        Pending& top = pending.back();
        AbstractInterface* current = top.type;
        bool answer = false;
        if (keptUndecided(current, answer)) {
            open.erase(current);
            pending.pop_back();
            continue;
        }
        if (!top.expanded) {
            top.expanded = true;
            UserType* unknown = nullptr;
            std::vector<AbstractInterface*> next;
            anySuperType(current, [&](UserType* super) {
                if (undecidedType(super)) {
                    unknown = super;
                    return true;
                }
                // A type met again on the way (a cycle in broken input) adds nothing.
                if (AbstractInterface* declared = declarationNamed(super); declared != nullptr) {
                    if (!open.count(declared))
                        next.push_back(declared);
                } else {
                    classFileSupers_[namedNode(super)].emplace_back(current, super);
                }
                return false;
            });
            if (unknown != nullptr) {
                undecided_[current] = UndecidedWitness{current, unknown};
                open.erase(current);
                pending.pop_back();
                continue;
            }
            for (AbstractInterface* declared : next) {
                subTypesAsked_[declared].push_back(current);
                if (open.insert(declared).second)
                    pending.push_back({declared, false});
            }
            continue;
        }
        // Every source super type answered: the first undecided one's witness stands for this type too.
        UndecidedWitness witness{nullptr, nullptr};
        anySuperType(current, [&](UserType* super) {
            AbstractInterface* declared = declarationNamed(super);
            auto kept = declared != nullptr ? undecided_.find(declared) : undecided_.end();
            bool superUndecided = false;
            if (kept != undecided_.end() && keptUndecided(declared, superUndecided) && superUndecided) {
                witness = kept->second;
                return true;
            }
            return false;
        });
        undecided_[current] = witness;
        open.erase(current);
        pending.pop_back();
    }
    keptUndecided(type, undecided);
    return undecided;
}

void SymbolTable::hiddenByOwnPackageSource(const Node* classFile)
{
    if (!hiddenClassFiles_.insert(classFile).second)
        return;
    auto named = classFileSupers_.find(classFile);
    if (named == classFileSupers_.end())
        return;
    // Each type that names the class file, and each sub type whose answer took one of theirs, turns from
    // decided to undecided once: the walk stops at answers that are undecided already or not kept.
    std::vector<std::pair<AbstractInterface*, UndecidedWitness>> work;
    for (auto [type, super] : named->second)
        work.emplace_back(type, UndecidedWitness{type, super});
    classFileSupers_.erase(named);
    while (!work.empty()) {
        auto [type, witness] = work.back();
        work.pop_back();
        auto kept = undecided_.find(type);
        if (kept == undecided_.end() || kept->second.owner != nullptr)
            continue;
        kept->second = witness;
        turnedUndecided(type);
        if (auto subs = subTypesAsked_.find(type); subs != subTypesAsked_.end())
            for (AbstractInterface* sub : subs->second)
                work.emplace_back(sub, witness);
    }
}

void SymbolTable::turnedUndecided(const AbstractInterface* type)
{
    auto at = stackIndex_.find(type);
    if (at == stackIndex_.end())
        return;
    size_t index = at->second;
    decidedAround_ = std::min(decidedAround_, index);
    if (index < undecidedCounted_) {
        auto place = std::lower_bound(undecidedAt_.begin(), undecidedAt_.end(), static_cast<int>(index));
        if (place == undecidedAt_.end() || *place != static_cast<int>(index))
            undecidedAt_.insert(place, static_cast<int>(index));
    }
}

bool SymbolTable::aroundInheritsUndecided(const UserType* object)
{
    // The types at the bottom of the stack found to inherit nothing unknown stay so while they are open (an
    // answer once decided stays decided; the object's absence does not change during the parse): each use
    // asks only the types opened since, not the whole nest again.
    for (; decidedAround_ < typeStack_.size(); ++decidedAround_) {
        AbstractInterface* type = typeStack_[decidedAround_];
        if (type == nullptr || !inheritsUndecided(type))
            continue;
        auto kept = undecided_.find(type);
        if (kept == undecided_.end() || kept->second.super != object)
            return true;
    }
    return false;
}

bool SymbolTable::typeDeclaredAround(const Identifier* id) const
{
    for (int i = id ? heads_[id->getHash() & (ScopeBuckets - 1)] : -1; i >= 0;) {
        const ScopeSymbol& symbol = symbols_[static_cast<size_t>(i)];
        i = symbol.next;
        if (symbol.id == id && isTypeDeclaration(symbol.node) && memberOrTopLevel(symbol.scope))
            return true;
    }
    // A lookup in the current type's body (or a body within it) that found a type of the name beyond the
    // scopes: its last such lookup came after the type was pushed; most names have none.
    if (id == nullptr || typeFoundFrom_.empty() || foundBeyondScopes_.empty())
        return false;
    auto found = foundBeyondScopes_.find(id);
    return found != foundBeyondScopes_.end() && found->second > typeFoundFrom_.back();
}

bool SymbolTable::memberOrTopLevel(int scope) const
{
    // The unit's scope, or the body of a class or interface being parsed (its first scope); the types' first
    // scopes grow along the stack.
    return scope == 0 || std::binary_search(typeScopes_.begin(), typeScopes_.end(), scope);
}

void SymbolTable::lookup(const Identifier* id, LookupClient& client)
{
    // 1. Scopes, innermost first; in each, the newest declaration of the name first. A client that is
    // done before it is offered anything is left alone unless the innermost scope declares the name.
    // A class inherits members that hide the declarations of the scopes around its body: before a
    // declaration outside the body of a class is offered, that class's super class and interfaces are (a
    // member type that a top-level class inherits hides the unit's top-level types, the class's own name
    // among them).
    int types = static_cast<int>(typeStack_.size()) - 1;
    int nested = types;  // the innermost class or interface not yet searched
    if (!scopeStarts_.empty()) {
        int innermost = static_cast<int>(scopeStarts_.size()) - 1;
        bool offered = false;
        for (int i = id ? heads_[id->getHash() & (ScopeBuckets - 1)] : -1; i >= 0;) {
            const ScopeSymbol& symbol = symbols_[static_cast<size_t>(i)];
            i = symbol.next;
            if (symbol.id != id)
                continue;
            // A variable is never a type: a lookup that takes no variable passes over it as if it were not
            // declared, so that the member types the classes between it and the use inherit are still
            // searched before a type declared around them.
            if (!client.takesFields() && !isTypeDeclaration(symbol.node))
                continue;
            if (nested >= 0 && symbol.scope < typeScopes_[static_cast<size_t>(nested)]) {
                // A top-level or member type declared around a class whose super types are not known yet
                // may be hidden by a member type the class inherits, and one named like a member type
                // that a class around the name declares further down is hidden by it: the name is left
                // to the resolver. So is a type where a class between inherits from a class whose body is
                // still being read (an inner class that extends the class around it): that class's own
                // member types, which hide those it inherits, are not all known. (A local class, declared in
                // a block, is left alone: the resolver finds it only here.) Known super types are searched,
                // for a type also the member types of class-file ones.
                bool type = isTypeDeclaration(symbol.node) && memberOrTopLevel(symbol.scope);
                bool undecided = type && hiddenHere(id);
                if (type && !undecided)
                    undecided = anyInheritsUndecided(firstTypeWithin(symbol.scope), nested);
                inheritsOpen_ = false;
                if (inheritedAround(symbol.scope, nested, id, client, isTypeDeclaration(symbol.node)))
                    return;
                if ((undecided || (type && inheritsOpen_)) && !client.done()) {
                    leftToResolver_.insert(id);
                    return;
                }
            }
            if (!offered && symbol.scope != innermost && client.done())
                return;
            offered = true;
            if (client.look(symbol.node))
                return;
        }
        if (client.done())
            return;
    }

    // A member type declared further down in a class hides what lies beyond the scopes in the whole body:
    // where the first parse of the unit met such a name (it is parsed again), it is left to the resolver.
    if (hiddenHere(id)) {
        leftToResolver_.insert(id);
        return;
    }
    lookupBeyondScopes(id, client, nested == types);
    // A type found there may be hidden by a member type of the name that a class around the use declares
    // further down (JavaParser::noteHiddenTypes asks at the class's end).
    if (!typeStack_.empty() && client.done()) {
        Node* found = keptNode(client);
        // (A super class's constructor stands for its class there.)
        if (found != nullptr && (found->isA(UserTypeMeta) || found->isA(ConstructorDeclMeta))) {
            foundBeyondScopes_[id] = ++foundBeyondCount_;
        }
    }
}

void SymbolTable::lookupBeyondScopes(const Identifier* id, LookupClient& client, bool current)
{
    // 2. The super class and the interfaces of the class being parsed (unless searched above); its own
    // members are in the scopes.
    // The super class's constructor (named like it) where its walk ended on one: no member, so the lookup
    // goes on; where the imports hold no type of the name, it stands for its class as a compiling program
    // names it, unless a top-level package has the name.
    Node* superConstructor = nullptr;
    LocalClass* cls = current ? getCurrentClass() : nullptr;
    // A name that nothing the class inherits bears (the usual case) is one look, not a walk of its super types.
    if (cls != nullptr && !mayInherit(cls, id, true, true))
        cls = nullptr;
    if (cls != nullptr) {
        // A member of a super type that the class does not inherit: the name stays unresolved.
        if (offerInherited(cls, id, client, true, &superConstructor) != Offered::None)
            return;
    }

    // 3. The imports; a top-level package of the same name is offered after an imported node.
    if (imports_) {
        imports_->lookup(id, client);
        if (client.done()) {
            if (global_) {
                FindFirst package;
                global_->lookup(id, package);
                if (package.node() && package.node()->getCode() == NodeCode::PackageDecl) {
                    packageAfterImports_ = id;
                    client.look(package.node());
                }
            }
            return;
        }
    } else {
        Firewall::hit(__FILE__, __LINE__, "SymbolTable::lookup", "no import dictionary");
    }
    if (superConstructor != nullptr) {
        FindPackage package;
        if (id->namesPackage() && global_ != nullptr)
            global_->lookup(id, package);
        if (package.node() == nullptr) {
            client.look(superConstructor);
            return;
        }
    }

    // 4. The class path. The unit's own classes are not offered from its dictionary of classes: its
    // top-level ones are declarations of the outermost scope, and a class declared in a body (a member
    // class, a member class's member class, a local class) is in scope only within the bodies around it.
    if (global_)
        global_->lookup(id, client);
}

ImportDictionary* SymbolTable::transferImports()
{
    ImportDictionary* imports = imports_;
    imports_ = nullptr;
    return imports;
}

LoadableDictionary* SymbolTable::transferUserClasses()
{
    LoadableDictionary* classes = userClasses_;
    userClasses_ = nullptr;
    return classes;
}

void SymbolTable::importPackage(PackageDecl* package)
{
    if (imports_)
        imports_->importPackage(package);
}

void SymbolTable::importClass(UserType* type)
{
    if (imports_)
        imports_->importClass(type);
}

void SymbolTable::importAll(PackageDecl* package)
{
    if (imports_)
        imports_->importAll(package);
}
