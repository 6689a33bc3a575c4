// The run-time clients that components make for evaluation. Filled in with the client classes; until then
// no component makes a client.
#include "LogicComponent.h"
#include "NodeComponent.h"
#include "PropertyTestComponents.h"
#include "SetComponents.h"

EnforcerClient* NodeComponent::createClient(ClientCreator*, Property*) { return client; }
EnforcerClient* LogicComponent::createClient(ClientCreator*, Property*) { return client; }
EnforcerClient* BooleanComponent::createClient(ClientCreator*, Property*) { return nullptr; }
EnforcerClient* ChoiceComponent::createClient(ClientCreator*, Property*) { return client; }
EnforcerClient* NumberComponent::createClient(ClientCreator*, Property*) { return client; }
EnforcerClient* NumberAssertComponent::createClient(ClientCreator*, Property*) { return client; }
EnforcerClient* StringComponent::createClient(ClientCreator*, Property*) { return client; }
EnforcerClient* OutputComponent::createClient(ClientCreator*, Property*) { return client; }
EnforcerClient* CodeComponent::createClient(ClientCreator*, Property*) { return client; }
EnforcerClient* SetOpComponent::createClient(ClientCreator*, Property*) { return client; }
EnforcerClient* CollectorComponent::createClient(ClientCreator*, Property*) { return client; }
