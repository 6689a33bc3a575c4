// MemberAccess: the access rule of inherited members.
#include "MemberAccess.h"

#include "AbstractInterface.h"
#include "ChainGuard.h"
#include "DeclNode.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "NodeList.h"
#include "HierarchyNames.h"
#include "PackageDecl.h"
#include "RemoteUserType.h"
#include "UserType.h"

namespace MemberAccess {

namespace {

bool isSourceType(const Node* node)
{
    int code = node != nullptr ? node->getCode() : -1;
    return code == NodeCode::LocalClass || code == NodeCode::LocalInterface;
}

const UserType* unscoped(const UserType* type) { return ScopedType::standsFor(const_cast<UserType*>(type)); }

Level fromModifiers(int bits, Level otherwise)
{
    if ((bits & JavaModifiers::PUBLIC) != 0)
        return Level::Public;
    if ((bits & JavaModifiers::PROTECTED) != 0)
        return Level::Protected;
    if ((bits & JavaModifiers::PRIVATE) != 0)
        return Level::Private;
    return otherwise;
}

// Done once offered the node sought.
class FindNode : public LookupClient {
public:
    explicit FindNode(const Node* sought) : sought_(sought) { }
    bool _look(Node* candidate) override { return candidate == sought_; }

private:
    const Node* sought_;
};

// Whether type declares member itself (among its own members, none of its super types').
bool declaresItself(const UserType* type, const Node* member)
{
    const Identifier* id = member->getId();
    if (id == nullptr)
        return false;
    FindNode find(member);
    auto* declaring = const_cast<AbstractInterface*>(static_cast<const AbstractInterface*>(type));
    if (isSourceType(type))
        declaring->offerNamedMembers(id, find);
    else if (type->getCode() == NodeCode::RemoteUserType)
        static_cast<RemoteUserType*>(declaring)->lookupOwn(id, find);
    else
        return false;
    return find.done();
}

// A source member whose class as the parser records it (the class around an interface declared in a class
// body) does not hold it among its own members: it is the member of such an interface, public.
bool memberOfInterfaceIn(const UserType* recorded, const Node* member)
{
    if (recorded == nullptr || !isSourceType(recorded))
        return false;
    if (recorded->isInterface())
        return true;
    // Only a class that holds an interface in its body is recorded for members it does not declare.
    if (recorded->getCode() == NodeCode::LocalClass && !static_cast<const LocalClass*>(recorded)->holdsInterface())
        return false;
    return !declaresItself(recorded, member);
}

// Keeps the first field.
class FirstField : public FindFirst {
public:
    bool _look(Node* candidate) override
    {
        return candidate != nullptr && candidate->getCode() == NodeCode::FieldDecl && keep(candidate);
    }
};

// Keeps the first member class or interface of a source type.
class FirstMemberType : public FindFirst {
public:
    bool _look(Node* candidate) override { return isSourceType(candidate) && keep(candidate); }
};

// Whether site and every class up its chain of super classes before declarer lie in declarer's package. A
// chain that never meets declarer counts whole.
bool chainInPackage(const UserType* site, const UserType* declarer)
{
    const PackageDecl* package = declarer->getPackage();
    // The classes read from source up from site in its package are known at once (HierarchyNames::packageTop):
    // declarer among them (it is an ancestor of site, so sharing their top says so), or the walk goes on past
    // them.
    if (site != declarer && site != nullptr && site->getCode() == NodeCode::LocalClass &&
        declarer->getCode() == NodeCode::LocalClass && samePackageName(site->getPackage(), package)) {
        auto* from = const_cast<UserType*>(site);
        if (UserType* top = HierarchyNames::packageTop(from)) {
            if (HierarchyNames::packageTop(const_cast<UserType*>(declarer)) == top)
                return true;
            site = unscoped(top->getSuper());
        }
    }
    ChainGuard<UserType> guard;
    for (const UserType* type = site; type != nullptr && type != declarer && guard.next(type);) {
        if (!samePackageName(type->getPackage(), package))
            return false;
        type = unscoped(const_cast<UserType*>(type)->getSuper());
    }
    return true;
}

// The class around which every class nested in it lies: private members are reached throughout its body.
const UserType* outermost(const UserType* type)
{
    ChainGuard<UserType> guard;
    while (type != nullptr && guard.next(type)) {
        const UserType* outer = SupertypeIndex::enclosingType(type);
        if (outer == nullptr || outer == type)
            return type;
        type = unscoped(outer);
    }
    return type;
}

bool isStatic(const Node* member)
{
    if (member->getCode() == NodeCode::FieldDecl)
        return static_cast<const FieldDecl*>(member)->hasModifier(JavaModifiers::STATIC);
    if (member->isA(FunctionDeclMeta))
        return static_cast<const FunctionDecl*>(member)->hasModifier(JavaModifiers::STATIC);
    return false;
}

}  // namespace

// The member of the kind named id that type itself declares; null when none.
Node* ownMember(UserType* type, const Identifier* id, Kind kind)
{
    if (isSourceType(type)) {
        auto* declaring = static_cast<AbstractInterface*>(type);
        if (kind == Kind::Field) {
            FirstField field;
            declaring->offerNamedMembers(id, field);
            return field.node();
        }
        FirstMemberType member;
        declaring->offerNamedMembers(id, member);
        return member.node();
    }
    if (type->getCode() != NodeCode::RemoteUserType)
        return nullptr;
    if (kind == Kind::Field) {
        FirstField field;
        static_cast<RemoteUserType*>(type)->lookupOwn(id, field);
        return field.node();
    }
    // A class file's member type is the class file Outer$id beside it.
    PackageDecl* package = type->getPackage();
    return package != nullptr && type->getId() != nullptr ? package->memberType(type->getId(), id) : nullptr;
}

Level levelOf(const Node* member)
{
    if (member == nullptr)
        return Level::Public;
    switch (member->getCode()) {
    case NodeCode::FieldDecl: {
        auto* field = static_cast<const FieldDecl*>(member);
        Level level = fromModifiers(field->getModifiers().getBits(), Level::Package);
        return level == Level::Package && memberOfInterfaceIn(field->getContainerClass(), field) ? Level::Public
                                                                                                 : level;
    }
    case NodeCode::NamedFunctionDecl:
    case NodeCode::ExplicitConstructorDecl: {
        auto* function = static_cast<const FunctionDecl*>(member);
        Level level = fromModifiers(function->getModifiers().getBits(), Level::Package);
        return level == Level::Package && memberOfInterfaceIn(function->getClass(), function) ? Level::Public : level;
    }
    case NodeCode::ImplicitConstructorDecl: {
        const UserType* cls = static_cast<const FunctionDecl*>(member)->getClass();
        return cls != nullptr ? levelOf(cls) : Level::Public;
    }
    case NodeCode::LocalClass:
    case NodeCode::LocalInterface: {
        auto* type = static_cast<const AbstractInterface*>(member);
        Level level = fromModifiers(type->getModifiers().getBits(), Level::Package);
        const AbstractInterface* outer = type->outerType();
        return level == Level::Package && outer != nullptr && outer->isInterface() ? Level::Public : level;
    }
    case NodeCode::RemoteUserType: {
        // A member class file's access is that of its declaration in its outer class.
        JavaModifiers access;
        const_cast<RemoteUserType*>(static_cast<const RemoteUserType*>(member))->getMemberOf(access);
        return fromModifiers(access.getBits(), Level::Package);
    }
    default: return Level::Public;
    }
}

UserType* declarerOf(const Node* member)
{
    if (member == nullptr)
        return nullptr;
    switch (member->getCode()) {
    case NodeCode::FieldDecl: return static_cast<const FieldDecl*>(member)->getDeclaringType();
    case NodeCode::NamedFunctionDecl:
    case NodeCode::ExplicitConstructorDecl:
    case NodeCode::ImplicitConstructorDecl: return static_cast<const FunctionDecl*>(member)->getClass();
    case NodeCode::RemoteUserType: {
        JavaModifiers access;
        if (UserType* outer =
                const_cast<RemoteUserType*>(static_cast<const RemoteUserType*>(member))->getMemberOf(access))
            return outer;
        return const_cast<UserType*>(SupertypeIndex::enclosingType(static_cast<const UserType*>(member)));
    }
    case NodeCode::LocalClass:
    case NodeCode::LocalInterface:
        return const_cast<UserType*>(SupertypeIndex::enclosingType(static_cast<const UserType*>(member)));
    default: return nullptr;
    }
}

bool reaches(const Node* member, const UserType* declarer, const UserType* site, const UserType* from, Use use)
{
    Level level = levelOf(member);
    if (level == Level::Public)
        return true;
    site = unscoped(site);
    from = unscoped(from);
    // A class's own code reaches the protected members its hierarchy has.
    if (level == Level::Protected && site != nullptr && from == site)
        return true;
    declarer = unscoped(declarer != nullptr ? declarer : declarerOf(member));
    if (declarer == nullptr)
        return true;  // nothing tells where it is declared: as before the rule
    if (site == nullptr)
        site = declarer;
    switch (level) {
    case Level::Private: return site == declarer && (from == nullptr || outermost(from) == outermost(declarer));
    case Level::Package:
        return (from == nullptr || samePackageName(from->getPackage(), declarer->getPackage())) &&
               !site->isInterface() && chainInPackage(site, declarer);
    case Level::Protected: {
        if (from == nullptr || samePackageName(from->getPackage(), declarer->getPackage()))
            return true;
        if (use == Use::New)
            return false;
        bool anySite = use == Use::Super || isStatic(member) || member->isA(UserTypeMeta);
        // The class of the use or a class around it that derives from the declaring class, and a site at or
        // below it.
        ChainGuard<UserType> guard;
        while (from != nullptr && guard.next(from)) {
            if (!from->isInterface() && from->derivesFrom(declarer) && (anySite || site->derivesFrom(from)))
                return true;
            from = unscoped(SupertypeIndex::enclosingType(from));
        }
        return false;
    }
    case Level::Public: break;
    }
    return true;
}

bool reachesByName(const Node* member, const UserType* from)
{
    if (levelOf(member) == Level::Public)
        return true;
    from = unscoped(from);
    const UserType* declarer = unscoped(declarerOf(member));
    // The innermost class around the use that has the member: the one whose hierarchy declares it.
    const UserType* site = nullptr;
    ChainGuard<UserType> guard;
    for (const UserType* around = from; around != nullptr && site == nullptr && guard.next(around);
         around = unscoped(SupertypeIndex::enclosingType(around))) {
        if (declarer != nullptr && (around == declarer || around->derivesFrom(declarer)))
            site = around;
    }
    return site == nullptr || reaches(member, declarer, site, from);
}

}  // namespace MemberAccess
