// ResolveVisitor: overload resolution. The candidates of a call are counted per argument in widening
// steps; a single candidate with the fewest steps everywhere wins, else the one more specific than every
// other; otherwise the call is reported with the candidates' prototypes.
#include <climits>
#include <cstdint>
#include <vector>

#include "Identifier.h"
#include "JavaParseEngine.h"
#include "LookupClient.h"
#include "ReconVisitor.h"
#include "ResolveVisitor.h"
#include "UserType.h"

namespace {

UserType* asUserType(Node* node)
{
    return (node != nullptr && node->isA(UserTypeMeta)) ? static_cast<UserType*>(node) : nullptr;
}

// Whether a parameter of type target accepts a value typed like parameter.
bool accepts(const TypeNode* target, Node* parameter)
{
    // A negative hop count means no conversion exists; 0 already counts as accepted.
    return target != nullptr && parameter != nullptr && target->getNumberOfHops(parameter) >= 0;
}

// The candidates of a call: every function of the name, each resolved first by the resolver, leaving out
// one whose parameter types equal those of a function already kept (an overridden method), and the
// compiler-made (synthetic) methods of class files: a bridge method shares its parameters with the method
// it forwards to but returns a wider type, and calls never bind to it.
class FindCallableFunctions : public LookupClient {
public:
    explicit FindCallableFunctions(AbstractVisitor& resolver) : resolver_(resolver) {}
    // Every path returns false, which keeps the lookup going, so overloads from super types are
    // gathered too. Of two functions with equal parameters the first one offered stays, so
    // dropping the overridden method relies on the overriding one being offered first.
    bool _look(Node* candidate) override
    {
        if (candidate == nullptr || !candidate->isA(FunctionDeclMeta))
            return false;
        FunctionDecl* function = static_cast<FunctionDecl*>(candidate);
        if ((function->getModifiers().getBits() & SyntheticFlag) != 0)
            return false;
        // The visit must come before the key is computed: both the key and argumentsEqual work on
        // the parameters' types, which the resolver settles.
        candidate->visit(resolver_);
        // Parameter lists that argumentsEqual finds equal have equal keys, so only the kept functions
        // of the same key need the full comparison (a name may have dozens of overloads).
        size_t key = parameterKey(function->getArgs());
        for (const Kept& kept : kept_) {
            // The same function has the same key.
            if (kept.key == key &&
                (kept.function == function || argumentsEqual(kept.function->getArgs(), function->getArgs())))
                return false;
        }
        if (kept_.empty())
            kept_.reserve(16);
        kept_.push_back({function, key});
        list_ = new NodeList(function, list_);
        return false;
    }
    // The cells are allocated in _look and not freed by this class; whoever takes the list must
    // destroy them, as getBestViableFunction does.
    NodeList* list() const { return list_; }

private:
    struct Kept {
        FunctionDecl* function;
        size_t key;
    };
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
            // For int[][] the loop above ends at the int node with depth 2. The multiplication
            // makes the order of parameters count, and the + 1 makes even a parameter without a
            // type change the key: none gives 0, one untyped gives 1. A collision costs only a
            // full comparison.
            key = (key ^ reinterpret_cast<uintptr_t>(type) ^ depth) * 0x9E3779B97F4A7C15ull + 1;
        }
        return key;
    }
    static constexpr int SyntheticFlag = 0x1000;
    AbstractVisitor& resolver_;
    NodeList* list_ = nullptr;
    std::vector<Kept> kept_;
};

// Frees the cells only; the functions they point to live on in their classes' declarations.
void destroyCells(NodeList* list)
{
    while (list != nullptr) {
        NodeList* next = list->getNext();
        delete list;
        list = next;
    }
}

}  // namespace

// Answers 2 when f1 is the more specific, 1 when f2 is, and 0 when neither is. The declaring
// classes give the first leaning, the subclass being preferred, and each parameter pair must then
// agree with it or be neutral. With both in one class, f(String) against f(Object) gives 2, and
// swapped it gives 1.
int32_t pickMoreSpecificFunction(const FunctionDecl* f1, const FunctionDecl* f2)
{
    const UserType* c1 = f1->getClass();
    const UserType* c2 = f2->getClass();
    int32_t r;
    if (c1 == c2) {
        r = 0;
    } else if (c1 == nullptr || c2 == nullptr) {
        return 0;
    } else if (c1->getTypeNumberOfHops(c2) >= 0) {
        r = c2->getTypeNumberOfHops(c1) < 0 ? 1 : 0;
    } else if (c2->getTypeNumberOfHops(c1) < 0) {
        return 0;  // unrelated classes
    } else {
        r = 2;
    }
    const NodeList* p1 = f1->getArgs();
    const NodeList* p2 = f2->getArgs();
    // Only f1's parameters are walked, so both functions should have the same number, as the
    // viable candidates do. If f2 runs out first, its missing type accepts nothing and the answer
    // is 0.
    for (; p1 != nullptr; p1 = p1->getNext(), p2 = p2 ? p2->getNext() : nullptr) {
        Node* a = const_cast<Node*>(p1->getValue());
        Node* b = p2 ? const_cast<Node*>(p2->getValue()) : nullptr;
        const TypeNode* t1 = a ? a->getType() : nullptr;
        const TypeNode* t2 = b ? b->getType() : nullptr;
        int32_t d;
        if (accepts(t1, b))
            d = accepts(t2, a) ? 0 : 1;
        else if (!accepts(t2, a))
            return 0;
        else
            d = 2;
        // A pair that accepts each other is neutral. For f(Object, String) against f(String,
        // Object) the first pair sets r to 1, the second gives d = 2, and the conflict answers 0.
        if (d == 0 || r == d)
            continue;
        if (r == 0)
            r = d;
        else
            return 0;  // this pair prefers the other function
    }
    return r;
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
        // A parameter without a type prints nothing, but its comma stays, so the parameter count
        // can still be read from the message.
        Node* parameter = cell->getValue();
        if (parameter != nullptr && parameter->getType() != nullptr)
            parameter->getType()->visit(printer);
    }
    out << ")";
}

// Takes over the candidates' cells: each one is deleted at once or moved to rejected or viable,
// and both lists are destroyed before the return. The caller must not use the list afterwards.
// Null means that no function was chosen.
FunctionDecl* ResolveVisitor::getBestViableFunction(NodeList* arguments, NodeList* candidates) const
{
    int n = NodeList::getLength(arguments);
    // Holds the fewest hops seen so far for each argument. Starting at INT32_MAX makes the first
    // fitting candidate better at every position.
    std::vector<int32_t> best(static_cast<size_t>(n), INT32_MAX);
    std::vector<int32_t> saved(static_cast<size_t>(n), INT32_MAX);
    NodeList* rejected = nullptr;
    NodeList* viable = nullptr;
    FunctionDecl* bestFunction = nullptr;
    bool unique = false;

    NodeList* next = nullptr;
    for (NodeList* cell = candidates; cell != nullptr; cell = next) {
        next = cell->getNext();
        Node* node = cell->getValue();
        if (node == nullptr || !node->isA(FunctionDeclMeta)) {
            delete cell;
            continue;
        }
        FunctionDecl* function = static_cast<FunctionDecl*>(node);
        if (NodeList::getLength(function->getArgs()) != n) {
            cell->setNext(rejected);
            rejected = cell;
            continue;
        }
        // best is lowered while the arguments are still being checked, so a candidate that fails
        // later must be undone. With best (2, 1) and hops 0 then -1, best becomes (0, 1) and is
        // set back to (2, 1).
        saved = best;
        bool better = false;
        bool worse = false;
        bool fits = true;
        NodeList* argument = arguments;
        NodeList* parameter = function->getArgs();
        for (int i = 0; i < n; ++i, argument = argument->getNext(), parameter = parameter->getNext()) {
            Node* declared = parameter->getValue();
            TypeNode* type = declared ? declared->getType() : nullptr;
            int32_t hops = (type != nullptr && type->isA(TypeMeta)) ? type->getNumberOfHops(argument->getValue()) : -1;
            if (hops < 0) {
                fits = false;
                break;
            }
            if (hops < best[static_cast<size_t>(i)]) {
                best[static_cast<size_t>(i)] = hops;
                better = true;
            } else if (hops > best[static_cast<size_t>(i)]) {
                worse = true;
            }
        }
        if (!fits) {
            best = saved;
            cell->setNext(rejected);
            rejected = cell;
            continue;
        }
        // After a mixed result best holds minima from different candidates, so nobody leads. Hops
        // (0, 2) then (1, 0) leave best at (0, 0) and no function.
        if (better && worse) {
            bestFunction = nullptr;
            unique = false;
        } else if (better) {
            bestFunction = function;
            unique = true;
        } else if (!worse) {
            // Equal to best everywhere. After a mixed result this candidate alone reaches all the
            // minima and takes the lead; if another already had it, the two tie and the lead stays
            // empty until a strictly better one comes. Calls without arguments also land here, so
            // the first such candidate is chosen.
            bestFunction = nullptr;
            if (!unique) {
                bestFunction = function;
                unique = true;
            }
        }
        cell->setNext(viable);
        viable = cell;
    }

    // No single candidate has the fewest hops everywhere, so each viable one is compared with all
    // the others and must get 2 every time. f(Object, String) and f(String, Object) get 0 against
    // each other, so the call stays ambiguous.
    if (viable != nullptr && bestFunction == nullptr) {
        int m = NodeList::getLength(viable);
        for (int i = 0; i < m && bestFunction == nullptr; ++i) {
            const FunctionDecl* candidate = static_cast<const FunctionDecl*>(viable->getNth(i));
            bool wins = true;
            for (int j = 0; j < m && wins; ++j)
                if (j != i && pickMoreSpecificFunction(candidate, static_cast<FunctionDecl*>(viable->getNth(j))) != 2)
                    wins = false;
            if (wins)
                bestFunction = static_cast<FunctionDecl*>(viable->getNth(i));
        }
    }

    if (viable == nullptr) {
        // Without any candidate (an abstract class without constructors) there is no name to report.
        if (rejected != nullptr) {
            std::ostringstream s;
            s << "Call to " << rejected->getValue()->getId() << " doesn't match available functions";
            _warning(s);
        }
    } else if (bestFunction == nullptr) {
        std::ostringstream s;
        s << "Call to function " << viable->getValue()->getId() << " is ambiguous.  Possible matches: ";
        for (NodeList* cell = viable; cell != nullptr; cell = cell->getNext()) {
            s << "\n\t";
            outputFunctionPrototype(s, static_cast<FunctionDecl*>(cell->getValue()));
        }
        _warning(s);
    }
    // Freed only now because the warnings above still read names and prototypes through these
    // cells.
    destroyCells(rejected);
    destroyCells(viable);
    return bestFunction;
}

// Answers the node whose operand is to be replaced by the chosen function: the call itself, or the
// ComponentRef for x.m(...). On null the caller must ignore scope and name, since some paths leave
// them untouched.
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
    // For this(...) the constructors are looked up under the name of the current class; outside
    // any class both results are null, which the caller checks.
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
        // For a super class written A.B the name becomes B, while scope keeps the qualified type.
        // The limit of 64 ends the walk should scoped types refer to each other in a circle.
        for (int depth = 0; named != nullptr && named->getCode() == NodeCode::ScopedType && depth < 64; ++depth)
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
            // The left side may itself be a type, as in String.valueOf(...); otherwise its
            // expression's type is used. A left side whose type is no UserType falls back to
            // Object's members.
            if (UserType* type = asUserType(left))
                scope = type;
            else if (UserType* type = asUserType(left->getType()))
                scope = type;
            else
                scope = _objectType();
            return ref;
        }
    }
    // The caller adds its own "unable to identify call" after this one, so such a call yields two
    // warnings, and the fixture test expects both in this order.
    _warning("CallExpr with bad lhs");
    scope = nullptr;
    name = nullptr;
    return nullptr;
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
    // Candidates are visited during the lookups, so the inhibition spans both of them. The returns
    // above come before the push and those below after the pop, which keeps the two paired.
    _pushInhibitDecl(true);
    FindCallableFunctions functions(*this);
    if (holder->getCode() == NodeCode::ComponentRef)
        _lookupSelected(scope, name, functions);  // x.m(...): members of x's type only
    else
        scope->lookup(name, functions);
    NodeList* candidates = functions.list();
    // Tried only when the interface and its super types offered nothing, so the collector holds no
    // cells at this point. A remote type without class-file data also calls itself an interface
    // and comes this way.
    if (candidates == nullptr && scope->isInterface()) {
        // Interfaces inherit the public methods of Object.
        UserType* object = _objectType();
        functions.reset();
        if (object != nullptr)
            object->lookup(name, functions);
        candidates = functions.list();
    }
    _popInhibitDecl();
    if (candidates == nullptr) {
        std::ostringstream s;
        s << "No matches for function " << name << " were found";
        _warning(s);
        return;
    }
    // An operand that is missing or is not a NodeList counts as an empty argument list.
    Node* arguments = call->getOp2();
    NodeList* argumentList = (arguments != nullptr && arguments->getCode() == NodeCode::NodeList)
                                 ? static_cast<NodeList*>(arguments)
                                 : nullptr;
    FunctionDecl* best = getBestViableFunction(argumentList, candidates);
    // The call keeps its operands and type as they were; a mismatch or ambiguity has already been
    // reported.
    if (best == nullptr)
        return;
    // The holder decides where the function goes: directly into the call, or into the member side
    // of x.m so that x is kept. The call then takes the function's type, which enclosing
    // expressions need for their own overloads.
    if (holder->isA(CallExprMeta))
        static_cast<CallExpr*>(holder)->setOp1(best);
    else if (holder->getCode() == NodeCode::ComponentRef)
        static_cast<ComponentRef*>(holder)->setOp2(best);
    call->setType(best->getType());
}
