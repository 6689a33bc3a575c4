// Tests of the run's inputs: which files a writer must refuse, by name and by the descriptor it opened.
#include "RunInputs.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "UtilTestSupport.h"

namespace {

using bmtest::TempDir;

const std::string kSource = "it is one of the run's sources";
const std::string kClassPath = "it is on the run's class path";
const std::string kOptionFile = "it is one of the run's option files";
const std::string kArgumentFile = "it is one of the run's argument files";
const std::string kBeside = "it is beside one of the run's sources";
const std::string kRulesOn = "it is the run's rules-on list";
const std::string kRuleFile = "it is one of the run's rule files";
const std::string kJava = "it is a Java source or class file";
const std::string kLinked = "it has more than one name";

// What the name check and the descriptor check answer for path: they must agree.
std::string refusalOf(const RunInputs& inputs, const std::string& path)
{
    std::string byName = inputs.refusal(path);
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(descriptor, 0) << path;
    std::string byDescriptor = inputs.refusal(descriptor, path);
    ::close(descriptor);
    EXPECT_EQ(byName, byDescriptor) << path;
    return byName;
}

// Every kind of input is found by device and inode, through links and by another name; the .java and .class
// files below a class-path folder (at any depth, through a linked folder) are inputs, other files there and
// files elsewhere are not. Any other .java or .class file, by its name or the name its links end at, is
// refused as such, also a new one and an empty one; so is a regular file with a second name (a hard link).
// A missing file the run names (a source, a class-path entry) is refused by name; a text input named but
// not read (past a bound) by device and inode, when it is a regular file.
TEST(UtilRunInputs, RefusesEveryInputByDeviceAndInode)
{
    TempDir dir("run_inputs_");
    const std::string root = dir.path();
    dir.write("Main.java", "class Main { }\n");
    dir.write("src/app/Other.java", "package app; class Other { }\n");
    dir.write("src/app/Other.class", "x");
    dir.write("src/app/notes.txt", "notes\n");
    dir.write("src/Top.java", "class Top { }\n");
    dir.write("lib/a.jar", "PK");
    dir.write("lib/b.jar", "PK");
    dir.write("opts.ovrc", "brightmossjava.suppress item 44\n");
    dir.write("list.txt", "-Znk\n");
    dir.write("elsewhere/Free.java", "class Free { }\n");
    dir.write("out.txt", "");
    ASSERT_EQ(::symlink("Main.java", (root + "/link.txt").c_str()), 0);
    ASSERT_EQ(::symlink("src", (root + "/linked-src").c_str()), 0);
    ASSERT_EQ(::symlink("elsewhere/Free.java", (root + "/to-free.txt").c_str()), 0);
    dir.write("plain.txt", "text\n");
    ASSERT_EQ(::symlink("plain.txt", (root + "/Named.java").c_str()), 0);
    dir.write("elsewhere/Free.class", "x");
    dir.write("elsewhere/Free.java.txt", "notes\n");
    dir.write("past-bound.ovrc", "brightmossjava.suppress item 44\n");
    dir.write("not-named.ovrc", "brightmossjava.suppress item 44\n");
    ASSERT_EQ(::mkfifo((root + "/fifo.ovrc").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((root + "/gen").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("gen", (root + "/linked-gen").c_str()), 0);
    // Second names: of a class-path class file, and of a file that is no input.
    ASSERT_EQ(::link((root + "/src/app/Other.class").c_str(), (root + "/other.out").c_str()), 0);
    dir.write("once.txt", "text\n");
    ASSERT_EQ(::link((root + "/once.txt").c_str(), (root + "/twice.txt").c_str()), 0);
    ASSERT_EQ(::symlink("twice.txt", (root + "/to-twice.txt").c_str()), 0);

    RunInputs inputs;
    inputs.addFile(root + "/Main.java", RunInputs::Kind::Source);
    inputs.addFileToRead(root + "/gen/New.java", RunInputs::Kind::Source);
    for (const std::string& entry : {root + "/src", root + "/lib/a.jar", root + "/missing.jar"})
        inputs.addClassPathEntry(entry, entry);
    inputs.addFile(root + "/list.txt", RunInputs::Kind::ArgumentFile);
    inputs.addUnread(root + "/past-bound.ovrc", RunInputs::Kind::OptionFile);
    inputs.addUnread(root + "/fifo.ovrc", RunInputs::Kind::OptionFile);
    inputs.addUnread(root + "/absent-on.txt", RunInputs::Kind::RulesOnList);
    int options = ::open((root + "/opts.ovrc").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(options, 0);
    inputs.addOpen(options, RunInputs::Kind::OptionFile);
    ::close(options);
    // A text input is recorded as read only when it is a regular file: /dev/null read as an options file
    // may still take the reports.
    dir.write("read.ovrc", "brightmossjava.suppress item 45\n");
    for (const std::string& name : {root + "/read.ovrc", std::string("/dev/null")}) {
        std::string text;
        Files::TextSource source;
        ASSERT_EQ(Files::readText(name, 1024, text, &source), 0) << name;
        inputs.addRead(source, RunInputs::Kind::OptionFile);
    }
    EXPECT_EQ(refusalOf(inputs, "/dev/null"), "");
    // A file read in two ways is named by its first kind.
    inputs.addClassPathEntry(root + "/Main.java", root + "/Main.java");

    struct Case {
        std::string path;
        std::string refusal;
    } cases[] = {
        {"Main.java", kSource},
        {"link.txt", kSource},
        {"src/../Main.java", kSource},
        {"src/app/Other.java", kClassPath},
        {"src/app/Other.class", kClassPath},
        {"linked-src/app/Other.java", kClassPath},
        {"src/Top.java", kClassPath},
        {"src/app/notes.txt", ""},
        {"lib/a.jar", kClassPath},
        {"lib/b.jar", ""},
        {"opts.ovrc", kOptionFile},
        {"read.ovrc", kOptionFile},
        {"list.txt", kArgumentFile},
        {"past-bound.ovrc", kOptionFile},
        {"not-named.ovrc", ""},
        {"elsewhere/Free.java", kJava},
        {"elsewhere/Free.class", kJava},
        {"to-free.txt", kJava},
        {"Named.java", kJava},
        {"plain.txt", ""},
        {"elsewhere/Free.java.txt", ""},
        {"out.txt", ""},
        {"other.out", kLinked},
        {"once.txt", kLinked},
        {"to-twice.txt", kLinked},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusalOf(inputs, root + "/" + c.path), c.refusal) << c.path;
    // A FIFO named but not read keeps nothing that a write could lose.
    EXPECT_EQ(inputs.refusal(root + "/fifo.ovrc"), "");
    // An empty .java file is refused as any other, before the open and after it.
    dir.write("elsewhere/Empty.java", "");
    EXPECT_EQ(refusalOf(inputs, root + "/elsewhere/Empty.java"), kJava);
    // A file not made yet: a new source or class file below a class-path folder is refused, and so is a
    // missing file the run names, by either name, and a new .java or .class name anywhere.
    struct NewCase {
        std::string path;
        std::string refusal;
    } newCases[] = {
        {"not-there.txt", ""},     {"src/app/New.java", kClassPath}, {"linked-src/New.class", kClassPath},
        {"src/app/new.txt", ""},   {"elsewhere/New.java", kJava},    {"elsewhere/New.class", kJava},
        {"gen/New.java", kSource}, {"linked-gen/New.java", kSource}, {"gen/../gen/New.java", kSource},
        {"gen/Other.java", kJava}, {"missing.jar", kClassPath},      {"absent-on.txt", kRulesOn},
    };
    for (const NewCase& c : newCases)
        EXPECT_EQ(inputs.refusal(root + "/" + c.path), c.refusal) << c.path;

    inputs.clear();
    EXPECT_EQ(refusalOf(inputs, root + "/list.txt"), "");
    EXPECT_EQ(refusalOf(inputs, root + "/lib/a.jar"), "");
    EXPECT_EQ(refusalOf(inputs, root + "/src/app/Other.java"), kJava);
    EXPECT_EQ(inputs.refusal(root + "/src/app/New.java"), kJava);
    EXPECT_EQ(inputs.refusal(root + "/missing.jar"), "");
}

// The folders whose sources the run reads are known by the name the run reads them by and as the system
// resolves them, and a file is below one along its path as named or as resolved: a package folder that is
// a link out of a class-path folder, a class-path folder written with ".." after a link, the folder of a
// named source. Names where nothing stands are judged by what an open would create: the end of a dangling
// link, a rule file the run will load.
TEST(UtilRunInputs, KnowsFoldersByNameAndAsResolved)
{
    TempDir dir("run_inputs_");
    const std::string root = dir.path();
    dir.write("src/app/Main.java", "package app; class Main { }\n");
    dir.write("ext/lib/Util.java", "package lib; public class Util { }\n");
    dir.write("ext/lib/notes.txt", "notes\n");
    dir.write("beside/Top.java", "class Top { }\n");
    dir.write("beside/Side.java", "class Side { }\n");
    dir.write("beside/deeper/Down.class", "x");
    dir.write("far/deep/Odd.java", "class Odd { }\n");
    dir.write("rules/on.txt", "16\n");
    dir.write("rules/my.rule", "rule\n");
    dir.write("elsewhere/Free.java", "class Free { }\n");
    ASSERT_EQ(::symlink((root + "/ext/lib").c_str(), (root + "/src/lib").c_str()), 0);
    ASSERT_EQ(::symlink((root + "/far/deep").c_str(), (root + "/lnk").c_str()), 0);
    ASSERT_EQ(::symlink("src/app/New.java", (root + "/to-new-source.txt").c_str()), 0);
    ASSERT_EQ(::symlink("to-new-source.txt", (root + "/to-link.txt").c_str()), 0);
    ASSERT_EQ(::symlink("elsewhere/New.java", (root + "/to-elsewhere.txt").c_str()), 0);
    ASSERT_EQ(::symlink("rules/absent.rule", (root + "/to-absent-rule.txt").c_str()), 0);

    RunInputs inputs;
    // "lnk/../src" is read as root/src by the class path; the system would look in far/src.
    inputs.addClassPathEntry(root + "/lnk/../src", root + "/src");
    inputs.addSourceFolder(root + "/beside");
    std::string text;
    Files::TextSource source;
    ASSERT_EQ(Files::readText(root + "/rules/on.txt", 1024, text, &source), 0);
    inputs.addRead(source, RunInputs::Kind::RulesOnList);
    inputs.addFileToRead(root + "/rules/my.rule", RunInputs::Kind::RuleFile);
    inputs.addFileToRead(root + "/rules/absent.rule", RunInputs::Kind::RuleFile);

    struct Case {
        std::string path;
        std::string refusal;
    } cases[] = {
        {"src/app/Main.java", kClassPath},     {"src/lib/Util.java", kClassPath},
        {"ext/lib/Util.java", kJava},          {"src/lib/notes.txt", ""},
        {"far/deep/Odd.java", kJava},          {"beside/Side.java", kBeside},
        {"beside/deeper/Down.class", kBeside}, {"rules/on.txt", kRulesOn},
        {"rules/my.rule", kRuleFile},          {"elsewhere/Free.java", kJava},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusalOf(inputs, root + "/" + c.path), c.refusal) << c.path;
    struct NewCase {
        std::string path;
        std::string refusal;
    } newCases[] = {
        {"src/lib/New.java", kClassPath}, {"lnk/../src/app/New.java", kClassPath},
        {"beside/New.java", kBeside},     {"to-new-source.txt", kClassPath},
        {"to-link.txt", kClassPath},      {"to-elsewhere.txt", kJava},
        {"rules/absent.rule", kRuleFile}, {"to-absent-rule.txt", kRuleFile},
        {"rules/other.rule", ""},
    };
    for (const NewCase& c : newCases)
        EXPECT_EQ(inputs.refusal(root + "/" + c.path), c.refusal) << c.path;
}

// Links are followed as the kernel follows them: a dangling chain of 40 links is judged at its end, so a new
// source of a class-path folder at the end of exactly 40 is refused; a chain longer than the kernel follows
// is refused with the system's reason, whatever it ends at; a cycle likewise.
TEST(UtilRunInputs, FollowsChainsOfLinksAsTheKernel)
{
    TempDir dir("run_inputs_");
    const std::string root = dir.path();
    dir.write("src/app/Main.java", "package app; class Main { }\n");
    dir.write("out/report.txt", "");
    ASSERT_EQ(::mkdir((root + "/ch").c_str(), 0755), 0);
    // ch/N<i> is the first of a chain of i links ending at the file named by end.
    auto chain = [&](const std::string& stem, int links, const std::string& end) {
        for (int i = 1; i <= links; ++i) {
            std::string target = i == 1 ? end : root + "/ch/" + stem + std::to_string(i - 1);
            std::string link = root + "/ch/" + stem + std::to_string(i);
            ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
        }
    };
    chain("new", 41, root + "/src/app/New.java");
    chain("free", 41, root + "/out/New.java");
    ASSERT_EQ(::symlink("loop-b", (root + "/ch/loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", (root + "/ch/loop-b").c_str()), 0);

    RunInputs inputs;
    inputs.addClassPathEntry(root + "/src", root + "/src");
    const std::string tooMany = std::strerror(ELOOP);
    struct Case {
        std::string path;
        std::string refusal;
    } cases[] = {
        {"ch/new1", kClassPath}, {"ch/new40", kClassPath}, {"ch/new41", tooMany},
        {"ch/free40", kJava},    {"ch/free41", tooMany},   {"ch/loop-a", tooMany},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inputs.refusal(root + "/" + c.path), c.refusal) << c.path;
    EXPECT_FALSE(::access((root + "/src/app/New.java").c_str(), F_OK) == 0);
}

// A standard stream noted as closed at the start (open on /dev/null since) is no output: a name that leads to
// its descriptor through the folder of descriptors, at any step of its links, is refused; /dev/null by its
// own name, and a stream not noted, are written.
TEST(UtilRunInputs, StandardStreamClosedAtTheStartIsNoOutput)
{
    TempDir dir("run_inputs_");
    const std::string root = dir.path();
    ASSERT_EQ(::symlink("/dev/stdout", (root + "/to-stdout").c_str()), 0);
    RunInputs inputs;
    inputs.noteClosedAtStart(STDOUT_FILENO);
    const std::string closed = "standard output is closed";
    struct Case {
        std::string path;
        std::string problem;
    } cases[] = {
        {"/dev/stdout", closed},       {"/dev/fd/1", closed},
        {"/proc/self/fd/1", closed},   {"/proc/thread-self/fd/1", closed},
        {root + "/to-stdout", closed}, {"/dev/null", ""},
        {"/dev/stderr", ""},
    };
    auto problemOf = [&inputs](const std::string& path, bool& refused) {
        RunInputs::Output opened = inputs.openOutput("report file", path, true, 0644, false, false);
        if (opened.descriptor >= 0)
            ::close(opened.descriptor);
        refused = opened.refused;
        return opened.problem;
    };
    for (const Case& c : cases) {
        bool refused = false;
        EXPECT_EQ(problemOf(c.path, refused), c.problem) << c.path;
        EXPECT_EQ(refused, !c.problem.empty()) << c.path;
    }
    EXPECT_EQ(inputs.closedAtStart(STDOUT_FILENO), closed);
    EXPECT_EQ(inputs.closedAtStart(STDERR_FILENO), "");
    inputs.clear();
    bool refused = true;
    EXPECT_EQ(problemOf("/dev/stdout", refused), "");
    EXPECT_FALSE(refused);
}

// A pipe or FIFO that is the process's own standard input is no output, whatever writes it and however it is
// named (the folder of descriptors, a FIFO's own name): nothing but the run would read it, and once full it
// would hold the run for ever. Refused before it is opened, so nothing is written into it. A FIFO that is not
// standard input, with a reader, is written.
TEST(UtilRunInputs, OwnStandardInputPipeOrFifoIsNoOutput)
{
    TempDir dir("run_inputs_");
    const std::string root = dir.path();
    const std::string fifo = root + "/in.fifo";
    const std::string other = root + "/other.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(other.c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/stdin", (root + "/to-stdin").c_str()), 0);
    const int savedInput = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    ASSERT_GE(savedInput, 0);
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    const int fifoEnd = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    const int otherReader = ::open(other.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fifoEnd, 0);
    ASSERT_GE(otherReader, 0);
    const std::string own = "it is the run's standard input";
    struct Case {
        int input;  // what standard input is during the case
        std::string path;
        std::string problem;
    } cases[] = {
        {pipeEnds[0], "/dev/stdin", own},
        {pipeEnds[0], "/dev/fd/0", own},
        {pipeEnds[0], "/proc/self/fd/0", own},
        {pipeEnds[0], root + "/to-stdin", own},
        {fifoEnd, fifo, own},
        {fifoEnd, "/dev/stdin", own},
        {pipeEnds[0], other, ""},
        {fifoEnd, other, ""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(::dup2(c.input, STDIN_FILENO), STDIN_FILENO);
        for (const char* what : {"report file", "results file", "timing log"}) {
            RunInputs inputs;  // each output of its own run: two kinds on one file are refused for that
            RunInputs::Output opened = inputs.openOutput(what, c.path, true, 0644, false, false, false);
            EXPECT_EQ(opened.problem, c.problem) << what << " " << c.path;
            EXPECT_EQ(opened.refused, !c.problem.empty()) << what << " " << c.path;
            if (opened.descriptor >= 0)
                ::close(opened.descriptor);
        }
    }
    ASSERT_EQ(::dup2(savedInput, STDIN_FILENO), STDIN_FILENO);
    // Nothing went into standard input: the pipe and the FIFO are empty.
    for (int end : {pipeEnds[0], fifoEnd}) {
        ::fcntl(end, F_SETFL, O_NONBLOCK);
        char byte;
        EXPECT_EQ(::read(end, &byte, 1), -1);
        EXPECT_EQ(errno, EAGAIN);
    }
    for (int descriptor : {savedInput, pipeEnds[0], pipeEnds[1], fifoEnd, otherReader})
        ::close(descriptor);
}

// No two outputs of one process of different kinds on one file: the second is refused, untouched, also after
// the first was closed, through a link and under the name the first one created. An output opened again as
// its own kind, and a character device as any output, are written.
TEST(UtilRunInputs, SecondOutputOnTheFileOfAnotherIsRefused)
{
    TempDir dir("run_inputs_");
    const std::string root = dir.path();
    ASSERT_EQ(::symlink("timing.log", (root + "/to-log").c_str()), 0);
    RunInputs inputs;
    auto open = [&inputs](const std::string& what, const std::string& path, bool empty, std::string& problem) {
        RunInputs::Output opened = inputs.openOutput(what, path, true, 0644, false, empty);
        problem = opened.problem;
        if (opened.descriptor < 0)
            return opened.refused;
        EXPECT_EQ(::write(opened.descriptor, "line\n", 5), 5);
        ::close(opened.descriptor);
        return false;
    };
    std::string problem;
    EXPECT_FALSE(open("timing log", root + "/timing.log", false, problem)) << problem;
    EXPECT_FALSE(open("timing log", root + "/timing.log", false, problem)) << problem;
    for (const char* what : {"results file", "report file"}) {
        for (const std::string& path : {root + "/timing.log", root + "/to-log"}) {
            EXPECT_TRUE(open(what, path, true, problem)) << what << " " << path;
            EXPECT_EQ(problem, "it is the run's timing log") << what << " " << path;
        }
    }
    EXPECT_EQ(utiltest::readFile(root + "/timing.log"), "line\nline\n");
    for (const char* what : {"timing log", "results file", "report file"}) {
        EXPECT_FALSE(open(what, "/dev/null", true, problem)) << what << ": " << problem;
    }
    inputs.clear();
    EXPECT_FALSE(open("results file", root + "/timing.log", true, problem)) << problem;
    EXPECT_EQ(utiltest::readFile(root + "/timing.log"), "line\n");
}

}  // namespace
