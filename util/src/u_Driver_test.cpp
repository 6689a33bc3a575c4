// The Java launcher: command-line parsing, the usage exits, the Java-home search order, the command line
// it builds, its run, and the version probe and predicates (fake java programs written as shell scripts,
// and the real JDK on PATH).
#include "u_Driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "u_Array.h"
#include "u_CommonJava.h"
#include "u_String.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "u_TestSupport.h"

namespace {

using bmtest::TempDir;
using qlatest::ChildResult;
using qlatest::runInChild;

// Opens the fields the tests look at.
struct Launcher : u_Driver {
    using u_Driver::_classpath;
    using u_Driver::_cp;
    using u_Driver::_firstNonFlagArg;
    using u_Driver::_javaArgs;
    using u_Driver::_progArgs;
    using u_Driver::_statistics;
    using u_Driver::_xms;
    using u_Driver::_xmx;
    using u_Driver::u_Driver;
};

// Copies the elements into strings so that two lists compare by content and a failed expectation
// prints both. Each element is cast to u_String without a check, which holds for _javaArgs and
// _progArgs but not for an array of other objects.
std::vector<std::string> texts(u_Array* array)
{
    std::vector<std::string> out;
    for (int i = 0; i < array->size(); ++i)
        out.push_back(static_cast<u_String*>(array->at(i))->bytes());
    return out;
}

// The block from getArgv belongs to the caller, so its texts are copied out before freeArgv
// releases them. The walk stops at the terminating null and needs no count.
std::vector<std::string> commandLine(u_Driver& launcher)
{
    char** argv = launcher.getArgv();
    std::vector<std::string> out;
    for (char** p = argv; *p; ++p)
        out.push_back(*p);
    u_Driver::freeArgv(argv);
    return out;
}

void writeExecutable(const std::string& path, const std::string& content)
{
    // The stream is a temporary: it is flushed and closed at the end of this statement. A script
    // still open for writing could not be executed.
    std::ofstream(path) << content;
    ::chmod(path.c_str(), 0755);
}

// A temporary folder whose path holds no text that the version predicates read as a Java release.
std::unique_ptr<TempDir> neutralFolder()
{
    // The parts without a dot count as well: a random folder name such as "x12y" would be taken
    // for a Java 1.2 path and change the command lines the tests expect.
    auto neutral = [](const std::string& path) {
        for (const char* part : {"1.1", "11", "1.2", "12", "1.3", "13"})
            if (path.find(part) != std::string::npos)
                return false;
        return true;
    };
    // Below a temporary folder whose own path names a version no folder is neutral: one is made below
    // /tmp then. Each try draws a new random name, so a few tries find one.
    std::optional<bmtest::ScopedEnv> elsewhere;
    // Tries 0 to 15 use the ambient temporary folder. At try 16 TMPDIR is replaced once, and the
    // replacement holds for the remaining 240 tries. A rejected folder is destroyed at the end of
    // its own try.
    for (int attempt = 0; attempt < 256; ++attempt) {
        if (attempt == 16)
            elsewhere.emplace("TMPDIR", "/tmp");
        auto folder = std::make_unique<TempDir>();
        if (neutral(folder->path()))
            return folder;
    }
    throw std::runtime_error("no temporary folder whose path names no Java version");
}

// A Java home under root whose bin/java and bin/javac (or only the one named) print the version line on
// standard error.
std::string fakeHome(const TempDir& root, const std::string& name, const std::string& versionLine,
                     const char* only = nullptr)
{
    // Each mkdir makes just one level, so for a name with slashes, such as "install/JRE/1.3", the
    // caller must have made the folders above it.
    std::string home = root / name;
    ::mkdir(home.c_str(), 0755);
    ::mkdir((home + "/bin").c_str(), 0755);
    for (const char* program : {"java", "javac"}) {
        // The script prints the same line whatever its arguments are. The line stands between
        // single quotes in the shell text, so it must not hold a single quote itself.
        if (only == nullptr || std::string(only) == program)
            writeExecutable(home + "/bin/" + program, "#!/bin/sh\necho '" + versionLine + "' >&2\n");
    }
    return home;
}

// Gives each test its own folder tree with a fake installation. The launchers run in child
// processes, because they depend on the environment and may end the process.
class DriverTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qlatest::startCore(); }
    // PATH with a bin folder that holds the launcher itself, so that its installation root is known.
    void SetUp() override
    {
        // The version predicates look at a program's path before they run it, so a release number
        // in the folder name would hide what the fake programs print.
        root = neutralFolder();
        install = *root / "install";
        ::mkdir(install.c_str(), 0755);
        ::mkdir((install + "/bin").c_str(), 0755);
        // This file stands for the launcher under test. Finding "testlauncher" on PATH gives the
        // folder above bin as the value of -Dinstall.root, which the tests below compare with
        // install.
        writeExecutable(install + "/bin/testlauncher", "#!/bin/sh\n");
        // PATH holds this one folder, so no Java of the machine is found unless a test adds its
        // folder. The fake scripts still start, as they name /bin/sh by its full path.
        path = install + "/bin";
    }
    std::unique_ptr<TempDir> root;
    std::string install;
    std::string path;
};

TEST_F(DriverTest, ParsesTheCommandLine)
{
    ChildResult child = runInChild({{"PATH", path}}, [&] {
        char* argv[] = {(char*)"testlauncher", (char*)"-cp", (char*)"a.jar", (char*)"-J-Xmx512m",
                        (char*)"Main",         (char*)"-v",  nullptr};
        // The count 6 leaves out the closing null. "-J-Xmx512m" loses its "-J" and lands in _xmx
        // instead of _javaArgs, while _xms keeps its default because no "-Xms" is given.
        Launcher launcher("testlauncher", "java", 6, argv, false);
        EXPECT_STREQ(launcher._cp, "a.jar");
        EXPECT_STREQ(launcher._xmx, "-Xmx512m");
        EXPECT_STREQ(launcher._xms, "-Xms8m");
        EXPECT_STREQ(launcher._firstNonFlagArg, "Main");
        // "-v" follows the first argument that is not a flag, so it is the program's and not
        // Java's.
        EXPECT_EQ(texts(launcher._progArgs), (std::vector<std::string>{"Main", "-v"}));
        EXPECT_EQ(texts(launcher._javaArgs), (std::vector<std::string>{"-Dinstall.root=" + install}));
        // An expectation that fails in the child is not counted in the parent. Status 3 carries it
        // over, and the parent then shows the child's output.
        if (::testing::Test::HasFailure())
            std::exit(3);
    });
    EXPECT_EQ(child.exitStatus, 0) << child.out << child.err;

    child = runInChild({{"PATH", path}}, [&] {
        char* argv[] = {(char*)"testlauncher", (char*)"-verbose",   (char*)"-Zfoo", (char*)"-Zstats", (char*)"Main",
                        (char*)"-v",           (char*)"-classpath", (char*)"b.jar", (char*)"-J-Dx=1", nullptr};
        Launcher launcher("testlauncher", "java", 9, argv, true);
        // Java options are taken first here: "-verbose" comes before "Main" and goes to Java,
        // while "-v" after it goes to the program. "-J-Dx=1" and "-classpath" are still the
        // launcher's own after "Main". The install.root property follows the options from the
        // command line.
        EXPECT_EQ(texts(launcher._javaArgs),
                  (std::vector<std::string>{"-verbose", "-Dx=1", "-Dinstall.root=" + install}));
        // A -Z option the launcher does not know is handed on to the program in its place;
        // "-Zstats" is known, so it sets its flag and disappears.
        EXPECT_EQ(texts(launcher._progArgs), (std::vector<std::string>{"-Zfoo", "Main", "-v"}));
        EXPECT_TRUE(launcher._statistics);
        EXPECT_STREQ(launcher._classpath, "b.jar");
        EXPECT_STREQ(launcher._xmx, "-Xmx256m");
        if (::testing::Test::HasFailure())
            std::exit(3);
    });
    EXPECT_EQ(child.exitStatus, 0) << child.out << child.err;
}

TEST_F(DriverTest, OptionErrorsPrintTheUsageAndEndWithStatusOne)
{
    // Each row gives the arguments after the program name and the whole of standard error: the
    // message, an empty line, then the usage line. The second row shows that a missing value is
    // also noticed after the first program argument.
    struct Case {
        std::vector<const char*> args;
        const char* err;
    } cases[] = {
        {{"-cp"}, "-cp: argument missing\n\nUsage: testlauncher [Options]\n"},
        {{"Main", "-classpath"}, "-classpath: argument missing\n\nUsage: testlauncher [Options]\n"},
        {{"-Zjava_home"}, "-Zjava_home: argument missing\n\nUsage: testlauncher [Options]\n"},
        {{"-Zjava_home", "/no/such/dir"}, "/no/such/dir: path doesn't exists\n\nUsage: testlauncher [Options]\n"},
    };
    for (const Case& c : cases) {
        ChildResult child = runInChild({{"PATH", path}}, [&] {
            std::vector<char*> argv{(char*)"testlauncher"};
            for (const char* a : c.args)
                argv.push_back(const_cast<char*>(a));
            argv.push_back(nullptr);
            // The constructor parses the arguments, so it is this line that ends the child with
            // status 1.
            Launcher launcher("testlauncher", "java", static_cast<int>(argv.size() - 1), argv.data(), false);
        });
        EXPECT_EQ(child.exitStatus, 1) << c.err;
        EXPECT_EQ(child.err, c.err);
    }
    // Without a message usage prints its line and returns, so the child ends normally with status
    // 0.
    ChildResult child = runInChild({}, [&] {
        char* argv[] = {(char*)"x", nullptr};
        Launcher("plain", "java", 1, argv, false).usage(nullptr);
    });
    EXPECT_EQ(child.exitStatus, 0);
    EXPECT_EQ(child.err, "Usage: plain [Options]\n");
}

// Each row sets some of the places a Java home is looked for; the search must take the first in order
// that holds the program (java, or javac for a development kit).
TEST_F(DriverTest, JavaHomeSearchOrder)
{
    // Each home has its own path, so the printed result tells which place won. The version text
    // "x" names no release and plays no part in these rows.
    std::string velmoria = fakeHome(*root, "velmoria", "x"), jdkHome = fakeHome(*root, "jdkhome", "x");
    std::string javaHome = fakeHome(*root, "javahome", "x"), pathJdk = fakeHome(*root, "pathjdk", "x");
    // This home has java but no javac. In the last row it is both on PATH and in JDK_HOME, and a
    // search for a development kit must pass over it twice.
    std::string javaOnly = fakeHome(*root, "javaonly", "x", "java"), fileHome = fakeHome(*root, "filehome", "x");
    ::mkdir((install + "/JRE").c_str(), 0755);
    // The shipped runtime also holds java alone. That is why the first two rows differ with equal
    // variables: the plain search takes it, the JDK search goes on to VELMORIA_JDK_HOME.
    std::string shipped = fakeHome(*root, "install/JRE/1.3", "x", "java");
    // The file stays in place for all rows. It comes last in the search, so it decides just the
    // row where the places before it fail.
    std::ofstream(install + "/bin/java.home") << fileHome << "\n";
    struct Case {
        std::vector<std::pair<std::string, std::optional<std::string>>> env;
        bool jdk;
        std::string expected;
    } cases[] = {
        {{{"VELMORIA_JDK_HOME", velmoria}, {"JDK_HOME", jdkHome}}, false, shipped},
        {{{"VELMORIA_JDK_HOME", velmoria}, {"JDK_HOME", jdkHome}}, true, velmoria},
        {{{"PATH", pathJdk + "/bin:" + path}, {"JDK_HOME", jdkHome}}, true, pathJdk},
        {{{"JDK_HOME", jdkHome}, {"JDKHOME", javaHome}}, true, jdkHome},
        {{{"JDKHOME", jdkHome}, {"JAVA_HOME", javaHome}}, true, jdkHome},
        {{{"JAVA_HOME", javaHome}, {"JAVAHOME", jdkHome}}, true, javaHome},
        {{{"JAVAHOME", jdkHome}}, true, jdkHome},
        // Nothing above holds javac: the home named by bin/java.home (its line end dropped).
        {{{"VELMORIA_JDK_HOME", "/no/such"}, {"PATH", javaOnly + "/bin:" + path}, {"JDK_HOME", javaOnly}},
         true,
         fileHome},
    };
    for (const Case& c : cases) {
        auto env = c.env;
        // Looks in the row's own list and not in the copy, which grows below.
        auto given = [&](const std::string& name) {
            for (auto& e : c.env)
                if (e.first == name)
                    return true;
            return false;
        };
        // A row with its own PATH must add the launcher's folder itself, as both such rows do;
        // otherwise the installation root would not be found.
        if (!given("PATH"))
            env.push_back({"PATH", path});
        // Variables the row does not name are removed, so that a JAVA_HOME set on the machine
        // cannot win the search.
        for (const char* name : {"VELMORIA_JDK_HOME", "JDK_HOME", "JDKHOME", "JAVA_HOME", "JAVAHOME"})
            if (!given(name))
                env.push_back({name, std::nullopt});
        ChildResult child = runInChild(env, [&] {
            char* argv[] = {(char*)"testlauncher", nullptr};
            Launcher launcher("testlauncher", "java", 1, argv, false);
            const char* found = c.jdk ? launcher.findJdkHome() : launcher.findJavaHome();
            // The child's standard output carries the answer back. A null result prints nothing,
            // which matches no row.
            std::printf("%s", found ? found : "");
        });
        EXPECT_EQ(child.out, c.expected) << child.err;
    }
}

TEST_F(DriverTest, BuildsAndRunsTheCommandLine)
{
    std::string home = fakeHome(*root, "jre", "java version \"1.3.1\"");
    // Replaces the java that fakeHome wrote. The new one answers the version probe and otherwise
    // prints each argument in brackets and exits with 7, a status that the launcher must pass on.
    writeExecutable(home + "/bin/java",
                    "#!/bin/sh\nif [ \"$1\" = -version ]; then echo 'java version \"1.3.1\"' >&2; exit 0; fi\n"
                    "for a in \"$@\"; do echo \"[$a]\"; done\nexit 7\n");
    ChildResult child = runInChild({{"PATH", path}, {"CLASSPATH", "env.jar"}}, [&] {
        std::vector<const char*> args{"testlauncher", "-Zjava_home", home.c_str(), "-cp",
                                      "a.jar",        "-J-Dp=q",     "Main",       "two words"};
        Launcher launcher("testlauncher", "java", static_cast<int>(args.size()), const_cast<char**>(args.data()),
                          false);
        launcher.setClassArg("pkg.Start");
        launcher.setPreUserCp("pre.jar");
        // The expected order is: program, class path, heap options, "-J" options, install.root,
        // main class, program arguments. The class path set by setPreUserCp precedes the one from
        // "-cp", and "env.jar" from CLASSPATH does not appear because "-cp" is given.
        std::vector<std::string> expected{
            home + "/bin/java",          "-classpath", "pre.jar:a.jar", "-Xms8m",   "-Xmx256m", "-Dp=q",
            "-Dinstall.root=" + install, "pkg.Start",  "Main",          "two words"};
        EXPECT_EQ(commandLine(launcher), expected);
        // The same launcher is used again after getArgv, so building the command line must leave
        // its arguments as they were.
        int status = launcher.invoke();
        if (::testing::Test::HasFailure())
            std::exit(3);
        // Status 3 means a failed comparison in the child and 7 means that java ran and its status
        // came through, so the parent can tell them apart.
        std::exit(status);
    });
    EXPECT_EQ(child.exitStatus, 7) << child.err;
    // The brackets show where arguments begin and end: "[two words]" on one line proves that the
    // space did not split it.
    EXPECT_EQ(child.out, "[-classpath]\n[pre.jar:a.jar]\n[-Xms8m]\n[-Xmx256m]\n[-Dp=q]\n[-Dinstall.root=" + install +
                             "]\n[pkg.Start]\n[Main]\n[two words]\n");
}

TEST_F(DriverTest, OldJavaReleasesChangeTheCommandLine)
{
    // Release 1.1 gets no heap options, while 1.2 does. CLASSPATH is removed and no "-cp" is
    // given, so neither command line has a "-classpath" pair.
    std::string java11 = fakeHome(*root, "old", "java version \"1.1.8\"");
    std::string java12 = fakeHome(*root, "mid", "java version \"1.2.2\"");
    ChildResult child = runInChild({{"PATH", path}, {"CLASSPATH", std::nullopt}}, [&] {
        std::vector<const char*> args{"testlauncher", "-Zjava_home", java11.c_str()};
        Launcher launcher("testlauncher", "java", 3, const_cast<char**>(args.data()), false);
        EXPECT_EQ(commandLine(launcher), (std::vector<std::string>{java11 + "/bin/java", "-Dinstall.root=" + install}));
        // No file named "zad_ivoru" lies on PATH, so this launcher has no installation root and
        // the property's value becomes "(null)".
        std::vector<const char*> args12{"zad_ivoru", "-Zjava_home", java12.c_str()};
        Launcher ivoru("zad_ivoru", "java", 3, const_cast<char**>(args12.data()), false);
        EXPECT_EQ(commandLine(ivoru), (std::vector<std::string>{java12 + "/bin/java", "-Djava.compiler=NONE", "-Xms8m",
                                                                "-Xmx256m", "-Dinstall.root=(null)"}));
        if (::testing::Test::HasFailure())
            std::exit(3);
    });
    EXPECT_EQ(child.exitStatus, 0) << child.err;
}

TEST_F(DriverTest, VersionProbe)
{
    // Each fake java adds a line here when it runs, which makes the number of real probes
    // countable.
    std::string log = *root / "probes.log";
    // The rows fix what counts as a version: "1.3.1" gives "1.3" but "17.0.2" gives "17", a line
    // before the version line is skipped, and a number without quotes gives none.
    struct Case {
        const char* output;
        const char* version;  // null: none
    } cases[] = {
        {"java version \"1.3.1\"", "1.3"},
        {"Picked up _JAVA_OPTIONS: -Xint\njava version \"1.2.2\"", "1.2"},
        {"openjdk version \"17.0.2\" 2022-01-18", "17"},
        {"java version \"21\" 2023-09-19 LTS", "21"},
        {"openjdk version 17", nullptr},
        {"", nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new path for each row (java0, java1 and so on) keeps an answer cached for one row from
        // serving the next.
        std::string java = *root / ("java" + std::to_string(n++));
        writeExecutable(java, std::string("#!/bin/sh\necho x >> ") + log + "\nprintf '%s\\n' '" + c.output + "' >&2\n");
        const char* version = getJdkVersion(java.c_str());
        EXPECT_STREQ(version, c.version) << c.output;
        EXPECT_STREQ(getJdkVersion(java.c_str()), c.version);  // cached: not run again
    }
    // Twelve calls were made for six programs, so the log must hold six lines. The last two rows
    // show that a missing version is remembered too.
    std::string once;
    for (int i = 0; i < n; ++i)
        once += "x\n";
    EXPECT_EQ(qlatest::readFile(log), once);
    EXPECT_EQ(getJdkVersion((*root / "none").c_str()), nullptr);
    EXPECT_EQ(getJdkVersion(nullptr), nullptr);
}

TEST_F(DriverTest, VersionPredicatesReadThePathFirst)
{
    // The predicates find their text anywhere in the path, so two can hold at once: "jdk1.3.1_11"
    // has both "1.3" and "11". In the third row the path says nothing and all three answer false.
    struct Case {
        const char* path;
        bool is11, is12, is13;
    } cases[] = {
        {"/usr/local/jdk1.3.1_11/bin/java", true, false, true},
        {"/opt/jdk1.2.2/bin/java", false, true, false},
        {"/opt/j/bin/java", false, false, false},
        {nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(_u_isJdk11(c.path), c.is11) << (c.path ? c.path : "null");
        EXPECT_EQ(_u_isJdk12(c.path), c.is12) << (c.path ? c.path : "null");
        EXPECT_EQ(_u_isJdk13(c.path), c.is13) << (c.path ? c.path : "null");
    }
    // This path names no release, so the answer must come from running the program, which reports
    // 1.1.8.
    std::string java = fakeHome(*root, "probe", "java version \"1.1.8\"") + "/bin/java";
    EXPECT_TRUE(_u_isJdk11(java.c_str()));
    EXPECT_FALSE(_u_isJdk12(java.c_str()));
    EXPECT_STREQ(_u_shippedJDKVersion(), "1.3");
    EXPECT_EQ(_u_findJDK(), nullptr);
}

// The JDK the tests run finds itself: its home through PATH, its version from today's "-version" line.
TEST_F(DriverTest, RealJdk)
{
    // Runs in the test process with its real PATH, so a JDK of release 17 must be on it.
    const char* jdk = u_Driver__sfindJdkHome();
    ASSERT_NE(jdk, nullptr);
    std::string java = std::string(jdk) + "/bin/java";
    EXPECT_STREQ(getJdkVersion(java.c_str()), "17");
    // A JDK 17 may live below a folder with "11" in its name, and the predicate is then true from
    // the path alone; the check accepts that case.
    EXPECT_FALSE(_u_isJdk11(java.c_str()) && std::string(jdk).find("11") == std::string::npos);
}

}  // namespace
