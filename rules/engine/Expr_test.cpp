// Expression language: value records, their rejections, evaluation on doubles and the variable finder.
#include "Expr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "DataInput.h"
#include "EngineTestSupport.h"

using namespace enginetest;
using namespace rulefile;

namespace {

struct ExprRead {
    std::unique_ptr<Expr> expr;
    bool failed;
    std::string error;
    // The integer read straight after the record, for comparison with the sentinel.
    int32_t next;
};

ExprRead readExpr(const Bytes& record)
{
    // The sentinel behind the record shows whether the reader stopped in the right place: one byte
    // too many or too few and the next integer differs.
    Bytes bytes = withSentinel(record);
    DataInput in;
    in.openMemory(bytes.data(), bytes.size());
    ExprRead r;
    r.expr.reset(Expr::readFrom(in));
    // The outcome is copied before the extra readInt(), so that read cannot change what the tests
    // see.
    r.failed = in.hasFailed();
    r.error = in.getErrorText();
    r.next = in.readInt();
    return r;
}

double valueOf(const Bytes& tree)
{
    ExprRead r = readExpr(expression(1, "", tree));
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_FALSE(r.failed) << r.error;
    EXPECT_EQ(r.next, sentinel);
    return r.expr->getValue();
}

Bytes c(double v) { return constant(v); }
Bytes op(const char* name, const Bytes& l, const Bytes& r) { return binary(name, l, r); }

TEST(ExprTest, OperatorsEvaluateOnDoubles)
{
    // NaN has to be computed as 0 / 0: a stored NaN constant reads back as infinity, which a row
    // below checks.
    const Bytes nan = op("Quotient", c(0), c(0));
    const Bytes inf = op("Quotient", c(1), c(0));
    // The least obvious rows follow from truncation to 32 bits: 1e12 saturates to 2147483647,
    // whose remainder by 7 is 1, and the smallest integer by -1 gives 0 without reaching the %
    // operator.
    const struct {
        const char* what;
        Bytes tree;
        double expected;
    } rows[] = {
        {"sum", op("Sum", c(1.5), c(2)), 3.5},
        {"difference", op("Difference", c(1), c(3)), -2},
        {"product", op("Product", c(-2), c(2.5)), -5},
        {"quotient", op("Quotient", c(7), c(2)), 3.5},
        {"quotient by zero", inf, HUGE_VAL},
        {"infinity equals itself", op("EQ", inf, inf), 1},
        {"mod", op("Mod", c(7), c(-2)), 1},
        {"mod of a negative", op("Mod", c(-7), c(2)), -1},
        {"mod truncates", op("Mod", c(7.9), c(2.5)), 1},
        {"mod of the smallest int by -1", op("Mod", c(-2147483648.0), c(-1)), 0},
        {"mod beyond 32 bits", op("Mod", c(1e12), c(7)), 2147483647 % 7},
        {"eq", op("EQ", c(2), c(2)), 1},
        {"ne", op("NE", c(2), c(2)), 0},
        {"lt", op("LT", c(1), c(2)), 1},
        {"le", op("LE", c(2), c(2)), 1},
        {"gt", op("GT", c(1), c(2)), 0},
        {"ge", op("GE", c(2), c(3)), 0},
        {"NaN eq", op("EQ", nan, nan), 0},
        {"NaN ne", op("NE", nan, c(1)), 1},
        {"NaN lt", op("LT", nan, c(1)), 0},
        {"NaN ge", op("GE", nan, c(1)), 0},
        {"and", op("And", c(2), c(-1)), 1},
        {"and with zero", op("And", c(0), c(1)), 0},
        {"and of NaN", op("And", nan, c(1)), 1},
        {"or", op("Or", c(0), c(0)), 0},
        {"or with one", op("Or", c(0), c(0.5)), 1},
        {"all-ones exponent reads as infinity", c(NAN), HUGE_VAL},
        {"nested", op("Sum", op("Product", c(2), c(3)), op("Mod", c(10), c(4))), 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Exact comparison works because these results have no rounding error. A NaN result could
        // not be a row here, since it would not equal its expected value.
        EXPECT_EQ(valueOf(row.tree), row.expected);
    }
}

TEST(ExprTest, ModByZeroDoesNotTrap)
{
    // The divisor 0.5 truncates to 0, and an integer division by that would trap; Mod returns NaN
    // instead.
    EXPECT_TRUE(std::isnan(valueOf(op("Mod", c(5), c(0.5)))));
    // A NaN on the left is caught before truncation. Only the evaluation is exercised here; its
    // value is not compared.
    EXPECT_NO_FATAL_FAILURE(valueOf(op("Mod", op("Quotient", c(0), c(0)), c(3))));
}

TEST(ExprTest, ExpressionRecords)
{
    // A record without a value tree is valid: it evaluates to 1.0 and, having no text either,
    // counts as empty.
    ExprRead none = readExpr(expression(1, "", {}));
    EXPECT_FALSE(none.failed);
    EXPECT_EQ(none.expr->getExpr(), nullptr);
    EXPECT_TRUE(none.expr->isEmpty());
    EXPECT_EQ(none.expr->getValue(), 1.0);
    EXPECT_TRUE(none.expr->getIsValid());

    // Text alone makes the expression non-empty, although there is still no tree to evaluate.
    ExprRead textOnly = readExpr(expression(1, "count > 2", {}));
    EXPECT_FALSE(textOnly.expr->isEmpty());
    EXPECT_STREQ(textOnly.expr->getStrExpr(), "count > 2");

    // The version is checked before anything else, so the error names Expr::readExternal and not a
    // value reader.
    ExprRead v2 = readExpr(expression(2, "x", c(1)));
    EXPECT_EQ(v2.error, "Expr::readExternal");
    EXPECT_EQ(v2.next, sentinel);
}

TEST(ExprTest, ValueRecordRejections)
{
    // The first four rows fail in Value::readFrom for different reasons: nothing after the prefix,
    // a different prefix of full length, wrong case and an unknown operator. The last shows that
    // an operand's error comes out through the operator that holds it.
    const struct {
        const char* what;
        Bytes value;
        const char* error;
    } rows[] = {
        {"prefix alone", DataOut().writeUTF("tessel.expr.op.").data(), "Value::readFrom"},
        {"other package", DataOut().writeUTF("tessel.expr.xx.Sum").data(), "Value::readFrom"},
        {"operator in lower case", DataOut().writeUTF("tessel.expr.op.sum").data(), "Value::readFrom"},
        {"unary operator", DataOut().writeUTF("tessel.expr.op.Negate").data(), "Value::readFrom"},
        {"variable version 2", variable("$$", 2), "Variable::readExternal"},
        {"bad right operand", op("Sum", c(1), DataOut().writeUTF("tessel.expr.op.Foo").data()), "Value::readFrom"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ExprRead r = readExpr(expression(1, "t", row.value));
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.error, row.error);
        // After a rejection, too, the next integer must be the sentinel.
        EXPECT_EQ(r.next, sentinel);
    }
}

TEST(ExprTest, BaseValueRecordAcceptsVersionOneOnly)
{
    // Inherits readExternal unchanged, which makes the base record reachable; the real value
    // classes override it.
    struct Plain : Value {
        double getValue() override { return 0; }
        void accept(ExprVisitor*) override { }
    };
    for (int version : {1, 2}) {
        Bytes b = DataOut().writeVersion(version).data();
        // A fresh input for each version, so the failure of one cannot show up in the other.
        DataInput in;
        in.openMemory(b.data(), b.size());
        Plain().readExternal(in);
        EXPECT_EQ(in.hasFailed(), version != 1);
        EXPECT_EQ(in.getErrorText(), version == 1 ? "" : "Value::readExternal");
    }
    // Capturing has to start before print(), which writes straight to stdout.
    testing::internal::CaptureStdout();
    Constant(1).print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "NYI");
}

// Records the order in which the adaptor meets values.
class OrderRecorder : public ExprVisitorAdaptor {
public:
    std::string order;
    using ExprVisitorAdaptor::visit;
    void action(Value* v) override
    {
        // Variables add their name, constants their value cut to an integer, and whatever is left
        // must be an operator.
        if (auto* var = dynamic_cast<Variable*>(v))
            order += var->getName();
        else if (dynamic_cast<Constant*>(v))
            order += std::to_string(static_cast<int>(v->getValue()));
        else
            order += "op";
        order += ' ';
    }
};

TEST(ExprTest, VisitorsWalkInPreOrderLeftToRight)
{
    // The tree is (a * 2) + ($$ mod $$). Sum and Product are met first, then a and 2, then Mod and
    // its two variables, which gives the order expected below.
    ExprRead r = readExpr(
        expression(1, "", op("Sum", op("Product", variable("a"), c(2)), op("Mod", variable("$$"), variable("$$")))));
    OrderRecorder recorder;
    r.expr->accept(&recorder);
    EXPECT_EQ(recorder.order, "op op a 2 op $$ $$ ");

    std::vector<Variable*> found;
    VariableFinder finder(&found);
    r.expr->accept(&finder);
    // ASSERT, because the lines below index the vector.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_STREQ(found[0]->getName(), "a");
    EXPECT_STREQ(found[1]->getName(), "$$");
    EXPECT_STREQ(found[2]->getName(), "$$");
    // Two uses of one name are two objects, so setting a variable means setting each occurrence.
    EXPECT_NE(found[1], found[2]);

    // The pointers lead into the tree itself, so the new values take part in the evaluation: 3 * 2
    // + 7 % 4 = 6 + 3 = 9.
    found[0]->setValue(3);
    found[1]->setValue(7);
    found[2]->setValue(4);
    EXPECT_EQ(r.expr->getValue(), 3 * 2 + 7 % 4);
}

}  // namespace
