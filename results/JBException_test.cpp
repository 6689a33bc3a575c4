// Exception, stack-trace and coverage records: comparisons, regression and runtime-exception tests, copies
// that are deleted independently, old stored versions, the report and outcome texts, calling sequences and
// stub lines.
#include <gtest/gtest.h>

#include <memory>

#include "JB.h"
#include "JBCallingSequence.h"
#include "JBException.h"
#include "JBTestSupport.h"
#include "u_Output.h"
#include "u_String.h"

namespace {

// Builds a trace with a single fixed frame, so two calls with the same method give traces that are
// equal in content but distinct as objects. Callers pass the result straight to an exception's
// constructor and do not delete it themselves.
JBStackTrace* oneFrame(const char* method)
{
    auto* t = new JBStackTrace();
    t->add(new JBSrcInfo("C.java", 7, method, "(C.java)", "(I)V"));
    return t;
}

TEST(JBException, EqualityAndKinds)
{
    jbtest::startStore();
    JBException a("java.lang.Error", "m", oneFrame("p.C.m"));
    JBException b("java.lang.Error", "m", oneFrame("p.C.m"));
    // Differs from a and b only in having no trace. equals() notices that in both directions,
    // while equalToForOutcomes() still matches.
    JBException noTrace("java.lang.Error", "m", nullptr);
    EXPECT_TRUE(a.equals(&b));
    EXPECT_FALSE(a.equals(&noTrace));
    EXPECT_FALSE(noTrace.equals(&a));
    EXPECT_TRUE(a.equalToForOutcomes(&noTrace));

    std::unique_ptr<JBException> none(JBException::noException());
    EXPECT_TRUE(none->isNoException());
    EXPECT_FALSE(none->isURE());
    // The outcome state alone is enough to turn even the no-exception record into a regression
    // error.
    none->outcomeState = 2;
    EXPECT_TRUE(none->isRegressionError());
    // The URE flag takes precedence: with outcomeState at 2 the exception is no regression error
    // while the flag is set, and becomes one as soon as the flag is cleared.
    a.setFlag(JBException::URE, true);
    a.outcomeState = 2;
    EXPECT_FALSE(a.isRegressionError());
    EXPECT_TRUE(a.isURE());
    a.setFlag(JBException::URE, false);
    EXPECT_TRUE(a.isRegressionError());
    JBException outcome("COM.velmoria.util.OutcomeError", "differs", nullptr);
    EXPECT_TRUE(outcome.isOutcomeError());
}

TEST(JBException, CopyAndSourceAreDeletedIndependently)
{
    jbtest::startStore();
    auto* source = new JBException("java.lang.Error", "m", oneFrame("p.C.m"));
    source->callingSequence = new JBCallingSequence();
    // The copy gets a stack trace of its own but shares the calling sequence pointer, so the two
    // parts follow different ownership rules when the exceptions are deleted.
    JBException* copy = source->makeCopyForRTC();
    EXPECT_TRUE(copy->equals(source));
    EXPECT_NE(copy->stackTrace, source->stackTrace);
    EXPECT_EQ(copy->callingSequence, source->callingSequence);
    // Saved before source is deleted, because the pointer cannot be read from it afterwards.
    // Deleting the exceptions leaves the sequence alone, so the test deletes it once at the end.
    JBCallingSequence* sequence = source->callingSequence;
    delete source;  // the copy's stack trace stays valid
    EXPECT_STREQ(copy->stackTrace->getSrcInfo(0)->method, "p.C.m");
    delete copy;
    delete sequence;
}

TEST(JBException, FrameNamesAndShownLines)
{
    jbtest::startStore();
    // The qualified method name splits at its last dot: "p.C.m" gives class "p.C" and method "m".
    JBSrcInfo frame("C.java", 7, "p.C.m", "(C.java)", "(I)V");
    EXPECT_STREQ(frame.getMethodClassName(), "p.C");
    EXPECT_STREQ(frame.getMethodName(), "m");
    // Without a dot there is nothing to split, and both getters answer the text "ERROR" rather
    // than null.
    JBSrcInfo bare(nullptr, 0, "main", nullptr, nullptr);
    EXPECT_STREQ(bare.getMethodName(), "ERROR");
    EXPECT_STREQ(bare.getMethodClassName(), "ERROR");
    // The second argument is the number of leading spaces. The bracketed file and line are left
    // out for the bare frame below, whose line ends in a space after the method.
    EXPECT_EQ(jbtest::printed([&](FILE* f) { frame.show(f, 4); }), "    at p.C.m (C.java)  [C.java, line 7]\n");
    EXPECT_EQ(jbtest::printed([&](FILE* f) { bare.show(f, 2); }), "  at main \n");
}

TEST(JBException, ReportHeadings)
{
    jbtest::startStore();
    // A regression report prints the message beneath its heading and not the class name. The
    // contract violation below has no message and prints the class name instead.
    JBException regression("COM.velmoria.util.OutcomeError", "value differs", nullptr);
    EXPECT_EQ(jbtest::printed([&](FILE* f) { regression.writeReport(f); }),
              "--> \"Regression Error\" found:\n\nvalue differs\n");
    JBException contract("fennimart.PreException", nullptr, oneFrame("p.C.m"));
    // Tag 1 selects the "Design by Contract" heading in writeReport() and the "@pre violation"
    // line in showForOutcomes().
    contract.dbcTag = 1;
    contract.setFlag(JBException::CAUGHT_BY_EMPTY_CATCH, true);
    // Just the ready-made text is set, with no sequence object, and the report still prints it
    // after the separator line.
    contract.callingSequenceText = u_String::unique("    c.m(1);\n");
    EXPECT_EQ(jbtest::printed([&](FILE* f) { contract.writeReport(f); }),
              "--> \"Design by Contract\" Violation found: (caught by empty catch block)\n\n"
              "fennimart.PreException\n"
              "    at p.C.m (C.java)  [C.java, line 7]\n" +
                  std::string(jbtest::printed([](FILE* f) { _u_sepDashLine(f); })) +
                  "For calling sequence:\n    c.m(1);\n");
    EXPECT_EQ(jbtest::printed([&](FILE* f) { contract.showForOutcomes(f); }),
              "    @pre violation\n        at p.C.m (C.java)  [C.java, line 7]\n        - State: Unknown.\n");
}

// Exceptions of versions 1, 8 and 9 stored in a version-9 record written by the independent encoder.
TEST(JBException, OldVersionsReadWithTheirDefaults)
{
    jbtest::startStore();
    std::unique_ptr<JB> record(JB::readFile((jbtest::oldRecords() + "/jb_exceptions").c_str()));
    ASSERT_NE(record, nullptr) << JB::lastReadError();
    ASSERT_EQ(record->getIterationsPerformed(), 3);
    // The three pointers are borrowed from the record and must not be used after it is released.
    // Iterations are counted from 1.
    const JBException* v1 = record->getIteration(1)->exceptionFound;
    const JBException* v8 = record->getIteration(2)->exceptionFound;
    const JBException* v9 = record->getIteration(3)->exceptionFound;
    ASSERT_TRUE(v1 && v8 && v9);
    // Bits 0 to 9: version 1 stores 0, 1, 2 and 4; 3 and 6 read clear, 5 and 7 set.
    EXPECT_EQ(v1->flags, 0b0010110011u);
    // The flag value above has bits 0, 1, 4, 5 and 7 set. With outcomeState 0 the exception is a
    // URE and not a regression error.
    EXPECT_EQ(v1->outcomeState, 0);
    EXPECT_EQ(v1->outcomeText, nullptr);
    EXPECT_EQ(v1->dbcTag, 0);
    EXPECT_EQ(v1->v1Int, 7);
    EXPECT_TRUE(v1->isURE());
    EXPECT_FALSE(v1->isRegressionError());
    ASSERT_NE(v1->stackTrace, nullptr);
    EXPECT_STREQ(v1->stackTrace->getSrcInfo(0)->signature, "(I)V");
    // Version 8: one dropped bool after bit 7, then bit 8.
    EXPECT_EQ(v8->flags, 0b0110001000u);
    EXPECT_EQ(v8->outcomeState, 2);
    EXPECT_STREQ(v8->outcomeText, "why");
    // Bit 8 alone is set here, whereas the version 8 value 0b0110001000 has bits 3, 7 and 8.
    EXPECT_EQ(v9->flags, 0b0100000000u);
    EXPECT_EQ(v9->dbcTag, 1);
    EXPECT_EQ(v9->message, nullptr);
    EXPECT_EQ(v9->outcomeState, 1);

    // Version 0 is refused as a whole: the read returns null and the reason arrives through the
    // second argument.
    std::string error;
    EXPECT_EQ(jbtest::readObject(jbtest::oldRecords() + "/exception_v0", &error), nullptr);
    EXPECT_EQ(error, "not a back compatible version: 0");
}

TEST(JBException, RecordsRoundTrip)
{
    jbtest::startStore();
    const std::string path = jbtest::startStore() + "/exception";
    JBException e("java.lang.Error", "m", oneFrame("p.C.m"));
    // Sets the ten flag bits 0 to 9, so that one lost or moved in writing or reading shows up.
    e.flags = 0x3ff;
    e.outcomeState = 3;
    e.outcomeText = u_String::unique("t");
    e.dbcTag = 4;
    auto* sequence = new JBCallingSequence();
    sequence->addElement(u_String::lookup("c.m();"));
    e.callingSequence = sequence;
    jbtest::writeObject(path, &e);
    std::unique_ptr<JBException> read(static_cast<JBException*>(jbtest::readObject(path)));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->equals(&e));
    EXPECT_EQ(read->flags, 0x3ffu);
    EXPECT_EQ(read->dbcTag, 4);
    EXPECT_STREQ(read->getCallingSequence(), "    c.m();\n");
    // Deleting an exception does not delete its calling sequence, so the one created by reading is
    // released here, while read can still supply the pointer. The written one is deleted
    // separately.
    delete read->callingSequence;
    delete sequence;
}

TEST(JBException, CoverageAndFailures)
{
    jbtest::startStore();
    JBCoverageInfo info;
    info.addPartial(new JBCoverage("a", 1, 2));
    EXPECT_EQ(info.getNumPartials(), 1);
    // Fetched before setTotal(), which empties the list of partials without deleting the counter.
    // Afterwards this pointer is what the test has left to free it with.
    JBCoverage* partial = info.getPartial(0);
    info.setTotal(new JBCoverage("total", 3, 4));
    EXPECT_EQ(info.getNumPartials(), 0);  // the partials array is dropped, not the counter
    // The percentage comes from the two counts: 3 of 4 is 3 / 4 * 100 = 75.
    EXPECT_EQ(info.total->percent, 75.0f);
    delete partial;
    JBETCFailure failure("t", nullptr, nullptr);
    EXPECT_EQ(jbtest::printed([&](FILE* f) { failure.show(f); }), "    assert failed\n");
    JBETCFailure withMessage("t", "x > 0", nullptr);
    EXPECT_EQ(jbtest::printed([&](FILE* f) { withMessage.show(f); }), "    assert failed: x > 0\n");
}

TEST(JBCallingSequence, KeysShownFormsAndStubLines)
{
    jbtest::startStore();
    JBCallingSequence sequence;
    // An empty sequence has an empty key, not a null one. Each code line added below then
    // contributes four spaces, its text and a newline.
    EXPECT_STREQ(sequence.getKey(), "");
    sequence.addElement(u_String::lookup("C c = new C();"));
    sequence.addElement(u_String::lookup("c.m(1);"));
    EXPECT_STREQ(sequence.getKey(), "    C c = new C();\n    c.m(1);\n");

    // The stub goes into two sequences and the event lives on the stack, so a sequence must not
    // delete its elements. The test frees the stub itself at the end.
    auto* stub = new JBStubInvocation();
    stub->text = u_String::unique("p.C.<init>(int): returns void");
    JBUserEvent event("start");
    JBCallingSequence mixed;
    mixed.addElement(stub);
    mixed.addElement(&event);
    // show() indents by eight spaces and rewrites the constructor text: "p.C.<init>(int): returns
    // void" becomes "new p.C(int)", without the return part.
    EXPECT_EQ(jbtest::printed([&](FILE* f) { mixed.show(f); }),
              "        Auto-Stub: new p.C(int)\n        Event: start\n");
    JBCallingSequence onlyStub;
    // The key keeps the stub's raw text without indentation, unlike the code lines above.
    onlyStub.addElement(stub);
    EXPECT_STREQ(onlyStub.getKey(), "p.C.<init>(int): returns void\n");

    // The rows cover the edges of the rewriting: ": returns void" is dropped when something
    // precedes it, "returns int" stays, and ".<init>" without a class name is shown unchanged.
    struct Row {
        const char* text;
        bool user;
        const char* line;
    } rows[] = {
        {"m: returns int", false, "    Auto-Stub: m: returns int\n"},
        {": returns void", true, "    User-Stub: : returns void\n"},
        {"p.C.run(): returns void", false, "    Auto-Stub: p.C.run()\n"},
        {".<init>", false, "    Auto-Stub: .<init>\n"},
    };
    for (const Row& row : rows) {
        JBStubInvocation s;
        s.text = u_String::unique(row.text);
        s.user = row.user;
        EXPECT_EQ(jbtest::printed([&](FILE* f) { s.writeReport(f); }), row.line);
    }
    delete stub;
}

TEST(JBCallingSequence, StubRecordsRoundTrip)
{
    const std::string path = jbtest::startStore() + "/stubs";
    auto* list = new u_Array();
    auto* stub = new JBStubInvocation();
    stub->text = u_String::unique("m: returns int");
    stub->user = true;
    // The order of adding matters, since the elements read back are cast by index with no check of
    // their type.
    list->add(stub);
    list->add(new JBStubCallArgs("first", "second", nullptr));
    auto* ret = new JBStubCallReturn();
    ret->value = -5;
    list->add(ret);
    list->add(new JBUserEvent("go"));
    jbtest::writeObject(path, list);
    std::unique_ptr<u_Array> read(static_cast<u_Array*>(jbtest::readObject(path)));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->size(), 4);
    EXPECT_TRUE(static_cast<JBStubInvocation*>(read->at(0))->user);
    EXPECT_STREQ(static_cast<JBStubCallArgs*>(read->at(1))->firstText, "first");
    EXPECT_STREQ(static_cast<JBStubCallArgs*>(read->at(1))->secondText, "second");
    EXPECT_EQ(static_cast<JBStubCallReturn*>(read->at(2))->value, -5);
    EXPECT_STREQ(static_cast<JBUserEvent*>(read->at(3))->_name, "go");
    // deleteMembers() frees the elements. The arrays themselves are freed separately, by the
    // unique_ptr for read and by delete for list.
    read->deleteMembers();
    list->deleteMembers();
    delete list;
}

TEST(JBCallingSequence, Version0RecordsRead)
{
    jbtest::startStore();
    std::unique_ptr<u_Array> list(static_cast<u_Array*>(jbtest::readObject(jbtest::oldRecords() + "/records_v0")));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 4);
    // The casts rely on the stored order: JBStubInvocation, JBCallingSequence, JBETCFailure,
    // JBETCURE.
    auto* stub = static_cast<JBStubInvocation*>(list->at(0));
    EXPECT_STREQ(stub->text, "m: returns int");
    EXPECT_FALSE(stub->user);
    EXPECT_STREQ(static_cast<JBCallingSequence*>(list->at(1))->getKey(), "    c.m();\n");
    auto* failure = static_cast<JBETCFailure*>(list->at(2));
    EXPECT_STREQ(failure->assertMessage, "x > 0");
    EXPECT_EQ(failure->stackTrace, nullptr);
    EXPECT_EQ(failure->attachment, nullptr);
    EXPECT_STREQ(static_cast<JBETCURE*>(list->at(3))->_name, "t2");
    list->deleteMembers();
}

}  // namespace
