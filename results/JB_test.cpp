// The results record: a version-16 record written and read back equal, older versions from fixtures,
// iterations and exceptions, the consistency check, corrupt records, and the golden text reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <vector>

#include "IoTestSupport.h"
#include "JB.h"
#include "JBC.h"
#include "JBException.h"
#include "JBStream.h"
#include "JBTestSupport.h"
#include "u_Host.h"
#include "u_Array.h"
#include "u_HashTable.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_Output.h"
#include "u_TestSupport.h"
#include "u_Streams.h"
#include "u_String.h"

namespace {

// startStore works once per process, so the tests of one run share a single HOME. Tests that write
// there therefore use class or file names of their own; a new test should do the same, or it may
// meet another's files.
class JBRecord : public ::testing::Test {
protected:
    void SetUp() override { home = jbtest::startStore(); }
    std::string home;
};

JBStackTrace* trace(std::initializer_list<const char*> methods)
{
    auto* t = new JBStackTrace();
    int line = 10;
    for (const char* method : methods)
        t->add(new JBSrcInfo("C.java", line++, method, "(I)V", "(I)V"));
    return t;
}

// A record built here refers to objects it does not own (its named objects, the failures of explicit test
// cases and their exceptions); the test that built it releases them with it.
struct BuiltRecordDeleter {
    // Null lists are skipped. The order matters: each exception is reached through its JBETCURE,
    // so the exceptions go before deleteMembers frees those entries, and the record that holds the
    // lists goes last. Records that come from a read are held by a plain unique_ptr instead, since
    // they release what their read made.
    void operator()(JB* record) const
    {
        if (record->objects)
            record->objects->deleteMembers();
        for (int i = 0; record->etcUREs && i < record->etcUREs->size(); ++i)
            delete static_cast<JBETCURE*>(record->etcUREs->at(i))->exception;
        for (u_Array* list : {record->etcFailures, record->etcUREs})
            if (list)
                list->deleteMembers();
        delete record;
    }
};
using BuiltRecord = std::unique_ptr<JB, BuiltRecordDeleter>;

// A record with every stored field set to a distinct value and three iterations.
JB* fullRecord(const char* className)
{
    auto* record = new JB(className);
    record->_isApplication = true;
    record->mainArgsGiven = true;
    record->mainArgs = u_String::unique("x y");
    record->workingDirectory = u_String::unique("/work");
    record->cp = u_String::unique("cp1");
    record->classpath = u_String::unique("classpath1");
    record->systemProperties = u_String::unique("-Dp=1");
    record->include = u_String::unique("inc");
    record->exclude = u_String::unique("exc");
    record->appletWidth = 300;
    record->appletHeight = 200;
    record->testPublic = record->testPrivate = true;
    record->_mode = 5;
    record->v2Int = 6;
    // The value needs more than 32 bits, and its halves differ (high 1, low 2), so a read that
    // loses or swaps a half shows up.
    record->v2Long = 0x100000002LL;
    record->v3Text1 = u_String::unique("v3a");
    record->v3Flag = true;
    // A negative value checks that the sign survives the 64-bit round trip.
    record->v4Long = -44;
    record->v6Long = 66;
    // 0.5 and 0.25 are exact in binary, so the tests can compare the floats read back with plain
    // equality.
    record->automaticProgress = 0.5f;
    record->userDefinedProgress = 0.25f;
    record->numOutcomesCompared = 9;
    for (int k = 0; k < 5; ++k)
        record->v9Counts[k] = k + 1;
    record->v10Text2 = u_String::unique("ten");
    record->v11Long = 11;
    record->v12Flag = true;
    record->v13Int = 13;
    record->v16Flag = true;
    record->_testingDone = true;
    record->put("answer", new u_Integer(42));
    for (int i = 1; i <= 3; ++i) {
        // The setters below act on the current iteration, which addIteration has just moved
        // forward. They must follow it in each round.
        record->addIteration();
        // Iterations 1 and 2 get status 0 and the last gets 3, so a record that answers 3 has
        // looked at its last iteration.
        record->setExitStatus(static_cast<JB::ExitStatus>(i == 3 ? 3 : 0));
        record->setNewCodeCovered(i == 2);
        // Only the first iteration has a message; the others store null, so both forms of the
        // field go through the file.
        record->setErrorMessage(i == 1 ? "first" : nullptr);
        record->getArgs()->add(u_String::lookup("arg"));
        record->setTotalCoverage(new JBCoverage("total", i, 4));
    }
    // The exception is put straight into iteration 2, because setExceptionFound would act on the
    // current iteration, which is 3 by now.
    record->getIteration(2)->exceptionFound = new JBException("java.lang.Error", "boom", trace({"p.C.m", "p.C.main"}));
    record->addJBETCFailure(new JBETCFailure("t1", "x > 0", nullptr));
    // This exception has neither message nor trace, so null members of an exception are written
    // and read too.
    record->addJBETCURE(new JBETCURE("t2", new JBException("java.lang.NullPointerException", nullptr, nullptr)));
    return record;
}

// Writes a full record through the store, finds the file by the same class name, and compares the
// fields group by group, then the iterations and what hangs from them. A new stored field needs a
// value in fullRecord and a place in one of the groups here, or its loss would go unnoticed.
TEST_F(JBRecord, Version16RecordReadsBackEqual)
{
    BuiltRecord written(fullRecord("a.B"));
    written->write("a.B", nullptr, nullptr);
    const std::string folder = JB::resultsDirForClass("a.B", nullptr, nullptr);
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"kv0"});  // no temporary file left beside it

    std::unique_ptr<JB> read(JB::read("a.B", nullptr, nullptr));
    ASSERT_NE(read, nullptr) << JB::lastReadError();
    EXPECT_FALSE(read->readFailed);
    EXPECT_STREQ(read->readPath, JB::skv0Path("a.B", nullptr, nullptr));
    EXPECT_STREQ(read->resultsFolder, "Default");
    EXPECT_EQ(read->_className, written->_className);
    // These members are C strings, so EXPECT_EQ compares addresses, not text. It holds only while
    // equal texts are one shared pointer, both in u_String::unique and in the reader; a reader
    // that made its own copies would fail here even with the right characters.
    for (auto field : {&JB::mainArgs, &JB::workingDirectory, &JB::cp, &JB::classpath, &JB::systemProperties,
                       &JB::include, &JB::exclude, &JB::v3Text1, &JB::v3Text2, &JB::v10Text1, &JB::v10Text2})
        EXPECT_EQ(read.get()->*field, written.get()->*field);
    for (auto field : {&JB::_isApplet, &JB::_isApplication, &JB::classMode, &JB::packageMode, &JB::mainArgsGiven,
                       &JB::testPublic, &JB::testProtected, &JB::testPrivate, &JB::testDefault, &JB::v3Flag,
                       &JB::_testingDone, &JB::v16Flag, &JB::v12Flag})
        EXPECT_EQ(read.get()->*field, written.get()->*field);
    for (auto field :
         {&JB::appletWidth, &JB::appletHeight, &JB::_mode, &JB::v2Int, &JB::numOutcomesCompared, &JB::v13Int})
        EXPECT_EQ(read.get()->*field, written.get()->*field);
    for (auto field : {&JB::v2Long, &JB::v4Long, &JB::v6Long, &JB::v11Long})
        EXPECT_EQ(read.get()->*field, written.get()->*field);
    EXPECT_EQ(read->automaticProgress, 0.5f);
    EXPECT_EQ(read->userDefinedProgress, 0.25f);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(read->v9Counts[k], k + 1);
    EXPECT_EQ(static_cast<u_Integer*>(read->get("answer"))->intValue(), 42);

    ASSERT_EQ(read->getIterationsPerformed(), 3);
    // The current iteration has to be set again by the read: it is the last one, 3, and the same
    // object the list holds.
    EXPECT_EQ(read->getCurrentIteration(), read->getIteration(3));
    EXPECT_EQ(read->getExitStatus(), 3);
    for (int i = 1; i <= 3; ++i) {
        JBIteration* iteration = read->getIteration(i);
        // The back pointer must lead to the record just read, not to the one written, which is
        // still alive in this test and would hide a stale pointer.
        EXPECT_EQ(iteration->owner, read.get());
        EXPECT_EQ(iteration->newCodeCovered, i == 2);
        EXPECT_EQ(iteration->args->size(), 1);
        EXPECT_EQ(iteration->coverage->total->covered, i);
        EXPECT_EQ(iteration->coverage->total->total, 4);
    }
    EXPECT_STREQ(read->getIteration(1)->errorMessage, "first");
    JBException* e = read->getExceptionFound(2);
    ASSERT_NE(e, nullptr);
    // Compared by content, since the read made an exception object of its own.
    EXPECT_TRUE(e->equals(written->getIteration(2)->exceptionFound));
    EXPECT_EQ(read->numExceptionsFound(), 1);
    ASSERT_EQ(read->etcFailures->size(), 1);
    EXPECT_STREQ(static_cast<JBETCFailure*>(read->etcFailures->at(0))->assertMessage, "x > 0");
    ASSERT_EQ(read->etcUREs->size(), 1);
    EXPECT_STREQ(static_cast<JBETCURE*>(read->etcUREs->at(0))->exception->className, "java.lang.NullPointerException");
}

// With no iteration to ask, the getters fall back to fixed answers: -1 for the exit status, null
// for the exception, 0 for the counts. The setters must return quietly rather than touch a current
// iteration that does not exist.
TEST_F(JBRecord, EmptyRecordAnswers)
{
    JB record("e.F");
    record.iterations->removeAllElements();
    EXPECT_EQ(record.getExitStatus(), -1);
    EXPECT_EQ(record.getExceptionFound(), nullptr);
    EXPECT_EQ(record.getIterationsPerformed(), 0);
    EXPECT_EQ(record.numExceptionsFound(), 0);
    record.setExitStatus(JB::EXIT_DONE);  // nothing without an iteration
    record.setErrorMessage("x");
    EXPECT_EQ(JB::read("never.Written", nullptr, nullptr), nullptr);
    // Where read gives null for a class that has no record, readOrCreate gives a new record that
    // carries the class name and no iterations. The caller owns it.
    std::unique_ptr<JB> created(JB::readOrCreate("never.Written"));
    EXPECT_STREQ(created->_className, "never.Written");
    EXPECT_EQ(created->getIterationsPerformed(), 0);
}

TEST_F(JBRecord, GetExceptionSkipsTheLastIteration)
{
    JB record("g.H");
    // A separate object with the same class and message as those stored, so a hit can come only
    // from comparing content.
    JBException probe("java.lang.Error", "same", nullptr);
    for (int i = 0; i < 2; ++i) {
        record.addIteration();
        record.setExceptionFound(new JBException("java.lang.Error", "same", nullptr));
    }
    // Both iterations hold an equal exception. The answer is the one of iteration 1, as the search
    // leaves out iteration 2, the last.
    EXPECT_EQ(record.getException(&probe), record.getIteration(1)->exceptionFound);
    JB other("g.H");
    other.addIteration();
    other.setExceptionFound(new JBException("java.lang.Error", "same", nullptr));
    // The only iteration is also the last, so there is nothing left to search and the equal
    // exception is not reported.
    EXPECT_EQ(other.getException(&probe), nullptr);
}

// Suppression works at lookup, not at storing: the same record answers with the exception before
// the table has an entry and with null afterwards, while the iteration's field keeps it.
TEST_F(JBRecord, SuppressedExceptionIsStoredButNotFound)
{
    JB record("s.T");
    record.addIteration();
    record.setExceptionFound(new JBException("java.lang.IllegalStateException", "m", trace({"s.T.run"})));
    ASSERT_NE(record.getExceptionFound(1), nullptr);
    // The entry fits the stored exception on three counts: class s.T, method run from the trace,
    // and java.lang.IllegalStateException under the pattern java.lang.*.
    JBC::addSuppressionsTableEntry("s.T", "run", "java.lang.*", "known");
    EXPECT_EQ(record.getExceptionFound(1), nullptr);
    EXPECT_EQ(record.getExceptionFound(), nullptr);
    EXPECT_NE(record.getIteration(1)->exceptionFound, nullptr);
    EXPECT_EQ(record.numExceptionsFound(), 0);
    // The table belongs to the process, not to the record. Left in place, the entry would reach
    // into later tests.
    JBC::deleteSuppressionsTable();
}

// Walks through three states: neither file, a coverage file without its record, and both files.
// Only the second is inconsistent, and the check settles it by removing the coverage file and
// saying so on standard output.
TEST_F(JBRecord, ConsistencyOfRecordAndCoverageFiles)
{
    const std::string kv0 = JB::skv0Path("k.L", nullptr, nullptr);
    const std::string cov = JB::scovPath("k.L");
    EXPECT_TRUE(JB::checkConsistentFileState("k.L"));  // both missing
    std::filesystem::create_directories(JB::resultsDirForClass("k.L", nullptr, nullptr));
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // check looks for it.
    std::ofstream(cov) << "c";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(JB::checkConsistentFileState("k.L"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "kovra: inconsistent state\n       removing " + cov + "\n");
    EXPECT_FALSE(std::filesystem::exists(cov));
    std::ofstream(cov) << "c";
    std::ofstream(kv0) << "k";
    EXPECT_TRUE(JB::checkConsistentFileState("k.L"));
    EXPECT_TRUE(std::filesystem::exists(cov));
    EXPECT_TRUE(std::filesystem::exists(kv0));
}

// A version-4 file holds no values for the fields added later, so the reader has to supply zero,
// null or false for them. The checks cover both sides of that border: v4Long still comes from the
// file as 44, and v6Long is already 0.
TEST_F(JBRecord, Version4FixtureReadsLaterFieldsAsZero)
{
    std::unique_ptr<JB> record(JB::readFile((jbtest::oldRecords() + "/jb_v4").c_str()));
    ASSERT_NE(record, nullptr) << JB::lastReadError();
    EXPECT_STREQ(record->_className, "a.B");
    EXPECT_TRUE(record->_isApplication);
    EXPECT_STREQ(record->mainArgs, "x y");
    EXPECT_STREQ(record->resultsFolder, "Default");
    EXPECT_STREQ(record->exclude, "exc");
    EXPECT_EQ(record->appletWidth, 300);
    EXPECT_TRUE(record->testPrivate);
    EXPECT_EQ(record->_mode, 5);
    EXPECT_EQ(record->v2Long, 0x100000002LL);
    EXPECT_STREQ(record->v3Text2, "v3b");
    EXPECT_TRUE(record->v3Flag);
    EXPECT_EQ(record->v4Long, 44);
    EXPECT_EQ(record->v6Long, 0);
    EXPECT_EQ(record->automaticProgress, 0.0f);
    EXPECT_EQ(record->userDefinedProgress, 0.0f);
    EXPECT_EQ(record->numOutcomesCompared, 0);
    EXPECT_EQ(record->v10Text1, nullptr);
    EXPECT_EQ(record->v13Int, 0);
    EXPECT_EQ(record->etcFailures, nullptr);
    EXPECT_FALSE(record->v16Flag);
    ASSERT_EQ(record->getIterationsPerformed(), 1);
    EXPECT_EQ(record->getExitStatus(), 2);
    EXPECT_EQ(record->getIteration(1)->owner, record.get());
    EXPECT_STREQ(record->getIteration(1)->errorMessage, "iteration message");
}

TEST_F(JBRecord, Version6FixtureDropsItsExtraText)
{
    std::unique_ptr<JB> record(JB::readFile((jbtest::oldRecords() + "/jb_v6").c_str()));
    ASSERT_NE(record, nullptr) << JB::lastReadError();
    EXPECT_EQ(record->v4Long, 44);
    EXPECT_EQ(record->v6Long, 66);
    EXPECT_EQ(record->getIterationsPerformed(), 2);
    EXPECT_EQ(record->getExitStatus(), 4);
}

// Too old a version is a refusal, not a partial record: the result is null and the error text
// names the version number found in the file.
TEST_F(JBRecord, Version1FixtureIsRefused)
{
    EXPECT_EQ(JB::readFile((jbtest::oldRecords() + "/jb_v1").c_str()), nullptr);
    EXPECT_STREQ(JB::lastReadError(), "not a back compatible version: 1");
}

// Corrupt files: each gives no record and a reader's error text, never a crash or a double free.
TEST_F(JBRecord, CorruptRecordsGiveCleanErrors)
{
    BuiltRecord good(fullRecord("c.R"));
    const std::string path = home + "/corrupt_kv0";
    jbtest::writeObject(path, good.get());
    // Read before any case runs, because the cases overwrite the same path. The first case needs
    // these bytes to cut them in half.
    std::string stored = qlatest::readFile(path);

    struct Case {
        const char* what;
        std::function<void()> make;
    };
    auto writeRaw = [&](const std::string& bytes) { iotest::writeFile(path, bytes); };
    std::vector<Case> cases = {
        {"truncated object file", [&] { writeRaw(stored.substr(0, stored.size() / 2)); }},
        {"another class as the record",
         [&] {
             std::unique_ptr<u_Integer> number(new u_Integer(3));
             jbtest::writeObject(path, number.get());
         }},
        {"an integer as the iterations",
         [&] {
             JB wrong("c.R");
             // The record's own array is freed first, as the next lines put an integer in its
             // place and nothing else would release it.
             delete wrong.iterations;
             std::unique_ptr<u_Integer> number(new u_Integer(1));
             wrong.iterations = reinterpret_cast<u_Array*>(number.get());
             jbtest::writeObject(path, &wrong);
             // The integer belongs to number, which is declared after wrong and so is destroyed
             // before it. Without this reset, the record's destructor would follow a dangling
             // pointer.
             wrong.iterations = nullptr;
         }},
        {"one iteration owned twice",
         [&] {
             JB twice("c.R");
             twice.addIteration();
             twice.iterations->add(twice.iterations->at(0));
             jbtest::writeObject(path, &twice);
             // The list owns its iterations. Taking out the second entry leaves one reference, so
             // the iteration is freed once when twice goes out of scope.
             twice.iterations->remove(1);
         }},
        {"one exception in two iterations",
         [&] {
             JB shared("c.R");
             auto* e = new JBException("x", nullptr, nullptr);
             shared.addIteration();
             shared.setExceptionFound(e);
             shared.addIteration();
             shared.setExceptionFound(e);
             jbtest::writeObject(path, &shared);
             // Iteration 1 keeps the exception. Clearing the second pointer after the write stops
             // the two iterations from both freeing it.
             shared.getIteration(2)->exceptionFound = nullptr;
         }},
    };
    for (const Case& c : cases) {
        c.make();
        JB* record = JB::readFile(path.c_str());
        EXPECT_EQ(record, nullptr) << c.what;
        EXPECT_NE(JB::lastReadError(), nullptr) << c.what;
        // Deleting null does nothing. If a read did return a record, this releases it, and the
        // remaining cases still run.
        delete record;
    }
}

// Hostile record files: each read fails cleanly, and what the failed read made is released. A record that
// lists itself among an iteration's arguments would own itself: its top object is owned before its body
// is read, so the file is corrupted rather than a record that frees itself twice.
TEST_F(JBRecord, HostileRecordFilesFailAndLeaveNothing)
{
    struct Row {
        const char* file;
        const char* error;
    } rows[] = {
        {"record-owned-by-own-iteration.kv0", "corrupted file"},
        {"record-cut-short.kv0", "corrupted file"},
    };
    // The returned pointer is kept and deleted so that a record wrongly accepted does not show up
    // as a leak as well. The leak check after the loop covers both rows together.
    for (const Row& row : rows) {
        JB* record = JB::readFile(jbtest::reproducer(row.file).c_str());
        EXPECT_EQ(record, nullptr) << row.file;
        EXPECT_STREQ(JB::lastReadError(), row.error) << row.file;
        delete record;
    }
    EXPECT_FALSE(jbtest::leaksFound());
}

// A full record cut short at every length: every read fails, and nothing it made is left behind.
TEST_F(JBRecord, RecordCutAtEveryLengthReleasesWhatItMade)
{
    BuiltRecord good(fullRecord("c.R"));
    const std::string path = home + "/cut_kv0";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    {
        u_ObjectOutput out(file);  // a plain stream, so that every prefix is a stream cut short
        out.writeObject(good.get());
    }
    const std::string stream = qlatest::readFile(path);
    // Guards the loop below: with an empty or tiny stream it would pass while testing next to
    // nothing.
    ASSERT_GT(stream.size(), 100u);
    // Runs from the empty file up to one byte short. For a stream of 500 bytes the lengths are 0
    // to 499; the full 500 are read after the loop and must succeed.
    for (size_t length = 0; length < stream.size(); ++length) {
        iotest::writeFile(path, stream.substr(0, length));
        JB* record = JB::readFile(path.c_str());
        EXPECT_EQ(record, nullptr) << length;
        delete record;
    }
    iotest::writeFile(path, stream);
    std::unique_ptr<JB> whole(JB::readFile(path.c_str()));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getIterationsPerformed(), 3);
    whole.reset();  // a record read takes what its read made with it
    // Both records go before the leak check. LeakSanitizer reports only memory that no pointer
    // reaches, so objects still hanging from a live record would not be counted.
    good.reset();
    EXPECT_FALSE(jbtest::leaksFound());
}

// --- reports ---------------------------------------------------------------------------------------

std::string sep(char c) { return std::string(79, c) + "\n"; }

// 79 characters, with a dash at each even index from 0 to 78: 40 dashes and 39 spaces, so the line
// starts and ends with a dash. The report prints it under an iteration's heading.
std::string dashLine()
{
    std::string line;
    for (int i = 0; i < 79; ++i)
        line += i % 2 == 0 ? '-' : ' ';
    return line + "\n";
}

// Three iterations are run and the second fails. In class mode the report gives neither an
// iteration count nor an iteration section; the exception appears under the errors and is counted
// in the summary. The accessibility line names just the two flags that are set.
TEST_F(JBRecord, ClassModeReportShowsOnlyTheErrors)
{
    JB record("p.Q");
    record.classMode = true;
    record.testPublic = record.testDefault = true;
    record.workingDirectory = u_String::unique("/work");
    record.classpath = u_String::unique("/lib/a.jar");
    for (int i = 1; i <= 3; ++i) {
        record.addIteration();
        if (i == 2) {
            auto* e = new JBException("java.lang.ArithmeticException", "/ by zero", trace({"p.Q.div", "p.Q.main"}));
            record.setExceptionFound(e);
        }
    }
    record.resultsFolder = u_String::unique("Default");
    std::string text = jbtest::printed([&](FILE* f) { record.writeReport(f); });
    // The whole text is compared, so blank lines and trailing spaces count: the unset -cp and
    // System Properties still print their label and one space.
    std::string expected = sep('=') +
                           "Parameters used:\n"
                           "----------------\n\n"
                           "    Testing mode: class\n"
                           "    Testing directly methods with accessibility: public default.\n"
                           "    Working Directory: /work\n"
                           "    Results Folder: Default\n"
                           "    -classpath: /lib/a.jar\n"
                           "    -cp: \n"
                           "    System Properties: \n"
                           "\n" +
                           sep('=') +
                           "ERRORS FOUND:\n"
                           "-------------\n\n" +
                           sep('-') +
                           "--> \"Uncaught Runtime Exception\" found:\n\n"
                           "java.lang.ArithmeticException: / by zero\n"
                           "    at p.Q.div (I)V  [C.java, line 10]\n"
                           "    at p.Q.main (I)V  [C.java, line 11]\n" +
                           sep('-') + "\n" + sep('=') +
                           "Kovra summary:\n"
                           "--------------\n\n"
                           "Found 1 error.\n\n";
    EXPECT_EQ(text, expected);
}

// The counterpart in application mode: the iteration count and the main arguments appear among the
// parameters, and both iterations are listed although neither found an error.
TEST_F(JBRecord, ApplicationModeReportShowsEveryIteration)
{
    JB record("p.App");
    record._isApplication = true;
    record.mainArgsGiven = true;
    record.mainArgs = u_String::unique("-v");
    record.addIteration();
    record.addIteration();
    // Set after the second addIteration, so the line about new code is expected under iteration 2
    // and not under iteration 1.
    record.setNewCodeCovered(true);
    std::string text = jbtest::printed([&](FILE* f) { record.writeReport(f); });
    // Unset texts print in two ways, and the expected text fixes both: the working and results
    // folders show (null), while the class paths and system properties show nothing after the
    // label.
    std::string expected = sep('=') +
                           "Parameters used:\n"
                           "----------------\n\n"
                           "    Testing mode: application\n"
                           "    Number of Iterations performed: 2\n"
                           "    main args: -v\n"
                           "    Working Directory: (null)\n"
                           "    Results Folder: (null)\n"
                           "    -classpath: \n"
                           "    -cp: \n"
                           "    System Properties: \n"
                           "\n" +
                           sep('=') +
                           "Iterations:\n"
                           "-----------\n\n" +
                           sep('-') + "Iteration 1:\n" + dashLine() + "\n" + sep('-') + "Iteration 2:\n" + dashLine() +
                           "\nNew code has been covered and tested.\n" + sep('-') + "\n" + sep('=') +
                           "Kovra summary:\n"
                           "--------------\n\n"
                           "No errors found.\n\n";
    EXPECT_EQ(text, expected);
}

TEST_F(JBRecord, ReportFileHasTheHeading)
{
    JB record("a.B");
    record.classMode = true;
    const std::string path = home + "/heading.rep";
    record.writeReport(path.c_str());
    std::string text = qlatest::readFile(path);
    // The underline has 14 dashes, the length of "Report for a.B". A different class name here
    // would need this text looked at again.
    const std::string heading =
        sep('#') + sep('=') + "                     Report for a.B\n" + "                     --------------\n\n";
    EXPECT_EQ(text.substr(0, heading.size()), heading);
    // find gives 0 only if the error text starts with "fopen". The folder does not exist, so the
    // file cannot be opened, and this must be raised as an error rather than passed over.
    EXPECT_EQ(iotest::raisedBy([&] { record.writeReport((home + "/no/such/dir/x.rep").c_str()); }).find("fopen"), 0u);
}

TEST_F(JBRecord, CoverageLinesFollowTheCoverageFlag)
{
    JB record("a.B");
    record._isApplet = true;
    record.addIteration();
    record.setTotalCoverage(new JBCoverage("total", 1, 4));
    std::string without = jbtest::printed([&](FILE* f) { record.writeReport(f); });
    EXPECT_EQ(without.find("Cumulative"), std::string::npos);
    // flag_coverage is global. It is put back to 0 straight after the report and before any check,
    // so a failed assertion cannot leave it set for other tests.
    flag_coverage = 1;
    std::string with = jbtest::printed([&](FILE* f) { record.writeReport(f); });
    flag_coverage = 0;
    // Only the full iteration block shows it outside the GUI.
    const std::string line = "Cumulative user-code tested:  25.00%  [1/4]\n";
    ASSERT_NE(with.find(line), std::string::npos) << with;
    // The search starts again one character past the first hit, so npos proves that the line
    // occurs once. Here 1 of 4 covered gives 25.00%.
    EXPECT_EQ(with.find(line, with.find(line) + 1), std::string::npos);
    EXPECT_NE(with.find("    Applet Width : 0\n    Applet Height: 0\n"), std::string::npos);
    // In the GUI the summary shows the current iteration's coverage too.
    flag_coverage = 1;
    setFlagGUI(1);
    std::string summary = jbtest::printed([&](FILE* f) { record.writeSummary(f); });
    setFlagGUI(0);
    flag_coverage = 0;
    // The comparison is exact: the coverage line follows the summary once, at its end. The same
    // line was missing from the summary while the GUI flag was off.
    EXPECT_EQ(summary, sep('=') + "Kovra summary:\n--------------\n\nNo errors found.\n\n" + line);
}

}  // namespace

// A receiver owns the top object of each graph it receives. A graph in which an object would own itself,
// have two owners, or own an object the receiver already has, fails as a corrupted file and releases what
// it made; what earlier graphs gave the receiver stays alive, and a graph that only refers to it is fine.
TEST_F(JBRecord, ReceivedGraphsOwnEachObjectOnce)
{
    // An iteration is made with an empty argument array and a coverage of its own.
    auto* coverage = new JBCoverageInfo();
    // The cast names the pointer type, as a bare nullptr could fit more than one constructor. An
    // iteration owns its arguments, so adding it to its own list makes it its own owner.
    auto* selfOwning = new JBIteration(static_cast<JB*>(nullptr));
    selfOwning->args->add(selfOwning);
    auto* ownedTwice = new JBIteration(static_cast<JB*>(nullptr));
    ownedTwice->args->add(coverage);
    // The coverage the iteration was made with is freed before the pointer is replaced, or it
    // would leak. The shared one is then owned both as an argument and as the coverage.
    delete ownedTwice->coverage;
    ownedTwice->coverage = coverage;
    auto* ownsEarlier = new JBIteration(static_cast<JB*>(nullptr));
    delete ownsEarlier->coverage;
    // Sent alone, this graph would be well formed. It becomes wrong only after coverage has been
    // received as a graph of its own and so belongs to the receiver.
    ownsEarlier->coverage = coverage;
    auto* refersToEarlier = new JBIteration(static_cast<JB*>(nullptr));

    struct Case {
        const char* name;
        std::vector<u_Object*> graphs;
        size_t goodGraphs;  // the graphs read well before the bad one, if any
        bool failsAtTheEnd;
    };
    const Case cases[] = {
        {"an iteration among its own arguments", {selfOwning}, 0, true},
        {"a coverage owned twice in one graph", {ownedTwice}, 0, true},
        {"a later graph owning an earlier one", {coverage, ownsEarlier}, 1, true},
        {"a later graph that is an earlier one again", {refersToEarlier, refersToEarlier}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bytes = new u_ByteArrayOutputStream();
        u_Buffer* sent = nullptr;
        {
            u_ObjectOutput out(bytes);  // adopts the stream
            for (u_Object* graph : c.graphs)
                out.writeObject(graph);
            // Taken while out is still alive, because out owns the stream and bytes must not be
            // used once it is gone.
            sent = bytes->toBuffer();
            out.close();
        }
        u_ObjectInput in(new u_ByteArrayInputStream(sent));
        std::vector<u_Object*> received;
        // For the third case one graph is read well and the second must fail. For the last case
        // both reads succeed and no error may be set.
        for (size_t i = 0; i < c.goodGraphs; ++i) {
            u_Object* object = in.readOwnedGraph();
            ASSERT_NE(object, nullptr) << in.getErrorMessage();
            received.push_back(object);
        }
        if (c.failsAtTheEnd) {
            EXPECT_EQ(in.readOwnedGraph(), nullptr);
            ASSERT_TRUE(in.error());
            EXPECT_STREQ(in.getErrorMessage(), "corrupted file");
        } else {
            EXPECT_FALSE(in.error());
        }
        // What the good graphs gave is whole and is released once each.
        for (size_t i = 0; i < received.size(); ++i)
            EXPECT_TRUE(received[i]->is(c.graphs[i]->code()));
        if (received.size() == 2) {
            // The second read leads back to the object already received instead of making a copy.
            EXPECT_EQ(received[0], received[1]);  // the same object sent twice
        }
        // Deletes a pointer only at its first place in the list. With the same object at 0 and 1,
        // round i = 1 finds it at j = 0 and skips it, which avoids a double free.
        for (size_t i = 0; i < received.size(); ++i) {
            bool seen = false;
            for (size_t j = 0; j < i; ++j)
                seen = seen || received[j] == received[i];
            if (!seen)
                delete received[i];
        }
        in.clearErr();
    }
    // The graphs were built with the very faults under test, so the extra owners are taken away
    // before anything is deleted. After that each iteration frees only what is its own, and
    // coverage, which no iteration holds any more, is deleted once by itself.
    selfOwning->args->removeAllElements();
    ownedTwice->args->removeAllElements();
    ownedTwice->coverage = nullptr;
    ownsEarlier->coverage = nullptr;
    for (JBIteration* iteration : {selfOwning, ownedTwice, ownsEarlier, refersToEarlier})
        delete iteration;
    delete coverage;
}

// A receiver frees a graph whole whatever its top object. A plain array (it owns no member) holding a table
// of a counter, one counter twice, an array of its own with a counter, and a record with its own members:
// everything the read made goes, each object once, with the top object and the JBPlainGraphExtras that was
// active while it was read. A record as the top object frees what its read made itself.
TEST_F(JBRecord, ReceivedGraphIsFreedWhole)
{
    auto* shared = new u_Integer(7);
    auto* table = new u_HashTable();
    table->put("k", new u_Integer(1));
    auto* inner = new u_Array();
    inner->add(new u_Integer(2));
    auto* top = new u_Array();
    // The places matter further down: 0 is the table, 1 and 2 the shared counter, 3 the inner
    // array and 4 the iteration.
    for (u_Object* member :
         {static_cast<u_Object*>(table), static_cast<u_Object*>(shared), static_cast<u_Object*>(shared),
          static_cast<u_Object*>(inner), static_cast<u_Object*>(new JBIteration(static_cast<JB*>(nullptr)))})
        top->add(member);
    BuiltRecord record(fullRecord("c.R"));
    // Two rounds: first the plain array, which does not free its members, then a record, which
    // frees what its read made.
    for (u_Object* graph : {static_cast<u_Object*>(top), static_cast<u_Object*>(record.get())}) {
        auto* bytes = new u_ByteArrayOutputStream();
        u_Buffer* sent = nullptr;
        {
            u_ObjectOutput out(bytes);  // adopts the stream
            out.writeObject(graph);
            sent = bytes->toBuffer();
            out.close();
        }
        // Declared before the input so that it is active during the read and outlives the input:
        // locals go in reverse order, after the explicit delete of the received object.
        JBPlainGraphExtras extras;
        u_ObjectInput in(new u_ByteArrayInputStream(sent));
        u_Object* received = in.readOwnedGraph();
        ASSERT_NE(received, nullptr) << in.getErrorMessage();
        ASSERT_TRUE(received->is(graph->code()));
        if (received->is(U_CODE_ARRAY)) {
            auto* array = static_cast<u_Array*>(received);
            ASSERT_EQ(array->size(), 5);
            EXPECT_EQ(array->at(1), array->at(2));  // one counter, referred to twice
            EXPECT_EQ(static_cast<u_Integer*>(array->at(1))->intValue(), 7);
            // A plain top object is not a key of the records' table: a JVM frees it through its handle, and
            // a later object at its address must not find its objects there.
            jbReleaseExtras(received);
            // Read again after the release call to show that the call, given a plain top object,
            // left its members alive.
            EXPECT_EQ(static_cast<u_Integer*>(array->at(1))->intValue(), 7);
            EXPECT_EQ(static_cast<u_Array*>(array->at(3))->size(), 1);
        }
        delete received;
    }
    // The graphs that were sent are still reached from local pointers here, so LeakSanitizer
    // leaves them out; what it can report is what the two reads left behind.
    EXPECT_FALSE(jbtest::leaksFound());
    // Plain containers do not free their members, so the test takes its own graph apart from the
    // inside out: first the counters in the table and the inner array, then the iteration at 4,
    // then the containers, and top last. The shared counter stands in top twice but is deleted
    // once.
    table->deleteMembers();
    inner->deleteMembers();
    delete top->at(4);
    for (u_Object* member :
         {static_cast<u_Object*>(table), static_cast<u_Object*>(shared), static_cast<u_Object*>(inner)})
        delete member;
    delete top;
}
