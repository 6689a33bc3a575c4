// End-to-end: everyday input mistakes are reported in one plain line and the run goes on with what is
// sound (sources that cannot be read, malformed suppress entries, a report file that cannot be written,
// a viewer out of reach, unknown switches, a rules-on list written on Windows, an options file that cannot
// be read), no report is lost without a word, and the summary counts the declarations of the checked files.
#include "AnalyserSandbox.h"
#include "CounterSource.h"
#include "FullDevice.h"
#include "SummaryText.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

const char* const kItem7 = "[Counter.java:4] Constructor should explicitly initialize all fields\n"
                           "   Violation: Velmoria item 7 in class Counter\n"
                           "   Uninitialized field 'count' in implicit constructor \n\n";
const char* const kItem11 = "[Counter.java:6] List all \"public\" and \"package\" methods/fields first\n"
                            "   Informational: Velmoria item 11 in class Counter\n"
                            "   \"public\" method 'next()' declared after \"private\" methods/fields\n\n";
const char* const kItem44 = "[Counter.java:7] Use abbreviated assignment operator\n"
                            "   Informational: Velmoria item 44 in class Counter\n"
                            "   Use the abbreviated assignment operator \"+=\"\n\n";

// Told once, at the first violation dropped, when the analyser runs for the test tool without a results path.
const char* const kDroppedNotice =
    "brightmossjava: the reports are dropped because KOVRA_RESULTS_PATH is not set; -Znk shows them here\n";

std::string allCounterViolations() { return std::string(kItem7) + kItem11 + kItem44; }

// Violations shown, no summary: the output is exactly the messages and the violations.
std::vector<std::string> shown(std::vector<std::string> args)
{
    args.insert(args.begin(), {"-Znk", "-Zoi", "summaryreport off"});
    return args;
}

// The summary's declaration counts: from "Summary metrics:" up to the lines-parsed line.
std::string countsOf(const std::string& err)
{
    size_t begin = err.find("Summary metrics:");
    size_t end = err.find("    Number of Lines Parsed:");
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return "no summary in: " + err;
    return err.substr(begin, end - begin);
}

std::string countsText(const SummaryCounts& counts) { return countsOf(summaryText(counts, 0, 0)); }

TEST(E2eInputMistakes, SourcesThatCannotBeRead)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    box.write("src/Other.java", "class Other {}\n");
    struct Case {
        std::vector<std::string> files;
        std::string err;
        int status;
    } cases[] = {
        {{"Counter.java"}, allCounterViolations(), 0},
        {{"Missing.java", "Counter.java"},
         "brightmossjava: cannot read Missing.java: No such file or directory\n" + allCounterViolations(),
         1},
        {{"src", "Counter.java"}, "brightmossjava: cannot read src: Is a directory\n" + allCounterViolations(), 1},
        {{"Counter.java/Inner.java"}, "brightmossjava: cannot read Counter.java/Inner.java: Not a directory\n", 1},
        {{"*.jav", "src"},
         "brightmossjava: cannot read *.jav: No such file or directory\n"
         "brightmossjava: cannot read src: Is a directory\n",
         1},
    };
    for (const Case& c : cases) {
        AnalyserResult result = box.run(shown(c.files));
        EXPECT_EQ(result.err, c.err) << c.files[0];
        EXPECT_EQ(result.status, c.status) << c.files[0];
        EXPECT_EQ(result.out, "");
    }
    // A file without read permission (root reads every file, so only another user sees it refused).
    if (geteuid() != 0) {
        ASSERT_EQ(chmod((box.work + "/src/Other.java").c_str(), 0), 0);
        AnalyserResult locked = box.run(shown({"src/Other.java", "Counter.java"}));
        EXPECT_EQ(locked.err,
                  "brightmossjava: cannot read src/Other.java: Permission denied\n" + allCounterViolations());
        EXPECT_EQ(locked.status, 1);
    }
}

TEST(E2eInputMistakes, MalformedSuppressEntriesAreNamedAndIgnored)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    box.write(".ovrc", "brightmossjava.suppress item 7\n"
                       "brightmossjava.suppress itme 49\n"
                       "brightmossjava.suppress foo 44\n"
                       "brightmossjava.suppress item 44 # the counter\n"
                       "brightmossjava.suppress\n");
    AnalyserResult result = box.run(shown({"-Zoi", "brightmossjava.unsuppress item 7 file", "Counter.java"}));
    EXPECT_EQ(result.status, 0);
    const std::string unknown = "(item, file, class or type)\n";
    EXPECT_EQ(
        result.err,
        "brightmossjava: ignoring the suppress entry in ./.ovrc line 2: unknown keyword \"itme\" " + unknown +
            "brightmossjava: ignoring the suppress entry in ./.ovrc line 3: unknown keyword \"foo\" " + unknown +
            "brightmossjava: ignoring the suppress entry in ./.ovrc line 4: a comment must stand on a line of "
            "its own\n"
            "brightmossjava: ignoring the suppress entry in ./.ovrc line 5: no value (\"all\" names every report)\n"
            "brightmossjava: ignoring the unsuppress entry in -Zoi \"brightmossjava.unsuppress item 7 file\": "
            "keyword \"file\" without a pattern\n" +
            kItem11 + kItem44);
}

TEST(E2eInputMistakes, ReportFileThatCannotBeWritten)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    box.write("folder/keep", "");
    struct Case {
        std::string name;
        std::string message;
    } cases[] = {
        {"missing/dir/out.txt",
         "brightmossjava: cannot write report file missing/dir/out.txt: No such file or directory\n"},
        {"folder", "brightmossjava: cannot write report file folder: Is a directory\n"},
        {"", "brightmossjava: the option reportfile names no file\n"},
    };
    for (const Case& c : cases) {
        // The violations go where they go without the option, and the run completes.
        AnalyserResult result = box.run(shown({"-Zoi", "brightmossjava.reportfile " + c.name, "Counter.java"}));
        EXPECT_EQ(result.status, 0) << c.name;
        EXPECT_EQ(result.err, c.message + allCounterViolations()) << c.name;
        EXPECT_EQ(result.out, "");
        // For the test tool the violations become records; only the failure is told.
        AnalyserResult forTestTool = box.run({"-Zoi", "brightmossjava.reportfile " + c.name, "Counter.java"});
        EXPECT_EQ(forTestTool.status, 0) << c.name;
        EXPECT_EQ(forTestTool.err, c.message + kDroppedNotice) << c.name;
    }
    EXPECT_FALSE(box.exists("missing"));
}

// Loopback ports that refuse every connection while the object lives: bound, never listening, so no other
// program (a viewer of a test running alongside) can take them meanwhile.
class ClosedPorts {
public:
    explicit ClosedPorts(int count)
    {
        for (int base = 20000 + getpid() % 4000; base + count < 32000 && first_ == 0; base += count)
            bindRange(base, count);
    }
    ~ClosedPorts() { release(); }
    ClosedPorts(const ClosedPorts&) = delete;
    ClosedPorts& operator=(const ClosedPorts&) = delete;

    int first() const { return first_; }  // 0 when no range could be bound

private:
    void bindRange(int base, int count)
    {
        for (int port = base; port < base + count; ++port) {
            int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(port));
            if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                if (fd >= 0)
                    close(fd);
                release();
                return;
            }
            fds_.push_back(fd);
        }
        first_ = base;
    }
    void release()
    {
        for (int fd : fds_)
            close(fd);
        fds_.clear();
    }

    std::vector<int> fds_;
    int first_ = 0;
};

// Mistakes that once lost every report with exit status 0: each is now named on standard error, the
// reports it would have lost reach standard error, and a report file that fails ends the run with 1.
TEST(E2eInputMistakes, NoReportIsLostInSilence)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    ClosedPorts viewerPorts(10);
    ASSERT_NE(viewerPorts.first(), 0);
    const std::string port = std::to_string(viewerPorts.first());
    const std::string lastPort = std::to_string(viewerPorts.first() + 9);
    struct Case {
        std::string what;
        std::vector<std::string> args;
        std::map<std::string, std::string> environment;
        std::string err;
        int status;
    } cases[] = {
        {"a viewer port with nothing listening",
         shown({"-Zoi", "reportfile quell", "-Zoi", "quell.port " + port, "Counter.java"}),
         {{"QUELL_PORT", "127.0.0.1:" + port}},
         "Quell is not listening on '127.0.0.1:" + port + "' (check QUELL_PORT setting)\n" +
             "brightmossjava: cannot reach the Quell viewer on ports " + port + " to " + lastPort +
             ": Connection refused (and cannot start " + box.install +
             "/bin.RH_linux62/quell: No such file or directory); the reports go to standard error\n" +
             allCounterViolations(),
         0},
        {"no -Znk and no KOVRA_RESULTS_PATH", {"Counter.java"}, {}, kDroppedNotice, 0},
        {"no -Znk, a viewer out of reach and no KOVRA_RESULTS_PATH",
         {"-Zoi", "reportfile quell", "-Zoi", "quell.port " + port, "Counter.java"},
         {},
         "brightmossjava: cannot reach the Quell viewer on ports " + port + " to " + lastPort +
             ": Connection refused (and cannot start " + box.install +
             "/bin.RH_linux62/quell: No such file or directory); the reports go to standard error\n" + kDroppedNotice,
         0},
        {"-Zknn",
         shown({"-Zknn", "Counter.java"}),
         {},
         "brightmossjava: ignoring the unknown option -Zknn\n" + allCounterViolations(),
         0},
        {"-Zofff",
         shown({"Counter.java", "-Zofff"}),
         {},
         "brightmossjava: ignoring the unknown option -Zofff\n" + allCounterViolations(),
         0},
        {"suppress item forty",
         shown({"-Zoi", "suppress item forty", "Counter.java"}),
         {},
         "brightmossjava: ignoring the suppress entry in -Zoi \"suppress item forty\": no built-in rule has the "
         "item \"forty\"\n" +
             allCounterViolations(),
         0},
        {"suppress item 99",
         shown({"-Zoi", "suppress item 99", "Counter.java"}),
         {},
         "brightmossjava: ignoring the suppress entry in -Zoi \"suppress item 99\": no built-in rule has the item "
         "\"99\"\n" +
             allCounterViolations(),
         0},
        {"a trailing -classpath",
         shown({"Counter.java", "-classpath"}),
         {},
         "brightmossjava: ignoring -classpath: no value follows it\n" + allCounterViolations(),
         0},
        {"a trailing -Zoi",
         shown({"Counter.java", "-Zoi"}),
         {},
         "brightmossjava: ignoring -Zoi: no value follows it\n" + allCounterViolations(),
         0},
    };
    for (const Case& c : cases) {
        AnalyserResult result = box.run(c.args, c.environment);
        EXPECT_EQ(result.err, c.err) << c.what;
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.out, "") << c.what;
    }
}

TEST(E2eInputMistakes, RulesOnListWithWindowsLineEndsAndBlanks)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    box.write("rules.on", "44\r\n 7 \r\n\tnaming.rule \r\n");
    AnalyserResult result = box.run(shown({"Counter.java"}), {{"KOVRA_RULESON_PATH", box.work + "/rules.on"}});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "Error loading rule: " + box.install + "/jrules/naming.rule\n" + kItem7 + kItem44);
}

TEST(E2eInputMistakes, OptionsFileThatCannotBeRead)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    box.write("opts/suppress.ovrc", "brightmossjava.suppress item 44\n");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        // Files read on their own (the home and working folders' .ovrc) stay silent when absent.
        {{"Counter.java"}, allCounterViolations()},
        {{"-Zop", "opts/suppress.ovrc", "Counter.java"}, std::string(kItem7) + kItem11},
        {{"-Zop", "opts/missing.ovrc", "Counter.java"},
         "brightmossjava: cannot read options file opts/missing.ovrc: No such file or directory\n" +
             allCounterViolations()},
        {{"-Zopopts", "Counter.java"},
         "brightmossjava: cannot read options file opts: Is a directory\n" + allCounterViolations()},
    };
    for (const Case& c : cases) {
        AnalyserResult result = box.run(shown(c.args));
        EXPECT_EQ(result.status, 0) << c.args[0];
        EXPECT_EQ(result.err, c.err) << c.args[0];
    }
}

// Every kind of declaration the summary counts, in a file that uses a class from the class path.
const char* const kShapesJava = "package shapes;\n"
                                "\n"
                                "import util.Helper;\n"
                                "\n"
                                "public final class Shapes {\n"
                                "    public static final int SIDES = 4;\n"
                                "    private static int made;\n"
                                "    private final String name;\n"
                                "    private int size;\n"
                                "    int first, second;\n"
                                "\n"
                                "    public Shapes(String name) {\n"
                                "        this.name = name;\n"
                                "    }\n"
                                "\n"
                                "    public int size() {\n"
                                "        return size + Helper.one();\n"
                                "    }\n"
                                "\n"
                                "    public final String name() {\n"
                                "        return name;\n"
                                "    }\n"
                                "\n"
                                "    static int made() {\n"
                                "        return made;\n"
                                "    }\n"
                                "\n"
                                "    public static final Shapes unit() {\n"
                                "        return new Shapes(\"unit\");\n"
                                "    }\n"
                                "\n"
                                "    interface Visitor {\n"
                                "        int LIMIT = 10;\n"
                                "        void visit(Shapes shape);\n"
                                "    }\n"
                                "\n"
                                "    static class Square {\n"
                                "        final int side = 1;\n"
                                "\n"
                                "        int area() {\n"
                                "            class Cell {\n"
                                "                int x;\n"
                                "            }\n"
                                "            Runnable task = new Runnable() {\n"
                                "                int calls;\n"
                                "                public void run() {\n"
                                "                    calls++;\n"
                                "                }\n"
                                "            };\n"
                                "            return side * side;\n"
                                "        }\n"
                                "    }\n"
                                "}\n";

TEST(E2eSummary, CountsTheDeclarationsOfTheCheckedFiles)
{
    AnalyserSandbox box;
    box.write("src/shapes/Shapes.java", kShapesJava);
    box.write("lib/util/Helper.java",
              "package util;\npublic class Helper {\n  public static int one() { return 1; }\n}\n");
    AnalyserResult result = box.run({"-Znk", "-classpath", "lib", "src/shapes/Shapes.java"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Named classes Shapes, Square and Cell; the anonymous class and Helper (not checked) are not counted.
    SummaryCounts counts{.classes = 3,
                         .finalClasses = 1,
                         .interfaces = 1,
                         .methods = 4,
                         .finalMethods = 1,
                         .staticMethods = 2,
                         .staticFinalMethods = 1,
                         .fields = 6,
                         .finalFields = 2,
                         .staticFields = 3,
                         .staticFinalFields = 2};
    EXPECT_EQ(countsOf(result.err), countsText(counts)) << result.err;
    EXPECT_NE(result.err.find("    Number of Files Parsed:       2\n"), std::string::npos) << result.err;
}

TEST(E2eSummary, BundledSample)
{
    AnalyserSandbox box;
    std::ifstream sample(std::string(BM_SOURCE_DIR) + "/samples/Hello.java", std::ios::binary);
    std::ostringstream text;
    text << sample.rdbuf();
    ASSERT_FALSE(text.str().empty());
    box.write("samples/Hello.java", text.str());
    AnalyserResult result = box.run({"-Znk", "samples/Hello.java"});
    EXPECT_EQ(result.status, 0) << result.err;
    // One class with its static main method and one static field.
    EXPECT_EQ(countsOf(result.err), countsText({.classes = 1, .staticMethods = 1, .staticFields = 1})) << result.err;
    EXPECT_NE(result.err.find("    Number of Files Parsed:       1\n"), std::string::npos) << result.err;
}

}  // namespace

namespace {

// A report file whose writes fail (here /dev/full, as a full disk would): said once, the reports on standard
// error, and the run ends with 1.
TEST(E2eInputMistakes, ReportFileWhoseWritesFailIsNamedAndItsReportsShown)
{
    BM_REQUIRE_FULL_DEVICE();
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    AnalyserResult result = box.run(shown({"-Zoi", "reportfile /dev/full", "Counter.java"}));
    EXPECT_EQ(result.err, "** BrightmossJava messages will be written to /dev/full **\n"
                          "brightmossjava: cannot write report file /dev/full: No space left on device\n" +
                              allCounterViolations());
    EXPECT_EQ(result.status, 1);
}

// Reports sent to a standard output that fails (here /dev/full, as a full disk would) are checked as a
// report file's are: said once, the reports on standard error, and the run ends with 1.
TEST(E2eInputMistakes, ReportsToAFailingStandardOutputReachStandardError)
{
    BM_REQUIRE_FULL_DEVICE();
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" >/dev/full", AnalyserSandbox::analyserPath()};
    for (const std::string& arg : shown({"-Zoi", "reportfile stdout", "Counter.java"}))
        args.push_back(arg);
    AnalyserResult result = box.run(args, {}, true, "/bin/sh");
    EXPECT_EQ(result.err,
              "brightmossjava: cannot write report file stdout: No space left on device\n" + allCounterViolations());
    EXPECT_EQ(result.status, 1);
}

// Reports on a standard error that fails (here /dev/full, as a full disk would) are lost with it, and the
// run says so by its status, as with every other channel; a run without reports keeps 0.
TEST(E2eInputMistakes, ReportsToAFailingStandardErrorFailTheRun)
{
    BM_REQUIRE_FULL_DEVICE();
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    const struct {
        std::vector<std::string> args;
        int status;
    } rows[] = {
        {shown({"Counter.java"}), 1},
        {shown({"-Zoi", "reportfile stderr", "Counter.java"}), 1},
        {shown({"-Zoff", "Counter.java"}), 0},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" 2>/dev/full", AnalyserSandbox::analyserPath()};
        args.insert(args.end(), row.args.begin(), row.args.end());
        AnalyserResult result = box.run(args, {}, true, "/bin/sh");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, row.status) << row.args.back();
    }
}

}  // namespace
