// Node kinds and filters, logic operators over condition lists (empty ones included), node properties and
// enumerations of nodes (first element or every element).
#include <gtest/gtest.h>

#include "EvalHost.h"

using namespace toyeval;
using namespace toyhost;
using rulefile::Bytes;
using Texts = std::vector<std::string>;

namespace {

// class A (public) { method m1 (public) { statement s1 } method m2 { statement s2 } field f1 }  class B
class NodeClientTest : public testing::Test {
protected:
    NodeClientTest()
    {
        top = tree.add(nullptr, StatementKind, "top");
        a = tree.add(top, ClassKind, "A");
        a->isPublic = true;
        ToyNode* m1 = tree.add(a, MethodKind, "m1");
        m1->isPublic = true;
        tree.add(m1, StatementKind, "s1");
        ToyNode* m2 = tree.add(a, MethodKind, "m2");
        tree.add(m2, StatementKind, "s2");
        tree.add(a, FieldKind, "f1");
        tree.add(top, ClassKind, "B");
        ToyNode* c = tree.add(top, ClassKind, "C");
        tree.add(c, FieldKind, "f2");
        tree.add(c, MethodKind, "m3");
    }

    Tree tree;
    ToyNode* top;
    ToyNode* a;
};

struct Row {
    const char* what;
    Bytes root;
    Texts reports;
};

void runTable(const std::vector<Row>& rows, ToyNode* top)
{
    for (const Row& row : rows)
        EXPECT_EQ(evaluate({row.root}, top), row.reports) << row.what;
}

TEST_F(NodeClientTest, KindsAndFilters)
{
    runTable(
        {
            {"one kind", node({"method"}, {}, output("hit $name")), {"hit m1", "hit m2", "hit m3"}},
            {"word with a filter", node({"publicmethod"}, {}, output("hit $name")), {"hit m1"}},
            {"category word", node({"member"}, {}, output("$name")), {"m1", "m2", "f1", "f2", "m3"}},
            {"group word", node({"type"}, {}, output("$name")), {"A", "B", "C"}},
            {"filtered kind beside a plain kind",
             node({"publicmethod", "field"}, {}, output("$name")),
             {"m1", "f1", "f2"}},
            // A kind reached through a filtered row matches only what the filter accepts, whatever other rows say.
            {"filtered row narrows its kind", node({"publicmethod", "method"}, {}, output("$name")), {"m1"}},
        },
        top);
}

Bytes combined(int op)
{
    return node({"class"},
                {when("x", logic(op, {when("public", boolean("public", true)), when("name", text("name", "^A$"))}))},
                output("$name"));
}

Bytes emptyList(int op) { return node({"class"}, {when("x", logic(op, {}))}, output("$name")); }

Bytes mixed(int op)
{
    return node({"class"},
                {when("x", logic(op, {when("name", text("name", "^A$")), when("name", text("name", "^[AB]$"))}))},
                output("$name"));
}

TEST_F(NodeClientTest, LogicOperatorsOverConditionLists)
{
    runTable(
        {
            {"all, both hold on A only", combined(0), {"A"}},
            {"any", combined(1), {"A"}},
            {"not all", combined(2), {"B", "C"}},
            {"none", combined(3), {"B", "C"}},
            {"all of a mixed list", mixed(0), {"A"}},
            {"any of a mixed list", mixed(1), {"A", "B"}},
            {"not all of a mixed list", mixed(2), {"B", "C"}},
            {"none of a mixed list", mixed(3), {"C"}},
            {"all, empty list", emptyList(0), {"A", "B", "C"}},
            {"any, empty list", emptyList(1), {"A", "B", "C"}},
            {"not all, empty list", emptyList(2), {"A", "B", "C"}},
            {"none, empty list", emptyList(3), {"A", "B", "C"}},
            {"conditions of the root itself",
             node({"class"}, {when("public", boolean("public", true))}, output("$name")),
             {"A"}},
        },
        top);
}

TEST_F(NodeClientTest, NestedLogicConditionCanFail)
{
    // A logic condition inside a logic condition decides, rather than passing for want of a property.
    Bytes nested = node({"class"}, {when("x", logic(0, {when("y", logic(0, {when("name", text("name", "^B$"))}))}))},
                        output("$name"));
    EXPECT_EQ(evaluate({nested}, top), Texts({"B"}));
}

Bytes children(bool indirect, std::vector<std::string> words)
{
    return node({"class"}, {when("children", node(words, {}, output("child $name"), "children", indirect))},
                output("class $name"));
}

TEST_F(NodeClientTest, EnumeratedNodesFirstOrEvery)
{
    runTable(
        {
            {"first element only", children(false, {"method"}), {"child m1", "class A"}},
            {"every element", children(true, {"method"}), {"child m1", "child m2", "class A", "child m3", "class C"}},
            {"first element fails", children(false, {"field"}), {"child f2", "class C"}},
            {"no words, empty enumeration", children(false, {}), {"class B"}},
            {"no words, every element", children(true, {}), {}},
        },
        top);
}

TEST_F(NodeClientTest, EnumerationWithSetComponentAcceptsAlways)
{
    Bytes gathered =
        node({"class"}, {when("children", node({"statement"}, {}, std::nullopt, "children", true, collector("a", 1)))},
             output("class $name"));
    EXPECT_EQ(evaluate({gathered}, top), Texts({"class A", "class B", "class C"}));
}

TEST_F(NodeClientTest, NodePropertyChecksFiltersNotKinds)
{
    runTable(
        {
            // The parent of every method is a class; the word "statement" is not checked for it.
            {"kind not checked",
             node({"method"}, {when("parent", node({"statement"}, {}, std::nullopt, "parent"))}, output("$name")),
             {"m1", "m2", "m3"}},
            {"filter checked",
             node({"statement"}, {when("parent", node({"publicmethod"}, {}, std::nullopt, "parent"))}, output("$name")),
             {"s1"}},
            // B has no first child; C's first child is a field, taken without a kind check.
            {"missing node",
             node({"class"}, {when("first", node({"method"}, {}, output("first of $parent.name"), "first"))},
                  output("$name")),
             {"first of A", "A", "first of C", "C"}},
        },
        top);
}

Bytes publicMethods(int triggerPoint)
{
    return node({"class"},
                {when("children", node({"method"}, {when("public", boolean("public", true))}, output("pm $name"),
                                       "children", true, collector("a", triggerPoint, {}, output("COUNT(a) public"))))},
                std::nullopt);
}

TEST_F(NodeClientTest, FailedConditionsProduceNoOutputAndGatherNothing)
{
    // Judged per class (trigger: the enumeration's node component) and once per tree (trigger: the root).
    EXPECT_EQ(evaluate({publicMethods(1)}, top), Texts({"pm m1", "1 public", "0 public", "0 public"}));
    EXPECT_EQ(evaluate({publicMethods(2)}, top), Texts({"pm m1", "1 public"}));
}

}  // namespace
