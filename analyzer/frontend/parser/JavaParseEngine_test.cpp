// Tests of the parse engine: the file list and class path, the parse and resolve loops with their error
// stream lines, failures decided per file, sources found on the class path, and the lines count.
#include "AbstractInterface.h"
#include "DeclNode.h"
#include "DocNode.h"
#include "Identifier.h"
#include "ImportDictionary.h"
#include "JavaMessage.h"
#include "JavaMessageStrategy.h"
#include "ClassPathMessages.h"
#include "JavaParseEngine.h"
#include "LookupClient.h"
#include "NodeList.h"
#include "ParserTestSink.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path testClassPath() { return fs::path(BM_SOURCE_DIR) / "tests" / "treebuild" / "classpath"; }

using bmtest::TempDir;

// Counts the units it is given; resolving the file named failingFile (no folder) posts an error, of the
// resolver or of the class path.
class CountingResolver : public TreeResolver {
public:
    enum class Failure { Resolver, ClassPath };
    explicit CountingResolver(Failure failure = Failure::Resolver) : failure_(failure) { }

    void resolve(ResolverServices& engine, ImportDictionary&, const std::string& fileName, NodeList*) override
    {
        ++calls;
        if (fs::path(fileName).filename() != failingFile)
            return;
        if (failure_ == Failure::ClassPath)
            postClassPathError(engine.getErrorHandler(), "Unable to read .class file: Broken.class");
        else
            engine.getErrorHandler().post(JavaMessage::create(true, "resolver error"), false, "");
    }

    int calls = 0;
    std::string failingFile;

private:
    Failure failure_;
};

TEST(TreebuildEngine, FilesAreListedOnceByAbsoluteName)
{
    TempDir dir("treebuild_engine");
    dir.write("A.java", "class A { }\n");
    RecordingSink handler;
    NoResolution parseOnly;
    JavaParseEngine engine(handler, parseOnly, false);
    std::string saved = fs::current_path().string();
    ASSERT_EQ(0, ::chdir(dir.path().c_str()));
    engine.addFile("A.java");
    engine.addFile("./A.java");
    engine.addFile(dir.path() + "/sub/../A.java");
    ASSERT_EQ(0, ::chdir(saved.c_str()));
    ASSERT_EQ(1, engine.getNumberOfFiles());
    EXPECT_EQ(dir / "A.java", engine.getFilename(0));
    EXPECT_FALSE(engine.parsingFile("A.java"));
    EXPECT_TRUE(engine.parsingFile(dir / "A.java"));
    EXPECT_EQ(nullptr, engine.getParseTree(0));
}

// A clean absolute name is listed as given; names that reach it through "." or ".." elements, doubled
// or trailing separators add nothing more, and a name with ".." only inside an element stays its own.
TEST(TreebuildEngine, CleanAbsoluteNamesAreListedAsGiven)
{
    TempDir dir("treebuild_engine");
    dir.write("A.java", "class A { }\n");
    dir.write("a..b/B.java", "class B { }\n");
    RecordingSink handler;
    NoResolution parseOnly;
    JavaParseEngine engine(handler, parseOnly, false);
    std::string root = dir.path();
    engine.addFile(root + "/A.java");
    engine.addFile(root + "/./A.java");
    engine.addFile(root + "/a..b/../A.java");
    engine.addFile(root + "/a..b/B.java");
    ASSERT_EQ(2, engine.getNumberOfFiles());
    EXPECT_EQ(root + "/A.java", engine.getFilename(0));
    EXPECT_EQ(root + "/a..b/B.java", engine.getFilename(1));
}

// A source is looked up once per directory and name; the answer stays (a found file stays listed once)
// until the class-file preference changes, when a class file beside the source counts again.
TEST(TreebuildEngine, SourceAnswersFollowTheClassFilePreference)
{
    TempDir dir("treebuild_engine");
    dir.write("lib/Helper.java", "class Helper { }\n");
    dir.write("lib/Helper.class", "");
    dir.write("lib/Other.java", "class Other { }\n");
    RecordingSink handler;
    NoResolution parseOnly;
    JavaParseEngine engine(handler, parseOnly, true);
    std::string lib = dir / "lib";
    const Identifier* helper = Identifier::create("Helper", false);
    const Identifier* other = Identifier::create("Other", false);
    const Identifier* missing = Identifier::create("Missing", false);
    EXPECT_FALSE(engine.testJavaSource(lib, helper));
    EXPECT_TRUE(engine.testJavaSource(lib, other));
    EXPECT_TRUE(engine.testJavaSource(lib, other));
    EXPECT_FALSE(engine.testJavaSource(lib, missing));
    EXPECT_FALSE(engine.testJavaSource(lib, nullptr));
    EXPECT_EQ(1, engine.getNumberOfFiles());
    engine.useClassFiles(false);
    EXPECT_TRUE(engine.testJavaSource(lib, helper));
    EXPECT_TRUE(engine.testJavaSource(lib, other));
    ASSERT_EQ(2, engine.getNumberOfFiles());
    EXPECT_EQ(lib + "/Other.java", engine.getFilename(0));
    EXPECT_EQ(lib + "/Helper.java", engine.getFilename(1));
    engine.useClassFiles(true);
    EXPECT_FALSE(engine.testJavaSource(lib, missing));
    EXPECT_EQ(2, engine.getNumberOfFiles());
}

TEST(TreebuildEngine, ClassPathEntriesAppendAndPrepend)
{
    RecordingSink handler;
    NoResolution parseOnly;
    JavaParseEngine engine(handler, parseOnly);
    engine.prependClassPath("a:b");
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), engine.classPath());
    engine.appendClassPath("c::d");
    engine.prependClassPath("e");
    EXPECT_EQ((std::vector<std::string>{"e", "b", "a", "c", "d"}), engine.classPath());
}

TEST(TreebuildEngine, VerboseRunShowsClassPathParsingAndResolving)
{
    TempDir dir("treebuild_engine");
    fs::path a = dir.write("A.java", "class A { }\n");
    RecordingSink handler;
    CountingResolver resolver;
    JavaParseEngine engine(handler, resolver);
    engine.appendClassPath(testClassPath().string());
    engine.addFile(a.string());
    engine.setVerbosity(2);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(engine.parse());
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ("Classpath directories:\n  " + testClassPath().lexically_normal().string() + "\nparsing " + a.string() +
                  "\nresolving " + a.string() + "\n",
              errors);
    EXPECT_EQ(1, resolver.calls);
    ASSERT_NE(nullptr, engine.getParseTree(0));
    EXPECT_NE(nullptr, engine.getParseTree(0)->top);
}

TEST(TreebuildEngine, SyntaxErrorFailsOnlyItsFileAndStopsResolution)
{
    TempDir dir("treebuild_engine");
    fs::path a = dir.write("A.java", "class A { }\n");
    fs::path b = dir.write("B.java", "class B { int x = ; }\n");
    fs::path c = dir.write("C.java", "class C {\n}\n");
    RecordingSink handler;
    CountingResolver resolver;
    JavaParseEngine engine(handler, resolver);
    engine.appendClassPath(testClassPath().string());
    for (const fs::path& file : {a, b, c})
        engine.addFile(file.string());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine.parse());
    EXPECT_EQ("Unable to parse \"" + b.string() + "\"\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ("1: syntax error", parserMessages(handler));
    EXPECT_EQ(0, resolver.calls);
    EXPECT_NE(nullptr, engine.getParseTree(0));
    EXPECT_EQ(nullptr, engine.getParseTree(1));
    EXPECT_NE(nullptr, engine.getParseTree(2));
}

TEST(TreebuildEngine, ResolutionErrorDropsOnlyThatTree)
{
    TempDir dir("treebuild_engine");
    fs::path a = dir.write("A.java", "class A { }\n");
    fs::path b = dir.write("B.java", "class B { }\n");
    fs::path empty = dir.write("Empty.java", "// nothing\n");
    RecordingSink handler;
    CountingResolver resolver;
    resolver.failingFile = "A.java";
    JavaParseEngine engine(handler, resolver);
    engine.appendClassPath(testClassPath().string());
    for (const fs::path& file : {a, b, empty})
        engine.addFile(file.string());
    EXPECT_TRUE(engine.parse());
    EXPECT_EQ(2, resolver.calls);  // the empty file's tree has no top list and needs no resolution
    EXPECT_EQ(nullptr, engine.getParseTree(0));
    EXPECT_NE(nullptr, engine.getParseTree(1));
    ASSERT_NE(nullptr, engine.getParseTree(2));
    EXPECT_EQ(nullptr, engine.getParseTree(2)->top);
}

// A class file that fails to load while a tree is resolved is a problem of the class path: it is
// reported, but the source file being resolved keeps its tree.
TEST(TreebuildEngine, ClassPathErrorsWhileResolvingKeepTheTree)
{
    TempDir dir("treebuild_engine");
    fs::path a = dir.write("A.java", "class A { }\n");
    fs::path b = dir.write("B.java", "class B { }\n");
    RecordingSink handler;
    CountingResolver resolver(CountingResolver::Failure::ClassPath);
    resolver.failingFile = "A.java";
    JavaParseEngine engine(handler, resolver);
    engine.appendClassPath(testClassPath().string());
    engine.addFile(a.string());
    engine.addFile(b.string());
    EXPECT_TRUE(engine.parse());
    EXPECT_EQ(2, resolver.calls);
    EXPECT_NE(nullptr, engine.getParseTree(0));
    EXPECT_NE(nullptr, engine.getParseTree(1));
    EXPECT_NE(std::string::npos, parserMessages(handler).find("Unable to read .class file: Broken.class"));
}

TEST(TreebuildEngine, MissingFileIsReportedAndFails)
{
    TempDir dir("treebuild_engine");
    std::string missing = dir / "Missing.java";
    RecordingSink handler;
    NoResolution parseOnly;
    JavaParseEngine engine(handler, parseOnly);
    engine.appendClassPath(testClassPath().string());
    engine.addFile(missing);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine.parse());
    EXPECT_EQ("Unable to parse \"" + missing + "\"\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ("-: Unable to open: " + missing, parserMessages(handler));
}

// Trees made without the parser, each file's unit one field named after the file; no tree for a file
// named Broken.java.
class FieldTrees : public TreeSource {
public:
    JavaParseTree* makeTree(JavaParseEngine& engine, const std::string& fileName) override
    {
        std::string name = fs::path(fileName).stem().string();
        asked.push_back(name);
        if (name == "Broken")
            return nullptr;
        auto* field = new FieldDecl(Identifier::create(name.c_str(), false), IntType::theInt, fileName, 1);
        return new JavaParseTree(new NodeList(field, nullptr), new ImportDictionary(engine), nullptr);
    }
    std::vector<std::string> asked;
};

// A tree source stands in for the parser, once per file per parse: its trees are looked up and resolved
// as parsed ones, a file it has no tree for fails the parse as a syntax error does, and without a source
// the engine parses again.
TEST(TreebuildEngine, TreeSourceStandsInForTheParser)
{
    TempDir dir("treebuild_engine");
    fs::path a = dir.write("A.java", "class A { }\n");
    fs::path b = dir / "B.java";  // never written: the source makes its tree
    RecordingSink handler;
    CountingResolver resolver;
    FieldTrees source;
    JavaParseEngine engine(handler, resolver);
    engine.appendClassPath(testClassPath().string());
    engine.setTreeSource(&source);
    engine.addFile(a.string());
    engine.addFile(b.string());
    EXPECT_TRUE(engine.parse());
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), source.asked);
    EXPECT_EQ(2, resolver.calls);
    EXPECT_EQ(0, engine.getNumberLinesParsed());
    ASSERT_NE(nullptr, engine.getParseTree(1));
    FindFirst found;
    engine.lookup(Identifier::create("B", false), found);
    EXPECT_EQ(engine.getParseTree(1)->top->getValue(), found.node());

    fs::path broken = dir / "Broken.java";
    engine.addFile(broken.string());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine.parse());
    EXPECT_EQ("Unable to parse \"" + broken.string() + "\"\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ((std::vector<std::string>{"A", "B", "A", "B", "Broken"}), source.asked);
    EXPECT_EQ(2, resolver.calls);
    EXPECT_EQ(nullptr, engine.getParseTree(2));

    JavaParseEngine parsing(handler, resolver);
    parsing.appendClassPath(testClassPath().string());
    parsing.setTreeSource(&source);
    parsing.setTreeSource(nullptr);
    parsing.addFile(a.string());
    EXPECT_TRUE(parsing.parse());
    EXPECT_EQ(5u, source.asked.size());
    EXPECT_LT(0, parsing.getNumberLinesParsed());
    ASSERT_NE(nullptr, parsing.getParseTree(0));
    EXPECT_EQ(NodeCode::LocalClass, parsing.getParseTree(0)->top->getValue()->getCode());
}

TEST(TreebuildEngine, SourcesOnTheClassPathJoinTheRun)
{
    TempDir dir("treebuild_engine");
    dir.write("lib/B.java", "class B { static int f() { return 1; } }\n");
    fs::path a = dir.write("src/A.java", "class A {\n  int x = B.f();\n}\n");
    for (bool classFiles : {false, true}) {
        SCOPED_TRACE(classFiles ? "class files preferred" : "sources");
        if (classFiles)
            dir.write("lib/B.class", "not really a class file");
        RecordingSink handler;
        NoResolution parseOnly;
        JavaParseEngine engine(handler, parseOnly, classFiles);
        engine.appendClassPath(testClassPath().string() + ":" + dir / "lib");
        engine.addFile(a.string());
        EXPECT_TRUE(engine.parse());
        if (!classFiles) {
            ASSERT_EQ(2, engine.getNumberOfFiles());
            EXPECT_EQ(dir / "lib/B.java", engine.getFilename(1));
            EXPECT_NE(nullptr, engine.getParseTree(1));
            // The lexer's line at the end of each file: one past its last newline.
            EXPECT_EQ(4 + 2, engine.getNumberLinesParsed());
        } else {
            EXPECT_EQ(1, engine.getNumberOfFiles());
        }
    }
}

// Parses source alone with the test class path; its last top-level class, null when the parse fails or
// the file has none. The tree lives as long as engine.
LocalClass* parseLastClass(JavaParseEngine& engine, const fs::path& source)
{
    engine.appendClassPath(testClassPath().string());
    engine.addFile(source.string());
    JavaParseTree* tree = engine.parse() ? engine.getParseTree(0) : nullptr;
    LocalClass* cls = nullptr;
    for (NodeList* cell = tree != nullptr ? tree->top : nullptr; cell != nullptr; cell = cell->getNext())
        if (cell->getValue() != nullptr && cell->getValue()->getCode() == NodeCode::LocalClass)
            cls = static_cast<LocalClass*>(cell->getValue());
    return cls;
}

// Doc-comment texts keep the source bytes as they are: bytes above 127, a backslash pair as two
// backslashes, a lone backslash; a NUL byte ends its line's text; CR LF ends a line like LF.
TEST(TreebuildEngine, DocCommentTextBytes)
{
    TempDir dir("treebuild_engine");
    std::string text = "/** Title\xE9 one. a\\\\b \\q x";
    text += '\0';
    text += "y hidden\r\n * caf\xE9 \\\\\\ end */\r\nclass Bytes {\n    /** \\*/\n    int f;\n}\n";
    fs::path source = dir.write("Bytes.java", text);
    RecordingSink handler;
    NoResolution parseOnly;
    JavaParseEngine engine(handler, parseOnly, false);
    LocalClass* cls = parseLastClass(engine, source);
    ASSERT_NE(nullptr, cls);
    DocNode* doc = cls->javadoc();
    ASSERT_NE(nullptr, doc);
    ASSERT_NE(nullptr, doc->getHeader());
    EXPECT_EQ(std::string("Title\xE9 one. a\\\\b \\q x caf\xE9 \\\\\\ end "), doc->getHeader()->text());
    FieldDecl* field = nullptr;
    for (NodeList* cell = cls->getFields(); cell != nullptr; cell = cell->getNext())
        if (cell->getValue() != nullptr && cell->getValue()->getCode() == NodeCode::FieldDecl)
            field = static_cast<FieldDecl*>(cell->getValue());
    ASSERT_NE(nullptr, field);
    ASSERT_NE(nullptr, field->javadoc());
    ASSERT_NE(nullptr, field->javadoc()->getHeader());
    EXPECT_EQ(std::string("\\"), field->javadoc()->getHeader()->text());
}

// Doc-comment lines join with single spaces into the texts of the comment and of each tag, the lines of
// one comment and of the next kept apart.
TEST(TreebuildEngine, DocCommentLinesJoinIntoTheirTexts)
{
    TempDir dir("treebuild_engine");
    fs::path source = dir.write("Documented.java", "/**\n"
                                                   " * First line of the class.\n"
                                                   " *   second line, indented\n"
                                                   " * @author Some One\n"
                                                   " *   and a second author line\n"
                                                   " * @see Other\n"
                                                   " */\n"
                                                   "class Documented {\n"
                                                   "    /** One line. */\n"
                                                   "    int field;\n"
                                                   "    /** Two\n"
                                                   "     * lines */\n"
                                                   "    void f() { }\n"
                                                   "}\n");
    RecordingSink handler;
    NoResolution parseOnly;
    JavaParseEngine engine(handler, parseOnly, false);
    LocalClass* cls = parseLastClass(engine, source);
    ASSERT_NE(nullptr, cls);
    DocNode* doc = cls->javadoc();
    ASSERT_NE(nullptr, doc);
    ASSERT_NE(nullptr, doc->getHeader());
    EXPECT_STREQ("First line of the class. second line, indented", doc->getHeader()->text());
    ASSERT_EQ(2, DocTagList::getLength(doc->getTagList()));
    EXPECT_EQ(std::wstring(L"@author"), doc->getTagList()->getNth(0)->getTagText());
    ASSERT_NE(nullptr, doc->getTagList()->getNth(0)->getComment());
    EXPECT_STREQ("Some One and a second author line", doc->getTagList()->getNth(0)->getComment()->text());
    ASSERT_NE(nullptr, doc->getTagList()->getNth(1)->getComment());
    EXPECT_STREQ("Other", doc->getTagList()->getNth(1)->getComment()->text());
    std::vector<std::string> memberTexts;
    for (NodeList* cell = cls->getFields(); cell != nullptr; cell = cell->getNext()) {
        Node* member = cell->getValue();
        DocNode* memberDoc = nullptr;
        if (member != nullptr && member->getCode() == NodeCode::FieldDecl)
            memberDoc = static_cast<FieldDecl*>(member)->javadoc();
        else if (member != nullptr && member->isA(FunctionDeclMeta))
            memberDoc = static_cast<FunctionDecl*>(member)->javadoc();
        if (memberDoc != nullptr && memberDoc->getHeader() != nullptr)
            memberTexts.push_back(memberDoc->getHeader()->text());
    }
    EXPECT_EQ((std::vector<std::string>{"One line. ", "Two lines "}), memberTexts);
}

// Tags of one word share its text: many tags of a few words and a word too long to share read right, in
// a first run and in a second one after the first released the node arena.
TEST(TreebuildEngine, DocTagWordsReadRightAcrossRuns)
{
    TempDir dir("treebuild_engine");
    const std::string longWord = "@" + std::string(80, 'w');
    const std::vector<std::string> words = {"@param", "@return", "@xslUsage", "@since", longWord, "@"};
    std::string text = "/**\n * Header.\n";
    for (int i = 0; i < 600; ++i)
        text += " * " + words[static_cast<size_t>(i) % words.size()] + " text\n";
    text += " */\nclass Tagged {\n}\n";
    fs::path source = dir.write("Tagged.java", text);
    for (int run = 0; run < 2; ++run) {
        RecordingSink handler;
        NoResolution parseOnly;
        JavaParseEngine engine(handler, parseOnly, false);
        LocalClass* cls = parseLastClass(engine, source);
        ASSERT_NE(nullptr, cls) << run;
        ASSERT_NE(nullptr, cls->javadoc()) << run;
        DocTagList* tags = cls->javadoc()->getTagList();
        ASSERT_EQ(600, DocTagList::getLength(tags)) << run;
        int i = 0;
        for (DocTagList* cell = tags; cell != nullptr; cell = cell->getNext(), ++i) {
            const std::string& word = words[static_cast<size_t>(i) % words.size()];
            std::wstring wide(word.begin(), word.end());
            for (wchar_t& c : wide)
                c = static_cast<unsigned char>(c);
            ASSERT_EQ(wide, cell->getValue()->getTagText()) << run << " tag " << i;
            EXPECT_EQ(DocTagNode::codeOf(word.c_str()), cell->getValue()->getTag()) << i;
        }
        EXPECT_EQ(tags->getNth(0)->getTagText(), tags->getNth(6)->getTagText());
    }
}

}  // namespace

namespace {

// Writes the text of every message posted to it on standard error, so that a child process shows them.
class StderrHandler : public JavaMessageStrategy {
public:
    StderrHandler() : JavaMessageStrategy(&sink_) { }
    void post(Message m, bool, const char*) override
    {
        std::string text;
        m->lookup("message", text);
        std::fprintf(stderr, "%s\n", text.c_str());
    }

private:
    NullStrategy sink_;
};

// Looking for a source when the class path lacks the package java ends the program with status 1.
void searchWithoutJava(const char* classPath)
{
    ::setenv("CLASSPATH", classPath, 1);
    StderrHandler handler;
    NoResolution parseOnly;
    JavaParseEngine engine(handler, parseOnly);
    engine.checkForSource(Identifier::create("Anything", false));
    std::exit(0);
}

TEST(TreebuildEngineDeathTest, MissingJavaPackageEndsTheRun)
{
    TempDir dir("treebuild_engine");
    std::string zip = dir / "lib/classes.zip";
    EXPECT_EXIT(searchWithoutJava(zip.c_str()), testing::ExitedWithCode(1),
                "^Could not find package \"java\" in \"" + zip + "\"\n$");
    EXPECT_EXIT(searchWithoutJava(dir.path().c_str()), testing::ExitedWithCode(1),
                "^Could not find package: java\nPlease find the file \"classes.zip\" in your java distribution "
                "and add it to your CLASSPATH variable\n$");
}

}  // namespace
