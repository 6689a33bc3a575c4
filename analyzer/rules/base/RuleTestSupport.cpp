// Test support of the built-in rule tests: the real parse engine with the resolver, one rule built per file
// as the driver builds it, and the violations that reach the channel, read while they are posted.
#include "RuleTestSupport.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>
#include <tuple>

#include "JavaMessageStrategy.h"
#include "JavaParseEngine.h"
#include "RegExpList.h"
#include "ResolveTestSupport.h"
#include "ResolveVisitor.h"
#include "RuleRunMemory.h"
#include "RunSwitches.h"
#include "SuppressList.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// A rule violation from the keys the sink read while the reporting rule still held its position.
RuleViolation violationOf(const RecordedMessage& m)
{
    // A message without a "line" key gets line -1, the same number that "// expect unlocated"
    // annotations carry, so the two can be compared.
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
    // With the flag set, RuleVisitor::_fire would return true before it consults the suppression
    // list, and a test of suppressions would prove nothing.
    TestToolOff() : saved(runningKovra) { runningKovra = 0; }
    ~TestToolOff() { runningKovra = saved; }

private:
    int saved;
};

// "LINE: TEXT" rows ordered by line number, then text.
void sortRows(std::vector<std::string>& rows)
{
    // The number is compared first because text order would put "10: a" before "9: b"; atoi stops
    // at the colon. Rows of line -1 come first.
    std::sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
        int la = std::atoi(a.c_str());
        int lb = std::atoi(b.c_str());
        return la != lb ? la < lb : a < b;
    });
}

// Walks one file's tree with a rule built for that file.
RuleWalk walkWith(const RuleMaker& make)
{
    // The lambda holds the maker by reference, so the maker must outlive the returned walk. The
    // rule is a temporary that dies when the visit ends, so no class stack or list of reported
    // texts carries over to the next file.
    return [&make](const std::string& file, JavaMessageStrategy& channel, const SuppressList& suppressions,
                   bool toQuell, Node* top) { top->visit(*make(file, channel, suppressions, toQuell)); };
}

}  // namespace

// Parser messages and violations go to separate sinks: the first only explain a parse failure, the
// second become the result. All files are added before the single parse, and the walks start after
// it.
std::vector<RuleViolation> runRuleWalk(const std::vector<std::string>& javaFiles, size_t checked, const RuleWalk& walk,
                                       const SuppressList* suppressions, bool toQuell)
{
    // Declared first and so destroyed last: the flag stays 0 until the other locals are gone, and
    // is restored on an exception too.
    TestToolOff testToolOff;
    const SuppressList noSuppressions;
    // Both arms are const objects that outlive the walks, so the reference binds to one of them
    // without a copy.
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
        // The count before the call is the index a new file receives; an unchanged count means the
        // engine already had it. A, B, A gives units 0, 1, -1.
        int before = engine.getNumberOfFiles();
        engine.addFile(file);
        units.push_back(engine.getNumberOfFiles() > before ? before : -1);
    }
    engine.parse();

    // The sink is read when the lambda is called, so the failure text holds what was recorded up
    // to then.
    auto parserMessages = [&parserSink] {
        std::string all;
        for (const std::string& text : parserSink.linesAndTexts())
            all += "\n  " + text;
        return all;
    };
    // The rules share what they learn of the classes between the files, as in a run.
    RuleRunMemory memory;
    // The limit counts places in the list, not units: with A, A, B and checked 2 only A is walked.
    for (size_t i = 0; i < javaFiles.size() && i < checked; ++i) {
        if (units[i] < 0)
            continue;
        JavaParseTree* tree = engine.getParseTree(units[i]);
        // The failure is not fatal to the loop, so the remaining files are still walked.
        if (tree == nullptr) {
            ADD_FAILURE() << "cannot parse " << javaFiles[i] << parserMessages();
            continue;
        }
        // A tree without a top node has nothing to walk and is not counted as a failure.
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
    // Built once, on the first call; the returned reference stays valid until the program ends.
    static const RegExpList patterns = [] {
        RegExpList list;
        // No Java name can begin with "@". Only word 0, the expression, is set, and no modifier
        // word follows it.
        for (int i = 0; i < RegExpList::COUNT; ++i)
            list[i] = {"^@"};
        return list;
    }();
    return patterns;
}

std::vector<RuleViolation> runRuleOnSources(const std::vector<std::pair<std::string, std::string>>& sources,
                                            const RuleMaker& make, const SuppressList* suppressions, bool toQuell)
{
    // Must stay in scope until runRule has read the files back.
    bmtest::TempDir folder("bm-rules-");
    std::vector<std::string> files;
    for (const auto& [name, text] : sources)
        files.push_back(folder.write(name, text));
    return runRule(files, make, suppressions, toQuell);
}

std::vector<std::string> lineAndText(const std::vector<RuleViolation>& violations)
{
    std::vector<std::string> rows;
    // The rows have the same form and order as those of annotatedExpectations, so a test can
    // compare the two vectors directly.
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
        // Without this failure an unreadable fixture would look like one that expects no
        // violations.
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
    // The error_code forms do not throw: a folder that cannot be opened ends the loop at once and
    // is reported below as having no fixtures.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".java")
            files.push_back(it->path().string());
    // Directory iteration has no specified order; sorting keeps the order of walks and results the
    // same on each machine.
    std::sort(files.begin(), files.end());
    if (files.empty())
        ADD_FAILURE() << "no Java fixtures under " << folder.string();
    return files;
}

bool convertText(const std::string& text, const char* from, const char* to, std::string& converted)
{
    // iconv_open takes the target encoding first, the reverse of this function's parameters.
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string in = text;
    // Three bytes for each input byte cover a one-byte Shift-JIS katakana, which takes three in
    // UTF-8. If the room still ran out, iconv would return -1 and the conversion would count as
    // failed.
    std::string out(in.size() * 3 + 16, '\0');
    char* inAt = in.data();
    size_t inLeft = in.size();
    char* outAt = out.data();
    size_t outLeft = out.size();
    size_t done = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    // Closed before the result is tested, so both outcomes release the converter.
    iconv_close(converter);
    if (done == static_cast<size_t>(-1))
        return false;
    // outLeft is the unused room. A two-byte kanji gets a buffer of 22 bytes, leaves 19 and is cut
    // to 3.
    out.resize(out.size() - outLeft);
    converted = std::move(out);
    return true;
}

std::string utf8FromShiftJis(const std::string& text)
{
    std::string utf8;
    return convertText(text, "SHIFT_JIS", "UTF-8", utf8) ? utf8 : "<not Shift-JIS>";
}

namespace {

// A path under the source root as the root's relative path, for messages; any other path as given.
std::string underSourceRoot(const std::string& path)
{
    fs::path relative = fs::path(path).lexically_relative(BM_SOURCE_DIR);
    return relative.empty() || *relative.begin() == ".." ? path : relative.generic_string();
}

}  // namespace

bool readFixtureOptions(const std::string& file, FixtureOptions& options, std::string& problem)
{
    static const std::string Marker = "// options:";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = underSourceRoot(file) + ": cannot read the fixture";
        return false;
    }
    // The header: the blank and comment lines before the first line of code.
    bool inHeader = true;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // The file is read in binary mode, so a CR remains at the end of a CRLF line. Left there,
        // it would end up in the last word and in options.lines, and equal headers would fall into
        // different groups.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string where = underSourceRoot(file) + ":" + std::to_string(number) + ": ";
        const bool isOptionsLine = line.rfind(Marker, 0) == 0;
        // Once false it stays false. An indented comment or a block comment also ends the header,
        // since only "//" in the first column counts.
        inHeader = inHeader && (isOptionsLine || line.empty() || line.rfind("//", 0) == 0);
        // The marker is searched for anywhere in the line, so one placed behind code is refused
        // instead of being silently ignored.
        if (!inHeader && line.find(Marker) != std::string::npos) {
            problem = where + "an options line below the header";
            return false;
        }
        if (!isOptionsLine)
            continue;
        std::istringstream words(line.substr(Marker.size()));
        std::string key;
        words >> key;
        const int index = RegExpList::indexOfKey(key);
        if (index < 0) {
            problem = where + "'" + key + "' is no naming pattern option";
            return false;
        }
        std::vector<std::string> values;
        for (std::string word; words >> word;)
            values.push_back(word);
        // A non-empty list doubles as the sign that the key was already set, which works because a
        // line without words is refused here too.
        if (values.empty() || !options.patterns[index].empty()) {
            problem = where + (values.empty() ? "no value for " : "a second line for ") + key;
            return false;
        }
        options.patterns[index] = std::move(values);
        options.lines += line + "\n";
    }
    return true;
}

std::vector<RuleViolation> runRuleOnFixtures(const std::vector<std::string>& javaFiles, const RuleWalkMaker& walkFor,
                                             const SuppressList* suppressions)
{
    // The files of equal headers, walked in one run; each run parses all the files.
    struct Group {
        FixtureOptions options;
        std::vector<std::string> files;
    };
    // Keyed by the options lines as written; files without any share the empty key. The same
    // options in another order form a group of their own, which costs one more run but gives the
    // same checks.
    std::map<std::string, Group> groups;
    for (const std::string& file : javaFiles) {
        FixtureOptions options;
        std::string problem;
        // The file is not walked, but the loop below still passes it to the other runs for
        // parsing.
        if (!readFixtureOptions(file, options, problem)) {
            ADD_FAILURE() << problem;
            continue;
        }
        // The key is copied into the map before the options are moved, and a later file of the
        // group leaves the stored options alone.
        auto [at, fresh] = groups.try_emplace(options.lines);
        if (fresh)
            at->second.options = std::move(options);
        at->second.files.push_back(file);
    }
    std::vector<RuleViolation> found;
    for (const auto& [lines, group] : groups) {
        // The walked files first; the others are parsed and resolved with them.
        std::vector<std::string> ordered = group.files;
        // For A, B, C where only B has options, the runs are A, C, B with 2 checked and B, A, C
        // with 1.
        for (const std::string& file : javaFiles)
            if (std::find(group.files.begin(), group.files.end(), file) == group.files.end())
                ordered.push_back(file);
        std::vector<RuleViolation> some =
            runRuleWalk(ordered, group.files.size(), walkFor(group.options.patterns), suppressions);
        // The result follows the order of the groups, not of javaFiles; fixtureMismatches sorts it
        // anyway.
        found.insert(found.end(), some.begin(), some.end());
    }
    return found;
}

std::vector<std::string> fixtureMismatches(const std::vector<std::string>& javaFiles,
                                           const std::vector<RuleViolation>& found)
{
    using Place = std::tuple<std::string, int, std::string>;  // file, line, text
    std::vector<Place> expected;
    for (const std::string& file : javaFiles) {
        std::vector<FixtureAnnotation> annotations;
        if (!readFixtureAnnotations(file, annotations))
            ADD_FAILURE() << "cannot read " << file;
        // Without a line the file is dropped on both sides, so such reports are matched by text
        // alone.
        for (const FixtureAnnotation& a : annotations)
            expected.emplace_back(a.line < 0 ? std::string() : underSourceRoot(file), a.line, a.text);
    }
    std::vector<Place> reported;
    for (const RuleViolation& v : found)
        reported.emplace_back(v.line < 0 ? std::string() : underSourceRoot(v.file), v.line, v.text);
    // set_difference needs both lists sorted. It also counts duplicates: a text expected twice at
    // a line but reported once leaves one "missing".
    std::sort(expected.begin(), expected.end());
    std::sort(reported.begin(), reported.end());

    std::vector<std::pair<Place, std::string>> differences;
    auto collect = [&differences](const std::vector<Place>& from, const std::vector<Place>& without, const char* kind) {
        std::vector<Place> left;
        std::set_difference(from.begin(), from.end(), without.begin(), without.end(), std::back_inserter(left));
        for (Place& place : left)
            differences.emplace_back(std::move(place), kind);
    };
    collect(expected, reported, "missing");
    collect(reported, expected, "unexpected");
    // Merges both directions by place; unlocated entries, with an empty file name, come first.
    std::sort(differences.begin(), differences.end());
    std::vector<std::string> lines;
    for (const auto& [place, kind] : differences) {
        const auto& [file, line, text] = place;
        lines.push_back((line < 0 ? std::string("unlocated") : file + ":" + std::to_string(line)) + ": " + kind + ": " +
                        text);
    }
    return lines;
}

size_t expectFixtures(const std::string& folderUnderRepository, const RuleMaker& make)
{
    std::vector<std::string> files = fixtureFiles(folderUnderRepository);
    // fixtureFiles has already failed the test by now.
    if (files.empty())
        return 0;
    for (const std::string& mismatch : fixtureMismatches(files, runRule(files, make)))
        ADD_FAILURE() << mismatch;
    // Counts what the fixtures expect, not what the rule reported, so a caller can insist that the
    // folder holds annotations at all.
    return annotatedExpectations(files).size();
}
