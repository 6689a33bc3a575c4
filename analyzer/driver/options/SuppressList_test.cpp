// Suppression rules and their list: equality, order of entry, and the dropping of consecutive repeats.
#include "SuppressList.h"

#include <gtest/gtest.h>

#include "StringUtil.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

TEST(OptionsSuppressList, KeepsOrderAndDropsOnlyConsecutiveRepeats)
{
    SuppressList list;
    EXPECT_TRUE(list.empty());
    list.addToList("A", false, "*", "*", "*");
    list.addToList(SuppRule("A", false, "*", "*", "*"));
    list.addToList("B", false, "*", "*", "*");
    list.addToList("A", false, "*", "*", "*");
    list.addToList("A", true, "*", "*", "*");  // differs in the flag alone
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.getSuppRule(0).item(), "A");
    EXPECT_EQ(list.getSuppRule(1).item(), "B");
    EXPECT_EQ(list.getSuppRule(2), SuppRule("A", false, "*", "*", "*"));
    EXPECT_TRUE(list.getSuppRule(3).unsuppress());
}

TEST(OptionsSuppressList, RulesCompareEveryField)
{
    SuppRule base("16", false, "Foo.java", "Foo", "V");
    SuppRule copy = base;
    EXPECT_EQ(copy, base);
    EXPECT_NE(SuppRule("17", false, "Foo.java", "Foo", "V"), base);
    EXPECT_NE(SuppRule("16", true, "Foo.java", "Foo", "V"), base);
    EXPECT_NE(SuppRule("16", false, "foo.java", "Foo", "V"), base);
    EXPECT_NE(SuppRule("16", false, "Foo.java", "Bar", "V"), base);
    EXPECT_NE(SuppRule("16", false, "Foo.java", "Foo", "SV"), base);
    EXPECT_EQ(base.file(), "Foo.java");
    EXPECT_EQ(base.klass(), "Foo");
    EXPECT_EQ(base.type(), "V");
}

TEST(OptionsSuppressList, PatternsAreKeptForWildcardMatching)
{
    // The rules match the stored patterns with streq: "*" any run (across "/"), "?" one character.
    SuppressList list;
    list.addToList("1?", false, "*/src/*Test.java", "Foo*", "?V");
    const SuppRule& rule = list.getSuppRule(0);
    EXPECT_TRUE(streq(rule.item().c_str(), "18"));
    EXPECT_FALSE(streq(rule.item().c_str(), "1"));
    EXPECT_TRUE(streq(rule.file().c_str(), "/w/src/a/BTest.java"));
    EXPECT_TRUE(streq(rule.klass().c_str(), "Foo"));
    EXPECT_TRUE(streq(rule.type().c_str(), "SV"));
    EXPECT_FALSE(streq(rule.type().c_str(), "PSV"));
}

namespace {

// The list's decision as the verdicts define it: every entry in turn, the last that decides wins.
int decisionOfEveryEntry(const SuppressList& list, const SuppRule& own)
{
    int decision = 3;
    for (int i = 0; i < list.size(); ++i) {
        int verdict = SuppressList::verdict(list.getSuppRule(i), own);
        if (verdict != 2 && verdict != 3)
            decision = verdict;
    }
    return decision;
}

}  // namespace

// The indexed decision agrees with asking every entry, over lists drawn from patterns that name items
// and files exactly, by wildcard, by their part after '-', relative and absolute, repeated and not.
TEST(OptionsSuppressList, DecisionAgreesWithAskingEveryEntry)
{
    const std::string cwd = std::filesystem::current_path().string();
    const std::vector<std::string> items = {"37", "42", "3*", "abc-37", "37-abc", "*", "3?"};
    const std::vector<std::string> files = {
        "*",        "Foo.java",     "sub/Foo.java", "*Foo.java",     "./*",   cwd + "/Foo.java", "sub\\Foo.java",
        "Bar.java", "F*",           "F?o.java",     "*oo.java",      "sub/*", "*.java",          "su?/F*a",
        "*o*",      "/elsewhere/*", "Bar.j*va",     "sub/Foo.java*", "**",    "B*r.java"};
    const std::vector<std::string> classes = {"*", "Foo", "F?o", "Bar", "F*", ""};
    const std::vector<std::string> types = {"*", "PV", "V", "P*"};
    std::vector<SuppRule> owns;
    for (const char* item : {"37", "42", "3", "abc-37", "*"})
        for (const std::string& file : {cwd + "/Foo.java", cwd + "/sub/Foo.java", std::string("Bar.java"),
                                        std::string("/elsewhere/Foo.java"), std::string("*")})
            for (const char* klass : {"Foo", "Bar", "", "*"})
                for (const char* type : {"PV", "V", "*"})
                    owns.emplace_back(item, true, file, klass, type);
    std::mt19937 random(46);
    auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    for (int round = 0; round < 300; ++round) {
        SuppressList list;
        int count = static_cast<int>(random() % (round % 3 == 0 ? 40 : 12));
        for (int i = 0; i < count; ++i) {
            if (i > 0 && random() % 4 == 0) {
                list.addToList(list.getSuppRule(static_cast<int>(random() % list.size())));  // a repeat
                continue;
            }
            list.addToList(pick(items), random() % 2 == 0, pick(files), pick(classes), pick(types));
        }
        for (const SuppRule& own : owns)
            ASSERT_EQ(list.decide(own), decisionOfEveryEntry(list, own))
                << "round " << round << ": " << own.item() << " " << own.file() << " " << own.klass() << " "
                << own.type();
        // A rule added after a decision is seen by the next one.
        list.addToList("*", true, "*", "*", "*");
        EXPECT_EQ(list.decide(owns.front()), 0);
    }
}

// Entries whose item and file are both patterns are found by the literal start and end of the file pattern
// or by the class they name; whichever way is taken, the entries apply in their order, the last one that
// decides winning.
TEST(OptionsSuppressList, PatternedEntriesDecideInOrder)
{
    const std::string cwd = std::filesystem::current_path().string();
    struct Entry {
        std::string item;
        bool unsuppress;
        std::string file;
        std::string klass;
    };
    struct Row {
        std::vector<Entry> entries;
        std::string file;  // the violation's; its item is 44, its class Foo, its type I
        int expected;
    };
    const std::vector<Row> rows = {
        {{{"4?", false, "Q1*", "*"}}, cwd + "/Q12.java", 1},
        {{{"4?", false, "Q1*", "*"}}, cwd + "/M.java", 3},
        {{{"4?", false, "Q1*", "*"}}, "/elsewhere/Q12.java", 3},
        {{{"4?", false, "*Q1*", "*"}}, cwd + "/sub/Q12.java", 1},
        {{{"4?", false, "*.java", "*"}}, cwd + "/sub/Q12.java", 1},
        {{{"4?", false, "*.java", "*"}}, cwd + "/sub/Q12.jav", 3},
        {{{"4?", false, "Q?2*", "*"}}, cwd + "/Q12.java", 1},
        {{{"4?", false, "Q?2*", "*"}}, cwd + "/Q1.java", 3},
        {{{"4?", false, "Q*", "*"}, {"4?", true, "Q1*", "*"}}, cwd + "/Q12.java", 0},
        {{{"4?", false, "Q*", "*"}, {"4?", true, "Q1*", "*"}}, cwd + "/Q22.java", 1},
        {{{"4?", true, "Q1*", "*"}, {"4?", false, "Q*", "*"}}, cwd + "/Q12.java", 1},
        {{{"4?", false, "*", "*"}, {"4?", true, "*.java", "*"}, {"4?", false, "Q1*", "*"}}, cwd + "/Q12.java", 1},
        {{{"4?", false, "*", "*"}, {"4?", true, "*.java", "*"}, {"4?", false, "Q1*", "*"}}, cwd + "/Q22.java", 0},
        {{{"4?", false, "Q1*", "Foo"}, {"4?", true, "*", "Foo"}}, cwd + "/Q12.java", 0},
        {{{"4?", true, "*", "Foo"}, {"4?", false, "Q1*", "Foo"}}, cwd + "/Q12.java", 1},
        {{{"4?", false, "Q1*", "Bar"}}, cwd + "/Q12.java", 3},
        {{{"4?", false, "Q1*", "F*"}, {"4?", true, "Q1*", "Bar"}}, cwd + "/Q12.java", 1},
        {{{"3?", false, "Q1*", "*"}}, cwd + "/Q12.java", 3},
        {{{"x-4?", false, "Q1*", "*"}}, cwd + "/Q12.java", 1},
        {{{"4?", false, "Q1*", "*"}, {"44", true, "*", "*"}}, cwd + "/Q12.java", 0},
        {{{"4?", false, "Q1*", "*"}, {"4?", true, cwd + "/Q12.java", "*"}}, cwd + "/Q12.java", 0},
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        SuppRule own("44", true, row.file, "Foo", "I");
        // Alone, and among many entries that never match it, around the row's entries: entries with
        // another file, with another class or with another item, so that each way to them is the best.
        for (int crowd : {0, 1, 2, 3}) {
            SuppressList list;
            auto addCrowd = [&](int from) {
                for (int i = from; i < from + 150; ++i) {
                    std::string n = std::to_string(i);
                    if (crowd == 1)
                        list.addToList("4?", i % 2 == 0, "Z" + n + "*", "*", "*");
                    if (crowd == 2)
                        list.addToList("4?", i % 2 == 0, i % 3 ? "*" : "*" + n, "C" + std::to_string(i % 7), "*");
                    if (crowd == 3)
                        list.addToList(i % 3 ? "9" + n : "x-9" + n, i % 2 == 0, i % 5 ? "*" : "*" + n, "*", "*");
                }
            };
            addCrowd(0);
            for (const Entry& entry : row.entries)
                list.addToList(entry.item, entry.unsuppress, entry.file, entry.klass, "*");
            addCrowd(150);
            EXPECT_EQ(list.decide(own), row.expected) << "row " << r << ", crowd " << crowd;
            EXPECT_EQ(list.decide(own), decisionOfEveryEntry(list, own)) << "row " << r << ", crowd " << crowd;
        }
    }
}
