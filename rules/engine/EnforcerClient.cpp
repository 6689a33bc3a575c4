// Client bases, client creation with trigger wiring, and the visitors over client trees.
#include "EnforcerClient.h"

#include <algorithm>

#include "LogicComponent.h"
#include "NodeClient.h"
#include "OutputClient.h"
#include "PropertyClients.h"
#include "PropertyTestComponents.h"
#include "RuleComponent.h"
#include "RuleEnforcer.h"
#include "SetClient.h"
#include "SetComponents.h"

// Builds the clients that run a rule and ties collectors to the clients that trigger them.
// ClientCreator owns the clients and records each collector under the component its trigger point
// names; addTrigger hands those collectors to that component's client, whose accept then empties,
// fills and judges them. Triggers are looked up when a client is wired, so a collector has to be
// registered before its trigger component's client reaches addTrigger. initializeClients needs the
// enforcer's head client and all set operation clients to exist.
BasicClient::BasicClient(RuleComponent*, ClientCreator* creator) : creator(creator) { }

// A triggered collector is refilled on every evaluation: emptied first, filled while this client's subtree
// runs, judged once the client accepted.
bool BasicClient::accept(void* node)
{
    resetSetClients();
    bool accepted = acceptIgnoringTriggers(node);
    // After a failed test the sets are not judged, and whatever they gathered stays in them until
    // the next reset.
    if (accepted && !setClientsToTrigger.empty())
        accepted = acceptSets(node);
    return accepted;
}

// Every set is judged, even after one failed.
bool BasicClient::acceptSets(void* node)
{
    bool all = true;
    for (SetClient* set : setClientsToTrigger) {
        set->setReferringNode(node);
        if (!set->setAccept())
            all = false;
    }
    return all;
}

void BasicClient::addSetClientToTrigger(SetClient* set)
{
    // addTrigger can run more than once for the same client, and a duplicate entry would be judged
    // twice per node. Insertion order is kept and is the order of judging.
    if (std::find(setClientsToTrigger.begin(), setClientsToTrigger.end(), set) == setClientsToTrigger.end())
        setClientsToTrigger.push_back(set);
}

void BasicClient::resetSetClients()
{
    for (SetClient* set : setClientsToTrigger)
        set->reset();
}

ClientCreator::ClientCreator(RuleEnforcer* enforcer) : enforcer(enforcer) { }

// The clients go in reverse order of keeping; no client's destructor reaches another client.
ClientCreator::~ClientCreator()
{
    // A vector's own destructor does not guarantee an order of destruction, so popping from the
    // back makes it definite.
    while (!owned.empty())
        owned.pop_back();
}

EnforcerClient* ClientCreator::adopt(EnforcerClient* client)
{
    // The set insertion fails for a client already kept; a second unique_ptr to it would delete it
    // twice.
    if (client && ownedSet.insert(client).second)
        owned.emplace_back(client);
    return client;
}

IndirectNodeClient* ClientCreator::create(Enumeration* (*accessor)(void*), NodeComponent* component)
{
    return new PtrIndirectNodeClient(component, this, accessor);
}

EnforcerClient* ClientCreator::clientFor(const RuleComponent* component, const Property* property) const
{
    // A null property is a key of its own, distinct from any property record of the same
    // component.
    auto found = madeClients.find({component, property});
    return found == madeClients.end() ? nullptr : found->second;
}

void ClientCreator::keepClient(const RuleComponent* component, const Property* property, EnforcerClient* client)
{
    madeClients[{component, property}] = client;
}

namespace {

// The component a collector's trigger point names: triggerPoint parent steps up from the collector,
// passing through logic components that hold their parent's conditions. A climb past the rule's root stops
// at the root; 0 or less names the collector itself.
RuleComponent* triggerComponent(CollectorComponent* collector)
{
    RuleComponent* at = collector;
    // With trigger point 1 and an attached logic component as parent, the first climb does not
    // count, and the second ends at the component above the logic component.
    for (int steps = collector->getTriggerPoint(); steps > 0;) {
        RuleComponent* parent = at->getParent();
        if (!parent)
            break;
        at = parent;
        if (at->getType() == LogicComponentType && static_cast<LogicComponent*>(at)->isAttached())
            continue;
        steps--;
    }
    return at;
}

}  // namespace

EnforcerClient* ClientCreator::create(CollectorComponent* component)
{
    if (!component)
        return nullptr;
    // The component remembers its client, so repeated requests share one collector and register
    // its trigger only once.
    if (component->getClient())
        return component->getClient();
    auto* client = new CollectorClient(component, this);
    adopt(client);
    component->setClient(client);
    // Registered before addTrigger so that a collector that is its own trigger component is found
    // by that lookup. Several collectors may share one trigger component.
    triggers.emplace(triggerComponent(component), client);
    addTrigger(client, component);
    setClients.push_back(client);
    return client;
}

EnforcerClient* ClientCreator::create(SetOpComponent* component)
{
    if (!component)
        return nullptr;
    if (component->getClient())
        return component->getClient();
    auto* client = new SetOpClient(component, this);
    adopt(client);
    component->setClient(client);
    // Listed separately as well, because operands are resolved later, in initializeClients.
    setOpClients.push_back(client);
    setClients.push_back(client);
    addTrigger(client, component);
    return client;
}

EnforcerClient* ClientCreator::create(OutputComponent* component)
{
    if (!component)
        return nullptr;
    if (component->getClient())
        return component->getClient();
    OutputClient* client = createOutputClient(component);
    if (!client)
        return nullptr;
    adopt(client);
    // Set before initialize, so a request for the same component during initialization gets this
    // client back instead of making another.
    component->setClient(client);
    client->initialize(enforcer, component);
    addTrigger(client, component);
    return client;
}

void ClientCreator::addTrigger(EnforcerClient* client, RuleComponent* component)
{
    // Clients that do not derive from BasicClient, such as the dispatchers, hold no triggered sets
    // and are left alone.
    auto* basic = dynamic_cast<BasicClient*>(client);
    if (!basic)
        return;
    auto range = triggers.equal_range(component);
    for (auto it = range.first; it != range.second; ++it)
        basic->addSetClientToTrigger(it->second);
}

EnforcerClient* ClientCreator::createWithTrigger(RuleComponent* component, Property* property)
{
    if (!component)
        return nullptr;
    // The lookup of triggers follows createClient, so collectors registered during that call are
    // included. adopt accepts null and clients it already keeps.
    EnforcerClient* client = adopt(component->createClient(this, property));
    if (client)
        addTrigger(client, component);
    return client;
}

void ClientCreator::initializeClients()
{
    EnforcerClient* root = enforcer ? enforcer->getHeadClient() : nullptr;
    for (SetOpClient* setOp : setOpClients)
        setOp->initializeOperand(root);
}

// The default visits only descend, so a visitor overrides the kinds it cares about and calls the
// base version to go on into the children.
void ClientVisitor::visit(CodeClient* client) { client->traverseVisitor(this); }
void ClientVisitor::visit(OutputClient* client) { client->traverseVisitor(this); }
void ClientVisitor::visit(SetClient* client) { client->traverseVisitor(this); }
void ClientVisitor::visit(NodeClient* client) { client->traverseVisitor(this); }
void ClientVisitor::visit(StringClient* client) { client->traverseVisitor(this); }
void ClientVisitor::visit(WideStringClient* client) { client->traverseVisitor(this); }
void ClientVisitor::visit(ChoiceClient* client) { client->traverseVisitor(this); }
void ClientVisitor::visit(BooleanClient* client) { client->traverseVisitor(this); }
void ClientVisitor::visit(NumberClient* client) { client->traverseVisitor(this); }
void ClientVisitor::visit(LogicClient* client) { client->traverseVisitor(this); }

void SetClientVisitor::visit(SetClient* client)
{
    if (found)
        return;
    // Children are searched before the client's own label is compared, so of two nested sets with
    // the same label the inner one is found.
    ClientVisitor::visit(client);
    if (client->getLabel() == label)
        found = client;
}

SetClient* SetClientVisitor::find(const std::string& wanted, EnforcerClient* root)
{
    // Cleared on each call so that one visitor can serve several searches; a null root or an
    // unknown label gives null.
    found = nullptr;
    if (root) {
        label = wanted;
        root->acceptVisitor(this);
    }
    return found;
}
