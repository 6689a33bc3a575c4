// Package nodes and their lists of per-root package dictionaries.
#include "PackageDecl.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <unordered_map>
#include <vector>

#include "AbstractVisitor.h"
#include "ChainGuard.h"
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

struct PackageDecl::Holders {
    const PackageDictList* head = nullptr;                               // the list as it was read
    std::vector<LoadableDictionary*> dictionaries;                       // in list order
    std::unordered_map<const Dictionary*, uint32_t> places;              // each one's index in dictionaries
    std::unordered_map<const Identifier*, std::vector<uint32_t>> named;  // ascending indexes
    int lookups = 0;  // lookups walking these now: the holders are not read anew under them

    void add(const Identifier* id, uint32_t place)
    {
        std::vector<uint32_t>& places = named[id];
        auto at = std::lower_bound(places.begin(), places.end(), place);
        if (at == places.end() || *at != place)
            places.insert(at, place);
    }
};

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
    if (Holders* holders = holdersNow()) {
        auto found = holders->named.find(id);
        if (found == holders->named.end())
            return;
        // A client may have nodes interned meanwhile: each step takes the next place after the last one asked,
        // in list order, as a walk of the list goes on to the dictionaries after it.
        const std::vector<uint32_t>& places = found->second;
        ++holders->lookups;
        for (uint32_t next = 0;;) {
            auto at = std::lower_bound(places.begin(), places.end(), next);
            if (at == places.end())
                break;
            next = *at + 1;
            holders->dictionaries[*at]->lookup(id, client);
        }
        --holders->lookups;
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

PackageDecl::Holders* PackageDecl::holdersNow()
{
    // Dictionaries join the list at its head only: the same head is the same list.
    if (holders_ != nullptr && holders_->head == dictList_)
        return holders_;
    // A list grown under a lookup that walks the holders is walked itself until that lookup ends.
    if (holders_ != nullptr && holders_->lookups > 0)
        return nullptr;
    if (shortList_ == dictList_ && dictList_ != nullptr)
        return nullptr;
    int length = 0;
    for (PackageDictList* cell = dictList_; cell != nullptr && length <= ManyDictionaries; cell = cell->getNext())
        ++length;
    if (length <= ManyDictionaries) {
        shortList_ = dictList_;
        return nullptr;
    }
    // Loaded in list order, as a walk of the list loads them.
    for (PackageDictList* cell = dictList_; cell; cell = cell->getNext())
        if (LoadableDictionary* dictionary = cell->getValue(); dictionary != nullptr && !dictionary->isLoaded())
            dictionary->load();
    // A dictionary that reports its interns to another package cannot report them here: walked instead.
    for (PackageDictList* cell = dictList_; cell; cell = cell->getNext())
        if (LoadableDictionary* dictionary = cell->getValue(); dictionary != nullptr &&
                                                               dictionary->internsReportedTo() != nullptr &&
                                                               dictionary->internsReportedTo() != this)
            return nullptr;
    delete holders_;
    holders_ = new Holders;
    holders_->head = dictList_;
    for (PackageDictList* cell = dictList_; cell; cell = cell->getNext()) {
        LoadableDictionary* dictionary = cell->getValue();
        if (dictionary == nullptr)
            continue;
        auto place = static_cast<uint32_t>(holders_->dictionaries.size());
        holders_->dictionaries.push_back(dictionary);
        holders_->places.emplace(dictionary, place);
        dictionary->reportInternsTo(this);
        for (int bucket = 0; bucket <= dictionary->getMask(); ++bucket)
            for (DictionaryCell* chain = dictionary->getChain(bucket); chain != nullptr; chain = chain->next)
                holders_->add(chain->node->getId(), place);
    }
    return holders_;
}

void PackageDecl::interned(const Dictionary& dictionary, const Node* node)
{
    if (holders_ == nullptr || holders_->head != dictList_)
        return;
    auto place = holders_->places.find(&dictionary);
    if (place != holders_->places.end())
        holders_->add(node->getId(), place->second);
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
    delete holders_;
    holders_ = nullptr;
    for (PackageDictList* cell = dictList_; cell; cell = cell->getNext()) {
        delete cell->getValue();
        cell->setValue(nullptr);
    }
}

BM_ASSERT_NODE_SIZE(PackageDecl);
BM_ASSERT_NODE_SIZE(PackageDictList);

bool samePackageName(const PackageDecl* a, const PackageDecl* b)
{
    ChainGuard<PackageDecl> guard;
    while (a != nullptr && b != nullptr && guard.next(a)) {
        if (a == b)
            return true;
        if (a->getId() != b->getId())
            return false;
        a = a->getParentPackage();
        b = b->getParentPackage();
    }
    return a == b;
}
