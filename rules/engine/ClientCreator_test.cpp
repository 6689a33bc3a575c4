// Client creation: triggers wired to the clients that evaluate collectors, several collectors under one
// component, finding sets by label, and dispatchers without clients.
#include <gtest/gtest.h>

#include "Dispatcher.h"
#include "EvalHost.h"
#include "PropertyTestComponents.h"
#include "SetClient.h"

using namespace toyeval;
using namespace toyhost;
using Texts = std::vector<std::string>;

namespace {

// class A { m1 (2 lines) m2 (4 lines) }
class ClientCreatorTest : public testing::Test {
protected:
    ClientCreatorTest()
    {
        top = tree.add(nullptr, ClassKind, "A");
        tree.add(top, MethodKind, "m1")->lines = 2;
        tree.add(top, MethodKind, "m2")->lines = 4;
    }

    // Methods of a class, with a text condition gathering names into first and a number condition
    // gathering line counts into second; both collectors are triggered by the method node.
    rulefile::Bytes twoCollectors(const rulefile::Bytes& first, const rulefile::Bytes& second)
    {
        return node({"class"},
                    {when("children", node({"method"},
                                           {when("name", text("name", "m", false, false, first)),
                                            when("lines", number("lines", expr(var("$$")), second))},
                                           std::nullopt, "children", true))},
                    output("class $name"));
    }

    Tree tree;
    ToyNode* top;
};

TEST_F(ClientCreatorTest, CollectorsUnderOneComponentAllRunInOrder)
{
    rulefile::QueryFields atLeastFive = when("count", number("count", expr(op("GE", var("$$"), num(5)))));
    // The first collector's judgement fails; the second is judged all the same and the node fails.
    EXPECT_EQ(evaluate({twoCollectors(collector("a", 2, {atLeastFive}, output("a COUNT(a)")),
                                      collector("b", 2, {}, output("b LIST(b)")))},
                       top),
              Texts({"b 2.000000, 4.000000"}));
    EXPECT_EQ(evaluate({twoCollectors(collector("a", 2, {}, output("a COUNT(a)")),
                                      collector("b", 2, {}, output("b LIST(b)")))},
                       top),
              Texts({"a 2", "b 2.000000, 4.000000", "class A"}));
}

TEST_F(ClientCreatorTest, FindsSetsByLabel)
{
    EvalEnforcer host;
    ASSERT_TRUE(host.loadRoot(twoCollectors(collector("x", 2), collector("x", 2))));
    SetClientVisitor finder;
    SetClient* found = finder.find("x", host.getHeadClient());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getRuleComponentType(), kSetOfStrings);  // the one visited first
    EXPECT_EQ(finder.find("y", host.getHeadClient()), nullptr);
    EXPECT_EQ(finder.find("x", nullptr), nullptr);
}

TEST_F(ClientCreatorTest, ComponentsWithoutClientsAndDispatchersWithout)
{
    EvalEnforcer host;
    EvalCreator creator(&host, &host.reports);
    struct Code : CodeComponent {
        using CodeComponent::CodeComponent;
        void visit(RuleComponentVisitor&) override { }
    } code(nullptr);
    EXPECT_EQ(creator.createWithTrigger(&code, nullptr), nullptr);
    EXPECT_EQ(creator.createWithTrigger(nullptr, nullptr), nullptr);
    EXPECT_EQ(creator.create(static_cast<CollectorComponent*>(nullptr)), nullptr);

    DefaultDispatcher empty;
    EXPECT_TRUE(empty.accept(top));
    Property pseudo("Logical", PseudoKind);
    BooleanComponent condition(nullptr);
    empty.add(ClassKind, &pseudo, &creator, &condition);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.accept(top));

    SimpleDispatcher simple;
    EXPECT_TRUE(simple.accept(top));
}

}  // namespace
