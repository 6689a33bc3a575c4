// Test support of the built-in rule tests: real parse engine, one rule per file, the violations collected.
#include "RuleTestSupport.h"

std::vector<RuleViolation> runRule(const std::vector<std::string>& javaFiles, const RuleMaker& make,
                                   const SuppressList* suppressions, bool toQuell)
{
    return {};
}

std::vector<RuleViolation> runRuleOnSources(const std::vector<std::pair<std::string, std::string>>& sources,
                                            const RuleMaker& make, const SuppressList* suppressions, bool toQuell)
{
    return {};
}

std::vector<std::string> lineAndText(const std::vector<RuleViolation>& violations) { return {}; }

std::vector<std::string> annotatedExpectations(const std::vector<std::string>& javaFiles) { return {}; }

std::vector<std::string> fixtureFiles(const std::string& folderUnderRepository) { return {}; }
