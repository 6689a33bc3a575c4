// Dictionary and LoadableDictionary: chained tables of declaration nodes keyed by identifier.
#include "Dictionary.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <iostream>
#include <string>
#include <unordered_set>

#include "EngineServices.h"
#include "Firewall.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "Node.h"
#include "PackageDecl.h"
#include "RemoteUserType.h"
#include "WideText.h"

// Nodes enter through intern, which pushes a cell onto one bucket's chain, and leave through
// lookup, which walks that chain and hands each match to a client until it accepts one. Names are
// matched by identifier pointer, so both sides must use interned identifiers. The bucket array can
// stay null until the first intern, which is why the readers test for it. A second index of split
// member names is built by the first holdsMember question that finds buckets, and intern extends
// it from then on. Lookup here does not trigger loading; load is a separate step that the caller
// runs first.
struct Dictionary::MemberNames {
    struct Hash {
        size_t operator()(const std::pair<const Identifier*, const Identifier*>& names) const
        {
            // The first pointer is multiplied before the second is folded in, so the mix depends
            // on their order and (a, b) is not treated like (b, a).
            uint64_t h = reinterpret_cast<uintptr_t>(names.first) * 0x9E3779B97F4A7C15ull;
            h ^= reinterpret_cast<uintptr_t>(names.second) + (h >> 29);
            return size_t(h * 0xBF58476D1CE4E5B9ull);
        }
    };
    std::unordered_set<std::pair<const Identifier*, const Identifier*>, Hash> names;

    // A name Outer$Inner splits at its last "$" (at position 1 or later): the short name is Inner. Both
    // parts are names a node of the dictionary has, so their identifiers are made once each.
    void add(const Identifier* id)
    {
        const wchar_t* full = id->getFullName();
        const wchar_t* name = id->getName();
        // Both pointers lie in the same text, so they are equal when the name has no "$" to split
        // at.
        if (name == full)
            return;
        // The extra 1 drops the "$": for Outer$B$C the short name starts at 8, so the prefix is
        // the 7 characters Outer$B.
        std::wstring prefix(full, static_cast<size_t>(name - full - 1));
        names.emplace(Identifier::create(prefix.c_str(), false), Identifier::create(name, false));
    }
};

// The initializers rely on mask_ being declared before buckets_, since the array size is computed
// from it. Asking for 1000 buckets gives mask 1023; asking for 0 gives mask 0, a single bucket.
Dictionary::Dictionary(const Identifier* name, const Fileunit& source, int buckets, bool allocateNow)
    : name_(name), source_(source), mask_(nextPowerOfTwo(buckets) - 1),
      buckets_(allocateNow ? new DictionaryCell*[mask_ + 1]() : nullptr)
{ }

Dictionary::~Dictionary()
{
    if (!buckets_)
        return;
    for (int i = 0; i <= mask_; ++i) {
        DictionaryCell* cell = buckets_[i];
        while (cell) {
            DictionaryCell* next = cell->next;
            if (ownsNodes_ && cell->node) {
                int code = cell->node->getCode();
                if (code == NodeCode::RemoteUserType || code == NodeCode::EcmaObjectType)
                    static_cast<RemoteUserType*>(cell->node)->setClassFileDict(nullptr);
                else if (code == NodeCode::PackageDecl)
                    delete cell->node;
            }
            // The cell is freed whether or not the nodes are owned.
            delete cell;
            cell = next;
        }
    }
    delete[] buckets_;
}

void Dictionary::intern(Node* node)
{
    const Identifier* id = node ? node->getId() : nullptr;
    if (!id) {
        Firewall::hit(__FILE__, __LINE__, "Dictionary::intern");
        return;
    }
    if (!buckets_)
        buckets_ = new DictionaryCell*[mask_ + 1]();
    // The bucket count is a power of two, so the mask keeps the low bits of the hash: with mask
    // 15, hash 37 lands in bucket 5.
    int bucket = id->getHash() & mask_;
    DictionaryCell*& head = buckets_[bucket];
    // The old head becomes the new cell's next before head is overwritten, so interning a and then
    // b in one bucket gives b, a.
    head = new DictionaryCell{node, head};
    ++interns_;
    if (internsReportedTo_ != nullptr)
        internsReportedTo_->interned(*this, node);
    // Cells are never unlinked before the dictionary ends: the member names, once gathered, grow with it.
    if (memberNames_)
        memberNames_->add(id);
    // Outer$Inner names a member class; Outer$1 and Outer$1Local, an anonymous or local class, do not.
    if (const wchar_t* name = id->getName(); name != id->getFullName() && !(*name >= L'0' && *name <= L'9'))
        Identifier::create(name, false)->markNamesMemberType();
}

bool Dictionary::holdsMember(const Identifier* outer, const Identifier* member)
{
    if (outer == nullptr || member == nullptr || buckets_ == nullptr)
        return false;
    // This full scan runs once; the non-null pointer then tells intern to add later names itself.
    if (!memberNames_) {
        memberNames_ = std::make_unique<MemberNames>();
        for (int i = 0; i <= mask_; ++i)
            for (DictionaryCell* cell = buckets_[i]; cell != nullptr; cell = cell->next)
                memberNames_->add(cell->node->getId());
    }
    return memberNames_->names.count({outer, member}) != 0;
}

bool Dictionary::offerChain(DictionaryCell* cell, const Identifier* id, LookupClient& client)
{
    // Chains mix names that share a bucket, so the identifier is tested before the client sees a
    // node. A client that answers false is offered the next match.
    for (; cell; cell = cell->next)
        if (cell->node->getId() == id && client.look(cell->node))
            return true;
    return false;
}

void Dictionary::lookup(const Identifier* id, LookupClient& client)
{
    if (!id || !buckets_)
        return;
    offerChain(buckets_[id->getHash() & mask_], id, client);
}

// The call goes through the virtual identifier overload, so a subclass that overrides that one
// also serves text lookups.
void Dictionary::lookup(const wchar_t* name, LookupClient& client) { lookup(Identifier::create(name, false), client); }

const wchar_t* Dictionary::getName() const { return name_ ? name_->getName() : nullptr; }

void Dictionary::debug() const
{
    if (!buckets_)
        return;
    for (int i = 0; i <= mask_; ++i) {
        if (!buckets_[i])
            continue;
        std::cout << i << ": ";
        for (DictionaryCell* cell = buckets_[i]; cell; cell = cell->next) {
            if (cell != buckets_[i])
                std::cout << ", ";
            std::cout << cell->node->getId();
        }
        std::cout << std::endl;
    }
}

// ---------------------------------------------------------------------------------------------------------

LoadableDictionary::LoadableDictionary(EngineServices& engine, const Identifier* name, const Fileunit& source,
                                       int buckets, bool allocateNow)
    : Dictionary(name, source, buckets, allocateNow), useClassFiles_(engine.useClassFiles()), engine_(engine)
{ }

PackageDecl* LoadableDictionary::getPackage() { return nullptr; }

JavaMessageStrategy& LoadableDictionary::getErrorHandler() { return engine_.getErrorHandler(); }

void LoadableDictionary::load()
{
    // The dictionary stays unloaded here, so a caller that tests isLoaded will try again next
    // time.
    if (source_.empty()) {
        Firewall::hit(__FILE__, __LINE__, "LoadableDictionary::load");
        return;
    }
    fillFromSource();
    // Set even when the fill added no nodes, so an unusable source is not tried again by callers
    // that test isLoaded.
    loaded_ = true;
}

void LoadableDictionary::fillFromSource()
{
    if (engine_.getVerbosity() > 0)
        std::cerr << "invalid classpath entry \"" << source_.name() << "\"" << std::endl;
}
