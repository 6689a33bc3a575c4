// The test-input API of kovra.KV, its exported KV:: entry points and the natives of kovra.WBStub.
#include "KvTestSupport.h"

#include <cstring>

namespace {

class TestInputs : public KvNativesTest {
protected:
    // Overloaded natives need their JNI signature suffix in the name, such as makeInt__II for the
    // form with two ints. The returned jint is the native's own C result, separate from what it
    // pushes.
    jint kv(const std::string& name) { return host.stack("kovra_KV_" + name, &slots); }
};

TEST_F(TestInputs, TheTwentyOneEntryPointsAreExported)
{
    const char* names[] = {"makePureWBStub_fromString",
                           "solveNonnull",
                           "makeIntSet",
                           "solveIntLb",
                           "solveIntUb",
                           "makeIntLb",
                           "makeIntUb",
                           "makeInt",
                           "makeBoolean",
                           "makeByte",
                           "makeShort",
                           "makeChar",
                           "makeLong",
                           "makeFloat",
                           "makeDouble",
                           "makeObject",
                           "getStubObject",
                           "makeObjectArray",
                           "makePureWBStub",
                           "makeStubObject",
                           "setDoNotGenerateCastExceptions"};
    for (const char* name : names) {
        // Builds the Itanium C++ name of KV::name(Slots*). The number is the length of the name:
        // makeInt has 7 letters and gives _ZN2KV7makeIntEP5Slots. The return type is not part of
        // such a name, so this check does not cover it.
        std::string mangled = "_ZN2KV" + std::to_string(std::strlen(name)) + name + "EP5Slots";
        EXPECT_NE(host.symbol(mangled), nullptr) << name;
    }
}

TEST_F(TestInputs, MakeIntOfBoundsMakesThatInterval)
{
    pushInt(&slots, 1);
    pushInt(&slots, 5);
    kv("makeInt__II");
    ASSERT_EQ(slots.top, 1);
    auto* e = static_cast<ExprSymbolicInt*>(slots.expr(0));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->lower, 1);
    EXPECT_EQ(e->upper, 5);
    // Besides the expression, the slot carries a concrete int, here 1, the lower bound of [1, 5].
    EXPECT_EQ(slots.load_int(0), 1);

    slots.top = 0;
    pushInt(&slots, -3);
    pushInt(&slots, 3);
    // Goes through the exported C++ entry point instead of the JNI name; both forms take the same
    // operand stack.
    host.entry("makeIntSet", &slots);
    EXPECT_STREQ(slots.expr(0)->shows(), "sym[-3..3]");
}

TEST_F(TestInputs, SymbolicPrimitivesByArrayTypeCode)
{
    // The number in each logged call is the JVM's newarray type code: 4 boolean, 7 double, 8 byte,
    // 9 short, 10 int. It selects the value range, so code 8 has to show -128..127.
    struct Row {
        const char* entry;
        const char* logged;
        const char* shows;
    } rows[] = {
        {"makeInt", "ExprSymbolic::make(10)", "sym[-inf..+inf]"},
        {"makeBoolean", "ExprSymbolic::make(4)", "sym[0..1]"},
        {"makeByte", "ExprSymbolic::make(8)", "sym[-128..127]"},
        {"makeShort", "ExprSymbolic::make(9)", "sym[-32768..32767]"},
        {"makeDouble", "ExprSymbolic::make(7)", "sym[-inf..+inf]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        // The log is compared as a whole below, so the previous row's entry must be gone.
        standin::reset();
        slots.top = 0;
        EXPECT_EQ(host.entry(row.entry, &slots), 0);
        ASSERT_EQ(slots.top, 1);
        EXPECT_STREQ(slots.expr(0)->shows(), row.shows);
        EXPECT_EQ(standin::log(), std::vector<std::string>{row.logged});
    }
}

TEST_F(TestInputs, MakeLongIsTwoConcreteSlots)
{
    // Plants stale expressions in both slots first. Without them the null checks below would pass
    // even if makeLong left the expression half of its slots untouched.
    slots.allocate_symb();
    slots.symb[0] = slots.symb[1] = NODE_null;
    kv("makeLong");
    EXPECT_EQ(slots.top, 2);
    EXPECT_EQ(slots.load_long(0), 0);
    EXPECT_EQ(slots.expr(0), nullptr);
    EXPECT_EQ(slots.expr(1), nullptr);
    // Looks at the top slot, the second half of the long, and puts its answer in the same place; 0
    // means not symbolic.
    se("isSymbolic__I");
    EXPECT_EQ(slots.load_int(1), 0);

    slots.top = 0;
    kv("makeFloat");
    EXPECT_EQ(slots.top, 1);
    EXPECT_EQ(slots.load_float(0), 0.0f);
}

TEST_F(TestInputs, MakeObjectArrayMarksComponentsNonNullUnlessNullElementsAreAllowed)
{
    for (jint nullElements : {0, 1}) {
        SCOPED_TRACE(nullElements);
        standin::reset();
        slots.top = 0;
        pushRef(&slots, string("[Lp/Point;"));
        pushInt(&slots, nullElements);
        kv("makeObjectArray");
        ASSERT_EQ(slots.top, 1);
        Expr* e = slots.expr(0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->code(), ExprSymbolicArray::CLASS_CODE);
        // Bit 0 of flags is the inverse of the argument: nullElements 0 sets it, nullElements 1
        // leaves it clear.
        EXPECT_EQ(e->flags & 1, nullElements ? 0 : 1);
        // Compares just the first entry, so calls logged after the class lookup do not matter
        // here.
        EXPECT_EQ(standin::log().front(), "findClass(\"[Lp/Point;\", app, 1)");
    }
}

TEST_F(TestInputs, BoundsRestrictNewAndExistingIntegers)
{
    pushInt(&slots, 3);
    kv("makeIntLb");
    EXPECT_STREQ(slots.expr(0)->shows(), "sym[3..+inf]");
    slots.top = 0;
    pushInt(&slots, -2);
    kv("makeIntUb");
    EXPECT_STREQ(slots.expr(0)->shows(), "sym[-inf..-2]");

    // One expression object is pushed again and again below. Each successful solve narrows that
    // object itself: 0..9 becomes 4..9 with the lower bound 4, then 4..6 with the upper bound 6.
    ExprSymbolicInt* x = symbolic(0, 9, "x");
    slots.top = 0;
    pushInt(&slots, 0, x);
    pushInt(&slots, 4);
    EXPECT_EQ(kv("solveIntLb"), 1);
    // Both arguments are popped and nothing is pushed; the answer is the returned jint.
    EXPECT_EQ(slots.top, 0);
    pushInt(&slots, 0, x);
    pushInt(&slots, 6);
    EXPECT_EQ(kv("solveIntUb"), 1);
    EXPECT_STREQ(x->shows(), "x[4..6]");
    // x is at most 6 by now, so the lower bound 7 leaves no value and the answer is 0.
    pushInt(&slots, 0, x);
    pushInt(&slots, 7);
    EXPECT_EQ(kv("solveIntLb"), 0);

    // Without an expression the concrete value decides: 5 is not at least 6, so the answer is 0.
    slots.top = 0;
    pushInt(&slots, 5);
    pushInt(&slots, 6);
    EXPECT_EQ(kv("solveIntLb"), 0);
}

TEST_F(TestInputs, SolveNonnullByKindOfExpression)
{
    Class* point = standin::machineClass("p/Point");
    // An expression takes precedence over the concrete reference: the two symbolic rows carry a
    // null object and still give 1, after asking the machine. A concrete null and NODE_null give
    // 0, and a concrete object gives 1, without a machine call.
    struct Row {
        Object* o;
        Expr* e;
        jint pushed;
        const char* logged;
    } rows[] = {
        {nullptr, nullptr, 0, nullptr},
        {string("s"), nullptr, 1, nullptr},
        {nullptr, new ExprSymbolicObject(point), 1, "ExprSymbolicObject::solveNonnull(sym(class p/Point))"},
        {nullptr, new ExprSymbolicArray(standin::machineClass("[I")), 1,
         "ExprSymbolicArray::solveNonnullArray(sym(class [I))"},
        {nullptr, NODE_null, 0, nullptr},
    };
    for (const Row& row : rows) {
        standin::reset();
        slots.top = 0;
        pushRef(&slots, row.o, row.e);
        kv("solveNonnull");
        ASSERT_EQ(slots.top, 1);
        EXPECT_EQ(slots.load_int(0), row.pushed);
        // A null in the logged column stands for an empty log.
        EXPECT_EQ(standin::log(), row.logged ? std::vector<std::string>{row.logged} : std::vector<std::string>{});
    }
}

TEST_F(TestInputs, StubsAndMachineCalls)
{
    Class* point = standin::machineClass("p/Point");
    pushRef(&slots, point);
    kv("makePureWBStub__Ljava_lang_Class_2");
    auto* stub = slots.load_ref(0);
    ASSERT_NE(stub, nullptr);
    EXPECT_EQ(stub->clazz, point);
    EXPECT_EQ(slots.expr(0), nullptr);

    // The stub made from the class name stays in slot 0 for the rest of the test. The later
    // natives pop their own arguments and push nothing, which is why top is 1 at the end.
    slots.top = 0;
    pushRef(&slots, string("p/Point"));
    kv("makePureWBStub__Ljava_lang_String_2");
    standin::script("Object::setDoNotGenerateCastExceptions", 5);
    pushRef(&slots, stub);
    EXPECT_EQ(kv("setDoNotGenerateCastExceptions"), 5);
    // Pushed as message, condition, object, but logged by ETC::assert0 with the condition first.
    pushRef(&slots, string("why"));
    pushInt(&slots, 0);
    pushRef(&slots, nullptr);
    kv("assert");
    pushRef(&slots, point);
    pushRef(&slots, string("bad"));
    kv("throwExceptionWM");
    pushRef(&slots, string("evt"));
    kv("addEvent");
    kv("endTestCase");
    EXPECT_EQ(slots.top, 1);

    std::vector<std::string> expected = {
        "new PureWBStubObject(class p/Point)",   "findClass(\"p/Point\", app, 1)",
        "new PureWBStubObject(class p/Point)",   "Object::setDoNotGenerateCastExceptions(stub)",
        "ETC::assert0(0, \"why\", null)",        "Stubs::throwException(class p/Point, slots, test, \"bad\")",
        "ModulePathCall::addUserEvent(\"evt\")", "ETC::endTestCase(0)",
    };
    EXPECT_EQ(standin::log(), expected);
}

TEST_F(TestInputs, InternalErrorAndFnyiAreReportedAtTheBoundary)
{
    // The percent sign shows that the message is printed as text and not used as a format string.
    pushRef(&slots, string("100% broken"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(kv("internalError"), 0);
    EXPECT_EQ(kv("FNYI"), 0);
    // The reported position is part of the expected text, so it has to change together with the
    // position that FNYI reports.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: 100% broken\n--> FNYI at [KV.cpp:309]\n");
}

TEST_F(TestInputs, PrintlnWritesTheTextAndALineEnd)
{
    pushRef(&slots, string("hello %d"));
    testing::internal::CaptureStdout();
    kv("println");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "hello %d\n");
}

TEST_F(TestInputs, WBStubNativesReadTheStubbedObject)
{
    Class* point = standin::machineClass("p/Point");
    auto* stubbed = new Object(point);
    // Set on the stubbed object and not on the stub, so a true answer shows that the native
    // followed stub->stubbed.
    stubbed->explicitCtor = true;
    auto* stub = new PureWBStubObject(point);
    stub->stubbed = stubbed;
    EXPECT_EQ(host.jni<jboolean>("kovra_WBStub_explicitCtorUsed", objectRef(stub)), JNI_TRUE);
    EXPECT_EQ(host.jni<jobject>("kovra_WBStub_getStubbedObject", objectRef(stub)), objectRef(stubbed));
    // A static native, so a null class reference takes the place of the receiver and the object is
    // an ordinary argument.
    host.jni<void>("kovra_WBStub_setDoNotUseStubs", classRef(nullptr), objectRef(stubbed), jboolean(1));
    EXPECT_TRUE(standin::logged("Object::setDoNotUseStubs(p/Point, 1)"));
}

}  // namespace
