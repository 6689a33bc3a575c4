// The batch test driver in a real JDK 17 JVM (-Xcheck:jni), with the test-only kovra0 first on PATH
// following a scenario file; the GUI launcher started from a small native host; the exported JNI names.
#include "JavaSandbox.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string sep = std::string(79, '-') + "\n";

std::string iterations(int from, int to)
{
    std::string out;
    for (int i = from; i <= to; ++i)
        out += sep + "Iteration " + std::to_string(i) + ":\n";
    return out;
}

std::string summaryAndReport(const std::string& findings)
{
    return "Kovra summary:\n\n" + findings + "\nWriting report file to \"kovra/a.B.rep\": done.\n" + sep;
}

std::string folderOf(const std::string& file) { return fs::path(file).parent_path().string(); }

void writeExecutable(const std::string& path, const std::string& content)
{
    std::ofstream(path) << content;
    ::chmod(path.c_str(), 0755);
}

class DriverJvm : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sandbox = new JavaSandbox();
        sandbox->addSourceTree(BM_DRIVER_JAVA);
        std::string errors;
        compiled = sandbox->compile(&errors);
        if (!compiled)
            std::fprintf(stderr, "%s\n", errors.c_str());
    }
    static void TearDownTestSuite() { delete sandbox; }
    void SetUp() override { ASSERT_TRUE(compiled); }

    struct Batch {
        JavaRun run;
        std::string log;
        std::string home;
    };

    // One batch run of class a.B with the iteration limit; kovra0 is taken from binFolder.
    Batch batch(const std::string& scenario, int limit, const std::string& binFolder = folderOf(BM_KOVRA0),
                const std::map<std::string, std::string>& extra = {})
    {
        static int count = 0;
        std::string home = sandbox->root + "/home" + std::to_string(++count);
        fs::create_directories(home);
        fs::remove_all(sandbox->work + "/kovra");
        sandbox->write(home + "/scenario", scenario);
        std::map<std::string, std::string> env{{"HOME", home},
                                               {"PATH", binFolder + ":/usr/local/bin:/usr/bin:/bin"},
                                               {"KOVRA0_SCENARIO", home + "/scenario"},
                                               {"KOVRA0_LOG", home + "/log"}};
        for (const auto& [name, value] : extra)
            env[name] = value;
        JavaRun run = sandbox->run("drivertest.Main", {"a.B", std::to_string(limit), "a.B"}, env,
                                   {folderOf(BM_QLADRIVER)}, {BM_QLADRIVER});
        return {run, sandbox->read(home + "/log"), home};
    }

    static JavaSandbox* sandbox;
    static bool compiled;
};

JavaSandbox* DriverJvm::sandbox = nullptr;
bool DriverJvm::compiled = false;

const std::string runLine = "kovra0 a.B\n";
const std::string reportLine = "kovra0 -report -report_file kovra/a.B.rep\n";

TEST_F(DriverJvm, IterationLoopSummaryAndReport)
{
    struct Case {
        const char* name;
        std::string scenario;
        int limit;
        int status;
        std::string out;
        int runs;
        bool reportRun;
        bool folderKept;
    } cases[] = {
        {"statuses 0 2 4 0 2",
         "class a.B\niteration 1 exit 0\niteration 2 exit 2\niteration 3 exit 4\n"
         "iteration 4 exit 0\niteration 5 exit 2\n",
         5, 0, iterations(1, 5) + sep + summaryAndReport("No exceptions found.\n"), 5, true, true},
        {"status 1 at iteration 3", "class a.B\niteration 3 exit 1\n", 5, 1, iterations(1, 3) + sep, 3, false, false},
        {"status 3 stops", "class a.B\niteration 2 exit 3\n", 5, 1, iterations(1, 2) + sep, 2, false, true},
        {"limit 0", "class a.B\n", 0, 0, sep + summaryAndReport("No exceptions found.\n"), 0, true, false},
        {"two exceptions",
         "class a.B\niteration 2 exception java.lang.NullPointerException boom\n"
         "iteration 4 exception java.lang.IllegalStateException\n",
         4, 0,
         iterations(1, 4) + sep +
             summaryAndReport("Found 2 exceptions at iterations:\n    Iteration 2.\n    Iteration 4.\n"),
         4, true, true},
        {"no limit, done at 3", "class a.B\niteration 2 exception java.lang.RuntimeException\niteration 3 done\n", -1,
         0, iterations(1, 3) + sep + summaryAndReport("Found 1 exception at iteration:\n    Iteration 2.\n"), 3, true,
         true},
        // The count lags the iteration number: the loop ends, but summary and report still follow.
        {"count lags", "class a.B\niteration 2 nowrite\n", 3, 0,
         iterations(1, 2) + sep + summaryAndReport("No exceptions found.\n"), 2, true, true},
        // No record at all after the first run: an internal error, status 1, no summary.
        {"no record", "class a.B\niteration 1 nowrite\n", 3, 1, iterations(1, 1) + sep, 1, false, false},
    };
    for (const Case& c : cases) {
        Batch b = batch(c.scenario, c.limit);
        EXPECT_EQ(b.run.status, c.status) << c.name << "\n" << b.run.err;
        EXPECT_EQ(b.run.out, c.out) << c.name;
        EXPECT_EQ(b.run.jniComplaints(), "") << c.name;
        std::string log;
        for (int i = 0; i < c.runs; ++i)
            log += runLine;
        if (c.reportRun)
            log += reportLine;
        EXPECT_EQ(b.log, log) << c.name;
        const std::string folder = b.home + "/.kovra_linux/results/Default/a.B.rst";
        EXPECT_EQ(fs::exists(folder), c.folderKept) << c.name;
        if (c.reportRun && c.runs > 0) {
            EXPECT_NE(sandbox->read(sandbox->work + "/kovra/a.B.rep").find("Report for a.B"), std::string::npos)
                << c.name;
        }
    }
}

// A run that leaves a record that cannot be read ends the batch with the reader's reason, not as a run that left
// no record.
TEST_F(DriverJvm, UnreadableRecordIsReported)
{
    const std::string bin = sandbox->root + "/corrupting-bin";
    fs::create_directories(bin);
    writeExecutable(bin + "/kovra0", "#!/bin/sh\n"
                                     "folder=\"$HOME/.kovra_linux/results/Default/a.B.rst\"\n"
                                     "mkdir -p \"$folder\" && printf 'not a results record' > \"$folder/kv0\"\n");
    Batch b = batch("class a.B\n", 3, bin);
    EXPECT_EQ(b.run.status, 1) << b.run.err;
    EXPECT_EQ(b.run.out.rfind(iterations(1, 1), 0), 0u) << b.run.out;
    EXPECT_EQ(b.run.out.find("Kovra summary:"), std::string::npos) << b.run.out;
    EXPECT_NE(b.run.err.find("ERROR: Cannot read results for a.B: tried to read object of code "), std::string::npos)
        << b.run.err;
    EXPECT_EQ(b.run.jniComplaints(), "");
}

// The channel "Driver" traces each command and each exit status read back (development mode only).
TEST_F(DriverJvm, TraceChannel)
{
    std::string trace = sandbox->root + "/driver.trace";
    Batch b = batch("class a.B\niteration 1 exit 2\niteration 2 exit 3\n", 5, folderOf(BM_KOVRA0),
                    {{"KOVRA_ITX", "YES"}, {"vDriver", "ON"}, {"VL_CVERBOSE_OUTPUT", trace}});
    EXPECT_EQ(b.run.status, 1) << b.run.err;
    EXPECT_EQ(b.run.out, iterations(1, 2) + sep);
    EXPECT_EQ(sandbox->read(trace), "V-Driver:   vm_execute(): [kovra0] [a.B]\nV-Driver:   jb->getExitStatus () = 2\n"
                                    "V-Driver:   vm_execute(): [kovra0] [a.B]\nV-Driver:   jb->getExitStatus () = 3\n"
                                    "V-Driver:   found error, terminating\n");
}

// SIGINT or SIGTERM to the JVM while kovra0 runs: the child is ended and reaped, the summary and report
// follow as on any interruption, and the process ends with status 1.
TEST_F(DriverJvm, InterruptDuringARun)
{
    for (std::string signal : {"INT", "TERM"}) {
        std::string bin = sandbox->root + "/interrupting" + signal;
        fs::create_directories(bin);
        writeExecutable(bin + "/kovra0", "#!/bin/sh\necho \"kovra0 $*\" >> \"$KOVRA0_LOG\"\n"
                                         "if [ \"$1\" = -report ]; then exit 0; fi\n"
                                         "echo $$ > \"$HOME/child.pid\"\nkill -" +
                                             signal + " $PPID\nexec sleep 60\n");
        Batch b = batch("class a.B\n", 5, bin);
        EXPECT_EQ(b.run.status, 1) << signal << "\n" << b.run.err;
        EXPECT_EQ(b.run.out, iterations(1, 1) + sep + summaryAndReport("No exceptions found.\n")) << signal;
        EXPECT_EQ(b.log, runLine + reportLine) << signal;
        int child = std::stoi(sandbox->read(b.home + "/child.pid"));
        EXPECT_EQ(::kill(child, 0), -1) << "the interrupted child " << child << " is still there";
        EXPECT_EQ(errno, ESRCH);
    }
}

// SIGINT while no run is under way goes on to the handler the driver replaced: the JVM shuts down as it
// always does on SIGINT (status 130).
TEST_F(DriverJvm, InterruptOutsideARunReachesTheJvm)
{
    JavaRun run =
        sandbox->run("drivertest.Main", {"idle"}, {{"HOME", sandbox->root}}, {folderOf(BM_QLADRIVER)}, {BM_QLADRIVER});
    EXPECT_EQ(run.status, 130) << run.err;
    EXPECT_EQ(run.out.find("not interrupted"), std::string::npos);
}

// Driver natives on a Java Driver without a native one (before nativeClinit, without nativeCtor, with a
// made-up handle) raise IllegalStateException and the JVM goes on; nothing is started or written.
TEST_F(DriverJvm, NativesWithoutANativeDriverRaise)
{
    JavaRun run =
        sandbox->run("drivertest.WithoutCtor", {}, {{"HOME", sandbox->root}}, {folderOf(BM_QLADRIVER)}, {BM_QLADRIVER});
    EXPECT_EQ(run.jniComplaints(), "");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> calls{
        "addFlag", "setClassName", "setNumberOfIterations", "prepare", "startTesting", "stopTesting", "exit"};
    std::string expected;
    std::vector<std::string> withCtor{"nativeCtor"};
    withCtor.insert(withCtor.end(), calls.begin(), calls.end());
    for (const std::string& call : withCtor)
        expected += "before clinit " + call + ": java.lang.IllegalStateException Driver.nativeClinit has not run\n";
    for (const char* label : {"no ctor", "made-up handle"})
        for (const std::string& call : calls)
            expected += std::string(label) + " " + call +
                        ": java.lang.IllegalStateException no native Driver: Driver.nativeCtor has not run\n";
    EXPECT_EQ(run.out, expected + "survived\n");
    EXPECT_FALSE(fs::exists(sandbox->work + "/kovra"));
}

TEST_F(DriverJvm, ExportsTheDeclaredNatives)
{
    EXPECT_EQ(JavaSandbox::exportedNativeNames(BM_QLADRIVER), sandbox->declaredNativeNames());
}

// The GUI launcher from its native host: a dummy kovragui on PATH fixes the installation root, whose
// classes/gui.zip holds the stand-in main class.
TEST_F(DriverJvm, GuiLauncher)
{
    std::string install = sandbox->root + "/install";
    fs::create_directories(install + "/bin");
    fs::create_directories(install + "/classes");
    writeExecutable(install + "/bin/kovragui", "#!/bin/sh\n");
    std::string jar = "cd " + sandbox->classes + " && jar cf " + install + "/classes/gui.zip kgtest";
    ASSERT_EQ(std::system(jar.c_str()), 0);

    struct Case {
        std::string args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"-cp a.jar -J-Xmx512m Main -v", 3,
         "install.root=" + install + "\nvm -Xms8m\nvm -Xmx512m\nvm -Dinstall.root=" + install +
             "\narg Main\narg -v\narg -cp\narg a.jar\n",
         ""},
        {"Main -cp", 1, "", "-cp: argument missing\n\nUsage: kovragui [Options]\n"},
    };
    for (const Case& c : cases) {
        std::string out = sandbox->root + "/gui.out", err = sandbox->root + "/gui.err";
        std::string command = "cd " + sandbox->work + " && env -i HOME=" + sandbox->root + " PATH=" + install +
                              "/bin:/usr/local/bin:/usr/bin:/bin ASAN_OPTIONS=detect_leaks=0 " + BM_KOVRAGUI_HOST +
                              " " + c.args + " >" + out + " 2>" + err;
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.args;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.args << "\n" << sandbox->read(err);
        EXPECT_EQ(sandbox->read(out), c.out) << c.args;
        if (!c.err.empty()) {
            EXPECT_EQ(sandbox->read(err), c.err) << c.args;
        }
    }
}

}  // namespace
