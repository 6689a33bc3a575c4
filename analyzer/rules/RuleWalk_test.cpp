// Every built-in rule on the walk fixtures (tests/rules/walk): a rule keeps to the declarations of the
// file it checks, however that file's expressions refer to other files, and walks files whose locals are
// initialised with themselves to their end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RegExpList.h"
#include "Rule03Visitor.h"
#include "Rule05Visitor.h"
#include "Rule06Visitor.h"
#include "Rule07Visitor.h"
#include "Rule11Visitor.h"
#include "Rule13Visitor.h"
#include "Rule16Visitor.h"
#include "Rule18Visitor.h"
#include "Rule19Visitor.h"
#include "Rule20Visitor.h"
#include "Rule21Visitor.h"
#include "Rule22Visitor.h"
#include "Rule23Visitor.h"
#include "Rule24Visitor.h"
#include "Rule25Visitor.h"
#include "Rule26Visitor.h"
#include "Rule31Visitor.h"
#include "Rule34Visitor.h"
#include "Rule41Visitor.h"
#include "Rule53Visitor.h"
#include "Rule54Visitor.h"
#include "Rule60Visitor.h"
#include "Rule63Visitor.h"
#include "Rule65Visitor.h"
#include "Rule68Visitor.h"
#include "Rule69Visitor.h"
#include "Rule70Visitor.h"
#include "Rule72Visitor.h"
#include "Rule73Visitor.h"
#include "Rule75Visitor.h"
#include "Rule76Visitor.h"
#include "Rule78Visitor.h"
#include "Rule81Visitor.h"
#include "Rule85Visitor.h"
#include "Rule86Visitor.h"
#include "Rule96Visitor.h"
#include "Rule97Visitor.h"
#include "RuleTestSupport.h"

namespace {

// Every naming pattern matches nothing, so each naming rule reports every name it checks.
const RegExpList& matchNothing()
{
    static const RegExpList patterns = [] {
        RegExpList list;
        for (int i = 0; i < RegExpList::COUNT; ++i)
            list[i] = {"^@"};
        return list;
    }();
    return patterns;
}

template <class Rule> RuleMaker namingMakerOf()
{
    return [](const std::string& file, JavaMessageStrategy& channel, const SuppressList& suppressions,
              bool toQuell) -> std::unique_ptr<RuleVisitor> {
        return std::make_unique<Rule>(file, channel, suppressions, toQuell, matchNothing());
    };
}

const std::vector<RuleMaker>& everyRule()
{
    static const std::vector<RuleMaker> rules = {
        makerOf<Rule03Visitor>(),       makerOf<Rule05Visitor>(),       makerOf<Rule06Visitor>(),
        makerOf<Rule07Visitor>(),       makerOf<Rule11Visitor>(),       makerOf<Rule13Visitor>(),
        makerOf<Rule16Visitor>(),       namingMakerOf<Rule18Visitor>(), namingMakerOf<Rule19Visitor>(),
        namingMakerOf<Rule20Visitor>(), namingMakerOf<Rule21Visitor>(), namingMakerOf<Rule22Visitor>(),
        namingMakerOf<Rule23Visitor>(), namingMakerOf<Rule24Visitor>(), namingMakerOf<Rule25Visitor>(),
        namingMakerOf<Rule26Visitor>(), makerOf<Rule31Visitor>(),       makerOf<Rule34Visitor>(),
        makerOf<Rule41Visitor>(),       makerOf<Rule53Visitor>(),       makerOf<Rule54Visitor>(),
        makerOf<Rule60Visitor>(),       makerOf<Rule63Visitor>(),       makerOf<Rule65Visitor>(),
        makerOf<Rule68Visitor>(),       makerOf<Rule69Visitor>(),       makerOf<Rule70Visitor>(),
        makerOf<Rule72Visitor>(),       makerOf<Rule73Visitor>(),       makerOf<Rule75Visitor>(),
        makerOf<Rule76Visitor>(),       makerOf<Rule78Visitor>(),       makerOf<Rule81Visitor>(),
        makerOf<Rule85Visitor>(),       makerOf<Rule86Visitor>(),       makerOf<Rule96Visitor>(),
        makerOf<Rule97Visitor>(),
    };
    return rules;
}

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
    for (const RuleMaker& make : everyRule()) {
        std::vector<RuleViolation> v = runRuleCheckingFirst(files, 1, make);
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
