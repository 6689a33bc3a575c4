// Combined enforcement: rules indexed by kind, newest first, every rule evaluated, kinds no rule names,
// the current rule, and the per-tree collectors of the roots.
#include <gtest/gtest.h>

#include <memory>

#include "EvalHost.h"

using namespace toyeval;
using namespace toyhost;
using Texts = std::vector<std::string>;

namespace {

class ComboEnforcerTest : public testing::Test {
protected:
    ComboEnforcerTest()
    {
        top = tree.add(nullptr, ClassKind, "A");
        tree.add(top, MethodKind, "m");
        tree.add(top, FieldKind, "f");
        tree.add(top, StatementKind, "s");
    }

    Tree tree;
    ToyNode* top;
};

TEST_F(ComboEnforcerTest, RulesOfAKindRunNewestFirstAndAllRun)
{
    EvalEnforcer host;
    ASSERT_TRUE(host.loadRoot(node({"method"}, {}, output("first $name"))));
    ASSERT_TRUE(host.loadRoot(node({"method", "class", "field"}, {}, output("second $name"))));
    ASSERT_TRUE(host.loadRoot(node({"method"}, {when("name", text("name", "^x"))}, output("third $name"))));
    host.check(top);
    EXPECT_EQ(host.texts(), Texts({"second A", "second m", "first m", "second f"}));
    // Reports carry the rule whose output produced them.
    EXPECT_EQ(host.reports[1].rule, host.getRules()[1]);
    EXPECT_EQ(host.reports[2].rule, host.getRules()[0]);
}

TEST_F(ComboEnforcerTest, SearchAnswersAndCurrentRule)
{
    EvalEnforcer host;
    ASSERT_TRUE(host.loadRoot(node({"method"}, {when("name", text("name", "^x"))})));
    ASSERT_TRUE(host.loadRoot(node({"method", "class"}, {when("name", text("name", "^m"))})));
    ComboEnforcer combo(&host);
    for (size_t i = 0; i < host.getRules().size(); i++)
        combo.add(host.getRules()[i], host.getRootClients()[i]);
    combo.finish();
    EXPECT_TRUE(combo.accepts(MethodKind));
    EXPECT_TRUE(combo.accepts(ClassKind));
    EXPECT_FALSE(combo.accepts(StatementKind));
    EXPECT_TRUE(combo.acceptsAny());
    std::unique_ptr<int[]> codes(combo.getCodes());
    EXPECT_EQ(codes[0], ClassKind);
    EXPECT_EQ(codes[1], MethodKind);
    EXPECT_EQ(codes[2], 0);

    combo.reset();
    EXPECT_TRUE(combo.search(top->children[0]));           // m: the second rule accepts
    EXPECT_EQ(host.getCurrentRule(), host.getRules()[0]);  // the last one evaluated: the older rule
    EXPECT_FALSE(combo.search(top));                       // A: no rule accepts
    EXPECT_EQ(host.getCurrentRule(), host.getRules()[1]);
    EXPECT_FALSE(combo.search(top->children[2]));          // s: no rule names statements
    EXPECT_EQ(host.getCurrentRule(), host.getRules()[1]);  // unchanged
    EXPECT_FALSE(combo.search(nullptr));
    combo.doCollectors();
}

TEST_F(ComboEnforcerTest, WithoutRulesNoKindIsAccepted)
{
    EvalEnforcer host;
    ComboEnforcer combo(&host);
    combo.finish();
    EXPECT_FALSE(combo.acceptsAny());
    EXPECT_FALSE(combo.accepts(ClassKind));
    EXPECT_FALSE(combo.search(top));
}

TEST_F(ComboEnforcerTest, CollectorsOfRootsAreResetAndJudgedPerTree)
{
    EvalEnforcer host;
    // Two rules whose roots gather their members over the whole tree.
    ASSERT_TRUE(host.loadRoot(node({"class"}, {when("children", node({"member"}, {}, std::nullopt, "children", true,
                                                                     collector("a", 2, {}, output("a COUNT(a)"))))})));
    ASSERT_TRUE(host.loadRoot(node({"class"}, {when("children", node({"statement"}, {}, std::nullopt, "children", true,
                                                                     collector("b", 2, {}, output("b COUNT(b)"))))})));
    host.check(top);
    EXPECT_EQ(host.texts(), Texts({"a 2", "b 1"}));  // in the order the rules were added
    // Never triggered by a node, a set of nodes reports with its first element.
    EXPECT_EQ(host.reports[0].node, top->children[0]);
    EXPECT_EQ(host.reports[1].node, top->children[2]);
    host.checkAgain(top);
    EXPECT_EQ(host.texts(), Texts({"a 2", "b 1", "a 2", "b 1"}));
}

TEST(ComboEnforcerBuild, BeforeFinishAndWithoutRules)
{
    EvalEnforcer host;
    ComboEnforcer combo(&host);
    Tree tree;
    ToyNode* n = tree.add(nullptr, ClassKind, "A");
    EXPECT_FALSE(combo.search(n));  // not finished
    combo.finish();
    combo.finish();
    EXPECT_FALSE(combo.search(n));
    combo.reset();
    combo.doCollectors();
    std::unique_ptr<int[]> codes(combo.getCodes());
    EXPECT_EQ(codes[0], 0);
}

}  // namespace
