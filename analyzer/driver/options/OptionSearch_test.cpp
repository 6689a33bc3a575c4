// The option reader in fresh processes (the options_probe program): the search order of the option files
// and their precedence, the compiler pre-pass, old-style files, error texts with file and line, and the
// compaction of -Zoi and -Zop arguments. Every run gets its own installation, HOME and working directory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string and no error, so it takes the probe's status
// to tell a silent run from one that never started.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct ProbeResult {
    // Stays -1 when the fork or the wait fails or a signal ends the probe, so a crash cannot pass
    // for exit status 0.
    int status = -1;
    std::string out, err;
};

// A temporary tree: install/ (VELMORIA), install/lib.RH_linux62/javac/, home/ (HOME) and work/ (the
// working directory of the probe).
class Sandbox {
public:
    Sandbox()
    {
        root = folder.path();
        install = root + "/install";
        arch = install + "/lib.RH_linux62/javac";
        home = root + "/home";
        work = root + "/work";
        // create_directories also makes missing parents, which is how install/ itself comes into
        // being through arch.
        for (const std::string& dir : {arch, home, work})
            fs::create_directories(dir);
        env["VELMORIA"] = install;
        env["HOME"] = home;
    }

    // Creates missing parent directories and replaces earlier content, so a test can rewrite an
    // option file between two runs. The temporary stream is closed at the end of its statement,
    // before a probe can read the file. The path is returned so that it can go straight into an
    // argument list.
    std::string write(const std::string& path, const std::string& content) const
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Runs the probe in a child process with its output sent to two files under root, waits for it
    // and reads both files back. The files are truncated on each run, so a result holds the text
    // of its own run. Changes to env count from the next call on.
    ProbeResult run(const std::vector<std::string>& args) const
    {
        std::string outPath = root + "/probe.out", errPath = root + "/probe.err";
        std::vector<std::string> envText;
        for (const auto& [name, value] : env)
            envText.push_back(name + "=" + value);
        // These variables come from the test's own environment, if set. The rest is left out, so
        // that the settings of the user running the tests cannot change what the probe finds.
        for (const char* pass : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "PATH", "USER"})
            if (const char* value = std::getenv(pass))
                envText.push_back(std::string(pass) + "=" + value);
        // Both arrays hold pointers into the strings of envText and argText. Those vectors must be
        // complete first, because a later push_back could move the strings and leave the pointers
        // dangling.
        std::vector<char*> envp, argv;
        for (std::string& text : envText)
            envp.push_back(text.data());
        // execve finds the end of the array by this null entry; the argument array needs the same.
        envp.push_back(nullptr);
        // The probe's path is entry 0, so it serves as the file to execute and also appears in the
        // output as the first ARG line.
        std::vector<std::string> argText = {OPTIONS_PROBE};
        argText.insert(argText.end(), args.begin(), args.end());
        for (std::string& text : argText)
            argv.push_back(text.data());
        argv.push_back(nullptr);

        pid_t pid = fork();
        if (pid == 0) {
            int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // Changing to work is what makes "./.ovrc" in the probe mean the sandbox's file and
            // not one in the directory the tests were started from.
            if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(work.c_str()) != 0)
                _exit(127);
            execve(argv[0], argv.data(), envp.data());
            // Reached when execve fails. _exit skips the exit handlers and stream buffers copied
            // from the test process, which exit would run and flush a second time.
            _exit(127);
        }
        ProbeResult result;
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            result.status = WEXITSTATUS(status);
        result.out = slurp(outPath);
        result.err = slurp(errPath);
        return result;
    }

    bmtest::TempDir folder{"options_search_"};
    std::string root, install, arch, home, work;
    std::map<std::string, std::string> env;
};

// The lines of text that begin with prefix.
std::vector<std::string> lines_with(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    // rfind with position 0 can match at the start of the line and nowhere else. The prefix need
    // not be a whole word: "ARG" also collects "ARGC 2" and "ARGV_END null", which several tests
    // rely on.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

std::string notice(const std::string& path) { return "# Please convert " + path + " to a .ovrc file\n"; }

TEST(OptionsOptionSearch, ReadsEveryCandidateInOrder)
{
    Sandbox box;
    const std::pair<std::string, std::string> dirs[] = {
        {box.arch, "arch"}, {box.install, "inst"}, {box.home, "home"}, {box.work, "cwd"}};
    // Both file kinds get a value of their own in each directory, such as "archold" and "arch", so
    // a swapped or skipped file changes the output.
    for (const auto& [dir, tag] : dirs) {
        box.write(dir + "/.vistrel", "rulefile " + tag + "old\n");
        box.write(dir + "/.ovrc", "rulefile " + tag + "\n");
    }
    ProbeResult result = box.run({"raw", "--"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // These notices stand before the first FILE line because the pre-pass has already read the
    // old-style files. The per-architecture directory depends on the compiler and architecture,
    // which that pass has yet to settle.
    std::string expected = notice(box.install + "/.vistrel") + notice(box.home + "/.vistrel") +
                           notice("./.vistrel");  // the silent pre-pass skips the per-architecture directory
    // The working directory is searched by the relative name ".", so its full path does not appear
    // in the output.
    const std::pair<std::string, std::string> shown[] = {
        {box.arch, "arch"}, {box.install, "inst"}, {box.home, "home"}, {".", "cwd"}};
    for (const auto& [dir, tag] : shown) {
        expected += "FILE " + dir + "/.vistrel\n" + notice(dir + "/.vistrel") + "OPT |rulefile|" + tag + "old\n";
        expected += "FILE " + dir + "/.ovrc\nOPT |rulefile|" + tag + "\n";
    }
    expected += "ARGC 1\nARG " OPTIONS_PROBE "\nARGV_END null\nACRONYM javac\nARCH RH_linux62\n";
    EXPECT_EQ(result.out, expected);
}

TEST(OptionsOptionSearch, LaterSourcesOverwriteEarlierOnes)
{
    Sandbox box;
    // The keys are last set at different levels: reportfile in the working directory, usingide in
    // the installation and verbosity in HOME. Names with and without the tool prefix, and
    // "ReportFile" with capitals, must all reach the same value.
    box.write(box.arch + "/.ovrc", "reportfile arch\nusingide arch\nbrightmossjava.verbosity 1\n");
    box.write(box.install + "/.ovrc", "reportfile inst\nbrightmossjava.usingide inst\n");
    box.write(box.home + "/.ovrc", "reportfile home\nbrightmossjava.verbosity 2\n");
    box.write(box.work + "/.ovrc", "ReportFile cwd\n");
    std::string zop = box.write(box.root + "/extra.ovrc", "brightmossjava.verbosity 9\n");

    ProbeResult plain = box.run({"state", "A.java"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(lines_with(plain.out, "reportfile"), std::vector<std::string>{"reportfile cwd"});
    EXPECT_EQ(lines_with(plain.out, "usingide"), std::vector<std::string>{"usingide inst"});
    EXPECT_EQ(lines_with(plain.out, "verbosity"), std::vector<std::string>{"verbosity 2"});

    // The -Zop file sets verbosity 9 and the -Zoi after it sets 4, so 4 remains. The joined form
    // "-Zoireportfile flag" overrides even the working directory's file.
    ProbeResult flags = box.run({"state", "-Zop", zop, "-Zoireportfile flag", "-Zoi", "verbosity 4", "A.java"});
    EXPECT_EQ(lines_with(flags.out, "reportfile"), std::vector<std::string>{"reportfile flag"});
    EXPECT_EQ(lines_with(flags.out, "verbosity"), std::vector<std::string>{"verbosity 4"});
    EXPECT_EQ(lines_with(flags.out, "ARG"),
              (std::vector<std::string>{"ARGC 2", "ARG " OPTIONS_PROBE, "ARG A.java", "ARGV_END null"}));

    // Without HOME its option files drop out of the search, and verbosity falls back from 2 to the
    // 1 set in the per-architecture file.
    box.env.erase("HOME");
    ProbeResult noHome = box.run({"state"});
    EXPECT_EQ(lines_with(noHome.out, "verbosity"), std::vector<std::string>{"verbosity 1"});
}

TEST(OptionsOptionSearch, PrePassChoosesTheCompilerAndArchitectureDirectory)
{
    Sandbox box;
    // The compiler is given as a full path, and its last part, jikes, becomes the acronym and the
    // directory name.
    box.write(box.home + "/.ovrc", "compiler /usr/local/bin/jikes\n");
    box.write(box.install + "/lib.RH_linux62/jikes/.ovrc", "rulefile fromjikes\n");
    ProbeResult jikes = box.run({"raw", "--"});
    // FILE lines name candidates whether or not they exist: no .vistrel was written to the jikes
    // directory.
    EXPECT_EQ(lines_with(jikes.out, "FILE " + box.install + "/lib"),
              (std::vector<std::string>{"FILE " + box.install + "/lib.RH_linux62/jikes/.vistrel",
                                        "FILE " + box.install + "/lib.RH_linux62/jikes/.ovrc"}));
    // HOME's compiler option chose the directory in the pre-pass, yet it is delivered after the
    // rule file, because the main pass starts again with the per-architecture directory.
    EXPECT_EQ(lines_with(jikes.out, "OPT"),
              (std::vector<std::string>{"OPT |rulefile|fromjikes", "OPT |compiler|/usr/local/bin/jikes"}));
    EXPECT_EQ(lines_with(jikes.out, "ACRONYM"), std::vector<std::string>{"ACRONYM jikes"});

    // This replaces HOME's file, so jikes no longer applies. The quotes around "ecj" must be gone
    // before the name becomes part of the path lib.sparc_os/ecj.
    box.write(box.home + "/.ovrc", "Arch sparc_os\nbrightmossjava.compileracronym \"ecj\"\n");
    ProbeResult arch = box.run({"raw", "--"});
    EXPECT_EQ(lines_with(arch.out, "FILE " + box.install + "/lib"),
              (std::vector<std::string>{"FILE " + box.install + "/lib.sparc_os/ecj/.vistrel",
                                        "FILE " + box.install + "/lib.sparc_os/ecj/.ovrc"}));
    EXPECT_EQ(lines_with(arch.out, "ARCH"), std::vector<std::string>{"ARCH sparc_os"});
}

TEST(OptionsOptionSearch, RegisteredToolsAndGlobalOptions)
{
    Sandbox box;
    box.write(box.work + "/.ovrc", "otherproduct.x 1\nnewname v\n");
    ProbeResult before = box.run({"raw", "--"});
    // An unknown tool is reported without a position, an unknown option with its file and line.
    EXPECT_EQ(before.err, "Bad tool in option: otherproduct\n[./.ovrc:2] Bad option: newname\n");

    // HOME is read before the working directory, so both registrations are in force when the names
    // they introduce turn up. The version 2.1 is also split into 2 and 1.
    box.write(box.home + "/.ovrc", "registertool otherproduct 2.1\nglobaloption newname\n");
    ProbeResult after = box.run({"raw", "--"});
    EXPECT_EQ(after.err, "");
    EXPECT_EQ(lines_with(after.out, "TOOL"), std::vector<std::string>{"TOOL otherproduct|2.1|2|1"});
    EXPECT_EQ(lines_with(after.out, "OPT |newname"), std::vector<std::string>{"OPT |newname|v"});
}

TEST(OptionsOptionSearch, BadOptionsNameTheirFileAndLine)
{
    Sandbox box;
    box.write(box.home + "/.ovrc", "# 1\n# 2\n# 3\n# 4\n# 5\nrulefile ok\nnosuchoption 1\nrulefile after\n");
    ProbeResult result = box.run(
        {"raw", "--", "-Zoi", "nosuchoption 2", "-Zoi", "bad.tool x", "-Zoi", "brightmossjava.nocomp.rulefile x"});
    EXPECT_EQ(result.err, "[" + box.home +
                              "/.ovrc:7] Bad option: nosuchoption\n"
                              "Bad option (from flag): nosuchoption\n"
                              "Bad tool in option: bad\n"
                              "Bad component in option: nocomp\n");
    EXPECT_EQ(lines_with(result.out, "OPT"), (std::vector<std::string>{"OPT |rulefile|ok", "OPT |rulefile|after"}));

    // The word "inhibit" before "--" silences the message that the run above printed for the same
    // option.
    ProbeResult quiet = box.run({"raw", "inhibit", "--", "-Zoi", "nosuchoption 2"});
    EXPECT_EQ(quiet.err, "");
}

TEST(OptionsOptionSearch, OldStyleFilesDeliverCompileTimeOptions)
{
    Sandbox box;
    // The expected results follow from the table flags: reportfile has 12, that is run-time 4 plus
    // tagged 8 without compile-time 2, so it needs the <compile> tag to be delivered.
    // compilerflags has 2 and needs no tag.
    box.write(box.home + "/.vistrel",
              "reportfile <compile> out.txt\n"           // 1 tagged, applies
              "reportfile plain\n"                       // 2 run-time default: not delivered
              "reportbanner <runtime> x\n"               // 3 tag for another phase
              "reportoverwrite < All   ignored> yes \n"  // 4
              "targetmode Mixed_Case\n"                  // 5 flags 15: canonical
              "logfile x\n"                              // 6 run-time only
              "compilerflags -g\n"                       // 7
              "brightmossjava.suppress all\n");          // 8 no prefixes in old files
    ProbeResult result = box.run({"raw", "--"});
    EXPECT_EQ(result.err, "[" + box.home + "/.vistrel:8] Bad option: brightmossjava.suppress\n");
    // The notice comes twice, once from the pre-pass and once from the main pass.
    EXPECT_EQ(lines_with(result.out, "# Please convert"),
              (std::vector<std::string>{"# Please convert " + box.home + "/.vistrel to a .ovrc file",
                                        "# Please convert " + box.home + "/.vistrel to a .ovrc file"}));
    // Canonical form turns Mixed_Case into mixedcase, and the blank after "yes" is dropped.
    EXPECT_EQ(lines_with(result.out, "OPT"),
              (std::vector<std::string>{"OPT |reportfile|out.txt", "OPT |reportoverwrite|yes",
                                        "OPT |targetmode|mixedcase", "OPT |compilerflags|-g"}));

    // A file in the per-architecture directory is met by the main pass alone, so its notice comes
    // once.
    Sandbox archOnly;
    archOnly.write(archOnly.arch + "/.vistrel", "compilerflags -O\n");
    EXPECT_EQ(lines_with(archOnly.run({"raw", "--"}).out, "# Please convert").size(), 1u);
}

TEST(OptionsOptionSearch, ZoiAndZopArgumentsAreRemoved)
{
    Sandbox box;
    std::string zop = box.write(box.root + "/z.ovrc", "rulefile zop\n");
    // Covers -Zoi and -Zop with the value as a separate entry and joined to the switch, with plain
    // arguments between them to show that nothing else is lost.
    ProbeResult result = box.run({"raw", "--", "a", "-Zoi", "rulefile one", "b", "-Zoirulefile two", "c", "-Zop", zop,
                                  "d", "-Zop" + zop, "-Zop", box.root + "/absent", "e", "-Zoi"});
    ASSERT_EQ(result.status, 0) << result.err;
    // A file asked for by name that cannot be read is named with the reason; a trailing -Zoi is named too.
    EXPECT_EQ(result.err, "brightmossjava: cannot read options file " + box.root +
                              "/absent: No such file or directory\n"
                              "brightmossjava: ignoring -Zoi: no value follows it\n");
    // Options from -Zoi carry the tool name brightmossjava in the first field, while those from a
    // file leave it empty.
    EXPECT_EQ(lines_with(result.out, "OPT"),
              (std::vector<std::string>{"OPT brightmossjava|rulefile|one", "OPT brightmossjava|rulefile|two",
                                        "OPT |rulefile|zop", "OPT |rulefile|zop"}));
    // Five arguments and the program name make ARGC 6. ARGV_END shows that the shortened array
    // still ends in a null entry.
    EXPECT_EQ(lines_with(result.out, "ARG"), (std::vector<std::string>{"ARGC 6", "ARG " OPTIONS_PROBE, "ARG a", "ARG b",
                                                                       "ARG c", "ARG d", "ARG e", "ARGV_END null"}));
}

// The entries that stay are handed over in the same walk, in order, without the program name and without a
// -Zoi or -Zop value, also where the removed entries stood between a switch and its value.
TEST(OptionsOptionSearch, KeptArgumentsAreHandedOverInOrder)
{
    Sandbox box;
    std::string zop = box.write(box.root + "/z.ovrc", "rulefile zop\n");
    // Removing "-Zoi" and its value brings "-classpath" and "lib" together again. Four kept
    // entries and the program name give ARGC 5.
    ProbeResult result = box.run({"raw", "--", "-classpath", "-Zoi", "rulefile one", "lib", "-Zop", zop, "A.java",
                                  "-Zoirulefile two", "-Znk", "-Zoi"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(lines_with(result.out, "KEPT"),
              (std::vector<std::string>{"KEPT -classpath", "KEPT lib", "KEPT A.java", "KEPT -Znk"}));
    EXPECT_EQ(lines_with(result.out, "ARGC"), std::vector<std::string>{"ARGC 5"});
}

TEST(OptionsOptionSearch, AnalyserStateFromOptionFiles)
{
    Sandbox box;
    box.write(box.home + "/.ovrc", "brightmossjava.suppress item 16 file Foo.java\n"
                                   "suppress all\n"
                                   "BrightmossJava.SuppressPackage com.acme.util.*\n"
                                   "brightmossjava.suppressfile *Test.java\n"
                                   "brightmossjava.classnameregexp \"^[A-Z][A-Za-z]*$\" public\n"
                                   "brightmossjava.globalsuppressions " +
                                       box.root +
                                       "/Global-Supp_File\n"
                                       "brightmossjava.rulefile a.rule\n"
                                       "brightmossjava.patchlevel 1 2 3\n"
                                       "quell.port 4000\n");
    // The entry holds item 7, modifier SV, name Foo and file Foo.java, and comes out as
    // unsuppress|7|Foo.java|Foo|SV. The path's capitals, hyphen and underscore must survive option
    // reading, or this file would not be found.
    box.write(box.root + "/Global-Supp_File", "1\n\nUnsuppress\n7\nSV\nFoo\nFoo.java\n\n\n");
    ProbeResult result = box.run({"state", "-Zoi", "brightmossjava.unsuppress all", "X.java"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The blank in "RULE " keeps RULEFILE lines out. "suppress all" without the tool prefix adds
    // no rule, and the command-line unsuppress comes last.
    EXPECT_EQ(lines_with(result.out, "RULE "),
              (std::vector<std::string>{"RULE suppress|16|Foo.java|*|*", "RULE unsuppress|7|Foo.java|Foo|SV",
                                        "RULE unsuppress|*|*|*|*"}));
    EXPECT_EQ(lines_with(result.out, "SUPPRESS"),
              (std::vector<std::string>{"SUPPRESSFILE *Test.java", "SUPPRESSPACKAGE com/acme/util/*"}));
    EXPECT_EQ(lines_with(result.out, "REGEXP"),
              std::vector<std::string>{"REGEXP classnameregexp|^[A-Z][A-Za-z]*$|public"});
    EXPECT_EQ(lines_with(result.out, "RULEFILE"), std::vector<std::string>{"RULEFILE a.rule"});
    EXPECT_EQ(lines_with(result.out, "patchlevel"), std::vector<std::string>{"patchlevel 1 2 3"});
    EXPECT_EQ(lines_with(result.out, "PORT"), std::vector<std::string>{"PORT 4000"});
}

TEST(OptionsOptionSearch, NestedFilesExpandTheirNames)
{
    Sandbox box;
    box.env["OPTIONS_DIR"] = box.root + "/opts";
    box.write(box.root + "/opts/nested.ovrc", "rulefile nested\n");
    box.write(box.install + "/shared.ovrc", "rulefile shared\n");
    // $OPTIONS_DIR is taken from the environment and %i stands for the installation. The missing
    // nested file is passed over in silence, unlike a missing file named by -Zop.
    box.write(box.work + "/.ovrc", "optionfile $OPTIONS_DIR/nested.ovrc\noptionfile %i/shared.ovrc\n"
                                   "optionfile missing.ovrc\n");
    ProbeResult result = box.run({"raw", "--"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(lines_with(result.out, "OPT"),
              (std::vector<std::string>{"OPT |rulefile|nested", "OPT |rulefile|shared"}));
    // Here %c gives gcc, not the javac that a raw run reports as its acronym.
    EXPECT_EQ(box.run({"fillwild", "%i/lib.%a/%c"}).out, box.install + "/lib.RH_linux62/gcc\n");
}

}  // namespace
