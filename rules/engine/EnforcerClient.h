// Run-time clients of rule components: the client bases, the creator that makes one client per component
// and wires collectors to the clients that trigger them, and the visitors over client trees.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ClientVisitor;
class CodeClient;
class CollectorComponent;
class Enumeration;
class IndirectNodeClient;
class LogicClient;
class NodeClient;
class NodeComponent;
class NumberClient;
class OutputClient;
class OutputComponent;
class StringClient;
class WideStringClient;
class ChoiceClient;
class BooleanClient;
class SetClient;
class SetOpClient;
class SetOpComponent;
class RuleComponent;
class RuleEnforcer;
struct Property;

class EnforcerClient {
public:
    virtual ~EnforcerClient() = default;
    // Does the node (or set, or value) satisfy the component; side effects (reports, set additions) happen on the way.
    virtual bool accept(void* node) = 0;
    virtual void acceptVisitor(ClientVisitor* visitor) = 0;
};

class ClientCreator;

class BasicClient : public EnforcerClient {
public:
    BasicClient(RuleComponent* component, ClientCreator* creator);

    // Empties the triggered sets, runs the own test, and judges the sets when it passed.
    bool accept(void* node) override;
    virtual bool acceptIgnoringTriggers(void* node) = 0;
    virtual bool acceptSets(void* node);
    virtual void print() { }
    virtual void traverseVisitor(ClientVisitor*) { }

    // Appends once: a set already triggered by this client is not listed twice.
    void addSetClientToTrigger(SetClient* set);
    void resetSetClients();
    std::vector<SetClient*>::const_iterator getSetClientsToTriggerBegin() const { return setClientsToTrigger.begin(); }
    std::vector<SetClient*>::const_iterator getSetClientsToTriggerEnd() const { return setClientsToTrigger.end(); }
    ClientCreator* getCreator() const { return creator; }

protected:
    std::vector<SetClient*> setClientsToTrigger;  // not owned
    ClientCreator* creator;
};

// Makes the clients of one rule and owns every one of them (clients share their children, so none owns
// another): they are destroyed with the creator, which outlives them in any case, since output clients
// consult it while expanding text.
class ClientCreator {
public:
    explicit ClientCreator(RuleEnforcer* enforcer);
    virtual ~ClientCreator();
    ClientCreator(const ClientCreator&) = delete;
    ClientCreator& operator=(const ClientCreator&) = delete;

    // Takes a client made for this creator's rule into its keeping and returns it; a client handed out
    // again (components keep the first one they made) is kept once.
    EnforcerClient* adopt(EnforcerClient* client);

    virtual IndirectNodeClient* create(Enumeration* (*accessor)(void*), NodeComponent* component);
    virtual OutputClient* createOutputClient(OutputComponent* component) = 0;

    EnforcerClient* create(CollectorComponent* component);
    EnforcerClient* create(SetOpComponent* component);
    EnforcerClient* create(OutputComponent* component);
    void addTrigger(EnforcerClient* client, RuleComponent* component);
    // The one way the engine makes a client; property is null except for dispatchers.
    EnforcerClient* createWithTrigger(RuleComponent* component, Property* property);
    void initializeClients();
    std::vector<SetClient*> getSetClients() const { return setClients; }
    const std::vector<SetClient*>& setClientList() const { return setClients; }
    RuleEnforcer* getEnforcer() const { return enforcer; }

    // One client per (component, property): a component under a node of several kinds gets a client per
    // kind's own property record.
    EnforcerClient* clientFor(const RuleComponent* component, const Property* property) const;
    void keepClient(const RuleComponent* component, const Property* property, EnforcerClient* client);

protected:
    RuleEnforcer* enforcer;
    std::multimap<RuleComponent*, SetClient*> triggers;
    std::vector<SetOpClient*> setOpClients;
    std::vector<SetClient*> setClients;
    std::map<std::pair<const RuleComponent*, const Property*>, EnforcerClient*> madeClients;

private:
    std::vector<std::unique_ptr<EnforcerClient>> owned;  // in the order they were taken
    std::set<const EnforcerClient*> ownedSet;
};

class ClientVisitor {
public:
    virtual ~ClientVisitor() = default;
    virtual void visit(CodeClient* client);
    virtual void visit(OutputClient* client);
    virtual void visit(SetClient* client);
    virtual void visit(NodeClient* client);
    virtual void visit(StringClient* client);
    virtual void visit(WideStringClient* client);
    virtual void visit(ChoiceClient* client);
    virtual void visit(BooleanClient* client);
    virtual void visit(NumberClient* client);
    virtual void visit(LogicClient* client);
};

// Finds the set client of a label in a rule's client tree.
class SetClientVisitor : public ClientVisitor {
public:
    using ClientVisitor::visit;
    void visit(SetClient* client) override;
    SetClient* find(const std::string& label, EnforcerClient* root);

private:
    std::string label;
    SetClient* found = nullptr;
};
