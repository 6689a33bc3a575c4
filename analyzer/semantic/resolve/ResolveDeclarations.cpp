// ResolveVisitor: member declarations (fields, parameters, methods, constructors, initializer blocks, this
// and super), the names the parser left unbound, and the Javadoc nodes, which need nothing.

#include "AbstractInterface.h"
#include "ChainGuard.h"
#include "DocNode.h"
#include "HierarchyNames.h"
#include "Identifier.h"
#include "ImportDictionary.h"
#include "LookupClient.h"
#include "MemberAccess.h"
#include "ResolveVisitor.h"
#include "SharedPlaceholders.h"
#include "UserType.h"

namespace {

// The first parameter of function named name; null when it has none. Whole names are compared: a "$"
// in a source identifier is a letter like any other (a$parser is not named parser).
ParmDecl* parameterNamed(FunctionDecl* function, const Identifier* name)
{
    for (NodeList* cell = function->getArgs(); cell != nullptr; cell = cell->getNext()) {
        Node* parameter = cell->getValue();
        if (parameter != nullptr && parameter->getCode() == NodeCode::ParmDecl && name != nullptr &&
            parameter->getId() == name)
            return static_cast<ParmDecl*>(parameter);
    }
    return nullptr;
}

}  // namespace

bool ResolveVisitor::inStatic() const
{
    CodeDecl* function = _currentFunction();
    return function != nullptr && function->isA(FunctionDeclMeta) &&
           static_cast<FunctionDecl*>(function)->hasModifier(JavaModifiers::STATIC);
}

namespace {

// The method or constructor of the class around in whose body a local or anonymous class stands; null for any
// other type (a member class, one in a field initializer or an initializer block).
FunctionDecl* functionAround(UserType* type)
{
    return type != nullptr && type->getCode() == NodeCode::LocalClass
               ? static_cast<LocalClass*>(type)->getContainerFunction()
               : nullptr;
}

}  // namespace

Node* ResolveVisitor::_variableInScope(Node* bound, FunctionDecl** method)
{
    const Identifier* name = bound->getId();
    int code = bound->getCode();
    // Where the walk ends: the class whose code declares a local, or the class that declares a field (the
    // parser's stand-in for a parameter too, declared by the class of the method); a parameter's method.
    UserType* home = nullptr;
    const ParmDecl* parameter = nullptr;
    if (code == NodeCode::VarDecl || code == NodeCode::FieldDecl)
        home = static_cast<InitializedTypedDeclNode*>(bound)->getContainerClass();
    else if (code == NodeCode::ParmDecl)
        parameter = static_cast<ParmDecl*>(bound);
    if (name == nullptr || (code == NodeCode::VarDecl && home == nullptr))
        return nullptr;
    CodeDecl* current = _currentFunction();
    FunctionDecl* function =
        current != nullptr && current->isA(FunctionDeclMeta) ? static_cast<FunctionDecl*>(current) : nullptr;
    UserType* scope = _typeScope();
    // From the use outwards, as Java's scopes: the parameters (and locals) of the method the use stands in,
    // then the members of its class, its own and inherited ones wherever declared in the body, then the
    // parameters and locals of the method around that class (a local or anonymous class), then the members of
    // the class of that method, and so on. A parameter bound already is found only through its own method: a
    // field met before is returned once the method is (a catch clause's parameter is in no method's list).
    // The walk goes out to the outermost class, however many classes lie between; a broken chain of containers
    // that loops ends where it closes.
    // Past the first few classes the walk jumps (_variableAround), so that a deep nest costs a few looks a use.
    constexpr int ClassesWalkedOneByOne = 8;
    FieldDecl* between = nullptr;
    UserType* inheritsNone = nullptr;  // (see MemberTable::fieldAround)
    ChainGuard<UserType> guard;
    for (int walked = 0; isSourceType(scope) && guard.next(scope); ++walked) {
        if (function != nullptr) {
            if (ParmDecl* found = parameterNamed(function, name);
                found != nullptr && (parameter == nullptr || found == parameter)) {
                if (between != nullptr)
                    return between;
                if (method != nullptr)
                    *method = function;
                return found;
            }
        }
        if (scope == home)
            return bound;
        if (walked == ClassesWalkedOneByOne)
            return _variableAround(scope, bound, home, parameter, between, method);
        if (between == nullptr) {
            if (FieldDecl* field = _units->members.fieldAround(scope, name, inheritsNone)) {
                if (parameter == nullptr)
                    return field;
                between = field;
            }
        }
        function = functionAround(scope);
        AbstractInterface* outer = static_cast<AbstractInterface*>(scope)->outerType();
        scope = outer != scope ? outer : nullptr;
    }
    return nullptr;
}

uint32_t ResolveVisitor::_nestDepth(UserType* type)
{
    // Outwards to a class whose depth is known or to the outermost, then each class met is one deeper than the
    // one around it.
    std::vector<UserType*> path;
    uint32_t depth = 0;
    ChainGuard<UserType> guard;
    for (UserType* scope = type; isSourceType(scope) && guard.next(scope);) {
        if (auto known = _nestDepths.find(scope); known != _nestDepths.end()) {
            depth = known->second + 1;
            break;
        }
        path.push_back(scope);
        AbstractInterface* outer = static_cast<AbstractInterface*>(scope)->outerType();
        scope = outer != scope ? outer : nullptr;
    }
    for (auto met = path.rbegin(); met != path.rend(); ++met)
        _nestDepths.emplace(*met, depth++);
    auto known = _nestDepths.find(type);
    return known != _nestDepths.end() ? known->second : 0;
}

Node* ResolveVisitor::_variableAround(UserType* scope, Node* bound, UserType* home, const ParmDecl* parameter,
                                      FieldDecl* between, FunctionDecl** method)
{
    // In the order the walk one class at a time would meet them: deeper first; at one depth a parameter of the
    // method that holds the class inside, then home, then the class's field.
    const Identifier* name = bound->getId();
    MemberTable& members = _units->members;
    auto sourceOrNull = [](UserType* type) { return isSourceType(type) ? type : nullptr; };
    UserType* fieldAt = nullptr;
    if (between == nullptr)
        fieldAt = sourceOrNull(HierarchyNames::firstAround(
            scope, name, HierarchyNames::Around::Field,
            [](void* table, UserType* type, const Identifier* id) {
                return static_cast<MemberTable*>(table)->field(type, id) != nullptr;
            },
            &members));
    UserType* from = scope;
    while (isSourceType(from)) {
        UserType* parameterAt = sourceOrNull(HierarchyNames::firstAround(
            from, name, HierarchyNames::Around::Parameter,
            [](void*, UserType* type, const Identifier* id) {
                FunctionDecl* function = functionAround(type);
                return function != nullptr && parameterNamed(function, id) != nullptr;
            },
            nullptr));
        // Depths times three, plus the order at one depth (smaller first): a parameter's method lies in the class
        // around the class found.
        auto place = [this](UserType* type, int depthOffset, int order) -> int64_t {
            return (static_cast<int64_t>(_nestDepth(type)) + depthOffset) * 3 - order;
        };
        int64_t parameterPlace = parameterAt != nullptr ? place(parameterAt, -1, 0) : -1;
        int64_t homePlace = home != nullptr && isSourceType(home) ? place(home, 0, 1) : -1;
        int64_t fieldPlace = fieldAt != nullptr ? place(fieldAt, 0, 2) : -1;
        if (parameterPlace < 0 && homePlace < 0 && fieldPlace < 0)
            return nullptr;
        if (parameterPlace >= homePlace && parameterPlace >= fieldPlace) {
            FunctionDecl* function = functionAround(parameterAt);
            ParmDecl* found = parameterNamed(function, name);
            if (parameter == nullptr || found == parameter) {
                if (between != nullptr)
                    return between;
                if (method != nullptr)
                    *method = function;
                return found;
            }
            // Another method's parameter of the name: the walk goes on outwards past that method.
            AbstractInterface* outer = static_cast<AbstractInterface*>(parameterAt)->outerType();
            from = outer != parameterAt ? outer : nullptr;
            continue;
        }
        if (homePlace >= fieldPlace)
            return bound;
        FieldDecl* field = members.field(fieldAt, name);
        if (parameter == nullptr)
            return field;
        // A field before the parameter's method: it is the answer once that method is found further out.
        between = field;
        fieldAt = nullptr;
    }
    return nullptr;
}

void ResolveVisitor::_bindVariableInScope(Node* variable, FunctionDecl* method)
{
    if (variable->getCode() == NodeCode::FieldDecl) {
        // A field found for a name bound to another declaration: its declared type is bound in its own class.
        visitInitializedTypedDeclNode(static_cast<FieldDecl*>(variable));
        return;
    }
    // A parameter's type is bound by its method's header, in the method's class, also where a class in the
    // method's body is resolved before the method.
    if (method != nullptr && resolveState(method) == Unseen) {
        InhibitDeclScope declarations(*this, true);
        method->visit(*this);
    }
    _result = variable;
}

void ResolveVisitor::visitFieldDecl(FieldDecl* f)
{
    // The declaration in a member list stays; a use bound by the parser (to a field, or to the stand-in of a
    // parameter) is what the walk from the use outwards meets first: a field that a class nearer the use
    // declares further down or inherits from a type the parser did not know, or the parameter.
    bool declaration = f == _memberDeclaration;
    _memberDeclaration = nullptr;
    FunctionDecl* method = nullptr;
    Node* inScope = declaration ? nullptr : _variableInScope(f, &method);
    if (inScope != nullptr && inScope != f && inScope->getCode() == NodeCode::FieldDecl) {
        _bindVariableInScope(inScope, method);
        return;
    }
    // The stand-in's declared type is bound (and reported) as the parameter's is, in its class.
    visitInitializedTypedDeclNode(f);
    if (inScope != nullptr && inScope != f)
        _bindVariableInScope(inScope, method);
}

void ResolveVisitor::visitBuiltinFieldDecl(BuiltinFieldDecl* node) { _result = node; }

void ResolveVisitor::visitImplicitConstructorDecl(ImplicitConstructorDecl* node) { _result = node; }

namespace {

// A variable name never denotes a method: methods and constructors of the name (a class's constructors
// bear its name) are passed over, so that a field or type further out is found; so is a member that the code
// of from does not reach (MemberAccess: a private field of a super class, one of package access of another
// package).
class FindNonFunction : public FindFirst {
public:
    explicit FindNonFunction(const UserType* from) : from_(from) { }
    bool _look(Node* candidate) override
    {
        return candidate != nullptr && !candidate->isA(FunctionDeclMeta) &&
               MemberAccess::reachesByName(candidate, from_) && keep(candidate);
    }
    bool takesMethods() const override { return false; }

private:
    const UserType* from_;
};

}  // namespace

void ResolveVisitor::visitUnresolvedFieldDecl(UnresolvedFieldDecl* u)
{
    const Identifier* id = u->getId();
    UserType* scope = _currentClass();
    if (scope == nullptr)
        scope = _currentInterface;
    FindNonFunction client(scope);
    // A variable comes first: a field of the class or of a class around it, its own or inherited, from
    // the tables; then a member type of them, class by class outwards, one a class inherits from a class
    // file (Super$id) before one of a class around it. Anything else the class's own lookup offers comes last.
    Node* member = nullptr;
    if (isSourceType(scope)) {
        member = _fieldInScope(scope, id);
        if (member == nullptr)
            member = _memberType(scope, id);
    }
    if (member != nullptr) {
        // A field found here is the one in scope: its visit binds its declared type without a second walk.
        if (member->getCode() == NodeCode::FieldDecl)
            _memberDeclaration = member;
        if (isSourceType(member) || member->getCode() == NodeCode::FieldDecl)
            member->visit(*this);
        _memberDeclaration = nullptr;
        _result = member;
        return;
    }
    if (scope != nullptr)
        scope->lookup(id, client);
    if (Node* found = client.node()) {
        int code = found->getCode();
        // A member type met first does not hide a field of the name further out: a variable comes first.
        if (code == NodeCode::LocalClass || code == NodeCode::LocalInterface) {
            if (Node* field = _fieldInScope(scope, id)) {
                found = field;
                code = field->getCode();
            } else if (Node* member = _memberType(scope, id); member != nullptr && member != found) {
                // The lookup does not hold the member types inherited from class files (Super$id): one
                // that a class inherits comes before a member type of the classes around it.
                _result = member;
                return;
            }
        }
        if (code == NodeCode::FieldDecl || code == NodeCode::LocalClass || code == NodeCode::LocalInterface) {
            found->visit(*this);
        } else {
            std::ostringstream s;
            s << "\"" << id << "\" is not a member field";
            _warning(s);
        }
        _result = found;
        return;
    }
    // No variable of the name: the type it names in scope (a member type is bound as it is).
    if (scope != nullptr) {
        if (Node* member = _memberType(scope, id)) {
            _result = member;
            return;
        }
    }
    Node* found = _typeInScope(scope, id, true);
    if (found == nullptr || found->getCode() == NodeCode::UnresolvedUserType) {
        std::ostringstream s;
        s << "Unable to resolve field \"" << id << "\"";
        _warning(s);
        _result = SharedPlaceholders::ownCopy(u);  // an unbound use keeps a node of its own
        return;
    }
    // A class named for a static member: its header is resolved before lookups walk its super types.
    if (found->getCode() == NodeCode::LocalClass || found->getCode() == NodeCode::LocalInterface) {
        InhibitTypeScope types(*this, true);
        found->visit(*this);
    }
    _result = found;
}

void ResolveVisitor::visitUnresolvedFunctionDecl(UnresolvedFunctionDecl* u)
{
    UserType* scope = _currentClass();
    if (scope == nullptr)
        scope = _currentInterface;
    Node* found = nullptr;
    if (scope != nullptr) {
        FindFirstFunction client(scope, u->getId());
        found = client.node();
    }
    if (found == nullptr) {
        std::ostringstream s;
        s << "Unable to resolve function \"" << u->getId() << "\"";
        _warning(s);
        _result = nullptr;
        return;
    }
    found->visit(*this);
}

void ResolveVisitor::visitParmDecl(ParmDecl* p)
{
    if (p->getType() == nullptr) {
        std::ostringstream s;
        s << "Parameter with no type: \"" << p->getId() << "\"";
        _warning(s);
    } else {
        TypeNode* type = static_cast<TypeNode*>(_visitTypeKeep(p->getType(), TypeMeta));
        if (type != p->getType())
            ++_parameterTypesEpoch;
        p->setType(type);
    }
    _result = p;
    // A use of the parameter in a class declared in its method's body (bound so by an earlier walk): a field of
    // that class, or of a class between, comes first.
    CodeDecl* current = _currentFunction();
    if (current == nullptr || !current->isA(FunctionDeclMeta) ||
        parameterNamed(static_cast<FunctionDecl*>(current), p->getId()) != p) {
        if (Node* variable = _variableInScope(p); variable != nullptr && variable != p)
            _bindVariableInScope(variable, nullptr);
    }
}

void ResolveVisitor::_resolveThrows(FunctionDecl* f)
{
    // Each name of the throws clause is a type position like a parameter's type: bound by the same lookup,
    // whatever the parser left there (a placeholder, a qualified name, a class file that a source type of
    // the unit's package hides).
    for (UserTypeList* cell = f->getThrows(); cell != nullptr; cell = cell->getNext()) {
        if (cell->getValue() == nullptr)
            continue;
        if (Node* type = _visitTypeKeep(cell->getValue(), UserTypeMeta))
            cell->setValue(static_cast<UserType*>(type));
    }
}

void ResolveVisitor::visitFunctionDecl(FunctionDecl* f)
{
    ResolveState state = resolveState(f);
    // Nothing to resolve: done, or only the header is wanted and it is done.
    if (state == Resolved || (state == HeaderResolved && _inhibitDecl())) {
        _result = f;
        return;
    }
    UserType* declaring = _declaringScope(f);
    UnitSwitch unit(*this, f);
    ClassScope scope(*this, declaring != _currentClass() ? declaring : nullptr, false);
    if (state == Unseen) {
        _setResolveState(f, _inhibitDecl() ? HeaderResolved : Resolved);
        _pushFunction(f);
        if (f->getCode() == NodeCode::NamedFunctionDecl) {
            NamedFunctionDecl* named = static_cast<NamedFunctionDecl*>(f);
            if (named->getType() != nullptr)
                named->setType(static_cast<TypeNode*>(_visitTypeKeep(named->getType(), TypeMeta)));
            if (named->getType() == nullptr) {
                std::ostringstream s;
                s << "Function " << f->getId() << " has no type";
                _warning(s);
            }
        }
        for (NodeList* cell = f->getArgs(); cell != nullptr; cell = cell->getNext()) {
            if (cell->getValue() == nullptr)
                continue;
            Node* parameter = cell->getValue();
            parameter->visit(*this);
            if (_result != parameter)
                ++_parameterTypesEpoch;
            cell->setValue(_result);
        }
        _resolveThrows(f);
        _popFunction();
        if (_inhibitDecl()) {
            _result = f;
            return;
        }
    }
    // The header is done; the body follows once declarations are not inhibited.
    if (!_inhibitDecl()) {
        _setResolveState(f, Resolved);
        _pushFunction(f);
        if (f->getBody() != nullptr)
            f->setBody(static_cast<StmtNode*>(_visitKeep(f->getBody(), StmtMeta)));
        _popFunction();
    }
    _result = f;
}

void ResolveVisitor::visitNamedFunctionDecl(NamedFunctionDecl* node) { visitFunctionDecl(node); }

void ResolveVisitor::visitExplicitConstructorDecl(ExplicitConstructorDecl* node) { visitFunctionDecl(node); }

void ResolveVisitor::visitInitializerDecl(InitializerDecl* i)
{
    _pushFunction(i);
    if (i->getBody() != nullptr)
        i->setBody(static_cast<StmtNode*>(_visitKeep(i->getBody(), StmtMeta)));
    _popFunction();
    _result = i;
}

void ResolveVisitor::visitThisDecl(ThisDecl* t)
{
    if (inStatic())
        _warning("\"this\" keyword used in static member function.");
    _result = t;
}

void ResolveVisitor::visitSuperDecl(SuperDecl* s)
{
    if (inStatic())
        _warning("\"super\" keyword used in static member function.");
    if (UserType* current = _currentClass())
        s->setType(current->getSuper());
    _result = s;
}

// Doc comments carry no names to bind; the result slot is left as it was.
void ResolveVisitor::visitDocNode(DocNode*) { }
void ResolveVisitor::visitDocTagNode(DocTagNode*) { }
void ResolveVisitor::visitDocTagList(DocTagList*) { }
void ResolveVisitor::visitDocStringNode(DocStringNode*) { }
