// Every built-in rule of the registry on its annotated fixtures: each Java file under tests/rules/item<N>
// (N the rule's item), found when the test runs, is checked with the naming patterns of its header, and the
// rule reports exactly what the files' "// expect:" lines name, file by file and line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltinRules.h"
#include "RegistryTestSupport.h"
#include "RuleTable.h"

namespace {

class RuleFixtures : public ::testing::TestWithParam<size_t> { };

TEST_P(RuleFixtures, ReportExactlyTheAnnotatedViolations)
{
    ASSERT_EQ(builtinRules().size(), ruleTable().size());
    const BuiltinRuleEntry& entry = builtinRules()[GetParam()];
    const RuleRow& row = ruleTable()[GetParam()];
    ASSERT_STREQ(entry.className, row.className);

    const std::vector<std::string> files = fixtureFiles(fixtureFolderOf(row));
    ASSERT_FALSE(files.empty());
    EXPECT_FALSE(annotatedExpectations(files).empty()) << "no expected report under " << fixtureFolderOf(row);
    for (const std::string& mismatch : fixtureMismatches(files, runBuiltinRuleOnFixtures(files, entry.make)))
        ADD_FAILURE() << mismatch;
}

// One case per rule, named by its item and class: Item44_Rule65Visitor.
INSTANTIATE_TEST_SUITE_P(BuiltinRules, RuleFixtures, ::testing::Range<size_t>(0, RuleCount),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             const RuleRow& row = ruleTable()[info.param];
                             return std::string("Item") + row.item + "_" + row.className;
                         });

}  // namespace
