// The natives of SE that make, tag, strip, copy, query and print symbolic values.
#include "KvTestSupport.h"

#include <optional>

namespace {

using SymbolicValues = KvNativesTest;

// Each case runs natives of the symbolic machine against an operand stack and checks what they
// leave behind. It pushes values with pushInt or pushRef, optionally paired with an expression,
// calls se() with a native's name in its JNI spelling, then reads the concrete word and the
// expression of slot 0. Setting slots.top back to 0 between steps makes slot 0 the result again.
// Cases about calls into the machine compare standin::log(), and cases about printed text capture
// stdout or stderr around the native.
TEST_F(SymbolicValues, StripLeavesAConcreteValueThatIsNotSymbolic)
{
    pushInt(&slots, 5, symbolic(5, 5, "v"));
    se("strip__I");
    EXPECT_EQ(slots.load_int(0), 5);
    EXPECT_EQ(slots.expr(0), nullptr);
    // The stripped value is still on the stack, so isSymbolic takes it as its argument and puts
    // the answer in the same slot; top therefore stays 1.
    se("isSymbolic__I");
    EXPECT_EQ(slots.top, 1);
    EXPECT_EQ(slots.load_int(0), 0);

    slots.top = 0;
    pushInt(&slots, 5, symbolic(5, 5, "v"));
    se("isSymbolic__I");
    EXPECT_EQ(slots.load_int(0), 1);
}

// Two effects are checked apart: the slot loses its expression, and the object itself gets one
// dropSymbolic call, seen in the log. The reference stays in place.
TEST_F(SymbolicValues, StripOfAnObjectDropsItsSymbolicState)
{
    Object* o = string("o");
    pushRef(&slots, o, NODE_nonnull);
    se("strip__Ljava_lang_Object_2");
    EXPECT_EQ(slots.load_ref(0), o);
    EXPECT_EQ(slots.expr(0), nullptr);
    EXPECT_EQ(standin::log(), std::vector<std::string>{"Object::dropSymbolic(\"o\")"});
}

TEST_F(SymbolicValues, NodeNullIsANullReferenceThatReadsBackAsSymbolic)
{
    se("NODE_1null");
    EXPECT_EQ(slots.load_ref(0), nullptr);
    EXPECT_EQ(slots.expr(0), NODE_null);
    // In JNI names _1 stands for an underscore, so this calls is_NODE_null. It replaces the tagged
    // null pushed above with the answer.
    se("is_1NODE_1null");
    EXPECT_EQ(slots.load_int(0), 1);

    slots.top = 0;
    se("NODE_1nonnull");
    se("hasSymbolicSlot");
    EXPECT_EQ(slots.load_int(0), 1);

    slots.top = 0;
    se("NODE_1nonnull");
    se("is_1NODE_1null");
    EXPECT_EQ(slots.load_int(0), 0);
}

TEST_F(SymbolicValues, CopySymbolicSlotAttachesTheSecondExpressionOnlyUnderSymbolicExecution)
{
    Object* x = string("x");
    // Both settings of the global flag run on the same operands; the order 1, 0 leaves flag_symb
    // at 0 when the loop ends.
    for (int symb : {1, 0}) {
        SCOPED_TRACE(symb);
        flag_symb = symb;
        slots.top = 0;
        pushRef(&slots, x, nullptr);
        pushRef(&slots, string("y"), NODE_nonnull);
        // The result keeps the reference of the lower operand x and takes only the expression of
        // the upper one, y; with the flag at 0 the expression is dropped as well.
        se("copySymbolicSlot");
        EXPECT_EQ(slots.top, 1);
        EXPECT_EQ(slots.load_ref(0), x);
        EXPECT_EQ(slots.expr(0), symb ? NODE_nonnull : nullptr);
    }
}

// The table pins the value range of each maker. The "positive" one includes 0 while the "negative"
// one ends at -1, so the two together cover every int without overlap.
TEST_F(SymbolicValues, MakersPushSymbolicValues)
{
    struct Row {
        const char* native;
        const char* shows;
    } rows[] = {
        {"make_1int_1positive", "sym[0..+inf]"},
        {"make_1int_1negative", "sym[-inf..-1]"},
        {"make_1int", "sym[-inf..+inf]"},
        {"make_1char", "sym[0..65535]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.native);
        slots.top = 0;
        se(row.native);
        // ASSERT ends the test here, because the lines below would otherwise dereference a missing
        // expression.
        ASSERT_EQ(slots.top, 1);
        ASSERT_NE(slots.expr(0), nullptr);
        EXPECT_STREQ(slots.expr(0)->shows(), row.shows);
    }
}

// The operand 42 comes back twice: as the concrete word of the slot and as the specific value
// stored in the expression.
TEST_F(SymbolicValues, MakeIntSpecificPushesTheSpecificValue)
{
    pushInt(&slots, 42);
    se("make_1int_1specific");
    EXPECT_EQ(slots.load_int(0), 42);
    auto* e = static_cast<ExprSymbolicInt*>(slots.expr(0));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getSpecific(), 42);
}

TEST_F(SymbolicValues, MakeObjectFindsTheClassThroughTheCallersLoader)
{
    pushRef(&slots, string("p/Point"));
    se("make_1Object");
    ASSERT_NE(slots.expr(0), nullptr);
    EXPECT_EQ(slots.expr(0)->code(), ExprSymbolicObject::CLASS_CODE);
    EXPECT_EQ(slots.load_ref(0), nullptr);
    // The order of the log matters: the name is resolved to a class first, and the symbolic object
    // is then made from that class. The slot itself holds a null reference, so the object exists
    // only as an expression.
    EXPECT_EQ(standin::log(),
              (std::vector<std::string>{"findClass(\"p/Point\", app, 1)", "ExprSymbolic::make(class p/Point)"}));
}

TEST_F(SymbolicValues, VariableNamesGoToSymbolicVariablesOnly)
{
    ExprSymbolicInt* v = symbolic(0, 3, "v");
    // symbolic() has already named the variable "v"; clearing the name returns it to the unnamed
    // state before the native sets "count".
    v->variableName = nullptr;
    pushInt(&slots, 1, v);
    pushRef(&slots, string("count"));
    se("setVariableName__ILjava_lang_String_2");
    EXPECT_EQ(slots.top, 0);
    EXPECT_STREQ(v->showsVariable(), "count");

    auto* w = new ExprSymbolicObject(standin::machineClass("p/Point"));
    pushRef(&slots, nullptr, w);
    // A null name is accepted and marks the variable as unknown, which showsVariable() prints as
    // "?".
    pushRef(&slots, nullptr);
    se("setVariableName__Ljava_lang_Object_2Ljava_lang_String_2");
    EXPECT_STREQ(w->showsVariable(), "?");

    // A constant is not an ExprSymbolic and has no variable name to set, so here only the native's
    // result of 0 is checked.
    auto* c = new ExprConstantInt(3);
    pushInt(&slots, 3, c);
    pushRef(&slots, string("ignored"));
    EXPECT_EQ(se("setVariableName__ILjava_lang_String_2"), 0);
}

TEST_F(SymbolicValues, QueriesOfTheExpression)
{
    auto* set = new ExprSetInt(NODE_TypeInt, NODE_Expr_MINF_int, NODE_Expr_PINF_int);
    // A non-zero word1 takes zero out of the interval, which turns [-inf..+inf] into "any but
    // zero".
    set->word1 = 1;
    struct Row {
        const char* native;
        Expr* e;
        jint pushed;
    } rows[] = {
        {"is_1ExprConstantInt", new ExprConstantInt(3), 1},
        {"is_1ExprConstantInt", symbolic(0, 1, "b"), 0},
        {"is_1ExprConstantInt", nullptr, 0},
        {"isAnyButZero", set, 1},
        {"isAnyButZero", NODE_Expr_ANY_int, 0},
        {"isAnyButZero", symbolic(0, 1, "b"), 0},
        {"_1int", symbolic(4, 9, "b"), 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.native);
        slots.top = 0;
        // The concrete 77 matches no expected result, so a native that left its operand in place
        // would fail. The _int row must take 4, the low end of [4..9], from the expression.
        pushInt(&slots, 77, row.e);
        se(row.native);
        ASSERT_EQ(slots.top, 1);
        EXPECT_EQ(slots.load_int(0), row.pushed);
        // The answers are plain ints: the expression of the operand must not stay on the slot that
        // is reused for the result.
        EXPECT_EQ(slots.expr(0), nullptr);
    }
}

TEST_F(SymbolicValues, AnyButZeroOfASetThatIsNotAnIntegerSetIsReportedAndFalse)
{
    auto* javaSet = new ExprSetJavaInt(NODE_TypeInt, nullptr);
    // ExprSetJavaInt derives from ExprSet but not from ExprSetInt, so it passes the general set
    // test and yet has no interval to examine.
    EXPECT_TRUE(javaSet->instanceof (ExprSet::CLASS_CODE));
    // The optional lets development mode end at reset(), before the expectations run, instead of
    // at the end of the scope.
    std::optional<DevelopmentMode> development(std::in_place);
    pushInt(&slots, 0, javaSet);
    testing::internal::CaptureStderr();
    se("isAnyButZero");
    std::string err = testing::internal::GetCapturedStderr();
    development.reset();
    EXPECT_EQ(err, "--> NYI (ExprSetJavaInt) at [SE.cpp:134]\n");
    EXPECT_EQ(slots.load_int(0), 0);
}

TEST_F(SymbolicValues, FixAndNonnullComponentsWorkOnTheExpression)
{
    ExprSymbolicInt* v = symbolic(3, 8, "v");
    pushInt(&slots, 3, v);
    se("fix");
    EXPECT_EQ(slots.load_int(0), 3);
    EXPECT_EQ(slots.expr(0), nullptr);
    // fix narrows the variable itself from [3..8] to its concrete value 3, besides taking the
    // expression off the slot.
    EXPECT_STREQ(v->shows(), "v[3..3]");

    slots.top = 0;
    auto* array = new ExprSymbolicArray(standin::machineClass("[Lp/Point;"));
    pushRef(&slots, nullptr, array);
    se("setNonnullSymbolicComponents");
    // Bit 0 of flags records that the components are non-null; the array operand is popped and
    // nothing is pushed.
    EXPECT_EQ(array->flags & 1, 1);
    EXPECT_EQ(slots.top, 0);
}

TEST_F(SymbolicValues, StringValueIsTheValueFieldWithItsExpression)
{
    String* s = string("abc");
    Field* value = standin::machineClass("java/lang/String")->findField("value", "[C");
    // The expression is put on the field and not on the pushed string, so finding it on the result
    // shows that it came from the field.
    s->fields->setExpr(value->index, NODE_nonnull);
    pushRef(&slots, s);
    se("getStringValue");
    EXPECT_EQ(slots.load_ref(0), s->fields->load_ref(value->index));
    EXPECT_EQ(slots.expr(0), NODE_nonnull);

    slots.top = 0;
    pushRef(&slots, nullptr);
    se("getStringValue");
    EXPECT_EQ(slots.load_ref(0), nullptr);
}

TEST_F(SymbolicValues, StringTokenizerStrTakesTheReferenceOfASymbolicField)
{
    Class* tokenizer = standin::machineClass("java/util/StringTokenizer");
    // The field is added only when the class lacks it, so a class that already has str does not
    // get a second one.
    if (!tokenizer->findField("str", nullptr))
        tokenizer->addField("str", "Ljava/lang/String;");
    Field* str = tokenizer->findField("str", nullptr);
    auto* t = new Object(tokenizer);
    String* text = string("a b");
    auto* e = new ExprConstantRef(text);
    // Only the expression of the field is set, not its reference. The native has to take the
    // reference from the expression, store it in the field and push it with the same expression.
    t->fields->setExpr(str->index, e);
    pushRef(&slots, t);
    se("getStringTokenizerStr");
    EXPECT_EQ(slots.load_ref(0), text);
    EXPECT_EQ(t->fields->load_ref(str->index), text);
    EXPECT_EQ(slots.expr(0), e);

    slots.top = 0;
    std::optional<DevelopmentMode> development(std::in_place);
    // A class without a str field is reported by name, and a null is still pushed so that the
    // stack keeps its one result.
    pushRef(&slots, new Object(standin::machineClass("p/NoStr")));
    testing::internal::CaptureStderr();
    se("getStringTokenizerStr");
    std::string err = testing::internal::GetCapturedStderr();
    development.reset();
    EXPECT_EQ(err, "--> NYI (p/NoStr) at [SE.cpp:1078]\n");
    EXPECT_EQ(slots.top, 1);
    EXPECT_EQ(slots.load_ref(0), nullptr);
}

TEST_F(SymbolicValues, SymbolicObjectIsOneWhoseCoreFieldIsNull)
{
    Class* proxy = standin::machineClass("p/Proxy");
    if (!proxy->findField("_core", nullptr))
        proxy->addField("_core", "Ljava/lang/Object;");
    struct Row {
        Object* o;
        jint pushed;
    } rows[] = {
        {new Object(proxy), 1},
        {new Object(standin::machineClass("p/Plain")), 0},
        {nullptr, 0},
    };
    auto* withCore = new Object(proxy);
    // Index 0 is used for _core, which holds only while it is the first instance field of p/Proxy.
    withCore->fields->store_ref(0, string("core"));
    Row rowWithCore{withCore, 0};
    for (const Row& row : {rows[0], rows[1], rows[2], rowWithCore}) {
        slots.top = 0;
        pushRef(&slots, row.o);
        se("isSymbolicObject");
        EXPECT_EQ(slots.load_int(0), row.pushed);
    }
}

TEST_F(SymbolicValues, ShowPrintsValueExpressionAndVariable)
{
    pushInt(&slots, 5, symbolic(5, 5, "n"));
    testing::internal::CaptureStdout();
    se("show__I");
    pushInt(&slots, 6);
    se("show__I");
    pushInt(&slots, 1, symbolic(1, 1, "b"));
    se("show__Z");
    std::string out = testing::internal::GetCapturedStdout();
    std::string line(79, '-');
    // show__I prints value, expression and variable between bars, or the value alone when there is
    // no expression. show__Z leaves the variable out and frames its output with rules of 79
    // dashes.
    EXPECT_EQ(out,
              "slot_I = [5|n[5..5]|n]\nslot_I = [6]\n" + line + "\nSymbolic.show ():\n[1|b[1..1]]\n" + line + "\n");
    EXPECT_EQ(slots.top, 0);
}

TEST_F(SymbolicValues, ShowOfAnObjectPrintsObjectAndSlot)
{
    // Both the reference and its expression are null, and each is printed as 0x0.
    pushRef(&slots, nullptr);
    testing::internal::CaptureStdout();
    se("show__Ljava_lang_Object_2");
    std::string out = testing::internal::GetCapturedStdout();
    std::string line(79, '-');
    EXPECT_EQ(out, line + "\n0x0\nsymbolic_slot = 0x0\n" + line + "\n");
}

TEST_F(SymbolicValues, SetSymbolicSlotTagsTheValueWithASetOverTheJavaObject)
{
    Object* set = string("set");
    pushInt(&slots, 4);
    // The Java set is pushed above the value it describes; the value stays in slot 0 and the set
    // ends up inside the expression.
    pushRef(&slots, set);
    se("setSymbolicSlot_1int");
    EXPECT_EQ(slots.load_int(0), 4);
    auto* e = static_cast<ExprSetJavaInt*>(slots.expr(0));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->code(), ExprSetJavaInt::CLASS_CODE);
    EXPECT_EQ(e->set, set);
    EXPECT_EQ(e->type, NODE_TypeInt);

    slots.top = 0;
    pushRef(&slots, string("v"));
    pushRef(&slots, set);
    se("setSymbolicSlot_1Object");
    auto* o = static_cast<ExprSetJavaObject*>(slots.expr(0));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->type, NODE_TypeRef);
}

TEST_F(SymbolicValues, AnEmptyOrFullOperandStackIsReportedNotReadOrWritten)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(se("strip__I"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: operand stack underflow\n");
    EXPECT_EQ(slots.top, 0);

    // Setting top to size makes the stack full without pushing anything, so the next push must be
    // refused.
    slots.top = slots.size;
    testing::internal::CaptureStderr();
    se("NODE_1null");
    se("make_1int");
    // Each of the three natives reports its own overflow once, hence the message three times, and
    // top must not move.
    host.stack("kovra_KV_makeLong", &slots);
    std::string overflow = "ERROR: operand stack overflow\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), overflow + overflow + overflow);
    EXPECT_EQ(slots.top, slots.size);
}

}  // namespace
