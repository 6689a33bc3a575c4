// ResolveVisitor: member declarations (fields, parameters, methods, constructors, initializer blocks, this
// and super), the names the parser left unbound, and the Javadoc nodes, which need nothing.

#include "AbstractInterface.h"
#include "DocNode.h"
#include "Identifier.h"
#include "ImportDictionary.h"
#include "LookupClient.h"
#include "MemberAccess.h"
#include "ResolveVisitor.h"
#include "SharedPlaceholders.h"
#include "UserType.h"

namespace {

bool isAnonymousClass(Node* node)
{
    return node != nullptr && node->getCode() == NodeCode::LocalClass && static_cast<LocalClass*>(node)->isAnonymous();
}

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

AbstractInterface* asSourceType(Node* node)
{
    int code = node != nullptr ? node->getCode() : -1;
    return (code == NodeCode::LocalClass || code == NodeCode::LocalInterface) ? static_cast<AbstractInterface*>(node)
                                                                              : nullptr;
}

}  // namespace

FieldDecl* ResolveVisitor::_fieldDeclaredNearer(FieldDecl* f)
{
    UserType* current = asSourceType(_currentClass());
    if (current == nullptr || current == f->getContainerClass())
        return nullptr;
    // The field the simple name means is the first one met class by class outwards, each class with its
    // own fields and those it inherits: the parser, reading the file once, may have bound the name before
    // it met a field declared further down, or before it knew a super type.
    Node* inScope = _fieldInScope(current, f->getId());
    return inScope != nullptr && inScope != f && inScope->getCode() == NodeCode::FieldDecl
               ? static_cast<FieldDecl*>(inScope)
               : nullptr;
}

Node* ResolveVisitor::_variableAround(const Identifier* name, const ParmDecl* parameter)
{
    CodeDecl* current = _currentFunction();
    FunctionDecl* function =
        current != nullptr && current->isA(FunctionDeclMeta) ? static_cast<FunctionDecl*>(current) : nullptr;
    UserType* scope = function != nullptr ? function->getContainerClass() : _currentClass();
    // From the use outwards: a method's parameters, then the fields (own or inherited) of the anonymous
    // class it stands in, then the parameters of the method around that class. The walk is bounded: a broken
    // chain of containers must not loop.
    FieldDecl* between = nullptr;
    for (int depth = 0; depth < 64; ++depth) {
        if (function != nullptr) {
            ParmDecl* found = parameterNamed(function, name);
            if (found != nullptr && (parameter == nullptr || found == parameter))
                return between != nullptr ? static_cast<Node*>(between) : found;
            scope = function->getContainerClass();
        }
        if (!isAnonymousClass(scope))
            return nullptr;
        if (between == nullptr)
            between = _units->members.field(scope, name);
        function = static_cast<AnonymousLocalClass*>(scope)->getContainerFunction();
    }
    return nullptr;
}

void ResolveVisitor::visitFieldDecl(FieldDecl* f)
{
    // A use bound by the parser to an enclosing (or inherited) field, where a class nearer the use
    // declares that name further down: the member's scope is its whole class body, so it wins.
    bool declaration = f == _memberDeclaration;
    _memberDeclaration = nullptr;
    if (FieldDecl* nearer = declaration ? nullptr : _fieldDeclaredNearer(f))
        f = nearer;
    visitInitializedTypedDeclNode(f);
    // A class's own field declaration stays in its member list.
    if (declaration || _result == nullptr || _result->getCode() != NodeCode::FieldDecl ||
        static_cast<FieldDecl*>(_result)->getInitializer() != nullptr)
        return;
    // Inside a method (or an anonymous class in one) a field without initializer found for a name stands
    // for the parameter of the same name around it, unless an anonymous class between has the field.
    if (Node* parameter = _variableAround(f->getId(), nullptr);
        parameter != nullptr && parameter->getCode() == NodeCode::ParmDecl)
        _result = parameter;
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
        if (isSourceType(member) || member->getCode() == NodeCode::FieldDecl)
            member->visit(*this);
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
    // The parser binds a name to the parameter around an anonymous class when the class's field of that
    // name is declared further down (or inherited from a type it did not know yet): the field comes first.
    CodeDecl* current = _currentFunction();
    if (current == nullptr || !current->isA(FunctionDeclMeta) ||
        parameterNamed(static_cast<FunctionDecl*>(current), p->getId()) != p) {
        if (Node* variable = _variableAround(p->getId(), p); variable != nullptr && variable != p)
            variable->visit(*this);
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
