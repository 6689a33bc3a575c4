// Golden-text tests of tree building: each Java file under tests/treebuild/cases is parsed by a parse
// engine (class path tests/treebuild/classpath) and the messages, the result and the dumped trees of every
// parsed unit are compared with the .tree file beside it; also lists thousands of elements long. A new case
// is a new Java file; run with BM_UPDATE_GOLDEN=1 to write the expected texts after checking them by eye.
// A fixture's first lines may hold "//! warnings" (parser warnings on) or "//! nojavadoc".
#include "JavaParseEngine.h"
#include "JavaParser.h"
#include "NodeList.h"
#include "ParserTestSink.h"
#include "TempDir.h"
#include "TreeDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path casesDir() { return fs::path(BM_SOURCE_DIR) / "tests" / "treebuild" / "cases"; }

// The text a case produces: the parse result, every message, then each unit's tree.
std::string runCase(const fs::path& source)
{
    std::string text = readFile(source);
    RecordingSink handler;
    std::string output;
    {
        NoResolution parseOnly;  // the trees as the parser built them
        JavaParseEngine engine(handler, parseOnly, false);
        engine.parserWarnings(text.find("//! warnings") != std::string::npos);
        engine.doJavaDoc(text.find("//! nojavadoc") == std::string::npos);
        engine.appendClassPath((fs::path(BM_SOURCE_DIR) / "tests" / "treebuild" / "classpath").string());
        engine.addFile(source.string());
        testing::internal::CaptureStderr();
        bool parsed = engine.parse();
        std::string errors = testing::internal::GetCapturedStderr();
        output += std::string("parse: ") + (parsed ? "true" : "false") + "\n";
        for (const std::string& message : parserMessageList(handler))
            output += "message " + message + "\n";
        if (!errors.empty()) {
            // File names are absolute; keep their last component only.
            std::istringstream lines(errors);
            std::string line;
            while (std::getline(lines, line)) {
                size_t slash = line.rfind('/');
                output +=
                    "stderr " +
                    (slash == std::string::npos ? line : line.substr(0, line.find('"') + 1) + line.substr(slash + 1)) +
                    "\n";
            }
        }
        for (int i = 0; i < engine.getNumberOfFiles(); ++i) {
            output += "== " + fs::path(engine.getFilename(i)).filename().string() + "\n";
            JavaParseTree* tree = engine.getParseTree(i);
            if (tree == nullptr)
                output += "(no tree)\n";
            else if (tree->top == nullptr)
                output += "(empty)\n";
            else
                output += dumpTree(tree->top);
        }
    }
    return output;
}

// The first line where the texts differ, with its number, for a readable failure.
std::string firstDifference(const std::string& expected, const std::string& actual)
{
    std::istringstream a(expected), b(actual);
    std::string lineA, lineB;
    for (int number = 1;; ++number) {
        bool moreA = static_cast<bool>(std::getline(a, lineA));
        bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB)
            return "";
        if (!moreA || !moreB || lineA != lineB)
            return "first difference at line " + std::to_string(number) +
                   ":\n  expected: " + (moreA ? lineA : "<end>") + "\n  actual:   " + (moreB ? lineB : "<end>");
    }
}

TEST(TreebuildGolden, EveryCaseMatchesItsTree)
{
    std::vector<fs::path> cases;
    for (const auto& entry : fs::directory_iterator(casesDir()))
        if (entry.path().extension() == ".java")
            cases.push_back(entry.path());
    std::sort(cases.begin(), cases.end());
    ASSERT_FALSE(cases.empty());
    bool update = std::getenv("BM_UPDATE_GOLDEN") != nullptr;
    for (const fs::path& source : cases) {
        SCOPED_TRACE(source.filename().string());
        std::string actual = runCase(source);
        fs::path expectedPath = source;
        expectedPath.replace_extension(".tree");
        if (update) {
            std::ofstream(expectedPath, std::ios::binary) << actual;
            continue;
        }
        ASSERT_TRUE(fs::exists(expectedPath)) << "no expected tree; actual:\n" << actual;
        std::string expected = readFile(expectedPath);
        EXPECT_EQ(expected, actual) << firstDifference(expected, actual);
    }
}

}  // namespace

namespace {

// Every prefix of every case (cut at many points) and every case with one token's bytes dropped: the
// actions meet half-built declarations, abandoned names and syntax errors, and must not fail.
TEST(TreebuildRobustness, CutAndDamagedSourcesNeverBreakTheBuilder)
{
    for (const auto& entry : fs::directory_iterator(casesDir())) {
        if (entry.path().extension() != ".java")
            continue;
        std::string text = readFile(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        for (size_t cut = 0; cut < text.size(); cut += 3) {
            for (int variant = 0; variant < 2; ++variant) {
                std::string source = variant == 0 ? text.substr(0, cut) : text.substr(0, cut) + text.substr(cut + 1);
                RecordingSink handler;
                JavaParser parser(handler, JavaParserSettings{variant == 1, true});
                std::istringstream in(source);
                parser.parse(in);
            }
        }
        // The same with the class path, every few cuts: names now meet packages and source searches.
        RecordingSink handler;
        NoResolution parseOnly;
        JavaParseEngine engine(handler, parseOnly, false);
        engine.parserWarnings(true);
        engine.appendClassPath((fs::path(BM_SOURCE_DIR) / "tests" / "treebuild" / "classpath").string());
        engine.parse();  // hands the class path over; no file is listed
        for (size_t cut = 0; cut < text.size(); cut += 11) {
            JavaParser parser(engine);
            std::istringstream in(text.substr(0, cut) + text.substr(std::min(text.size(), cut + 2)));
            parser.parse(in);
        }
    }
}

}  // namespace

namespace {

// The numbers n of the names prefix+n in text, in the order they stand (a name is cut off by anything but
// a letter or digit on either side).
std::vector<int> numberedNames(const std::string& text, const std::string& prefix)
{
    std::vector<int> numbers;
    auto identifier = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        size_t end = at + prefix.size();
        if ((at > 0 && identifier(text[at - 1])) || end >= text.size() || !std::isdigit(text[end]))
            continue;
        int number = 0;
        for (; end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])); ++end)
            number = number * 10 + (text[end] - '0');
        if (end < text.size() && identifier(text[end]))
            continue;
        numbers.push_back(number);
    }
    return numbers;
}

// Every list the parser grows one element at a time, thousands of elements long: each element in its
// tree once, in source order (the lists are linked behind a remembered last cell, not walked to).
TEST(TreebuildLongLists, EveryElementInSourceOrder)
{
    const int count = 2000;
    struct Row {
        const char* prefix;
        std::function<std::string(int)> element;
        const char* before;
        const char* separator;
        const char* after;
    } rows[] = {
        {"st", [](int i) { return "int st" + std::to_string(i) + " = 0;"; }, "class S { void m() {", "\n", "} }"},
        {"fi", [](int i) { return "int fi" + std::to_string(i) + ";"; }, "class S {", "\n", "}"},
        {"de", [](int i) { return "de" + std::to_string(i); }, "class S { int ", ", ", "; }"},
        {"gr", [](int i) { return "case " + std::to_string(i) + ": int gr" + std::to_string(i) + " = 0;"; },
         "class S { void m(int x) { switch (x) {", "\n", "} } }"},
        {"ar", [](int i) { return "\"ar" + std::to_string(i) + "\""; }, "class S { void m() { m(", ", ", "); } }"},
        {"in", [](int i) { return "\"in" + std::to_string(i) + "\""; }, "class S { String[] a = {", ", ", "}; }"},
        {"th", [](int i) { return "Th" + std::to_string(i); }, "class S { void m() throws ", ", ", " { } }"},
        {"ca", [](int i) { return "catch (Ca" + std::to_string(i) + " e) { }"; }, "class S { void m() { try { }", "\n",
         " } }"},
    };
    for (const Row& row : rows) {
        std::string source = row.before;
        for (int i = 0; i < count; ++i)
            source += (i ? row.separator : "") + row.element(i);
        source += row.after;
        source += "\n";
        std::string name = row.prefix;
        if (name == "th" || name == "ca")
            name = std::string(1, static_cast<char>(std::toupper(name[0]))) + name[1];
        SCOPED_TRACE(name);
        bmtest::TempDir dir("treebuild_long_");
        std::string path = dir.write("S.java", source);
        RecordingSink handler;
        NoResolution parseOnly;
        JavaParseEngine engine(handler, parseOnly, false);
        engine.appendClassPath((fs::path(BM_SOURCE_DIR) / "tests" / "treebuild" / "classpath").string());
        engine.addFile(path);
        testing::internal::CaptureStderr();
        bool parsed = engine.parse();
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(parsed);
        JavaParseTree* tree = engine.getParseTree(0);
        ASSERT_TRUE(tree != nullptr && tree->top != nullptr);
        std::vector<int> expected(count);
        for (int i = 0; i < count; ++i)
            expected[static_cast<size_t>(i)] = i;
        EXPECT_EQ(numberedNames(dumpTree(tree->top), name), expected);
    }
}

}  // namespace
