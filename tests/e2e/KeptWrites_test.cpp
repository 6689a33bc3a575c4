// End-to-end: the analyser's writes keep what stands at their paths and never lose a report in silence. A
// report or results file that is one of the run's inputs is refused, also through a link flipped while the
// run opens it or a second name a source has for an instant; no two outputs of a run share a file; a report
// or results file behind a link is written through the link, a FIFO where it stands;
// a results file that cannot be written is named once, its reports shown and the run failed; a report file
// takes the reports as they come, so a run ended by a signal leaves every report it made, and a write that
// fails leaves no part of its report in it; two runs writing one report file each leave their reports
// whole, and a run that must wait for the lock of its report or results file says so; a report or results
// file that is the file of standard output or standard error takes the reports in order with the rest,
// unless the caller closed that stream; standard output named stdout or /dev/stdout is one destination,
// written by one writer. The timing log keeps the same rules.
#include "AnalyserSandbox.h"
#include "CounterSource.h"
#include "CapturedRun.h"
#include "EntryBombJar.h"
#include "FullDevice.h"
#include "RuleFileText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>
#include <tuple>

namespace {

// Violations shown, no summary, no banner: the output is exactly the messages and the violations.
std::vector<std::string> shown(std::vector<std::string> args)
{
    args.insert(args.begin(), {"-Znk", "-Zoi", "summaryreport off", "-Zoi", "reportbanner off"});
    return args;
}

mode_t kindAt(const std::string& path)
{
    struct stat status { };
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A shell command line that runs the analyser ("$0") with args, each quoted.
std::string analyserCommand(const std::vector<std::string>& args)
{
    std::string command = "\"$0\"";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    return command;
}

// Runs script with /bin/sh in the sandbox, the analyser as "$0".
AnalyserResult runScript(const AnalyserSandbox& box, const std::string& script,
                         const std::map<std::string, std::string>& environment = {})
{
    return box.run({"-c", script, AnalyserSandbox::analyserPath()}, environment, true, "/bin/sh");
}

std::string bannerFor(const std::string& reportFile)
{
    return "** BrightmossJava messages will be written to " + reportFile + " **\n";
}

// Writes a user rule file made from its text form.
void writeRuleFile(const AnalyserSandbox& box, const std::string& path, const std::string& text)
{
    rulefile::Bytes bytes;
    std::string error;
    ASSERT_TRUE(rulefile::parseRuleText(text, bytes, error)) << error;
    box.write(path, std::string(bytes.begin(), bytes.end()));
}

// A class M whose method makes count assignments x=x+1, one a line: count reports of item 44.
std::string assignmentsSource(int count)
{
    std::string source = "class M { void m() { int x = 0;\n";
    for (int i = 0; i < count; ++i)
        source += "x=x+1;\n";
    return source + "} }\n";
}

std::string linkText(const std::string& path)
{
    char text[4096];
    ssize_t n = ::readlink(path.c_str(), text, sizeof text);
    return n < 0 ? "" : std::string(text, static_cast<size_t>(n));
}

// A main class with one report that uses a class-path source, Other, which every run must keep: Other's text.
std::string writeMainUsingOther(const AnalyserSandbox& box)
{
    box.write("src/app/Main.java", "package app;\nclass Main { void m(int a) { Other o = new Other(); "
                                   "switch (a) { case 1: a++; } } }\n");
    const std::string other = "package app;\nclass Other { int keep = 42; }\n";
    box.write("src/app/Other.java", other);
    return other;
}

// Whether some process has the file at path open for writing only: one of /proc/PID/fd links to it and its
// fdinfo flags say O_WRONLY. A descriptor opened for reading and writing, and its copies in a child that has
// not yet run its program, do not count.
bool openedForWriting(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return false;
    const std::string target = resolved;
    std::free(resolved);
    std::error_code error;
    for (std::filesystem::directory_iterator process("/proc", error), end; !error && process != end;
         process.increment(error)) {
        const std::string pid = process->path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code ignored;
        for (std::filesystem::directory_iterator entry(process->path() / "fd", ignored); !ignored && entry != end;
             entry.increment(ignored)) {
            if (linkText(entry->path()) != target)
                continue;
            std::ifstream info(process->path() / "fdinfo" / entry->path().filename());
            std::string key;
            std::string flags;
            while (info >> key >> flags) {
                if (key == "flags:" && (std::stoul(flags, nullptr, 8) & O_ACCMODE) == O_WRONLY)
                    return true;
            }
        }
    }
    return false;
}

// Runs args with file as the report file (the violations shown, no summary, no banner) or, with results, as
// the results file (no summary).
AnalyserResult runWritingTo(const AnalyserSandbox& box, std::vector<std::string> args,
                            std::map<std::string, std::string> environment, const std::string& file, bool results)
{
    if (results) {
        environment["KOVRA_RESULTS_PATH"] = file;
        args.insert(args.begin(), {"-Zoi", "summaryreport off"});
        return box.run(args, environment);
    }
    args.insert(args.begin(), {"-Zoi", "reportfile " + file});
    return box.run(shown(args), environment);
}

// Where standard error names the refusal of file, as the report or the results file, for reason: a failure
// when it does not (npos). rest takes standard error without that line.
size_t refusalAt(const AnalyserResult& result, const std::string& file, bool results, const std::string& reason,
                 std::string& rest)
{
    const std::string refusal = std::string("brightmossjava: cannot write ") + (results ? "results" : "report") +
                                " file " + file + ": " + reason + "\n";
    rest = result.err;
    size_t at = rest.find(refusal);
    EXPECT_NE(at, std::string::npos) << result.err.substr(0, 2000);
    if (at != std::string::npos)
        rest.erase(at, refusal.size());
    return at;
}

// A report file that is one of the run's sources, by its name, through a link or by another path, is refused
// before anything is written: the source is unchanged, its reports reach standard error, the run fails. So is
// a results file.
TEST(E2eKeptWrites, ReportFileThatIsASourceIsRefused)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    ASSERT_EQ(::symlink("Counter.java", (box.work + "/link.txt").c_str()), 0);
    for (const std::string& name :
         {std::string("Counter.java"), std::string("link.txt"), box.work + "/./Counter.java"}) {
        AnalyserResult result = box.run(shown({"-Zoi", "reportfile " + name, "Counter.java"}));
        EXPECT_EQ(result.err, "brightmossjava: cannot write report file " + name +
                                  ": it is one of the run's sources\n" + kCounterViolations)
            << name;
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_EQ(box.read("Counter.java"), kCounterJava) << name;
        EXPECT_EQ(linkText(box.work + "/link.txt"), "Counter.java");
    }
    // The test tool's results file likewise: named, the reports shown, the run failed, the source kept.
    AnalyserResult recorded = box.run({"Counter.java"}, {{"KOVRA_RESULTS_PATH", box.work + "/link.txt"}});
    EXPECT_EQ(recorded.err, "brightmossjava: cannot write results file " + box.work +
                                "/link.txt: it is one of the run's sources\n" + kCounterViolations);
    EXPECT_EQ(recorded.status, 1);
    EXPECT_EQ(box.read("Counter.java"), kCounterJava);
}

// Every input the run knows before it opens its report or results file is refused: a source read through
// the class path (also below a package folder that links out of it, and in a class-path folder named with
// ".." after a link), a source the run finds beside a named source, a named source by the name the run
// reads it by (".." folded as text) and as the system resolves it, a jar of a class path however it is
// given, the option files (also those named after the run's bound of option bytes, so never read), the
// argument file, the rules-on list and the global suppressions (also when refused for their size) and the
// rule files, from the option or from the list. Any other .java or .class file is refused too: a source
// that a link of a class-path folder leads to, named by the link's target, and a source below a linked
// package folder, named by its real path. So is a file with a second name (a hard link to a class-path
// source or class file), and a class-path source that a link leads to whose resolved path is longer than
// the system resolves (PATH_MAX). The file is kept byte for byte, the reports reach standard error as
// without the option, the run fails.
TEST(E2eKeptWrites, ReportOrResultsFileThatIsAnInputIsRefused)
{
    AnalyserSandbox box;
    box.write("src/app/Main.java", "package app;\nclass Main { void m(int a) { Other o = new Other(); "
                                   "switch (a) { case 1: a++; } } }\n");
    box.write("src/app/Other.java", "package app;\nclass Other { int keep = 42; }\n");
    ASSERT_EQ(::mkdir((box.work + "/lib").c_str(), 0755), 0);
    ASSERT_TRUE(writeZeroEntriesJar(box.work + "/lib/a.jar", {"lib1/L.class"}, 0));
    box.write("opts.ovrc", "brightmossjava.classpath " + std::string(BM_RT7_JAR) + ":" + box.work + "/lib/a.jar\n");
    box.write("more.ovrc", "brightmossjava.suppress item 44\n");
    box.write("list.txt", "-classpath\nsrc\nsrc/app/Main.java\n");
    box.write(".ovrc", "# the working folder's options\n");
    // Sources found beside a named source, in a package and in the default package.
    box.write("Top.java", "class Top { void m(int a) { Side s = new Side(); switch (a) { case 1: a++; } } }\n");
    box.write("Side.java", "class Side { int keep = 42; }\n");
    // A package folder that is a link inside the class-path folder, to a folder outside it.
    box.write("ext/lib/Util.java", "package lib;\npublic class Util { public static int k() { return 1; } }\n");
    ASSERT_EQ(::symlink((box.work + "/ext/lib").c_str(), (box.work + "/src/lib").c_str()), 0);
    box.write("src/app/Use.java", "package app;\nimport lib.Util;\nclass Use { int f(int x) { switch (x) { "
                                  "case 1: return Util.k(); } return 0; } }\n");
    // A link that ".." leaves as the class path folds it, though the kernel would follow it elsewhere.
    ASSERT_EQ(::mkdir((box.work + "/far").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((box.work + "/far/deep").c_str(), 0755), 0);
    ASSERT_EQ(::symlink((box.work + "/far/deep").c_str(), (box.work + "/lnk").c_str()), 0);
    // The rules-on list and the user rule files: one named by the option, one by the list from jrules/.
    const std::string rule = "rule version 3 type \"java\" pair \"id\" \"S1\" pair \"Hdr\" \"Switch found\" "
                             "pair \"Sev\" \"Warning\"\nnode words \"switch\" output \"switch statement\"\n";
    writeRuleFile(box, box.work + "/my.rule", rule);
    writeRuleFile(box, box.install + "/jrules/listed.rule", rule);
    box.write("on.txt", "16\nlisted.rule\n");
    const std::map<std::string, std::string> rulesOn = {{"KOVRA_RULESON_PATH", box.work + "/on.txt"}};
    // A class-path folder laid out as a link forest: its Peer.java is a link to a source elsewhere.
    box.write("forest/app/Main.java", "package app;\nclass Main { void m(int a) { Peer p = new Peer(); "
                                      "switch (a) { case 1: a++; } } }\n");
    box.write("ext/Peer.java", "package app;\nclass Peer { int keep = 42; }\n");
    ASSERT_EQ(::symlink((box.work + "/ext/Peer.java").c_str(), (box.work + "/forest/app/Peer.java").c_str()), 0);
    // A named source given as lnk/../H3.jav: the run reads the H3.jav here, the system resolves far/H3.jav.
    const std::string h3 = "class H3 { void m(int a) { switch (a) { case 1: a++; } } }\n";
    box.write("H3.jav", h3);
    box.write("far/H3.jav", h3);
    // Inputs past their bounds: option files after 16 MiB of option text (on the command line, and the
    // working folder's .ovrc after a home folder's), a rules-on list over 1 MiB, global suppressions over
    // 4 MiB.
    const std::string pastBound(17 << 20, '\n');
    box.write("big.ovrc", pastBound);
    box.write("small.ovrc", "brightmossjava.suppress item 45\n");
    box.write(box.root + "/bighome/.ovrc", pastBound);
    const std::map<std::string, std::string> bigHome = {{"HOME", box.root + "/bighome"}};
    std::string bigList;
    while (bigList.size() <= (size_t{2} << 20))
        bigList += "44\n";
    box.write("big-on.txt", bigList);
    const std::map<std::string, std::string> bigRulesOn = {{"KOVRA_RULESON_PATH", box.work + "/big-on.txt"}};
    box.write("big.sup", "1\n\n" + std::string(5 << 20, '\n'));
    // Second names of a class-path source and of a class file in a class-path folder.
    ASSERT_EQ(::link((box.work + "/src/app/Other.java").c_str(), (box.work + "/h.txt").c_str()), 0);
    box.write("cls/lib/K.class", "\xca\xfe\xba\xbe");
    ASSERT_EQ(::link((box.work + "/cls/lib/K.class").c_str(), (box.work + "/k.out").c_str()), 0);
    // A class-path folder "cp" whose resolved path is longer than PATH_MAX: 22 folders of 200 characters,
    // reached through two links whose texts stay below it; rep.txt a link to its source. Neither realpath
    // nor the folder of descriptors can name the file. The shell's tools make and remove such a tree.
    const std::string deepHalf = "H=; for i in $(seq 11); do H=$H$(printf 'd%.0s' $(seq 200))/; done; ";
    ASSERT_EQ(runScript(box, deepHalf + "mkdir -p deep/$H${H}src/app && (cd \"deep/$H\" && ln -s \"${H}src\" half)"
                                        " && ln -s \"$PWD/deep/${H}half\" cp && ln -s cp/app/Other.java rep.txt")
                  .status,
              0);
    struct DeepTree {
        const AnalyserSandbox& box;
        ~DeepTree() { runScript(box, "rm -rf deep"); }
    } deepTree{box};
    box.write("cp/app/Hello.java", "package app;\npublic class Hello { int f(int x) { switch (x) { case 1: "
                                   "return 1; } return new Other().g(x); } }\n");
    box.write("cp/app/Other.java", "package app;\npublic class Other { int g(int y) { return y; } }\n");
    const std::string linked = "it has more than one name";
    const std::string sourceOnPath = "it is on the run's class path";
    const std::string besideSource = "it is beside one of the run's sources";
    const std::string ruleFile = "it is one of the run's rule files";
    const std::string optionFile = "it is one of the run's option files";
    const std::string javaFile = "it is a Java source or class file";
    struct Row {
        std::vector<std::string> args;  // the run but its report file
        std::map<std::string, std::string> environment;
        std::string file;    // the report file (or, with results, the results file)
        std::string reason;  // why it is refused
        bool results = false;
        // The run names a problem with an input before its report file opens (an input past its bound).
        bool namedBefore = false;
    } rows[] = {
        {{"-classpath", "src", "src/app/Main.java"}, {}, "src/app/Other.java", sourceOnPath},
        {{"-classpath", "src", "src/app/Main.java"}, {}, "src/app/Other.java", sourceOnPath, true},
        {{"-classpath", "src:lib/a.jar", "src/app/Main.java"}, {}, "lib/a.jar", sourceOnPath},
        {{"-classpath", "src", "-Xbootclasspath:lib/a.jar", "src/app/Main.java"}, {}, "lib/a.jar", sourceOnPath},
        {{"-classpath", "src", "src/app/Main.java"}, {{"CLASSPATH", "lib/a.jar"}}, "lib/a.jar", sourceOnPath},
        {{"-classpath", "src", "-Zop", "opts.ovrc", "src/app/Main.java"}, {}, "lib/a.jar", sourceOnPath},
        {{"-classpath", "src", "-Zop", "opts.ovrc", "src/app/Main.java"}, {}, "lib/a.jar", sourceOnPath, true},
        {{"-classpath", "src", "-Zop", "opts.ovrc", "src/app/Main.java"},
         {},
         "opts.ovrc",
         "it is one of the run's option files"},
        {{"-classpath", "src", "-Zoi", "optionfile more.ovrc", "src/app/Main.java"},
         {},
         "more.ovrc",
         "it is one of the run's option files"},
        {{"-classpath", "src", "src/app/Main.java"}, {}, ".ovrc", "it is one of the run's option files"},
        {{"-classpath", "src", "src/app/Main.java"}, {}, box.install + "/.ovrc", "it is one of the run's option files"},
        {{"@list.txt"}, {}, "list.txt", "it is one of the run's argument files"},
        {{"@list.txt"}, {}, "list.txt", "it is one of the run's argument files", true},
        {{"src/app/Main.java"}, {}, "src/app/Other.java", besideSource},
        {{"src/app/Main.java"}, {}, "src/app/Other.java", besideSource, true},
        {{"Top.java"}, {}, "Side.java", besideSource},
        {{"Top.java"}, {}, "Side.java", besideSource, true},
        {{"-classpath", "src", "src/app/Use.java"}, {}, "src/lib/Util.java", sourceOnPath},
        {{"-classpath", "src", "src/app/Use.java"}, {}, "src/lib/Util.java", sourceOnPath, true},
        {{"-classpath", "lnk/../src", "src/app/Main.java"}, {}, "src/app/Other.java", sourceOnPath},
        {{"-classpath", "lnk/../src", "src/app/Main.java"}, {}, "src/app/Other.java", sourceOnPath, true},
        {{"-classpath", "src", "src/app/Main.java"}, rulesOn, "on.txt", "it is the run's rules-on list"},
        {{"-classpath", "src", "src/app/Main.java"}, rulesOn, "on.txt", "it is the run's rules-on list", true},
        {{"-classpath", "src", "src/app/Main.java"}, rulesOn, box.install + "/jrules/listed.rule", ruleFile},
        {{"-classpath", "src", "src/app/Main.java"}, rulesOn, box.install + "/jrules/listed.rule", ruleFile, true},
        {{"-classpath", "src", "-Zoi", "rulefile " + box.work + "/my.rule", "src/app/Main.java"},
         {},
         "my.rule",
         ruleFile},
        {{"-classpath", "src", "-Zoi", "rulefile " + box.work + "/my.rule", "src/app/Main.java"},
         {},
         "my.rule",
         ruleFile,
         true},
        {{"-classpath", "forest", "forest/app/Main.java"}, {}, "ext/Peer.java", javaFile},
        {{"-classpath", "forest", "forest/app/Main.java"}, {}, "ext/Peer.java", javaFile, true},
        {{"-classpath", "src", "src/app/Use.java"}, {}, "ext/lib/Util.java", javaFile},
        {{"-classpath", "src", "src/app/Use.java"}, {}, "ext/lib/Util.java", javaFile, true},
        {{"lnk/../H3.jav"}, {}, "H3.jav", "it is one of the run's sources"},
        {{"lnk/../H3.jav"}, {}, "H3.jav", "it is one of the run's sources", true},
        {{"lnk/../H3.jav"}, {}, "far/H3.jav", "it is one of the run's sources"},
        {{"-Zop", "big.ovrc", "-Zop", "small.ovrc", "Top.java"}, {}, "small.ovrc", optionFile, false, true},
        {{"-Zop", "big.ovrc", "-Zop", "small.ovrc", "Top.java"}, {}, "small.ovrc", optionFile, true, true},
        {{"-Zop", "big.ovrc", "-Zoi", "optionfile small.ovrc", "Top.java"}, {}, "small.ovrc", optionFile, false, true},
        {{"Top.java"}, bigHome, ".ovrc", optionFile, false, true},
        {{"Top.java"}, bigHome, ".ovrc", optionFile, true, true},
        {{"Top.java"}, bigRulesOn, "big-on.txt", "it is the run's rules-on list", false, true},
        {{"Top.java"}, bigRulesOn, "big-on.txt", "it is the run's rules-on list", true, true},
        {{"-Zoi", "globalsuppressions big.sup", "Top.java"}, {}, "big.sup", optionFile, false, true},
        {{"-Zoi", "globalsuppressions big.sup", "Top.java"}, {}, "big.sup", optionFile, true, true},
        {{"-classpath", "src", "src/app/Main.java"}, {}, "h.txt", linked},
        {{"-classpath", "src", "src/app/Main.java"}, {}, "h.txt", linked, true},
        {{"-classpath", "cls:src", "src/app/Main.java"}, {}, "k.out", linked},
        {{"-classpath", "cp", "cp/app/Hello.java"}, {}, "rep.txt", sourceOnPath},
        {{"-classpath", "cp", "cp/app/Hello.java"}, {}, "rep.txt", sourceOnPath, true},
    };
    // The reports as each run shows them without the option.
    std::map<std::pair<std::vector<std::string>, std::map<std::string, std::string>>, std::string> shownAlone;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file + (row.results ? " (results)" : " (report)"));
        const std::string before = box.read(row.file);
        ASSERT_FALSE(before.empty());
        auto [place, added] = shownAlone.try_emplace({row.args, row.environment});
        if (added)
            place->second = box.run(shown(row.args), row.environment).err;
        const std::string& alone = place->second;
        ASSERT_NE(alone, "");
        AnalyserResult result = runWritingTo(box, row.args, row.environment, row.file, row.results);
        // The refusal comes first, or after what the run says of an input before it opens the file; each
        // row's file is looked at below, also when the refusal is missing.
        std::string rest;
        size_t at = refusalAt(result, row.file, row.results, row.reason, rest);
        EXPECT_EQ(rest, alone);
        if (!row.namedBefore) {
            EXPECT_EQ(at, 0u) << result.err.substr(0, 2000);
        }
        EXPECT_EQ(result.status, 1);
        if (box.read(row.file) != before) {
            ADD_FAILURE() << "written over";
            box.write(row.file, before);  // the next rows start from it
        }
    }
}

// A report or results file that would create a file the run reads is refused before anything is created:
// a dangling link to a new source of a class-path folder (also at the end of a chain of 40 links, as many
// as the system follows), a rule file the run loads that is not there yet (the loader would read the
// reports as rules), a named source that is not there yet (still named as missing), a class-path jar, a
// rules-on list, an option file (-Zop, optionfile, the working folder's .ovrc) and a global suppressions
// file that are not there yet. So is a new .java or .class file anywhere (by its name or at the end of a
// dangling link), as an existing one is: the next run would refuse it. A chain longer than the system
// follows is refused with its reason.
TEST(E2eKeptWrites, ReportOrResultsFileThatWouldCreateAnInputIsRefused)
{
    AnalyserSandbox box;
    box.write("src/app/Main.java", "package app;\nclass Main { void m(int a) { switch (a) { case 1: a++; } } }\n");
    ASSERT_EQ(::symlink("src/app/New.java", (box.work + "/dangling.txt").c_str()), 0);
    const std::string absent = box.work + "/absent.rule";
    ASSERT_EQ(::mkdir((box.work + "/gen").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((box.work + "/lib").c_str(), 0755), 0);
    // ch/l1 -> ch/l2 -> ... -> ch/l40 -> src/app/New.java, and ch/m1 -> ... -> ch/m41 -> src/app/Gone.java.
    ASSERT_EQ(::mkdir((box.work + "/ch").c_str(), 0755), 0);
    for (const auto& [stem, links, end] :
         {std::tuple<std::string, int, std::string>{"l", 40, "src/app/New.java"}, {"m", 41, "src/app/Gone.java"}}) {
        for (int i = 1; i <= links; ++i) {
            std::string target = box.work + "/" + (i == links ? end : "ch/" + stem + std::to_string(i + 1));
            ASSERT_EQ(::symlink(target.c_str(), (box.work + "/ch/" + stem + std::to_string(i)).c_str()), 0);
        }
    }
    ASSERT_EQ(::mkdir((box.work + "/out").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("Made.java", (box.work + "/out/to-made.txt").c_str()), 0);
    const std::string tooMany = std::strerror(ELOOP);
    const std::map<std::string, std::string> absentList = {{"KOVRA_RULESON_PATH", box.work + "/on.txt"}};
    const std::string optionFile = "it is one of the run's option files";
    const std::string javaFile = "it is a Java source or class file";
    struct Row {
        std::vector<std::string> args;  // the run but its report file
        std::string file;               // the report or results file
        std::string created;            // what an open of it would create
        std::string reason;
        bool results = false;
        std::map<std::string, std::string> environment = {};
        // The run names a problem with an input before its report file opens (a missing -Zop or suppression
        // file).
        bool namedBefore = false;
    } rows[] = {
        {{"-classpath", "src", "src/app/Main.java"},
         "dangling.txt",
         "src/app/New.java",
         "it is on the run's class path"},
        {{"-classpath", "src", "src/app/Main.java"},
         "dangling.txt",
         "src/app/New.java",
         "it is on the run's class path",
         true},
        {{"-classpath", "src", "-Zoi", "rulefile " + absent, "src/app/Main.java"},
         "absent.rule",
         "absent.rule",
         "it is one of the run's rule files"},
        {{"-classpath", "src", "-Zoi", "rulefile " + absent, "src/app/Main.java"},
         "absent.rule",
         "absent.rule",
         "it is one of the run's rule files",
         true},
        {{"-classpath", "src", "src/app/Main.java", "gen/New.java"},
         "gen/New.java",
         "gen/New.java",
         "it is one of the run's sources"},
        {{"-classpath", "src", "src/app/Main.java", "gen/New.java"},
         "gen/New.java",
         "gen/New.java",
         "it is one of the run's sources",
         true},
        {{"-classpath", "lib/x.jar:src", "src/app/Main.java"},
         "lib/x.jar",
         "lib/x.jar",
         "it is on the run's class path"},
        {{"-classpath", "lib/x.jar:src", "src/app/Main.java"},
         "lib/x.jar",
         "lib/x.jar",
         "it is on the run's class path",
         true},
        {{"-classpath", "src", "src/app/Main.java"}, "ch/l1", "src/app/New.java", "it is on the run's class path"},
        {{"-classpath", "src", "src/app/Main.java"},
         "ch/l1",
         "src/app/New.java",
         "it is on the run's class path",
         true},
        {{"-classpath", "src", "src/app/Main.java"}, "ch/m1", "src/app/Gone.java", tooMany},
        {{"-classpath", "src", "src/app/Main.java"}, "ch/m1", "src/app/Gone.java", tooMany, true},
        {{"-classpath", "src", "src/app/Main.java"},
         "on.txt",
         "on.txt",
         "it is the run's rules-on list",
         false,
         absentList},
        {{"-classpath", "src", "src/app/Main.java"},
         "on.txt",
         "on.txt",
         "it is the run's rules-on list",
         true,
         absentList},
        {{"-Zop", "opts.ovrc", "src/app/Main.java"}, "opts.ovrc", "opts.ovrc", optionFile, false, {}, true},
        {{"-Zop", "opts.ovrc", "src/app/Main.java"}, "opts.ovrc", "opts.ovrc", optionFile, true},
        {{"-Zoi", "optionfile more.ovrc", "src/app/Main.java"}, "more.ovrc", "more.ovrc", optionFile},
        {{"src/app/Main.java"}, ".ovrc", ".ovrc", optionFile},
        {{"src/app/Main.java"}, box.home + "/.ovrc", box.home + "/.ovrc", optionFile},
        {{"-Zoi", "globalsuppressions gs.txt", "src/app/Main.java"}, "gs.txt", "gs.txt", optionFile, false, {}, true},
        {{"-Zoi", "globalsuppressions gs.txt", "src/app/Main.java"}, "gs.txt", "gs.txt", optionFile, true, {}, true},
        {{"src/app/Main.java"}, "out/New.java", "out/New.java", javaFile},
        {{"src/app/Main.java"}, "out/New.class", "out/New.class", javaFile, true},
        {{"src/app/Main.java"}, "out/to-made.txt", "out/Made.java", javaFile},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file + (row.results ? " (results)" : " (report)"));
        const std::string alone = box.run(shown(row.args), row.environment).err;
        ASSERT_NE(alone, "");
        AnalyserResult result = runWritingTo(box, row.args, row.environment, row.file, row.results);
        // The results file is opened at the first report, after the rule files are loaded: the refusal comes
        // where the file would have been opened, and the rest is what the run shows alone.
        std::string rest;
        size_t at = refusalAt(result, row.file, row.results, row.reason, rest);
        EXPECT_EQ(rest, alone);
        // A rules-on list that cannot be read is named where it is read, which may come first.
        if (!row.results && row.environment.empty() && !row.namedBefore) {
            EXPECT_EQ(at, 0u) << result.err;
        }
        EXPECT_EQ(result.status, 1);
        if (box.exists(row.created)) {
            ADD_FAILURE() << "created";
            ::unlink((box.work + "/" + row.created).c_str());  // the next rows start without it
        }
    }
    EXPECT_EQ(linkText(box.work + "/dangling.txt"), "src/app/New.java");
}

// A report or results file that is none of the run's inputs is written as before: a file in a folder the
// run does not read, and a file that a link of that folder leads to.
TEST(E2eKeptWrites, ReportOrResultsFileOutsideTheRunsInputsIsWritten)
{
    AnalyserSandbox box;
    box.write("src/demo/Counter.java", kCounterJava);
    box.write("out/old.txt", "an earlier run's report\n");
    ASSERT_EQ(::symlink("old.txt", (box.work + "/out/link.txt").c_str()), 0);
    struct Row {
        std::string file;     // the report or results file
        std::string written;  // the file that takes the reports
        bool results = false;
    } rows[] = {
        {"out/old.txt", "out/old.txt"},
        {"out/old.txt", "out/old.txt", true},
        {"out/link.txt", "out/old.txt", true},
        {"out/new.txt", "out/new.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file + (row.results ? " (results)" : " (report)"));
        AnalyserResult result =
            runWritingTo(box, {"-classpath", "src", "src/demo/Counter.java"}, {}, row.file, row.results);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(box.read(row.written), row.results ? kCounterRecords : kCounterViolations);
    }
    EXPECT_EQ(linkText(box.work + "/out/link.txt"), "old.txt");
}

// The timing log (vTimeLog=ON, ./timing.log) is written under the report file's rules: a link to a
// class-path source or a second name of one is refused and named, the source is kept, and the run's
// reports and status are as without the log. A timing.log that is none of the run's inputs takes the
// timer lines. The log and the report or results file are never one file, a log that cannot be written is
// named once (also a FIFO whose reader left), and a FIFO without a reader holds nothing up.
TEST(E2eKeptWrites, TimingLogIsWrittenUnderTheReportFilesRules)
{
    AnalyserSandbox box;
    const std::string other = writeMainUsingOther(box);
    const std::vector<std::string> args = shown({"-classpath", "src", "src/app/Main.java"});
    const std::string alone = box.run(args).err;
    ASSERT_NE(alone, "");
    const std::string log = box.work + "/timing.log";
    const std::string source = box.work + "/src/app/Other.java";
    struct Row {
        const char* what;
        bool symbolic;  // timing.log a symbolic link to the source, else a second name of it
        std::string reason;
    } rows[] = {
        {"a link to a class-path source", true, "it is on the run's class path"},
        {"a second name of a class-path source", false, "it has more than one name"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ::unlink(log.c_str());
        ASSERT_EQ(row.symbolic ? ::symlink(source.c_str(), log.c_str()) : ::link(source.c_str(), log.c_str()), 0);
        AnalyserResult result = box.run(args, {{"vTimeLog", "ON"}});
        EXPECT_EQ(result.err, "brightmossjava: cannot write timing log timing.log: " + row.reason + "\n" + alone);
        EXPECT_EQ(result.status, 0);
        if (box.read("src/app/Other.java") != other) {
            ADD_FAILURE() << "written over";
            box.write("src/app/Other.java", other);  // the next rows start from it
        }
    }
    ::unlink(log.c_str());
    AnalyserResult logged = box.run(args, {{"vTimeLog", "ON"}});
    EXPECT_EQ(logged.err, alone);
    EXPECT_EQ(logged.status, 0);
    EXPECT_EQ(box.read("timing.log").rfind("JavaParser: **Starting java parser**\n", 0), 0u);

    // No two outputs of one run on one file: the one opened second is refused and named, and the first keeps
    // what it took. A log that takes nothing (/dev/full) is named once; a FIFO that no process reads does not
    // hold the run. The log's failures leave the run's status as it was.
    const std::string records = box.run({"-Zoi", "summaryreport off", "-classpath", "src", "src/app/Main.java"},
                                        {{"KOVRA_RESULTS_PATH", box.work + "/alone.res"}})
                                    .err;
    ASSERT_EQ(records, "");
    ASSERT_NE(box.read("alone.res"), "");
    const std::string recordsShown = box.run(shown({"-classpath", "src", "src/app/Main.java"})).err;
    struct Failing {
        const char* what;
        std::string setUp;  // shell commands that make timing.log
        std::vector<std::string> args;
        std::string results;  // KOVRA_RESULTS_PATH
        std::string err;      // all of standard error
        int status;
        std::string logStarts;  // what timing.log begins with afterwards ("" for nothing to read)
        bool whole = false;     // timing.log holds logStarts and nothing more
    } failing[] = {
        {"the results file timing.log",
         "rm -f timing.log",
         {"-Zoi", "summaryreport off", "-classpath", "src", "src/app/Main.java"},
         log,
         "brightmossjava: cannot write results file " + log + ": it is the run's timing log\n" + recordsShown,
         1,
         "JavaParser: **Starting java parser**\n"},
        {"the report file timing.log", "rm -f timing.log",
         shown({"-Zoi", "reportfile timing.log", "-classpath", "src", "src/app/Main.java"}), "",
         "brightmossjava: cannot write timing log timing.log: it is the run's report file\n", 0, alone, true},
        // The test tool's report file takes the reports only when the results file fails (it cannot be
        // opened, or its writes fail); it is the run's report file all the same, and no place for the log.
        {"the test tool's report file timing.log, the results file in a missing folder",
         "rm -f timing.log",
         {"-Zoi", "summaryreport off", "-Zoi", "reportfile timing.log", "-classpath", "src", "src/app/Main.java"},
         box.work + "/missing/r.txt",
         "brightmossjava: cannot write timing log timing.log: it is the run's report file\n"
         "brightmossjava: cannot write results file " +
             box.work + "/missing/r.txt: No such file or directory\n",
         1,
         alone,
         true},
        {"the test tool's report file timing.log, the results file /dev/full",
         "rm -f timing.log",
         {"-Zoi", "summaryreport off", "-Zoi", "reportfile timing.log", "-classpath", "src", "src/app/Main.java"},
         "/dev/full",
         "brightmossjava: cannot write timing log timing.log: it is the run's report file\n"
         "brightmossjava: cannot write results file /dev/full: No space left on device\n",
         1,
         alone,
         true},
        // A FIFO that is the run's own standard input has no reader but the run: it is refused, not filled.
        {"timing.log a FIFO that is standard input", "rm -f timing.log; mkfifo timing.log; exec 0<> timing.log", args,
         "", "brightmossjava: cannot write timing log timing.log: it is the run's standard input\n" + alone, 0, ""},
        {"timing.log a link to /dev/full", "rm -f timing.log; ln -s /dev/full timing.log", args, "",
         "brightmossjava: cannot write timing log timing.log: No space left on device\n" + alone, 0, ""},
        {"timing.log a FIFO that no process reads", "rm -f timing.log; mkfifo timing.log", args, "",
         "brightmossjava: cannot write timing log timing.log: it is a FIFO that no process reads\n" + alone, 0, ""},
    };
    for (const Failing& row : failing) {
        SCOPED_TRACE(row.what);
        std::map<std::string, std::string> environment = {{"vTimeLog", "ON"}};
        if (!row.results.empty())
            environment["KOVRA_RESULTS_PATH"] = row.results;
        // A run that waits for ever is ended by the kill bound, so that the test fails instead.
        AnalyserResult result =
            runScript(box, row.setUp + "; exec timeout -s KILL 60 " + analyserCommand(row.args), environment);
        EXPECT_EQ(result.err, row.err);
        EXPECT_EQ(result.status, row.status);
        if (row.whole) {
            EXPECT_EQ(box.read("timing.log"), row.logStarts);
        } else if (!row.logStarts.empty()) {
            EXPECT_EQ(box.read("timing.log").rfind(row.logStarts, 0), 0u) << box.read("timing.log").substr(0, 300);
        }
    }

    // A FIFO whose reader goes away: the write fails (EPIPE, no SIGPIPE ends the run), the log stops and is
    // named once, and the reports and the status are as without the log. The test is the reader: it holds
    // the FIFO with its pipe full, so that the run's first line waits, and leaves once the run holds it.
    ::unlink(log.c_str());
    ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
    int reader = ::open(log.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const std::string page(4096, 'x');
    while (::write(reader, page.data(), page.size()) > 0) { }
    while (::write(reader, "x", 1) > 0) { }
    AnalyserResult readerLeft;
    std::thread run([&] {
        readerLeft = runScript(box, "exec timeout -s KILL 60 " + analyserCommand(args), {{"vTimeLog", "ON"}});
    });
    // The poll gives up after a minute, so that a run that never opens the log cannot hang the test.
    for (int i = 0; i < 6000 && !openedForWriting(log); ++i)
        ::usleep(10000);
    ::close(reader);
    run.join();
    EXPECT_EQ(readerLeft.err, "brightmossjava: cannot write timing log timing.log: Broken pipe\n" + alone);
    EXPECT_EQ(readerLeft.status, 0);
    ::unlink(log.c_str());
}

// Another process flips the link named as the report file between a harmless file and the run's source
// while runs open it: whatever the name showed before the open, the file opened is checked before anything
// is emptied or written, so the source is never written over.
TEST(E2eKeptWrites, ReportFileLinkFlippedDuringTheOpenNeverReachesTheSource)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    box.write("harmless.txt", "");
    const std::string link = box.work + "/rep";
    const std::string next = box.work + "/rep.next";
    ASSERT_EQ(::symlink("harmless.txt", link.c_str()), 0);
    std::atomic<bool> done{false};
    std::thread flipper([&] {
        for (bool toSource = true; !done; toSource = !toSource) {
            ::unlink(next.c_str());
            if (::symlink(toSource ? "Counter.java" : "harmless.txt", next.c_str()) == 0)
                ::rename(next.c_str(), link.c_str());
            // Thousands of flips a second, leaving the runs a processor.
            ::usleep(100);
        }
    });
    int written = 0;
    for (int i = 0; i < 24; ++i) {
        AnalyserResult result = box.run(shown({"-Zoi", "reportfile rep", "Counter.java"}));
        if (result.status == 0) {
            ++written;
            EXPECT_EQ(result.err, "");
        } else {
            EXPECT_EQ(result.err, "brightmossjava: cannot write report file rep: it is one of the run's sources\n" +
                                      std::string(kCounterViolations));
        }
        ASSERT_EQ(box.read("Counter.java"), kCounterJava) << "run " << i;
    }
    done = true;
    flipper.join();
    EXPECT_EQ(box.read("Counter.java"), kCounterJava);
}

// While another process gives a class-path source the name of the report or results file for an instant
// and takes it away again, over and over, runs open their file there: what the name showed when the run
// looked may be gone by the open, but a file is created only where nothing stands (exclusively), and a file
// that stood is written only when it is the very file looked at, with one name. So the source is never
// written over: a run is refused ("it has more than one name") or writes a file of its own. The runs are
// bounded in number, not in time.
TEST(E2eKeptWrites, NameGivenToASourceForAnInstantIsNeverWrittenThrough)
{
    AnalyserSandbox box;
    const std::string other = writeMainUsingOther(box);
    const std::string source = box.work + "/src/app/Other.java";
    const std::string file = box.work + "/rep.txt";
    std::atomic<bool> done{false};
    std::thread racer([&] {
        while (!done) {
            if (::link(source.c_str(), file.c_str()) == 0)
                ::unlink(file.c_str());
        }
    });
    int written = 0;
    for (int i = 0; i < 40; ++i) {
        const bool results = i % 2 == 1;
        SCOPED_TRACE(std::string(results ? "results" : "report") + " file, run " + std::to_string(i));
        ::unlink(file.c_str());
        AnalyserResult result = runWritingTo(box, {"-classpath", "src", "src/app/Main.java"}, {}, file, results);
        const std::string kept = box.read("src/app/Other.java");
        if (kept != other) {
            ADD_FAILURE() << "written over: " << kept.substr(0, 200);
            box.write("src/app/Other.java", other);  // the next runs start from it
        }
        if (result.status == 0) {
            ++written;
            EXPECT_EQ(result.err, "");
        } else {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err.rfind(std::string("brightmossjava: cannot write ") + (results ? "results" : "report") +
                                           " file " + file + ": it has more than one name\n",
                                       0),
                      0u)
                << result.err.substr(0, 300);
        }
    }
    done = true;
    racer.join();
    ::unlink(file.c_str());
    EXPECT_EQ(box.read("src/app/Other.java"), other);
    RecordProperty("runsThatWroteTheirFile", written);
}

// A run ended by SIGTERM as soon as its first report is in the report file leaves the reports it made, each
// whole, in the order a whole run writes them, and nothing of the earlier run the file held.
TEST(E2eKeptWrites, RunEndedBySignalLeavesEveryReportItMade)
{
    AnalyserSandbox box;
    // Twenty thousand reports of item 44, one a line.
    box.write("M.java", assignmentsSource(20000));
    const std::vector<std::string> args = {"-Znk", "-Zoi", "summaryreport off", "-Zoi", "reportbanner off", "M.java"};
    std::vector<std::string> whole = args;
    whole.insert(whole.begin(), {"-Zoi", "reportfile whole.txt"});
    ASSERT_EQ(box.run(whole).status, 0);
    const std::string all = box.read("whole.txt");
    ASSERT_NE(all.find("[M.java:2] "), std::string::npos);

    box.write("cut.txt", "earlier run's report\n");
    std::string script = "\"$0\" -Zoi 'reportfile cut.txt'";
    for (const std::string& arg : args)
        script += " '" + arg + "'";
    // The poll gives up after a minute, so that a run that never reports cannot hang the test.
    script += " & run=$!; i=0; until grep -q '^\\[' cut.txt || [ $i -ge 6000 ]; do sleep 0.01; i=$((i+1)); done;"
              " kill -TERM $run; wait $run";
    AnalyserResult ended = box.run({"-c", script, AnalyserSandbox::analyserPath()}, {}, true, "/bin/sh");
    const std::string cut = box.read("cut.txt");
    EXPECT_EQ(cut.find("earlier run"), std::string::npos);
    ASSERT_FALSE(cut.empty());
    // A prefix of the whole run's reports that ends where a report ends.
    EXPECT_EQ(all.compare(0, cut.size(), cut), 0) << cut.substr(cut.size() > 300 ? cut.size() - 300 : 0);
    EXPECT_TRUE(cut.ends_with("\n\n") && (cut.size() == all.size() || all[cut.size()] == '['));
    EXPECT_TRUE(ended.status == 0 || ended.status == 1) << ended.status;
}

// A report file behind a link is written through it (the link stays); a FIFO is written where it stands.
TEST(E2eKeptWrites, ReportFileLinkAndFifoStayWhatTheyWere)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    box.write("reports/target.txt", "old\n");
    ASSERT_EQ(::symlink("reports/target.txt", (box.work + "/report.txt").c_str()), 0);
    AnalyserResult linked = box.run(shown({"-Zoi", "reportfile report.txt", "Counter.java"}));
    EXPECT_EQ(linked.err, "");
    EXPECT_EQ(linked.status, 0);
    EXPECT_EQ(kindAt(box.work + "/report.txt"), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(linkText(box.work + "/report.txt"), "reports/target.txt");
    EXPECT_EQ(box.read("reports/target.txt"), kCounterViolations);

    const std::string fifo = box.work + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        received = text.str();
    });
    AnalyserResult piped = box.run(shown({"-Zoi", "reportfile fifo", "Counter.java"}));
    reader.join();
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(received, kCounterViolations);
    EXPECT_EQ(kindAt(fifo), static_cast<mode_t>(S_IFIFO));
}

// A results file that cannot be opened is named once; the reports are shown on standard error and the run
// ends with 1. A results file behind a link is written through it.
TEST(E2eKeptWrites, ResultsFileThatCannotBeOpenedIsNamedOnce)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    const std::string missing = box.root + "/missing/results";
    AnalyserResult failed = box.run({"Counter.java"}, {{"KOVRA_RESULTS_PATH", missing}});
    EXPECT_EQ(failed.err, "brightmossjava: cannot write results file " + missing + ": No such file or directory\n" +
                              kCounterViolations);
    EXPECT_EQ(failed.status, 1);
    EXPECT_FALSE(box.exists(box.root + "/missing"));

    box.write(box.root + "/records/target", "old\n");
    const std::string link = box.root + "/results";
    ASSERT_EQ(::symlink("records/target", link.c_str()), 0);
    AnalyserResult linked = box.run({"Counter.java"}, {{"KOVRA_RESULTS_PATH", link}});
    EXPECT_EQ(linked.err, "");
    EXPECT_EQ(linked.status, 0);
    EXPECT_EQ(linkText(link), "records/target");
    EXPECT_EQ(box.read(box.root + "/records/target"), kCounterRecords);
}

// A results file whose writes fail (the full device) is named once; the reports are shown and the run fails.
TEST(E2eKeptWrites, ResultsFileWhoseWritesFailIsNamedOnce)
{
    BM_REQUIRE_FULL_DEVICE();
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    AnalyserResult result = box.run({"Counter.java"}, {{"KOVRA_RESULTS_PATH", bmtest::FULL_DEVICE}});
    EXPECT_EQ(result.err, "brightmossjava: cannot write results file /dev/full: No space left on device\n" +
                              std::string(kCounterViolations));
    EXPECT_EQ(result.status, 1);
}

// Two runs appending to one report file at once: the second waits for the first's lock, which a run holds
// from the opening of the file to its close, so each run's reports stand together, in one order or the
// other. Each run's block is what the run writes alone.
TEST(E2eKeptWrites, TwoRunsOnOneReportFileEachLeaveTheirReportsWhole)
{
    AnalyserSandbox box;
    // Many reports per run, so that runs writing as they go would interleave.
    std::string counter = kCounterJava;
    std::string tally = std::regex_replace(counter, std::regex("Counter"), "Tally");
    for (int i = 0; i < 60; ++i) {
        const std::string name = std::to_string(i);
        box.write("a/Counter" + name + ".java", std::regex_replace(counter, std::regex("Counter"), "Counter" + name));
        box.write("b/Tally" + name + ".java", std::regex_replace(tally, std::regex("Tally"), "Tally" + name));
    }
    auto runArgs = [](const std::string& folder, const std::string& stem, const std::string& report) {
        std::vector<std::string> args = shown({"-Zoi", "reportoverwrite off", "-Zoi", "reportfile " + report});
        for (int i = 0; i < 60; ++i)
            args.push_back(folder + "/" + stem + std::to_string(i) + ".java");
        return args;
    };
    ASSERT_EQ(box.run(runArgs("a", "Counter", "alone-a.txt")).status, 0);
    ASSERT_EQ(box.run(runArgs("b", "Tally", "alone-b.txt")).status, 0);
    const std::string blockA = box.read("alone-a.txt");
    const std::string blockB = box.read("alone-b.txt");
    ASSERT_FALSE(blockA.empty());

    // Both runs started by one shell, at once.
    std::string script = "\"$0\"";
    for (const std::string& arg : runArgs("a", "Counter", "shared.txt"))
        script += " '" + arg + "'";
    script += " & \"$0\"";
    for (const std::string& arg : runArgs("b", "Tally", "shared.txt"))
        script += " '" + arg + "'";
    script += "; wait";
    AnalyserResult both = box.run({"-c", script, AnalyserSandbox::analyserPath()}, {}, true, "/bin/sh");
    // The run that comes second says once that it waits, unless the first was done by then.
    const std::string waiting = "brightmossjava: waiting for report file shared.txt: another process holds its lock\n";
    EXPECT_TRUE(both.err == "" || both.err == waiting) << both.err;
    const std::string shared = box.read("shared.txt");
    EXPECT_TRUE(shared == blockA + blockB || shared == blockB + blockA) << shared.substr(0, 400);
}

// Two runs whose report and results files cross (the one's report file the other's results file, and the
// other way round), started together in either order: each would hold its report file's lock and wait for
// its results file's. Both end; each results file holds its run's records whole, and a run that waited
// said so. A generous bound ends a run that hangs, so that the test fails instead.
TEST(E2eKeptWrites, TwoRunsWhoseFilesCrossBothEnd)
{
    AnalyserSandbox box;
    // Many records each, so that both runs have their report files open before either's first record.
    for (const char* name : {"One", "Two"}) {
        std::string source = std::string("class ") + name + " {\n";
        for (int i = 0; i < 200; ++i)
            source += "  int m" + std::to_string(i) + "(int a) { switch (a) { case 1: return 1; } return 0; }\n";
        box.write(std::string(name) + ".java", source + "}\n");
    }
    auto command = [&box](const std::string& source, const std::string& report, const std::string& results) {
        return "KOVRA_RESULTS_PATH=" + box.work + "/" + results + " timeout -s KILL 120 " +
               analyserCommand({"-Zoi", "summaryreport off", "-Zoi", "reportoverwrite off", "-Zoi",
                                "reportfile " + box.work + "/" + report, source}) +
               " 2> " + source + ".err; echo $? > " + source + ".status";
    };
    for (const char* name : {"One", "Two"}) {
        ASSERT_EQ(runScript(box, command(std::string(name) + ".java", "alone.rep", "alone.res")).status, 0);
        ASSERT_EQ(box.read(std::string(name) + ".java.status"), "0\n");
        ASSERT_EQ(box.read("alone.rep"), "");
        box.write(std::string("records-") + name, box.read("alone.res"));
    }
    ASSERT_GT(box.read("records-One").size(), 5000u);
    const std::regex waited("(brightmossjava: waiting for (report|results) file " + box.work +
                            "/[XY]: another process holds its lock\n)*");
    struct Row {
        const char* what;
        bool oneFirst;  // the run of One (report X, results Y) is started first
    } rows[] = {{"One started first", true}, {"Two started first", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        box.write("X", "earlier\n");
        box.write("Y", "earlier\n");
        const std::string one = command("One.java", "X", "Y");
        const std::string two = command("Two.java", "Y", "X");
        AnalyserResult both =
            runScript(box, "(" + (row.oneFirst ? one : two) + ") & (" + (row.oneFirst ? two : one) + ") & wait");
        EXPECT_EQ(both.status, 0);
        EXPECT_EQ(box.read("One.java.status"), "0\n");
        EXPECT_EQ(box.read("Two.java.status"), "0\n");
        EXPECT_TRUE(std::regex_match(box.read("One.java.err"), waited)) << box.read("One.java.err");
        EXPECT_TRUE(std::regex_match(box.read("Two.java.err"), waited)) << box.read("Two.java.err");
        // Report files appended to (and given no reports: they become records), results files emptied:
        // whichever run goes first, each results file ends with its run's records.
        EXPECT_EQ(box.read("Y"), box.read("records-One"));
        EXPECT_EQ(box.read("X"), box.read("records-Two"));
    }
}

// A report or results file that is the very file of standard error or standard output (by /dev/stderr,
// /dev/fd/2, or the name of the file a redirection opened) is written through that descriptor: nothing the
// run wrote there before is emptied or written over, and the reports stand among the messages, the summary
// and the -t line in the order they were written. Such a file that is one of the run's inputs is still
// refused, and so is a standard stream closed when the run started (its output would be lost), and the
// pipe or FIFO of the run's own standard input (no one but the run would read it; once full, the run would
// wait for itself).
TEST(E2eKeptWrites, ReportFileThatIsStandardErrorOrOutputIsWrittenInOrder)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    const std::string told = "brightmossjava: ignoring the unknown option -Zknn\n";
    // The unknown switch puts a message before the reports; the summary follows them.
    const std::string alone = box.run({"-Znk", "-Zknn", "Counter.java"}).err;
    ASSERT_EQ(alone.rfind(told + kCounterViolations, 0), 0u) << alone;
    const std::string summary = alone.substr(told.size() + std::string(kCounterViolations).size());
    ASSERT_NE(summary, "");
    const std::string runtime = "runtime: T sec\n";
    struct Row {
        const char* what;
        std::vector<std::string> args;  // before the source
        std::map<std::string, std::string> environment;
        std::string redirections;  // the shell's, for the run
        std::string file;          // the file that takes the run's output ("" for none)
        std::string before;        // what it holds before the run
        std::string after;         // what it holds after it, the -t line's time as "T"
        int status = 0;
        std::string err = "";  // standard error, where it is not redirected
        bool piped = false;    // standard input a pipe (else as the redirections leave it)
    } rows[] = {
        {"/dev/stderr",
         {"-Zoi", "reportfile /dev/stderr"},
         {},
         "2> err.txt",
         "err.txt",
         "",
         bannerFor("/dev/stderr") + alone},
        {"/dev/fd/2",
         {"-Zoi", "reportfile /dev/fd/2"},
         {},
         "2> err.txt",
         "err.txt",
         "",
         bannerFor("/dev/fd/2") + alone},
        {"the file 2> names",
         {"-Zoi", "reportfile err.txt"},
         {},
         "2> err.txt",
         "err.txt",
         "",
         bannerFor("err.txt") + alone},
        {"appended to, not emptied",
         {"-Zoi", "reportfile /dev/stderr"},
         {},
         "2>> err.txt",
         "err.txt",
         "earlier run\n",
         "earlier run\n" + bannerFor("/dev/stderr") + alone},
        {"/dev/stdout with -t",
         {"-t", "-Zoi", "reportfile /dev/stdout"},
         {},
         "> out.txt",
         "out.txt",
         "",
         kCounterViolations + runtime,
         0,
         bannerFor("/dev/stdout") + told + summary},
        {"/dev/stdout with -t, standard error alike",
         {"-t", "-Zoi", "reportfile /dev/stdout"},
         {},
         "> out.txt 2>&1",
         "out.txt",
         "",
         bannerFor("/dev/stdout") + alone + runtime},
        {"standard error /dev/null", {"-Zoi", "reportfile /dev/stderr"}, {}, "2> /dev/null", "", "", ""},
        // A standard stream closed when the run starts is no file the run writes: the report file opened
        // after it takes the reports.
        {"standard output closed",
         {"-Zoi", "reportfile rep.txt"},
         {},
         ">&-",
         "rep.txt",
         "",
         kCounterViolations,
         0,
         bannerFor("rep.txt") + told + summary},
        {"standard input closed",
         {"-Zoi", "reportfile rep.txt"},
         {},
         "<&-",
         "rep.txt",
         "",
         kCounterViolations,
         0,
         bannerFor("rep.txt") + told + summary},
        {"standard error closed", {"-Zoi", "reportfile rep.txt"}, {}, "2>&-", "rep.txt", "", kCounterViolations},
        // A standard stream closed when the run starts that is named as the destination takes nothing: the
        // failure is named where it can be, the reports go to standard error, the run fails.
        {"/dev/stdout, standard output closed",
         {"-Zoi", "reportfile /dev/stdout"},
         {},
         ">&-",
         "",
         "",
         "",
         1,
         "brightmossjava: cannot write report file /dev/stdout: standard output is closed\n" + alone},
        {"stdout, standard output closed",
         {"-Zoi", "reportfile stdout"},
         {},
         ">&-",
         "",
         "",
         "",
         1,
         told + "brightmossjava: cannot write report file stdout: standard output is closed\n" + kCounterViolations +
             summary},
        {"/dev/stderr, standard error closed", {"-Zoi", "reportfile /dev/stderr"}, {}, "2>&-", "", "", "", 1},
        {"standard error closed, the reports to it", {}, {}, "2>&-", "", "", "", 1},
        // Standard output however named is the stream the caller opened, the caller's choice: the keyword and
        // the names of the folder of descriptors take it alike, under none of the rules of the run's files.
        {"/dev/stdout, a file with a second name",
         {"-Zoi", "reportfile /dev/stdout"},
         {},
         "> o.txt",
         "o.txt",
         "",
         kCounterViolations,
         0,
         bannerFor("/dev/stdout") + told + summary},
        {"stdout, a file with a second name",
         {"-Zoi", "reportfile stdout"},
         {},
         "> o.txt",
         "o.txt",
         "",
         kCounterViolations,
         0,
         told + summary},
        {"/proc/self/fd/1, a source",
         {"-Zoi", "reportfile /proc/self/fd/1"},
         {},
         ">> Counter.java",
         "Counter.java",
         kCounterJava,
         std::string(kCounterJava) + kCounterViolations,
         0,
         bannerFor("/proc/self/fd/1") + told + summary},
        {"stdout, a source",
         {"-Zoi", "reportfile stdout"},
         {},
         ">> Counter.java",
         "Counter.java",
         kCounterJava,
         std::string(kCounterJava) + kCounterViolations,
         0,
         told + summary},
        // A file named as itself takes the rules, also when it is the file of standard output.
        {"a source as standard output, named",
         {"-Zoi", "reportfile Counter.java"},
         {},
         ">> Counter.java",
         "Counter.java",
         kCounterJava,
         kCounterJava,
         1,
         "brightmossjava: cannot write report file Counter.java: it is one of the run's sources\n" + alone},
        // Standard input is the run's own: a pipe or a FIFO there, by whatever name, takes nothing.
        {"/dev/stdin, standard input a pipe",
         {"-Zoi", "reportfile /dev/stdin"},
         {},
         "",
         "",
         "",
         "",
         1,
         "brightmossjava: cannot write report file /dev/stdin: it is the run's standard input\n" + alone,
         true},
        {"a FIFO that is standard input, named",
         {"-Zoi", "reportfile in.fifo"},
         {},
         "<> in.fifo",
         "",
         "",
         "",
         1,
         "brightmossjava: cannot write report file in.fifo: it is the run's standard input\n" + alone},
    };
    ASSERT_EQ(::mkfifo((box.work + "/in.fifo").c_str(), 0644), 0);
    box.write("o.txt", "");
    ASSERT_EQ(::link((box.work + "/o.txt").c_str(), (box.work + "/o2.txt").c_str()), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.file.empty())
            box.write(row.file, row.before);
        std::vector<std::string> args = {"-Znk", "-Zknn"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        args.push_back("Counter.java");
        box.standardInput = row.piped ? std::optional<std::string>("") : std::nullopt;
        AnalyserResult result = runScript(box, "exec " + analyserCommand(args) + " " + row.redirections);
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.err, row.err);
        if (!row.file.empty()) {
            EXPECT_EQ(std::regex_replace(box.read(row.file), std::regex("runtime: [0-9.]+ sec"), "runtime: T sec"),
                      row.after);
        }
    }
    box.write("Counter.java", kCounterJava);
    // The test tool's results file alike: the records follow the message written before them. A results
    // file opened while standard output is closed takes the records.
    struct Recorded {
        const char* what;
        std::string results;       // KOVRA_RESULTS_PATH
        std::string redirections;  // the shell's, for the run
        std::string file;          // where the records go ("" for none)
        std::string after;         // what it holds after the run
        std::string err = "";      // standard error, where it is not redirected
        int status = 0;
        bool piped = false;  // standard input a pipe
    } recordedRows[] = {
        {"/dev/stderr", "/dev/stderr", "2> err.txt", "err.txt", told + kCounterRecords},
        {"standard output closed", "res.txt", ">&-", "res.txt", kCounterRecords, told},
        {"standard error closed", "res.txt", "2>&-", "res.txt", kCounterRecords},
        {"/dev/stdout, standard output closed", "/dev/stdout", ">&-", "", "",
         told + "brightmossjava: cannot write results file /dev/stdout: standard output is closed\n" +
             kCounterViolations,
         1},
        {"/dev/stdin, standard input a pipe", "/dev/stdin", "", "", "",
         told + "brightmossjava: cannot write results file /dev/stdin: it is the run's standard input\n" +
             kCounterViolations,
         1, true},
    };
    for (const Recorded& row : recordedRows) {
        SCOPED_TRACE(std::string("results file, ") + row.what);
        if (!row.file.empty())
            box.write(row.file, "");
        box.standardInput = row.piped ? std::optional<std::string>("") : std::nullopt;
        AnalyserResult recorded =
            runScript(box, "exec " + analyserCommand({"-Zknn", "Counter.java"}) + " " + row.redirections,
                      {{"KOVRA_RESULTS_PATH", row.results}});
        EXPECT_EQ(recorded.status, row.status);
        EXPECT_EQ(recorded.err, row.err);
        if (!row.file.empty()) {
            EXPECT_EQ(box.read(row.file), row.after);
        }
    }
}

// Standard error a terminal and the report file /dev/stderr: the terminal shows the banner, the reports and
// the summary as without the option.
TEST(E2eKeptWrites, ReportFileThatIsTheTerminalOfStandardError)
{
    int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0 || ::ptsname(terminal) == nullptr) {
        if (terminal >= 0)
            ::close(terminal);
        GTEST_SKIP() << "no pseudo-terminal";
    }
    const std::string name = ::ptsname(terminal);
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    const std::string alone = box.run({"-Znk", "Counter.java"}).err;
    AnalyserResult result = runScript(
        box, "exec " + analyserCommand({"-Znk", "-Zoi", "reportfile /dev/stderr", "Counter.java"}) + " 2> " + name);
    EXPECT_EQ(result.status, 0);
    const std::string expected = bannerFor("/dev/stderr") + alone;
    // The terminal gives back what it took, its line ends as carriage return and line feed; the wait for it
    // is bounded so that a run that wrote less cannot hang the test.
    std::string shown;
    char buffer[4096];
    struct pollfd ready = {terminal, POLLIN, 0};
    while (shown.size() < expected.size() && ::poll(&ready, 1, 10000) > 0) {
        ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\r')
                shown += buffer[i];
        }
    }
    ::close(terminal);
    EXPECT_EQ(shown, expected);
}

// Where text stops holding whole results records (five lines: I:, M:, C:, L:, D:F) or whole reports (a line
// "[file:line] ...", two lines indented by three blanks, the second naming the class, an empty line): the
// offset of the piece that is not whole, or npos when every piece is whole.
size_t tornAt(const std::string& text)
{
    auto lineEnd = [&text](size_t from) {
        size_t end = text.find('\n', from);
        return end == std::string::npos ? end : end + 1;
    };
    size_t at = 0;
    while (at < text.size()) {
        size_t next = at;
        if (text.compare(at, 2, "I:") == 0) {
            for (const char* prefix : {"I:", "M:", "C:", "L:"}) {
                if (next == std::string::npos || text.compare(next, 2, prefix) != 0)
                    return at;
                next = lineEnd(next);
            }
            if (next == std::string::npos || text.compare(next, 4, "D:F\n") != 0)
                return at;
            next += 4;
        } else if (text[at] == '[') {
            next = lineEnd(at);
            if (next == std::string::npos || text.find("] ", at) >= next)
                return at;
            for (const char* part : {"in class ", ""}) {
                size_t end = next == std::string::npos ? next : lineEnd(next);
                if (end == std::string::npos || text.compare(next, 3, "   ") != 0 ||
                    text.substr(next, end - next).find(part) == std::string::npos)
                    return at;
                next = end;
            }
            if (text.compare(next, 1, "\n") != 0)
                return at;
            next += 1;
        } else {
            return at;
        }
        at = next;
    }
    return std::string::npos;
}

// A report file whose size limit (RLIMIT_FSIZE) stops a write in the middle of a report: the file is cut
// back to the end of the last whole report, and that report and the rest reach standard error whole, after
// the failure is named; the run fails, ended by no signal, whether its caller ignores the limit's signal or
// not. Appended to, the earlier run's text stays. A results file alike ends at its last whole record, and
// standard output sent to a file, named stdout or /dev/stdout, at its last whole report. The reports on
// standard error sent to a file (by default, stderr, /dev/stderr) end at the last whole report too: the
// report the limit stops is not copied to standard error, the very file that failed.
TEST(E2eKeptWrites, ReportCutShortByAFileSizeLimitLeavesNoPartBehind)
{
    AnalyserSandbox box;
    // Forty reports of item 44, some 150 bytes each, well past the limit.
    box.write("M.java", assignmentsSource(40));
    const std::string all = box.run(shown({"M.java"})).err;
    ASSERT_GT(all.size(), 4000u);
    const std::string failure = "brightmossjava: cannot write report file rep.txt: File too large\n";
    struct Row {
        bool overwrite;
        const char* signalAction;  // what the shell does with SIGXFSZ before it starts the run
        bool results = false;      // the records of the test tool in the results file instead
        // The reports to standard output, so named, sent to the file by the shell instead (not the run's to
        // cut back: the report that would pass the limit is not begun).
        const char* stream = nullptr;
        // The reports to standard error (stream names it, or by default), sent to the file by the shell.
        bool onStandardError = false;
    } rows[] = {{true, "trap '' XFSZ"},
                {false, "trap '' XFSZ"},
                {true, "trap - XFSZ"},
                {true, "trap - XFSZ", true},
                {true, "trap '' XFSZ", true},
                {true, "trap - XFSZ", false, "stdout"},
                {true, "trap '' XFSZ", false, "/dev/stdout"},
                {true, "trap '' XFSZ", false, nullptr, true},
                {true, "trap - XFSZ", false, "stderr", true},
                {true, "trap '' XFSZ", false, "/dev/stderr", true}};
    // The forty records, some 60 bytes each: past the limit too.
    const std::string records =
        box.run({"-Zoi", "summaryreport off", "M.java"}, {{"KOVRA_RESULTS_PATH", "all.res"}}).err;
    ASSERT_EQ(records, "");
    const std::string allRecords = box.read("all.res");
    ASSERT_GT(allRecords.size(), 2048u);
    // Twenty reports of some 1,100 bytes each (a class name of 1,000 characters) for standard error, where a
    // copy of the stopped report would have room to be cut.
    std::string longSource = "class C" + std::string(1000, 'x') + " {\n";
    for (int i = 0; i < 20; ++i)
        longSource += "    int m" + std::to_string(i) + "(int x) { switch (x) { case 1: x = x + 1; } return x; }\n";
    box.write("L.java", longSource + "}\n");
    const std::string allLong = box.run(shown({"L.java"})).err;
    ASSERT_GT(allLong.size(), 20000u);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.results ? "results file, " : "") + (row.stream ? row.stream : "") +
                     (row.overwrite ? " emptied, " : " appended to, ") + row.signalAction);
        if (row.results) {
            box.write("res.txt", "earlier run's records\n");
            AnalyserResult result = runScript(box,
                                              std::string("( ulimit -f 2; ") + row.signalAction + "; " +
                                                  analyserCommand({"-Zoi", "summaryreport off", "M.java"}) +
                                                  "; echo $? > status.txt ) 2>&1 | cat >&2",
                                              {{"KOVRA_RESULTS_PATH", "res.txt"}});
            EXPECT_EQ(box.read("status.txt"), "1\n");
            const std::string named = "brightmossjava: cannot write results file res.txt: File too large\n";
            ASSERT_EQ(result.err.rfind(named, 0), 0u) << result.err.substr(0, 300);
            // Whole records, the first of the forty; the others shown on standard error instead.
            const std::string kept = box.read("res.txt");
            EXPECT_FALSE(kept.empty());
            EXPECT_TRUE(kept.ends_with("\nD:F\n")) << kept.substr(kept.size() > 100 ? kept.size() - 100 : 0);
            EXPECT_EQ(allRecords.compare(0, kept.size(), kept), 0);
            EXPECT_EQ(occurrences(kept, "\nD:F\n") + occurrences(result.err, "Velmoria item 44 in class M"), 40u);
            continue;
        }
        if (row.onStandardError) {
            std::vector<std::string> args = {"L.java"};
            if (row.stream)
                args.insert(args.begin(), {"-Zoi", std::string("reportfile ") + row.stream});
            runScript(box, std::string("( ulimit -f 8; ") + row.signalAction + "; " + analyserCommand(shown(args)) +
                               " 2> rep.txt; echo $? > status.txt )");
            EXPECT_EQ(box.read("status.txt"), "1\n");
            // The first reports whole, then at most the failure named (itself cut by the limit), and no part
            // of another report.
            const std::string file = box.read("rep.txt");
            const std::string reports = file.substr(0, file.find("brightmossjava: "));
            EXPECT_FALSE(reports.empty());
            EXPECT_EQ(tornAt(reports), std::string::npos);
            EXPECT_EQ(allLong.compare(0, reports.size(), reports), 0);
            EXPECT_EQ(file.find("[L.java", reports.size()), std::string::npos) << file.substr(reports.size(), 200);
            continue;
        }
        const std::string earlier = row.overwrite ? "" : "earlier run's report\n";
        box.write("rep.txt", "earlier run's report\n");
        std::vector<std::string> args =
            shown({"-Zoi", std::string("reportoverwrite ") + (row.overwrite ? "on" : "off"), "-Zoi",
                   std::string("reportfile ") + (row.stream ? row.stream : "rep.txt"), "M.java"});
        // The limit holds only the analyser; its standard error goes through a pipe, which no limit stops.
        AnalyserResult result =
            runScript(box, std::string("( ulimit -f 2; ") + row.signalAction + "; " + analyserCommand(args) +
                               (row.stream ? " > rep.txt" : "") + "; echo $? > status.txt ) 2>&1 | cat >&2");
        EXPECT_EQ(box.read("status.txt"), "1\n");
        const std::string named =
            row.stream ? "brightmossjava: cannot write report file " + std::string(row.stream) + ": File too large\n"
                       : failure;
        ASSERT_EQ(result.err.rfind(named, 0), 0u) << result.err.substr(0, 300);
        const std::string rest = result.err.substr(named.size());
        const std::string file = box.read("rep.txt");
        ASSERT_EQ(file.rfind(earlier, 0), 0u);
        const std::string kept = file.substr(earlier.size());
        EXPECT_FALSE(kept.empty());
        EXPECT_TRUE(rest.starts_with("[M.java:")) << rest.substr(0, 200);
        EXPECT_EQ(kept + rest, all) << kept.substr(kept.size() > 200 ? kept.size() - 200 : 0);
    }
}

// A run whose report or results file another process holds locked says so once on standard error, naming
// the file, and waits: the file is not emptied meanwhile. Once the lock is released the run writes it and
// ends normally. A run whose results file is its own report file does not wait for itself; with
// reportoverwrite off the report file keeps the earlier run's text, which the results file (started afresh)
// may not empty: it is refused, and the reports are appended in its place.
TEST(E2eKeptWrites, RunThatMustWaitForTheLockSaysSoAndWrites)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    struct Row {
        const char* what;
        std::vector<std::string> args;
        std::map<std::string, std::string> environment;
        std::string written;  // what the file holds after the run
        std::string said;     // all of standard error
    } rows[] = {
        {"report file",
         shown({"-Zoi", "reportfile held.txt", "Counter.java"}),
         {},
         kCounterViolations,
         "brightmossjava: waiting for report file held.txt: another process holds its lock\n"},
        {"results file",
         {"-Zoi", "summaryreport off", "Counter.java"},
         {{"KOVRA_RESULTS_PATH", "held.txt"}},
         kCounterRecords,
         "brightmossjava: waiting for results file held.txt: another process holds its lock\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        box.write("held.txt", "another run's state\n");
        box.write("said.txt", "");
        int held = ::open((box.work + "/held.txt").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        AnalyserResult result;
        std::thread run(
            [&] { result = runScript(box, "exec " + analyserCommand(row.args) + " 2> said.txt", row.environment); });
        // The poll gives up after a minute, so that a run that never says it waits cannot hang the test.
        for (int i = 0; i < 6000 && box.read("said.txt").empty(); ++i)
            ::usleep(10000);
        EXPECT_EQ(box.read("said.txt"), row.said);
        EXPECT_EQ(box.read("held.txt"), "another run's state\n");
        ::close(held);
        run.join();
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(box.read("said.txt"), row.said);
        EXPECT_EQ(box.read("held.txt"), row.written);
    }
    // The report file of the test tool's run takes no reports of its own: the records go to it when it is
    // the results file too. With -Znk the results file takes nothing and the report file the reports.
    // reportoverwrite off holds for both writers: the earlier text stays, and the reports follow it.
    const std::string earlier = "an earlier run's state\n";
    struct Both {
        const char* what;
        std::vector<std::string> args;
        std::string written;
        int status = 0;
        std::string err = "";
    } both[] = {
        {"the test tool's run", {"-Zoi", "reportfile both.txt", "Counter.java"}, kCounterRecords},
        {"-Znk", shown({"-Zoi", "reportfile both.txt", "Counter.java"}), kCounterViolations},
        {"the test tool's run, reportoverwrite off",
         {"-Zoi", "reportoverwrite off", "-Zoi", "reportfile both.txt", "Counter.java"},
         earlier + kCounterViolations,
         1,
         "brightmossjava: cannot write results file both.txt: it is the run's report file\n"},
        {"-Znk, reportoverwrite off",
         shown({"-Zoi", "reportoverwrite off", "-Zoi", "reportfile both.txt", "Counter.java"}),
         earlier + kCounterViolations},
    };
    for (const Both& row : both) {
        SCOPED_TRACE(row.what);
        box.write("both.txt", earlier);
        AnalyserResult result = box.run(row.args, {{"KOVRA_RESULTS_PATH", "both.txt"}});
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.err, row.err);
        EXPECT_EQ(box.read("both.txt"), row.written);
    }
}

// A run ended by SIGTERM or SIGINT while it writes leaves its report file and its results file whole, also
// when a report or record is longer than a page (a class with a name of 5,000 characters), and ends with
// status 1 as a fatal signal makes it: the signal takes effect once the piece under way is written. Each
// run is signalled once its file has grown past a bound that differs from try to try; a run that hangs is
// ended by a kill bound, so that the test fails instead.
TEST(E2eKeptWrites, RunEndedBySignalLeavesEveryRecordAndReportWhole)
{
    AnalyserSandbox box;
    const std::string name = "C" + std::string(5000, 'x');
    std::string source = "class " + name + " {\n";
    for (int i = 0; i < 3000; ++i)
        source += "    int m" + std::to_string(i) + "(int x) { switch (x) { case 1: x = x + 1; } return x; }\n";
    box.write("L.java", source + "}\n");
    // $1 the signal, $2 the file's kind, $3 the size at which the run is signalled. The shared kind is a
    // report file that is standard output sent to a file: not cut back, but written whole all the same; the
    // keyword kind the same stream named stdout, which takes the same writer.
    const std::string script =
        "rm -f out.txt; sink=/dev/null; if [ $2 = results ]; then export KOVRA_RESULTS_PATH=$PWD/out.txt;"
        " set -- $1 $2 $3 L.java; elif [ $2 = shared ]; then sink=out.txt;"
        " set -- $1 $2 $3 -Znk -Zoi 'reportfile /dev/stdout' L.java;"
        " elif [ $2 = keyword ]; then sink=out.txt; set -- $1 $2 $3 -Znk -Zoi 'reportfile stdout' L.java;"
        " else set -- $1 $2 $3 -Znk -Zoi 'reportfile out.txt' L.java; fi;"
        " sig=$1 lim=$3; shift 3; timeout -s KILL 60 \"$0\" \"$@\" > $sink 2> err.txt & run=$!; i=0;"
        " while [ $(stat -c %s out.txt 2> /dev/null || echo 0) -lt $lim ] && kill -0 $run 2> /dev/null &&"
        " [ $i -lt 30000 ]; do i=$((i+1)); done; kill -$sig $run; wait $run; echo $? > status.txt";
    int signalled = 0;
    for (const char* signal : {"TERM", "INT"}) {
        for (const char* kind : {"results", "report", "shared", "keyword"}) {
            for (int attempt = 0; attempt < 8; ++attempt) {
                const int bound = 20000 + (attempt * 7 + (kind[1] == 'e' ? 3 : 0)) % 16 * 37000;
                SCOPED_TRACE(std::string(signal) + " " + kind + " at " + std::to_string(bound));
                runScript(box,
                          "set -- " + std::string(signal) + " " + kind + " " + std::to_string(bound) + "; " + script);
                const std::string status = box.read("status.txt");
                if (status == "0\n")
                    continue;  // the run had ended before the signal came
                ++signalled;
                EXPECT_EQ(status, "1\n") << box.read("err.txt").substr(0, 300);
                const std::string written = box.read("out.txt");
                EXPECT_FALSE(written.empty());
                const size_t torn = tornAt(written);
                EXPECT_EQ(torn, std::string::npos)
                    << "at " << torn << " of " << written.size() << ": " << written.substr(torn, 60);
            }
        }
    }
    EXPECT_GT(signalled, 32);
}

}  // namespace
