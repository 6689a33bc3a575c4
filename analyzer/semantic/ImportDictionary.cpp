// Import dictionaries: own chains plus chains borrowed from package dictionaries.
#include "ImportDictionary.h"

#include <algorithm>
#include <cwchar>
#include <iostream>

#include "EngineServices.h"
#include "Firewall.h"
#include "GlobalDictionary.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "PackageDecl.h"
#include "PackageDictionary.h"
#include "UserType.h"

void BorrowedIndex::borrow(int bucket, DictionaryCell* first)
{
    if (entries_.size() >= 2 * heads_.size() && heads_.size() < static_cast<size_t>(BucketCount))
        grow();
    size_t list = static_cast<size_t>(bucket) & mask_;
    entries_.push_back(Entry{first, heads_[list], static_cast<uint32_t>(bucket)});
    heads_[list] = static_cast<uint32_t>(entries_.size());
}

void BorrowedIndex::grow()
{
    heads_.assign(heads_.empty() ? FirstListCount : 2 * heads_.size(), 0);
    mask_ = heads_.size() - 1;
    relink();
}

void BorrowedIndex::forget(size_t first, size_t count)
{
    if (first >= entries_.size() || count == 0)
        return;
    size_t end = std::min(entries_.size(), first + count);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(first),
                   entries_.begin() + static_cast<std::ptrdiff_t>(end));
    std::fill(heads_.begin(), heads_.end(), 0);
    relink();
}

void BorrowedIndex::relink()
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        uint32_t& head = heads_[entries_[i].bucket & mask_];
        entries_[i].next = head;
        head = static_cast<uint32_t>(i + 1);
    }
}

void BorrowedIndex::borrowAll(const Dictionary& dictionary)
{
    for (int i = 0; i < BucketCount; ++i)
        for (DictionaryCell* cell = dictionary.getChain(i); cell; cell = cell->next)
            borrow(i, cell);
}

// ---------------------------------------------------------------------------------------------------------

bool SharedImports::unchanged(const PackageDecl* package, const std::vector<DictionaryState>& state)
{
    size_t i = 0;
    for (PackageDictList* cell = package->getPackageDictList(); cell; cell = cell->getNext(), ++i) {
        const LoadableDictionary* dictionary = cell->getValue();
        if (i == state.size() || dictionary != state[i].dictionary || !dictionary->isLoaded() ||
            dictionary->internCount() != state[i].interns)
            return false;
    }
    return i == state.size();
}

std::shared_ptr<const BorrowedIndex> SharedImports::find(const PackageDecl* package) const
{
    auto kept = kept_.find(package);
    if (kept == kept_.end() || !unchanged(package, kept->second.state))
        return nullptr;
    return kept->second.index;
}

void SharedImports::keep(const PackageDecl* package, std::shared_ptr<const BorrowedIndex> index,
                         std::vector<DictionaryState> state)
{
    if (unchanged(package, state))
        kept_[package] = Kept{std::move(index), std::move(state)};
}

// ---------------------------------------------------------------------------------------------------------

LoadableImportDictionary::LoadableImportDictionary(EngineServices& engine, int ownBuckets)
    : LoadableDictionary(engine, nullptr, Fileunit(), std::min(ownBuckets, BucketCount))
{ }

LoadableImportDictionary::~LoadableImportDictionary() { }

namespace {

// Offers the cells of the name along a chain borrowed from a whole package, without the placeholders of
// source types when placeholders is false. The package's subpackages are left out: an on-demand import or
// the unit's own package brings its types into scope, never a subpackage (p.q is no simple name q).
bool offerPackageChain(DictionaryCell* cell, const Identifier* id, LookupClient& client, bool placeholders)
{
    for (; cell; cell = cell->next) {
        if (cell->node->getId() != id)
            continue;
        int code = cell->node->getCode();
        if (code == NodeCode::PackageDecl || (!placeholders && code == NodeCode::UnresolvedUserType))
            continue;
        if (client.look(cell->node))
            return true;
    }
    return false;
}

}  // namespace

void LoadableImportDictionary::lookup(const Identifier* id, LookupClient& client) { lookupOffering(id, client, true); }

void LoadableImportDictionary::lookupBinding(const Identifier* id, LookupClient& client)
{
    lookupOffering(id, client, false);
}

void LoadableImportDictionary::lookupOffering(const Identifier* id, LookupClient& client, bool placeholders)
{
    if (!id || !buckets_)
        return;
    // Of a chain only the cells of the name are offered, so a smaller own table keeps the order.
    if (offerChain(buckets_[id->getHash() & mask_], id, client))
        return;
    for (auto entry = named_.rbegin(); entry != named_.rend(); ++entry)
        if (entry->name == id && offerChain(entry->first, id, client))
            return;
    int bucket = id->getHash() & (BucketCount - 1);
    auto offer = [id, &client, placeholders](DictionaryCell* first) {
        return offerPackageChain(first, id, client, placeholders);
    };
    if (shared_ && shared_->forEach(bucket, offer))
        return;
    own_.forEach(bucket, offer);
}

void LoadableImportDictionary::lookup(const wchar_t* name, LookupClient& client)
{
    lookup(Identifier::create(name, false), client);
}

std::vector<DictionaryCell*> LoadableImportDictionary::getBorrowed(int bucket) const
{
    std::vector<DictionaryCell*> firsts;
    if (bucket < 0 || bucket >= BucketCount)
        return firsts;
    auto collect = [&firsts](DictionaryCell* first) {
        firsts.push_back(first);
        return false;
    };
    if (shared_)
        shared_->forEach(bucket, collect);
    own_.forEach(bucket, collect);
    return firsts;
}

std::vector<DictionaryCell*> LoadableImportDictionary::getBorrowedFor(const Identifier* name) const
{
    std::vector<DictionaryCell*> firsts;
    for (auto entry = named_.rbegin(); entry != named_.rend(); ++entry)
        if (entry->name == name)
            firsts.push_back(entry->first);
    return firsts;
}

SharedImports* LoadableImportDictionary::sharedImports()
{
    GlobalDictionary* global = getEngine().getGlobalDict();
    return global && global != this ? &global->sharedImports() : nullptr;
}

void LoadableImportDictionary::importPackage(PackageDecl* package)
{
    if (package)
        internOnce(package);
}

void LoadableImportDictionary::internOnce(Node* node)
{
    const Identifier* id = node->getId();
    if (!id || !buckets_ || ownInterned_.insert(node).second) {
        intern(node);  // also the firewall of a node without name
        return;
    }
    // Of a chain a lookup offers only the cells of the name: the node's place among those is what counts.
    DictionaryCell*& head = buckets_[id->getHash() & mask_];
    DictionaryCell** link = &head;
    while (*link && (*link)->node->getId() != id)
        link = &(*link)->next;
    if (*link && (*link)->node == node)
        return;
    for (; *link; link = &(*link)->next) {
        if ((*link)->node != node)
            continue;
        DictionaryCell* cell = *link;
        *link = cell->next;
        cell->next = head;
        head = cell;
        ++interns_;
        return;
    }
    intern(node);
}

bool LoadableImportDictionary::canBorrowFrom(const Dictionary& dictionary, const char* operation)
{
    if (dictionary.getMask() == BucketCount - 1)
        return true;
    Firewall::hit(__FILE__, __LINE__, operation);
    return false;
}

bool LoadableImportDictionary::borrowAll(const Dictionary& dictionary)
{
    if (!canBorrowFrom(dictionary, "LoadableImportDictionary::importAll"))
        return false;
    own_.borrowAll(dictionary);
    return true;
}

namespace {

// Walks a package's dictionaries in list order, loading each first; false when the walk must end (a cell
// without dictionary, or a dictionary the visitor refuses).
template <typename Visit> void forEachPackageDictionary(PackageDecl* package, Visit visit)
{
    for (PackageDictList* cell = package->getPackageDictList(); cell; cell = cell->getNext()) {
        LoadableDictionary* dictionary = cell->getValue();
        if (!dictionary) {
            Firewall::hit(__FILE__, __LINE__, "LoadableImportDictionary::importAll");
            return;
        }
        if (!dictionary->isLoaded())
            dictionary->load();
        if (!visit(*dictionary))
            return;
    }
}

}  // namespace

bool LoadableImportDictionary::borrowNamed(const Dictionary& dictionary, const Identifier* name)
{
    if (!canBorrowFrom(dictionary, "LoadableImportDictionary::importClass"))
        return false;
    if (!name)
        return true;
    // The chain is borrowed for the name alone: the other names that share its bucket stay unimported.
    DictionaryCell* chain = dictionary.getChain(name->getHash() & (BucketCount - 1));
    DictionaryCell* cell = chain;
    while (cell && cell->node->getId() != name)
        cell = cell->next;
    if (!cell)
        return true;
    if (namedKept_.insert({name, chain}).second) {
        named_.push_back(NamedChain{name, chain});
        return true;
    }
    // Borrowed before: lookups walk the entries of a name newest first, so the entry is taken to the end
    // unless it is the name's newest already.
    auto sameName = [name](const NamedChain& entry) { return entry.name == name; };
    auto newest = std::find_if(named_.rbegin(), named_.rend(), sameName);
    if (newest != named_.rend() && newest->first == chain)
        return true;
    auto old = std::find_if(named_.begin(), named_.end(), [name, chain](const NamedChain& entry) {
        return entry.name == name && entry.first == chain;
    });
    if (old != named_.end())
        named_.erase(old);
    named_.push_back(NamedChain{name, chain});
    return true;
}

void LoadableImportDictionary::importAll(PackageDecl* package)
{
    if (!package)
        return;
    if (own_.empty() && !shared_) {
        importAllFirst(package);
        return;
    }
    if (importedAlready(package))
        return;
    Borrowing borrowing{own_.size(), 0, {}};
    forEachPackageDictionary(package, [this, &borrowing](LoadableDictionary& d) {
        if (!borrowAll(d))
            return false;
        borrowing.state.push_back({&d, d.internCount()});
        return true;
    });
    borrowing.count = own_.size() - borrowing.first;
    borrowings_[package] = std::move(borrowing);
}

bool LoadableImportDictionary::importsNothingNew(const PackageDecl* package) const
{
    if (package == sharedPackage_ && SharedImports::unchanged(package, sharedState_))
        return true;
    auto known = borrowings_.find(package);
    return known != borrowings_.end() && SharedImports::unchanged(package, known->second.state);
}

bool LoadableImportDictionary::importedAlready(PackageDecl* package)
{
    // The first index is offered before every later entry: a later borrowing of its cells offers nothing new.
    if (package == sharedPackage_ && SharedImports::unchanged(package, sharedState_))
        return true;
    auto known = borrowings_.find(package);
    if (known == borrowings_.end() || !SharedImports::unchanged(package, known->second.state))
        return false;
    size_t first = known->second.first;
    size_t count = known->second.count;
    if (first + count == own_.size())
        return true;
    // Borrowed again below, as the newest entries; the old ones would only be offered after those.
    own_.forget(first, count);
    borrowings_.erase(known);
    for (auto& [other, borrowing] : borrowings_)
        if (borrowing.first > first)
            borrowing.first -= count;
    return false;
}

// The first borrowing makes the index (or takes the kept one) that later borrowings go on from; the walk
// is importAll's, so the same dictionaries load and the same entries come in the same order.
void LoadableImportDictionary::importAllFirst(PackageDecl* package)
{
    SharedImports* shared = sharedImports();
    std::shared_ptr<const BorrowedIndex> index = shared ? shared->find(package) : nullptr;
    if (!index) {
        auto made = std::make_shared<BorrowedIndex>();
        std::vector<SharedImports::DictionaryState> state;
        forEachPackageDictionary(package, [&](LoadableDictionary& d) {
            if (!canBorrowFrom(d, "LoadableImportDictionary::importAll"))
                return false;
            made->borrowAll(d);
            state.push_back({&d, d.internCount()});
            return true;
        });
        if (made->empty())
            return;
        sharedState_ = state;
        if (shared)
            shared->keep(package, made, std::move(state));
        index = std::move(made);
    } else {
        // The kept index is that of the dictionaries as they are now.
        sharedState_.clear();
        for (PackageDictList* cell = package->getPackageDictList(); cell; cell = cell->getNext())
            sharedState_.push_back({cell->getValue(), cell->getValue()->internCount()});
    }
    sharedPackage_ = package;
    shared_ = std::move(index);
}

void LoadableImportDictionary::importClass(UserType* type)
{
    if (!type)
        return;
    if (type->getCode() != NodeCode::ScopedType) {
        internOnce(type);
        return;
    }
    const UserType* specific = type->getBaseType();
    const Identifier* id = specific ? specific->getId() : nullptr;
    PackageDecl* package = type->getPackage();
    // A source type not parsed yet is a placeholder, of no package itself, in its package's dictionary:
    // the import borrows it from there like any type, so that this unit's own single-type import comes
    // before whatever an on-demand import offers of the name (another unit importing the other type put
    // a placeholder of the same name in that package).
    if (!package && specific && specific->getCode() == NodeCode::UnresolvedUserType)
        if (PackageDictionary* parent = static_cast<const UnresolvedUserType*>(specific)->getParent())
            package = parent->getPackage();
    if (!id || !package)
        return;
    forEachPackageDictionary(package, [this, id](LoadableDictionary& d) { return borrowNamed(d, id); });
}

void LoadableImportDictionary::debug() const
{
    // Listed by the borrowed index's buckets: the own cells of bucket i are those whose name hashes to i.
    auto ownIn = [](DictionaryCell* cell, int bucket) {
        while (cell && (cell->node->getId()->getHash() & (BucketCount - 1)) != bucket)
            cell = cell->next;
        return cell;
    };
    for (int i = 0; i < BucketCount; ++i) {
        DictionaryCell* own = buckets_ ? ownIn(buckets_[i & mask_], i) : nullptr;
        // The names borrowed for single-type imports, then the whole-package chains.
        std::vector<const Node*> borrowed;
        for (auto entry = named_.rbegin(); entry != named_.rend(); ++entry)
            if ((entry->name->getHash() & (BucketCount - 1)) == i)
                for (DictionaryCell* cell = entry->first; cell; cell = cell->next)
                    if (cell->node->getId() == entry->name)
                        borrowed.push_back(cell->node);
        for (DictionaryCell* entry : getBorrowed(i))
            for (DictionaryCell* cell = entry; cell; cell = cell->next)
                borrowed.push_back(cell->node);
        if (!own && borrowed.empty())
            continue;
        std::cout << i << ": ";
        for (DictionaryCell* cell = own; cell; cell = ownIn(cell->next, i)) {
            if (cell != own)
                std::cout << ", ";
            std::cout << cell->node->getId();
        }
        if (!borrowed.empty()) {
            if (!own)
                std::cout << "<null>";
            std::cout << " : ";
            for (size_t n = 0; n < borrowed.size(); ++n)
                std::cout << (n ? ", " : "") << borrowed[n]->getId();
        }
        std::cout << std::endl;
    }
}

// ---------------------------------------------------------------------------------------------------------

// What a unit imports belongs to the class-path dictionaries (or the node arena).
ImportDictionary::ImportDictionary(EngineServices& engine) : LoadableImportDictionary(engine, OwnBucketCount)
{
    setOwnsNodes(false);
}

ImportDictionary::~ImportDictionary() { }

void ImportDictionary::importAll(PackageDecl* package)
{
    if (!package || !package->getPackageDictList()) {
        Firewall::hit(__FILE__, __LINE__, "ImportDictionary::importAll");
        return;
    }
    if (!importsNothingNew(package))
        for (PackageDictList* cell = package->getPackageDictList(); cell; cell = cell->getNext())
            if (cell->getValue())
                importPaths_.push_back(cell->getValue()->getSource().name());
    LoadableImportDictionary::importAll(package);
}

std::string ImportDictionary::getImportPath(int i) const
{
    if (i < 0 || i >= getNumImportPaths())
        return std::string();
    return importPaths_[i];
}
