// Dictionary and LoadableDictionary: chained tables of declaration nodes keyed by identifier.
#include "Dictionary.h"

#include <algorithm>
#include <cwchar>
#include <iostream>

#include "EngineServices.h"
#include "Firewall.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "Node.h"
#include "RemoteUserType.h"
#include "WideText.h"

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
    int bucket = id->getHash() & mask_;
    DictionaryCell*& head = buckets_[bucket];
    head = new DictionaryCell{node, head};
    ++interns_;
}

bool Dictionary::offerChain(DictionaryCell* cell, const Identifier* id, LookupClient& client)
{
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
    if (source_.empty()) {
        Firewall::hit(__FILE__, __LINE__, "LoadableDictionary::load");
        return;
    }
    fillFromSource();
    loaded_ = true;
}

void LoadableDictionary::fillFromSource()
{
    if (engine_.getVerbosity() > 0)
        std::cerr << "invalid classpath entry \"" << source_.name() << "\"" << std::endl;
}
