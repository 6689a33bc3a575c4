// Loading rule files into clients, the condition dispatchers and the self-check of the host's tables.
// Filled in with the run-time clients; until then no rule file loads.
#include "RuleEnforcer.h"

bool RuleEnforcer::load(const char* path) { return false; }

bool RuleEnforcer::verify() { return true; }

EnforcerClient* RuleEnforcer::createDispatcher(NodeComponent* node, PropertyComponent* condition,
                                               ClientCreator* creator)
{
    return nullptr;
}
