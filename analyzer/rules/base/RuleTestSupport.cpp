// Test support of the built-in rule tests: the real parse engine with the resolver, one rule built per file
// as the driver builds it, and the violations that reach the channel, read while they are posted.
#include "RuleTestSupport.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "JavaMessageStrategy.h"
#include "JavaParseEngine.h"
#include "RegExpList.h"
#include "ResolveTestSupport.h"
#include "ResolveVisitor.h"
#include "RunSwitches.h"
#include "SuppressList.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// A rule violation from the keys the sink read while the reporting rule still held its position.
RuleViolation violationOf(const RecordedMessage& m)
{
    return {.file = m.value("file"),
            .line = m.answers("line") ? std::atoi(m.value("line").c_str()) : -1,
            .className = m.value("class"),
            .item = m.value("item"),
            .severity = m.value("severity"),
            .description = m.value("error description"),
            .text = m.value("message")};
}

// runningKovra off for the walk (violations are shown, suppressions apply), restored afterwards.
class TestToolOff {
public:
    TestToolOff() : saved(runningKovra) { runningKovra = 0; }
    ~TestToolOff() { runningKovra = saved; }

private:
    int saved;
};

// "LINE: TEXT" rows ordered by line number, then text.
void sortRows(std::vector<std::string>& rows)
{
    std::sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
        int la = std::atoi(a.c_str());
        int lb = std::atoi(b.c_str());
        return la != lb ? la < lb : a < b;
    });
}

// Walks one file's tree with a rule built for that file.
RuleWalk walkWith(const RuleMaker& make)
{
    return [&make](const std::string& file, JavaMessageStrategy& channel, const SuppressList& suppressions,
                   bool toQuell, Node* top) { top->visit(*make(file, channel, suppressions, toQuell)); };
}

}  // namespace

std::vector<RuleViolation> runRuleWalk(const std::vector<std::string>& javaFiles, size_t checked, const RuleWalk& walk,
                                       const SuppressList* suppressions, bool toQuell)
{
    TestToolOff testToolOff;
    const SuppressList noSuppressions;
    const SuppressList& suppressList = suppressions ? *suppressions : noSuppressions;

    RecordingSink parserSink;
    JavaMessageStrategy parserChannel(&parserSink);
    RecordingSink violationSink;
    JavaMessageStrategy violations(&violationSink);

    CompilationUnitResolver resolution;
    JavaParseEngine engine(parserChannel, resolution, false);
    engine.appendClassPath(jdkClassJar());
    // The unit of each listed file; -1 for a file listed twice (checked once, as in a run).
    std::vector<int> units;
    for (const std::string& file : javaFiles) {
        int before = engine.getNumberOfFiles();
        engine.addFile(file);
        units.push_back(engine.getNumberOfFiles() > before ? before : -1);
    }
    engine.parse();

    auto parserMessages = [&parserSink] {
        std::string all;
        for (const std::string& text : parserSink.linesAndTexts())
            all += "\n  " + text;
        return all;
    };
    for (size_t i = 0; i < javaFiles.size() && i < checked; ++i) {
        if (units[i] < 0)
            continue;
        JavaParseTree* tree = engine.getParseTree(units[i]);
        if (tree == nullptr) {
            ADD_FAILURE() << "cannot parse " << javaFiles[i] << parserMessages();
            continue;
        }
        if (tree->top == nullptr)
            continue;
        walk(engine.getFilename(units[i]), violations, suppressList, toQuell, tree->top);
    }
    std::vector<RuleViolation> found;
    for (const RecordedMessage& message : violationSink.recorded)
        found.push_back(violationOf(message));
    return found;
}

std::vector<RuleViolation> runRule(const std::vector<std::string>& javaFiles, const RuleMaker& make,
                                   const SuppressList* suppressions, bool toQuell)
{
    return runRuleWalk(javaFiles, javaFiles.size(), walkWith(make), suppressions, toQuell);
}

const RegExpList& patternsMatchingNothing()
{
    static const RegExpList patterns = [] {
        RegExpList list;
        for (int i = 0; i < RegExpList::COUNT; ++i)
            list[i] = {"^@"};
        return list;
    }();
    return patterns;
}

std::vector<RuleViolation> runRuleOnSources(const std::vector<std::pair<std::string, std::string>>& sources,
                                            const RuleMaker& make, const SuppressList* suppressions, bool toQuell)
{
    bmtest::TempDir folder("bm-rules-");
    std::vector<std::string> files;
    for (const auto& [name, text] : sources)
        files.push_back(folder.write(name, text));
    return runRule(files, make, suppressions, toQuell);
}

std::vector<std::string> lineAndText(const std::vector<RuleViolation>& violations)
{
    std::vector<std::string> rows;
    for (const RuleViolation& v : violations)
        rows.push_back(std::to_string(v.line) + ": " + v.text);
    sortRows(rows);
    return rows;
}

std::vector<std::string> annotatedExpectations(const std::vector<std::string>& javaFiles)
{
    std::vector<std::string> rows;
    for (const std::string& file : javaFiles) {
        std::vector<FixtureAnnotation> annotations;
        if (!readFixtureAnnotations(file, annotations))
            ADD_FAILURE() << "cannot read " << file;
        for (const FixtureAnnotation& a : annotations)
            rows.push_back(std::to_string(a.line) + ": " + a.text);
    }
    sortRows(rows);
    return rows;
}

std::vector<std::string> fixtureFiles(const std::string& folderUnderRepository)
{
    std::vector<std::string> files;
    fs::path folder = fs::path(BM_SOURCE_DIR) / folderUnderRepository;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".java")
            files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    if (files.empty())
        ADD_FAILURE() << "no Java fixtures under " << folder.string();
    return files;
}

bool convertText(const std::string& text, const char* from, const char* to, std::string& converted)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string in = text;
    std::string out(in.size() * 3 + 16, '\0');
    char* inAt = in.data();
    size_t inLeft = in.size();
    char* outAt = out.data();
    size_t outLeft = out.size();
    size_t done = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(converter);
    if (done == static_cast<size_t>(-1))
        return false;
    out.resize(out.size() - outLeft);
    converted = std::move(out);
    return true;
}

std::string utf8FromShiftJis(const std::string& text)
{
    std::string utf8;
    return convertText(text, "SHIFT_JIS", "UTF-8", utf8) ? utf8 : "<not Shift-JIS>";
}

size_t expectFixtures(const std::string& folderUnderRepository, const RuleMaker& make)
{
    SCOPED_TRACE(folderUnderRepository);
    std::vector<std::string> files = fixtureFiles(folderUnderRepository);
    if (files.empty())
        return 0;
    std::vector<std::string> expected = annotatedExpectations(files);
    EXPECT_EQ(lineAndText(runRule(files, make)), expected);
    return expected.size();
}
