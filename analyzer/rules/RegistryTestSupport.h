// Test support of the registry's tests: a rule of the registry run over Java files as the driver runs it,
// and the folder of each rule's annotated fixtures.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "BuiltinRules.h"
#include "RuleTable.h"
#include "RuleTestSupport.h"

// Parses and resolves the files together (as runRule does) and walks the first `checked` of them with the
// registry's rule, built for each walked file as the driver builds it, with the given naming pattern lists;
// the other files are parsed and resolved with them, as sources met on the class path are in a run.
std::vector<RuleViolation> runBuiltinRule(const std::vector<std::string>& javaFiles, size_t checked,
                                          BuiltinRuleFactory make, const RegExpList& namingPatterns);
// The registry's rule over fixtures parsed and resolved together, each file walked with the naming pattern
// lists of its own header (see readFixtureOptions).
std::vector<RuleViolation> runBuiltinRuleOnFixtures(const std::vector<std::string>& javaFiles, BuiltinRuleFactory make);

// The folder of a rule's annotated fixtures, relative to the source root: tests/rules/item<N>, N the
// rule's item (tests/rules/item44 for Rule65Visitor, item "44").
std::string fixtureFolderOf(const RuleRow& row);
