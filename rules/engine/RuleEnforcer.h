// The engine's root object for one host: the host's vocabulary (node words and per-kind properties), the
// loaded rules with their root clients, and the process-wide registry through which components and
// clients reach the host. An enforcer owns the rules it loaded and their client creators (which own the
// clients): they live until the enforcer is destroyed, and a rule that is not kept is released at once.
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "Property.h"

class ClientCreator;
class EnforcerClient;
class NodeClient;
class NodeComponent;
class PropertyComponent;
class TessRule;

class RuleEnforcer {
public:
    // The first enforcer constructed registered becomes theEnforcer; every registered one joins enforcers.
    explicit RuleEnforcer(bool registered);
    virtual ~RuleEnforcer();
    RuleEnforcer(const RuleEnforcer&) = delete;
    RuleEnforcer& operator=(const RuleEnforcer&) = delete;

    // Number of node kinds; the kinds are 0..n-1. Constant for the life of the host.
    virtual int getNTypes() = 0;
    // The kind of a node, 0..n-1.
    virtual int getNodeID(void* node) = 0;
    // A new, empty rule record of the host's rule class.
    virtual TessRule* createRule() = 0;
    // Called once for every kept rule, after it joined the rules.
    virtual void tweak(TessRule* rule, NodeClient* root) { }
    // Checks the host's tables and prints what it finds; always true.
    virtual bool verify();
    // A new client creator of the host's class, bound to this enforcer.
    virtual ClientCreator* createClientCreator() = 0;

    // Reads one rule file and keeps the rule; true when it was kept.
    bool load(const char* path);
    // The row of a node word (binary search, strcmp), or null.
    const NodeLookup* lookup(const char* word) const;
    // The first property of that name (ignoring case) for a node kind, or null.
    Property* lookupProperty(int kind, const char* name) const;
    // A dispatcher that tests one condition of a node component with the property of each node's own kind.
    EnforcerClient* createDispatcher(NodeComponent* node, PropertyComponent* condition, ClientCreator* creator);

    void setCurrentRule(TessRule* rule) { currentRule = rule; }
    TessRule* getCurrentRule() const { return currentRule; }
    NodeClient* getHeadClient() const { return headClient; }
    const std::vector<TessRule*>& getRules() const { return rules; }
    const std::vector<NodeClient*>& getRootClients() const { return rootClients; }

    // The host's tables, set before the first load. The word table is sorted by word and outlives the
    // enforcer; the property table holds one vector per node kind.
    void setLookupTable(const NodeLookup* table, int count);
    void setPropertyTable(std::vector<std::vector<Property*>> table) { propertyTable = std::move(table); }
    const NodeLookup* getLookupTable() const { return lookupTable; }
    int getLookupCount() const { return lookupCount; }

    static RuleEnforcer* getTheEnforcer() { return theEnforcer; }
    static std::list<RuleEnforcer*>* getEnforcers();
    // Moves e to the front of enforcers.
    static void touchEnforcer(RuleEnforcer* e);

protected:
    std::vector<NodeClient*> rootClients;
    TessRule* currentRule = nullptr;
    NodeClient* headClient = nullptr;
    std::vector<std::vector<Property*>> propertyTable;
    std::vector<TessRule*> rules;                          // owned
    std::vector<std::unique_ptr<ClientCreator>> creators;  // of the kept rules, parallel to rules
    const NodeLookup* lookupTable = nullptr;
    int lookupCount = 0;
    bool registered;

private:
    static RuleEnforcer* theEnforcer;
};
