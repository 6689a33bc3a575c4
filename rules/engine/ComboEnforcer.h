// Combined enforcement: the root clients of every kept rule indexed by node kind, so that each node runs
// only the rules that name its kind, and the per-tree life of the collectors the roots trigger.
#pragma once

#include <vector>

class NodeClient;
class RuleEnforcer;
class SetClient;
class TessRule;

class Enforcer {
public:
    virtual ~Enforcer() = default;
    virtual bool search(void* node) = 0;
    virtual void reset() = 0;
    virtual void doCollectors() = 0;
};

// Build: add every kept rule in load order, then finish. Use: for every tree reset, search every node in
// walk order, then doCollectors. Never throws.
class ComboEnforcer : public Enforcer {
public:
    explicit ComboEnforcer(RuleEnforcer* enforcer);
    ~ComboEnforcer() override;
    ComboEnforcer(const ComboEnforcer&) = delete;
    ComboEnforcer& operator=(const ComboEnforcer&) = delete;

    void add(TessRule* rule, NodeClient* root);
    void add(SetClient* set);
    void finish();

    bool search(void* node) override;
    void reset() override;
    void doCollectors() override;

    bool accepts(int kind) const;
    // True when some rule names some node kind: without one, searching the nodes of a tree does nothing.
    bool acceptsAny() const { return anyKind; }
    // A new array (delete[]) of the kinds some rule names, ascending, ended by 0.
    int* getCodes() const;

private:
    struct Entry {
        TessRule* rule;
        NodeClient* root;
        Entry* next;
    };

    void releaseLists();

    int kindCount;
    Entry** lists = nullptr;
    RuleEnforcer* enforcer;
    std::vector<SetClient*> setClients;
    NodeClient*** clients = nullptr;  // per kind: null-terminated root clients, newest rule first
    TessRule*** rules = nullptr;      // per kind: the rules of those clients
    bool anyKind = false;
};
