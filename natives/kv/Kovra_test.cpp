// The natives of Kovra (generated test code) and SC (symbolic calls).
#include "KvTestSupport.h"

namespace {

// Plays the part of generated test code: it pushes arguments as that code would, calls natives of
// Kovra and SC, and checks the stack, the returned jint and the machine's log. Machine results are
// scripted beforehand, with pointers passed as integers. A scripted answer serves a single call,
// and an unscripted call that yields an object gives null, which several tests use for the failure
// case. Threads, frames and methods made as locals are handed to the machine by address, so they
// have to be detached before the test ends.
class TestCode : public KvNativesTest {
protected:
    jint kovra(const std::string& name) { return host.stack("COM_velmoria_kovra_Kovra_" + name, &slots); }
    jint sc(const std::string& name) { return host.stack("COM_velmoria_kovra_SC_" + name, &slots); }

    // Pushes class, method name, signature, target and arguments, the order that the invk natives
    // unwind from the top. Target and arguments are null.
    void pushInvocation(const char* sig)
    {
        pushRef(&slots, string("p/Calc"));
        pushRef(&slots, string("run"));
        pushRef(&slots, string(sig));
        pushRef(&slots, nullptr);
        pushRef(&slots, nullptr);
    }
};

TEST_F(TestCode, InvocationCopiesAsManySlotsAsTheReturnTypeTakes)
{
    // The long fills slots 0 and 1, and slot 0 also carries an expression, so a copy has to bring
    // over both values and expressions.
    Slots result(4);
    result.store_long(0, 0x123456789LL);
    result.setExpr(0, NODE_nonnull);
    struct Row {
        const char* native;
        const char* sig;
        int slots;
        jint returned;
    } rows[] = {
        {"invkV", "()V", 0, 0},
        {"invkI", "(I)I", 1, 0},
        {"invkJ", "()J", 2, 0},
        {"invkD", "(D)D", 2, 0},
        {"invkO", "()Ljava/lang/Object;", 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.native);
        standin::reset();
        standin::script("Module::invkMethod", reinterpret_cast<intptr_t>(&result));
        slots.top = 0;
        // An unrelated slot below the arguments. The result has to start at slot 1, directly above
        // it, so top ends at 1 plus the slots of the return type.
        pushRef(&slots, string("below"));
        pushInvocation(row.sig);
        EXPECT_EQ(kovra(row.native), row.returned);
        ASSERT_EQ(slots.top, 1 + row.slots);
        for (int i = 0; i < row.slots; ++i) {
            EXPECT_EQ(slots.value[1 + i], result.value[i]);
            EXPECT_EQ(slots.expr(1 + i), result.expr(i));
        }
        EXPECT_EQ(standin::log(), std::vector<std::string>{"Module::invkMethod(\"p/Calc\", \"run\", \"" +
                                                           std::string(row.sig) + "\", null, null)"});
    }
    // Keeps that lower slot and drops the last row's result. The value needs more than 32 bits, so
    // it reads back correctly only if both slots of the long were copied.
    slots.top = 1;
    standin::script("Module::invkMethod", reinterpret_cast<intptr_t>(&result));
    pushInvocation("()J");
    kovra("invkJ");
    EXPECT_EQ(slots.load_long(1), 0x123456789LL);
}

TEST_F(TestCode, AnInvocationWithoutResultSlotsIsReported)
{
    pushInvocation("(I)I");
    testing::internal::CaptureStderr();
    EXPECT_EQ(kovra("invkI"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: no result of p/Calc.run(I)I\n");
    EXPECT_EQ(slots.top, 0);
    // A void signature expects no slots, so the same null result is accepted silently.
    pushInvocation("()V");
    EXPECT_EQ(kovra("invkV"), 0);
    EXPECT_EQ(slots.top, 0);
}

TEST_F(TestCode, MakeBooleanIsZeroToOne)
{
    kovra("make_1boolean");
    ASSERT_EQ(slots.top, 1);
    EXPECT_STREQ(slots.expr(0)->shows(), "sym[0..1]");
}

TEST_F(TestCode, MakeThisPushesTheExpressionOfTheSymbolicThis)
{
    auto* self = new Object(standin::machineClass("p/Calc"));
    self->symbolic = new ExprSymbolicObject(self->clazz);
    standin::script("Object::makeSymbolicThis", reinterpret_cast<intptr_t>(self));
    pushRef(&slots, string("p/Calc"));
    kovra("makeThis");
    EXPECT_EQ(slots.top, 1);
    EXPECT_EQ(slots.expr(0), self->symbolic);

    // The second call has no scripted object; the native still pushes one slot, a null without an
    // expression.
    slots.top = 0;
    pushRef(&slots, string("p/Calc"));
    kovra("makeThis");
    EXPECT_EQ(slots.top, 1);
    EXPECT_EQ(slots.load_ref(0), nullptr);
    EXPECT_EQ(slots.expr(0), nullptr);
}

TEST_F(TestCode, SymbolicInputStreamIsTheFieldOrNull)
{
    pushRef(&slots, new Object(standin::machineClass("p/NoStream")));
    kovra("getSInputStream0");
    EXPECT_EQ(slots.top, 1);
    EXPECT_EQ(slots.load_ref(0), nullptr);

    Class* withStream = standin::machineClass("p/WithStream");
    // Adds the field only if the class does not have it yet, so the stream stays in field 0 even
    // when the class is already set up.
    if (!withStream->findField("_symbolic", nullptr))
        withStream->addField("_symbolic", "Ljava/io/InputStream;");
    auto* o = new Object(withStream);
    Object* stream = string("stream");
    // The field starts with an expression only. The native has to turn it into a concrete
    // reference, push that without an expression, and leave it in the field, as the last three
    // checks show.
    o->fields->setExpr(0, new ExprConstantRef(stream));
    slots.top = 0;
    pushRef(&slots, o);
    kovra("getSInputStream0");
    EXPECT_EQ(slots.load_ref(0), stream);
    EXPECT_EQ(slots.expr(0), nullptr);
    EXPECT_EQ(o->fields->load_ref(0), stream);
}

TEST_F(TestCode, EventsAndSpontaneousExceptionsGoToTheMachine)
{
    standin::script("Coverage::containsEvent", 1);
    standin::script("QLA::throwsSpontaneous", 3);
    pushRef(&slots, string("opened"));
    kovra("eventHappened");
    EXPECT_EQ(slots.load_int(0), 1);
    // The answer of eventHappened stays in slot 0. addEvent and throwsSpontaneous pop their
    // arguments and push nothing, so top is still 1 at the end.
    pushRef(&slots, string("closed"));
    kovra("addEvent");
    pushRef(&slots, string("a"));
    pushRef(&slots, string("b"));
    EXPECT_EQ(kovra("throwsSpontaneous"), 3);
    EXPECT_EQ(slots.top, 1);
    std::vector<std::string> expected = {"Coverage::containsEvent(\"opened\")", "Coverage::addEvent(\"closed\")",
                                         "QLA::throwsSpontaneous(\"a\", \"b\")"};
    EXPECT_EQ(standin::log(), expected);
}

TEST_F(TestCode, PreconditionDepthFollowsEnteringAndLeaving)
{
    Thread thread;
    standin::setCurrentThread(&thread);
    auto fn = "COM_velmoria_kovra_Kovra_inPrecondition";
    // Two entries and one exit leave a depth of 1, which a simple on/off flag could not express.
    host.jni<void>(fn, classRef(nullptr), jstring(nullptr), jboolean(1));
    host.jni<void>(fn, classRef(nullptr), jstring(nullptr), jboolean(1));
    host.jni<void>(fn, classRef(nullptr), jstring(nullptr), jboolean(0));
    EXPECT_EQ(thread.preconditionDepth, 1);
    // Detaches the local thread before it goes out of scope. The call that follows also shows that
    // the native accepts having no current thread.
    standin::setCurrentThread(nullptr);
    host.jni<void>(fn, classRef(nullptr), jstring(nullptr), jboolean(1));
}

TEST_F(TestCode, AllocateSCNeedsTheSymbolicCallMark)
{
    // With no marked calling method the native reports the failed condition and still pushes a
    // null, so the stack keeps its expected shape.
    testing::internal::CaptureStderr();
    sc("allocateSC");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "--> ASSERT (the calling method carries the symbolic-call mark) at [SC.cpp:109]\n");
    EXPECT_EQ(slots.top, 1);
    EXPECT_EQ(slots.load_ref(0), nullptr);

    Class* calc = standin::machineClass("p/Calc");
    Method marked(calc, "make", "()V");
    // Both the mark and the class are needed on the method of the current frame; the new object
    // gets its class from symbolicCallClass.
    marked.symbolicCall = true;
    marked.symbolicCallClass = calc;
    Frame frame;
    frame.method = &marked;
    standin::setCurrentFrame(&frame);
    slots.top = 0;
    sc("allocateSC");
    ASSERT_NE(slots.load_ref(0), nullptr);
    EXPECT_EQ(slots.load_ref(0)->clazz, calc);
    EXPECT_EQ(standin::log(), std::vector<std::string>{"Object::make(class p/Calc, 1, 0)"});
    // The machine still refers to the locals frame and marked, so it is reset before they go out
    // of scope.
    standin::resetMachine();
}

TEST_F(TestCode, SymbolicCallsForwardTheOperandStack)
{
    // Scripted twice because two natives reach the same service. invoke hands the 4 on to its
    // caller, while invokeInt drops it and returns 0.
    standin::script("java_SCinvoke", 4);
    standin::script("java_SCinvoke", 4);
    EXPECT_EQ(sc("invoke"), 4);
    EXPECT_EQ(sc("invokeInt"), 0);
    Object* made = string("made");
    standin::script("java_SCnewObject", reinterpret_cast<intptr_t>(made));
    sc("newObject0");
    EXPECT_EQ(slots.load_ref(0), made);
    std::vector<std::string> expected = {"java_SCinvoke(slots)", "java_SCinvoke(slots)", "java_SCnewObject(slots)"};
    EXPECT_EQ(standin::log(), expected);
}

}  // namespace
