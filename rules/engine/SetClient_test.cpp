// Collectors and set operations: gathering nodes, numbers and texts, trigger points, per-tree collectors,
// judgement by count, chained set operations of every type, and refilling per evaluation.
#include <gtest/gtest.h>

#include <cmath>

#include "EvalHost.h"
#include "SetClient.h"

using namespace toyeval;
using namespace toyhost;
using rulefile::Bytes;
using rulefile::Optional;
using Texts = std::vector<std::string>;

namespace {

// class Empty {}  class A { m1 (3 lines) m2 (1) m3 (3) field f }  class B { m4 (7) }
class SetClientTest : public testing::Test {
protected:
    SetClientTest()
    {
        top = tree.add(nullptr, StatementKind, "top");
        tree.add(top, ClassKind, "Empty");
        ToyNode* a = tree.add(top, ClassKind, "A");
        method(a, "m1", 3);
        method(a, "m2", 1);
        method(a, "m3", 3);
        tree.add(a, FieldKind, "f");
        ToyNode* b = tree.add(top, ClassKind, "B");
        method(b, "m4", 7);
    }

    void method(ToyNode* owner, const char* name, double lines) { tree.add(owner, MethodKind, name)->lines = lines; }

    Tree tree;
    ToyNode* top;
};

// Classes whose methods (every one enumerated) carry the collector as the set of the method node.
Bytes methodsGathered(const Bytes& set, const rulefile::QueryFields& methodCondition = when("x", logic(0, {})))
{
    return node({"class"},
                {when("children", node({"method"}, {methodCondition}, std::nullopt, "children", true, set))});
}

TEST_F(SetClientTest, TriggerPoints)
{
    const struct {
        const char* what;
        Bytes rule;
        Texts reports;
    } rows[] = {
        {"0: the collector itself, judged per element",
         methodsGathered(collector("a", 0, {}, output("COUNT(a)"))),
         {"1", "1", "1", "1"}},
        {"1: the enumeration, judged per class",
         methodsGathered(collector("a", 1, {}, output("COUNT(a)"))),
         {"0", "3", "1"}},
        {"2: the root, judged once per tree", methodsGathered(collector("a", 2, {}, output("COUNT(a)"))), {"4"}},
        {"past the root stops at the root", methodsGathered(collector("a", 9, {}, output("COUNT(a)"))), {"4"}},
        {"below 0 is the collector itself",
         methodsGathered(collector("a", -3, {}, output("COUNT(a)"))),
         {"1", "1", "1", "1"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(evaluate({row.rule}, top), row.reports) << row.what;
}

TEST_F(SetClientTest, PerTreeCollectorIsRefilledForEachTree)
{
    EvalEnforcer host;
    ASSERT_TRUE(host.loadRoot(methodsGathered(collector("a", 2, {}, output("COUNT(a)")))));
    host.check(top);
    host.checkAgain(top);
    EXPECT_EQ(host.texts(), Texts({"4", "4"}));
    // Without a reset the previous tree's contents are judged again.
    host.combo->doCollectors();
    EXPECT_EQ(host.texts(), Texts({"4", "4", "4"}));
    // A tree without methods.
    Tree other;
    other.add(nullptr, ClassKind, "Lone");
    host.checkAgain(other.root());
    EXPECT_EQ(host.texts().back(), "0");
}

TEST_F(SetClientTest, GathersNumbersAndTextsInFirstInsertionOrder)
{
    // Both collectors are judged per class: their trigger is the method node, two levels up.
    Bytes numbers = node(
        {"class"},
        {when("children",
              node({"method"},
                   {when("lines", number("lines", expr(op("GE", var("$$"), num(0))),
                                         collector("n", 2, {},
                                                   output("LIST(n) | MIN(n) MAX(n) AVERAGE(n) MEDIAN(n) COUNT(n)"))))},
                   std::nullopt, "children", true))});
    // The class without methods: the method node accepts nothing, so its collector is not judged.
    EXPECT_EQ(evaluate({numbers}, top), Texts({"3.000000, 1.000000 | 1 3 2 3 2", "7.000000 | 7 7 7 7 1"}));
    Bytes names = node({"class"}, {when("children", node({"method"},
                                                         {when("name", text("name", "^m[13-9]$", false, false,
                                                                            collector("s", 2, {}, output("LIST(s)"))))},
                                                         std::nullopt, "children", true))});
    EXPECT_EQ(evaluate({names}, top), Texts({"m1, m3", "m4"}));
}

TEST_F(SetClientTest, JudgementByCountAndPerElementMessages)
{
    Bytes rule = methodsGathered(collector("a", 1, {when("count", number("count", expr(op("GE", var("$$"), num(2)))))},
                                           output("big $count"), output("each $name")));
    EXPECT_EQ(evaluate({rule}, top), Texts({"big 3", "each m1", "each m2", "each m3"}));
}

// The per-element output is given each gathered node, where a test of the set's count has nothing to count:
// such a rule is refused at load.
TEST_F(SetClientTest, CountTestAsPerElementOutputIsRefused)
{
    Bytes rule = methodsGathered(
        collector("a", 1, {}, output("big $count"), number("count", expr(op("GE", var("$$"), num(2))))));
    EXPECT_EQ(evaluate({rule}, top), Texts({"<not loaded>"}));
}

TEST_F(SetClientTest, AssertionValidityIsRestoredForEachEvaluation)
{
    // Each method's number condition refills n with its line count when above 2 and judges n at once. For m2
    // n stays empty, MIN(n) has no value and the assertion fails; m3 and m4 must not inherit that.
    Bytes rule =
        node({"method"},
             {when("lines", number("lines", expr(op("GT", var("$$"), num(2))),
                                   collector("n", 1, {when("x", numberAssert(expr(op("GT", var("MIN(n)"), num(0)))))},
                                             output("min MIN(n)"))))});
    EXPECT_EQ(evaluate({rule}, top), Texts({"min 3", "min 3", "min 7"}));
}

// Two per-class text collectors over the method names, a of "^m[12]$" and b of "^m[23]$"; a chains a set
// operation u with operand b, whose message lists u.
Bytes setOperation(int type, const std::string& aPattern = "^m[12]$", const std::string& operand = "b")
{
    Bytes u = setOp("u", operand, type, output("LIST(u)"));
    return node({"class"},
                {when("children", node({"method"},
                                       {when("name", text("name", "^m[23]$", false, false, collector("b", 3))),
                                        when("name", text("name", aPattern, false, false,
                                                          collector("a", 3, {}, std::nullopt, std::nullopt, u)))},
                                       std::nullopt, "children", true))});
}

TEST_F(SetClientTest, SetOperationsOfEveryType)
{
    Tree one;
    ToyNode* c = one.add(nullptr, ClassKind, "A");
    for (const char* name : {"m1", "m2", "m3"})
        one.add(c, MethodKind, name);
    const struct {
        const char* what;
        Bytes rule;
        Texts reports;
    } rows[] = {
        {"union", setOperation(0), {"m1, m2, m3"}},
        {"intersection", setOperation(1), {"m2"}},
        {"own less operand", setOperation(2), {"m1"}},
        {"operand less own", setOperation(3), {"m3"}},
        {"symmetric difference", setOperation(4), {"m1, m3"}},
        {"unknown type fails the judgement", setOperation(5), {}},
        {"intersection of an empty set is judged", setOperation(1, "^x"), {"[empty]"}},
        {"own less operand of an empty set", setOperation(2, "^x"), {"[empty]"}},
        {"operand less an empty set copies the operand", setOperation(3, "^x"), {"m2, m3"}},
        {"union with an empty set", setOperation(0, "^x"), {"m2, m3"}},
        {"no operand: passes without a message", setOperation(0, "^m", "z"), {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(evaluate({row.rule}, c), row.reports) << row.what;
}

TEST(SetElements, DuplicatesNaNAndOrder)
{
    SetElements set;
    double two = 2.0, nan = std::nan(""), negativeZero = -0.0, zero = 0.0;
    for (double* value : {&two, &two, &nan, &nan, &negativeZero, &zero})
        set.add(value, kSetOfNumbers);
    EXPECT_EQ(set.size(), 4u);  // one 2.0, two NaNs, one zero
    EXPECT_TRUE(set.containsNumber(2.0));
    EXPECT_TRUE(set.containsNumber(0.0));
    EXPECT_FALSE(set.containsNumber(nan));
    set.clear(kSetOfNumbers);
    std::string x = "x", y = "y";
    for (std::string* text : {&y, &x, &y})
        set.add(text, kSetOfStrings);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(*static_cast<std::string*>(*set.begin()), "y");
    EXPECT_TRUE(set.containsString("x"));
    set.clear(kSetOfStrings);
    int nodes[2];
    for (int* n : {&nodes[1], &nodes[0], &nodes[1]})
        set.add(n, kSetOfNodes);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(*set.begin(), &nodes[1]);  // first inserted, not lowest address
    set.clear(kSetOfNodes);
}

}  // namespace
