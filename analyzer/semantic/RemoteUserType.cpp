// Class-path classes: every class question loads the class file first, through the type's ClassFileSource.
#include "RemoteUserType.h"

#include "AbstractVisitor.h"
#include "Firewall.h"
#include "HierarchyNames.h"
#include "Identifier.h"
#include "NodeList.h"

namespace {
std::string classFileShortName(const Identifier* classFilename)
{
    if (!classFilename)
        return std::string();
    // The array from getASCII is released here with delete[], so its text is copied first; a null
    // result becomes "" because std::string must not be built from a null pointer.
    char* narrow = classFilename->getASCII();
    std::string text = narrow ? narrow : "";
    delete[] narrow;
    return text;
}
}  // namespace

RemoteUserType::RemoteUserType(PackageDecl* package, const Identifier* name, const Identifier* classFilename)
    : AbstractInterface(package, name, classFileShortName(classFilename), -1), classFilename_(classFilename)
{ }

void RemoteUserType::visit(AbstractVisitor& v) { v.visitRemoteUserType(this); }

// The slow path of load(). It answers true even when the read fails: the dictionary then stays
// unloaded, the flags are copied as 0, and the next question comes back here to try again.
bool RemoteUserType::loadFirst()
{
    if (!classFileDict_) {
        Firewall::hit(__FILE__, __LINE__, "RemoteUserType::load");
        return false;
    }
    if (!classFileDict_->isLoaded()) {
        classFileDict_->load();
        members_ = classFileDict_->getFields();
    }
    modifiers_ = classFileDict_->getAccessInfo();
    return true;
}

void RemoteUserType::setClassFileDict(ClassFileSource* source)
{
    // Passing the source already held must do nothing, or it would be deleted below and then
    // stored as a dangling pointer.
    if (classFileDict_ == source)
        return;
    if (source == nullptr)
        classFileDataReleased();
    else
        hierarchyChanged(this);
    // A class file Outer$Inner appears: a member type of the class file Outer beside it.
    if (classFileDict_ == nullptr && source != nullptr)
        HierarchyNames::classFileAdded(getPackage(), getId());
    SupertypeIndex::headerChanged(this);
    delete classFileDict_;
    classFileDict_ = source;
}

// The class questions load through a const object too: loading fills caches, not the type's meaning.
bool RemoteUserType::isInterface() const
{
    RemoteUserType* self = const_cast<RemoteUserType*>(this);
    // Only a missing source gives true here. After a failed read the flags are 0, and 0 & 0x200
    // makes the answer false.
    if (!self->load())
        return true;
    return classFileDict_->isInterface();
}

UserTypeList* RemoteUserType::getImplements()
{
    if (!load())
        return nullptr;
    return classFileDict_->getImplements();
}

const UserTypeList* RemoteUserType::getImplements() const { return const_cast<RemoteUserType*>(this)->getImplements(); }

void RemoteUserType::lookup(const Identifier* id, LookupClient& client)
{
    // The dictionary's lookup can go on to super types and so come back to this type; the guard
    // lives until the return and ends the search once the nesting is too deep.
    ReentryGuard guard(*this);
    if (guard.tooDeep() || !load())
        return;
    classFileDict_->lookup(id, client);
}

void RemoteUserType::lookupOwn(const Identifier* id, LookupClient& client)
{
    if (!load())
        return;
    classFileDict_->lookupOwn(id, client);
}

UserType* RemoteUserType::getMemberOf(JavaModifiers& access)
{
    // Cleared first, so a caller who gets null for want of class-file data does not read flags
    // left from an earlier use.
    access = JavaModifiers();
    if (!load())
        return nullptr;
    UserType* outer = classFileDict_->getMemberOf(access);
    return outer == this ? nullptr : outer;
}

UserType* RemoteUserType::getSuper()
{
    if (!load())
        return nullptr;
    UserType* super = classFileDict_->getSuper();
    // A class file naming itself as its super class counts as having none, so a walk up the chain
    // does not circle on this type.
    return super == this ? nullptr : super;
}

const UserType* RemoteUserType::getSuper() const { return const_cast<RemoteUserType*>(this)->getSuper(); }

bool RemoteUserType::hasModifier(JavaModifiers::Modifier m) const
{
    if (!const_cast<RemoteUserType*>(this)->load())
        return false;
    return modifiers_.hasModifier(m);
}

JavaModifiers RemoteUserType::getModifiers() const
{
    if (!const_cast<RemoteUserType*>(this)->load())
        return JavaModifiers();
    return modifiers_;
}

// ---------------------------------------------------------------------------------------------------------

void EcmaObjectType::visit(AbstractVisitor& v) { v.visitEcmaObjectType(this); }

void EcmaObjectType::insertField(Node* field)
{
    if (!field)
        return;
    // Announced only for a real field; a null one has already returned without any change.
    hierarchyChanged(this);
    NodeList* cell = new NodeList(field, nullptr);
    if (ownFields_)
        ownFields_->append(cell);
    else
        ownFields_ = cell;
}

BM_ASSERT_NODE_SIZE(RemoteUserType);
BM_ASSERT_NODE_SIZE(EcmaObjectType);
