// Reference types of the syntax tree that also answer questions about classes and interfaces: members,
// super class, interfaces, package, modifiers, and a member lookup that feeds a LookupClient. This header
// holds the abstract bases and the types without class data: UserType, NamedUserType, the unresolved
// name, the qualified name (ScopedType) and the null type. Class types are in AbstractInterface.h and
// RemoteUserType.h. All live in the node arena (except the one static NullType).
//
// The Java conversion tests (canBeAssignedTo, canBeCastTo, getNumberOfHops) of every user type are
// TypeNode's defaults in the front end, built on derivesFrom and _derivesFromWithCount below.
#pragma once

#include "JavaModifiers.h"
#include "TypeNode.h"

class LookupClient;
class NodeList;
class PackageDecl;
class PackageDictionary;
class UserTypeList;

class UserType : public TypeNode {
public:
    constexpr UserType() = default;
    bool isA(TreeMetaCode category) const override { return category == TypeMeta || category == UserTypeMeta; }
    // The type itself.
    UserType* getClass() const override { return const_cast<UserType*>(this); }
    // The name identifier (getTypeId).
    const Identifier* getId() const override { return getTypeId(); }

    virtual bool isInterface() const = 0;
    // Member declarations: fields, methods, constructors, member classes and interfaces.
    virtual NodeList* getFields() = 0;
    virtual const NodeList* getFields() const = 0;
    // Implemented interfaces (for an interface: the interfaces it extends).
    virtual UserTypeList* getImplements() = 0;
    virtual const UserTypeList* getImplements() const = 0;
    // Offers the client every member named name, and, as each class decides, those of related types.
    virtual void lookup(const Identifier* name, LookupClient& client) = 0;
    virtual UserType* getSuper() { return nullptr; }
    virtual const UserType* getSuper() const { return nullptr; }
    virtual PackageDecl* getPackage() = 0;
    virtual const PackageDecl* getPackage() const = 0;
    virtual Node* getScope() { return nullptr; }
    virtual const Node* getScope() const { return nullptr; }
    virtual const Identifier* getTypeId() const = 0;
    // The named type itself; for a ScopedType the type it denotes.
    virtual UserType* getBaseType() { return this; }
    virtual const UserType* getBaseType() const { return this; }
    virtual bool hasModifier(JavaModifiers::Modifier m) const = 0;

    // True when this type (a ScopedType standing for the type it names), one of its super classes, or an
    // interface implemented by any of them (transitively) is other's base type. Types are compared by
    // qualified name: the same name in the same package or enclosing type (p.Node is not q.Node).
    bool derivesFrom(const UserType* other) const;
    // Inheritance steps from this type to other along the first path found (interfaces before the super
    // class): 0 for the same type, -1 when none leads there.
    int _derivesFromWithCount(const UserType* other) const;
    // Widening hops from a type (not an expression) to this class type; negative when none.
    int getTypeNumberOfHops(const TypeNode* source) const { return userTypeNumberOfHops(this, source); }
};

class NamedUserType : public UserType {
public:
    constexpr NamedUserType() = default;
    explicit NamedUserType(const Identifier* name) : name_(name) { }
    bool isA(TreeMetaCode category) const override
    {
        return category == TypeMeta || category == UserTypeMeta || category == NamedUserTypeMeta;
    }
    const Identifier* getId() const override { return name_; }
    const Identifier* getTypeId() const override { return name_; }
    bool hasModifier(JavaModifiers::Modifier m) const override { return modifiers_.hasModifier(m); }

    virtual void setModifier(JavaModifiers modifiers) { modifiers_ = modifiers; }
    virtual void setModifier(JavaModifiers::Modifier m) { modifiers_.setModifier(m); }
    virtual JavaModifiers getModifiers() const { return modifiers_; }

protected:
    const Identifier* name_ = nullptr;
    JavaModifiers modifiers_;
};

// A type name the parser has not bound; the resolver replaces it. Its class questions answer nothing.
class UnresolvedUserType : public NamedUserType {
public:
    explicit UnresolvedUserType(const Identifier* name) : NamedUserType(name) { }
    int getCode() const override { return NodeCode::UnresolvedUserType; }
    void visit(AbstractVisitor& v) override;

    bool isInterface() const override;
    NodeList* getFields() override;
    const NodeList* getFields() const override;
    UserTypeList* getImplements() override;
    const UserTypeList* getImplements() const override;
    void lookup(const Identifier* name, LookupClient& client) override { }
    UserType* getSuper() override;
    const UserType* getSuper() const override;
    PackageDecl* getPackage() override { return nullptr; }
    const PackageDecl* getPackage() const override { return nullptr; }
    const Identifier* getTypeId() const override;
    bool hasModifier(JavaModifiers::Modifier m) const override;
    void setModifier(JavaModifiers modifiers) override;
    void setModifier(JavaModifiers::Modifier m) override;
    JavaModifiers getModifiers() const override;

    // The package dictionary the name was met in; null until set.
    void setParent(PackageDictionary* parent) { parent_ = parent; }
    PackageDictionary* getParent() const { return parent_; }

private:
    PackageDictionary* parent_ = nullptr;
};

// A qualified type name (a.b.C): it stands in for the type it names, to which it delegates, while its
// scope is the qualifying part. Its super class is not delegated: getSuper answers null.
class ScopedType : public UserType {
public:
    ScopedType(Node* scope, NamedUserType* specificType) : scope_(scope), specificType_(specificType) { }
    int getCode() const override { return NodeCode::ScopedType; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override { return specificType_; }
    TypeNode* getType() const override { return specificType_; }

    bool isInterface() const override;
    NodeList* getFields() override;
    const NodeList* getFields() const override;
    UserTypeList* getImplements() override;
    const UserTypeList* getImplements() const override;
    void lookup(const Identifier* name, LookupClient& client) override;
    PackageDecl* getPackage() override;
    const PackageDecl* getPackage() const override;
    Node* getScope() override { return scope_; }
    const Node* getScope() const override { return scope_; }
    const Identifier* getTypeId() const override;
    UserType* getBaseType() override { return specificType_; }
    const UserType* getBaseType() const override { return specificType_; }
    bool hasModifier(JavaModifiers::Modifier m) const override;

    void setModifier(JavaModifiers modifiers);
    void setModifier(JavaModifiers::Modifier m);
    JavaModifiers getModifiers() const;

    void setScope(Node* scope) { scope_ = scope; }
    // A changed specific type changes what lookups through this type find (AbstractInterface::hierarchyChanged).
    void setSpecificType(NamedUserType* type);
    NamedUserType* getSpecificType() const { return specificType_; }
    // The type that type (through a chain of ScopedTypes) stands for: type itself when it is no ScopedType; null
    // when the chain names no type yet, or closes on itself (a broken tree).
    static UserType* standsFor(UserType* type)
    {
        return type == nullptr || type->getCode() != NodeCode::ScopedType ? type : unwrapChain(type);
    }

    // Whether the chain of ScopedTypes from type closes on itself.
    static bool loops(UserType* type);

private:
    // standsFor of a ScopedType: the chain followed to its end.
    static UserType* unwrapChain(UserType* type);

    Node* scope_;
    NamedUserType* specificType_;
};

// The type of the null literal: one static object, reached through NullType::theNullType.
class NullType : public UserType {
public:
    constexpr NullType() = default;
    int getCode() const override { return NodeCode::NullType; }
    void visit(AbstractVisitor& v) override;

    bool isInterface() const override { return false; }
    NodeList* getFields() override { return nullptr; }
    const NodeList* getFields() const override { return nullptr; }
    UserTypeList* getImplements() override { return nullptr; }
    const UserTypeList* getImplements() const override { return nullptr; }
    void lookup(const Identifier*, LookupClient&) override { }
    PackageDecl* getPackage() override { return nullptr; }
    const PackageDecl* getPackage() const override { return nullptr; }
    // The identifier of the empty name.
    const Identifier* getTypeId() const override;
    bool hasModifier(JavaModifiers::Modifier) const override { return false; }
    JavaModifiers getModifiers() const { return JavaModifiers(); }

    static NullType _theNullType;
    static NullType* const theNullType;
};
