// Fixture runner of the resolution pass: every Java file under tests/resolve is parsed and resolved by a
// parse engine with parser warnings on and the JDK's java.lang, java.util and java.io class files on the
// class path. The resolver warnings must be exactly those annotated in the file: a line expecting a
// warning carries "// expect: <text>" (several may follow one another; "\n" and "\t" stand for a line
// break and a tab in the text).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "JavaParseEngine.h"
#include "ResolveTestSupport.h"
#include "ResolveVisitor.h"

namespace fs = std::filesystem;

namespace {

std::string unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) {
            out += text[i + 1] == 'n' ? '\n' : '\t';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "line: text" for every annotation of the file, in line order.
std::vector<std::string> expectations(const fs::path& file)
{
    static const std::string marker = "// expect: ";
    std::vector<std::string> expected;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        size_t at = line.find(marker);
        while (at != std::string::npos) {
            size_t start = at + marker.size();
            size_t next = line.find(marker, start);
            std::string text = line.substr(start, next == std::string::npos ? std::string::npos : next - start);
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            expected.push_back(std::to_string(number) + ": " + unescape(text));
            at = next;
        }
    }
    return expected;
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

}  // namespace
