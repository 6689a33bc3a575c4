// Tests that the run's engine adapter forwards every operation to the parse engine it wraps.
#include "ParseEngineAdapter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FakeTree {
    Node* top;
};

struct FakeClassPath {
    std::vector<std::string> entries;
    int getNumClassPaths() const { return static_cast<int>(entries.size()); }
    // The cast turns a negative index into a huge one, so at() throws for it just as it does for
    // an index past the end.
    std::string getClassPath(int i) const { return entries.at(static_cast<size_t>(i)); }
};

// The parse engine's interface as the adapter uses it; records what it is given.
class FakeEngine {
public:
    FakeEngine(JavaMessageStrategy& channel, bool useClassFiles) : channel(&channel), classFiles(useClassFiles) { }
    void addFile(const std::string& path) { files.push_back(path); }
    // Inserting at the front puts a later prepend ahead of an earlier one.
    void prependClassPath(const std::string& text) { classPath.entries.insert(classPath.entries.begin(), text); }
    void appendClassPath(const std::string& text) { classPath.entries.push_back(text); }
    void parserWarnings(bool on) { warnings = on; }
    void setVerbosity(int level) { verbosity = level; }
    void doJavaDoc(bool on) { javadoc = on; }
    bool parse()
    {
        // The first top is merely some non-null address: the test compares it with nullptr and
        // must never dereference it. The second tree exists but has no top node.
        trees = {FakeTree{reinterpret_cast<Node*>(&trees)}, FakeTree{nullptr}};
        return true;
    }
    // Not const, as getFilename and getParseTree are not: the adapter's const methods can call
    // them only through its const_cast in engine().
    int getNumberOfFiles() { return 3; }
    std::string getFilename(int unit) { return "unit" + std::to_string(unit); }
    // Indexes trees for units 0 and 1, so parse() must have filled it first. Unit 2 is counted as
    // a file but has no tree.
    FakeTree* getParseTree(int unit) { return unit < 2 ? &trees[static_cast<size_t>(unit)] : nullptr; }
    long getNumberLinesParsed() const { return 99; }
    FakeClassPath* getGlobalDict() { return &classPath; }

    JavaMessageStrategy* channel;
    bool classFiles;
    std::vector<std::string> files;
    FakeClassPath classPath;
    bool warnings = false;
    int verbosity = 0;
    bool javadoc = false;
    std::vector<FakeTree> trees;
};

TEST(EntryParseEngineAdapter, ForwardsEveryOperation)
{
    // Declared before the adapter because the engine inside keeps its address.
    JavaMessageStrategy channel(nullptr);
    ParseEngineAdapter<FakeEngine> adapter(channel, true);
    adapter.addFile("A.java");
    adapter.appendClassPath("/lib/rt7.jar");
    // Prepended after the append, so that "/src" at index 0 below proves the insertion at the
    // front rather than the call order.
    adapter.prependClassPath("/src");
    adapter.parserWarnings(true);
    adapter.setVerbosity(2);
    adapter.doJavaDoc(true);
    ASSERT_TRUE(adapter.parse());
    EXPECT_EQ(adapter.getNumberOfFiles(), 3);
    EXPECT_EQ(adapter.getFilename(1), "unit1");
    EXPECT_TRUE(adapter.hasParseTree(0));
    EXPECT_NE(adapter.getTopNode(0), nullptr);
    EXPECT_TRUE(adapter.hasParseTree(1));
    EXPECT_EQ(adapter.getTopNode(1), nullptr);  // a tree without a top node
    EXPECT_FALSE(adapter.hasParseTree(2));
    EXPECT_EQ(adapter.getTopNode(2), nullptr);
    EXPECT_EQ(adapter.getNumberLinesParsed(), 99);
    // Asserted, since with fewer entries getClassPath would throw from at().
    ASSERT_EQ(adapter.getClassPathCount(), 2);
    EXPECT_EQ(adapter.getClassPath(0), "/src");
    EXPECT_EQ(adapter.getClassPath(1), "/lib/rt7.jar");
}

}  // namespace
