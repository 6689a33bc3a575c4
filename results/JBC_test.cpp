// Test settings: first-run values, overrides, persisting and reading back, old stored versions, and the
// suppression matching of exceptions.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "IoTestSupport.h"
#include "JB.h"
#include "JBC.h"
#include "JBException.h"
#include "JBTestSupport.h"
#include "LibTUtil.h"
#include "u_Error.h"
#include "u_Handles.h"
#include "u_String.h"
#include "u_TestSupport.h"

namespace {

class JBCSettings : public ::testing::Test {
protected:
    void SetUp() override { jbtest::startStore(); }
    void TearDown() override { JBC::deleteSuppressionsTable(); }
};

JBException* thrownAt(const char* className, std::initializer_list<std::pair<const char*, const char*>> frames)
{
    JBStackTrace* trace = nullptr;
    if (frames.size() > 0) {
        trace = new JBStackTrace();
        for (auto& [method, signature] : frames)
            trace->add(new JBSrcInfo("C.java", 1, method, nullptr, signature));
    }
    return new JBException(className, nullptr, trace);
}

// One thread adds entries and deletes the table while another takes entries by handle, as the Java natives
// do, and reads their texts: an entry of a deleted table is refused by its handle or read whole, never freed
// under the reader.
TEST_F(JBCSettings, TableDeletedWhileEntriesAreRead)
{
    constexpr int kRounds = 20000;
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread writer([&] {
        for (int i = 0; i < kRounds; ++i) {
            JBC::addSuppressionsTableEntry("C", "m", "E", "x");
            if (i % 3 == 0)
                JBC::deleteSuppressionsTable();
        }
        done = true;
    });
    std::thread reader([&] {
        while (!done) {
            std::int32_t handle = JBC::getSuppressionsTableEntryHandle(0);
            try {
                auto entry = u_Handles::use<JBCSuppression>(handle);
                if (entry && std::string(entry->cl) + entry->method + entry->exception + entry->comment != "CmEx")
                    ++wrong;
            } catch (const u_Error&) {
                // the table went between the two calls: the handle is unknown
            }
        }
    });
    writer.join();
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
    JBC::deleteSuppressionsTable();
    EXPECT_EQ(JBC::getSuppressionsTableSize(), 0);
}

TEST_F(JBCSettings, FirstRunHasTheDefaultsAndNoFile)
{
    EXPECT_TRUE(JBC::exceptionsInThrows());
    EXPECT_TRUE(JBC::illegalArgumentExceptions());
    EXPECT_TRUE(JBC::explicitlyThrownExceptions());
    EXPECT_TRUE(JBC::exceptionsCaughtByEmptyCatch());
    EXPECT_TRUE(JBC::trivialNPE());
    EXPECT_FALSE(JBC::showAllClassesAccessed());
    EXPECT_TRUE(JBC::showTestCases());
    EXPECT_FALSE(JBC::turnSuppressionsOff());
    EXPECT_TRUE(JBC::getExecuteAutomatic());
    EXPECT_TRUE(JBC::getExecuteUserDefined());
    EXPECT_TRUE(JBC::getReportURE());
    EXPECT_TRUE(JBC::getPerformART());
    EXPECT_EQ(JBC::getSuppressionsTableSize(), 0);
    EXPECT_EQ(std::string(JBC::pathToFile()), jbtest::startStore() + "/.kovra_linux/persist/kovra.jbc");
    EXPECT_FALSE(std::filesystem::exists(JBC::pathToFile()));
}

TEST_F(JBCSettings, PersistedSettingsReadBack)
{
    JBC::setShowTestCases(false);
    JBC::setPerformART(false);
    JBC::setTrivialNPEO(false);
    JBC::addSuppressionsTableEntry("p.*", "m(int)", "java.lang.*", "first");
    JBC::addSuppressionsTableEntry("*", "n", "*", nullptr);
    JBC::persist();
    EXPECT_FALSE(JBC::trivialNPE());
    JBC::deleteSuppressionsTable();
    // Reading replaces the process's table with the stored one; the override was never stored.
    std::unique_ptr<JBC> stored(JBC::read());
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->showTestCases_);
    EXPECT_FALSE(stored->performART_);
    EXPECT_TRUE(stored->trivialNPE_);
    EXPECT_TRUE(stored->executeAutomatic_);
    ASSERT_EQ(JBC::getSuppressionsTableSize(), 2);
    std::string rows;
    for (int i = 0; i < JBC::getSuppressionsTableSize(); ++i) {
        JBCSuppression* s = JBC::getSuppressionsTableEntry(i);
        rows += std::string(s->cl) + "|" + s->method + "|" + s->exception + "|" + (s->comment ? s->comment : "(null)") +
                "\n";
    }
    EXPECT_EQ(rows, "p.*|m(int)|java.lang.*|first\n*|n|*|(null)\n");
    EXPECT_EQ(JBC::getSuppressionsTableEntry(2), nullptr);
    EXPECT_EQ(JBC::getSuppressionsTableEntry(-1), nullptr);
    std::filesystem::remove(JBC::pathToFile());
}

TEST_F(JBCSettings, UnreadableSettingsFileGivesNewSettings)
{
    std::filesystem::create_directories(JB::persistDir());
    struct Row {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"not an object file", "12345"},
        {"a record of another class", ""},
    };
    {
        std::unique_ptr<u_Integer> number(new u_Integer(5));
        jbtest::writeObject(JBC::pathToFile(), number.get());
        rows[1].bytes = qlatest::readFile(JBC::pathToFile());
    }
    for (const Row& row : rows) {
        iotest::writeFile(JBC::pathToFile(), row.bytes);
        testing::internal::CaptureStderr();
        std::unique_ptr<JBC> settings(JBC::readOrCreate());
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_NE(settings, nullptr) << row.what;
        EXPECT_TRUE(settings->showTestCases_) << row.what;
        EXPECT_NE(err.find("ERROR"), std::string::npos) << row.what << ": " << err;
    }
    std::filesystem::remove(JBC::pathToFile());
}

// Only reading the settings file installs a suppression table, and only once the whole file has read
// well: a settings object inside a results record, or inside a settings file whose top object is something
// else, leaves the process's table as it was.
TEST_F(JBCSettings, SettingsReadElsewhereLeaveTheTableAlone)
{
    JBC::addSuppressionsTableEntry("p.*", "*", "java.lang.Error", "kept");
    u_Array* table = JBC::_suppressionsTable;
    std::unique_ptr<JBException> error(thrownAt("java.lang.Error", {{"p.C.m", "(I)V"}}));

    std::unique_ptr<JB> record(JB::readFile(jbtest::reproducer("record-with-settings-table.kv0").c_str()));
    record.reset();
    EXPECT_EQ(JBC::_suppressionsTable, table);
    ASSERT_EQ(JBC::getSuppressionsTableSize(), 1);
    EXPECT_TRUE(JBC::isSuppressed(error.get()));

    std::filesystem::create_directories(JB::persistDir());
    {
        JBC::addSuppressionsTableEntry("q.*", "*", "*", "stored");
        u_Array holder;
        JBC settings;
        holder.add(&settings);
        jbtest::writeObject(JBC::pathToFile(), &holder);
        delete JBC::_suppressionsTable->at(1);
        JBC::_suppressionsTable->remove(1);
    }
    testing::internal::CaptureStderr();
    std::unique_ptr<JBC> wrong(JBC::read());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(wrong, nullptr);
    EXPECT_EQ(JBC::_suppressionsTable, table);
    EXPECT_EQ(JBC::getSuppressionsTableSize(), 1);
    EXPECT_TRUE(JBC::isSuppressed(error.get()));
    std::filesystem::remove(JBC::pathToFile());
    EXPECT_FALSE(jbtest::leaksFound());
}

TEST_F(JBCSettings, StartUpReadsTheSettingsOnceWhicheverCallsFirst)
{
    auto child = qlatest::runInChild({}, [] {
        JBC::clinit();  // before the library's start-up: it must not be run again by it
        JBC::setShowTestCases(false);
        LibTUtil::clinit();
        JBC::clinit();
        std::printf("%d\n", JBC::showTestCases());
    });
    EXPECT_EQ(child.out, "0\n");
}

// Run only inside inFreshProcess: a setter called before the store's start-up makes the settings on first
// need; start-up keeps them (the change stays, nothing is replaced and lost).
TEST(JBCProbe, SettingsMadeBeforeStartUp)
{
    if (!jbtest::isProbe())
        GTEST_SKIP();
    JBC::setShowTestCases(false);
    JBC* early = JBC::_jbc;
    jbtest::startStore();
    jbtest::probeLine("showTestCases " + std::to_string(JBC::showTestCases()) + " kept " +
                      std::to_string(JBC::_jbc == early));
}

TEST_F(JBCSettings, SettingsMadeBeforeStartUpAreKept)
{
    EXPECT_EQ(jbtest::inFreshProcess("JBCProbe.SettingsMadeBeforeStartUp", {}), "showTestCases 0 kept 1\n");
}

TEST_F(JBCSettings, Version3And5FixturesRead)
{
    auto read = [](const char* name) {
        std::unique_ptr<JBC> settings(static_cast<JBC*>(jbtest::readObject(jbtest::oldRecords() + "/" + name)));
        EXPECT_NE(settings, nullptr) << name;
        return settings;
    };
    std::unique_ptr<JBC> v3 = read("jbc_v3");
    ASSERT_NE(v3, nullptr);
    // Stored: F T F (4 missing) T T F (8 missing) F T F T F T with entries 4 and 8 read as true.
    bool expected3[] = {false, true, false, true, true, true, false, true, false, true, false, true};
    bool actual3[] = {v3->exceptionsInThrows_,
                      v3->illegalArgumentExceptions_,
                      v3->explicitlyThrownExceptions_,
                      v3->exceptionsCaughtByEmptyCatch_,
                      v3->trivialNPE_,
                      v3->turnSuppressionsOff_,
                      v3->showAllClassesAccessed_,
                      v3->showTestCases_,
                      v3->executeAutomatic_,
                      v3->executeUserDefined_,
                      v3->reportURE_,
                      v3->performART_};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(actual3[i], expected3[i]) << i;
    // Read as an object, not as the settings file: the table read stays with the settings object.
    EXPECT_EQ(JBC::getSuppressionsTableSize(), 0);
    ASSERT_NE(v3->readTable, nullptr);
    ASSERT_EQ(v3->readTable->size(), 2);
    EXPECT_STREQ(static_cast<JBCSuppression*>(v3->readTable->at(0))->comment, "first");
    EXPECT_STREQ(static_cast<JBCSuppression*>(v3->readTable->at(1))->method, "n(int)");

    std::unique_ptr<JBC> v5 = read("jbc_v5");
    ASSERT_NE(v5, nullptr);
    EXPECT_TRUE(v5->executeUserDefined_);
    EXPECT_FALSE(v5->reportURE_);  // the bool after entry 10 was dropped
    EXPECT_TRUE(v5->performART_);
    EXPECT_EQ(JBC::getSuppressionsTableSize(), 0);
}

TEST_F(JBCSettings, SuppressionMatching)
{
    JBC::addSuppressionsTableEntry("p.C", "m(int)", "java.lang.*", "with signature");
    JBC::addSuppressionsTableEntry("q.*", "run", "*Exception", "name only");
    JBC::addSuppressionsTableEntry("<unknown-class>", "<unknown-method>", "java.io.IOException", "no trace");
    struct Row {
        const char* className;
        std::initializer_list<std::pair<const char*, const char*>> frames;
        bool suppressed;
    } rows[] = {
        {"java.lang.Error", {{"p.C.m", "(int)java.lang.String"}}, true},
        {"java.lang.Error", {{"p.C.m", "(long)V"}}, false},
        {"java.lang.Error", {{"x.Y.z", "()V"}, {"p.C.m", "(int)V"}}, true},
        {"java.lang.Error", {{"p.C.m", nullptr}}, false},
        {"java.lang.IllegalStateException", {{"q.R.run", "(I)V"}}, true},
        {"java.lang.Error", {{"q.R.run", "(I)V"}}, false},
        {"java.lang.IllegalStateException", {{"q.R.runner", "()V"}}, false},
        {"java.io.IOException", {}, true},
        {"java.io.EOFException", {}, false},
        {"java.lang.Error", {{"nodot", "()V"}}, false},
    };
    for (const Row& row : rows) {
        std::unique_ptr<JBException> e(thrownAt(row.className, row.frames));
        EXPECT_EQ(JBC::isSuppressed(e.get()), row.suppressed) << row.className << " " << row.frames.size();
        EXPECT_EQ(e->isSuppressed(), row.suppressed);
    }
    JBC::setTurnSuppressionsOff(true);
    std::unique_ptr<JBException> e(thrownAt("java.io.IOException", {}));
    EXPECT_FALSE(JBC::isSuppressed(e.get()));
    JBC::setTurnSuppressionsOff(false);
}

TEST_F(JBCSettings, CategoriesAndOverrides)
{
    JBException illegal("java.lang.IllegalArgumentException", nullptr, nullptr);
    illegal.setFlag(JBException::ILLEGAL_ARGUMENT, true);
    JBC::setIllegalArgumentExceptions(true);
    EXPECT_TRUE(JBC::isSuppressedCathegory(&illegal));
    JBC::setIllegalArgumentExceptions(false);
    EXPECT_FALSE(JBC::isSuppressedCathegory(&illegal));
    JBC::setIllegalArgumentExceptions(true);

    // An override hides the stored value from every getter; the stored value stays as set.
    JBException npe("java.lang.NullPointerException", nullptr, nullptr);
    npe.setFlag(JBException::TRIVIAL_NPE, true);
    JBC::setTrivialNPEO(true);
    JBC::setTrivialNPE(false);
    EXPECT_TRUE(JBC::trivialNPE());
    EXPECT_TRUE(JBC::isSuppressedCathegory(&npe));
    EXPECT_FALSE(JBC::_jbc->trivialNPE_);
    JBC::setTrivialNPEO(false);
    JBC::setTrivialNPE(true);
    EXPECT_FALSE(JBC::isSuppressedCathegory(&npe));
    JBC::setTrivialNPEO(true);
}

}  // namespace
