// Combined enforcement: per-kind arrays of root clients, newest rule first, and the per-tree collectors.
#include "ComboEnforcer.h"

#include "EnforcerClient.h"
#include "NodeClient.h"
#include "RuleEnforcer.h"
#include "SetClient.h"

ComboEnforcer::ComboEnforcer(RuleEnforcer* enforcer)
    : kindCount(enforcer ? enforcer->getNTypes() : 0), enforcer(enforcer)
{
    if (kindCount < 0)
        kindCount = 0;
    lists = new Entry*[kindCount]();
}

ComboEnforcer::~ComboEnforcer()
{
    releaseLists();
    if (clients) {
        for (int kind = 0; kind < kindCount; kind++) {
            delete[] clients[kind];
            delete[] rules[kind];
        }
    }
    delete[] clients;
    delete[] rules;
}

void ComboEnforcer::releaseLists()
{
    if (!lists)
        return;
    for (int kind = 0; kind < kindCount; kind++) {
        for (Entry* entry = lists[kind]; entry;) {
            Entry* next = entry->next;
            delete entry;
            entry = next;
        }
    }
    delete[] lists;
    lists = nullptr;
}

void ComboEnforcer::add(TessRule* rule, NodeClient* root)
{
    if (!root || !lists)
        return;
    // The sets the root triggers belong to the whole tree: reset and judged here, not per node.
    for (auto it = root->getSetClientsToTriggerBegin(); it != root->getSetClientsToTriggerEnd(); ++it)
        setClients.push_back(*it);
    const bool* mask = root->getAccepts();
    if (!mask)
        return;
    for (int kind = 0; kind < kindCount; kind++)
        if (mask[kind])
            lists[kind] = new Entry{rule, root, lists[kind]};  // newest first
}

void ComboEnforcer::add(SetClient* set) { setClients.push_back(set); }

void ComboEnforcer::finish()
{
    if (!lists || clients)
        return;
    clients = new NodeClient**[kindCount]();
    rules = new TessRule**[kindCount]();
    for (int kind = 0; kind < kindCount; kind++) {
        int count = 0;
        for (Entry* entry = lists[kind]; entry; entry = entry->next)
            count++;
        if (count == 0)
            continue;
        anyKind = true;
        clients[kind] = new NodeClient*[count + 1];
        rules[kind] = new TessRule*[count];
        int at = 0;
        for (Entry* entry = lists[kind]; entry; entry = entry->next, at++) {
            clients[kind][at] = entry->root;
            rules[kind][at] = entry->rule;
        }
        clients[kind][count] = nullptr;
    }
    releaseLists();
}

bool ComboEnforcer::search(void* node)
{
    try {
        if (!clients || !node)
            return false;
        int kind = enforcer->getNodeID(node);
        if (kind < 0 || kind >= kindCount || !clients[kind])
            return false;
        bool any = false;
        // Every rule of the kind runs, whatever the earlier ones answered. accept2, not accept: the kind is
        // settled and the root's collectors are per tree.
        for (int at = 0; clients[kind][at]; at++) {
            enforcer->setCurrentRule(rules[kind][at]);
            if (clients[kind][at]->accept2(node))
                any = true;
        }
        return any;
    } catch (...) {
        return false;
    }
}

// The host's accessors and reports run inside these three; nothing they throw reaches the host's frames.
void ComboEnforcer::reset()
{
    try {
        for (SetClient* set : setClients)
            set->reset();
    } catch (...) { }
}

void ComboEnforcer::doCollectors()
{
    try {
        for (SetClient* set : setClients)
            set->setAccept();
    } catch (...) { }
}

bool ComboEnforcer::accepts(int kind) const
{
    return clients && kind >= 0 && kind < kindCount && clients[kind] != nullptr;
}

int* ComboEnforcer::getCodes() const
{
    int* codes = new int[kindCount + 1];
    int count = 0;
    for (int kind = 0; kind < kindCount; kind++)
        if (accepts(kind))
            codes[count++] = kind;
    codes[count] = 0;
    return codes;
}
