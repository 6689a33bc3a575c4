// Runs a rule of the registry over Java files as the driver does.
#include "RegistryTestSupport.h"

std::vector<RuleViolation> runBuiltinRule(const std::vector<std::string>& javaFiles, size_t checked,
                                          BuiltinRuleFactory make, const RegExpList& namingPatterns)
{
    auto walk = [make, &namingPatterns](const std::string& file, JavaMessageStrategy& channel,
                                        const SuppressList& suppressions, bool toQuell, Node* top) {
        make(RuleContext{file, channel, suppressions, toQuell, namingPatterns})->walk(top);
    };
    return runRuleWalk(javaFiles, checked, walk);
}
