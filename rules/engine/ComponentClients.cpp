// The run-time client each component makes. A component under a node of several kinds is asked once per
// kind, with that kind's own property record; it makes one client per record (the creator keeps them), so
// each kind is read through its own accessor.
#include "EnforcerClient.h"
#include "LogicComponent.h"
#include "NodeClient.h"
#include "NodeComponent.h"
#include "PropertyClients.h"
#include "PropertyTestComponents.h"
#include "SetClient.h"
#include "SetComponents.h"

namespace {

bool underNode(const RuleComponent* component)
{
    PropertyComponent* holder = component->getNonLogicParent();
    return holder && holder->getType() == NodeComponentType;
}

bool underSet(const RuleComponent* component)
{
    PropertyComponent* holder = component->getNonLogicParent();
    return holder && (holder->getType() == CollectorComponentType || holder->getType() == SetOpComponentType);
}

// The client kept for (component, property), or the one make() gives, kept for next time. The first one
// made is also the component's own client.
template <typename Make>
EnforcerClient* keptClient(RuleComponent* component, Property* property, ClientCreator* creator, Make make)
{
    if (EnforcerClient* kept = creator->clientFor(component, property))
        return kept;
    EnforcerClient* made = make();
    if (made) {
        creator->keepClient(component, property, made);
        if (!component->getClient())
            component->setClient(made);
    }
    return made;
}

}  // namespace

EnforcerClient* NodeComponent::createClient(ClientCreator* creator, Property* argument)
{
    if (!creator)
        return client;
    if (!parent)
        return new NodeClient(this, creator);
    Property* p = argument ? argument : property;
    if (!p)
        return nullptr;
    return keptClient(this, p, creator, [&]() -> EnforcerClient* {
        if (p->kind == NodesKind)
            return creator->create(p->enumerationAccessor(), this);
        return new PtrNodeClient(this, creator, p->nodeAccessor());
    });
}

EnforcerClient* LogicComponent::createClient(ClientCreator* creator, Property*)
{
    if (client || !creator)
        return client;
    client = new LogicClient(this, creator);
    return client;
}

EnforcerClient* BooleanComponent::createClient(ClientCreator* creator, Property* argument)
{
    Property* p = argument ? argument : property;
    if (!creator || !p || !underNode(this))
        return nullptr;
    return new PtrBooleanClient(this, creator, p->booleanAccessor());
}

EnforcerClient* ChoiceComponent::createClient(ClientCreator* creator, Property* argument)
{
    Property* p = argument ? argument : property;
    if (!creator || !p || !underNode(this))
        return nullptr;
    return keptClient(this, p, creator,
                      [&]() -> EnforcerClient* { return new PtrChoiceClient(this, creator, p->choiceAccessor()); });
}

EnforcerClient* NumberComponent::createClient(ClientCreator* creator, Property* argument)
{
    if (!creator)
        return client;
    Property* p = argument ? argument : property;
    if (underSet(this))
        return keptClient(this, p, creator, [&]() -> EnforcerClient* { return new SetCountClient(this, creator); });
    if (!p || !underNode(this))
        return nullptr;
    return keptClient(this, p, creator,
                      [&]() -> EnforcerClient* { return new PtrNumberClient(this, creator, p->numberAccessor()); });
}

EnforcerClient* NumberAssertComponent::createClient(ClientCreator* creator, Property*)
{
    if (client || !creator)
        return client;
    client = new NumberAssertClient(this, creator);
    return client;
}

EnforcerClient* StringComponent::createClient(ClientCreator* creator, Property* argument)
{
    Property* p = argument ? argument : property;
    if (!creator || !p || !underNode(this))
        return nullptr;
    // A wide-text property gets the wide-text client: its accessor must not be called as a byte-text one.
    return keptClient(this, p, creator, [&]() -> EnforcerClient* {
        if (p->kind == WideTextKind)
            return new PtrWideStringClient(this, creator, p->wideTextAccessor());
        return new PtrStringClient(this, creator, p->textAccessor());
    });
}

EnforcerClient* OutputComponent::createClient(ClientCreator* creator, Property*)
{
    return creator ? creator->create(this) : nullptr;
}

EnforcerClient* CodeComponent::createClient(ClientCreator*, Property*) { return client; }

EnforcerClient* SetOpComponent::createClient(ClientCreator* creator, Property*)
{
    return creator ? creator->create(this) : nullptr;
}

EnforcerClient* CollectorComponent::createClient(ClientCreator* creator, Property*)
{
    return creator ? creator->create(this) : nullptr;
}
