// kovra0 run as the batch driver runs it: three iterations leave a version-16 record that the library
// reads back with the scenario's outcomes, the report run writes the text report, and the argument
// vectors are logged.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "JB.h"
#include "JBException.h"
#include "JBTestSupport.h"
#include "u_TestSupport.h"

namespace {

// Runs kovra0 with the arguments in folder, with HOME, the scenario and the log set; its exit status.
int runKovra0(const std::string& folder, const std::string& home, const std::string& args)
{
    // The cd happens in the shell that std::system starts, so the test process keeps its own
    // working folder while scenario, log and out resolve inside folder. args stays unquoted, so
    // the shell splits it into separate arguments. The redirection truncates out, which therefore
    // holds the latest run only.
    std::string command = "cd '" + folder + "' && HOME='" + home + "' KOVRA0_SCENARIO=scenario KOVRA0_LOG=log " +
                          BM_KOVRA0 + " " + args + " > out 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code; a shell that could not be started or
    // was ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Skips a 12-byte header whose last four bytes give the inflated size, then inflates the rest with
// zlib. Short or undecodable input gives an empty string, which the caller's size assertion
// catches.
std::string inflateObjectFile(const std::string& bytes)
{
    if (bytes.size() < 12)
        return "";
    uint32_t size = 0;
    // Little-endian: bytes 2c 01 00 00 give 44 + 256 = 300. The cast to unsigned char keeps bytes
    // from 0x80 up from being sign-extended.
    for (int i = 0; i < 4; ++i)
        size |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[8 + i])) << (8 * i);
    std::string plain(size, '\0');
    // In and out for uncompress: the buffer's capacity going in, the bytes produced coming out. A
    // stream that inflates to more than size fails.
    uLongf length = size;
    if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &length, reinterpret_cast<const Bytef*>(bytes.data() + 12),
                   bytes.size() - 12) != Z_OK)
        return "";
    return plain;
}

TEST(Kovra0, ThreeIterationsThenTheReport)
{
    const std::string home = jbtest::startStore();
    const std::string folder = home + "/run";
    std::filesystem::create_directories(folder);
    // Iteration 1 has no line and ends with 0. "exit" is the outcome stored in the record, while
    // "status" is what the kovra0 process itself returns, hence 0, 0 and 4 below. The temporary
    // stream closes with this statement, so the file is complete before the first run.
    std::ofstream(folder + "/scenario") << "# three runs of one class\n"
                                           "class a.B\n"
                                           "iteration 2 exit 2 exception java.lang.ArithmeticException / by zero\n"
                                           "iteration 3 exit 3 done status 4\n";
    EXPECT_EQ(runKovra0(folder, home, "-cp x a.B"), 0);
    EXPECT_EQ(runKovra0(folder, home, "-cp x a.B"), 0);
    EXPECT_EQ(runKovra0(folder, home, "-cp x a.B"), 4);
    EXPECT_EQ(qlatest::readFile(folder + "/out"), "");

    // The stored object: identity, code 250, version 16.
    const std::string kv0 = JB::skv0Path("a.B", nullptr, nullptr);
    std::string plain = inflateObjectFile(qlatest::readFile(kv0));
    // Must stop the test here: the bytes compared next are 4 to 8, and substr throws when the
    // start lies past the end.
    ASSERT_GE(plain.size(), 9u);
    // The explicit length 5 is needed because the literal holds zero bytes. fa 00 00 00 is 250 in
    // little-endian order, and 10 is 16.
    EXPECT_EQ(plain.substr(4, 5), std::string("\xfa\0\0\0\x10", 5));
    EXPECT_TRUE(std::filesystem::exists(JB::scovPath("a.B")));

    std::unique_ptr<JB> record(JB::read("a.B", nullptr, nullptr));
    ASSERT_NE(record, nullptr) << JB::lastReadError();
    EXPECT_TRUE(record->classMode);
    EXPECT_TRUE(record->_testingDone);
    ASSERT_EQ(record->getIterationsPerformed(), 3);
    EXPECT_EQ(record->getIteration(1)->exitStatus, 0);
    EXPECT_EQ(record->getIteration(2)->exitStatus, 2);
    // The last iteration's stored outcome, 3, not the 4 that the process returned.
    EXPECT_EQ(record->getExitStatus(), 3);
    JBException* e = record->getExceptionFound(2);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->className, "java.lang.ArithmeticException");
    EXPECT_STREQ(e->message, "/ by zero");
    EXPECT_EQ(record->numExceptionsFound(), 1);

    // Written again by this library, the record reads back with the same bytes.
    record->write("a.B", nullptr, nullptr);
    // Compares inflated contents, so a difference in the compressed form would not matter.
    EXPECT_EQ(inflateObjectFile(qlatest::readFile(kv0)), plain);

    // No class is named here; it comes from the scenario's class line.
    EXPECT_EQ(runKovra0(folder, home, "-report -report_file kovra/a.B.rep"), 0);
    std::string report = qlatest::readFile(folder + "/kovra/a.B.rep");
    EXPECT_NE(report.find("                     Report for a.B\n"), std::string::npos);
    EXPECT_NE(report.find("ERRORS FOUND:\n"), std::string::npos);
    EXPECT_NE(report.find("java.lang.ArithmeticException: / by zero\n"), std::string::npos);
    EXPECT_NE(report.find("Found 1 error.\n"), std::string::npos);
    // Unlike out, the log gathers a line from each run, the report run included.
    EXPECT_EQ(qlatest::readFile(folder + "/log"), std::string(BM_KOVRA0) + " -cp x a.B\n" + BM_KOVRA0 + " -cp x a.B\n" +
                                                      BM_KOVRA0 + " -cp x a.B\n" + BM_KOVRA0 +
                                                      " -report -report_file kovra/a.B.rep\n");
}

TEST(Kovra0, ScenarioStatementsAndMissingRecords)
{
    const std::string home = jbtest::startStore();
    const std::string folder = home + "/app";
    std::filesystem::create_directories(folder);
    // With nowrite the run succeeds but leaves no results folder, so the report request that
    // follows finds nothing and exits with 1.
    std::ofstream(folder + "/scenario") << "mode application\nfolder Mine\niteration 1 nowrite\n";
    EXPECT_EQ(runKovra0(folder, home, "c.D"), 0);
    EXPECT_FALSE(std::filesystem::exists(JB::resultsDirForClass("c.D", "Mine", nullptr)));
    EXPECT_EQ(runKovra0(folder, home, "-report c.D"), 1);
    EXPECT_EQ(qlatest::readFile(folder + "/out"), "kovra0: no results for c.D\n");
    // Opening the stream truncates the old scenario, so nowrite is gone and this run does store
    // its record.
    std::ofstream(folder + "/scenario") << "mode application\nfolder Mine\n";
    EXPECT_EQ(runKovra0(folder, home, "c.D"), 0);
    std::unique_ptr<JB> record(JB::read("c.D", "Mine", nullptr));
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->_isApplication);
    // Still 1: the earlier nowrite run was not counted.
    EXPECT_EQ(record->getIterationsPerformed(), 1);

    // A scenario that cannot be understood exits with 2, whereas a missing record or a bad class
    // name exits with 1.
    std::ofstream(folder + "/scenario") << "iteration 1 explode\n";
    EXPECT_EQ(runKovra0(folder, home, "c.D"), 2);
    EXPECT_EQ(qlatest::readFile(folder + "/out"), "kovra0: unknown scenario item \"explode\"\n");
    std::ofstream(folder + "/scenario") << "class ../../x\n";
    EXPECT_EQ(runKovra0(folder, home, ""), 1);
    EXPECT_EQ(qlatest::readFile(folder + "/out"), "kovra0: not a Java class name: \"../../x\"\n");
}

}  // namespace
