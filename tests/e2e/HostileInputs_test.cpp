// End-to-end runs over small inputs that used to cost minutes or gigabytes: a suppress pattern whose
// matching backtracked on every "*", files that never end (devices, FIFOs, links to them) named as
// sources, option files, argument files, rules-on lists and global suppressions (these four also read
// from pipes and FIFOs), a small jar of entries just under the entry limit, and hundreds of thousands of
// suppress entries against thousands of reports.
// Each run ends normally, within a small memory bound read from wait4, with a message naming the file.
#include "AnalyserSandbox.h"
#include "CapturedRun.h"
#include "EntryBombJar.h"
#include "TextFeeds.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A run that read a device or inflated every entry would hold gigabytes; the analyser under the
// sanitizers holds some hundreds of MB of its own.
const long kPeakBoundKilobytes = 1L << 20;

// For a run whose peak must show the memory the analyser holds: the address sanitizer keeps freed memory back
// (256 MB by default), which would count as the run's and leave the bound less than four times the peak.
const std::map<std::string, std::string> kLiveMemoryOnly = {{"ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=0"}};

const char* const kHello = "class H { }\n";

void expectSmallNormalRun(const AnalyserResult& result, int status)
{
    EXPECT_EQ(result.signal, 0) << result.err;
    EXPECT_EQ(result.status, status) << result.err;
    EXPECT_LT(result.peakKilobytes, kPeakBoundKilobytes);
}

}  // namespace

// Ten runs of "*" before a "b" that is not there: the matcher used to try every way of placing them.
TEST(E2eHostileInputs, SuppressPatternsOfManyRunsMatchInLinearTime)
{
    const std::string name(60, 'a');
    const std::string runs = "*a*a*a*a*a*a*a*a*a*a*b";
    const std::string options[] = {
        "brightmossjava.suppress item 44 file " + runs,
        "brightmossjava.suppress item 44 class " + runs,
        "brightmossjava.suppressfile " + runs,
    };
    for (const std::string& option : options) {
        SCOPED_TRACE(option);
        AnalyserSandbox box;
        box.write(name + ".java", "class " + name + " { void m(int x) { x = x + 1; } }\n");
        box.write("g10.ovrc", option + "\n");
        AnalyserResult result = box.run({"-Znk", "-Zop", "g10.ovrc", name + ".java"});
        expectSmallNormalRun(result, 0);
        EXPECT_EQ(occurrences(result.err, "Velmoria item 44 in class " + name), 1u) << result.err;
    }
}

// Devices, pipes, FIFOs, folders, sockets and links where the analyser reads a text file. An argument file,
// an option file, a rules-on list or a global suppressions file is read from a pipe (standard input as
// /dev/stdin or /dev/fd/0), a FIFO that a writer feeds or /dev/null, and the run goes on normally; one
// that passes its bound (/dev/zero) or is a folder or a socket is named with the reason, and the run goes
// on or stops as for a file that cannot be read. A source must be a regular file.
TEST(E2eHostileInputs, FilesThatNeverEndAreRefusedByName)
{
    const std::string report = "[P.java:1] Use abbreviated assignment operator\n"
                               "   Informational: Velmoria item 44 in class P\n"
                               "   Use the abbreviated assignment operator \"+=\"\n\n";
    const std::string beyondOptionBound =
        "[/dev/zero:1] Option files read in one run exceed 16777216 bytes; the remaining options are ignored\n";
    struct Row {
        const char* what;
        std::vector<std::string> options;  // lines of the working folder's .ovrc
        std::vector<std::string> args;
        std::map<std::string, std::string> environment;
        int status;
        std::string message;                            // on standard error once; "" for a run that names no input
        std::map<std::string, std::string> fifos = {};  // FIFOs in the working folder, with their writers' text
        std::optional<std::string> input = {};          // standard input, through a pipe
        std::string out = "";                           // all of standard output
    } rows[] = {
        {"nested option file", {"brightmossjava.optionfile /dev/zero"}, {"-Znk", "H.java"}, {}, 0, beyondOptionBound},
        {"option list file",
         {"brightmossjava.optionfile suppress /dev/zero"},
         {"-Znk", "H.java"},
         {},
         0,
         beyondOptionBound},
        {"-Zop", {}, {"-Znk", "-Zop", "/dev/zero", "H.java"}, {}, 0, beyondOptionBound},
        {"option file without line ends past the bound",
         {},
         {"-Znk", "-Zop", "huge.ovrc", "H.java"},
         {},
         0,
         "[huge.ovrc:1] Option files read in one run exceed 16777216 bytes; the remaining options are ignored\n"},
        {"-Zop folder",
         {},
         {"-Znk", "-Zop", "folder", "H.java"},
         {},
         0,
         "brightmossjava: cannot read options file folder: Is a directory\n"},
        {"-Zop socket",
         {},
         {"-Znk", "-Zop", "socket", "H.java"},
         {},
         0,
         "brightmossjava: cannot read options file socket: is a socket\n"},
        {"-Zop pipe", {}, {"-Znk", "-Zop", "/dev/stdin", "P.java"}, {}, 0, "", {}, "reportfile stdout\n", report},
        {"-Zop FIFO", {}, {"-Znk", "-Zop", "opts", "P.java"}, {}, 0, "", {{"opts", "reportfile stdout\n"}}, {}, report},
        {"-Zop /dev/null",
         {"brightmossjava.reportfile stdout"},
         {"-Znk", "-Zop", "/dev/null", "P.java"},
         {},
         0,
         "",
         {},
         {},
         report},
        // Read by the search for the compiler and by the run: the FIFO gives its text once.
        {"working folder's .ovrc a FIFO",
         {},
         {"-Znk", "P.java"},
         {},
         0,
         "",
         {{".ovrc", "brightmossjava.reportfile stdout\n"}},
         {},
         report},
        {"argument file",
         {},
         {"@/dev/zero", "H.java"},
         {},
         1,
         "Unable to read response file: /dev/zero: larger than 16 MiB\n"},
        {"argument file folder",
         {},
         {"@folder", "H.java"},
         {},
         1,
         "Unable to read response file: folder: Is a directory\n"},
        {"argument file socket",
         {},
         {"@socket", "H.java"},
         {},
         1,
         "Unable to read response file: socket: is a socket\n"},
        {"argument file pipe", {}, {"@/dev/fd/0"}, {}, 0, "", {}, "-Znk\n-Zoi\nreportfile stdout\nP.java\n", report},
        {"argument file FIFO",
         {},
         {"-Znk", "-Zoi", "reportfile stdout", "@list"},
         {},
         0,
         "",
         {{"list", "P.java\n"}},
         {},
         report},
        {"rules-on list",
         {},
         {"-Znk", "H.java"},
         {{"KOVRA_RULESON_PATH", "/dev/zero"}},
         0,
         "cannot read /dev/zero: larger than 1 MiB\n"},
        // Read before the report file opens, named after its banner.
        {"rules-on list, with a report file",
         {"brightmossjava.reportfile rep.txt"},
         {"-Znk", "H.java"},
         {{"KOVRA_RULESON_PATH", "/dev/zero"}},
         0,
         "** BrightmossJava messages will be written to rep.txt **\ncannot read /dev/zero: larger than 1 MiB\n"},
        {"missing rules-on list, with a report file",
         {"brightmossjava.reportfile rep.txt"},
         {"-Znk", "H.java"},
         {{"KOVRA_RULESON_PATH", "missing.txt"}},
         0,
         "** BrightmossJava messages will be written to rep.txt **\ncannot open missing.txt\n"},
        {"rules-on list pipe",
         {"brightmossjava.reportfile stdout"},
         {"-Znk", "P.java"},
         {{"KOVRA_RULESON_PATH", "/dev/stdin"}},
         0,
         "",
         {},
         "44\n",
         report},
        {"global suppressions",
         {"brightmossjava.globalsuppressions /dev/zero"},
         {"-Znk", "H.java"},
         {},
         0,
         "Unable to read \"/dev/zero\": larger than 4 MiB\n"},
        {"global suppressions FIFO",
         {"brightmossjava.globalsuppressions suppressed", "brightmossjava.reportfile stdout"},
         {"-Znk", "P.java"},
         {},
         0,
         "",
         {{"suppressed", "1\n\nSuppress\n44\n*\n*\n*\n\n\n"}},
         {},
         ""},
        {"source link to /dev/zero",
         {},
         {"-Znk", "Z.java", "H.java"},
         {},
         1,
         "brightmossjava: cannot read Z.java: not a regular file\n"},
        // Refused without being opened: its writer waits on.
        {"source FIFO",
         {},
         {"-Znk", "fifo", "H.java"},
         {},
         1,
         "brightmossjava: cannot read fifo: not a regular file\n",
         {{"fifo", kHello}}},
        {"source too large",
         {},
         {"-Znk", "Big.java", "H.java"},
         {},
         1,
         "brightmossjava: cannot read Big.java: larger than 64 MiB\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AnalyserSandbox box;
        box.write("H.java", kHello);
        box.write("P.java", "class P { void m(int x) { x = x + 1; } }\n");
        std::string ovrc;
        for (const std::string& line : row.options)
            ovrc += line + "\n";
        if (!row.fifos.count(".ovrc"))
            box.write(".ovrc", ovrc);
        ASSERT_EQ(symlink("/dev/zero", (box.work + "/Z.java").c_str()), 0);
        box.write("huge.ovrc", "");
        ASSERT_EQ(truncate((box.work + "/huge.ovrc").c_str(), (int64_t{17} << 20)), 0);
        box.write("Big.java", "");
        ASSERT_EQ(truncate((box.work + "/Big.java").c_str(), (int64_t{64} << 20) + 1), 0);
        ASSERT_EQ(mkdir((box.work + "/folder").c_str(), 0700), 0);
        bmtest::BoundSocket socket(box.work + "/socket");
        std::vector<std::unique_ptr<bmtest::FifoWriter>> writers;
        for (const auto& [name, text] : row.fifos)
            writers.push_back(std::make_unique<bmtest::FifoWriter>(box.work + "/" + name, text));
        box.standardInput = row.input;
        AnalyserResult result = box.run(row.args, row.environment);
        for (auto& writer : writers)
            writer->finish();
        expectSmallNormalRun(result, row.status);
        if (row.message.empty()) {
            EXPECT_EQ(result.err.rfind("Summary metrics:\n", 0), 0u) << result.err;  // nothing named before it
        } else {
            EXPECT_EQ(occurrences(result.err, row.message), 1u) << result.err;
        }
        if (row.status == 0) {
            EXPECT_EQ(result.out, row.out);
        }
    }
}

// Once the option files of a run pass its bound, no further options file is opened or read: the bound's
// message stands once for all of them, and a FIFO named after it finds no reader. Each option text is read
// with the room the run has left, whichever kind of file passes the bound.
TEST(E2eHostileInputs, OptionFilesPastTheRunsBoundAreNotRead)
{
    struct Row {
        const char* what;
        std::vector<std::string> first;  // the options that pass the bound
        std::string named;               // the file the bound's message names
    } rows[] = {
        {"-Zop /dev/zero", {"-Zop", "/dev/zero"}, "/dev/zero"},
        {"-Zop of a file without line ends", {"-Zop", "huge.ovrc"}, "huge.ovrc"},
        {"optionfile /dev/zero", {"-Zoi", "optionfile /dev/zero"}, "/dev/zero"},
        {"half the bound twice", {"-Zop", "half.ovrc", "-Zop", "half2.ovrc"}, "half2.ovrc"},
    };
    // Two files of comment lines, each a little over half the bound. The text is made once, in place: the
    // runs' peak memory counts this process's own at each fork.
    std::string half;
    half.reserve((size_t{8} << 20) + 8192);
    while (half.size() < (size_t{8} << 20) + 4096)
        half += "# " + std::string(1000, 'x') + "\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AnalyserSandbox box;
        box.write("H.java", kHello);
        box.write("huge.ovrc", "");
        ASSERT_EQ(truncate((box.work + "/huge.ovrc").c_str(), (int64_t{17} << 20)), 0);
        box.write("half.ovrc", half);
        box.write("half2.ovrc", half);
        std::vector<std::unique_ptr<bmtest::FifoWriter>> writers;
        std::vector<std::string> args = {"-Znk"};
        args.insert(args.end(), row.first.begin(), row.first.end());
        for (const char* name : {"later1", "later2", "later3"}) {
            writers.push_back(std::make_unique<bmtest::FifoWriter>(box.work + "/" + name, "reportfile stdout\n"));
            args.insert(args.end(), {"-Zop", name});
        }
        args.push_back("H.java");
        AnalyserResult result = box.run(args);
        bool anyOpened = false;
        for (auto& writer : writers)
            anyOpened = writer->finish() || anyOpened;
        expectSmallNormalRun(result, 0);
        EXPECT_FALSE(anyOpened);
        EXPECT_EQ(occurrences(result.err, "Option files read in one run exceed 16777216 bytes"), 1u) << result.err;
        EXPECT_EQ(occurrences(result.err, "[" + row.named + ":"), 1u) << result.err;
        EXPECT_EQ(occurrences(result.err, "cannot read options file"), 0u) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

// A class-path entry that is neither a regular file nor a folder is left out without being opened (a
// FIFO's writer finds no reader): an archive (named .jar or .zip) that is a FIFO or a link to a character
// device is named with its kind; any other such entry is skipped in silence, as every entry that is no
// folder or archive, and named with its kind only at a raised verbosity (-Zvm). A missing entry is left
// out in silence, as before.
TEST(E2eHostileInputs, ClassPathEntryThatIsNoFileNorFolderIsRefused)
{
    struct Row {
        const char* what;
        std::string entry;    // in the working folder
        std::string message;  // "" for none
        bool fifo = false;
        bool verbose = false;  // run with -Zvm: the message is among the progress lines
    } rows[] = {
        {"FIFO as a jar", "f.jar", "Unable to read archive WORK/f.jar: not a regular file (a FIFO)\n", true},
        {"FIFO as a folder", "fifo", "", true},
        {"FIFO as a folder, -Zvm", "fifo",
         "Unable to read class path entry WORK/fifo: not a regular file or a folder (a FIFO)\n", true, true},
        {"link to /dev/zero as a jar", "zero.jar",
         "Unable to read archive WORK/zero.jar: not a regular file (a character device)\n"},
        {"link to /dev/zero as a folder", "zero", ""},
        {"link to /dev/zero as a folder, -Zvm", "zero",
         "Unable to read class path entry WORK/zero: not a regular file or a folder (a character device)\n", false,
         true},
        {"missing jar", "missing.jar", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AnalyserSandbox box;
        box.write("P.java", "class P { void m(int x) { x = x + 1; } }\n");
        ASSERT_EQ(symlink("/dev/zero", (box.work + "/zero.jar").c_str()), 0);
        ASSERT_EQ(symlink("/dev/zero", (box.work + "/zero").c_str()), 0);
        std::unique_ptr<bmtest::FifoWriter> writer;
        if (row.fifo)
            writer = std::make_unique<bmtest::FifoWriter>(box.work + "/" + row.entry, "PK");
        std::vector<std::string> args = {"-Znk", "-classpath", row.entry, "P.java"};
        if (row.verbose)
            args.insert(args.begin(), "-Zvm");
        AnalyserResult result = box.run(args);
        if (writer) {
            EXPECT_FALSE(writer->finish());
        }
        expectSmallNormalRun(result, 0);
        std::string message = row.message;
        if (size_t at = message.find("WORK"); at != std::string::npos)
            message.replace(at, 4, box.work);
        if (row.verbose) {
            EXPECT_EQ(occurrences(result.err, message), 1u) << result.err;
        } else if (message.empty()) {
            EXPECT_EQ(result.err.rfind("[P.java:1] Use abbreviated assignment operator\n", 0), 0u) << result.err;
        } else {
            EXPECT_EQ(result.err.rfind(message + "[P.java:1] Use abbreviated assignment operator\n", 0), 0u)
                << result.err;
        }
    }
}

// A source found on the class path that is a link to /dev/zero fails its parse with the reason.
TEST(E2eHostileInputs, ClassPathSourceThatNeverEndsIsRefused)
{
    AnalyserSandbox box;
    box.write("src2/app/U.java", "package app;\nclass U { Other o; }\n");
    const std::string other = box.work + "/src2/app/Other.java";
    ASSERT_EQ(symlink("/dev/zero", other.c_str()), 0);
    AnalyserResult result = box.run({"-Znk", "-classpath", "src2", "src2/app/U.java"});
    expectSmallNormalRun(result, 1);
    EXPECT_EQ(occurrences(result.err, "Unable to open: " + other + ": not a regular file"), 1u) << result.err;
    EXPECT_EQ(occurrences(result.err, "Unable to parse \"" + other + "\"\n"), 1u) << result.err;
}

// Thirty entries of 64 MiB - 1 zeros in a jar of 2 MB: each was inflated and kept whole by its failed
// class. Now the run inflates no more than its class-byte limit in all, and a failed class keeps nothing.
TEST(E2eHostileInputs, ManyEntriesJustUnderTheLimitCostLittle)
{
    AnalyserSandbox box;
    const std::string jar = box.work + "/many-64m.jar";
    std::vector<std::string> names;
    std::string source = "package app;\nimport fz.*;\nclass UseAll {\n";
    for (int i = 0; i < 30; ++i) {
        names.push_back("fz/A" + std::to_string(i) + ".class");
        source += "  A" + std::to_string(i) + " a" + std::to_string(i) + ";\n";
    }
    source += "}\n";
    ASSERT_TRUE(writeZeroEntriesJar(jar, names, (64u << 20) - 1));
    box.write("src/app/UseAll.java", source);
    AnalyserResult result =
        box.run({"-Znk", "-classpath", jar + ":" + box.work + "/src", "src/app/UseAll.java"}, kLiveMemoryOnly);
    EXPECT_EQ(result.signal, 0) << result.err;
    EXPECT_LT(result.peakKilobytes, kPeakBoundKilobytes);
    const std::string limit = ": the entries extracted in this run would exceed the limit of 268435456 bytes\n";
    size_t named = 0, refused = 0;
    for (const std::string& name : names) {
        size_t times = occurrences(result.err, "Unable to read .class file: " + name + " (" + jar + ")");
        EXPECT_LE(times, 1u) << result.err;
        named += times;
        refused += occurrences(result.err, "Unable to extract " + name + " from archive " + jar + limit);
    }
    // The parser channel shows nine errors: nine of the classes are named there.
    EXPECT_EQ(named, 9u) << result.err;
    // At most four entries fit in the limit; every other one is refused unread.
    EXPECT_GE(refused, 26u) << result.err;
}

// 4,096 inclusions of a file of 2,000 suppress entries (352,000 entries within the option bound) against
// 2,000 reports of another file: no entry applies, and the run reports what it reports without them, in
// about the time it takes without them.
TEST(E2eHostileInputs, ManySuppressEntriesAgainstManyReports)
{
    AnalyserSandbox box;
    std::string inner, outer, many = "class Many { void m(int x) {\n";
    for (int i = 0; i < 2000; ++i) {
        inner += "brightmossjava.suppress item 44 file F" + std::to_string(i) + ".java\n";
        many += "x = x + 1;\n";
    }
    many += "} }\n";
    for (int i = 0; i < 4096; ++i)
        outer += "brightmossjava.optionfile inner.ovrc\n";
    box.write("inner.ovrc", inner);
    box.write("outer.ovrc", outer);
    box.write("Many.java", many);
    AnalyserResult plain = box.run({"-Znk", "Many.java"});
    AnalyserResult suppressed = box.run({"-Znk", "-Zop", "outer.ovrc", "Many.java"}, kLiveMemoryOnly);
    expectSmallNormalRun(suppressed, 0);
    EXPECT_EQ(occurrences(plain.err, "Velmoria item 44 in class Many"), 2000u);
    // The entries stop at the run's 16 MiB of option text, said once; the reports are those of the plain run.
    const std::string bound =
        " Option files read in one run exceed 16777216 bytes; the remaining options are ignored\n";
    size_t said = suppressed.err.find(bound);
    ASSERT_NE(said, std::string::npos) << suppressed.err.substr(0, 400);
    EXPECT_EQ(suppressed.err.substr(said + bound.size()), plain.err);
}
