// Tests of the driver: violation, parser and summary layouts, the compile command, file selection.
#include "JavaTessel.h"

#include "JavaMetricMessage.h"
#include "EntryTestSupport.h"
#include "RunEngine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A message that answers exactly the keys it is given.
class KeyedMessage : public MessageBuffer {
public:
    explicit KeyedMessage(std::map<std::string, std::string> keys) : keys_(std::move(keys)) { }
    // Answers false for an absent key and leaves value untouched. A key that is present with an
    // empty text answers true, and the layouts tell the two apart: absent keys can show as
    // <UNKNOWN:key>, empty ones print nothing.
    bool lookup(std::string key, std::string& value) const override
    {
        auto found = keys_.find(key);
        if (found == keys_.end())
            return false;
        value = found->second;
        return true;
    }
    // Appends the keys in the map's sorted order and keeps whatever the caller's list already
    // held.
    void enumerate(std::vector<std::string>& keys) const override
    {
        for (const auto& entry : keys_)
            keys.push_back(entry.first);
    }
    std::string name() const override { return "KeyedMessage"; }

private:
    std::map<std::string, std::string> keys_;
};

Message keyed(std::map<std::string, std::string> keys) { return Message(new KeyedMessage(std::move(keys))); }

// Posts one message and answers its text. The sink must write to the same stream as out; emptying
// that first keeps the text of an earlier message from a shared stream out of the answer.
std::string render(FormatStrategy& sink, std::ostringstream& out, Message message)
{
    out.str("");
    sink.post(message);
    return out.str();
}

// A message with all the keys the violation layouts print. Cases that need a gap erase from a
// copy, so the shared map stays whole.
const std::map<std::string, std::string> kViolation = {
    {"file", "/src/geo/Shape.java"},
    {"line", "12"},
    {"error description", "Avoid this"},
    {"severity", "PV"},
    {"ruleset", "Tessel"},
    {"item", "16"},
    {"class", "Shape"},
    {"message", "details"},
    {"error", ""},
};

TEST_F(EntryDriverTest, ViolationLayouts)
{
    JavaTessel driver(argc_, argv_);
    std::map<std::string, std::string> noLine = kViolation;
    noLine.erase("line");
    std::map<std::string, std::string> bare = {{"message", "m"}};
    struct Case {
        // Of the values tried here, "visualstudio" alone gives the full path with the line in
        // parentheses. The others, the similar "ms_visual_studio" included, give the bare file
        // name in brackets.
        std::string usingide;
        std::map<std::string, std::string> keys;
        std::string expected;
    } cases[] = {
        {"ms_visual_studio", kViolation,
         "[Shape.java:12] Avoid this\n   PV: Tessel item 16 in class Shape\n   details\n\n"},
        {"anything", noLine, "[Shape.java:] Avoid this\n   PV: Tessel item 16 in class Shape\n   details\n\n"},
        {"visualstudio", kViolation,
         "/src/geo/Shape.java(12) : Avoid this\n   PV: Tessel item 16 in class Shape\n   details\n\n"},
        {"visualstudio", noLine,
         "/src/geo/Shape.java() : Avoid this\n   PV: Tessel item 16 in class Shape\n   details\n\n"},
        {"", bare,
         "[:] <UNKNOWN:error description>\n   <UNKNOWN:severity>: <UNKNOWN:ruleset> item <UNKNOWN:item>"
         " in class <UNKNOWN:class>\n   m\n\n"},
    };
    for (const Case& c : cases) {
        // Set before setFormat is called, and each case has a new sink, so no layout carries over
        // from the case before. A missing file or line leaves its place empty, as in "[:]", while
        // other missing keys are named as unknown.
        driver.state().usingide = c.usingide;
        std::ostringstream out;
        StreamStrategy sink(out);
        driver.setFormat(sink);
        EXPECT_EQ(render(sink, out, keyed(c.keys)), c.expected) << c.usingide;
    }
}

TEST_F(EntryDriverTest, ParserLayout)
{
    std::ostringstream out;
    StreamStrategy sink(out);
    JavaTessel::setParserFormat(sink);
    EXPECT_EQ(render(sink, out,
                     keyed({{"file", "/src/A.java"},
                            {"line", "7"},
                            {"sourceline", "int x = ;"},
                            {"message", "syntax error"},
                            {"error", "t"}})),
              "\"A.java:7\" syntax error\n>>  int x = ;\n\n");
    // Unlike in the violation layouts, a missing line is named as unknown here, while a missing
    // file still prints nothing. The source line is present but empty, so its ">>" marker stays.
    EXPECT_EQ(render(sink, out, keyed({{"message", "M"}, {"sourceline", ""}})), "\":<UNKNOWN:line>\" M\n>>  \n\n");
}

TEST_F(EntryDriverTest, SummaryLayout)
{
    std::ostringstream out;
    StreamStrategy sink(out);
    JavaTessel::setMetricFormat(sink);
    // All values differ, so two exchanged arguments would show in the text. They come in the order
    // the run passes them: classes to static final fields, then lines and files. Two-digit values
    // such as 10 push the rest of their line to the right, as the columns are not realigned.
    Message summary(new JavaMetricMessage(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1234, 56));
    EXPECT_EQ(render(sink, out, summary), "Summary metrics:\n"
                                          "    Number of Classes:            1  ( Final Classes:         2  )\n"
                                          "    Number of Interfaces:         3\n"
                                          "    Number of Methods:            4  ( Final Methods:         5  )\n"
                                          "    Number of Static Methods:     6  ( Final Static Methods:  7  )\n"
                                          "    Number of Instance Variables: 8  ( Finals:                9  )\n"
                                          "    Number of Static Variables:   10  ( Final Static:          11  )\n"
                                          "    Number of Lines Parsed:       1234\n"
                                          "    Number of Files Parsed:       56\n"
                                          "    \n");
}

// An engine that parses nothing and only answers its class path.
class ClassPathEngine final : public RunEngine {
public:
    // The roots are what fileVisit is tested against; an engine with no roots serves where a run
    // is merely needed to succeed.
    explicit ClassPathEngine(std::vector<std::string> roots) : roots_(std::move(roots)) { }
    void addFile(const std::string&) override { }
    void prependClassPath(const std::string&) override { }
    void appendClassPath(const std::string&) override { }
    void parserWarnings(bool) override { }
    void setVerbosity(int) override { }
    void doJavaDoc(bool) override { }
    bool parse() override { return true; }
    // With no units the run's loop does nothing, so a run over this engine handles the arguments
    // and settings and checks no file.
    int getNumberOfFiles() const override { return 0; }
    std::string getFilename(int) const override { return ""; }
    bool hasParseTree(int) const override { return false; }
    Node* getTopNode(int) const override { return nullptr; }
    long getNumberLinesParsed() const override { return 0; }
    int getClassPathCount() const override { return static_cast<int>(roots_.size()); }
    // The index is not checked, so callers have to stay below getClassPathCount().
    std::string getClassPath(int i) const override { return roots_[i]; }

private:
    std::vector<std::string> roots_;
};

// Takes the driver through a whole run with an empty rule table. It still answers false if a
// source named on the command line cannot be read.
bool runWithoutSources(JavaTessel& driver)
{
    return driver.run(
        [](JavaMessageStrategy&, bool) { return std::make_unique<ClassPathEngine>(std::vector<std::string>{}); }, {});
}

// The option reader and the run change process-wide state, so these run in a child process.
TEST_F(EntryDriverTest, CompileCommandKeepsEachArgumentOnce)
{
    // The source has to exist: an unreadable one would make the run answer false, and both
    // commands below would be reported as failed.
    std::ofstream("A.java") << "class A {}\n";
    auto plain = [this] {
        // The casts only meet the char* type of an argument vector; the literals must not be
        // written to. The closing null is not part of count.
        char* args[] = {program_, const_cast<char*>("A.java"), const_cast<char*>("-g"), nullptr};
        int count = 3;
        JavaTessel driver(count, args);
        driver.readOptions();
        driver.state().analyzeonly = false;
        // The run comes first in the && chain, so the command is asked for after the arguments
        // have been handled. Switches go ahead of sources, so "A.java -g" turns into "-g A.java".
        // The one-line form has two spaces between the groups; the list form has one entry per
        // argument.
        bool ok = runWithoutSources(driver) && driver.compilerCommandLine() == "javac -g  A.java" &&
                  driver.compilerCommand() == std::vector<std::string>{"javac", "-g", "A.java"};
        // The lambda ends the process itself, and its exit status carries the result to the
        // expectation in the parent.
        std::exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(plain(), testing::ExitedWithCode(0), "");
    auto classPath = [this] {
        char* args[] = {program_,
                        const_cast<char*>("-classpath"),
                        const_cast<char*>("lib"),
                        const_cast<char*>("A.java"),
                        const_cast<char*>("-locale"),
                        const_cast<char*>("ja_JP"),
                        nullptr};
        int count = 6;
        JavaTessel driver(count, args);
        driver.readOptions();
        // A quoted group stays one argument and loses its quotes, so this text adds two entries,
        // "-J-Xmx1g -g" and "-O". They are placed after the command line's switches and before its
        // file arguments.
        driver.state().compilerflags = "\"-J-Xmx1g -g\" -O";
        std::vector<std::string> expected = {"javac",       "-classpath", "lib",    "-locale",
                                             "-J-Xmx1g -g", "-O",         "A.java", "ja_JP"};
        bool ok = runWithoutSources(driver) && driver.fileArgumentLine() == "A.java ja_JP" &&
                  driver.compilerArgumentLine() == " -classpath lib -locale" && driver.compilerCommand() == expected;
        std::exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(classPath(), testing::ExitedWithCode(0), "");
}

TEST_F(EntryDriverTest, CheckFileMatchesTheSameFileUnderAnotherName)
{
    std::ofstream("src/A.java") << "class A {}\n";
    std::ofstream("src/B.java") << "class B {}\n";
    JavaTessel driver(argc_, argv_);
    // While no file has been named, even an existing file is not selected.
    EXPECT_FALSE(driver.checkFile("src/A.java"));
    // Named with a leading "./", yet the plain relative and the absolute spelling below must both
    // match it: the file counts, not the text of its name.
    driver.commandLineFiles().push_back("./src/A.java");
    EXPECT_TRUE(driver.checkFile("src/A.java"));
    EXPECT_TRUE(driver.checkFile(root_ + "/work/src/A.java"));
    EXPECT_FALSE(driver.checkFile("src/B.java"));
    // A namesake in another folder is another file; a folder reached through a link is the same folder.
    ASSERT_EQ(0, ::mkdir("other", 0755));
    // Has the same base name and the same content as src/A.java, so a comparison by either would
    // wrongly select it.
    std::ofstream("other/A.java") << "class A {}\n";
    ASSERT_EQ(0, ::symlink("src", "linked"));
    EXPECT_FALSE(driver.checkFile("other/A.java"));
    // Matches because linked leads to src, where the named A.java lies.
    EXPECT_TRUE(driver.checkFile("linked/A.java"));
    // Files named after the first checks are seen.
    driver.commandLineFiles().push_back("other/A.java");
    // The same question was answered with false above. Anything checkFile remembers between calls
    // must therefore take in names added later.
    EXPECT_TRUE(driver.checkFile("other/A.java"));
    // The link leads to src/B.java, which was never named; reaching a named file's folder does not
    // select its neighbours.
    EXPECT_FALSE(driver.checkFile("linked/B.java"));
}

TEST_F(EntryDriverTest, FileVisitAppliesFileAndPackageSuppressions)
{
    JavaTessel driver(argc_, argv_);
    // One absolute and one relative root. The last case shows that the relative one is resolved
    // against the working directory, so a package below cwd/relative is recognised.
    ClassPathEngine engine({"/p", "relative"});
    const std::string cwd = root_ + "/work";
    struct Case {
        // File patterns are tried on the path below the working directory: "*Test.java" hits
        // src/FooTest.java under either spelling but not /elsewhere/FooTest.java. The star also
        // runs across folders, and a backslash in a pattern matches a slash.
        std::set<std::string> files;
        std::set<std::string> packages;
        std::string file;
        bool visited;
    } cases[] = {
        {{}, {}, "/p/com/acme/util/X.java", true},
        {{"*Test.java"}, {}, cwd + "/src/FooTest.java", false},
        {{"*Test.java"}, {}, "src/FooTest.java", false},
        {{"*Test.java"}, {}, "/elsewhere/FooTest.java", true},
        {{"src\\*Test.java"}, {}, cwd + "/src/FooTest.java", false},
        {{}, {"com/acme/util/*"}, "/p/com/acme/util/X.java", false},
        {{}, {"com/acme/util/*"}, "/p/com/acme/util/sub/Y.java", false},
        {{}, {"com/acme/util/*"}, "/p/com/acme/other/Z.java", true},
        {{}, {"com/acme/util"}, "/p/com/acme/util/X.java", true},
        {{}, {"com/acme/util/*"}, "/q/com/acme/util/X.java", true},  // under no root
        {{}, {"com/acme/util/*"}, cwd + "/relative/com/acme/util/X.java", true},
    };
    for (const Case& c : cases) {
        // Both sets are replaced in each round, so that a suppression from the case before cannot
        // decide this one.
        driver.state().suppressFiles = c.files;
        driver.state().suppressPackages = c.packages;
        EXPECT_EQ(driver.fileVisit(engine, c.file), c.visited) << c.file;
    }
}

}  // namespace
