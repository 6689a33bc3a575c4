// Every built-in rule on the walk fixtures (tests/rules/walk): a rule keeps to the declarations of the
// file it checks, however that file's expressions refer to other files, and walks files whose locals are
// initialised with themselves to their end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BuiltinRules.h"
#include "RegistryTestSupport.h"

namespace {

std::string walkFixture(const std::string& name) { return std::string(BM_SOURCE_DIR) + "/tests/rules/walk/" + name; }

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Item and "file:line" of every report of every rule when `checked` alone is walked.
std::vector<RuleViolation> reportsOfEveryRule(const std::string& checked)
{
    const std::vector<std::string> files = {walkFixture(checked), walkFixture("WalkChecked.java"),
                                            walkFixture("WalkOther.java"), walkFixture("WalkBase.java"),
                                            walkFixture("WalkSelfInit.java")};
    std::vector<RuleViolation> all;
    for (const BuiltinRuleEntry& entry : builtinRules()) {
        std::vector<RuleViolation> v = runBuiltinRule(files, 1, entry.make, patternsMatchingNothing());
        all.insert(all.end(), v.begin(), v.end());
    }
    return all;
}

}  // namespace

TEST(RulesWalk, NoReportLandsOutsideTheCheckedFile)
{
    for (const char* checked : {"WalkChecked.java", "WalkSelfInit.java", "WalkBase.java"}) {
        SCOPED_TRACE(checked);
        std::vector<RuleViolation> reports = reportsOfEveryRule(checked);
        EXPECT_FALSE(reports.empty());
        for (const RuleViolation& v : reports)
            EXPECT_TRUE(endsWith(v.file, std::string("/") + checked))
                << "item " << v.item << " at " << v.file << ":" << v.line << ": " << v.text;
    }
}

// The other file has something for every item that used to follow a reference into it: checked on its
// own it is reported for each of them, so the test above would see a report that crossed over.
TEST(RulesWalk, TheOtherFileBreaksTheRulesThatFollowedReferences)
{
    std::set<std::string> items;
    for (const RuleViolation& v : reportsOfEveryRule("WalkOther.java"))
        items.insert(v.item);
    for (const char* item : {"11", "18", "19", "20", "22", "23", "24", "25", "26", "33", "47", "48", "49", "51", "52"})
        EXPECT_EQ(items.count(item), 1u) << "item " << item;
}

// Self-initialised locals: the rules end, and report the file's own declarations as usual.
TEST(RulesWalk, SelfInitialisedLocalsAreWalkedToTheEnd)
{
    std::set<std::string> locals;
    for (const RuleViolation& v : reportsOfEveryRule("WalkSelfInit.java"))
        if (v.item == "21")
            locals.insert(v.text);
    EXPECT_EQ(locals.size(), 14u);
    EXPECT_EQ(locals.count("Name of local variable 'o' does not match user specified regular expression '^@'"), 1u);
    EXPECT_EQ(locals.count("Name of local variable 'x' does not match user specified regular expression '^@'"), 1u);
}
