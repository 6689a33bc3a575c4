// Classes found on the class path: RemoteUserType, whose members, super class, interfaces and modifiers
// come from its class file on first need, through the dictionary that reads it (ClassFileSource, which
// the class-file binding's ClassFileDictionary implements), and the script-object type EcmaObjectType.
#pragma once

#include "AbstractInterface.h"
#include "Dictionary.h"

// What a remote type asks of the dictionary that reads its class file. load() (LoadableDictionary) reads
// the class file; a file that cannot be read leaves the dictionary unloaded, so the next need tries again.
class ClassFileSource : public LoadableDictionary {
public:
    using LoadableDictionary::LoadableDictionary;
    // Load first when not loaded, then answer the super class (null when none was found).
    virtual UserType* getSuper() = 0;
    // Load first when not loaded, then answer the interfaces found, in class-file order.
    virtual UserTypeList* getImplements() = 0;
    // The member list; the class-file binding builds none (members are reached through lookup only).
    virtual NodeList* getFields() = 0;
    // The class file's access flags (0 before a successful read).
    virtual JavaModifiers getAccessInfo() const = 0;
    // Offers the members named id that the class file itself declares (none of its super types'), until the
    // client is done; the caller has loaded the dictionary.
    virtual void lookupOwn(const Identifier* id, LookupClient& client) { Dictionary::lookup(id, client); }
    // For a member class, the class it is declared in, and the access flags of its declaration there (private
    // and protected among them); null, and the class file's own flags, for any other class.
    virtual UserType* getMemberOf(JavaModifiers& access)
    {
        access = getAccessInfo();
        return nullptr;
    }
    bool isInterface() const { return (getAccessInfo().getBits() & 0x200) != 0; }
};

class RemoteUserType : public AbstractInterface {
public:
    // Position: the short name of classFilename, line -1.
    RemoteUserType(PackageDecl* package, const Identifier* name, const Identifier* classFilename);
    int getCode() const override { return NodeCode::RemoteUserType; }
    void visit(AbstractVisitor& v) override;

    // Each of these loads the class file first (see load). Without class-file data: interface true,
    // no super class, no interfaces, no modifiers, nothing found.
    bool isInterface() const override;
    UserTypeList* getImplements() override;
    const UserTypeList* getImplements() const override;
    void lookup(const Identifier* id, LookupClient& client) override;
    // The members named id that the class file itself declares, none of its super types' (nothing without
    // class-file data).
    void lookupOwn(const Identifier* id, LookupClient& client);
    // For a member class, the class it is declared in, and in access the modifiers of its declaration there;
    // null, and the class's own modifiers, for any other class (ClassFileSource::getMemberOf).
    UserType* getMemberOf(JavaModifiers& access);
    UserType* getSuper() override;
    const UserType* getSuper() const override;
    bool hasModifier(JavaModifiers::Modifier m) const override;
    JavaModifiers getModifiers() const override;
    // Modifiers come from the class file only.
    void setModifier(JavaModifiers) override { }
    void setModifier(JavaModifiers::Modifier) override { }
    // getFields does not load: the members of a remote type are reached through lookup.

    virtual const Identifier* getClassFilename() const { return classFilename_; }

    // Loads the class file when not loaded yet and copies its access flags into the modifiers; false only
    // when the type has no class-file data. Every class question asks, so the loaded case is inline.
    bool load()
    {
        if (classFileDict_ == nullptr || !classFileDict_->isLoaded())
            return loadFirst();
        modifiers_ = classFileDict_->getAccessInfo();
        return true;
    }
    // Destroys the class-file data held so far and holds source (owned).
    void setClassFileDict(ClassFileSource* source);
    ClassFileSource* getClassFileDict() const { return classFileDict_; }

private:
    bool loadFirst();

    ClassFileSource* classFileDict_ = nullptr;
    const Identifier* classFilename_;
};

// A script-language object type, never created from Java source; visitors treat it as a leaf.
class EcmaObjectType : public RemoteUserType {
public:
    EcmaObjectType(PackageDecl* package, const Identifier* name, const Identifier* classFilename)
        : RemoteUserType(package, name, classFilename)
    { }
    int getCode() const override { return NodeCode::EcmaObjectType; }
    void visit(AbstractVisitor& v) override;
    UserType* getSuper() override { return superType_; }
    const UserType* getSuper() const override { return superType_; }

    virtual void insertField(Node* field);
    void setSuper(UserType* super)
    {
        if (super != superType_) {
            hierarchyChanged(this);
            SupertypeIndex::headerChanged(this);
        }
        superType_ = super;
    }
    void setContainer(EcmaObjectType* container) { AbstractInterface::setContainer(container); }
    NodeList* getOwnFields() const { return ownFields_; }

private:
    UserType* superType_ = nullptr;
    NodeList* ownFields_ = nullptr;
};
