// Test support of the built-in rule tests: parses and resolves real Java files with the parse engine,
// walks each file's tree with a rule as the driver does, and collects the violations that reach the channel.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RegExpList.h"
#include "RuleVisitor.h"

class JavaMessageStrategy;
class Node;
class SuppressList;

struct RuleViolation {
    std::string file;
    int line;
    std::string className, item, severity, description, text;
};

// The rules' Japanese texts for the life of the object (or, given another locale value than the 10 that
// -Locale_Ja sets, that value); the language before it afterwards.
class JapaneseTexts {
public:
    explicit JapaneseTexts(int locale = 10) : _saved(RuleVisitor::Locale_Ja) { RuleVisitor::Locale_Ja = locale; }
    ~JapaneseTexts() { RuleVisitor::Locale_Ja = _saved; }
    JapaneseTexts(const JapaneseTexts&) = delete;
    JapaneseTexts& operator=(const JapaneseTexts&) = delete;

private:
    int _saved;
};

// Makes one rule for one file (capture a RegExpList in the lambda for naming rules).
using RuleMaker = std::function<std::unique_ptr<RuleVisitor>(const std::string& file, JavaMessageStrategy& channel,
                                                             const SuppressList& suppressions, bool toQuell)>;

// Parses and resolves the Java files together (the running JDK's java.lang, java.util and java.io on the
// class path), then for each file in order makes a rule and walks that file's tree with it, the rules sharing
// one run memory (RuleRunMemory) as in a run; runningKovra is 0 during the call. Returns every violation
// that reaches the channel (exact duplicates dropped), in order. A file that fails to parse fails the current
// test and gives no violations.
std::vector<RuleViolation> runRule(const std::vector<std::string>& javaFiles, const RuleMaker& make,
                                   const SuppressList* suppressions = nullptr, bool toQuell = false);
// The same for sources given as (file name, text) pairs, written to a fresh temporary folder first.
std::vector<RuleViolation> runRuleOnSources(const std::vector<std::pair<std::string, std::string>>& sources,
                                            const RuleMaker& make, const SuppressList* suppressions = nullptr,
                                            bool toQuell = false);
// Walks one file's tree with whatever the caller builds for it (the registry's test support builds a rule of
// the registry there).
using RuleWalk = std::function<void(const std::string& file, JavaMessageStrategy& channel,
                                    const SuppressList& suppressions, bool toQuell, Node* top)>;
// The runner under the others: parses and resolves the files together as runRule does, but walks only the
// first `checked` ones, the others being parsed and resolved with them as sources met on the class path are
// in a run.
std::vector<RuleViolation> runRuleWalk(const std::vector<std::string>& javaFiles, size_t checked, const RuleWalk& walk,
                                       const SuppressList* suppressions = nullptr, bool toQuell = false);
// Naming pattern lists of which every pattern matches nothing, so each naming rule reports every name it
// checks.
const RegExpList& patternsMatchingNothing();

// "LINE: TEXT" for each violation (file dropped), sorted.
std::vector<std::string> lineAndText(const std::vector<RuleViolation>& violations);
// The same collected from the files' annotations: a line carrying "// expect: TEXT" expects TEXT at that line
// ("\n" and "\t" in TEXT stand for a line break and a tab); "// expect unlocated: TEXT" expects it at line -1.
// Several may follow one another on one line; the blanks before a following one separate them, while the
// last text of a line is taken as written (a text ending in a blank goes last). Both lists are ordered by
// line number, then text.
std::vector<std::string> annotatedExpectations(const std::vector<std::string>& javaFiles);
// All *.java files under a folder of the repository (relative to the source root), sorted.
std::vector<std::string> fixtureFiles(const std::string& folderUnderRepository);

// The text converted by the C library from one encoding to another (iconv's names); false when there is no
// such converter or the text is not in the `from` encoding.
bool convertText(const std::string& text, const char* from, const char* to, std::string& converted);
// The Shift-JIS bytes of a Japanese text as UTF-8, for comparison with readable literals; "<not Shift-JIS>"
// for bytes that are no Shift-JIS text.
std::string utf8FromShiftJis(const std::string& text);

// The options a fixture's header sets. The comment lines that open a fixture may hold lines
//   // options: KEY WORD...
// KEY a naming pattern option ("classnameregexp" to "classmethodregexp"), the words its value, separated by
// blanks as in the options file (word 0 the regular expression, word 1 the modifier word); one line per key.
// The rule checks that file with those pattern lists; a file without such a line is checked with empty lists
// (the naming rules off).
struct FixtureOptions {
    RegExpList patterns;
    std::string lines;  // the header's options lines as written, one after the other: equal for equal options
};
// False, with a problem naming file and line, when the file cannot be read or an options line names no
// pattern option, gives no words, repeats a key or stands below the header.
bool readFixtureOptions(const std::string& file, FixtureOptions& options, std::string& problem);

// Builds the walk of one file for the naming pattern lists of that file's header (the lists outlive the walk).
using RuleWalkMaker = std::function<RuleWalk(const RegExpList& namingPatterns)>;
// Parses and resolves the fixtures together; walks each with the rule built for its own header's options,
// and returns the violations of all of them. A header that cannot be read fails the current test.
std::vector<RuleViolation> runRuleOnFixtures(const std::vector<std::string>& javaFiles, const RuleWalkMaker& walkFor,
                                             const SuppressList* suppressions = nullptr);
// The violations against the files' annotations, compared exactly per file and line: one line
// "FILE:LINE: missing: TEXT" or "FILE:LINE: unexpected: TEXT" for each that differs (FILE under the source
// root; "unlocated" instead of both for a report without a line, whatever file it names), in file and line
// order; none when they agree.
std::vector<std::string> fixtureMismatches(const std::vector<std::string>& javaFiles,
                                           const std::vector<RuleViolation>& found);
// The fixture test of a rule that takes no options: runs it over every Java file under the folder and
// expects exactly the annotated violations (each mismatch fails the current test). Returns the number of
// annotations, for callers that want some.
size_t expectFixtures(const std::string& folderUnderRepository, const RuleMaker& make);

template <class Rule> RuleMaker makerOf()
{
    return [](const std::string& file, JavaMessageStrategy& channel, const SuppressList& suppressions,
              bool toQuell) -> std::unique_ptr<RuleVisitor> {
        return std::make_unique<Rule>(file, channel, suppressions, toQuell);
    };
}
