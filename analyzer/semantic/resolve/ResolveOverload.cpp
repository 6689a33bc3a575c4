// ResolveVisitor: overload resolution. A candidate applies when each argument converts to its parameter's
// type by method invocation conversion; of several, the one whose parameter types all convert so to those
// of every other wins; otherwise the call is reported with the candidates' prototypes.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "AbstractInterface.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "MemberAccess.h"
#include "ReconVisitor.h"
#include "RemoteUserType.h"
#include "ResolveVisitor.h"
#include "UserType.h"

namespace {

UserType* asUserType(Node* node)
{
    return (node != nullptr && node->isA(UserTypeMeta)) ? static_cast<UserType*>(node) : nullptr;
}

// Whether each parameter type of f1 converts to the matching one of f2 by method invocation conversion:
// f1 is then at least as specific as f2 (it could pass every call it takes on to f2).
bool atLeastAsSpecific(const FunctionDecl* f1, const FunctionDecl* f2)
{
    const NodeList* p1 = f1->getArgs();
    const NodeList* p2 = f2->getArgs();
    for (; p1 != nullptr && p2 != nullptr; p1 = p1->getNext(), p2 = p2->getNext()) {
        const Node* a = p1->getValue();
        const Node* b = p2->getValue();
        if (a == nullptr || b == nullptr || !isMethodInvocationConvertible(a->getType(), b->getType()))
            return false;
    }
    return p1 == nullptr && p2 == nullptr;
}

// Whether each argument converts to the type of its parameter by method invocation conversion; the
// function has as many parameters as there are arguments.
bool isApplicable(FunctionDecl* function, NodeList* arguments)
{
    NodeList* parameter = function->getArgs();
    for (NodeList* argument = arguments; argument != nullptr;
         argument = argument->getNext(), parameter = parameter->getNext()) {
        Node* declared = parameter->getValue();
        TypeNode* type = declared ? declared->getType() : nullptr;
        Node* value = argument->getValue();
        if (type == nullptr || !type->isA(TypeMeta) || value == nullptr ||
            !isMethodInvocationConvertible(value->getType(), type))
            return false;
    }
    return true;
}

bool isAbstract(const FunctionDecl* function)
{
    if ((function->getModifiers().getBits() & JavaModifiers::ABSTRACT) != 0)
        return true;
    const UserType* owner = function->getClass();
    return owner != nullptr && owner->isInterface();
}

// Of two functions with the same parameter types (kept apart when their types are distinct objects of one
// name, a qualified name against a simple one), the one that overrides the other: the one of the subclass,
// or between unrelated classes (a class and an interface it implements on another path) the one with a body.
bool overrides(const FunctionDecl* a, const FunctionDecl* b)
{
    const UserType* classA = a->getClass();
    const UserType* classB = b->getClass();
    if (classA != nullptr && classB != nullptr && classA != classB) {
        if (classA->derivesFrom(classB))
            return true;
        if (classB->derivesFrom(classA))
            return false;
    }
    return !isAbstract(a) && isAbstract(b);
}

// The most specific of several applicable functions: the one at least as specific as every other, null
// when there is none (the call is ambiguous). Of functions equally specific, the one overriding the others.
FunctionDecl* mostSpecific(const std::vector<FunctionDecl*>& viable)
{
    // Conversion is transitive, so a running choice that gives way only to a strictly more specific
    // candidate ends on the most specific one whenever there is one.
    FunctionDecl* chosen = viable.front();
    for (FunctionDecl* candidate : viable)
        if (candidate != chosen && atLeastAsSpecific(candidate, chosen) && !atLeastAsSpecific(chosen, candidate))
            chosen = candidate;
    FunctionDecl* overriding = chosen;
    for (FunctionDecl* other : viable) {
        if (other == chosen)
            continue;
        if (!atLeastAsSpecific(chosen, other))
            return nullptr;
        if (atLeastAsSpecific(other, chosen) && overrides(other, overriding))
            overriding = other;
    }
    return overriding;
}

// The candidates of a call: every function of the name, each resolved first by the resolver, leaving out
// one whose parameter types equal those of a function already kept (an overridden method), and the
// compiler-made (synthetic) methods of class files: a bridge method shares its parameters with the method
// it forwards to but returns a wider type, and calls never bind to it.
class FindCallableFunctions : public LookupClient {
public:
    // With offered set, every function visited is noted there once, in the order first met.
    FindCallableFunctions(AbstractVisitor& resolver, ResolveVisitor::OfferedFunctions* offered = nullptr)
        : resolver_(resolver), offered_(offered)
    { }
    bool _look(Node* candidate) override
    {
        if (candidate == nullptr || !candidate->isA(FunctionDeclMeta))
            return false;
        FunctionDecl* function = static_cast<FunctionDecl*>(candidate);
        if ((function->getModifiers().getBits() & SyntheticFlag) != 0)
            return false;
        if (site_ != nullptr && !MemberAccess::reaches(function, function->getClass(), *site_, from_))
            return false;
        candidate->visit(resolver_);
        if (offered_ != nullptr)
            note(function);
        keep(function);
        return false;
    }
    bool takesFields() const override { return false; }
    bool takesTypes() const override { return false; }
    // Takes a function the lookup offered and the resolver has visited.
    void keep(FunctionDecl* function)
    {
        // Parameter lists that argumentsEqual finds equal have equal keys, so only the kept functions
        // of the same key need the full comparison (a name may have dozens of overloads).
        size_t key = parameterKey(function->getArgs());
        if (kept_.size() < IndexedFrom) {
            for (Kept& kept : kept_)
                if (kept.key == key && sameParameters(kept, function))
                    return;
        } else {
            if (byKey_.empty())
                for (size_t i = 0; i < kept_.size(); ++i)
                    byKey_[kept_[i].key].push_back(i);
            std::vector<size_t>& sameKey = byKey_[key];
            for (size_t i : sameKey)
                if (sameParameters(kept_[i], function))
                    return;
            sameKey.push_back(kept_.size());
        }
        if (kept_.empty())
            kept_.reserve(16);
        kept_.push_back({function, key});
    }
    // From now on only the functions that the code of from reaches as members of *site are taken (MemberAccess).
    void reachedFrom(const UserType* from, UserType* const* site)
    {
        from_ = from;
        site_ = site;
    }
    // Some function was kept.
    bool any() const { return !kept_.empty(); }
    // The functions kept, the last met first.
    std::vector<FunctionDecl*> candidates() const
    {
        std::vector<FunctionDecl*> functions;
        functions.reserve(kept_.size());
        for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept)
            functions.push_back(kept->function);
        return functions;
    }

private:
    struct Kept {
        FunctionDecl* function;
        size_t key;
    };
    // Whether function, of kept's key, has kept's parameters (the same function has the same key); the
    // one of the two that overrides the other stays kept.
    static bool sameParameters(Kept& kept, FunctionDecl* function)
    {
        if (kept.function != function && !argumentsEqual(kept.function->getArgs(), function->getArgs()))
            return false;
        if (kept.function != function && overrides(function, kept.function))
            kept.function = function;
        return true;
    }
    // Whether function, met after kept with the same parameters, overrides it. A class's own members are
    // met before those of the classes and interfaces above it, but an interface reached along one path can
    // be met before an interface below it on another path (interface I extends Map, SortedMap: Map's
    // keySet, then SortedMap's): the overriding declaration is the one called.
    static bool overrides(FunctionDecl* function, FunctionDecl* kept)
    {
        UserType* above = kept->getClass();
        UserType* below = function->getClass();
        return above != nullptr && below != nullptr && above != below && above->isInterface() &&
               above->getTypeNumberOfHops(below) > 0;
    }
    // Mixes, per parameter, the innermost element type and the array depth: what typesEqual compares.
    static size_t parameterKey(NodeList* parameters)
    {
        size_t key = 0;
        for (NodeList* cell = parameters; cell != nullptr; cell = cell->getNext()) {
            Node* parameter = cell->getValue();
            TypeNode* type = parameter != nullptr ? parameter->getType() : nullptr;
            size_t depth = 0;
            while (type != nullptr && type->getCode() == NodeCode::ArrayType) {
                type = type->getType();
                ++depth;
            }
            key = (key ^ reinterpret_cast<uintptr_t>(type) ^ depth) * 0x9E3779B97F4A7C15ull + 1;
        }
        return key;
    }
    void note(FunctionDecl* function)
    {
        offered_->last = function;
        std::vector<FunctionDecl*>& seen = offered_->functions;
        if (seen.empty())
            seen.reserve(16);
        if (seen.size() < IndexedFrom) {
            if (std::find(seen.begin(), seen.end(), function) == seen.end())
                seen.push_back(function);
            return;
        }
        if (seenSet_.empty())
            seenSet_.insert(seen.begin(), seen.end());
        if (seenSet_.insert(function).second)
            seen.push_back(function);
    }
    static constexpr int SyntheticFlag = 0x1000;
    // A name with this many overloads (a long chain of classes, each adding one) is looked up through
    // hash tables, built then, rather than by scanning every function kept before.
    static constexpr size_t IndexedFrom = 64;
    AbstractVisitor& resolver_;
    ResolveVisitor::OfferedFunctions* offered_;
    const UserType* from_ = nullptr;
    UserType* const* site_ = nullptr;
    std::vector<Kept> kept_;
    std::unordered_map<size_t, std::vector<size_t>> byKey_;
    std::unordered_set<FunctionDecl*> seenSet_;
};

// The list has exactly n cells; counts no further than n + 1.
bool hasLength(const NodeList* list, int n)
{
    for (; list != nullptr; list = list->getNext())
        if (--n < 0)
            return false;
    return n == 0;
}

void destroyCells(NodeList* list)
{
    while (list != nullptr) {
        NodeList* next = list->getNext();
        delete list;
        list = next;
    }
}

}  // namespace

int32_t pickMoreSpecificFunction(const FunctionDecl* f1, const FunctionDecl* f2)
{
    bool first = atLeastAsSpecific(f1, f2);
    bool second = atLeastAsSpecific(f2, f1);
    if (first == second)
        return 0;
    return first ? 2 : 1;
}

void ResolveVisitor::outputFunctionPrototype(std::ostream& out, FunctionDecl* f) const
{
    ReconVisitor printer(out);
    printer.forbidTypes(true);
    if (TypeNode* type = f->getType())
        type->visit(printer);
    out << " " << f->getId() << "(";
    bool first = true;
    for (NodeList* cell = f->getArgs(); cell != nullptr; cell = cell->getNext()) {
        if (!first)
            out << ", ";
        first = false;
        Node* parameter = cell->getValue();
        if (parameter != nullptr && parameter->getType() != nullptr)
            parameter->getType()->visit(printer);
    }
    out << ")";
}

FunctionDecl* ResolveVisitor::getBestViableFunction(NodeList* arguments, NodeList* candidates) const
{
    std::vector<FunctionDecl*> functions;
    for (NodeList* cell = candidates; cell != nullptr; cell = cell->getNext()) {
        Node* node = cell->getValue();
        if (node != nullptr && node->isA(FunctionDeclMeta))
            functions.push_back(static_cast<FunctionDecl*>(node));
    }
    destroyCells(candidates);
    return _bestViableFunction(arguments, functions);
}

FunctionDecl* ResolveVisitor::_bestViableFunction(NodeList* arguments,
                                                  const std::vector<FunctionDecl*>& candidates) const
{
    int n = NodeList::getLength(arguments);
    FunctionDecl* lastRejected = nullptr;
    // In the order met; the messages read it last met first.
    std::vector<FunctionDecl*>& viable = _viableScratch;
    viable.clear();
    for (FunctionDecl* function : candidates) {
        if (hasLength(function->getArgs(), n) && isApplicable(function, arguments))
            viable.push_back(function);
        else
            lastRejected = function;
    }
    FunctionDecl* bestFunction = nullptr;
    if (viable.size() == 1)
        bestFunction = viable.front();
    else if (!viable.empty())
        bestFunction = mostSpecific(viable);

    if (viable.empty()) {
        // Without any candidate (an abstract class without constructors) there is no name to report.
        if (lastRejected != nullptr) {
            std::ostringstream s;
            s << "Call to " << lastRejected->getId() << " doesn't match available functions";
            _warning(s);
        }
    } else if (bestFunction == nullptr) {
        std::ostringstream s;
        s << "Call to function " << viable.back()->getId() << " is ambiguous.  Possible matches: ";
        for (size_t i = viable.size(); i-- > 0;) {
            s << "\n\t";
            outputFunctionPrototype(s, viable[i]);
        }
        _warning(s);
    }
    return bestFunction;
}

namespace {

// A method named without a qualifier is looked for in the innermost class that has a method of the name,
// its own or inherited, that the class of the call reaches there (MemberAccess: a method of another package's
// super class with package access is not inherited); the classes around that one are not searched (an
// enclosing class's overload of the name is no candidate).
class InnermostClassWithFunctions : public LocalClass::ContainerStep {
public:
    InnermostClassWithFunctions(FindCallableFunctions& functions, UserType* scope) : functions_(functions), site_(scope)
    {
        functions_.reachedFrom(scope, &site_);
    }
    void run(AbstractInterface* container, const Identifier* id, LookupClient& client) override
    {
        if (functions_.any())
            return;
        UserType* inner = site_;
        site_ = container;
        if (container->getCode() == NodeCode::LocalClass)
            static_cast<LocalClass*>(container)->lookupWith(id, client, *this);
        else
            container->lookup(id, client);
        site_ = inner;
    }

private:
    FindCallableFunctions& functions_;
    UserType* site_;  // the class whose members are being offered
};

}  // namespace

Node* ResolveVisitor::getScopeAndName(CallExpr* call, UserType*& scope, const Identifier*& name)
{
    Node* function = call->getOp1();
    if (function == nullptr)
        return nullptr;
    if (function->isA(FunctionDeclMeta)) {
        scope = _currentClass();
        name = function->getId();
        return call;
    }
    int code = function->getCode();
    if (code == NodeCode::ThisDecl) {
        scope = _currentClass();
        name = scope ? scope->getId() : nullptr;
        return call;
    }
    if (code == NodeCode::SuperDecl) {
        UserType* current = _currentClass();
        scope = current ? current->getSuper() : nullptr;
        if (scope == nullptr)
            return nullptr;
        // Constructors bear the bare name of their class, also when the super class is named qualified.
        const UserType* named = scope;
        while (named != nullptr && named->getCode() == NodeCode::ScopedType)
            named = asUserType(static_cast<const ScopedType*>(named)->getSpecificType());
        name = named ? named->getId() : nullptr;
        return call;
    }
    if (code == NodeCode::ComponentRef) {
        ComponentRef* ref = static_cast<ComponentRef*>(function);
        Node* member = ref->getOp2();
        Node* left = ref->getOp1();
        if (member != nullptr && left != nullptr &&
            (member->getCode() == NodeCode::NamedFunctionDecl || member->getCode() == NodeCode::FieldDecl)) {
            name = member->getId();
            if (UserType* type = asUserType(left))
                scope = type;
            else if (UserType* type = asUserType(left->getType()))
                scope = type;
            else
                scope = _objectType();
            return ref;
        }
    }
    _warning("CallExpr with bad lhs");
    scope = nullptr;
    name = nullptr;
    return nullptr;
}

namespace {

// Visiting the function again leaves the tree as it is and only sets the result slot: its header (at
// least) was resolved by this resolver before, or it has nothing to resolve.
bool visitedBefore(const NodeFlags& states, const FunctionDecl* function)
{
    int code = function->getCode();
    if (code == NodeCode::ImplicitConstructorDecl)
        return true;
    return (code == NodeCode::NamedFunctionDecl || code == NodeCode::ExplicitConstructorDecl) &&
           states.get(function) != Unseen;
}

}  // namespace

const std::vector<FunctionDecl*>& ResolveVisitor::_callableCandidates(UserType* scope, const Identifier* name,
                                                                      bool selected, OfferedFunctions** keptIn)
{
    if (keptIn != nullptr)
        *keptIn = nullptr;
    // Calls name the same few functions over and over, and the walk of a class hierarchy is the cost.
    // Repeating a walk gives what the last one offered when nothing it walks has changed since, no lookup
    // was cut short then, and none is running now (which could cut this one short). The candidates'
    // visits are then all repeats, which change nothing but the result slot; and while no parameter type
    // has changed, the overridden functions left out are the same too.
    CallableKey key{scope, name, selected};
    unsigned long epoch = AbstractInterface::hierarchyEpoch();
    auto known = _offeredFunctions.find(key);
    if (known != _offeredFunctions.end() && known->second.epoch == epoch && !AbstractInterface::lookupInProgress()) {
        OfferedFunctions& offered = known->second;
        bool repeats = offered.visited && offered.visitedResets == _resolveStateResets;
        if (!repeats) {
            repeats = true;
            for (size_t i = 0; i < offered.functions.size() && repeats; ++i)
                repeats = visitedBefore(*_state, offered.functions[i]);
            offered.visited = repeats;
            offered.visitedResets = _resolveStateResets;
        }
        if (repeats) {
            if (offered.typesEpoch != _parameterTypesEpoch) {
                FindCallableFunctions functions(*this);
                for (FunctionDecl* function : offered.functions)
                    functions.keep(function);
                offered.candidates = functions.candidates();
                offered.typesEpoch = _parameterTypesEpoch;
                offered.choices.clear();
                offered.accessLooked = false;
            }
            if (offered.last != nullptr)
                _result = offered.last;
            if (keptIn != nullptr)
                *keptIn = &offered;
            return offered.candidates;
        }
    }
    OfferedFunctions offered;
    FindCallableFunctions functions(*this, &offered);
    unsigned long cut = AbstractInterface::cutLookups();
    unsigned long typesEpoch = _parameterTypesEpoch;
    // A class-file type's lookup (x.m and m alike) that walked loaded class files only offers the same
    // functions whenever it runs: an earlier resolver's walk stands for it. The offered functions are
    // visited here as the walk would visit them.
    bool classFile = scope->getCode() == NodeCode::RemoteUserType && !AbstractInterface::lookupInProgress();
    UnitIndex::ClassFileOffers* walkedBefore = nullptr;
    if (classFile) {
        auto found = _units->classFileOffers.find({scope, name});
        if (found != _units->classFileOffers.end())
            walkedBefore = &found->second;
    }
    if (walkedBefore != nullptr) {
        for (FunctionDecl* function : walkedBefore->functions)
            functions.look(function);
        offered.last = walkedBefore->last;
        if (walkedBefore->last != nullptr)
            _result = walkedBefore->last;
    } else if (classFile) {
        if (_walkClassFiles(scope, name, functions))
            _units->classFileOffers[{scope, name}] = {offered.functions, offered.last};
    } else if (selected) {
        AbstractInterface::offerMethods(scope, name, functions, true);
    } else if (scope->getCode() == NodeCode::LocalClass) {
        InnermostClassWithFunctions step(functions, scope);
        static_cast<LocalClass*>(scope)->lookupWith(name, functions, step);
    } else {
        scope->lookup(name, functions);
    }
    offered.candidates = functions.candidates();
    if (AbstractInterface::hierarchyEpoch() != epoch || AbstractInterface::cutLookups() != cut) {
        _uncachedCandidates = std::move(offered.candidates);
        return _uncachedCandidates;
    }
    offered.epoch = epoch;
    // The candidates serve as they are only while no parameter type changes, also while the lookup ran.
    offered.typesEpoch = typesEpoch == _parameterTypesEpoch ? typesEpoch : _parameterTypesEpoch - 1;
    OfferedFunctions& kept = _offeredFunctions[key];
    kept = std::move(offered);
    if (keptIn != nullptr)
        *keptIn = &kept;
    return kept.candidates;
}

bool ResolveVisitor::_walkClassFiles(UserType* scope, const Identifier* id, LookupClient& client,
                                     unsigned long* lookups)
{
    unsigned long cut = AbstractInterface::cutLookups();
    unsigned long begun = AbstractInterface::lookupsBegun();
    unsigned long reentries = AbstractInterface::lookupReentries();
    // A walk inside another one (a visit of the outer walk's client) adds its types to the outer list.
    std::vector<const AbstractInterface*>* outer = _headerWatch.walked;
    if (outer == nullptr)
        _walkedTypes.clear();
    size_t start = _walkedTypes.size();
    _headerWatch.walked = &_walkedTypes;
    scope->lookup(id, client);
    _headerWatch.walked = outer;
    bool same = AbstractInterface::cutLookups() == cut &&
                (lookups == nullptr || AbstractInterface::lookupReentries() == reentries);
    for (size_t i = start; i < _walkedTypes.size() && same; ++i) {
        const AbstractInterface* type = _walkedTypes[i];
        if (type->getCode() != NodeCode::RemoteUserType)
            same = false;
        else if (const ClassFileSource* source = static_cast<const RemoteUserType*>(type)->getClassFileDict();
                 source == nullptr || !source->isLoaded())
            same = false;
    }
    if (lookups != nullptr)
        *lookups = AbstractInterface::lookupsBegun() - begun;
    if (outer == nullptr)
        _walkedTypes.clear();
    return same;
}

bool ResolveVisitor::_offerKeptFirst(const UnitIndex::ClassFileFirst* kept, LookupClient& client)
{
    // Outside every lookup the walk starts afresh, as it did when kept; inside one, walking must stay
    // within the budget and the reentry limit, as the walk it stands for would.
    if (kept == nullptr ||
        (AbstractInterface::lookupInProgress() && !AbstractInterface::chargeKeptLookup(kept->lookups)))
        return false;
    if (kept->node != nullptr)
        client.look(kept->node);
    return true;
}

bool ResolveVisitor::_withoutUnreached(const std::vector<FunctionDecl*>& candidates, UserType* site,
                                       MemberAccess::Use use, std::vector<FunctionDecl*>& reached)
{
    // A method the current class does not reach is no candidate; when nothing else is left, the choice stays as
    // it was. Most calls have no candidate it does not reach: they are found without copying the candidates.
    UserType* from = _currentClass();
    if (from == nullptr)
        return false;  // outside every class (an interface's header): no class to reach from
    auto unreached = [&](FunctionDecl* function) {
        // A simple name: the method is a member of the class around the call that has it.
        if (site == nullptr)
            return !MemberAccess::reachesByName(function, from);
        return !MemberAccess::reaches(function, function->getClass(), site, from, use);
    };
    auto first = std::find_if(candidates.begin(), candidates.end(), unreached);
    if (first == candidates.end())
        return false;
    reached.assign(candidates.begin(), first);
    std::vector<FunctionDecl*> left{*first};
    for (auto function = first + 1; function != candidates.end(); ++function) {
        if (!unreached(*function))
            reached.push_back(*function);
        else
            left.push_back(*function);
    }
    for (FunctionDecl* function : left)
        _addReachedHidden(function, site, reached);
    return !reached.empty();
}

void ResolveVisitor::_addReachedHidden(FunctionDecl* function, UserType* site, std::vector<FunctionDecl*>& reached)
{
    // A method of an interface is public: only a class's method is ever left out, and what it hides lies up
    // its chain of super classes. The lookup there takes only what is reached, the nearest of each parameter
    // list. A constructor is no member: it hides nothing (those up the chain bear other classes' names, and a
    // walk up the chain meets them only when a class there is named alike).
    if (function->isA(ConstructorDeclMeta))
        return;
    UserType* declarer = function->getClass();
    UserType* above = declarer != nullptr && !declarer->isInterface() ? declarer->getSuper() : nullptr;
    UserType* from = _currentClass();
    if (above == nullptr || from == nullptr || function->getId() == nullptr)
        return;
    UserType* reachedAs = site != nullptr ? site : from;
    InhibitDeclScope declarations(*this, true);
    FindCallableFunctions functions(*this);
    functions.reachedFrom(from, &reachedAs);
    above->lookup(function->getId(), functions);
    for (FunctionDecl* hidden : functions.candidates())
        if (argumentsEqual(hidden->getArgs(), function->getArgs()) &&
            std::find(reached.begin(), reached.end(), hidden) == reached.end())
            reached.push_back(hidden);
}

FunctionDecl* ResolveVisitor::_objectMethodInstead(FunctionDecl* function, const Identifier* name)
{
    // An interface may declare a public method of Object again (Collection.equals). An interface that
    // declares it itself has it as its own member; one that inherits it (Bag extends Collection) has
    // Object's as well, and of the two, both with the same parameters, the one with a body is the more
    // specific: a call through such an interface calls Object's.
    UserType* object = _objectType();
    if (object == nullptr || object == function->getClass())
        return function;
    InhibitDeclScope declarations(*this, true);
    FindCallableFunctions functions(*this);
    object->lookup(name, functions);
    for (FunctionDecl* candidate : functions.candidates())
        if (candidate->hasModifier(JavaModifiers::PUBLIC) && argumentsEqual(candidate->getArgs(), function->getArgs()))
            return candidate;
    return function;
}

FunctionDecl* ResolveVisitor::_keptChoice(OfferedFunctions* kept, const std::vector<FunctionDecl*>& candidates,
                                          NodeList* arguments)
{
    // A choice among a few candidates costs less than finding it again; many candidates (a long chain of
    // overloads) are weighed once per set of argument types.
    if (kept == nullptr || candidates.size() < ManyCandidates)
        return _bestViableFunction(arguments, candidates);
    std::vector<const void*> types;
    for (NodeList* argument = arguments; argument != nullptr; argument = argument->getNext())
        types.push_back(argument->getValue() != nullptr ? argument->getValue()->getType() : nullptr);
    if (FunctionDecl* const* chosen = kept->choices.find(types))
        return *chosen;
    unsigned long epoch = AbstractInterface::hierarchyEpoch();
    FunctionDecl* best = _bestViableFunction(arguments, candidates);
    // Loading a class file while choosing changes the hierarchy: the candidates are looked for afresh.
    if (best != nullptr && epoch == AbstractInterface::hierarchyEpoch())
        kept->choices.keep(std::move(types), best);
    return best;
}

void ResolveVisitor::resolveOverloading(CallExpr* call)
{
    if (call == nullptr) {
        _warning("resolveOverloading: invalid call expression");
        return;
    }
    UserType* scope = nullptr;
    const Identifier* name = nullptr;
    Node* holder = getScopeAndName(call, scope, name);
    if (holder == nullptr || scope == nullptr || name == nullptr) {
        _warning("resolveOverloading: unable to identify call");
        return;
    }
    // x.m(...) looks among the members of x's type only.
    // The candidates stay untouched until chosen from: nothing between here and the choice visits.
    const std::vector<FunctionDecl*>* candidates = nullptr;
    std::vector<FunctionDecl*> objectCandidates;
    OfferedFunctions* kept = nullptr;
    {
        InhibitDeclScope declarations(*this, true);
        candidates = &_callableCandidates(scope, name, holder->getCode() == NodeCode::ComponentRef, &kept);
        if (candidates->empty() && scope->isInterface()) {
            // Interfaces inherit the public methods of Object.
            UserType* object = _objectType();
            FindCallableFunctions functions(*this);
            if (object != nullptr)
                object->lookup(name, functions);
            objectCandidates = functions.candidates();
            candidates = &objectCandidates;
            kept = nullptr;
        }
    }
    if (candidates->empty()) {
        std::ostringstream s;
        s << "No matches for function " << name << " were found";
        _warning(s);
        return;
    }
    std::vector<FunctionDecl*> reached;
    if (kept != nullptr && !kept->accessLooked) {
        kept->anyRestricted = std::any_of(candidates->begin(), candidates->end(), [](FunctionDecl* function) {
            return MemberAccess::levelOf(function) != MemberAccess::Level::Public;
        });
        kept->accessLooked = true;
    }
    if (kept == nullptr || kept->anyRestricted) {
        // x.m(...) names a member of x's type; super.m(...) and super(...) reach what a subclass does;
        // this(...) names the class's own constructors; m(...) a member of the class around that has it.
        Node* function = call->getOp1();
        int code = function != nullptr ? function->getCode() : -1;
        Node* left = code == NodeCode::ComponentRef ? static_cast<ComponentRef*>(function)->getOp1() : nullptr;
        bool viaSuper = code == NodeCode::SuperDecl || _namesSuper(left);
        UserType* site =
            holder->getCode() == NodeCode::ComponentRef || code == NodeCode::SuperDecl || code == NodeCode::ThisDecl
                ? scope
                : nullptr;
        MemberAccess::Use use = viaSuper ? MemberAccess::Use::Super : MemberAccess::Use::Member;
        const void* from = _currentClass();
        bool allReachedAgain = kept != nullptr && kept->allReachedFrom == from && from != nullptr &&
                               kept->allReachedSite == site && kept->allReachedUse == static_cast<int>(use);
        if (!allReachedAgain) {
            if (_withoutUnreached(*candidates, site, use, reached)) {
                candidates = &reached;
                kept = nullptr;  // the choice depends on where the call stands
            } else if (kept != nullptr) {
                kept->allReachedFrom = from;
                kept->allReachedSite = site;
                kept->allReachedUse = static_cast<int>(use);
            }
        }
    }
    Node* arguments = call->getOp2();
    NodeList* argumentList = (arguments != nullptr && arguments->getCode() == NodeCode::NodeList)
                                 ? static_cast<NodeList*>(arguments)
                                 : nullptr;
    FunctionDecl* best = _keptChoice(kept, *candidates, argumentList);
    if (best == nullptr)
        return;
    UserType* declaring =
        scope->getCode() == NodeCode::ScopedType ? static_cast<ScopedType*>(scope)->getSpecificType() : scope;
    if (scope->isInterface() && best->getClass() != nullptr && best->getClass() != declaring &&
        best->getClass()->isInterface())
        best = _objectMethodInstead(best, name);
    if (holder->isA(CallExprMeta))
        static_cast<CallExpr*>(holder)->setOp1(best);
    else if (holder->getCode() == NodeCode::ComponentRef)
        static_cast<ComponentRef*>(holder)->setOp2(best);
    call->setType(best->getType());
}
