// Fixture runner of the resolution pass: every Java file under tests/resolve is parsed and resolved by a
// parse engine with parser warnings on and the JDK's java.lang, java.util and java.io class files on the
// class path. The resolver warnings must be exactly those annotated in the file: a line expecting a
// warning carries "// expect: <text>" (several may follow one another; "\n" and "\t" stand for a line
// break and a tab in the text); "// expect unlocated: <text>" expects the text at line -1, where warnings
// raised outside every statement and declaration are located (the headers of top-level classes).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <pthread.h>
#include <unistd.h>

#include "JavaParseEngine.h"
#include "ResolveTestSupport.h"
#include "ResolveVisitor.h"

namespace fs = std::filesystem;

namespace {

// "line: text" for every annotation of the file, the unlocated ones (line -1) first, then in line order.
std::vector<std::string> expectations(const fs::path& file)
{
    std::vector<FixtureAnnotation> annotations;
    if (!readFixtureAnnotations(file.string(), annotations))
        ADD_FAILURE() << "cannot read " << file.string();
    std::vector<std::string> unlocated;
    std::vector<std::string> located;
    for (const FixtureAnnotation& a : annotations)
        (a.line < 0 ? unlocated : located).push_back(std::to_string(a.line) + ": " + a.text);
    unlocated.insert(unlocated.end(), located.begin(), located.end());
    return unlocated;
}

std::vector<fs::path> fixtures()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(BM_SOURCE_DIR) / "tests" / "resolve"))
        if (entry.path().extension() == ".java")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(resolve_Fixtures, EveryWarningIsAnnotated)
{
    if (jdkClassJar().empty())
        GTEST_SKIP() << "no JDK runtime image to take class files from";
    installResolveVisitor();
    std::vector<fs::path> files = fixtures();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        RecordingSink sink;
        JavaMessageStrategy channel(&sink);
        {
            JavaParseEngine engine(channel, false);
            engine.parserWarnings(true);
            engine.appendClassPath(jdkClassJar());
            engine.addFile(file.string());
            EXPECT_TRUE(engine.parse());
        }
        std::vector<std::string> resolverMessages;
        for (size_t i = 0; i < sink.texts.size(); ++i)
            if (sink.kinds[i] == "JavaResolverMessage")
                resolverMessages.push_back(sink.texts[i]);
            else
                ADD_FAILURE() << "not a resolver message: " << sink.texts[i];
        // Messages come in resolution order, which is not always line order.
        std::stable_sort(resolverMessages.begin(), resolverMessages.end(), [](const std::string& a, const std::string& b) {
            return std::stoi(a) < std::stoi(b);
        });
        EXPECT_EQ(resolverMessages, expectations(file));
    }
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
TEST(resolve_Fixtures, DeeplyNestedClassesResolve)
{
    if (jdkClassJar().empty())
        GTEST_SKIP() << "no JDK runtime image to take class files from";
    installResolveVisitor();
    constexpr int Depth = 4000;
    fs::path dir = fs::temp_directory_path() / ("resolve_nested_" + std::to_string(::getpid()));
    fs::create_directories(dir);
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
        JavaParseEngine engine(channel, false);
        engine.parserWarnings(true);
        engine.appendClassPath(jdkClassJar());
        engine.addFile(file.string());
        parsed = engine.parse();
    });
    fs::remove_all(dir);
    EXPECT_TRUE(parsed);
    std::string line = std::to_string(Depth + 1);
    std::vector<std::string> expected = {line + ": Unable to resolve function missing",
                                         line + ": CallExpr with bad lhs",
                                         line + ": resolveOverloading: unable to identify call"};
    EXPECT_EQ(sink.texts, expected);
}

}  // namespace
