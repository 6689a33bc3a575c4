// Structural clients: property / output / conditions chain, node and indirect node clients, logic client.
#include "NodeClient.h"

#include <memory>

#include "LogicComponent.h"
#include "NodeComponent.h"
#include "Query.h"
#include "SetComponents.h"
#include "RuleEnforcer.h"

namespace {

void pass(EnforcerClient* child, ClientVisitor* visitor)
{
    if (child)
        child->acceptVisitor(visitor);
}

int kindOf(void* node) { return RuleEnforcer::getTheEnforcer()->getNodeID(node); }

// The client of a holder's output. A property test or a node under a node component reads a property of
// which each node kind has its own record: like a condition, it goes through a dispatcher, so that every
// kind is read through its own accessor (the record bound at reading is the lowest kind's).
EnforcerClient* makeOutputClient(ParentPropertyComponent* holder, ClientCreator* creator)
{
    RuleComponent* output = holder->getOutput();
    auto* bound = dynamic_cast<PropertyComponent*>(output);
    NodeComponent* scope = NodeComponent::scopeOf(holder);
    if (bound && scope && bound->getProperty() && bound->getProperty()->kind != PseudoKind) {
        switch (output->getType()) {
        case BooleanComponentType:
        case ChoiceComponentType:
        case NumberComponentType:
        case StringComponentType:
        case NodeComponentType: return creator->getEnforcer()->createDispatcher(scope, bound, creator);
        default: break;
        }
    }
    return creator->createWithTrigger(output, nullptr);
}

}  // namespace

PropertyClient::PropertyClient(PropertyComponent* component, ClientCreator* creator)
    : BasicClient(component, creator), setClient(creator->createWithTrigger(component->getSetComponent(), nullptr))
{ }

bool PropertyClient::acceptIgnoringTriggers(void* node)
{
    if (setClient)
        setClient->accept(node);
    return true;
}

void PropertyClient::traverseVisitor(ClientVisitor* visitor) { pass(setClient, visitor); }

ParentPropertyClient::ParentPropertyClient(ParentPropertyComponent* component, ClientCreator* creator)
    : PropertyClient(component, creator), outputClient(makeOutputClient(component, creator))
{ }

bool ParentPropertyClient::acceptIgnoringTriggers(void* node)
{
    if (outputClient)
        outputClient->accept(node);
    return PropertyClient::acceptIgnoringTriggers(node);
}

void ParentPropertyClient::traverseVisitor(ClientVisitor* visitor)
{
    PropertyClient::traverseVisitor(visitor);
    pass(outputClient, visitor);
}

ParentClient::ParentClient(ParentComponent* component, ClientCreator* creator)
    : ParentPropertyClient(component, creator),
      conditionsClient(creator->createWithTrigger(component->getLogicComponent(), nullptr))
{ }

bool ParentClient::acceptIgnoringTriggers(void* node)
{
    if (conditionsClient && !conditionsClient->accept(node))
        return false;
    return ParentPropertyClient::acceptIgnoringTriggers(node);
}

void ParentClient::traverseVisitor(ClientVisitor* visitor)
{
    ParentPropertyClient::traverseVisitor(visitor);
    pass(conditionsClient, visitor);
}

NodeClient::NodeClient(NodeComponent* component, ClientCreator* creator)
    : ParentClient(component, creator), accepts(component->getTypes()), checks(component->getChecks()),
      kindCount(component->getNTypes())
{ }

void NodeClient::acceptVisitor(ClientVisitor* visitor) { visitor->visit(this); }

bool NodeClient::acceptIgnoringTriggers(void* x)
{
    void* node = getNode(x);
    if (!node)
        return accepts == nullptr;
    return accept2(node);
}

// The kind mask is not tested here: the caller settled the kind, and a node reached through a node property
// is checked against the filters of its words only.
bool NodeClient::accept2(void* node)
{
    if (checks) {
        int kind = kindOf(node);
        NodeCheck* chain = hasKind(kind) ? checks[kind] : nullptr;
        if (chain && !chain->matches(node))
            return false;
    }
    return ParentClient::acceptIgnoringTriggers(node);
}

bool NodeClient::directAcceptIgnoringTriggers(void* x)
{
    void* node = getNode(x);
    if (!accepts)
        return node == nullptr;
    if (!node)
        return false;
    int kind = kindOf(node);
    if (!hasKind(kind) || !accepts[kind])
        return false;
    return accept2(node);
}

PtrNodeClient::PtrNodeClient(NodeComponent* component, ClientCreator* creator, void* (*accessor)(void*))
    : NodeClient(component, creator), accessor(accessor)
{ }

void* PtrNodeClient::getNode(void* x) { return accessor ? accessor(x) : nullptr; }

IndirectNodeClient::IndirectNodeClient(NodeComponent* component, ClientCreator* creator)
    : NodeClient(component, creator), indirect(component->isIndirect())
{ }

bool IndirectNodeClient::acceptIgnoringTriggers(void* x)
{
    std::unique_ptr<Enumeration> elements(getElements(x));
    if (!elements)
        elements = std::make_unique<EmptyEnumeration>();
    bool accepted = false;
    // Not indirect: the first element alone decides. Indirect: every element is evaluated (each reports and
    // feeds its sets), even after a match.
    if (!indirect) {
        accepted = directAcceptIgnoringTriggers(elements->hasMoreElements() ? elements->nextElement() : nullptr);
    } else {
        while (elements->hasMoreElements()) {
            if (directAcceptIgnoringTriggers(elements->nextElement()))
                accepted = true;
        }
    }
    return setClient ? true : accepted;  // a set gathers the elements; it does not filter
}

PtrIndirectNodeClient::PtrIndirectNodeClient(NodeComponent* component, ClientCreator* creator,
                                             Enumeration* (*accessor)(void*))
    : IndirectNodeClient(component, creator), accessor(accessor)
{ }

Enumeration* PtrIndirectNodeClient::getElements(void* x) { return accessor ? accessor(x) : nullptr; }

LogicClient::LogicClient(LogicComponent* component, ClientCreator* creator)
    : ParentPropertyClient(component, creator), logicOp(component->getLogicType())
{
    PropertyComponent* holder = component->getNonLogicParent();
    bool underNode = holder && holder->getType() == NodeComponentType;
    for (auto it = component->getFirstCondition(); it != component->getLastCondition(); ++it) {
        RuleComponent* condition = (*it)->getComponent();
        if (!condition)
            continue;
        EnforcerClient* client;
        RuleComponentType type = condition->getType();
        // Number assertions and nested logic components have no node property: they get their own client
        // (a nested logic component through a dispatcher would find no property and never fail).
        if (type == NumberAssertComponentType)
            client = creator->adopt(condition->createClient(creator, nullptr));
        else if (type == LogicComponentType)
            client = creator->createWithTrigger(condition, nullptr);
        else if (underNode)
            client = creator->getEnforcer()->createDispatcher(static_cast<NodeComponent*>(holder),
                                                              static_cast<PropertyComponent*>(condition), creator);
        else
            client = creator->createWithTrigger(condition, nullptr);
        if (client)
            conditions.push_back(client);
    }
}

bool LogicClient::allAccept(void* node)
{
    for (EnforcerClient* condition : conditions)
        if (!condition->accept(node))
            return false;
    return true;
}

bool LogicClient::anyAccept(void* node)
{
    for (EnforcerClient* condition : conditions)
        if (condition->accept(node))
            return true;
    return false;
}

bool LogicClient::acceptIgnoringTriggers(void* node)
{
    bool passes;
    switch (logicOp) {
    case 0: passes = allAccept(node); break;
    case 1: passes = conditions.empty() || anyAccept(node); break;
    case 2: passes = conditions.empty() || !allAccept(node); break;
    case 3: passes = !anyAccept(node); break;
    default: passes = true; break;
    }
    return passes && ParentPropertyClient::acceptIgnoringTriggers(node);
}

void LogicClient::acceptVisitor(ClientVisitor* visitor) { visitor->visit(this); }

void LogicClient::traverseVisitor(ClientVisitor* visitor)
{
    pass(setClient, visitor);
    for (EnforcerClient* condition : conditions)
        pass(condition, visitor);
}
