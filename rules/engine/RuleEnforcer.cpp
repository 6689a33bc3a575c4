// The registry of enforcers and the host's vocabulary as rules see it while they are read.
#include "RuleEnforcer.h"

#include <cstring>

#include "EnforcerClient.h"
#include "PatternMatch.h"
#include "TessRule.h"

// Keeps the process-wide list of registered enforcers and answers word and property look-ups from
// the host's tables. A registered enforcer enters the front of the list on construction and leaves
// it on destruction. Word look-up bisects, so its table has to be in strcmp order, while property
// look-up walks one kind's vector.
RuleEnforcer* RuleEnforcer::theEnforcer = nullptr;

std::list<RuleEnforcer*>* RuleEnforcer::getEnforcers()
{
    // A local static is built on first use, so an enforcer that is itself a static object can
    // register during start-up.
    static std::list<RuleEnforcer*> enforcers;
    return &enforcers;
}

RuleEnforcer::RuleEnforcer(bool registered) : registered(registered)
{
    if (!registered)
        return;
    if (!theEnforcer)
        theEnforcer = this;
    getEnforcers()->push_front(this);
}

RuleEnforcer::~RuleEnforcer()
{
    // The clients first: they refer to the components of the rules.
    creators.clear();
    for (TessRule* rule : rules)
        delete rule;
    rules.clear();
    if (!registered)
        return;
    // No other enforcer is promoted: the pointer stays null until the next registered one is
    // constructed.
    if (theEnforcer == this)
        theEnforcer = nullptr;
    std::list<RuleEnforcer*>* all = getEnforcers();
    for (auto i = all->begin(); i != all->end(); ++i) {
        if (*i == this) {
            all->erase(i);
            break;
        }
    }
}

void RuleEnforcer::touchEnforcer(RuleEnforcer* e)
{
    std::list<RuleEnforcer*>* all = getEnforcers();
    if (!all->empty() && all->front() == e)
        return;
    for (auto i = all->begin(); i != all->end(); ++i) {
        if (*i == e) {
            all->erase(i);
            break;
        }
    }
    all->push_front(e);
}

void RuleEnforcer::setLookupTable(const NodeLookup* table, int count)
{
    lookupTable = table;
    lookupCount = table ? count : 0;
}

const NodeLookup* RuleEnforcer::lookup(const char* word) const
{
    // Both bounds lie outside the range still to be searched, so a count of 0 skips the loop and
    // three rows start at mid 1.
    int lo = -1;
    int hi = lookupCount;
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        int order = std::strcmp(word, lookupTable[mid].word);
        if (order == 0)
            return &lookupTable[mid];
        if (order > 0)
            lo = mid;
        else
            hi = mid;
    }
    Firewall::hit("RuleEnforcer", __LINE__, "lookup", "RuleEnforcer::lookup(\"%s\")", word);
    return nullptr;
}

Property* RuleEnforcer::lookupProperty(int kind, const char* name) const
{
    if (kind < 0 || static_cast<size_t>(kind) >= propertyTable.size())
        return nullptr;
    for (Property* p : propertyTable[static_cast<size_t>(kind)])
        if (stricmp(p->name, name) == 0)
            return p;
    return nullptr;
}
