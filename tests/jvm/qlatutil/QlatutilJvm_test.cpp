// libqlatutil loaded by JDK 17 with -Xcheck:jni: the exported JNI names equal javac -h's for JB, JBC and
// JBCSuppression; the path natives answer under a private HOME; a missing HOME raises
// NativeCodeException; settings and suppressions persist into a new JVM; start-up order does not matter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "JavaSuite.h"

namespace {

// Starts the Java program qlattest.Main in real JVMs, one scenario at a time, and compares what it
// prints with literal expected texts. Each scenario goes through run, which prepares HOME, starts
// the JVM and checks its exit status and its JNI record before the test looks at the output. The
// tests share one sandbox, so each takes a HOME folder of its own below its work folder. Only the
// persistence test starts several JVMs on the same HOME, because there the second must find what
// the first saved.
std::string folderOf(const char* library) { return std::filesystem::path(library).parent_path().string(); }

class QlatutilJvm : public JavaSuite<QlatutilJvm> {
public:
    static void addSources(JavaSandbox& sandbox)
    {
        sandbox.addSourceTree(BM_QLATUTIL_JAVA);
        std::ifstream exception(BM_NATIVE_CODE_EXCEPTION);
        // The empty braces stand for the end-of-stream iterator, so the whole source file becomes
        // the text. The class is added singly under its full name, next to the source tree added
        // above.
        sandbox.addSource("COM.velmoria.util.NativeCodeException",
                          std::string(std::istreambuf_iterator<char>(exception), {}));
    }

protected:
    // Runs qlattest.Main with a HOME of its own (a folder of the sandbox).
    static JavaRun run(const std::string& scenario, const std::string& home,
                       std::map<std::string, std::string> env = {})
    {
        // An existing folder is no error here and keeps its files, which is what lets a later run
        // with the same home read the settings an earlier one saved.
        std::filesystem::create_directories(home);
        // The map is the method's own copy, and emplace does not overwrite: a HOME already given
        // in env would win over the home argument.
        env.emplace("HOME", home);
        JavaRun result = sandbox->run("qlattest.Main", {scenario}, env, {folderOf(BM_QLATUTIL), folderOf(BM_QLAUTIL)},
                                      {BM_QLATUTIL});
        // These are EXPECT checks because gtest's ASSERT forms return without a value and cannot
        // stand in a method that returns one. A failed run therefore still hands its output to the
        // caller, whose own comparison then reports as well.
        EXPECT_EQ(result.jniComplaints(), "");
        EXPECT_EQ(result.status, 0) << result.err;
        return result;
    }
};

TEST_F(QlatutilJvm, ExportedNativeNamesEqualJavacH)
{
    // The two sets must be equal, so a declared native without an export fails, and so does an
    // export that no class declares.
    std::set<std::string> declared = sandbox->declaredNativeNames();
    // The sum is 56. It stops two sets that are both empty or both cut short from passing as
    // equal, and it has to change whenever a native is added or removed.
    EXPECT_EQ(declared.size(), 27u + 25u + 4u);
    EXPECT_EQ(JavaSandbox::exportedNativeNames(BM_QLATUTIL), declared);
    // Two names are spelled out to pin the mangling itself: the dots of the package become
    // underscores and no signature follows the method name.
    EXPECT_TRUE(declared.count("Java_COM_velmoria_util_JB_setFlagResults0"));
    EXPECT_TRUE(declared.count("Java_COM_velmoria_util_JBCSuppression_getCl"));
}

TEST_F(QlatutilJvm, PathNativesUnderAPrivateHome)
{
    const std::string home = sandbox->work + "/home";
    const std::string user = home + "/.kovra_linux";
    JavaRun result = run("paths", home);
    // The order of the lines matters, since the results name is state kept between calls. While it
    // is Default, class a.B goes to results/Default/a.B.rst; once it is set to Mine, the report
    // path becomes results/Mine/a.B.rst/a.B.rep. Passing null afterwards leaves Mine in place.
    EXPECT_EQ(result.out, "results folder made true\n"
                          "userDir " +
                              user +
                              "\n"
                              "resultsDirForClass " +
                              user +
                              "/results/Default/a.B.rst\n"
                              "stcPathTo /w/tmp/c//p/q/kv63__T_C.java\n"
                              "stcPathTo later /w/tmp/c//kv63__T_C.java\n"
                              "skv0Path /w/results/F/a.B.rst/kv0\n"
                              "stkvPath /w/results/Default/a.B.rst/tkv\n"
                              "smetricsPath /w/results/Default/a.B.rst/metrics\n"
                              "sstcPath /w/results/Default/a.B.rst/p_stc\n"
                              "stkvRulesOffPath /w/tmp/c/x/ruleson.tkv\n"
                              "stkvOvrcPath /w/tmp/c/o\n"
                              "resultsDir0 /w/results\n"
                              "resultsDirForFolder ./out\n"
                              "scriptsDir " +
                              user +
                              "/s\n"
                              "stcPlainClassName kv63__T_C\n"
                              "ids kv63__method CI UD_ETC UD_MI A_RI UD7 x\n"
                              "getFlagResults Default\n"
                              "getFlagResults set Mine\n"
                              "sreportPath " +
                              user +
                              "/results/Mine/a.B.rst/a.B.rep\n"
                              "setFlagResults0 null Mine\n"
                              "installationDir /opt/kv\n"
                              "cleanJBFiles null false\n"
                              "cleanJBFiles false false\n"
                              "bad class: NativeCodeException not a Java class name: \"../x\"\n");
    // The failed assertion is only reported on the error stream. The scenario goes on to its end,
    // as run also demands exit status 0.
    EXPECT_NE(result.err.find("--> ASSERT (folder != nullptr)"), std::string::npos) << result.err;
}

// Null texts reach every path native and the suppression table, and table entries that name nothing are
// asked for: each answers or raises a Java exception, and the JVM survives them all.
TEST_F(QlatutilJvm, NullAndInvalidArgumentsRaiseJavaExceptions)
{
    JavaRun result = run("nulls", sandbox->work + "/nulls");
    // A null text is treated as "(null)". Natives that need a class name refuse it, because that
    // is not a Java class name, while those that merely insert a text return it inside the result,
    // as in kv63__(null)_(null). Table indexes outside the range, -1 and 99, give null, but a
    // made-up handle raises an exception.
    EXPECT_EQ(result.out, "setInstallationDir: NativeCodeException cannot find the installation directory\n"
                          "setFlagResults0 Default\n"
                          "resultsDir0 true\n"
                          "resultsDirForClass: NativeCodeException not a Java class name: \"(null)\"\n"
                          "sreportPath: NativeCodeException not a Java class name: \"(null)\"\n"
                          "resultsDirForFolder true\n"
                          "sstcPath: NativeCodeException not a Java class name: \"(null)\"\n"
                          "skv0Path: NativeCodeException not a Java class name: \"(null)\"\n"
                          "stkvPath: NativeCodeException not a Java class name: \"(null)\"\n"
                          "smetricsPath: NativeCodeException not a Java class name: \"(null)\"\n"
                          "stkvRulesOffPath /.kovra_linux/tmp/c/(null)/ruleson.tkv\n"
                          "stkvOvrcPath /.kovra_linux/tmp/c/(null)\n"
                          "stcPlainClassName kv63__(null)_(null)\n"
                          "stcPathTo: NativeCodeException not a Java class name: \"(null)\"\n"
                          "stcPrePostConditionID null\n"
                          "cleanJBFiles false\n"
                          "addSuppressionsTableEntry 1 null|null|null|null\n"
                          "entry -1 null\n"
                          "entry 99 null\n"
                          "entry without handle null|null|null|null\n"
                          "entry made-up handle: NativeCodeException invalid native object handle: 424242\n"
                          "survived\n");
}

TEST_F(QlatutilJvm, MissingHomeRaisesNativeCodeException)
{
    // A java wrapper first on PATH starts the JVM without HOME and KOVRA_USER_DIR.
    const std::string bin = sandbox->work + "/nohome-bin";
    std::filesystem::create_directories(bin);
    // run puts a HOME into every environment, so the variable has to be removed after that, inside
    // the wrapper. With exec the shell is replaced by java, whose exit status is then the one that
    // run checks.
    sandbox->write(bin + "/java",
                   std::string("#!/bin/sh\nunset HOME KOVRA_USER_DIR\nexec ") + BM_JDK_BIN + "/java \"$@\"\n");
    // A search along PATH passes over a file that is not executable, so without this the wrapper
    // would not be used.
    std::filesystem::permissions(bin + "/java", std::filesystem::perms::owner_all);
    JavaRun result = run("nohome", sandbox->work + "/unused", {{"PATH", bin + ":/usr/local/bin:/usr/bin:/bin"}});
    EXPECT_EQ(result.out, "userDir: NativeCodeException environment variable HOME is not set\n"
                          "resultsDirForClass: NativeCodeException environment variable HOME is not set\n");
    // The message appears once for each of the two calls, so the first failure is not remembered
    // as an answer: the second native looks for HOME again and fails in the same way.
    EXPECT_EQ(result.err, "environment variable HOME is not set\nenvironment variable HOME is not set\n");
}

TEST_F(QlatutilJvm, SettingsAndSuppressionsPersistIntoANewJvm)
{
    const std::string home = sandbox->work + "/settings";
    JavaRun first = run("settings-write", home);
    // The table is deleted after the settings were saved, so the file still holds both entries
    // although the size in this JVM drops to 0. The delete also ends the handles of the entries,
    // which is why handle 1 is refused afterwards.
    EXPECT_EQ(first.out, "defaults true true true true true false true 0\n"
                         "file before persist false\n"
                         "entry 0 p.*|m(int)|java.lang.*|first\n"
                         "entry 0 again is new true\n"
                         "entry 2 null\n"
                         "file after persist true\n"
                         "size after delete 0\n"
                         "entry after delete: NativeCodeException invalid native object handle: 1\n");
    // Both scenarios start a new JVM on the same file and must print the same text, so the first
    // reader must leave the settings as they were. The count of 2 matches the entries 0 and 1 that
    // were saved, and the null text of entry 1 comes back as null.
    for (const char* scenario : {"settings-read", "settings-read-jbc-first"}) {
        JavaRun second = run(scenario, home);
        EXPECT_EQ(second.out, "read false false true false 2\n"
                              "entry 0 p.*|m(int)|java.lang.*|first\n"
                              "entry 1 *|n|*|null\n")
            << scenario;
    }
}

TEST_F(QlatutilJvm, StartUpInEitherOrderReadsTheSettingsOnce)
{
    // Each order gets a fresh HOME, so neither JVM can pick up settings left by the other.
    EXPECT_EQ(run("jbc-first", sandbox->work + "/order1").out, "showTestCases false\n");
    EXPECT_EQ(run("jb-first", sandbox->work + "/order2").out, "showTestCases false\n");
}

}  // namespace
