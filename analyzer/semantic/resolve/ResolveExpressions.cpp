// ResolveVisitor: constants and expressions. Operands are resolved in place, operator types computed with
// Java's promotions, member selections bound to their members, calls and allocations handed to overload
// resolution.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "AbstractInterface.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "MemberAccess.h"
#include "PackageDecl.h"
#include "RemoteUserType.h"
#include "ResolveVisitor.h"
#include "SharedPlaceholders.h"
#include "UserType.h"

bool canRepresent(const TypeNode* type, int value)
{
    return type != nullptr && type->isA(IntegralTypeMeta) &&
           static_cast<const IntegralTypeNode*>(type)->canRepresent(value);
}

namespace {

UserType* asUserType(Node* node)
{
    return (node != nullptr && node->isA(UserTypeMeta)) ? static_cast<UserType*>(node) : nullptr;
}

TypeNode* typeOf(Node* node) { return node ? node->getType() : nullptr; }

// On every way out of a member selection: a member name left unbound keeps a node of its own, and so do
// the names in a qualified allocation (outer.new Inner(x)) that a fault left unresolved. The allocations
// whose names it has seen to are noted in settled, so that the allocations around a nested one
// (p.new I(p.new I(...))) do not walk its arguments again: each walk stops where an earlier one ended.
class UnboundMemberKeeper {
public:
    UnboundMemberKeeper(ComponentRef* ref, std::unordered_set<const Node*>& settled) : ref_(ref), settled_(settled) { }
    ~UnboundMemberKeeper()
    {
        Node* member = ref_->getOp2();
        if (member != nullptr && member->getCode() == NodeCode::NewExpr) {
            SharedPlaceholders::ownNames(member, &settled_);  // an allocation stays itself
            settled_.insert(member);
        } else if (SharedPlaceholders::isShared(member)) {
            ref_->setOp2(SharedPlaceholders::ownNames(member));
        }
    }
    UnboundMemberKeeper(const UnboundMemberKeeper&) = delete;
    UnboundMemberKeeper& operator=(const UnboundMemberKeeper&) = delete;

private:
    ComponentRef* ref_;
    std::unordered_set<const Node*>& settled_;
};

}  // namespace

// ---- constants ----

#define BM_CONSTANT_VISIT(Class)                                                                                       \
    void ResolveVisitor::visit##Class(Class* node) { _result = node; }
BM_CONSTANT_VISIT(IntConstant)
BM_CONSTANT_VISIT(LongConstant)
BM_CONSTANT_VISIT(BooleanConstant)
BM_CONSTANT_VISIT(FloatConstant)
BM_CONSTANT_VISIT(DoubleConstant)
BM_CONSTANT_VISIT(NumberConstant)
BM_CONSTANT_VISIT(CharacterConstant)
BM_CONSTANT_VISIT(NullConstant)
#undef BM_CONSTANT_VISIT

void ResolveVisitor::visitStringConstant(StringConstant* str)
{
    if (str->getType() == nullptr) {
        _warning("No type for string");
    } else {
        // A literal is a java.lang.String (or its parsed form) whatever class String the unit's package
        // declares: the type is implicit, as the implicit super class Object is.
        _implicitObject = true;
        UserType* type = asUserType(_visitTypeKeep(str->getType(), UserTypeMeta));
        _implicitObject = false;
        str->setType(type);
        if (type == nullptr)
            _warning("Bad type for string constant");
    }
    _result = str;
}

// ---- unary expressions ----

void ResolveVisitor::_checkUnary(UnaryExprNode* expr, bool (*acceptable)(Node*), const char* op, bool setType)
{
    if (expr->getOp() != nullptr)
        expr->setOp(_visitReplace(expr->getOp()));
    Node* operand = expr->getOp();
    if (!acceptable(operand)) {
        reportIllegalType(op);
        if (setType)
            static_cast<TypedUnaryExprNode*>(expr)->setType(_exprDefaultType);
    } else if (setType) {
        static_cast<TypedUnaryExprNode*>(expr)->setType(UnaryExprNode::unaryConversions(operand));
    }
    _result = expr;
}

void ResolveVisitor::visitUnaryPlusExpr(UnaryPlusExpr* e) { _checkUnary(e, isNumeric, "+", true); }
void ResolveVisitor::visitNegateExpr(NegateExpr* e) { _checkUnary(e, isNumeric, "-", true); }
void ResolveVisitor::visitBitNotExpr(BitNotExpr* e) { _checkUnary(e, isIntegral, "~", true); }
void ResolveVisitor::visitTruthNotExpr(TruthNotExpr* e) { _checkUnary(e, isBoolean, "!", false); }
void ResolveVisitor::visitPreDecrementExpr(PreDecrementExpr* e) { _checkUnary(e, isNumeric, "--", false); }
void ResolveVisitor::visitPostDecrementExpr(PostDecrementExpr* e) { _checkUnary(e, isNumeric, "--", false); }
void ResolveVisitor::visitPreIncrementExpr(PreIncrementExpr* e) { _checkUnary(e, isNumeric, "++", false); }
void ResolveVisitor::visitPostIncrementExpr(PostIncrementExpr* e) { _checkUnary(e, isNumeric, "++", false); }

#define BM_UNCHECKED_UNARY_VISIT(Class)                                                                                \
    void ResolveVisitor::visit##Class(Class* e)                                                                        \
    {                                                                                                                  \
        if (e->getOp() != nullptr)                                                                                     \
            e->setOp(_visitReplace(e->getOp()));                                                                       \
        _result = e;                                                                                                   \
    }
BM_UNCHECKED_UNARY_VISIT(DeleteExpr)
BM_UNCHECKED_UNARY_VISIT(VoidExpr)
BM_UNCHECKED_UNARY_VISIT(TypeofExpr)
#undef BM_UNCHECKED_UNARY_VISIT

// ---- binary expressions ----

void ResolveVisitor::lookForFieldDecl(Node* node)
{
    if (UserType* current = _currentClass()) {
        // A variable first: the field in scope (kept per class and name by the member tables), else a source
        // member type in scope.
        const Identifier* id = node->getId();
        Node* found = nullptr;
        if (isSourceType(current)) {
            found = _fieldInScope(current, id);
            if (found == nullptr && !isSourceType(found = _memberType(current, id)))
                found = nullptr;
        } else {
            FindField field;
            current->lookup(id, field);
            found = field.done() ? field.node() : nullptr;
        }
        if (found != nullptr) {
            _resolveFieldType(found);
            // A member type found (a package name obscured by it): its header is resolved before lookups
            // walk its super types, as for any class named for a static member.
            if (isSourceType(found)) {
                InhibitTypeScope types(*this, true);
                found->visit(*this);
            }
            _result = found;
            return;
        }
    }
    _result = node;
}

void ResolveVisitor::_resolveFieldType(Node* node)
{
    if (node == nullptr || node->getCode() != NodeCode::FieldDecl || resolveState(node) != Unseen)
        return;
    Node* result = _result;
    InhibitDeclScope declarations(*this, true);  // the declared type only: the initializer waits for its class body
    visitInitializedTypedDeclNode(static_cast<FieldDecl*>(node));
    _result = result;
}

void ResolveVisitor::visitBinaryExprNode(BinaryExprNode* b) { _visitOperands(b, false); }

void ResolveVisitor::_visitOperands(BinaryExprNode* b, bool rightIsType)
{
    if (b->getOp1() == nullptr) {
        _warning("Bad left-hand-side to binary expression");
    } else {
        b->setOp1(_visitReplace(b->getOp1()));
        if (b->getOp1() != nullptr && b->getOp1()->getCode() == NodeCode::NamedFunctionDecl) {
            lookForFieldDecl(b->getOp1());
            b->setOp1(_result);
        }
    }
    if (b->getOp2() == nullptr) {
        _warning("Bad right-hand-side to binary expression");
    } else {
        b->setOp2(rightIsType ? _visitType(b->getOp2()) : _visitReplace(b->getOp2()));
        if (b->getOp2() != nullptr && b->getOp2()->getCode() == NodeCode::NamedFunctionDecl) {
            lookForFieldDecl(b->getOp2());
            b->setOp2(_result);
        }
    }
    _result = b;
}

namespace {

enum class Rule { Numeric, Integral, Boolean, BooleanOrIntegral };

bool bothAre(Rule rule, Node* a, Node* b)
{
    switch (rule) {
    case Rule::Numeric: return ResolveVisitor::isNumeric(a) && ResolveVisitor::isNumeric(b);
    case Rule::Integral: return ResolveVisitor::isIntegral(a) && ResolveVisitor::isIntegral(b);
    case Rule::Boolean: return ResolveVisitor::isBoolean(a) && ResolveVisitor::isBoolean(b);
    case Rule::BooleanOrIntegral: return bothAre(Rule::Boolean, a, b) || bothAre(Rule::Integral, a, b);
    }
    return false;
}

}  // namespace

void ResolveVisitor::visitPlusExpr(PlusExpr* e)
{
    visitBinaryExprNode(e);
    if (isString(e->getOp1())) {
        e->setType(e->getOp1()->getType());
    } else if (isString(e->getOp2())) {
        e->setType(e->getOp2()->getType());
    } else if (bothAre(Rule::Numeric, e->getOp1(), e->getOp2())) {
        e->setType(BinaryExprNode::binaryConversions(e->getOp1(), e->getOp2()));
    } else {
        reportIllegalType("+");
        e->setType(_exprDefaultType);
    }
    _result = e;
}

#define BM_ARITHMETIC_VISIT(Class, rule, op)                                                                           \
    void ResolveVisitor::visit##Class(Class* e)                                                                        \
    {                                                                                                                  \
        visitBinaryExprNode(e);                                                                                        \
        if (bothAre(rule, e->getOp1(), e->getOp2())) {                                                                 \
            e->setType(BinaryExprNode::binaryConversions(e->getOp1(), e->getOp2()));                                   \
        } else {                                                                                                       \
            reportIllegalType(op);                                                                                     \
            e->setType(_exprDefaultType);                                                                              \
        }                                                                                                              \
        _result = e;                                                                                                   \
    }
BM_ARITHMETIC_VISIT(MinusExpr, Rule::Numeric, "-")
BM_ARITHMETIC_VISIT(MultExpr, Rule::Numeric, "*")
BM_ARITHMETIC_VISIT(DivExpr, Rule::Numeric, "/")
BM_ARITHMETIC_VISIT(ModExpr, Rule::Numeric, "%")
#undef BM_ARITHMETIC_VISIT

#define BM_SHIFT_VISIT(Class, op)                                                                                      \
    void ResolveVisitor::visit##Class(Class* e)                                                                        \
    {                                                                                                                  \
        visitBinaryExprNode(e);                                                                                        \
        if (isIntegral(e->getOp1())) {                                                                                 \
            e->setType(UnaryExprNode::unaryConversions(e->getOp1()));                                                  \
            if (!isIntegral(e->getOp2()))                                                                              \
                reportIllegalType(op);                                                                                 \
        } else {                                                                                                       \
            reportIllegalType(op);                                                                                     \
            e->setType(_exprDefaultType);                                                                              \
        }                                                                                                              \
        _result = e;                                                                                                   \
    }
BM_SHIFT_VISIT(LShiftExpr, "<<")
BM_SHIFT_VISIT(RShiftExpr, ">>")
BM_SHIFT_VISIT(ZeroRShiftExpr, ">>>")
#undef BM_SHIFT_VISIT

#define BM_BIT_VISIT(Class, op)                                                                                        \
    void ResolveVisitor::visit##Class(Class* e)                                                                        \
    {                                                                                                                  \
        visitBinaryExprNode(e);                                                                                        \
        if (bothAre(Rule::Boolean, e->getOp1(), e->getOp2())) {                                                        \
            e->setType(BooleanType::theBoolean);                                                                       \
        } else if (bothAre(Rule::Integral, e->getOp1(), e->getOp2())) {                                                \
            e->setType(BinaryExprNode::binaryConversions(e->getOp1(), e->getOp2()));                                   \
        } else {                                                                                                       \
            reportIllegalType(op);                                                                                     \
            e->setType(_exprDefaultType);                                                                              \
        }                                                                                                              \
        _result = e;                                                                                                   \
    }
BM_BIT_VISIT(BitIorExpr, "|")
BM_BIT_VISIT(BitXorExpr, "^")
BM_BIT_VISIT(BitAndExpr, "&")
#undef BM_BIT_VISIT

#define BM_CHECKED_VISIT(Class, rule, op)                                                                              \
    void ResolveVisitor::visit##Class(Class* e)                                                                        \
    {                                                                                                                  \
        visitBinaryExprNode(e);                                                                                        \
        if (!bothAre(rule, e->getOp1(), e->getOp2()))                                                                  \
            reportIllegalType(op);                                                                                     \
        _result = e;                                                                                                   \
    }
BM_CHECKED_VISIT(TruthAndExpr, Rule::Boolean, "&&")
BM_CHECKED_VISIT(TruthOrExpr, Rule::Boolean, "||")
BM_CHECKED_VISIT(LTExpr, Rule::Numeric, "<")
BM_CHECKED_VISIT(LEExpr, Rule::Numeric, "<=")
BM_CHECKED_VISIT(GTExpr, Rule::Numeric, ">")
BM_CHECKED_VISIT(GEExpr, Rule::Numeric, ">=")
BM_CHECKED_VISIT(MinusModifyExpr, Rule::Numeric, "-=")
BM_CHECKED_VISIT(MultModifyExpr, Rule::Numeric, "*=")
BM_CHECKED_VISIT(DivModifyExpr, Rule::Numeric, "/=")
BM_CHECKED_VISIT(ModModifyExpr, Rule::Numeric, "%=")
BM_CHECKED_VISIT(AndModifyExpr, Rule::BooleanOrIntegral, "&=")
BM_CHECKED_VISIT(XorModifyExpr, Rule::BooleanOrIntegral, "^=")
BM_CHECKED_VISIT(IorModifyExpr, Rule::BooleanOrIntegral, "|=")
BM_CHECKED_VISIT(LShiftModifyExpr, Rule::Integral, "<<=")
BM_CHECKED_VISIT(RShiftModifyExpr, Rule::Integral, ">>=")
BM_CHECKED_VISIT(ZeroRShiftModifyExpr, Rule::Integral, ">>>=")
#undef BM_CHECKED_VISIT

namespace {

// Equality is legal between two reference types that can be cast one to the other, and between two
// numeric or two boolean operands.
bool equalityIsLegal(Node* a, Node* b)
{
    if (a != nullptr && b != nullptr && ResolveVisitor::isTypeReference(a->getType()) &&
        ResolveVisitor::isTypeReference(b->getType()))
        return a->getType()->canBeCastTo(b->getType()) || b->getType()->canBeCastTo(a->getType());
    return bothAre(Rule::Numeric, a, b) || bothAre(Rule::Boolean, a, b);
}

}  // namespace

void ResolveVisitor::visitEQExpr(EQExpr* e)
{
    visitBinaryExprNode(e);
    if (!equalityIsLegal(e->getOp1(), e->getOp2()))
        reportIllegalType("==");
    _result = e;
}

void ResolveVisitor::visitNEExpr(NEExpr* e)
{
    visitBinaryExprNode(e);
    if (!equalityIsLegal(e->getOp1(), e->getOp2()))
        reportIllegalType("!=");
    _result = e;
}

void ResolveVisitor::visitCompoundExpr(CompoundExpr* e)
{
    visitBinaryExprNode(e);
    _result = e;
}

void ResolveVisitor::visitModifyExpr(ModifyExpr* e)
{
    visitBinaryExprNode(e);
    if (!isAssignable(e->getOp1(), e->getOp2()))
        reportIllegalType("=");
    _result = e;
}

void ResolveVisitor::visitPlusModifyExpr(PlusModifyExpr* e)
{
    visitBinaryExprNode(e);
    if (!isString(e->getOp1()) && !bothAre(Rule::Numeric, e->getOp1(), e->getOp2()))
        reportIllegalType("+=");
    _result = e;
}

// ---- casts, instanceof, arrays ----

void ResolveVisitor::visitCastExpr(CastExpr* cast)
{
    InhibitTypeScope types(*this, true);
    if (cast->getOp() == nullptr)
        _warning("Argument of cast expression is NULL");
    else
        cast->setOp(_visitReplace(cast->getOp()));
    if (cast->getType() == nullptr) {
        _warning("Bad left-hand-side of cast");
    } else {
        Node* type = _visitTypeKeep(cast->getType(), TypeMeta);
        if (type == nullptr) {
            _warning("Bad left-hand-side of cast");
        } else {
            cast->setType(static_cast<TypeNode*>(type));
            TypeNode* operandType = typeOf(cast->getOp());
            if (operandType != nullptr && !operandType->canBeCastTo(static_cast<TypeNode*>(type)))
                _warning("Illegal cast.");
        }
    }
    _result = cast;
}

void ResolveVisitor::visitInstanceOfExpr(InstanceOfExpr* e)
{
    InhibitTypeScope types(*this, true);
    _visitOperands(e, true);  // the right operand is a type
    Node* left = e->getOp1();
    Node* right = e->getOp2();
    if (left == nullptr || left->getType() == nullptr) {
        _warning("Bad lhs of instanceof");
    } else if (right == nullptr) {
        _warning("Bad rhs of instanceof");
    } else {
        // An array type is a reference type too: `a instanceof int[]` with an array-typed `a` is sound.
        if (!isReference(left))
            _warning("1st operand of instanceof must be class or interface.");
        if (!isTypeReference(right))
            _warning("2nd operand of instanceof must be a reference type.");
    }
    _result = e;
}

void ResolveVisitor::visitArrayRef(ArrayRef* r)
{
    if (r->getOp1() == nullptr) {
        _warning("Bad left-hand-side to array reference");
    } else {
        r->getOp1()->visit(*this);
        if (_result == nullptr) {
            _warning("Bad left-hand-side to array reference");
            r->setOp1(SharedPlaceholders::ownNames(r->getOp1()));
            r->setOp2(SharedPlaceholders::ownNames(r->getOp2()));
            _result = r;
            return;
        }
        r->setOp1(_result);
        TypeNode* arrayType = typeOf(r->getOp1());
        if (arrayType == nullptr || arrayType->getCode() != NodeCode::ArrayType) {
            _warning("Array reference of non-array type");
            r->setOp2(SharedPlaceholders::ownNames(r->getOp2()));
            _result = r;
            return;
        }
        r->setType(arrayType->getType());
    }
    if (r->getOp2() == nullptr) {
        _warning("Bad right-hand-side to array reference");
    } else {
        r->setOp2(_visitReplace(r->getOp2()));
        TypeNode* index = UnaryExprNode::unaryConversions(r->getOp2());
        if (index == nullptr || (index->getCode() != NodeCode::IntType && index->getCode() != NodeCode::CharType))
            _warning("Array index must promote to integer type");
    }
    _result = r;
}

// ---- member selection ----
// The steps of a selection are defined before visitComponentRef and inline, so that the compiler folds
// them into it again: a selection is resolved hundreds of thousands of times in a large run.

[[gnu::always_inline]] inline Node* ResolveVisitor::_findSelectedMember(UserType* scope, const Identifier* id,
                                                                        bool isField)
{
    if (isField) {
        Node* found = nullptr;
        if (UserType* type = ScopedType::standsFor(scope); isSourceType(type) || isClassFileType(type)) {
            // A field of the type, its own or inherited, else a member type of its source.
            MemberTable& table = _units->members;
            found = table.field(scope, id);
            if (found == nullptr) {
                found = _memberTypesTable().memberType(scope, id);
                if (!isSourceType(found))
                    found = nullptr;  // a class file Outer$id: named below as a nested class file
            }
        } else if (type != nullptr) {
            FindField field;  // an array's length, a type name left unbound: the type's own lookup
            type->lookup(id, field);
            found = field.node();
        }
        // The selection's type is the field's declared type, bound in the field's own unit and class,
        // whichever class the walk has resolved so far.
        _resolveFieldType(found);
        return found;
    }
    FindFirstFunction function;
    _lookupSelectedFirst(scope, id, function);
    Node* found = function.node();
    if (found == nullptr && scope->isInterface()) {
        if (UserType* object = _objectType()) {
            function.reset();
            object->lookup(id, function);
            found = function.node();
        }
    }
    return found;
}

bool ResolveVisitor::_namesSuper(const Node* left)
{
    int code = left != nullptr ? left->getCode() : -1;
    if (code == NodeCode::ComponentRef) {
        const Node* member = static_cast<const ComponentRef*>(left)->getOp2();
        code = member != nullptr ? member->getCode() : -1;
    }
    return code == NodeCode::SuperDecl;
}

bool ResolveVisitor::_namesSourceType(Node* left)
{
    // The outer type may itself be named through its own outer type (A.B.C).
    while (left != nullptr && left->getCode() == NodeCode::ScopedType)
        left = static_cast<ScopedType*>(left)->getSpecificType();
    int code = left != nullptr ? left->getCode() : -1;
    return code == NodeCode::LocalClass || code == NodeCode::LocalInterface;
}

inline bool ResolveVisitor::_bindSelectedMember(ComponentRef* r, Node* left, Node* found)
{
    r->setOp2(found);
    if (found->getCode() == NodeCode::FieldDecl)
        return false;
    found->visit(*this);
    if (_result != nullptr)
        _result->visit(*this);
    r->setOp2(_result);
    Node* member = r->getOp2();
    int code = member ? member->getCode() : -1;
    if (code == NodeCode::LocalClass || code == NodeCode::LocalInterface) {
        if (Node* field = _fieldObscuringMemberType(left, member->getId())) {
            r->setOp2(field);
            return false;
        }
        if (_namesSourceType(left)) {
            NamedUserType* named = member->isA(NamedUserTypeMeta) ? static_cast<NamedUserType*>(member) : nullptr;
            _result = new ScopedType(left, named);  // a nested type named through its outer type
            return true;
        }
    }
    return false;
}

// Out of line: the member selections that meet a member type are few.
[[gnu::noinline]] Node* ResolveVisitor::_fieldObscuringMemberType(Node* left, const Identifier* id)
{
    // The type selected in: the left side names it, or has it as its type.
    UserType* scope = asUserType(left);
    TypeNode* leftType = scope == nullptr ? left->getType() : nullptr;
    if (leftType != nullptr && leftType->isA(UserTypeMeta))
        scope = static_cast<UserType*>(leftType);
    if (scope == nullptr)
        return nullptr;
    // A field of the type, its own or inherited, obscures a member type of the same name wherever either
    // is declared.
    Node* found = _reachedSelection(scope, left, id, _units->members.field(scope, id));
    _resolveFieldType(found);
    return found;
}

Node* ResolveVisitor::_reachedSelection(UserType* scope, Node* left, const Identifier* id, Node* found)
{
    bool field = found != nullptr && found->getCode() == NodeCode::FieldDecl;
    if (!field && !isSourceType(found))
        return found;
    // super.x reaches what the subclass has; x.f a member of x's type.
    auto use = _namesSuper(left) ? MemberAccess::Use::Super : MemberAccess::Use::Member;
    UserType* from = _currentClass();
    if (MemberAccess::reaches(found, nullptr, scope, from, use))
        return found;
    Node* reached = _units->members.find(from, scope, id, field ? MemberTable::Fields : MemberTable::Types, use);
    _resolveFieldType(reached);
    return reached;
}

Node* ResolveVisitor::_fieldInScope(UserType* current, const Identifier* id)
{
    // A member type (own, inherited, or of a class around) does not hide a field of its name further out.
    // The member tables keep the answer per name and class while the classes it read stand: a name used
    // again and again deep in a nest is looked for through the classes around it once.
    return _units->members.fieldInScope(current, id);
}

inline bool ResolveVisitor::_selectMember(ComponentRef* r, Node* left, Node* member)
{
    bool isField = member->getCode() == NodeCode::UnresolvedFieldDecl;
    const Identifier* id = member->getId();
    const char* kind = isField ? "field" : "function";
    UserType* scope = asUserType(left);
    if (scope == nullptr) {
        TypeNode* leftType = left->getType();
        if (leftType == nullptr && left->getCode() == NodeCode::PackageDecl)
            return _selectInPackage(r, left, static_cast<PackageDecl*>(left), member);
        if (leftType == nullptr) {
            _warning("Bad type on lhs of component reference");
            _result = r;
            return true;
        }
        if (leftType->isA(UserTypeMeta))
            scope = static_cast<UserType*>(leftType);
        else if (leftType->getCode() == NodeCode::ArrayType && id != _lengthId)
            scope = _objectType();
    }
    if (scope == nullptr) {
        TypeNode* leftType = left->getType();
        if (leftType != nullptr && leftType->getCode() == NodeCode::ArrayType && id == _lengthId)
            r->setOp2(new BuiltinFieldDecl(id));
        else
            _warnUnresolvedMember(kind, id);
        return false;
    }
    Node* found = _findSelectedMember(scope, id, isField);
    if (isField)
        found = _reachedSelection(scope, left, id, found);
    if (found != nullptr)
        return _bindSelectedMember(r, left, found);
    if (_selectNestedClassFile(left, id))
        return true;
    if (isField && asUserType(left) != nullptr && _selectMemberType(left, scope, id))
        return true;
    _warnUnresolvedMember(kind, id);
    return false;
}

bool ResolveVisitor::_selectMemberType(Node* left, UserType* scope, const Identifier* id)
{
    // T.id with T a type and no field id: a member type of T, its own or inherited (from a class file:
    // Super$id).
    Node* found = _memberReached(scope, id, MemberTable::Types);
    NamedUserType* named =
        found != nullptr && found->isA(NamedUserTypeMeta) ? static_cast<NamedUserType*>(found) : nullptr;
    if (named == nullptr || named->getCode() == NodeCode::UnresolvedUserType)
        return false;
    _visitQualifiedType(named);
    _result = new ScopedType(left, named);
    return true;
}

bool ResolveVisitor::_selectInPackage(ComponentRef* r, Node* left, PackageDecl* package, Node* member)
{
    const Identifier* id = member->getId();
    bool isField = member->getCode() == NodeCode::UnresolvedFieldDecl;
    _result = r;
    if (isField) {
        // p.id: the type id of the package p, else the package p.id.
        if (Node* type = _typeInPackage(package, id)) {
            _bindQualifiedType(type, id);
            if (_result != nullptr && _result->isA(NamedUserTypeMeta))
                _result = new ScopedType(left, static_cast<NamedUserType*>(_result));
            return true;
        }
        if (PackageDecl* below = _subpackage(package, id)) {
            _result = below;
            return true;
        }
    }
    // A simple name p whose package has no member id: a type in scope that the parser could not see
    // obscures the package.
    if (left == package && package->getParentPackage() == nullptr) {
        if (Node* type = _typeObscuringPackage(package->getId())) {
            _bindFoundType(type, package->getId());
            if (_result != nullptr && _result->isA(UserTypeMeta)) {
                r->setOp1(_result);
                return _selectMember(r, _result, member);
            }
            _result = r;
        }
    }
    _warnUnresolvedMember(isField ? "field" : "function", id);
    return false;
}
void ResolveVisitor::visitComponentRef(ComponentRef* r)
{
    UnboundMemberKeeper keeper(r, _settledCreations);
    InhibitTypeScope types(*this, true);
    Node* m0 = r->getOp2();
    if (r->getOp1() == nullptr) {
        _warning("Bad left-hand-side to component reference");
        _result = r;
        return;
    }
    int memberCode = m0 ? m0->getCode() : -1;
    int leftCode = r->getOp1()->getCode();
    if ((memberCode == NodeCode::UnresolvedFieldDecl || memberCode == NodeCode::UnresolvedFunctionDecl) &&
        (leftCode == NodeCode::UnresolvedUserType || leftCode == NodeCode::LocalClass ||
         leftCode == NodeCode::LocalInterface || leftCode == NodeCode::RemoteUserType))
        _preferVariableToType(r);
    // Before .this and .super only a class name may stand: its names are types or packages, never fields.
    bool qualifiesThis = memberCode == NodeCode::ThisDecl || memberCode == NodeCode::SuperDecl;
    r->setOp1(qualifiesThis ? _visitType(r->getOp1()) : _visitReplace(r->getOp1()));
    Node* left = r->getOp1();
    if (left == nullptr) {
        _result = r;
        return;
    }
    // Outer.this: the parser knows the class only when it had bound the name to it already; once the
    // name is resolved to a source class, the this of that class stands for the selection's member. A
    // qualified name (p.Outer.this, Outer.Inner.this) names the class its last name binds.
    if (memberCode == NodeCode::ThisDecl && m0->getType() == nullptr) {
        Node* named = left;
        while (named != nullptr && named->getCode() == NodeCode::ScopedType)
            named = static_cast<ScopedType*>(named)->getSpecificType();
        if (named != nullptr && named->getCode() == NodeCode::LocalClass)
            r->setOp2(new ThisDecl(static_cast<LocalClass*>(named)));
    }
    // Outer.super: the super class of Outer, its members seen as from Outer's own code (super.m there).
    if (memberCode == NodeCode::SuperDecl) {
        UserType* named = asUserType(left);
        while (named != nullptr && named->getCode() == NodeCode::ScopedType)
            named = asUserType(static_cast<ScopedType*>(named)->getSpecificType());
        if (named != nullptr && !named->isInterface())
            static_cast<SuperDecl*>(m0)->setType(named->getSuper());
    }
    if (memberCode == NodeCode::UnresolvedFieldDecl || memberCode == NodeCode::UnresolvedFunctionDecl) {
        if (_selectMember(r, left, m0))
            return;
    }
    if (m0 != nullptr && m0->getCode() == NodeCode::NewExpr) {
        // a qualified allocation such as outer.new Inner()
        _bindQualifiedCreation(left, static_cast<NewExpr*>(m0));
        m0->visit(*this);
    }
    if (m0 != nullptr && m0->getCode() == NodeCode::SuperCallExpr) {
        // outer.super(...): the left side, an expression, is the enclosing instance of the super class;
        // the call binds to a constructor of the super class as super(...) does.
        m0->visit(*this);
    }
    _result = r;
}

void ResolveVisitor::_preferVariableToType(ComponentRef* r)
{
    // The parser reads Name.member as a member of the type Name when a source declares such a type, or
    // when the type is in scope where it meets the name (the class itself, one around it, a member type
    // declared before); the fields a class inherits, those declared further down, and a field further out
    // than a type of the name, were not known to it or not preferred by it. A variable in scope obscures
    // a type of the same name.
    Node* left = r->getOp1();
    UserType* current = _currentClass();
    if (current == nullptr)
        return;
    const Identifier* id = left->getId();
    // A class file's member type (an inherited one the parser found) is named Outer$Name; the name written
    // is the short one.
    if (left->getCode() == NodeCode::RemoteUserType && id->getName() != id->getFullName())
        id = Identifier::create(id->getName(), false);
    // Most such names are types that no field anywhere is named like: once every class file in this
    // class's hierarchy is read, such a name is not one of its fields and needs no walk.
    if (!id->namesField()) {
        unsigned mark = AbstractInterface::hierarchyReadMark();
        if (current->getCode() == NodeCode::LocalClass && static_cast<LocalClass*>(current)->hierarchyReadAt(mark))
            return;  // the class's own mark, most often there
        if (_classFilesRead(current, mark, 0))
            return;
    }
    _preferFieldOfClass(r, current, id);
}

void ResolveVisitor::_preferFieldOfClass(ComponentRef* r, UserType* current, const Identifier* id)
{
    unsigned long epoch = AbstractInterface::hierarchyEpoch();
    if (_variablesEpoch != epoch) {
        _variablesBeforeTypes.clear();
        _variablesEpoch = epoch;
    }
    std::pair<const void*, const Node*> key(id, current);
    auto known = _variablesBeforeTypes.find(key);
    if (known == _variablesBeforeTypes.end()) {
        Node* found = _fieldOfClass(current, id);
        if (found != nullptr && found->getCode() != NodeCode::FieldDecl)
            found = nullptr;  // a member type: the type the parser found stays
        if (AbstractInterface::hierarchyEpoch() != epoch) {
            // The walk read class files: its answer is not kept, the next selection walks again.
            if (found != nullptr)
                r->setOp1(found);
            return;
        }
        known = _variablesBeforeTypes.emplace(key, KeptNode{found}).first;
    }
    if (known->second.node != nullptr)
        r->setOp1(known->second.node);
}

void ResolveVisitor::_bindQualifiedCreation(Node* left, NewExpr* creation)
{
    // The class is named in the scope of the left side's type, not in the current one: that finds it when
    // the left side's class encloses nothing here, and before a class of the same name in scope.
    TypeNode* leftType = left->isA(UserTypeMeta) ? nullptr : left->getType();
    UserType* scope = asUserType(leftType);
    while (scope != nullptr && scope->getCode() == NodeCode::ScopedType)
        scope = static_cast<ScopedType*>(scope)->getSpecificType();
    TypeNode* named = creation->getType();
    LocalClass* anonymous = nullptr;  // with a class body the creation's type is the body's class
    if (named != nullptr && named->getCode() == NodeCode::LocalClass && named->getId() != nullptr &&
        named->getId()->isAnonymous()) {
        anonymous = static_cast<LocalClass*>(named);
        named = anonymous->getSuper();
    }
    if (scope == nullptr || named == nullptr || !named->isA(NamedUserTypeMeta) || named->getId() == nullptr)
        return;
    // The type's own member classes and those it inherits, from source and class-file super types alike (a
    // class file's member class is the class file Outer$Inner). Where the parser took the name for a member
    // class file it found in scope (Outer$Inner), the name written is the short one.
    const Identifier* id = named->getId();
    if (named->getCode() == NodeCode::RemoteUserType && id->getName() != id->getFullName())
        id = Identifier::create(id->getName(), false);
    Node* found = _memberReached(scope, id, MemberTable::Types);
    if (found == nullptr || found == named || !found->isA(NamedUserTypeMeta) ||
        static_cast<UserType*>(found)->isInterface())
        return;
    if (anonymous != nullptr)
        anonymous->setSuper(static_cast<UserType*>(found));
    else
        creation->replaceType(static_cast<TypeNode*>(found));
    if (found->getCode() == NodeCode::RemoteUserType)
        _qualifiedCreations.insert(anonymous != nullptr ? static_cast<Node*>(anonymous) : creation);
}

bool ResolveVisitor::_selectNestedClassFile(Node* left, const Identifier* id)
{
    // The class-file type on the left, also when written with its package (a.b.Outer.Inner).
    Node* outer = left;
    while (outer != nullptr && outer->getCode() == NodeCode::ScopedType)
        outer = static_cast<ScopedType*>(outer)->getSpecificType();
    if (outer == nullptr || outer->getCode() != NodeCode::RemoteUserType || outer->getId() == nullptr || id == nullptr)
        return false;
    // A nested class of a class-file type is filed as Outer$Inner.
    std::wstring name = std::wstring(outer->getId()->getFullName()) + L"$" + id->getFullName();
    const Identifier* nestedName = Identifier::create(name.c_str(), false);
    Node* member = _nestedClassFile(outer, nestedName);
    if (member == nullptr)
        member = _memberReached(static_cast<UserType*>(outer), id, MemberTable::Types);  // Super$Inner
    if (member != nullptr) {
        _visitQualifiedType(member);
        _result = member;
    } else {
        (new UnresolvedUserType(nestedName))->visit(*this);
    }
    if (_result != nullptr && _result->isA(NamedUserTypeMeta)) {
        _result = new ScopedType(left, static_cast<NamedUserType*>(_result));
        return true;
    }
    return false;
}

void ResolveVisitor::_warnUnresolvedMember(const char* kind, const Identifier* id)
{
    std::ostringstream s;
    s << "Unable to resolve " << kind << " " << id;
    _warning(s);
}

void ResolveVisitor::_lookupSelectedFirst(UserType* scope, const Identifier* id, FindFirst& client)
{
    if (scope->getCode() != NodeCode::RemoteUserType || AbstractInterface::lookupInProgress()) {
        AbstractInterface::offerMethods(scope, id, client, true);
        return;
    }
    // The client only keeps the first node it accepts: offering that node again leaves it as the walk did.
    auto& kept = _units->classFileFunctions;
    auto known = kept.find({scope, id});
    if (known != kept.end() && _offerKeptFirst(&known->second, client))
        return;
    unsigned long lookups = 0;
    if (_walkClassFiles(scope, id, client, &lookups))
        kept[{scope, id}] = {client.node(), lookups};
}

NodeList* ResolveVisitor::_constructorsOf(UserType* cls)
{
    // Kept per class under the same terms as a call's candidates (_callableCandidates): the lookup only
    // collects, so repeating it offers the same constructors while nothing it walks has changed.
    if (cls == nullptr)
        return nullptr;
    // Only a class's own constructors are candidates (visitNewExpr drops the others), and a source
    // class's own are among its members: its super classes and enclosing classes are not walked. In
    // anonymous classes nested in anonymous classes (all named "1") that walk met every enclosing class's
    // constructor, for every level.
    if (cls->getCode() == NodeCode::LocalClass) {
        FindConstructors constructors;
        static_cast<LocalClass*>(cls)->offerNamedMembers(cls->getId(), constructors);
        return constructors.list();
    }
    unsigned long epoch = AbstractInterface::hierarchyEpoch();
    auto known = _constructors.find(cls);
    if (known == _constructors.end() || known->second.epoch != epoch || AbstractInterface::lookupInProgress()) {
        unsigned long cut = AbstractInterface::cutLookups();
        FindConstructors constructors(cls);
        if (AbstractInterface::hierarchyEpoch() != epoch || AbstractInterface::cutLookups() != cut)
            return constructors.list();
        KeptConstructors& kept = _constructors[cls];
        kept.epoch = epoch;
        kept.constructors.clear();
        for (NodeList* cell = constructors.list(); cell != nullptr; cell = cell->getNext())
            kept.constructors.push_back(cell->getValue());
        return constructors.list();
    }
    NodeList* list = nullptr;
    const std::vector<Node*>& constructors = known->second.constructors;
    for (auto constructor = constructors.rbegin(); constructor != constructors.rend(); ++constructor)
        list = new NodeList(*constructor, list);
    return list;
}

NodeList* ResolveVisitor::_reachedByNew(NodeList* constructors, UserType* cls)
{
    std::vector<FunctionDecl*> all;
    for (NodeList* cell = constructors; cell != nullptr; cell = cell->getNext())
        if (Node* constructor = cell->getValue(); constructor != nullptr && constructor->isA(FunctionDeclMeta))
            all.push_back(static_cast<FunctionDecl*>(constructor));
    std::vector<FunctionDecl*> reached;
    if (!_withoutUnreached(all, cls, MemberAccess::Use::New, reached))
        return constructors;
    while (constructors != nullptr) {
        NodeList* next = constructors->getNext();
        delete constructors;
        constructors = next;
    }
    for (auto constructor = reached.rbegin(); constructor != reached.rend(); ++constructor)
        constructors = new NodeList(*constructor, constructors);
    return constructors;
}

// ---- calls ----

void ResolveVisitor::visitExplicitCallExpr(ExplicitCallExpr* call)
{
    InhibitDeclScope declarations(*this, true);
    if (call->getOp1() == nullptr) {
        _warning("Left hand side of call expression is NULL");
    } else {
        call->setOp1(_visitReplace(call->getOp1()));
        Node* function = call->getOp1();
        if (function == nullptr) {
            _warning("Left hand side of call expression is bad");
            call->setOp2(SharedPlaceholders::ownNames(call->getOp2()));  // the arguments stay unresolved
            _result = call;
            return;
        }
        int code = function->getCode();
        if (!function->isA(FunctionDeclMeta) && code != NodeCode::ComponentRef && code != NodeCode::ThisDecl &&
            code != NodeCode::SuperDecl)
            _warning("Bad lhs for call expression");
        call->setType(function->getType());
    }
    if (call->getOp2() != nullptr)
        call->setOp2(_visitReplace(call->getOp2()));
    resolveOverloading(call);
    _result = call;
}

// this(...) and super(...): the arguments are resolved, then the constructor is chosen; in a static
// member the keyword itself is the fault.
void ResolveVisitor::_visitConstructorCall(CallExpr* call, const char* staticWarning)
{
    InhibitDeclScope declarations(*this, true);
    if (inStatic())
        _warning(staticWarning);
    if (call->getOp2() != nullptr)
        call->setOp2(_visitReplace(call->getOp2()));
    resolveOverloading(call);
    _result = call;
}

void ResolveVisitor::visitThisCallExpr(ThisCallExpr* call)
{
    _visitConstructorCall(call, "\"this\" keyword used in static member function.");
}

void ResolveVisitor::visitSuperCallExpr(SuperCallExpr* call)
{
    _visitConstructorCall(call, "\"super\" keyword used in static member function.");
}

// ---- allocation ----

void ResolveVisitor::visitNewExpr(NewExpr* e)
{
    InhibitTypeScope types(*this, true);
    if (e->getOp() != nullptr) {
        Node* arguments = _visitReplace(e->getOp());
        e->setOp((arguments != nullptr && arguments->getCode() == NodeCode::NodeList) ? arguments : nullptr);
    }
    NodeList* arguments = static_cast<NodeList*>(e->getOp());
    bool visitParts = true;
    if (e->getType() != nullptr) {
        // The class of a qualified creation is the member of the left side's type, never a type in scope.
        _qualifiedTypeName = e->getType()->getCode() == NodeCode::RemoteUserType && _qualifiedCreations.count(e) != 0;
        Node* type = _visitTypeKeep(e->getType(), TypeMeta);
        _qualifiedTypeName = false;
        if (type == nullptr) {
            visitParts = false;
        } else {
            e->setType(static_cast<TypeNode*>(type));
            if (type->getCode() != NodeCode::ArrayType) {
                if (!type->isA(UserTypeMeta)) {
                    _warning("Invalid type in new expression");
                } else {
                    UserType* cls = static_cast<UserType*>(type);
                    bool isAbstract = cls->hasModifier(JavaModifiers::ABSTRACT);
                    if (isAbstract) {
                        std::ostringstream s;
                        s << "Allocation of abstract type \"" << cls->getId() << "\" is illegal";
                        _warning(s);
                    }
                    if (cls->getCode() == NodeCode::ScopedType)
                        cls = static_cast<UserType*>(static_cast<ScopedType*>(cls)->getSpecificType());
                    const Identifier* name = cls ? cls->getId() : nullptr;
                    NodeList* list = _constructorsOf(cls);
                    // Constructors are not inherited: those an enclosing class or a super class offers
                    // under the same name (anonymous classes nested in anonymous classes are all named
                    // "1", "2", ...; java.sql.Date extends java.util.Date) are not candidates.
                    if (cls != nullptr) {
                        NodeList* own = nullptr;
                        for (NodeList* cell = list; cell != nullptr;) {
                            NodeList* next = cell->getNext();
                            Node* constructor = cell->getValue();
                            if (constructor != nullptr && constructor->getClass() == cls) {
                                cell->setNext(own);
                                own = cell;
                            } else {
                                delete cell;
                            }
                            cell = next;
                        }
                        list = own;
                        list = _reachedByNew(list, cls);
                    }
                    bool choose = true;
                    if (list == nullptr) {
                        if (arguments != nullptr) {
                            std::ostringstream s;
                            s << "No valid constructor for type " << name << " found";
                            _warning(s);
                        }
                        if (e->getBody() != nullptr)
                            e->getBody()->visit(*this);
                        if (!isAbstract) {
                            choose = false;
                            visitParts = false;
                        }
                    }
                    if (choose) {
                        {
                            InhibitDeclScope declarations(*this, true);
                            for (NodeList* cell = list; cell != nullptr; cell = cell->getNext())
                                if (cell->getValue() != nullptr)
                                    cell->getValue()->visit(*this);
                        }
                        FunctionDecl* best = getBestViableFunction(arguments, list);
                        if (best != nullptr && best->isA(ConstructorDeclMeta)) {
                            e->setConstructor(static_cast<ConstructorDecl*>(best));
                        } else {
                            std::ostringstream s;
                            s << "No valid constructor for type " << name << " found";
                            _warning(s);
                        }
                    }
                }
            }
        }
    }
    if (visitParts) {
        if (e->getBody() != nullptr)
            e->getBody()->visit(*this);
        if (e->getInitial() != nullptr)
            e->getInitial()->visit(*this);
    } else {
        e->setInitial(SharedPlaceholders::ownNames(e->getInitial()));  // left unresolved
    }
    _result = e;
}

// ---- conditional ----

void ResolveVisitor::visitCondExpr(CondExpr* e)
{
    if (e->getCond())
        e->setCond(_visitReplace(e->getCond()));
    if (e->getThen())
        e->setThen(_visitReplace(e->getThen()));
    if (e->getElse())
        e->setElse(_visitReplace(e->getElse()));
    if (!isBoolean(e->getCond()))
        _warning("Condition must be boolean type.");
    Node* a = e->getThen();
    Node* b = e->getElse();
    _result = e;
    if (a == nullptr || b == nullptr) {
        _warning("Missing operand in conditional expression.");
        e->setType(_exprDefaultType);
        return;
    }
    TypeNode* ta = a->getType();
    TypeNode* tb = b->getType();
    if (ta == nullptr || tb == nullptr) {
        _warning("Missing type for operand.");
        e->setType(_exprDefaultType);
        return;
    }
    if (ta->getCode() == NodeCode::VoidType || tb->getCode() == NodeCode::VoidType) {
        _warning("Void type in conditional expression");
        e->setType(_exprDefaultType);
        return;
    }
    int value = 0;
    if (isNumeric(a) && isNumeric(b)) {
        if (ta == tb)
            e->setType(ta);
        else if ((ta->getCode() == NodeCode::ShortType && tb->getCode() == NodeCode::ByteType) ||
                 (ta->getCode() == NodeCode::ByteType && tb->getCode() == NodeCode::ShortType))
            e->setType(ShortType::theShort);
        else if (convertToIntConstant(a, value) && canRepresent(tb, value))
            e->setType(tb);
        else if (convertToIntConstant(b, value) && canRepresent(ta, value))
            e->setType(ta);
        else
            e->setType(BinaryExprNode::binaryConversions(a, b));
    } else if (isBoolean(a) && isBoolean(b)) {
        e->setType(ta);
    } else if (isTypeReference(ta) && b->getCode() == NodeCode::NullConstant) {
        e->setType(ta);
    } else if (isTypeReference(tb) && a->getCode() == NodeCode::NullConstant) {
        e->setType(tb);
    } else if (isTypeReference(ta) && isTypeReference(tb)) {
        if (ta->canBeAssignedTo(b))
            e->setType(ta);
        else if (tb->canBeAssignedTo(a))
            e->setType(tb);
        else
            _warning("Operands should be assignment compatible.");
    } else {
        _warning("Incompatible types in conditional expression.");
    }
}
