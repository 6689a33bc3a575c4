// Property tests: boolean, choice, number (with "$$", Mod, NaN and the empty expression), text (negation,
// ignoring case, a missing text), wide text, and multi-kind rules reading each kind through its own accessor.
#include <gtest/gtest.h>

#include <cmath>

#include "EvalHost.h"

using namespace toyeval;
using namespace toyhost;
using rulefile::Bytes;
using Texts = std::vector<std::string>;

namespace {

// Methods with line counts 5, 2, -7, an unknown count, and 0; fields with 3 and 0 children.
class PropertyClientsTest : public testing::Test {
protected:
    PropertyClientsTest()
    {
        top = tree.add(nullptr, ClassKind, "Top");
        top->modifiers = {"public", "static"};
        top->wideName = L"wide";
        method("five", 5)->isAbstract = true;
        method("two", 2)->modifiers = {"static"};
        method("minus", -7);
        method("unknown", 3)->linesValid = false;
        method("zero", 0)->modifiers = {"final"};
        ToyNode* full = tree.add(top, FieldKind, "full");
        full->lines = 0;
        for (int i = 0; i < 3; i++)
            tree.add(full, ExpressionKind, "e");
        ToyNode* empty = tree.add(top, FieldKind, "empty");
        empty->lines = 5;
        tree.add(top, ClassKind, "-");  // a class without a name
    }

    ToyNode* method(const char* name, double lines)
    {
        ToyNode* made = tree.add(top, MethodKind, name);
        made->lines = lines;
        return made;
    }

    Tree tree;
    ToyNode* top;
};

struct Row {
    const char* what;
    Bytes root;
    Texts reports;
};

Bytes methodsWhere(const rulefile::QueryFields& condition) { return node({"method"}, {condition}, output("$name")); }

Bytes linesWhere(const Bytes& expression) { return methodsWhere(when("lines", number("lines", expression))); }

Bytes classesWhere(const rulefile::QueryFields& condition) { return node({"class"}, {condition}, output("[$name]")); }

TEST_F(PropertyClientsTest, BooleanAndChoice)
{
    const Row rows[] = {
        {"expected true", methodsWhere(when("abstract", boolean("abstract", true))), {"five"}},
        {"expected false",
         methodsWhere(when("abstract", boolean("abstract", false))),
         {"two", "minus", "unknown", "zero"}},
        {"choice words are lowered",
         methodsWhere(when("modifiers", choice("modifiers", {"Static", "FINAL"}))),
         {"two", "zero"}},
        {"choice without words", methodsWhere(when("modifiers", choice("modifiers", {}))), {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(evaluate({row.root}, top), row.reports) << row.what;
}

TEST_F(PropertyClientsTest, NumberExpressions)
{
    const Row rows[] = {
        {"$$ greater than 2", linesWhere(expr(op("GT", var("$$"), num(2)))), {"five"}},
        {"odd by Mod", linesWhere(expr(op("NE", op("Mod", var("$$"), num(2)), num(0)))), {"five", "minus"}},
        {"Mod keeps the sign of the left side",
         linesWhere(expr(op("EQ", op("Mod", var("$$"), num(2)), num(-1)))),
         {"minus"}},
        {"Mod by zero is NaN, which counts as true",
         linesWhere(expr(op("Mod", var("$$"), num(0)))),
         {"five", "two", "minus", "zero"}},
        {"Mod of an infinity is NaN",
         linesWhere(expr(op("EQ", op("Mod", op("Quotient", num(1), num(0)), num(3)),
                            op("Mod", op("Quotient", num(1), num(0)), num(3))))),
         {}},
        {"Mod of the smallest int by -1",
         linesWhere(expr(op("EQ", op("Mod", num(-2147483648.0), num(-1)), num(0)))),
         {"five", "two", "minus", "zero"}},
        {"NaN expression passes", linesWhere(expr(op("Quotient", num(0), num(0)))), {"five", "two", "minus", "zero"}},
        {"zero result fails", linesWhere(expr(op("Product", var("$$"), num(0)))), {}},
        {"no value tree is 1.0",
         linesWhere(rulefile::expression(1, "x", std::nullopt)),
         {"five", "two", "minus", "zero"}},
        {"empty expression: no valid number", linesWhere(emptyExpr()), {"unknown"}},
        {"And and Or",
         linesWhere(expr(op("Or", op("LT", var("$$"), num(0)),
                            op("And", op("GE", var("$$"), num(2)), op("LE", var("$$"), num(2)))))),
         {"two", "minus"}},
        {"Sum and Difference",
         linesWhere(expr(op("EQ", op("Sum", var("$$"), num(3)), op("Difference", num(10), var("$$"))))),
         {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(evaluate({row.root}, top), row.reports) << row.what;
}

TEST_F(PropertyClientsTest, Texts)
{
    const Row rows[] = {
        {"pattern", classesWhere(when("name", text("name", "^T"))), {"[Top]"}},
        {"negated pattern: a missing text still fails", classesWhere(when("name", text("name", "^T", true))), {}},
        {"case matters", classesWhere(when("name", text("name", "^top"))), {}},
        {"ignoring case", classesWhere(when("name", text("name", "^top", false, true))), {"[Top]"}},
        {"upper-case pattern ignoring case", methodsWhere(when("name", text("name", "^FI", false, true))), {"five"}},
        {"no pattern asks for a missing text", classesWhere(when("name", text("name", ""))), {"[null]"}},
        {"negated, no pattern: a text is there", classesWhere(when("name", text("name", "", true))), {"[Top]"}},
        {"wide text with a pattern never matches", classesWhere(when("widename", text("widename", "w"))), {}},
        {"wide text without a pattern: missing", classesWhere(when("widename", text("widename", ""))), {"[null]"}},
        {"wide text without a pattern, negated", classesWhere(when("widename", text("widename", "", true))), {"[Top]"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(evaluate({row.root}, top), row.reports) << row.what;
}

TEST_F(PropertyClientsTest, EachKindReadsItsOwnAccessor)
{
    // "lines" is a method's line count but a field's child count: "full" has 3 children and 0 lines,
    // "empty" no children and 5 lines.
    Bytes rule =
        node({"method", "field"}, {when("lines", number("lines", expr(op("GT", var("$$"), num(2)))))}, output("$name"));
    EXPECT_EQ(evaluate({rule}, top), Texts({"five", "full"}));
}

TEST_F(PropertyClientsTest, EachKindReadsItsOwnAccessorInAnOutput)
{
    // The same number test as the rule's output instead of its condition: it feeds a collector that reports
    // each value it gathers. Read with the method's accessor, the fields would give 0 and 5 lines.
    Bytes rule = node({"method", "field"}, {},
                      number("lines", expr(op("GT", var("$$"), num(2))), collector("a", 0, {}, output("LIST(a)"))));
    EXPECT_EQ(evaluate({rule}, top), Texts({"5.000000", "3.000000"}));
}

TEST_F(PropertyClientsTest, MultiKindConditionTriggersItsCollectorOncePerEvaluation)
{
    // The text condition carries a collector triggered by itself (trigger point 0), refilled with the one
    // matching name on each evaluation; each kind has its own client, and the collector is judged once.
    Bytes rule =
        node({"method", "field"},
             {when("name", text("name", "e", false, false, collector("a", 0, {}, output("LIST(a)"))))}, std::nullopt);
    EXPECT_EQ(evaluate({rule}, top), Texts({"five", "zero", "empty"}));
}

}  // namespace
