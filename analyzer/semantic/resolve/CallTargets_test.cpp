// The declaration a call is bound to where an interface inherits a method along several paths: each case's
// expected bindings are javac's (the comparison of tests/bindings found them), checked in the resolved tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResolveTestRun.h"
#include "ResolveTestSupport.h"
#include "TempDir.h"

namespace {

// Resolves small sets of Java sources together and checks which declarations their calls are bound
// to. Each case's files are written to a temporary folder; the resolved tree of the last one is
// then searched for declaration texts, whose counts must match exactly. A call bound to another
// declaration thus shows up as a missing or an extra text.
struct Source {
    const char* name;
    const char* text;
};

struct Case {
    const char* title;
    std::vector<Source> sources;  // the last one is checked
    // Each text must occur in the checked file's resolved tree exactly this often.
    std::vector<std::pair<const char*, int>> occurrences;
};

// Matches are counted without overlap, as the search resumes behind the whole match: "aa" occurs
// once in "aaa". The part must not be empty, or the search would never advance.
int count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

TEST(CallTargets, InterfaceMethodsInheritedAlongSeveralPaths)
{
    const std::vector<Case> cases = {
        {"an interface that declares a method of Object again keeps it as its own member; one that inherits the "
         "declaration has Object's too, and calls Object's, the method with a body",
         {{"p/Coll.java", "package p;\npublic interface Coll {\n    boolean equals(Object o);\n}\n"},
          {"p/Bag.java", "package p;\npublic interface Bag extends Coll {\n}\n"},
          {"p/U.java", "package p;\n"
                       "class U {\n"
                       "    boolean own(Coll c) { return c.equals(c); }\n"
                       "    boolean inherited(Bag b) { return b.equals(b); }\n"
                       "    int hash(Bag b) { return b.hashCode(); }\n"
                       "}\n"}},
         {{"NamedFunctionDecl equals @3 in=Coll", 1},
          {"NamedFunctionDecl equals @-1", 1},
          {"NamedFunctionDecl hashCode @-1", 1}}},
        {"the declaration that overrides the other is called, whichever path the lookup meets first",
         {{"p/Top.java", "package p;\npublic interface Top {\n    Object value();\n}\n"},
          {"p/Below.java", "package p;\npublic interface Below extends Top {\n    String value();\n}\n"},
          {"p/Both.java", "package p;\npublic interface Both extends Top, Below {\n}\n"},
          {"p/U.java", "package p;\nclass U {\n    Object use(Both b) { return b.value(); }\n}\n"}},
         {{"NamedFunctionDecl value @3 in=Below", 1}, {"NamedFunctionDecl value @3 in=Top", 0}}},
        {"a private overload is no candidate outside its outermost class",
         {{"p/Util.java", "package p;\n"
                          "public class Util {\n"
                          "    public static Object index(Object o, int i) { return o; }\n"
                          "    private static Object index(java.util.Iterator it, int i) { return it; }\n"
                          "    static class In { Object f(java.util.Iterator it) { return index(it, 1); } }\n"
                          "}\n"},
          {"p/U.java",
           "package p;\nclass U {\n    Object use(java.util.Iterator it) { return Util.index(it, 0); }\n}\n"}},
         {{"NamedFunctionDecl index @3 in=Util", 1}, {"NamedFunctionDecl index @4 in=Util", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Made anew for each case, because the cases share package p and the name p/U.java, and
        // the folder is also on the class path.
        bmtest::TempDir folder("resolve_call_targets");
        std::vector<std::filesystem::path> files;
        for (const Source& source : c.sources)
            files.push_back(folder.write(source.name, source.text));
        ResolvedFiles run = resolveFiles(files, jdkClassJar() + ":" + folder.path());
        EXPECT_TRUE(run.parsed);
        for (const PostedMessage& message : run.messages)
            ADD_FAILURE() << message.file << ":" << message.line << ": " << message.text;
        std::string tree;
        // The checked unit is found by its path, so the test doesn't depend on the order of the
        // units in the result.
        for (size_t i = 0; i < run.units.size(); ++i)
            if (run.units[i] == files.back().string())
                tree = run.trees[i];
        // Without a tree, an expected count of 0 would pass unnoticed. A failure here leaves the
        // whole test, so later cases don't run.
        ASSERT_FALSE(tree.empty());
        for (const auto& [text, expected] : c.occurrences)
            EXPECT_EQ(count(tree, text), expected) << text << "\n" << tree;
    }
}

}  // namespace
