// Package nodes and their lists of per-root package dictionaries.
#include "PackageDecl.h"

#include <cwchar>
#include <string>

#include "AbstractVisitor.h"
#include "Dictionary.h"
#include "Firewall.h"
#include "Identifier.h"
#include "LookupClient.h"

void PackageDictList::append(PackageDictList* more)
{
    if (!more)
        return;
    PackageDictList* last = this;
    while (last->next_)
        last = last->next_;
    last->next_ = more;
}

int PackageDictList::getLength(const PackageDictList* list)
{
    int length = 0;
    for (; list; list = list->next_)
        ++length;
    return length;
}

LoadableDictionary* PackageDictList::getNth(int n) const
{
    const PackageDictList* cell = this;
    for (int i = 0; i < n && cell; ++i)
        cell = cell->next_;
    return cell ? cell->value_ : nullptr;
}

// ---------------------------------------------------------------------------------------------------------

PackageDecl::PackageDecl(PackageDecl* parent, const Identifier* name, std::string file, int line)
    : NamedDeclNode(name, std::move(file), line), parent_(parent)
{
    if (name != nullptr)
        name->markNamesPackage();
}

PackageDecl::~PackageDecl() { deletePackageDictionaries(); }

void PackageDecl::visit(AbstractVisitor& v) { v.visitPackageDecl(this); }

void PackageDecl::addPackageDict(LoadableDictionary* dictionary)
{
    dictList_ = new PackageDictList(dictionary, dictList_);
}

void PackageDecl::lookup(const Identifier* id, LookupClient& client)
{
    if (!dictList_) {
        Firewall::hit(__FILE__, __LINE__, "PackageDecl::lookup");
        return;
    }
    for (PackageDictList* cell = dictList_; cell; cell = cell->getNext()) {
        LoadableDictionary* dictionary = cell->getValue();
        if (!dictionary)
            continue;
        if (!dictionary->isLoaded())
            dictionary->load();
        dictionary->lookup(id, client);
    }
}

Node* PackageDecl::memberType(const Identifier* outer, const Identifier* member)
{
    if (outer == nullptr || member == nullptr)
        return nullptr;
    // A short name with a "$" of its own (only at its start) splits elsewhere: looked up by its whole name.
    bool held = dictList_ == nullptr || std::wcschr(member->getName(), L'$') != nullptr;
    for (PackageDictList* cell = dictList_; cell != nullptr && !held; cell = cell->getNext()) {
        LoadableDictionary* dictionary = cell->getValue();
        if (dictionary == nullptr)
            continue;
        if (!dictionary->isLoaded())
            dictionary->load();
        held = dictionary->holdsMember(
            outer, member->getName() == member->getFullName() ? member : Identifier::create(member->getName(), false));
    }
    if (!held)
        return nullptr;
    std::wstring name = std::wstring(outer->getFullName()) + L"$" + member->getName();
    FindType client;
    lookup(Identifier::create(name.c_str(), false), client);
    return client.node();
}

void PackageDecl::deletePackageDictionaries()
{
    for (PackageDictList* cell = dictList_; cell; cell = cell->getNext()) {
        delete cell->getValue();
        cell->setValue(nullptr);
    }
}

BM_ASSERT_NODE_SIZE(PackageDecl);
BM_ASSERT_NODE_SIZE(PackageDictList);

bool samePackageName(const PackageDecl* a, const PackageDecl* b)
{
    for (int depth = 0; a != nullptr && b != nullptr && depth < 256; ++depth) {
        if (a == b)
            return true;
        if (a->getId() != b->getId())
            return false;
        a = a->getParentPackage();
        b = b->getParentPackage();
    }
    return a == b;
}
