// Dispatchers: one condition client per node kind, picked by the node's kind.
#include "Dispatcher.h"

#include "Firewall.h"
#include "RuleComponent.h"
#include "RuleEnforcer.h"

// Routes a node to the client made for its kind. The constructor sizes the table from the
// enforcer's kind count at that moment, so the kinds must be known before a dispatcher is built.
// DefaultDispatcher::add fills slots through the creator, and accept and acceptVisitor read them
// afterwards. SimpleDispatcher does the same with a single client for every node.
DefaultDispatcher::DefaultDispatcher()
{
    RuleEnforcer* enforcer = RuleEnforcer::getTheEnforcer();
    int kinds = enforcer ? enforcer->getNTypes() : 0;
    clients.assign(kinds > 0 ? static_cast<size_t>(kinds) : 0, nullptr);
}

void DefaultDispatcher::add(int kind, Property* property, ClientCreator* creator, RuleComponent* condition)
{
    // The slot stays null after the report, so accept lets nodes of this kind pass.
    if (!property->accessor) {
        Firewall::hit("Dispatcher", __LINE__, "add", "Property with no client: %s", property->name);
        return;
    }
    // A kind outside the table is dropped without a report: with 5 slots, kinds 0 to 4 are stored.
    // Adding a kind again replaces its client.
    if (kind >= 0 && static_cast<size_t>(kind) < clients.size())
        clients[static_cast<size_t>(kind)] = creator->createWithTrigger(condition, property);
}

// A kind whose property the condition's name does not reach has no client and passes.
bool DefaultDispatcher::accept(void* node)
{
    int kind = RuleEnforcer::getTheEnforcer()->getNodeID(node);
    if (kind < 0 || static_cast<size_t>(kind) >= clients.size() || !clients[static_cast<size_t>(kind)])
        return true;
    return clients[static_cast<size_t>(kind)]->accept(node);
}

void DefaultDispatcher::acceptVisitor(ClientVisitor* visitor)
{
    for (EnforcerClient* client : clients)
        if (client)
            client->acceptVisitor(visitor);
}

bool DefaultDispatcher::isEmpty() const
{
    for (EnforcerClient* client : clients)
        if (client)
            return false;
    return true;
}

void SimpleDispatcher::add(Property* property, ClientCreator* creator, PropertyComponent* condition)
{
    client = creator->createWithTrigger(condition, property);
}

bool SimpleDispatcher::accept(void* node) { return client ? client->accept(node) : true; }

void SimpleDispatcher::acceptVisitor(ClientVisitor* visitor)
{
    if (client)
        client->acceptVisitor(visitor);
}
