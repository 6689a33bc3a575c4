// Test cases and outcomes: address masking, spurious blanks, putting and replacing cases, counts, the shown
// text, copies, old stored versions, and the run-case file with its unreadable-file handling.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "IoTestSupport.h"
#include "JB.h"
#include "JBCallingSequence.h"
#include "JBException.h"
#include "JBTestCases.h"
#include "JBTestSupport.h"
#include "u_Output.h"
#include "u_String.h"
#include "u_TestSupport.h"

namespace {

// Builds a heap-allocated case that refers to its calling sequence without owning it, while the
// outcomes passed in become the case's own. Each test must therefore free the sequences itself,
// through deleteSequences or by hand. Without outcomes the case holds null, which the counting and
// showing code has to accept.
JBTestCase* makeCase(const char* methodKey, const char* statement, JBOutcomes* outcomes = nullptr)
{
    auto* tc = new JBTestCase();
    tc->method = u_String::unique("m");
    tc->methodKey = u_String::unique(methodKey);
    tc->input = u_String::unique(statement);
    auto* sequence = new JBCallingSequence();
    sequence->addElement(u_String::lookup(statement));
    tc->callingSequence = sequence;
    tc->outcomes = outcomes;
    return tc;
}

// Each row pins one limit of the masking: eight or ten digits still give six "X" and the surplus
// digits vanish, "@f" gives a single "X", and an "@" without a hexadecimal digit after it stays as
// it is. In "a@12@3" the "@" right behind a masked run is copied with its digit.
TEST(JBOutcome, AddressesAreMasked)
{
    jbtest::startStore();
    struct Row {
        const char* text;
        const char* masked;
    } rows[] = {
        {"Foo@1a2b3c4d", "Foo@XXXXXX"},
        {"Foo@1a2b3c4d5e", "Foo@XXXXXX"},
        {"a@12 b@f", "a@XX b@X"},
        {"a@12@3", "a@XX@3"},
        {"x@", "x@"},
        {"@zz", "@zz"},
    };
    for (const Row& row : rows)
        EXPECT_STREQ(JBOutcome::hideAddress(row.text), row.masked) << row.text;
    const char* plain = "no at sign";
    // This compares pointers, not characters: text without "@" comes back as the very same
    // pointer.
    EXPECT_EQ(JBOutcome::hideAddress(plain), plain);
    JBOutcome outcome("r", "Foo@1a2b3c");
    EXPECT_STREQ(outcome.value, "Foo@XXXXXX");
}

// The outcome keeps its own copy of every value, masked or not: the caller's text may be gone first.
TEST(JBOutcome, ValuesOutliveTheCallersText)
{
    jbtest::startStore();
    for (const char* text : {"plain value", "Foo@1a2b3c", ""}) {
        auto* scratch = new char[std::strlen(text) + 1];
        std::strcpy(scratch, text);
        const char* masked = JBOutcome::hideAddress(text);
        JBOutcome outcome("r", scratch);
        // The buffer goes before the checks, so an outcome that had merely kept the caller's
        // pointer would now refer to freed memory.
        delete[] scratch;
        // Pointer equality with the interned string shows that the value is the shared interned
        // copy; the next check compares the characters.
        EXPECT_EQ(outcome.value, u_String::unique(masked)) << text;
        EXPECT_STREQ(outcome.value, masked);
    }
    // A null value stays null and is not turned into an empty string.
    JBOutcome none("r", nullptr);
    EXPECT_EQ(none.value, nullptr);
}

// Blanks and tabs are dropped only where a line end follows. The last line " c " has none, so it
// keeps its trailing blank as well as its leading one.
TEST(JBTestCase, SpuriousWhitesBeforeLineEnds)
{
    jbtest::startStore();
    EXPECT_STREQ(JBTestCase::skipSpuriousWhites("a  \nb\t\n c "), "a\nb\n c ");
    EXPECT_STREQ(JBTestCase::skipSpuriousWhites(" \t \n\n"), "\n\n");
    EXPECT_EQ(JBTestCase::skipSpuriousWhites(nullptr), nullptr);
}

// The calling sequences that makeCase gave the cases of a set: a case only refers to its sequence.
void deleteSequences(JBTestCases& set)
{
    // The index of elementAt covers only the ordinary cases, so the cases of test classes need the
    // second loop over their own array. Pointers are cleared after the delete so that no case is
    // left referring to a freed sequence.
    for (int i = 0; i < set.numElements(); ++i) {
        delete set.elementAt(i)->callingSequence;
        set.elementAt(i)->callingSequence = nullptr;
    }
    for (int i = 0; i < set.testClassCases->size(); ++i) {
        auto* tc = static_cast<JBTestCase*>(set.testClassCases->at(i));
        delete tc->callingSequence;
        tc->callingSequence = nullptr;
    }
}

// The third case has the same method key and statement as the first, so it takes over index 0
// while the other case stays at index 1. The replaced case leaves the set undestroyed and belongs
// to the test again.
TEST(JBTestCases, PuttingTheSameCaseTwiceKeepsOneAtTheFirstPlace)
{
    jbtest::startStore();
    JBTestCases set("a.B");
    JBTestCase* first = makeCase("m()", "c.m();");
    JBTestCase* other = makeCase("m()", "c.m(2);");
    JBTestCase* again = makeCase("m()", "c.m();");
    set.put(first);
    set.put(other);
    set.put(again);
    ASSERT_EQ(set.numElements(), 2);
    EXPECT_EQ(set.elementAt(0), again);
    EXPECT_EQ(set.elementAt(1), other);
    JBMethodTestCases* group = set.get("m()");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->numElements(), 2);
    EXPECT_EQ(group->elementAt(0), again);
    // The lookup goes by key and not by identity: asking with the replaced case returns the one
    // that took its place.
    EXPECT_EQ(set.get(first), again);
    auto* testClassCase = makeCase("t()", "t();");
    // The flag is set before the put, which files the case by it: the plain count stays at 2 and
    // the count with test classes becomes 3.
    testClassCase->testClass = true;
    set.put(testClassCase);
    EXPECT_EQ(set.numElements(), 2);
    EXPECT_EQ(set.numElementsWithTestClasses(), 3);
    deleteSequences(set);
    // The set no longer reaches the replaced case, so deleteSequences missed it. Its sequence must
    // go first, because the case holds the pointer to it.
    delete first->callingSequence;
    delete first;
}

// The first case errs through an outcome with state 2, the second through its exception record
// alone, which gives 2 regression errors. Only the first has an exception flagged URE, hence 1
// uncaught exception. The third has null outcomes and the fourth empty ones, and neither adds to a
// count.
TEST(JBTestCases, CountsOfRegressionsAndUncaughtExceptions)
{
    jbtest::startStore();
    JBTestCases set("a.B");
    auto* outcomes = new JBOutcomes();
    auto* wrong = new JBOutcome("r", "1");
    wrong->state = 2;
    outcomes->put("r", wrong);
    outcomes->put("s", new JBOutcome("s", "2"));
    auto* ure = new JBException("java.lang.Error", nullptr, nullptr);
    ure->setFlag(JBException::URE, true);
    outcomes->setExceptionFound(ure);
    set.put(makeCase("m()", "c.m(1);", outcomes));
    auto* regression = new JBOutcomes();
    // The absence of an exception is a record with a state of its own, so a case can be a
    // regression error without any named outcome.
    auto* none = JBException::noException();
    none->outcomeState = 2;
    regression->setExceptionFound(none);
    set.put(makeCase("m()", "c.m(2);", regression));
    set.put(makeCase("m()", "c.m(3);"));
    set.put(makeCase("n()", "c.n();", new JBOutcomes()));
    EXPECT_EQ(set.numRegressionErrors(), 2);
    EXPECT_EQ(set.numUncaughtRuntimeExceptions(), 1);
    EXPECT_TRUE(set.elementAt(0)->hasOutcomeErrors());
    EXPECT_FALSE(set.elementAt(2)->hasOutcomeErrors());
    deleteSequences(set);
}

TEST(JBTestCases, ShownText)
{
    jbtest::startStore();
    JBTestCases set("a.B");
    auto* outcomes = new JBOutcomes();
    auto* wrong = new JBOutcome("r", "Foo@1a2b");
    wrong->state = 2;
    wrong->text = u_String::unique("was 3");
    outcomes->put("r", wrong);
    outcomes->setProgramHang(true);
    outcomes->add(new JBETCFailure("t", "x > 0", nullptr));
    JBTestCase* tc = makeCase("m(int)", "c.m(1);", outcomes);
    set.put(tc);
    auto* plain = new JBTestCase();
    // The percent sign checks that the input is printed as data and not used as a format. With no
    // calling sequence the input text is shown without indentation, and its own line end is not
    // doubled.
    plain->input = u_String::unique("print %d\n");
    plain->testClass = true;
    set.put(plain);
    // The separator is captured from the function that prints it, so the expected text does not
    // depend on its length.
    const std::string dash = jbtest::printed([](FILE* f) { _u_sepDashLine(f); });
    EXPECT_EQ(jbtest::printed([&](FILE* f) { set.show(f); }),
              "\n###\n### Test Cases for method \"m(int)\":\n###\n\n" + dash +
                  "Input = {\n    c.m(1);\n}\n"
                  "Outcomes = {\n    assert failed: x > 0\n    <PROGRAM-HANGS>\n    r = Foo@XXXX\n"
                  "        - State: Incorrect: was 3.\n}\n" +
                  dash + "\nInput = {\nprint %d\n}\nOutcomes = {\n    No Errors Found\n}\n");
    // A state outside the known ones, with null text, still prints the label and an empty rest.
    EXPECT_EQ(jbtest::printed([](FILE* f) { JBOutcome::showState(f, 9, nullptr); }), "        - State: \n");
    deleteSequences(set);
    // The outcomes own the failure array but not the failures in it, so the failure is deleted
    // here, while the set and thus the array still exist.
    delete outcomes->etcFailures->at(0);
}

TEST(JBTestCases, CopiesAreDeletedIndependently)
{
    jbtest::startStore();
    auto* outcomes = new JBOutcomes();
    outcomes->put("r", new JBOutcome("r", "1"));
    outcomes->setExceptionFound(new JBException("java.lang.Error", "m", nullptr));
    outcomes->setRuntimeExitCalled(true);
    JBTestCase* source = makeCase("m()", "c.m();", outcomes);
    JBTestCase* copy = source->makeCopyForRTC();
    EXPECT_NE(copy->outcomes, source->outcomes);
    EXPECT_NE(copy->outcomes->get("r"), source->outcomes->get("r"));
    EXPECT_STREQ(copy->outcomes->get("r")->value, "1");
    EXPECT_TRUE(copy->outcomes->runtimeExitCalled);
    EXPECT_TRUE(copy->getExceptionFound()->equals(source->getExceptionFound()));
    // Neither case deletes the sequence, so the pointer is saved before the source goes and is
    // freed once at the end.
    JBCallingSequence* sequence = source->callingSequence;
    delete source;
    // Reading the value after the source is gone shows that the copy does not lean on the source's
    // outcomes.
    EXPECT_STREQ(copy->outcomes->elementAt(0)->value, "1");
    delete copy;
    delete sequence;
}

TEST(JBTestCases, RunCasesRoundTrip)
{
    jbtest::startStore();
    JBTestCases set("r.T");
    auto* outcomes = new JBOutcomes();
    outcomes->put("r", new JBOutcome("r", "1"));
    set.put(makeCase("m()", "c.m();", outcomes));
    set.put(makeCase("n()", "c.n();"));
    set.writeRunCases(nullptr, nullptr);
    std::unique_ptr<JBTestCases> read(JBTestCases::readRunCases("r.T", nullptr, nullptr));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->numElements(), 2);
    EXPECT_EQ(jbtest::printed([&](FILE* f) { read->show(f); }), jbtest::printed([&](FILE* f) { set.show(f); }));
    // The back pointer of a group must lead to the set that was read, not to the one that was
    // written.
    EXPECT_EQ(read->get("m()")->owner, read.get());
    // A set of another class is not handed out; the reference-case container keeps its own chunk.
    EXPECT_EQ(JBTestCases::read(JB::sstcPath("r.T", nullptr, nullptr), "other.C", false), nullptr);
    set.writeReferenceCases(nullptr);
    std::unique_ptr<JBTestCases> reference(JBTestCases::readReferenceCases("r.T", nullptr, nullptr));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->numElements(), 2);
    JBTestCases::deleteRunCases("r.T", nullptr, nullptr);
    // Once the file is deleted, the plain read returns null, while the read-or-create variant
    // returns an empty set.
    EXPECT_EQ(JBTestCases::readRunCases("r.T", nullptr, nullptr), nullptr);
    std::unique_ptr<JBTestCases> fresh(JBTestCases::readOrCreateRunCases("r.T", nullptr));
    EXPECT_EQ(fresh->numElements(), 0);
    // Only the set built by hand needs this: the sets that were read destroy the sequences their
    // read made.
    deleteSequences(set);
}

TEST(JBTestCases, UnreadableFileIsKeptAsideAndRaised)
{
    const std::string home = jbtest::startStore();
    const std::string path = home + "/broken_stc";
    JBTestCases set("u.V");
    set.put(makeCase("m()", "c.m();"));
    set.write(path.c_str(), false);
    std::string bytes = qlatest::readFile(path);
    // Cutting the last six bytes leaves the compressed data incomplete, so the read fails while
    // uncompressing. The same shortened bytes must then turn up in the file set aside.
    iotest::writeFile(path, bytes.substr(0, bytes.size() - 6));
    EXPECT_EQ(iotest::raisedBy([&] { JBTestCases::readFile(path.c_str(), false); }),
              "u_Buffer::uncompress: error: data error: removing it");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(qlatest::readFile(path + ".unreadable"), bytes.substr(0, bytes.size() - 6));
    deleteSequences(set);
}

// A calling sequence may hold itself, or a sequence that leads back to it (a damaged file can say so):
// such an element is shown by its text, so showing always ends.
TEST(JBCallingSequence, SequencesThatLeadBackToThemselvesShowByText)
{
    JBCallingSequence self, first, second;
    self.addElement(u_String::lookup("c.m();"));
    self.addElement(&self);
    first.addElement(&second);
    second.addElement(&first);
    second.addElement(new JBUserEvent("start"));
    EXPECT_EQ(jbtest::printed([&](FILE* f) { self.show(f); }), "    c.m();\n    JBCallingSequence\n");
    EXPECT_EQ(jbtest::printed([&](FILE* f) { second.show(f); }), "    JBCallingSequence\n        Event: start\n");
    // The event is the only element allocated on the heap; the sequences live on the stack, and
    // the event sits at index 1 behind the first sequence.
    delete second.elements->at(1);

    jbtest::startStore();
    std::unique_ptr<JBTestCases> set(
        JBTestCases::readFile(jbtest::reproducer("calling-sequence-cycle.stc").c_str(), false));
    ASSERT_NE(set, nullptr);
    std::string shown = jbtest::printed([&](FILE* f) { set->show(f); });
    EXPECT_NE(shown.find("Input = {\n    JBCallingSequence\n}\n"), std::string::npos) << shown;
}

// Reference cases that cannot be saved raise the failure, as run cases do, instead of passing silently.
TEST(JBTestCases, UnwritableReferenceCasesRaise)
{
    const std::string home = jbtest::startStore();
    const std::string plain = home + "/plain_not_folder";
    iotest::writeFile(plain, "x");
    JBTestCases set("w.W");
    set.put(makeCase("m()", "c.m();"));
    // The path runs through a plain file as if it were a folder, so opening it fails whatever the
    // user's access rights are.
    const std::string path = plain + "/w.W.atc";
    EXPECT_EQ(iotest::raisedBy([&] { set.writeReferenceCases(path.c_str()); }),
              "fopen (\"" + path + "\", \"wb\"): Not a directory");
    // The helper returns "(nothing raised)" when the call succeeds, so this demands some error
    // without fixing its text.
    EXPECT_NE(iotest::raisedBy([&] { set.write(path.c_str(), false); }), "(nothing raised)");
    EXPECT_EQ(qlatest::readFile(plain), "x");
    deleteSequences(set);
}

TEST(JBTestCases, Version1FixtureReads)
{
    jbtest::startStore();
    std::unique_ptr<JBTestCases> set(JBTestCases::readFile((jbtest::oldRecords() + "/testcases_v1").c_str(), false));
    ASSERT_NE(set, nullptr);
    EXPECT_STREQ(set->className, "a.B");
    EXPECT_EQ(set->numElements(), 1);
    EXPECT_EQ(set->numElementsWithTestClasses(), set->numElements());
    JBTestCase* tc = set->elementAt(0);
    EXPECT_STREQ(tc->input, "C c = new C();\nc.m(1);\n");
    EXPECT_EQ(tc->callingSequence, nullptr);
    ASSERT_NE(tc->outcomes, nullptr);
    EXPECT_EQ(tc->outcomes->numElements(), 2);  // the list made from the table of a version-0 record
    EXPECT_EQ(tc->outcomes->etcFailures, nullptr);
    EXPECT_FALSE(tc->outcomes->programHangs);
    EXPECT_TRUE(tc->hasOutcomeErrors());
    JBMethodTestCases* group = set->get("m(int)");
    ASSERT_NE(group, nullptr);
    // The stored key differs from the case's input text, so finding the case under it shows that
    // the table is read with its recorded keys.
    EXPECT_EQ(group->table->get(u_String::unique("    key\n")), tc);
}

}  // namespace
