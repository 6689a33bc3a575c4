// Fixture runner of the resolution pass: every Java file under tests/resolve, and every folder there holding
// a small source tree of several files (packages p, a, ...), is parsed and resolved by a parse engine with
// parser warnings on and the JDK's java.lang, java.util and java.io class files on the class path; a
// folder is a source root on the class path as well, and so is its jar/ folder where it has one. The resolver warnings must be exactly those
// annotated in the files: a line expecting a warning carries "// expect: <text>" (several may follow one
// another; "\n" and "\t" stand for a line break and a tab in the text); "// expect unlocated: <text>"
// expects the text at line -1, where warnings raised outside every statement and declaration are located
// (the headers of top-level classes). A line may also carry "// binds: <text>": the resolved dump of what
// that line declares or states must hold a line containing the text (for a call, the method it is bound to,
// as "FunctionDecl scan @12 in=E"), which shows the binding itself, not only the absence of warnings. A
// folder's files are resolved in several orders (as found, reversed, then every other order of up to four
// files, four fixed shuffles of more): the warnings and each file's resolved tree must not depend on the
// order in which the files are given.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <pthread.h>
#include <unistd.h>

#include "JavaParseEngine.h"
#include "ResolveTestRun.h"
#include "ResolveTestSupport.h"
#include "ResolveVisitor.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// One expected or posted warning. The file is the path below a folder fixture's root; empty for a
// single-file fixture and for warnings at line -1 (which have no file of their own).
struct Located {
    std::string file;
    int line;
    std::string text;
};

// Unlocated warnings first, ordered by text (each unit's resolution meets them in its own order); then by
// file and line, the warnings of one line in the order they were raised (annotation order).
std::vector<std::string> canonical(std::vector<Located> warnings)
{
    std::stable_sort(warnings.begin(), warnings.end(), [](const Located& a, const Located& b) {
        if ((a.line < 0) != (b.line < 0))
            return a.line < 0;
        if (a.line < 0)
            return a.text < b.text;
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    std::vector<std::string> out;
    for (const Located& w : warnings)
        out.push_back((w.file.empty() || w.line < 0 ? std::string() : w.file + ":") + std::to_string(w.line) + ": " +
                      w.text);
    return out;
}

// A fixture: one Java file, or a folder whose Java files (below it, at any depth) form one source tree.
struct Fixture {
    fs::path root;                // the folder; empty for a single file
    std::vector<fs::path> files;  // in path order
};

std::string relativeName(const Fixture& fixture, const fs::path& file)
{
    return fixture.root.empty() ? std::string() : file.lexically_relative(fixture.root).generic_string();
}

std::vector<std::string> expectations(const Fixture& fixture)
{
    std::vector<Located> expected;
    for (const fs::path& file : fixture.files) {
        std::vector<FixtureAnnotation> annotations;
        if (!readFixtureAnnotations(file.string(), annotations))
            ADD_FAILURE() << "cannot read " << file.string();
        for (const FixtureAnnotation& a : annotations)
            expected.push_back({a.line < 0 ? std::string() : relativeName(fixture, file), a.line, a.text});
    }
    return canonical(expected);
}

std::vector<Fixture> fixtures()
{
    std::vector<Fixture> found;
    for (const auto& entry : fs::directory_iterator(fs::path(BM_SOURCE_DIR) / "tests" / "resolve")) {
        if (entry.is_directory()) {
            Fixture folder{entry.path(), {}};
            for (const auto& inner : fs::recursive_directory_iterator(entry.path()))
                if (inner.is_regular_file() && inner.path().extension() == ".java")
                    folder.files.push_back(inner.path());
            std::sort(folder.files.begin(), folder.files.end());
            if (folder.files.empty())
                ADD_FAILURE() << "no Java file in " << entry.path().string();
            else
                found.push_back(std::move(folder));
        } else if (entry.path().extension() == ".java") {
            found.push_back(Fixture{fs::path(), {entry.path()}});
        }
    }
    std::sort(found.begin(), found.end(), [](const Fixture& a, const Fixture& b) {
        return (a.root.empty() ? a.files.front() : a.root) < (b.root.empty() ? b.files.front() : b.root);
    });
    return found;
}

// What resolving a fixture's files in one order gave: the warnings and each file's resolved tree.
struct Outcome {
    bool parsed = false;
    std::vector<std::string> warnings;
    std::map<std::string, std::string> trees;
};

Outcome resolveInOrder(const Fixture& fixture, const std::vector<fs::path>& files)
{
    std::string classPath = jdkClassJar();
    if (!fixture.root.empty())
        classPath += ":" + fixture.root.string();
    // A folder's jar/ holds the sources that the class-path tests compile into class files: here they are
    // sources of their own root.
    if (!fixture.root.empty() && fs::is_directory(fixture.root / "jar"))
        classPath += ":" + (fixture.root / "jar").string();
    ResolvedFiles run = resolveFiles(files, classPath);
    Outcome outcome;
    outcome.parsed = run.parsed;
    for (size_t i = 0; i < run.units.size(); ++i)
        if (!run.trees[i].empty())
            outcome.trees[run.units[i]] = run.trees[i];
    std::vector<Located> posted;
    std::string rootPrefix = fixture.root.empty() ? std::string() : fixture.root.string() + "/";
    for (const PostedMessage& message : run.messages) {
        if (message.kind != "JavaResolverMessage") {
            ADD_FAILURE() << "not a resolver message: " << message.line << ": " << message.text;
            continue;
        }
        int line = std::stoi(message.line);
        std::string file = message.file;
        if (!rootPrefix.empty() && file.compare(0, rootPrefix.size(), rootPrefix) == 0)
            file = file.substr(rootPrefix.size());
        else if (fixture.root.empty() && line >= 0)
            file.clear();  // a single file's warnings are written without its name
        posted.push_back({file, line, message.text});
    }
    outcome.warnings = canonical(posted);
    return outcome;
}

// Every "// binds:" annotation of the fixture's files is found among the dump lines of its source line.
void checkBindings(const Fixture& fixture, const Outcome& outcome)
{
    for (const fs::path& file : fixture.files) {
        std::vector<FixtureAnnotation> bindings;
        if (!readBindingAnnotations(file.string(), bindings) || bindings.empty())
            continue;
        auto tree = outcome.trees.find(file.string());
        if (tree == outcome.trees.end()) {
            ADD_FAILURE() << file.string() << " has binding annotations but no resolved tree";
            continue;
        }
        std::map<int, std::vector<std::string>> bySource = dumpLinesBySourceLine(tree->second);
        for (const FixtureAnnotation& binding : bindings) {
            const std::vector<std::string>& lines = bySource[binding.line];
            bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.find(binding.text) != std::string::npos;
            });
            std::string shown;
            for (const std::string& line : lines)
                shown += "\n    " + line;
            EXPECT_TRUE(found) << file.filename().string() << ":" << binding.line << ": no dump line holds \""
                               << binding.text << "\"; the line's dump:" << shown;
        }
    }
}

TEST(ResolveFixtures, EveryWarningIsAnnotated)
{
    std::vector<Fixture> all = fixtures();
    ASSERT_FALSE(all.empty());
    for (const Fixture& fixture : all) {
        SCOPED_TRACE((fixture.root.empty() ? fixture.files.front() : fixture.root).filename().string());
        Outcome forward = resolveInOrder(fixture, fixture.files);
        EXPECT_TRUE(forward.parsed);
        EXPECT_EQ(forward.warnings, expectations(fixture));
        checkBindings(fixture, forward);
        std::vector<FileOrder> orders = fileOrders(fixture.files);
        for (size_t k = 1; k < orders.size(); ++k) {
            SCOPED_TRACE(orders[k].name);
            Outcome other = resolveInOrder(fixture, orders[k].files);
            EXPECT_TRUE(other.parsed);
            EXPECT_EQ(other.warnings, forward.warnings) << "the warnings depend on the order of the files";
            EXPECT_EQ(other.trees.size(), forward.trees.size());
            for (const auto& [file, tree] : forward.trees) {
                auto found = other.trees.find(file);
                if (found == other.trees.end())
                    ADD_FAILURE() << file << " has no tree when the files come in this order";
                else
                    EXPECT_EQ(found->second, tree) << file << ": the resolved tree depends on the order of the files";
            }
        }
    }
}

// A binding annotation names what the line's dump must hold: line 4's call is bound to depth, not to other,
// and the check says so (once: line 5's annotation holds).
TEST(ResolveFixtures, BindingAnnotationsCanFail)
{
    bmtest::TempDir folder("resolve_binds");
    fs::path file = fs::path(folder.path()) / "Binds.java";
    {
        std::ofstream out(file);
        out << "class Binds {\n"
               "    int depth() { return 0; }\n"
               "    int other() { return 1; }\n"
               "    int use() { return depth(); } // binds: NamedFunctionDecl other @3 in=Binds\n"
               "    int next() { return other(); } // binds: NamedFunctionDecl other @3 in=Binds\n"
               "}\n";
    }
    Fixture fixture{fs::path(), {file}};
    Outcome outcome = resolveInOrder(fixture, fixture.files);
    ASSERT_TRUE(outcome.parsed);
    ASSERT_EQ(outcome.trees.count(file.string()), 1u);
    std::map<int, std::vector<std::string>> bySource = dumpLinesBySourceLine(outcome.trees[file.string()]);
    auto holds = [&](int line, const std::string& text) {
        return std::any_of(bySource[line].begin(), bySource[line].end(),
                           [&](const std::string& dumped) { return dumped.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(holds(4, "NamedFunctionDecl depth @2 in=Binds"));
    EXPECT_TRUE(holds(5, "NamedFunctionDecl other @3 in=Binds"));
    EXPECT_NONFATAL_FAILURE(checkBindings(fixture, outcome), "Binds.java:4: no dump line holds");
}

// Runs work on a thread with a stack of 1 GiB (reserved, touched only as deep as the work goes).
void runOnLargeStack(const std::function<void()>& work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, size_t{1} << 30);
    pthread_t thread;
    auto body = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Classes nested thousands deep look names up through every enclosing class; they resolve (in time for
// the test's timeout), and the innermost class's warnings come out as for a shallow one.
TEST(ResolveFixtures, DeeplyNestedClassesResolve)
{
    constexpr int Depth = 4000;
    bmtest::TempDir folder("resolve_nested");
    fs::path dir = folder.path();
    fs::path file = dir / "Nest0.java";
    {
        std::ofstream out(file);
        out << "public class Nest0 {\n";
        for (int i = 1; i < Depth; ++i)
            out << "class Nest" << i << " {\n";
        out << "Object value; String text() { return value.toString(); } void broken() { value.missing(); }\n";
        out << std::string(Depth, '}') << "\n";
    }
    RecordingSink sink;
    bool parsed = false;
    // The parse and the resolution recurse once per class, as the program does on its large stack.
    runOnLargeStack([&] {
        JavaMessageStrategy channel(&sink);
        CompilationUnitResolver resolution;
        JavaParseEngine engine(channel, resolution, false);
        engine.parserWarnings(true);
        engine.appendClassPath(jdkClassJar());
        engine.addFile(file.string());
        parsed = engine.parse();
    });
    EXPECT_TRUE(parsed);
    std::string line = std::to_string(Depth + 1);
    std::vector<std::string> expected = {line + ": Unable to resolve function missing",
                                         line + ": CallExpr with bad lhs",
                                         line + ": resolveOverloading: unable to identify call"};
    EXPECT_EQ(sink.linesAndTexts(), expected);
}

}  // namespace
