// Runs a rule of the registry over Java files as the driver does.
#include "RegistryTestSupport.h"

namespace {

// Walks a file with the registry's rule built for it with the pattern lists, as the run loop builds it.
RuleWalk builtinRuleWalk(BuiltinRuleFactory make, const RegExpList& namingPatterns)
{
    return [make, &namingPatterns](const std::string& file, JavaMessageStrategy& channel,
                                   const SuppressList& suppressions, bool toQuell, Node* top) {
        make(RuleContext{file, channel, suppressions, toQuell, namingPatterns})->walk(top);
    };
}

}  // namespace

std::vector<RuleViolation> runBuiltinRule(const std::vector<std::string>& javaFiles, size_t checked,
                                          BuiltinRuleFactory make, const RegExpList& namingPatterns)
{
    return runRuleWalk(javaFiles, checked, builtinRuleWalk(make, namingPatterns));
}

std::vector<RuleViolation> runBuiltinRuleOnFixtures(const std::vector<std::string>& javaFiles, BuiltinRuleFactory make)
{
    return runRuleOnFixtures(
        javaFiles, [make](const RegExpList& namingPatterns) { return builtinRuleWalk(make, namingPatterns); });
}

std::string fixtureFolderOf(const RuleRow& row) { return std::string("tests/rules/item") + row.item; }
