// Tests of the run's engine over the real parse engine: the units in order with their trees (an empty
// file's tree has no top node), the lines and declarations counted, the class path as the run sees it,
// and the resolution pass run over every tree.
#include "RunEngine.h"

#include "ParserTestSink.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(EntryRunEngine, ParsesAndResolvesEveryListedFile)
{
    bmtest::TempDir dir("bm-run-engine-");
    std::string a = dir.write("src/A.java", "class A {\n    void f() { missing(); }\n}\n");
    std::string empty = dir.write("src/Empty.java", "// nothing\n");
    std::string classPath = (std::filesystem::path(BM_SOURCE_DIR) / "tests/treebuild/classpath").string();
    RecordingSink channel;
    std::unique_ptr<RunEngine> engine = createRunEngine(channel, false);
    engine->addFile(a);
    engine->addFile(empty);
    engine->addFile(dir / "src/./A.java");
    engine->appendClassPath(classPath);
    engine->prependClassPath(dir / "lib/");
    engine->parserWarnings(true);
    EXPECT_EQ(engine->getClassPathCount(), 0);  // handed to the class path by parse()

    ASSERT_TRUE(engine->parse());
    ASSERT_EQ(engine->getNumberOfFiles(), 2);
    EXPECT_EQ(engine->getFilename(0), a);
    EXPECT_EQ(engine->getFilename(1), empty);
    EXPECT_TRUE(engine->hasParseTree(0));
    EXPECT_NE(engine->getTopNode(0), nullptr);
    EXPECT_TRUE(engine->hasParseTree(1));
    EXPECT_EQ(engine->getTopNode(1), nullptr);  // a tree without a top node
    EXPECT_EQ(engine->getNumberLinesParsed(), 4 + 2);
    DeclarationCounts counts;
    engine->countDeclarations(0, counts);
    engine->countDeclarations(1, counts);
    EXPECT_EQ(counts.classes, 1);
    EXPECT_EQ(counts.methods, 1);
    ASSERT_EQ(engine->getClassPathCount(), 2);
    EXPECT_EQ(engine->getClassPath(0), dir / "lib");
    EXPECT_EQ(engine->getClassPath(1), classPath);
    // The resolution pass ran: it finds that the called method does not exist (and, the test class path
    // having no class files, that Object does not either).
    EXPECT_EQ(parserMessageList(channel),
              (std::vector<std::string>{"-1: warning: Unable to resolve class or interface \"Object\"",
                                        "-1: warning: Bad parent for class A",
                                        "2: warning: Unable to resolve function \"missing\"",
                                        "2: warning: Left hand side of call expression is bad"}));
}

}  // namespace
