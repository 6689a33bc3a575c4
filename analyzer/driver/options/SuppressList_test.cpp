// Suppression rules and their list: equality, order of entry, and the dropping of consecutive repeats.
#include "SuppressList.h"

#include <gtest/gtest.h>

#include "StringUtil.h"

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
