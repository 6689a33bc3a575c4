// The stand-in machine's real layers: the operand stack's slot data and the expression family with its
// prototypes, intervals, restriction, fixing and containment.
#include "StandIn.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Exercises the parts of the machine that do real work: slot storage, expression classes and
// intervals, collection, and the order of scripted answers. Nodes made with new are handed over by
// setExpr(), pushPair(), restrict() or adopt() and freed by standin::collect(), while expressions
// declared as locals are never handed over. The recorder test calls standin::reset() first,
// because it counts log entries.
TEST(StandInSlots, ValuesKeepTheirWidthsAndReferencesTheirBias)
{
    Slots slots(4);
    slots.store_long(0, -2);
    // As 64 bits, -2 is ffffffff fffffffe: the high half reads -1 and the low half -2.
    EXPECT_EQ(slots.value[0], -1);
    EXPECT_EQ(slots.value[1], -2);
    EXPECT_EQ(slots.load_long(0), -2);
    slots.store_long(0, INT64_MIN + 5);
    EXPECT_EQ(slots.load_long(0), INT64_MIN + 5);
    slots.store_float(2, 1.5f);
    EXPECT_EQ(slots.load_float(2), 1.5f);

    Object o(nullptr);
    slots.store_ref(3, &o);
    EXPECT_EQ(slots.value[3], reinterpret_cast<slot_t>(&o) + 4);
    EXPECT_EQ(slots.load_ref(3), &o);
    slots.store_ref(3, nullptr);
    EXPECT_EQ(slots.value[3], 0);
    EXPECT_EQ(slots.load_ref(3), nullptr);
}

TEST(StandInSlots, TheSymbolicArrayIsMadeByTheFirstExpression)
{
    Slots slots(2);
    EXPECT_EQ(slots.symb, nullptr);
    // Storing a null expression must not create the array.
    slots.setExpr(0, nullptr);
    EXPECT_EQ(slots.symb, nullptr);
    slots.pushPair(new ExprConstantInt(3));
    ASSERT_NE(slots.symb, nullptr);
    EXPECT_EQ(slots.load_int(0), 3);
    EXPECT_EQ(slots.top, 1);
    standin::collect();
}

TEST(StandInSlots, IndexesOutsideTheStackRaise)
{
    Slots slots(2);
    EXPECT_THROW(slots.load_int(2), u_Error);
    EXPECT_THROW(slots.load_int(-1), u_Error);
    // A long at index 1 would need slots 1 and 2, and the stack ends at 1.
    EXPECT_THROW(slots.store_long(1, 0), u_Error);
    Slots other(1);
    // The target has room for two slots; it is the one-slot source that raises.
    EXPECT_THROW(slots.copy(0, &other, 0, 2), u_Error);
}

TEST(StandInExpr, PrototypesWalkToTheBases)
{
    struct Row {
        Expr* e;
        int code;
        bool expected;
    } rows[] = {
        {new ExprSetInt(NODE_TypeInt, nullptr, nullptr), 19, true},
        {new ExprSetInt(NODE_TypeInt, nullptr, nullptr), 87, true},
        {new ExprSetInt(NODE_TypeInt, nullptr, nullptr), 0x22, true},
        {new ExprSetInt(NODE_TypeInt, nullptr, nullptr), 89, false},
        {new ExprSymbolicChar(), 89, true},
        {new ExprSymbolicChar(), 87, false},
        {new ExprSymbolicObject(static_cast<Class*>(nullptr)), 89, true},
        {new ExprEQ(), ExprBinary::CLASS_CODE, true},
        {new ExprConstantInt(1), 23, true},
        {NODE_null, 25, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.e->instanceof (row.code), row.expected) << row.e->name() << " " << row.code;
        // Hands the nodes over for the collection below. NODE_null is among them and survives as a
        // constant.
        standin::adopt(row.e);
    }
    ExprSetInt blank;
    EXPECT_STREQ(blank.name(), "ExprSetInt");
    // In the table instanceof(87) holds for an ExprSetInt, so is() is the narrower question.
    EXPECT_FALSE(blank.is(87));
    standin::collect();
}

TEST(StandInExpr, IntervalsRestrictFixAndContain)
{
    ExprSymbolicInt x(INT32_MIN, INT32_MAX);
    EXPECT_EQ(x.restrict(NODE_Expr_0_PINF_int), 1);
    EXPECT_STREQ(x.shows(), "sym[0..+inf]");
    // [0..+inf] cut with [-inf..4] leaves [0..4], which is why 3 is contained and 5 is not.
    EXPECT_EQ(x.restrict(new ExprSetInt(NODE_TypeInt, NODE_Expr_MINF_int, new ExprConstantInt(4))), 1);
    ExprConstantInt three(3), five(5);
    EXPECT_TRUE(x.contains(&three));
    EXPECT_FALSE(x.contains(&five));
    // No value is both negative and within [0..4], so the restriction reports 0.
    EXPECT_EQ(x.restrict(NODE_Expr_NEGATIVE_int), 0);

    ExprSymbolicInt y(2, 9);
    // The concrete value is the lower bound, and fix() then narrows the interval to that value.
    EXPECT_EQ(y._int(), 2);
    y.fix();
    EXPECT_STREQ(y.shows(), "sym[2..2]");
    EXPECT_TRUE(NODE_Expr_ANY_int->contains(&five));
    EXPECT_FALSE(NODE_Expr_NEGATIVE_int->contains(&five));
    standin::collect();  // the set given to the restriction, with its bound
}

// The machine's heap: what it made or was handed goes at a collection, its constants and classes stay,
// and objects destroyed before leave it.
TEST(StandInHeap, CollectionReleasesWhatTheMachineOwns)
{
    standin::collect();
    Class* type = standin::machineClass("p/Kept");
    auto* gone = new Object(type);
    {
        // Destroyed at the end of this block. Had it stayed registered, the collection would
        // delete a local object.
        Object early(type);
    }
    Slots slots(2);
    // Just the outer node is adopted; the constant inside is reached by walking down from it.
    slots.pushPair(new ExprNot(NODE_TypeInt, new ExprConstantInt(1)));
    slots.pushPair(NODE_Expr_ANY_int);
    EXPECT_NE(Expr::make(7L), nullptr);
    EXPECT_NE(gone->clazz, nullptr);
    standin::collect();
    EXPECT_EQ(standin::machineClass("p/Kept"), type);
    EXPECT_STREQ(type->name, "p/Kept");
    EXPECT_STREQ(NODE_Expr_ANY_int->shows(), "[-inf..+inf]");
}

TEST(StandInRecorder, ScriptedAnswersComeInOrderThenTheFallback)
{
    standin::reset();
    standin::script("QLA::solveNE", 4);
    standin::script("QLA::solveNE", 5);
    EXPECT_EQ(QLA::solveNE(nullptr, nullptr, nullptr, nullptr), 4);
    EXPECT_EQ(QLA::solveNE(nullptr, nullptr, nullptr, nullptr), 5);
    // Both scripted answers are used up, so the fallback 0 comes. The call is still logged, which
    // makes three entries.
    EXPECT_EQ(QLA::solveNE(nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(standin::log().size(), 3u);
    EXPECT_EQ(Type::returnTypeSize("(IJ)V"), 0);
    EXPECT_EQ(Type::returnTypeSize("()[J"), 1);
    EXPECT_EQ(Type::returnTypeSize("(Ljava/lang/String;)D"), 2);
}

}  // namespace
