// The operators of SE push the concrete result and attach the symbolic one; the solver natives forward
// their operands to the machine's solver.
#include "KvTestSupport.h"

#include <optional>

#include <climits>

namespace {

using Operators = KvNativesTest;

// Drives the operator and solver natives by name over a small operand stack, then checks the
// concrete value in slot 0, the expression attached to it, the text reported on stderr and the
// recorded solver calls. An OperatorRow is one case of the table-driven test: two ints, each with
// or without an expression, and the expected outcome. The other tests push operands by hand, first
// argument first, and set top back to 0 before they use the stack again.
struct OperatorRow {
    const char* native;
    jint x;
    bool xSymbolic;  // x carries the symbolic int x[0..9] with specific value x
    jint y;
    bool ySymbolic;
    jint pushed;
    const char* attached;  // shows() of the attached expression, "" for none
};

TEST_F(Operators, PushConcreteResultAndAttachExpressionOfSymbolicOperands)
{
    const OperatorRow rows[] = {
        {"op_1GT", 3, false, 5, false, 0, ""},
        {"op_1GT", 5, false, 3, false, 1, ""},
        {"op_1EQ__II", 7, true, 7, false, 1, "(x[7..7] == 7)"},
        {"op_1EQ__II", 4, false, 4, false, 1, ""},
        {"op_1NE", 1, false, 2, true, 1, "(1 != y[2..2])"},
        {"op_1GE", 2, true, 2, true, 1, "(x[2..2] >= y[2..2])"},
        {"op_1MAX", 2, false, 9, false, 9, ""},
        {"op_1MAX", 2, true, 9, false, 9, "(x[2..2] max 9)"},
        {"contains", 5, false, 5, false, 1, ""},
        {"contains", 5, false, 6, false, 0, ""},
    };
    for (const OperatorRow& row : rows) {
        SCOPED_TRACE(std::string(row.native) + " " + std::to_string(row.x) + " " + std::to_string(row.y));
        // State and stack are cleared for each row, so that an earlier row cannot affect the next
        // one.
        standin::reset();
        slots.top = 0;
        // A symbolic operand gets a range of just its own value, which is why the row with 7
        // expects x[7..7].
        pushInt(&slots, row.x, row.xSymbolic ? symbolic(row.x, row.x, "x") : nullptr);
        pushInt(&slots, row.y, row.ySymbolic ? symbolic(row.y, row.y, "y") : nullptr);
        EXPECT_EQ(se(row.native), 0);
        // Two operands off and one result on leave top at 1; a wrong depth ends the test before
        // slot 0 is read.
        ASSERT_EQ(slots.top, 1);
        EXPECT_EQ(slots.load_int(0), row.pushed);
        Expr* e = slots.expr(0);
        EXPECT_EQ(e ? std::string(e->shows()) : "", row.attached);
    }
}

TEST_F(Operators, EqualityWithConstantBuildsExprEQOverTheSymbolicSideAndTheConstant)
{
    ExprSymbolicInt* x = symbolic(0, 9, "x");
    pushInt(&slots, 0, x);
    pushInt(&slots, 7, nullptr);
    se("op_1EQ__II");
    // The cast keeps a null pointer null, so the check that follows still catches a missing
    // expression.
    auto* eq = static_cast<ExprBinary*>(slots.expr(0));
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(eq->code(), ExprEQ::CLASS_CODE);
    EXPECT_TRUE(eq->instanceof (ExprBinary::CLASS_CODE));
    EXPECT_EQ(eq->left, x);
    // The node's type comes from its left operand, here the symbolic one.
    EXPECT_EQ(eq->type, x->getType());
    ASSERT_EQ(eq->right->code(), ExprConstantInt::CLASS_CODE);
    EXPECT_EQ(eq->right->_int(), 7);
}

TEST_F(Operators, ReferenceEqualityUsesIdentityAndConstantReferences)
{
    Object* a = string("a");
    // The same object is pushed twice with an expression on the left only, so identity gives 1 and
    // the right side has to become a constant reference to a.
    pushRef(&slots, a, NODE_nonnull);
    pushRef(&slots, a, nullptr);
    se("op_1EQ__Ljava_lang_Object_2Ljava_lang_Object_2");
    EXPECT_EQ(slots.load_int(0), 1);
    auto* eq = static_cast<ExprBinary*>(slots.expr(0));
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(eq->left, NODE_nonnull);
    EXPECT_EQ(eq->right->code(), ExprConstantRef::CLASS_CODE);
    EXPECT_EQ(eq->right->_ref(), a);
}

TEST_F(Operators, NotNegatesAndWrapsTheExpression)
{
    pushInt(&slots, 0);
    se("op_1NOT");
    EXPECT_EQ(slots.load_int(0), 1);
    // A concrete operand must not gain an expression from being negated.
    EXPECT_EQ(slots.expr(0), nullptr);

    slots.top = 0;
    ExprSymbolicInt* b = symbolic(0, 1, "b");
    pushInt(&slots, 1, b);
    se("op_1NOT");
    EXPECT_EQ(slots.load_int(0), 0);
    auto* notExpr = static_cast<ExprUnary*>(slots.expr(0));
    ASSERT_NE(notExpr, nullptr);
    EXPECT_EQ(notExpr->code(), ExprNot::CLASS_CODE);
    EXPECT_EQ(notExpr->operand, b);
    EXPECT_EQ(notExpr->type, NODE_TypeInt);
}

TEST_F(Operators, ContainsAsksTheSetAndReportsANonConstantValue)
{
    // The concrete 0 lies outside 1..5 and plays no part: the set's expression decides, and 3 is
    // within it.
    pushInt(&slots, 0, symbolic(1, 5, "s"));
    pushInt(&slots, 3);
    se("contains");
    EXPECT_EQ(slots.load_int(0), 1);

    // Held in an optional so that reset() can end the mode right after the captured call, not at
    // the end of the test.
    std::optional<DevelopmentMode> development(std::in_place);
    slots.top = 0;
    pushInt(&slots, 0, symbolic(1, 5, "s"));
    pushInt(&slots, 9, symbolic(9, 9, "v"));
    testing::internal::CaptureStderr();
    se("contains");
    std::string err = testing::internal::GetCapturedStderr();
    development.reset();
    // 9 is outside 1..5, so the answer is 0; that it is pushed at all shows the native carries on
    // after its report.
    EXPECT_EQ(slots.load_int(0), 0);
    EXPECT_EQ(err, "--> NYI (ExprSymbolicInt) at [SE.cpp:797]\n");
}

TEST_F(Operators, SolverNativesForwardTheirOperands)
{
    ExprSymbolicInt* x = symbolic(0, 9, "x");
    // Sets the solver's answer to 1, which the native must push as true.
    standin::script("QLA::solveEQ", 1);
    pushInt(&slots, 3, x);
    pushInt(&slots, 7);
    se("solveEQ__II");
    EXPECT_EQ(slots.load_int(0), 1);

    slots.top = 0;
    ExprSymbolicInt* b = symbolic(0, 1, "b");
    pushRef(&slots, string("no div"));
    pushInt(&slots, 1, b);
    se("exceptionIf_1restrict");

    slots.top = 0;
    pushRef(&slots, string("java/io/IOException"));
    se("forceException");

    slots.top = 0;
    pushRef(&slots, string("same"));
    pushInt(&slots, 2, x);
    pushInt(&slots, 2);
    se("exceptionIfEQ__Ljava_lang_String_2II");

    // Entries follow the order of the calls. The concrete 7 shows up as a null expression plus its
    // value, and forceException also passes the caller's class loader.
    std::vector<std::string> expected = {
        "QLA::solveEQ(x[0..9], null, 3, 7)",
        "QLA::exceptionIf_restrict(\"no div\", b[0..1])",
        "QLA::forceException(\"java/io/IOException\", app)",
        "QLA::exceptionIfEQ(\"same\", x[0..9], null, 2, 2)",
    };
    EXPECT_EQ(standin::log(), expected);
}

TEST_F(Operators, ExceptionIfRestrictOfAConcreteValueIsFalseWithoutTheSolver)
{
    pushRef(&slots, string("m"));
    pushInt(&slots, 1);
    se("exceptionIf_1restrict");
    // The condition is 1, yet the result is 0, because without an expression there is nothing to
    // restrict.
    EXPECT_EQ(slots.load_int(0), 0);
    EXPECT_TRUE(standin::log().empty());
}

TEST_F(Operators, SolveAgainstASetWithAnExpressionIsAnAssertion)
{
    Object* set = string("set");
    pushRef(&slots, string("x"), NODE_nonnull);
    // NODE_null serves merely as some expression on the set, enough to trigger the assertion.
    pushRef(&slots, set, NODE_null);
    testing::internal::CaptureStderr();
    se("solveEQ__Ljava_lang_Object_2Ljava_util_Set_2");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "--> ASSERT (the set carries an expression) at [SE.cpp:661]\n");
    // The solver was still called after the report, with the expression of x but not that of the
    // set.
    EXPECT_EQ(standin::log(), std::vector<std::string>{"QLA::solveEQ(NODE_nonnull, \"x\", set \"set\")"});
}

TEST_F(Operators, SolveKeepsTheSolutionThatSolveGetIntReads)
{
    pushInt(&slots, 0, symbolic(0, 9, "x"));
    // The right side needs an expression too, even for a constant; a bare 6 would lead to the
    // assertion tested below.
    pushInt(&slots, 6, new ExprConstantInt(6));
    se("solve");
    EXPECT_EQ(slots.load_int(0), 1);

    slots.top = 0;
    se("solveGetInt");
    // x was pushed with the concrete value 0, so the 6 can only come from the stored solution,
    // whose expression is attached as well.
    EXPECT_EQ(slots.load_int(0), 6);
    ASSERT_NE(slots.expr(0), nullptr);
    EXPECT_STREQ(slots.expr(0)->shows(), "x[0..9]");

    slots.top = 0;
    // Two plain ints leave nothing to solve: the assertion is reported and false pushed.
    pushInt(&slots, 1);
    pushInt(&slots, 2);
    testing::internal::CaptureStderr();
    se("solve");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "--> ASSERT (both values are symbolic) at [SE.cpp:835]\n");
    EXPECT_EQ(slots.load_int(0), 0);
}

}  // namespace
