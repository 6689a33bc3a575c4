// Resolution does not depend on the order in which classes and files are met. A fixture of tests/resolve
// is split into one file per top-level class, each class at its own lines (the others blanked), and the
// files are resolved together in the fixture's order, in reverse and in the other orders of fileOrders: every
// run gives the fixture's annotated warnings, the same messages file by file, and the same resolved trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ResolveTestRun.h"
#include "ResolveTestSupport.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// The fixtures whose classes reach one another before their bodies are resolved.
const char* const OrderFixtures[] = {
    "FieldTypeBeforeItsClass.java", "FieldTypeBeforeItsClassWrong.java", "OwnFieldBeforeDeclaration.java",
    "FieldNamedLikeType.java",      "NestedArrayCreation.java",          "DollarInNames.java",
};

std::vector<std::string> readLines(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The first line of each top-level declaration: a line met outside every brace that starts a class or
// an interface (the fixtures keep their comments, strings and characters free of braces).
std::vector<size_t> declarationStarts(const std::vector<std::string>& lines)
{
    std::vector<size_t> starts;
    int depth = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        size_t first = line.find_first_not_of(' ');
        bool comment = first != std::string::npos && line.compare(first, 2, "//") == 0;
        bool declares = line.find("class ") != std::string::npos || line.find("interface ") != std::string::npos;
        if (depth == 0 && !comment && declares)
            starts.push_back(i);
        for (char c : line.substr(0, line.find("//")))
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
    }
    return starts;
}

// One file per top-level declaration, named after the fixture with the declaration's number, holding the
// lines before the first declaration and its own; every other line is blank, so lines keep their numbers.
std::vector<fs::path> splitFixture(const fs::path& fixture, const fs::path& dir)
{
    std::vector<std::string> lines = readLines(fixture);
    std::vector<size_t> starts = declarationStarts(lines);
    std::vector<fs::path> files;
    for (size_t k = 0; k < starts.size(); ++k) {
        size_t end = k + 1 < starts.size() ? starts[k + 1] : lines.size();
        fs::path file = dir / (fixture.stem().string() + "_" + std::to_string(k) + ".java");
        std::ofstream out(file);
        for (size_t i = 0; i < lines.size(); ++i)
            out << ((i < starts.front() || (i >= starts[k] && i < end)) ? lines[i] : std::string()) << "\n";
        files.push_back(file);
    }
    return files;
}

struct Outcome {
    std::vector<std::string> messages;         // "file: line: text", the file by its name only, sorted
    std::vector<std::string> lines;            // "line: text", sorted
    std::map<std::string, std::string> trees;  // each file's resolved tree, by file name
};

Outcome resolveTogether(const std::vector<fs::path>& files, const std::string& classPath)
{
    ResolvedFiles run = resolveFiles(files, classPath);
    EXPECT_TRUE(run.parsed);
    Outcome outcome;
    for (size_t i = 0; i < run.units.size(); ++i)
        outcome.trees[fs::path(run.units[i]).filename().string()] = run.trees[i];
    for (const PostedMessage& message : run.messages) {
        outcome.messages.push_back(fs::path(message.file).filename().string() + ": " + message.line + ": " +
                                   message.text);
        outcome.lines.push_back(message.line + ": " + message.text);
    }
    std::sort(outcome.messages.begin(), outcome.messages.end());
    std::sort(outcome.lines.begin(), outcome.lines.end());
    return outcome;
}

std::vector<std::string> annotatedLines(const fs::path& fixture)
{
    std::vector<FixtureAnnotation> annotations;
    EXPECT_TRUE(readFixtureAnnotations(fixture.string(), annotations)) << fixture;
    std::vector<std::string> lines;
    for (const FixtureAnnotation& a : annotations)
        lines.push_back(std::to_string(a.line) + ": " + a.text);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The first line where two texts differ, with a little of each.
std::string firstDifference(const std::string& a, const std::string& b)
{
    size_t at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
    size_t from = a.rfind('\n', at);
    from = from == std::string::npos ? 0 : from + 1;
    return a.substr(from, 200) + "\n-- versus --\n" + b.substr(from, 200);
}

TEST(ResolveOrder, ClassesInFilesOfTheirOwnResolveAlikeInEitherOrder)
{
    bmtest::TempDir folder("resolve_order");
    fs::path root = folder.path();
    for (const char* name : OrderFixtures) {
        SCOPED_TRACE(name);
        fs::path fixture = fs::path(BM_SOURCE_DIR) / "tests" / "resolve" / name;
        fs::path dir = root / fixture.stem();
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::vector<fs::path> files = splitFixture(fixture, dir);
        ASSERT_GE(files.size(), 2u) << "a fixture of several classes is expected";
        std::vector<FileOrder> orders = fileOrders(files);
        Outcome forward = resolveTogether(orders.front().files, jdkClassJar());
        EXPECT_EQ(forward.lines, annotatedLines(fixture));
        for (size_t k = 1; k < orders.size(); ++k) {
            SCOPED_TRACE(orders[k].name);
            Outcome other = resolveTogether(orders[k].files, jdkClassJar());
            EXPECT_EQ(forward.messages, other.messages);
            ASSERT_EQ(forward.trees.size(), other.trees.size());
            for (const auto& [file, tree] : forward.trees)
                if (tree != other.trees[file])
                    ADD_FAILURE() << file << ": trees differ at:\n" << firstDifference(tree, other.trees[file]);
        }
    }
}

// A member class named like a top-level class of its package (and extending it): another unit names
// the top-level class by its simple name or under its package, whichever of the two was parsed first.
TEST(ResolveOrder, MemberClassNamedLikeATopLevelClassOfItsPackage)
{
    bmtest::TempDir folder("resolve_order_member");
    fs::path root = folder.path();
    fs::create_directories(root / "p");
    auto write = [&](const char* name, const char* text) {
        fs::path file = root / "p" / name;
        std::ofstream(file) << text;
        return file;
    };
    std::vector<fs::path> files = {
        write("NsOutputter.java",
              "package p;\npublic class NsOutputter {\n"
              "    protected class NsStack extends p.NsStack {\n    }\n"
              "    int depth(NsStack namespaces) { namespaces.push(\"a\"); return namespaces.size(); }\n}\n"),
        write("NsStack.java", "package p;\nclass NsStack {\n    int size() { return 0; }\n"
                              "    void push(String prefix) { }\n}\n"),
        write("NsUser.java",
              "package p;\npublic class NsUser {\n"
              "    int depth(NsStack namespaces) { namespaces.push(\"b\"); return namespaces.size(); }\n}\n"),
    };
    std::string classPath = jdkClassJar() + ":" + root.string();
    std::vector<FileOrder> orders = fileOrders(files);
    Outcome forward = resolveTogether(orders.front().files, classPath);
    EXPECT_EQ(forward.messages, std::vector<std::string>());
    for (size_t k = 1; k < orders.size(); ++k) {
        SCOPED_TRACE(orders[k].name);
        Outcome other = resolveTogether(orders[k].files, classPath);
        EXPECT_EQ(other.messages, std::vector<std::string>());
        EXPECT_EQ(forward.trees, other.trees);
    }
}

// Two units of one package import a class A of two other packages, p1 and p3, whose sources are found on
// the class path: V imports p3.A by name; U imports p1.A by name and p3 on demand. U's single-type import
// shadows the on-demand one also when V, read first, has made p3's A known to its package before U's
// imports are read. The bindings expected are javac's.
TEST(ResolveOrder, SingleTypeImportShadowsWhatAnotherUnitImported)
{
    bmtest::TempDir folder("resolve_order_import");
    fs::path root = folder.path();
    auto write = [&](const char* name, const char* text) {
        fs::path file = root / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    };
    write("p1/A.java", "package p1;\npublic class A {\n    public A() { }\n"
                       "    public static int who() { return 1; }\n}\n");
    write("p3/A.java", "package p3;\npublic class A {\n    int size;\n    public A() { }\n"
                       "    public static int who() { return 3; }\n}\n");
    std::vector<fs::path> files = {
        write("u/V.java", "package u;\nimport p3.A;\nclass V {\n    Object make() { return new A(); }\n}\n"),
        write("u/U.java", "package u;\nimport p1.A;\nimport p3.*;\nclass U {\n"
                          "    Object make() { return new A(); }\n    int f() { return A.who(); }\n}\n"),
    };
    // Each binding as "unit line kind name target", the folder left out of the paths; the type names too (the
    // return type Object and the class after new).
    const std::vector<std::string> javac = {
        "u/U.java 5 new <new> src p1/A.java:3 A.<init>", "u/U.java 5 type A type p1.A",
        "u/U.java 5 type Object type java.lang.Object",  "u/U.java 6 call who src p1/A.java:4 A.who",
        "u/V.java 4 new <new> src p3/A.java:4 A.<init>", "u/V.java 4 type A type p3.A",
        "u/V.java 4 type Object type java.lang.Object",
    };
    std::string prefix = root.string() + "/";
    std::vector<FileOrder> orders = fileOrders(files);
    ASSERT_EQ(orders.size(), 2u);
    for (const FileOrder& order : orders) {
        SCOPED_TRACE(order.name);
        ResolvedFiles run = resolveFiles(order.files, jdkClassJar() + ":" + root.string());
        EXPECT_TRUE(run.parsed);
        std::vector<std::string> bindings;
        for (const std::string& list : run.bindings) {
            std::istringstream lines(list);
            for (std::string line; std::getline(lines, line);) {
                for (size_t at; (at = line.find(prefix)) != std::string::npos;)
                    line.erase(at, prefix.size());
                std::replace(line.begin(), line.end(), '\t', ' ');
                bindings.push_back(line);
            }
        }
        std::sort(bindings.begin(), bindings.end());
        EXPECT_EQ(bindings, javac);
        std::vector<std::string> messages;
        for (const PostedMessage& message : run.messages)
            messages.push_back(message.line + ": " + message.text);
        EXPECT_EQ(messages, std::vector<std::string>());
    }
}

// The split itself: each declaration in a file of its own, at its own lines.
TEST(ResolveOrder, FixtureSplitKeepsEachClassAtItsLines)
{
    bmtest::TempDir folder("resolve_order_split");
    fs::path dir = folder.path();
    fs::path fixture = dir / "Two.java";
    std::ofstream(fixture)
        << "// two classes\nclass A {\n    int a() { return 1; }\n}\n\n// the second\ninterface B {\n}\n";
    std::vector<fs::path> files = splitFixture(fixture, dir);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(readLines(files[0]), (std::vector<std::string>{"// two classes", "class A {", "    int a() { return 1; }",
                                                             "}", "", "// the second", "", ""}));
    EXPECT_EQ(readLines(files[1]),
              (std::vector<std::string>{"// two classes", "", "", "", "", "", "interface B {", "}"}));
}

// The orders a file set is checked in: each a different permutation of the files, forward and reversed
// first, every order of up to four files and six of more, and the same on every run.
TEST(ResolveOrder, FileOrdersAreDistinctPermutations)
{
    struct Case {
        size_t files;
        size_t orders;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 6}, {4, 24}, {5, 6}, {9, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        std::vector<fs::path> files;
        for (size_t i = 0; i < c.files; ++i)
            files.push_back("p/F" + std::to_string(i) + ".java");
        std::vector<FileOrder> orders = fileOrders(files);
        ASSERT_EQ(orders.size(), c.orders);
        EXPECT_EQ(orders[0].files, files);
        if (c.files > 1) {
            EXPECT_EQ(orders[1].files, std::vector<fs::path>(files.rbegin(), files.rend()));
        }
        for (size_t k = 0; k < orders.size(); ++k) {
            std::vector<fs::path> sorted = orders[k].files;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, files) << orders[k].name;
            for (size_t j = 0; j < k; ++j)
                EXPECT_NE(orders[j].files, orders[k].files) << orders[j].name << " and " << orders[k].name;
        }
        std::vector<FileOrder> again = fileOrders(files);
        for (size_t k = 0; k < orders.size(); ++k)
            EXPECT_EQ(again[k].files, orders[k].files) << orders[k].name;
    }
}

}  // namespace
