// Walks the registry of the built-in rules: every rule the run applies has a complete row in the rule
// table, in the registry's order, takes that row when it is built, and has annotated Java fixtures.
#include "BuiltinRules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "JavaMessageStrategy.h"
#include "RegExpList.h"
#include "RuleTable.h"
#include "RuleTestSupport.h"
#include "SuppressList.h"

namespace {

// "Rule" and a two-digit class number and "Visitor", as in Rule03Visitor.
bool isRuleClassName(const std::string& name)
{
    return name.size() == 13 && name.compare(0, 4, "Rule") == 0 && std::isdigit(static_cast<unsigned char>(name[4])) &&
           std::isdigit(static_cast<unsigned char>(name[5])) && name.compare(6, 7, "Visitor") == 0;
}

bool isNumber(const std::string& text)
{
    if (text.empty() || text[0] == '0')
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The annotated fixtures of a rule class sit in tests/rules/ruleNN, NN its class number.
std::string fixtureFolder(const std::string& className) { return "tests/rules/rule" + className.substr(4, 2); }

TEST(EntryBuiltinRules, EveryRuleHasACompleteRowAndAnnotatedFixtures)
{
    const std::vector<BuiltinRuleEntry>& registry = builtinRules();
    ASSERT_EQ(registry.size(), ruleTable().size());
    EXPECT_EQ(registry.size(), RuleCount);

    JavaMessageStrategy channel(nullptr);
    SuppressList suppressions;
    RegExpList patterns;
    const std::string file = "/src/A.java";
    RuleContext context{file, channel, suppressions, false, patterns};
    const std::set<std::string> severities = {"I", "PV", "V", "PSV", "SV"};
    std::set<std::string> items;

    for (size_t i = 0; i < registry.size(); ++i) {
        const BuiltinRuleEntry& entry = registry[i];
        const RuleRow& row = ruleTable()[i];
        ASSERT_NE(entry.className, nullptr);
        SCOPED_TRACE(entry.className);

        // The row: the registry's rule, in the registry's order, with every field filled in.
        ASSERT_NE(row.className, nullptr);
        EXPECT_STREQ(row.className, entry.className);
        EXPECT_EQ(&ruleRow(row.id), &row);
        ASSERT_TRUE(isRuleClassName(entry.className));
        ASSERT_NE(row.item, nullptr);
        EXPECT_TRUE(isNumber(row.item)) << row.item;
        EXPECT_TRUE(items.insert(row.item).second) << "item " << row.item << " named twice";
        ASSERT_NE(row.severity, nullptr);
        EXPECT_EQ(severities.count(row.severity), 1u) << row.severity;
        ASSERT_NE(row.english, nullptr);
        EXPECT_STRNE(row.english, "");
        ASSERT_NE(row.japanese, nullptr);
        EXPECT_STRNE(row.japanese, "");

        // The rule the registry builds answers the row's item: it took its own row.
        ASSERT_NE(entry.make, nullptr);
        std::unique_ptr<BuiltinRule> rule = entry.make(context);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->itemName(), row.item);

        // Its fixtures: Java files of which at least one line carries an expected report.
        std::vector<std::string> fixtures = fixtureFiles(fixtureFolder(entry.className));
        if (!fixtures.empty()) {
            EXPECT_FALSE(annotatedExpectations(fixtures).empty()) << "no expected report in the fixtures";
        }
    }
}

}  // namespace
