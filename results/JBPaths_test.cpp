// Folders, paths and generated names: the user, persist and work directories under HOME or
// KOVRA_USER_DIR, results folders, the files of a class, report paths, test-class names, the refusal of
// class names that are not Java names, and cleaning a class's results.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "IoTestSupport.h"
#include "JB.h"
#include "JBTestSupport.h"
#include "u_Host.h"
#include "u_String.h"
#include "u_TestSupport.h"

namespace {

// Starts the store before each test. The folder it returns acts as HOME for the expected paths,
// since userDir() is checked to be .kovra_linux below it.
class JBPaths : public ::testing::Test {
protected:
    void SetUp() override { home = jbtest::startStore(); }
    std::string home;
};

TEST_F(JBPaths, UserPersistAndResultsFolders)
{
    const std::string user = home + "/.kovra_linux";
    // The actual texts are copied into strings, so the comparison goes by content. The what field
    // names the failing row in the message.
    struct Row {
        const char* what;
        std::string actual;
        std::string expected;
    } rows[] = {
        {"userDir", JB::userDir(), user},
        {"persistDir", JB::persistDir(), user + "/persist"},
        {"stubsPath", JB::stubsPath(nullptr), user + "/persistwbstubs.txt"},
        {"getGlobalWorkDir", JB::getGlobalWorkDir(), user},
        {"resultsDir", JB::resultsDir(nullptr), user + "/results"},
        {"resultsDir /w", JB::resultsDir("/w"), "/w/results"},
        {"scriptsDir", JB::scriptsDir(), user + "/s"},
        {"atcDir", JB::atcDir(nullptr, "/w"), "/w/a"},
        {"atcDir d", JB::atcDir("d", "/w"), "/w/a/d"},
        {"satcPath", JB::satcPath("a.B", "d", "/w"), "/w/a/d/a.B.atc"},
        {"resultsDirForClass", JB::resultsDirForClass("a.B", nullptr, nullptr), user + "/results/Default/a.B.rst"},
        {"folder ./out", JB::resultsDirForFolder("./out", nullptr), "./out"},
        {"folder ./out /w", JB::resultsDirForFolder("./out", "/w"), "/w/results/./out"},
        {"folder ./", JB::resultsDirForFolder("./", nullptr), user + "/results/./"},
        {"folder ../x", JB::resultsDirForFolder("../x", nullptr), "../x"},
        {"folder ../", JB::resultsDirForFolder("../", nullptr), user + "/results/../"},
        {"folder /abs", JB::resultsDirForFolder("/abs", nullptr), "/abs"},
        {"folder /abs /w", JB::resultsDirForFolder("/abs", "/w"), "/w/results//abs"},
        {"skv0Path", JB::skv0Path("a.B", "F", "/w"), "/w/results/F/a.B.rst/kv0"},
        {"stkvPath", JB::stkvPath("a.B", "F", "/w"), "/w/results/F/a.B.rst/tkv"},
        {"smetricsPath", JB::smetricsPath("a.B", "F", "/w"), "/w/results/F/a.B.rst/metrics"},
        {"scovPath", JB::scovPath("a.B"), user + "/results/Default/a.B.rst/cov"},
        {"shtmlPath", JB::shtmlPath(3, "a.B"), user + "/results/Default/a.B.rst/a.B_3.html"},
        {"srecPath", JB::srecPath(3, "a.B"), user + "/results/Default/a.B.rst/a.B_3.rec"},
        {"sstcPath", JB::sstcPath("a.B", nullptr, "/w"), "/w/results/Default/a.B.rst/stc"},
        {"sstcPath prefix", JB::sstcPath("a.B", "p_", "/w"), "/w/results/Default/a.B.rst/p_stc"},
        {"sreportPath relative", JB::sreportPath("a.B", true), "kovra/a.B.rep"},
        {"sreportPath", JB::sreportPath("a.B", false), user + "/results/Default/a.B.rst/a.B.rep"},
        {"stcPlainClassName", JB::stcPlainClassName("T", "p.q.C"), "kv63__T_C"},
        {"stcClassName", JB::stcClassName("T", "C"), "kv63__T_C"},
        {"stcClassName package", JB::stcClassName("T", "p.C"), "p.kv63__T_C"},
        {"stcUniqueID", JB::stcUniqueID("x"), "kv63__x"},
        {"stcExplicitTestCaseID", JB::stcExplicitTestCaseID(7), "UD7"},
        {"stcPrePostConditionID", JB::stcPrePostConditionID("x", nullptr), "x"},
        {"modulePlaybackClassFile", UI::modulePlaybackClassFile(2), "src2/Main.java"},
        {"moduleStubFile", UI::moduleStubFile("S", 2), "src2/stubs/S.java"},
        {"modulePlaybackSrcDir", UI::modulePlaybackSrcDir(2), "src2"},
        {"displayPath", UI::displayPath("/a/b"), "/a/b"},
    };
    // The folder rows show the limits of resultsDirForFolder(): "./out" and "../x" stay as given,
    // while "./" and "../", which name nothing further, land below results.
    for (const Row& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.what;
    const char* fixed[][2] = {
        {JB::stcMethodName(), "kv63__method"},
        {JB::stcThisObject(), "kv63__thisObject"},
        {JB::stcMethodSignature(), "()V"},
        {JB::stcClassInitializationID(), "CI"},
        {JB::stcThisObjectID(), "TO"},
        {JB::stcExplicitTestCasesID(), "UD_ETC"},
        {JB::stcMethodInputsID(), "UD_MI"},
        {JB::stcRestrictedInputsID(), "A_RI"},
        {JB::stcReportUREID(), "ReportURE"},
        {JB::stcPerformARTID(), "PerformART"},
        {JB::stcExecuteAutomaticID(), "ExecuteAutomatic"},
        {JB::stcExecuteUserDefinedID(), "ExecuteUserDefined"},
        {JB::vmStubCallID(), "VMStubCall"},
    };
    // The store compares these by identity: each is the interned text, the same one on every call.
    for (auto& pair : fixed)
        EXPECT_EQ(pair[0], u_String::unique(pair[1])) << pair[1];
    // The comparison is between pointers, so this checks that two calls return the very same text.
    EXPECT_EQ(JB::stcMethodName(), JB::stcMethodName());
    EXPECT_STREQ(UI::modulePlaybackClassName(), "Main");
}

TEST_F(JBPaths, ExplicitReportPathWinsInBothForms)
{
    JB::setReportPath("/r/x.rep");
    EXPECT_STREQ(JB::sreportPath("a.B", true), "/r/x.rep");
    EXPECT_STREQ(JB::sreportPath("a.B", false), "/r/x.rep");
    // The report path is static state that outlives the test, so it is cleared here; that also
    // brings the derived path back.
    JB::setReportPath(nullptr);
    EXPECT_STREQ(JB::sreportPath("a.B", true), "kovra/a.B.rep");
}

TEST_F(JBPaths, ReportFileOpensWithItsFoldersAndOnlyOnce)
{
    // Neither reports nor deep exists yet, so the existence check below shows that opening creates
    // the missing folders.
    const std::string path = home + "/reports/deep/x.rep";
    JB::setReportPath(path.c_str());
    FILE* f = JB::sopenReportFile("a.B", "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(JB::sopenReportFile("a.B", "w"), nullptr);  // a second open is refused
    // Closing here also lets a later test open a report, because the handle is shared by the whole
    // process.
    JB::scloseReportFile(nullptr);
    EXPECT_TRUE(std::filesystem::exists(path));
    JB::setReportPath(nullptr);
}

// Run only inside inFreshProcess: the user and test-case folders are computed once per process, so a probe
// reports only in a fresh process of its own, started by a JBPaths test; run alone it has nothing to check.
constexpr const char* kProbeOnly =
    "a probe of JBPaths: it runs only inside a JBPaths test, in a fresh process (see jbtest::inFreshProcess)";

TEST(JBPathsProbe, FreshUserDirectory)
{
    if (!jbtest::isProbe())
        GTEST_SKIP() << kProbeOnly;
    // The lambda prints its line when the folders can be computed. If an error is raised first,
    // raisedBy() returns its text instead, so the probe prints one line in either case.
    std::string text = iotest::raisedBy(
        [] { jbtest::probeLine(std::string(JB::userDir()) + " " + JB::persistDir() + " " + JB::stubsPath(nullptr)); });
    // This marker means the line has already been printed by the lambda.
    if (text != "(nothing raised)")
        jbtest::probeLine(text);
}

TEST(JBPathsProbe, FreshTestCaseFolder)
{
    if (!jbtest::isProbe())
        GTEST_SKIP() << kProbeOnly;
    // The first call fixes the test-case folder below "/w". The calls that follow pass "/v" or
    // null, and their output shows that these no longer matter.
    jbtest::probeLine(JB::stcPathTo(nullptr, "p.q.C", "T", ".java", "/w"));
    jbtest::probeLine(JB::stcPathTo("sub", "C", "T", ".class", "/v"));
    jbtest::probeLine(JB::stkvRulesOffPath("x", "/v"));
    jbtest::probeLine(JB::stkvOvrcPath("o.ovrc", nullptr));
}

TEST_F(JBPaths, TestCaseFolderIsFixedByItsFirstUse)
{
    // The double slash in the first line comes from the folder's own trailing slash followed by
    // the package path. The second class has no package, and "sub" is appended directly.
    EXPECT_EQ(jbtest::inFreshProcess("JBPathsProbe.FreshTestCaseFolder", {}), "/w/tmp/c//p/q/kv63__T_C.java\n"
                                                                              "/w/tmp/c/sub/kv63__T_C.class\n"
                                                                              "/w/tmp/c/x/ruleson.tkv\n"
                                                                              "/w/tmp/c/o.ovrc\n");
}

TEST_F(JBPaths, UserDirectoryFromTheEnvironment)
{
    struct Row {
        // An empty optional stands for a variable that is not set in the new process, which is
        // different from one set to an empty text.
        std::vector<std::pair<std::string, std::optional<std::string>>> environment;
        std::string out;
    } rows[] = {
        {{{"KOVRA_USER_DIR", "/u"}, {"HOME", "/home/u"}}, "/u /u/persist /u/persistwbstubs.txt\n"},
        {{{"KOVRA_USER_DIR", std::nullopt}, {"HOME", "/home/u"}},
         "/home/u/.kovra_linux /home/u/.kovra_linux/persist /home/u/.kovra_linux/persistwbstubs.txt\n"},
        {{{"KOVRA_USER_DIR", std::nullopt}, {"HOME", std::nullopt}}, "environment variable HOME is not set\n"},
    };
    // The rows go from KOVRA_USER_DIR winning over HOME, through HOME alone, to neither being set,
    // where the error text is the output.
    for (const Row& row : rows)
        EXPECT_EQ(jbtest::inFreshProcess("JBPathsProbe.FreshUserDirectory", row.environment), row.out);
}

TEST(JBPathsProbe, FreshInstallationAndWorkDirectory)
{
    if (!jbtest::isProbe())
        GTEST_SKIP() << kProbeOnly;
    // Runs before setInstallationDir(), so that the search itself is exercised. libDir() builds on
    // the directory just found.
    std::string text =
        iotest::raisedBy([] { jbtest::probeLine(std::string(JB::installationDir()) + " " + JB::libDir()); });
    if (text != "(nothing raised)")
        jbtest::probeLine(text);
    // Replaces the cached directory, and also works after a failed search, which leaves nothing
    // cached.
    JB::setInstallationDir("/given");
    jbtest::probeLine(JB::installationDir());
    JB::setGlobalWorkDir("/w1");
    // Refused, so the line below still reports "/w1" for the work directory and for the results
    // path derived from it.
    JB::setGlobalWorkDir("/w2");
    jbtest::probeLine(std::string(JB::getGlobalWorkDir()) + " " + JB::resultsDirForClass("a.B", "F", nullptr));
}

TEST_F(JBPaths, InstallationAndWorkDirectories)
{
    // Layout that the search expects: the program lies in bin, and the directory above it is the
    // installation.
    const std::string install = home + "/opt/kv";
    std::filesystem::create_directories(install + "/bin");
    // An empty file is enough, as the search looks for the name and does not run the program.
    std::ofstream(install + "/bin/kovra2x") << "";
    // The work directory is set at most once: the second set is refused.
    EXPECT_EQ(jbtest::inFreshProcess("JBPathsProbe.FreshInstallationAndWorkDirectory",
                                     {{"PATH", "/nowhere:" + install + "/bin"}}),
              install + " " + install + "/classes/kovra.zip\n/given\n/w1 /w1/results/F/a.B.rst\n");
    // With no kovra2x on PATH the first line is the error text. The remaining lines equal those of
    // the first run, so the failure does not disturb the later settings.
    EXPECT_EQ(jbtest::inFreshProcess("JBPathsProbe.FreshInstallationAndWorkDirectory", {{"PATH", "/nowhere"}}),
              "cannot find the installation directory\n/given\n/w1 /w1/results/F/a.B.rst\n");
}

TEST_F(JBPaths, ClassNamesThatAreNotJavaNamesAreRefused)
{
    // Covers the empty name, a separator at the start or inside, and ".." alone, inside a name and
    // in a path.
    const char* bad[] = {"", "a/b", "..", "a..b", "../../etc", "/abs"};
    for (const char* name : bad) {
        const std::string expected = std::string("not a Java class name: \"") + name + "\"";
        // Four entry points are tried with each name, because they reach the check by different
        // routes. The relative report path is among them, although it does not lie in the results
        // folder.
        EXPECT_EQ(iotest::raisedBy([&] { JB::resultsDirForClass(name, nullptr, nullptr); }), expected);
        EXPECT_EQ(iotest::raisedBy([&] { JB::skv0Path(name, nullptr, nullptr); }), expected);
        EXPECT_EQ(iotest::raisedBy([&] { JB::sreportPath(name, true); }), expected);
        EXPECT_EQ(iotest::raisedBy([&] { JB::cleanJBFiles(name, nullptr, nullptr); }), expected);
    }
    // Null is refused with the same message, in which it is printed as "(null)".
    EXPECT_EQ(iotest::raisedBy([] { JB::resultsDirForClass(nullptr, nullptr, nullptr); }),
              "not a Java class name: \"(null)\"");
}

TEST_F(JBPaths, CleaningRemovesTheFilesAndTheFolder)
{
    // False means that no removal failed, so a null class name and a class without a folder both
    // give it.
    EXPECT_FALSE(JB::cleanJBFiles(nullptr, nullptr, nullptr));
    EXPECT_FALSE(JB::cleanJBFiles("no.Such", nullptr, nullptr));
    const std::string folder = JB::resultsDirForClass("c.D", nullptr, nullptr);
    std::filesystem::create_directories(folder);
    for (const char* name : {"kv0", "cov", "c.D_1.html"})
        std::ofstream(folder + "/" + name) << "x";
    const std::string outside = home + "/keep";
    std::ofstream(outside) << "x";
    // A link inside the folder that points outside it: cleaning must remove the link and leave its
    // target in place.
    std::filesystem::create_symlink(outside, folder + "/link");
    EXPECT_FALSE(JB::cleanJBFiles("c.D", nullptr, nullptr));
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(JBPaths, CleaningReportsARemovalThatFailed)
{
    const std::string folder = JB::resultsDirForClass("e.F", nullptr, nullptr);
    // The entry sub is a folder, which unlinking cannot remove. The class folder then stays
    // non-empty, so removing it fails as well and the result is true.
    std::filesystem::create_directories(folder + "/sub/inner");
    EXPECT_TRUE(JB::cleanJBFiles("e.F", nullptr, nullptr));
    EXPECT_TRUE(std::filesystem::exists(folder + "/sub/inner"));
}

}  // namespace
