// Tests that a rule visitor class becomes a table entry: built for one file from the run's context,
// answering its item id, and walking the tree it is given.
#include "BuiltinRules.h"

#include "JavaMessageStrategy.h"
#include "RegExpList.h"
#include "SuppressList.h"

#include <gtest/gtest.h>

namespace {

struct FakeVisitor;

struct FakeNode {
    int visits = 0;
    void visit(FakeVisitor& visitor);
};

// Records how it was built, like a rule visitor's constructor would use its arguments.
struct FakeVisitor {
    FakeVisitor(const std::string& file, JavaMessageStrategy& channel, const SuppressList&, bool toQuell)
        : file(file), channel(&channel), toQuell(toQuell)
    { }
    FakeVisitor(const std::string& file, JavaMessageStrategy& channel, const SuppressList& list, bool toQuell,
                const RegExpList&)
        : FakeVisitor(file, channel, list, toQuell)
    {
        naming = true;
    }
    std::string itemName() const { return naming ? "18" : "3"; }

    std::string file;
    JavaMessageStrategy* channel;
    bool toQuell;
    bool naming = false;
    int walked = 0;
};

void FakeNode::visit(FakeVisitor& visitor)
{
    ++visits;
    ++visitor.walked;
}

TEST(EntryBuiltinRules, VisitorClassesBecomeTableEntries)
{
    JavaMessageStrategy channel(nullptr);
    SuppressList suppressions;
    RegExpList patterns;
    const std::string file = "/src/A.java";
    RuleContext context{file, channel, suppressions, true, patterns};
    FakeNode tree;

    std::unique_ptr<BuiltinRule> plain = makeRule<FakeVisitor, FakeNode>(context);
    EXPECT_EQ(plain->itemName(), "3");
    plain->walk(reinterpret_cast<Node*>(&tree));
    EXPECT_EQ(tree.visits, 1);

    std::unique_ptr<BuiltinRule> naming = makeNamingRule<FakeVisitor, FakeNode>(context);
    EXPECT_EQ(naming->itemName(), "18");
    naming->walk(reinterpret_cast<Node*>(&tree));
    EXPECT_EQ(tree.visits, 2);
}

TEST(EntryBuiltinRules, TableEntriesAreComplete)
{
    for (const BuiltinRuleEntry& entry : builtinRules()) {
        EXPECT_NE(entry.className, nullptr);
        EXPECT_NE(entry.make, nullptr);
    }
    EXPECT_LE(builtinRules().size(), 37u);
}

}  // namespace
