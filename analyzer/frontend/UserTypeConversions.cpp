// Java conversion rules that involve class and interface types: the defaults of TypeNode (which every
// UserType uses), the null type's answers, casts of arrays, and the java.lang.Object / Cloneable tests.
#include <cwchar>

#include "Firewall.h"
#include "Identifier.h"
#include "PackageDecl.h"
#include "TypeNode.h"
#include "UserType.h"

namespace {

// Decides how class, null and array types convert: by assignment, by cast, in a method call, and
// at what hop distance. The defaults of TypeNode first check that the receiver is a user type and
// only then cast it to UserType, and getNumberOfHops hands the counting to userTypeNumberOfHops.
// Array casts and method-call conversion work through the element types, one dimension at a time.
// The rules rest on derivesFrom for declared links and on name tests for the java types that
// arrays and classes convert to without one.
bool hasName(const Identifier* id, const wchar_t* name)
{
    return id != nullptr && id->getName() != nullptr && std::wcscmp(id->getName(), name) == 0;
}

// True when type is java.<package>.<name>.
bool isJavaType(const UserType* type, const wchar_t* package, const wchar_t* name)
{
    if (type == nullptr || !hasName(type->getTypeId(), name))
        return false;
    // Walks outwards from the class: first the inner package, then java, then no parent. For
    // other.java.lang.Object the last step finds the parent other and the answer is false.
    const PackageDecl* inner = type->getPackage();
    if (inner == nullptr || !hasName(inner->getId(), package))
        return false;
    const PackageDecl* java = inner->getParentPackage();
    return java != nullptr && hasName(java->getId(), L"java") && java->getParentPackage() == nullptr;
}

bool isJavaLangType(const UserType* type, const wchar_t* name) { return isJavaType(type, L"lang", name); }

// The null type and ScopedType also count as user types, so code that treats those specially has
// to test for them as well.
bool isUserType(const Node* node) { return node != nullptr && node->isA(UserTypeMeta); }

bool isNullType(const Node* node) { return node != nullptr && node->getCode() == NodeCode::NullType; }

// The hop count uses this pair, while assignment and casts use the wider isArraySuperType.
bool isObjectOrCloneable(const UserType* t) { return isTypeJavaLangObject(t) || isTypeJavaLangCloneable(t); }

// The class and interfaces every array type implements.
bool isArraySuperType(const UserType* t) { return isObjectOrCloneable(t) || isTypeJavaIoSerializable(t); }

// A ScopedType stands for the type it names.
const TypeNode* unscoped(const TypeNode* t)
{
    // The depth limit ends the walk even if scoped types refer to each other in a circle. The
    // result may be null when a scoped type names nothing.
    for (int depth = 0; t != nullptr && t->getCode() == NodeCode::ScopedType && depth < 64; ++depth)
        t = t->getType();
    return t;
}

bool isFinal(const UserType* t) { return t->hasModifier(JavaModifiers::FINAL); }

}  // namespace

bool isTypeJavaLangObject(const UserType* type) { return isJavaLangType(type, L"Object"); }

bool isTypeJavaLangCloneable(const UserType* type) { return isJavaLangType(type, L"Cloneable"); }

bool isTypeJavaIoSerializable(const UserType* type) { return isJavaType(type, L"io", L"Serializable"); }

bool isMethodInvocationConvertible(const TypeNode* from, const TypeNode* to)
{
    // Each round goes one array dimension down, so the walk ends.
    for (;;) {
        // Unwrapping is repeated in each round because an array's element type can itself be
        // scoped.
        from = unscoped(from);
        to = unscoped(to);
        if (from == nullptr || to == nullptr)
            return false;
        // Identity is settled first, so the same primitive or the same class passes without a
        // widening or inheritance test.
        if (from == to)
            return true;
        if (to->isA(PrimitiveTypeMeta))
            return isWideningPrimitive(from, to);
        // Must come before the user type branch, because the null type is a user type too and
        // would otherwise be sent to derivesFrom.
        if (isNullType(from))
            return isUserType(to) || to->getCode() == NodeCode::ArrayType;
        if (isUserType(to)) {
            if (isNullType(to))
                return false;
            const UserType* target = static_cast<const UserType*>(to);
            // Object accepts any user type by name, so a class or interface with no recorded
            // superclass still converts to it.
            if (isUserType(from))
                return isTypeJavaLangObject(target) || static_cast<const UserType*>(from)->derivesFrom(target);
            return from->getCode() == NodeCode::ArrayType && isArraySuperType(target);
        }
        if (to->getCode() != NodeCode::ArrayType || from->getCode() != NodeCode::ArrayType)
            return false;
        // B[] to A[] becomes B to A and is settled by inheritance in the next round. int[] to
        // long[] stops in this round, since int and long have different codes.
        from = from->getType();
        to = to->getType();
        if (from == nullptr || to == nullptr)
            return false;
        // Arrays of primitives convert only to arrays of the same primitive type.
        if (from->isA(PrimitiveTypeMeta) || to->isA(PrimitiveTypeMeta))
            return from->getCode() == to->getCode();
    }
}

// Returns the distance from source up to target, or -1 when there is no conversion. The order
// matters: declared links win over the flat distance for Object and Cloneable.
int userTypeNumberOfHops(const UserType* target, const TypeNode* source)
{
    if (source == nullptr)
        return -1;
    if (isNullType(source))
        return 0;
    if (isUserType(source)) {
        const UserType* from = static_cast<const UserType*>(source);
        // For C extends B extends A, the count from C to A is 2.
        int steps = from->_derivesFromWithCount(target);
        if (steps >= 0)
            return steps;
        // Two nodes with the same superclass and the same identifier count as one type at distance
        // 0, even though the walk did not connect them.
        if (from->getSuper() == target->getSuper() && from->getId() == target->getId()) {
            // A scoped target with neither superclass nor identifier would match here merely
            // because null equals null, so a remote type behind it gets -1.
            bool scopedRemote = target->getCode() == NodeCode::ScopedType && target->getSuper() == nullptr &&
                                target->getId() == nullptr && target->getType() != nullptr &&
                                target->getType()->getCode() == NodeCode::RemoteUserType;
            return scopedRemote ? -1 : 0;
        }
        return isObjectOrCloneable(target) ? 1 : -1;
    }
    // The distance is a flat 1 whatever the element type or number of dimensions.
    if (source->getCode() == NodeCode::ArrayType)
        return isObjectOrCloneable(target) ? 1 : -1;
    return -1;
}

// ---- Class-type rules: TypeNode's defaults ----

bool TypeNode::canBeAssignedTo(Node* expr) const
{
    // Only class types (and the null type) reach the defaults; every other type overrides them.
    if (!isA(UserTypeMeta) || expr == nullptr)
        return false;
    const UserType* target = static_cast<const UserType*>(this);
    const TypeNode* source = expr->getType();
    if (source == nullptr)
        return false;
    if (isNullType(source))
        return true;
    if (isUserType(source)) {
        // Takes off one scope level before asking derivesFrom. A scoped type that names something
        // other than a user type is reported through Firewall and refused.
        if (source->getCode() == NodeCode::ScopedType) {
            source = source->getType();
            if (!isUserType(source)) {
                (Firewall::assert)(false, __FILE__, __LINE__, "ScopedType has rhs that is not a UserType");
                return false;
            }
        }
        return static_cast<const UserType*>(source)->derivesFrom(target) || isTypeJavaLangObject(target);
    }
    if (source->getCode() == NodeCode::ArrayType)
        return isArraySuperType(target);
    return false;
}

// Decides by whether an object of both types could exist, given which side is an interface and
// which is final.
bool TypeNode::canBeCastTo(TypeNode* t) const
{
    if (!isA(UserTypeMeta) || t == nullptr)
        return false;
    if (isNullType(this) || isNullType(t))
        return true;
    const UserType* source = static_cast<const UserType*>(this);
    if (isUserType(t)) {
        const UserType* target = static_cast<const UserType*>(t);
        // A class that is not final may have a subclass implementing the interface, so it passes;
        // a final one must derive from the interface already.
        if (target->isInterface()) {
            if (source->isInterface())
                return true;
            if (isFinal(source))
                return source->derivesFrom(target);
            return true;
        }
        if (isFinal(target))
            return target->derivesFrom(source);
        if (source->isInterface())
            return true;
        if (isFinal(source))
            return source->derivesFrom(target);
        // Between two ordinary classes either direction will do, which covers both upcasts and
        // downcasts; unrelated classes fail.
        return source->derivesFrom(target) || target->derivesFrom(source);
    }
    if (t->getCode() == NodeCode::ArrayType) {
        if (isArraySuperType(source))
            return true;  // Object, Cloneable and Serializable hold arrays
        if (source->isInterface() || isFinal(source))
            return false;
        return isTypeJavaLangObject(source);
    }
    return false;
}

int TypeNode::getNumberOfHops(Node* expr) const
{
    if (!isA(UserTypeMeta) || expr == nullptr)
        return -1;
    // Any class type is at distance 0 from the null type; other sources give -1.
    if (isNullType(this))
        return isUserType(expr->getType()) ? 0 : -1;
    return userTypeNumberOfHops(static_cast<const UserType*>(this), expr->getType());
}

// ---- Array casts ----

bool ArrayType::canBeCastTo(TypeNode* target) const
{
    TypeNode* element = elementType_;
    if (element == nullptr || target == nullptr)
        return false;
    if (target->getCode() == NodeCode::ArrayType) {
        TypeNode* targetElement = target->getType();
        if (targetElement == nullptr)
            return false;
        // Primitive elements must have the same code, so int[] does not cast to long[] although
        // int casts to long.
        if (element->isA(PrimitiveTypeMeta))
            return targetElement->getCode() == element->getCode();
        // Each call removes one dimension, so A[] to B[] is decided by the cast from A to B.
        return element->canBeCastTo(targetElement);
    }
    if (isNullType(target))
        return true;
    if (isUserType(target)) {
        const UserType* type = static_cast<const UserType*>(target);
        // Has to precede the interface check, which would refuse these two interfaces along with
        // the rest.
        if (isTypeJavaLangCloneable(type) || isTypeJavaIoSerializable(type))
            return true;
        if (type->isInterface() || isFinal(type))
            return false;
        return isTypeJavaLangObject(type);
    }
    return false;
}
