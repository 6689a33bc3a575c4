// End-to-end behaviour of brightmossjava: banner and usage, installation directory, report file,
// switches, summary, pass-through compile, signals and rule-file messages.
#include "AnalyserSandbox.h"
#include "CounterSource.h"
#include "SummaryText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <regex>

namespace {

// Breaks none of the built-in rules.
const char* const kCleanJava = "package demo;\n"
                               "\n"
                               "public class Clean {\n"
                               "    public Clean() {\n"
                               "        count = 1;\n"
                               "    }\n"
                               "\n"
                               "    public int next(int step) {\n"
                               "        return count + step;\n"
                               "    }\n"
                               "\n"
                               "    private int count;\n"
                               "}\n";

const char* const kBanner = "Brightmoss for Java 1.2 () \n"
                            "Copyright (c) 1997-2026 Velmoria Software. All rights reserved.\n"
                            "Technical support is available at:\n"
                            "     E-mail:    support@velmoria.com\n"
                            "     Web:       http://www.velmoria.com/support\n"
                            "     Telephone: +1 626 555 0142\n"
                            "     Fax:       +1 626 555 0143\n"
                            "For more info, type \"brightmossjava --\"\n";

const char* const kUsage = "Usage: brightmossjava [options] ...\n"
                           "    -classpath string    Paths to search in addition to CLASSPATH\n"
                           "    -Zoi option          Use given option for customization\n"
                           "    -Zop file            Use given file for customization\n"
                           "    -Zvm                 Verbose mode\n";

// Clean.java and Counter.java each declare one class with one method and one instance field.
std::string summary(long lines, long files)
{
    return summaryText({.classes = 1, .methods = 1, .fields = 1}, lines, files);
}

TEST(E2eEntry, BannerAndUsage)
{
    AnalyserSandbox box;
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{}, kBanner},
        {{"-Zoi", "reportbanner on"}, kBanner},  // only option-file switches: no argument remains
        {{"-Zoireportbanner on"}, kBanner},
        {{"--"}, kUsage},
        {{"--", "Clean.java"}, kUsage},
    };
    for (const Case& c : cases) {
        AnalyserResult result = box.run(c.args);
        EXPECT_EQ(result.status, 0) << c.err;
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
    // "--" in a later position is an ordinary argument.
    box.write("Clean.java", kCleanJava);
    AnalyserResult later = box.run({"Clean.java", "--"});
    EXPECT_EQ(later.status, 0);
    EXPECT_EQ(later.err.find("Usage:"), std::string::npos);
}

TEST(E2eEntry, PatchLevelInBanner)
{
    AnalyserSandbox box;
    box.addInstallOption("brightmossjava.patchlevel 2 1 7");
    AnalyserResult result = box.run({});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.err.starts_with("Brightmoss for Java 1.2 (2 1 7) \n")) << result.err;
}

TEST(E2eEntry, InstallationDirectory)
{
    AnalyserSandbox box;
    // Neither VELMORIA nor a program path that leads to an installation, nor the program on PATH.
    AnalyserResult result = box.run({"Clean.java"}, {}, false, "brightmossjava");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Please set VELMORIA environmental variable to point to the installation directory\n");
    // Without VELMORIA the installation is the parent of the folder that holds the program.
    box.write("Clean.java", kCleanJava);
    const std::string copy = box.install + "/bin/brightmossjava";
    ASSERT_TRUE(box.copyProgram(copy));
    box.addInstallOption("reportfile from-install.txt");
    box.addInstallOption("brightmossjava.summaryreport off");
    AnalyserResult installed = box.run({"-Znk", "Clean.java"}, {}, false, copy);
    EXPECT_EQ(installed.status, 0);
    EXPECT_EQ(installed.err, "** BrightmossJava messages will be written to from-install.txt **\n");
}

TEST(E2eEntry, CleanFileSummaryWithZnk)
{
    AnalyserSandbox box;
    box.write("Clean.java", kCleanJava);
    AnalyserResult result = box.run({"-Znk", "Clean.java"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    // Thirteen lines and a final line end: the lexer ends on line 14.
    EXPECT_EQ(result.err, summary(14, 1));
}

TEST(E2eEntry, WithoutZnkNothingIsShown)
{
    AnalyserSandbox box;
    box.write("Clean.java", kCleanJava);
    AnalyserResult result = box.run({"Clean.java"}, {{"KOVRA_RESULTS_PATH", box.root + "/results"}});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(box.exists(box.root + "/results"));  // no violation, no record
    // KOVRA_VERBOSE asks for the summary while the test tool runs the analyser.
    AnalyserResult verbose = box.run({"Clean.java"}, {{"KOVRA_VERBOSE", "1"}});
    EXPECT_TRUE(verbose.err.starts_with("Summary metrics:\n")) << verbose.err;
}

TEST(E2eEntry, SummarySwitches)
{
    AnalyserSandbox box;
    box.write("Clean.java", kCleanJava);
    EXPECT_EQ(box.run({"-Znk", "-Zoff", "Clean.java"}).err, "");
    EXPECT_EQ(box.run({"-Znk", "-Zoi", "summaryreport off", "Clean.java"}).err, "");
}

TEST(E2eEntry, SyntaxErrorLayout)
{
    AnalyserSandbox box;
    box.write("src/Broken.java", "class Broken {\n  int x = ;\n}\n");
    AnalyserResult result = box.run({"-Znk", "src/Broken.java"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.starts_with("\"Broken.java:2\" syntax error\n>>    int x = ;\n\n")) << result.err;
    EXPECT_NE(result.err.find("Unable to parse \"" + box.work + "/src/Broken.java\""), std::string::npos) << result.err;
}

// Which parsed files the rules check, seen through the verbose "checking" lines.
TEST(E2eEntry, FileSelection)
{
    AnalyserSandbox box;
    box.write("lib/pkg/Helper.java",
              "package pkg;\npublic class Helper {\n  public static int one() { return 1; }\n}\n");
    box.write("src/app/Main.java",
              "package app;\nimport pkg.Helper;\nclass Main {\n  int two() { return Helper.one() + 1; }\n}\n");
    box.write("src/app/MainTest.java", "package app;\nclass MainTest {\n}\n");
    const std::string checking = "checking for rule violations in ";
    const std::string main = checking + box.work + "/src/app/Main.java\n";
    const std::string mainTest = checking + box.work + "/src/app/MainTest.java\n";
    const std::string helper = checking + box.work + "/lib/pkg/Helper.java\n";
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> checked;
    } cases[] = {
        {{}, {main, mainTest}},  // the source found on the class path is not checked
        {{"-Zrecursive"}, {main, mainTest, helper}},
        {{"-Zoi", "brightmossjava.suppressfile *Test.java"}, {main}},
        {{"-Zrecursive", "-Zoi", "brightmossjava.suppresspackage pkg.*"}, {main, mainTest}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        for (const char* a : {"-Znk", "-Zvm", "-classpath", "lib:src", "src/app/Main.java", "src/app/MainTest.java"}) {
            args.push_back(a);
        }
        AnalyserResult result = box.run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        std::string checked;
        for (size_t at = result.err.find(checking); at != std::string::npos; at = result.err.find(checking, at + 1)) {
            checked += result.err.substr(at, result.err.find('\n', at) + 1 - at);
        }
        std::string expected;
        for (const std::string& line : c.checked)
            expected += line;
        EXPECT_EQ(checked, expected) << c.options.size();
        EXPECT_NE(result.err.find("Number of Files Parsed:       3\n"), std::string::npos) << result.err;
    }
}

// The parser channel shows at most 9 errors in a run; every failed file is still named.
TEST(E2eEntry, ParserErrorsAreLimited)
{
    AnalyserSandbox box;
    std::vector<std::string> args = {"-Znk"};
    for (int i = 0; i < 15; ++i) {
        std::string name = "Broken" + std::to_string(i) + ".java";
        box.write(name, "class Broken" + std::to_string(i) + " {\n  int x = ;\n}\n");
        args.push_back(name);
    }
    AnalyserResult result = box.run(args);
    EXPECT_EQ(result.status, 1);
    size_t shown = 0;
    for (size_t at = result.err.find("\" syntax error\n"); at != std::string::npos;
         at = result.err.find("\" syntax error\n", at + 1)) {
        ++shown;
    }
    EXPECT_EQ(shown, 9u) << result.err;
    size_t unable = 0;
    for (size_t at = result.err.find("Unable to parse \""); at != std::string::npos;
         at = result.err.find("Unable to parse \"", at + 1)) {
        ++unable;
    }
    EXPECT_EQ(unable, 15u) << result.err;
    EXPECT_EQ(result.err.find("Summary metrics:"), std::string::npos);
}

TEST(E2eEntry, DeeplyNestedInputDoesNotOverflow)
{
    AnalyserSandbox box;
    std::string sum = "\"a\"";
    for (int i = 0; i < 20000; ++i)
        sum += " + i";
    std::string blocks, parens;
    for (int i = 0; i < 3000; ++i)
        blocks += "{ ";
    for (int i = 0; i < 3000; ++i)
        blocks += "} ";
    for (int i = 0; i < 3000; ++i)
        parens += "(";
    parens += "i";
    for (int i = 0; i < 3000; ++i)
        parens += ")";
    box.write("Deep.java", "class Deep {\n  String f(int i) {\n    " + blocks + "\n    int j = " + parens +
                               ";\n    return " + sum + ";\n  }\n}\n");
    AnalyserResult result = box.run({"-Znk", "Deep.java"});
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("Number of Files Parsed:       1\n"), std::string::npos) << result.err;
}

TEST(E2eEntry, RunTime)
{
    AnalyserSandbox box;
    box.write("Clean.java", kCleanJava);
    AnalyserResult result = box.run({"-t", "Clean.java"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(std::regex_match(result.out, std::regex("runtime: [0-9]+\\.[0-9]{3} sec\n"))) << result.out;
}

TEST(E2eEntry, ReportFile)
{
    AnalyserSandbox box;
    box.write("Clean.java", kCleanJava);
    const std::string bannerLine = "** BrightmossJava messages will be written to out.txt **\n";
    const std::vector<std::string> shown = {"-Znk", "-Zoi", "summaryreport off"};
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), shown.begin(), shown.end());
        return box.run(args);
    };

    box.write("out.txt", "earlier run\n");
    AnalyserResult overwrite = run({"-Zoi", "reportfile out.txt", "Clean.java"});
    EXPECT_EQ(overwrite.status, 0);
    EXPECT_EQ(overwrite.err, bannerLine);
    EXPECT_EQ(box.read("out.txt"), "");

    box.write("out.txt", "earlier run\n");
    AnalyserResult append = run({"-Zoi", "reportfile out.txt", "-Zoi", "reportoverwrite off", "Clean.java"});
    EXPECT_EQ(append.err, bannerLine);
    EXPECT_EQ(box.read("out.txt"), "earlier run\n");

    // Options written without the tool prefix in an options file; the banner line can be switched off.
    box.write(box.home + "/.ovrc", "reportfile fresh.txt\nreportbanner off\n");
    AnalyserResult quiet = run({"Clean.java"});
    EXPECT_EQ(quiet.err, "");
    EXPECT_TRUE(box.exists("fresh.txt"));

    // Letter case matters: STDERR names a file.
    box.write(box.home + "/.ovrc", "");
    AnalyserResult upper = run({"-Zoi", "reportfile STDERR", "Clean.java"});
    EXPECT_EQ(upper.err, "** BrightmossJava messages will be written to STDERR **\n");
    EXPECT_TRUE(box.exists("STDERR"));

    // For the test tool (no -Znk) violations become records, never lines of the report file: no word of it.
    AnalyserResult forTestTool = box.run({"-Zoi", "reportfile tool.txt", "Clean.java"});
    EXPECT_EQ(forTestTool.status, 0);
    EXPECT_EQ(forTestTool.err, "");
}

TEST(E2eEntry, VerbosityLines)
{
    AnalyserSandbox box;
    box.write("Clean.java", kCleanJava);
    AnalyserResult once = box.run({"-Zvm", "Clean.java"});
    EXPECT_EQ(once.err, "BrightmossJava parsing ... \nchecking for rule violations in " + box.work + "/Clean.java\n");
    AnalyserResult twice = box.run({"-Zvm", "-Zvm", "Clean.java"});
    EXPECT_TRUE(twice.err.starts_with("Brightmoss for Java 1.2 () \nConstructing parser... \n"
                                      "BrightmossJava parsing ... \n"))
        << twice.err;
}

TEST(E2eEntry, PassThroughCompileRunsWithoutShell)
{
    AnalyserSandbox box;
    box.write("Clean.java", kCleanJava);
    // The compiler records its arguments one per line.
    const std::string compiler = box.root + "/fakejavac";
    box.write(compiler, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + box.root + "/args\"\n");
    ASSERT_EQ(chmod(compiler.c_str(), 0755), 0);
    box.write(".ovrc", "brightmossjava.analyzeonly off\n"
                       "brightmossjava.compiler " +
                           compiler +
                           "\n"
                           "brightmossjava.compilerflags \"-g -O\"\n");
    AnalyserResult result = box.run({"-Zvm", "-classpath", "lib", "Clean.java", "a;touch pwned"});
    // "a;touch pwned" names no file: the analysis says so and fails, and the compiler still gets it.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("brightmossjava: cannot read a;touch pwned: No such file or directory\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("sending to Compiler:\n" + compiler +
                              " -verbose -classpath lib -g -O Clean.java a;touch pwned\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(box.read(box.root + "/args"), "-verbose\n-classpath\nlib\n-g\n-O\nClean.java\na;touch pwned\n");
    EXPECT_FALSE(box.exists("pwned"));

    // Quiet unless verbose; the default analyzeonly runs no compiler at all.
    std::remove((box.root + "/args").c_str());
    AnalyserResult quiet = box.run({"Clean.java"});
    EXPECT_EQ(quiet.err, "");
    EXPECT_TRUE(box.exists(box.root + "/args"));
    box.write(".ovrc", "brightmossjava.compiler " + compiler + "\n");
    std::remove((box.root + "/args").c_str());
    box.run({"Clean.java"});
    EXPECT_FALSE(box.exists(box.root + "/args"));
}

TEST(E2eEntry, FatalSignalsEndWithStatusOne)
{
    AnalyserSandbox box;
    box.write("Clean.java", kCleanJava);
    // The "compiler" sends a termination signal to the analyser, which waits for it.
    const std::string compiler = box.root + "/killer";
    box.write(compiler, "#!/bin/sh\nkill -TERM $PPID\n");
    ASSERT_EQ(chmod(compiler.c_str(), 0755), 0);
    box.write(".ovrc", "brightmossjava.analyzeonly off\nbrightmossjava.compiler " + compiler + "\n");
    AnalyserResult trapped = box.run({"Clean.java"});
    EXPECT_EQ(trapped.status, 1);
    EXPECT_EQ(trapped.signal, 0);
    // One line names the signal; nothing else is written after the run's own output.
    const std::string line = "brightmossjava: fatal signal " + std::to_string(SIGTERM) + "\n";
    ASSERT_GE(trapped.err.size(), line.size());
    EXPECT_EQ(trapped.err.substr(trapped.err.size() - line.size()), line);
    EXPECT_EQ(trapped.err.find("fatal signal"), trapped.err.rfind("fatal signal"));
    for (const char* value : {"yes", "", "NO"}) {
        EXPECT_EQ(box.run({"Clean.java"}, {{"VLCD147", value}}).status, 1) << value;
    }
    AnalyserResult untrapped = box.run({"Clean.java"}, {{"VLCD147", "YES"}});
    EXPECT_EQ(untrapped.signal, SIGTERM);
    // -Zdb gives the signals their default actions again.
    EXPECT_EQ(box.run({"-Zdb", "Clean.java"}).signal, SIGTERM);
}

TEST(E2eEntry, RuleFilesThatDoNotLoad)
{
    AnalyserSandbox box;
    box.write("Clean.java", kCleanJava);
    box.write("rules.on", "3\nsub/local.rule\nnaming.rule\n");
    AnalyserResult result = box.run({"-Zoi", "brightmossjava.rulefile naming.rule", "Clean.java"},
                                    {{"KOVRA_RULESON_PATH", box.work + "/rules.on"}});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "Error loading rule: " + box.install +
                              "/jrules/naming.rule\n"
                              "Error loading rule: sub/local.rule\n");

    AnalyserResult missing = box.run({"Clean.java"}, {{"KOVRA_RULESON_PATH", box.work + "/none.on"}});
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.err, "cannot open " + box.work + "/none.on\n");
}

TEST(E2eEntry, ResponseFileArguments)
{
    AnalyserSandbox box;
    box.write("Clean.java", kCleanJava);
    box.write("args.rsp", "-Znk\nClean.java\n");
    AnalyserResult result = box.run({"@args.rsp"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.err.starts_with("Summary metrics:\n")) << result.err;
}

TEST(E2eViolations, PlainAndVisualStudioLayouts)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    AnalyserResult plain = box.run({"-Znk", "Counter.java"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, "");
    EXPECT_EQ(plain.err, std::string(kCounterViolations) + summary(11, 1));

    // The Visual Studio layout names the file as the engine holds it, with the line in parentheses.
    const std::string visualStudio = box.work +
                                     "/Counter.java(4) : Constructor should explicitly initialize all fields\n"
                                     "   Violation: Velmoria item 7 in class Counter\n"
                                     "   Uninitialized field 'count' in implicit constructor \n\n" +
                                     box.work +
                                     "/Counter.java(6) : List all \"public\" and \"package\" methods/fields first\n";
    AnalyserResult byOption = box.run({"-Znk", "-Zoi", "brightmossjava.usingide visualstudio", "Counter.java"});
    EXPECT_TRUE(byOption.err.starts_with(visualStudio)) << byOption.err;
    // Written in an options file in another spelling, the value arrives in canonical form.
    box.write(box.home + "/.ovrc", "brightmossjava.usingide Visual_Studio\n");
    AnalyserResult byFile = box.run({"-Znk", "Counter.java"});
    EXPECT_TRUE(byFile.err.starts_with(visualStudio)) << byFile.err;
    // Any other value keeps the plain layout.
    box.write(box.home + "/.ovrc", "brightmossjava.usingide ms_visual_studio\n");
    EXPECT_EQ(box.run({"-Znk", "Counter.java"}).err, std::string(kCounterViolations) + summary(11, 1));
}

TEST(E2eViolations, ResultsRecordsForTheTestTool)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    const std::string results = box.root + "/results";
    box.write(results, "stale\n");
    AnalyserResult recorded = box.run({"Counter.java"}, {{"KOVRA_RESULTS_PATH", results}});
    EXPECT_EQ(recorded.status, 0);
    EXPECT_EQ(recorded.out, "");
    EXPECT_EQ(recorded.err, "");
    EXPECT_EQ(box.read(results), kCounterRecords);  // the file is made afresh by the run's first record

    // Suppressions play no part for the test tool; without a results path the violations are dropped, and
    // the first one dropped says so.
    box.write(results, "");
    AnalyserResult unsuppressed =
        box.run({"-Zoi", "brightmossjava.suppress all", "Counter.java"}, {{"KOVRA_RESULTS_PATH", results}});
    EXPECT_EQ(unsuppressed.err, "");
    EXPECT_EQ(box.read(results), kCounterRecords);
    AnalyserResult dropped = box.run({"Counter.java"});
    EXPECT_EQ(dropped.status, 0);
    EXPECT_EQ(dropped.out, "");
    EXPECT_EQ(dropped.err,
              "brightmossjava: the reports are dropped because KOVRA_RESULTS_PATH is not set; -Znk shows them here\n");
}

TEST(E2eViolations, ActiveItemsAndSuppressions)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    // Only the items listed in the rules-on list run.
    box.write("rules.on", "44\n");
    AnalyserResult listed =
        box.run({"-Znk", "-Zoff", "Counter.java"}, {{"KOVRA_RULESON_PATH", box.work + "/rules.on"}});
    EXPECT_EQ(listed.err, "");  // -Zoff: no rule runs at all
    listed = box.run({"-Znk", "-Zoi", "summaryreport off", "Counter.java"},
                     {{"KOVRA_RULESON_PATH", box.work + "/rules.on"}});
    EXPECT_EQ(listed.err, "[Counter.java:7] Use abbreviated assignment operator\n"
                          "   Informational: Velmoria item 44 in class Counter\n"
                          "   Use the abbreviated assignment operator \"+=\"\n\n");
    // Outside the test tool the options' suppress entries apply, the last deciding entry winning.
    AnalyserResult suppressed = box.run({"-Znk", "-Zoi", "summaryreport off", "-Zoi", "brightmossjava.suppress item 7",
                                         "-Zoi", "brightmossjava.suppress item 11", "-Zoi",
                                         "brightmossjava.unsuppress item 11 class Counter", "Counter.java"});
    EXPECT_EQ(suppressed.err,
              std::string(kCounterViolations).substr(std::string(kCounterViolations).find("[Counter.java:6]")));
}

TEST(E2eViolations, ReportFileAndStandardOutput)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    AnalyserResult toFile = box.run({"-Znk", "-Zoi", "reportfile out.txt", "Counter.java"});
    EXPECT_EQ(toFile.err, "** BrightmossJava messages will be written to out.txt **\n" + summary(11, 1));
    EXPECT_EQ(box.read("out.txt"), std::string(kCounterViolations));
    // Appending keeps both runs, the first run's first.
    box.run({"-Znk", "-Zoi", "reportfile out.txt", "-Zoi", "reportoverwrite off", "Counter.java"});
    EXPECT_EQ(box.read("out.txt"), std::string(kCounterViolations) + std::string(kCounterViolations));

    AnalyserResult toStdout = box.run({"-Znk", "-Zoi", "reportfile stdout", "Counter.java"});
    EXPECT_EQ(toStdout.out, std::string(kCounterViolations));
    EXPECT_EQ(toStdout.err, summary(11, 1));
}

// Classes that create one another from instance initializer blocks: every rule walks each block once per
// class it walks, however the classes nest (the walk used to grow exponentially with the nesting cap).
TEST(E2eViolations, ClassesCreatingOneAnotherFromInitializerBlocks)
{
    AnalyserSandbox box;
    std::string source;
    for (int i = 0; i < 6; ++i) {
        source += "class C" + std::to_string(i) + " {\n    int f;\n    {\n";
        for (int j = 0; j < 6; ++j)
            source += "        new C" + std::to_string(j) + "();\n";
        source += "        f = f + 1;\n    }\n}\n";
    }
    box.write("Loop.java", source);
    AnalyserResult result = box.run({"-Znk", "-Zoi", "summaryreport off", "Loop.java"});
    EXPECT_EQ(result.status, 0);
    // Each class's own block is reported once, under its own class, and nowhere else.
    for (int i = 0; i < 6; ++i) {
        const std::string line = std::to_string(10 + 12 * i);
        EXPECT_NE(result.err.find("[Loop.java:" + line +
                                  "] Use abbreviated assignment operator\n"
                                  "   Informational: Velmoria item 44 in class C" +
                                  std::to_string(i) + "\n"),
                  std::string::npos)
            << result.err;
    }
    size_t reports = 0;
    for (size_t at = result.err.find("item 44"); at != std::string::npos; at = result.err.find("item 44", at + 1))
        ++reports;
    EXPECT_EQ(reports, 6u) << result.err;
}

// Qualified creations on any primary (Outer.this.new, call().new, a[0].new, with a class body too) are
// parsed, so the file is checked with the rest of the run instead of failing it.
TEST(E2eViolations, QualifiedCreationsAreChecked)
{
    AnalyserSandbox box;
    box.write("Outer.java", "class Outer {\n"
                            "    class Inner { Inner(boolean b) { } }\n"
                            "    Outer self() { return this; }\n"
                            "    int count(Outer[] arr) {\n"
                            "        int n = 0;\n"
                            "        Object a = Outer.this.new Inner(true);\n"
                            "        Object b = self().new Inner(false) { };\n"
                            "        Object c = arr[0].new Inner(true);\n"
                            "        n = n + 1;\n"
                            "        return n;\n"
                            "    }\n"
                            "}\n");
    AnalyserResult result = box.run({"-Znk", "-Zoi", "summaryreport off", "Outer.java"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err.find("syntax error"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("[Outer.java:9] Use abbreviated assignment operator\n"
                              "   Informational: Velmoria item 44 in class Outer\n"),
              std::string::npos)
        << result.err;
}

}  // namespace
