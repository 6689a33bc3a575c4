// The batch driver's commands without a JVM: the flags of the run and report commands (installation
// folder, coverage, the report flags), the text buffers, a second driver and stopTesting (whose "NYI"
// reports are silent in the release mode the tests run in).
#include "Driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "JB.h"
#include "JBException.h"
#include "u_Array.h"
#include "u_File.h"
#include "TempDir.h"
#include "u_TestSupport.h"

namespace {

// Copies a built command into strings so that it can be compared by value. It also checks the null
// entry after the last argument, which traceCommand needs to find the end.
std::vector<std::string> command(char** argv, int argc)
{
    std::vector<std::string> out;
    for (int i = 0; i < argc; ++i)
        out.push_back(argv[i]);
    EXPECT_EQ(argv[argc], nullptr);
    return out;
}

TEST(DriverCommands, FlagsBuffersAndReports)
{
    bmtest::TempDir home;
    qlatest::ChildResult child = qlatest::runInChild({{"HOME", home.path()}}, [&] {
        // Set before the driver is constructed, because the constructor puts the program path and
        // the folder into both flag lists. The space in the folder shows that it stays one
        // argument.
        Driver::setExplicitInstallDir("/opt/kovra tool");
        flag_coverage = 1;
        Driver driver;
        driver.addFlag("-vmonly");
        driver.addFlagAll("-both");
        driver.addArgs("a");
        driver.addArgs("b");
        driver.addSystemProperty("p=1");
        driver.setClassName("p.C");
        driver.prepare();
        // prepare has already built vmArgv from the flags present then, so this flag joins vmFlags
        // but must not show in the command compared below.
        driver.addFlag("-late");
        EXPECT_EQ(command(driver.vmArgv, driver.vmArgc),
                  (std::vector<std::string>{"/opt/kovra tool/bin/kovra0", "-install_dir", "/opt/kovra tool",
                                            "-coverage", "-vmonly", "-both"}));
        // addFlag fills only the run command, so -vmonly is absent here. The three report entries
        // come from prepare, which calls foundClassName when -report is not yet among the flags.
        EXPECT_EQ(command(driver.reportArgv, driver.reportArgc),
                  (std::vector<std::string>{"/opt/kovra tool/bin/kovra0", "-install_dir", "/opt/kovra tool",
                                            "-coverage", "-both", "-report", "-report_file", "kovra/p.C.rep"}));
        EXPECT_STREQ(driver.getArgs(), "a b ");
        EXPECT_STREQ(driver.getSystemProperty(), "p=1 ");
        EXPECT_STREQ(driver.getInclude(), "");
        struct stat folder { };
        EXPECT_EQ(::stat((home / ".kovra_linux/results/Default/p.C.rst").c_str(), &folder), 0);
        driver.stopTesting();
        // The second constructor still takes over _theDriver. At the end of the scope it is
        // destroyed first and clears the pointer, so the first driver's destructor finds nothing
        // of its own to clear.
        Driver second;
        EXPECT_EQ(Driver::_theDriver, &second);
        // A failed expectation in the child reaches the parent only through this exit status,
        // which is checked against 0 below.
        if (::testing::Test::HasFailure())
            std::exit(3);
    });
    EXPECT_EQ(child.exitStatus, 0) << child.out << child.err;
}

// Flags, arguments and the class name added from four threads at once: every one is kept.
TEST(DriverCommands, FlagsFromSeveralThreadsAreAllKept)
{
    bmtest::TempDir home;
    qlatest::ChildResult child = qlatest::runInChild({{"HOME", home.path()}}, [&] {
        Driver driver;
        // The constructor has already added flags, so the final count is taken relative to this
        // one.
        const int before = driver.vmFlags->size();
        constexpr int kCount = 20000;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&driver, t] {
                for (int i = 0; i < kCount; ++i) {
                    driver.addFlag(("-f" + std::to_string(i & 15)).c_str());
                    if ((i & 255) == 0) {
                        driver.addArgs("a");
                        // The driver keeps the pointer it is given, so the names are literals that
                        // outlive the threads.
                        driver.setClassName(t % 2 ? "p.C" : "p.D");
                    }
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(driver.vmFlags->size(), before + 4 * kCount);
        // Each thread appends at i = 0, 256, ... 19968, which is 20000 / 256 + 1 = 79 times. Each
        // append adds "a" and a space, so four threads leave 4 * 79 * 2 = 632 characters.
        EXPECT_EQ(std::string(driver.getArgs()).size(), 4u * (kCount / 256 + 1) * 2);
        if (::testing::Test::HasFailure())
            std::exit(3);
    });
    EXPECT_EQ(child.exitStatus, 0) << child.out << child.err;
}

// The first iteration's record gets the run parameters of the driver.
TEST(DriverCommands, FirstIterationStoresTheRunParameters)
{
    bmtest::TempDir home;
    // With no installation folder set the command is plain kovra0, so the folder of the test
    // program goes first on PATH.
    std::string bin = std::string(BM_KOVRA0).substr(0, std::string(BM_KOVRA0).rfind('/'));
    qlatest::ChildResult child = qlatest::runInChild({{"HOME", home.path()}, {"PATH", bin + ":/usr/bin:/bin"}}, [&] {
        Driver driver;
        driver.addFlag("p.C");
        driver.addArgs("-x");
        driver.addArgs("y");
        driver.addSystemProperty("k=v");
        driver.addInclude("p.*");
        driver.setClassName("p.C");
        // The parameters are stored only after iteration 1, so a second run shows that they
        // survive it.
        driver.setNumberOfIterations(2);
        driver.prepare();
        driver.startTesting();
        JB* record = JB::read("p.C", nullptr, nullptr);
        char* cwd = _u_getcwd();
        EXPECT_NE(record, nullptr);
        // EXPECT_NE does not end the test, so a missing record must be kept from the checks below.
        if (record != nullptr) {
            EXPECT_EQ(record->getIterationsPerformed(), 2);
            EXPECT_FALSE(record->mainArgsGiven);
            EXPECT_STREQ(record->mainArgs, "-x y ");
            EXPECT_STREQ(record->workingDirectory, cwd);
            EXPECT_STREQ(record->systemProperties, "k=v ");
            EXPECT_STREQ(record->include, "p.* ");
            EXPECT_STREQ(record->exclude, "");
            EXPECT_EQ(record->classpath, nullptr);
            EXPECT_EQ(record->appletWidth, 0);
        }
        delete[] cwd;
        if (::testing::Test::HasFailure())
            std::exit(3);
    });
    EXPECT_EQ(child.exitStatus, 0) << child.out << child.err;
}

}  // namespace
