// The analyser's option reader: each key's effect on the option state, boolean words, suppress and
// unsuppress rules, naming-pattern lists and the global suppressions file.
#include "JavaTesselOptionReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OptionsTestSupport.h"
#include "VelmoriaHome.h"
#include "VistrelOptions.h"

namespace {

// What stringToBool reports for a word it doesn't know. The tests compare the captured text as a
// whole, so the wording and the closing newline both count.
const char* const ERROR_LINE = "error in (un)suppress, check .ovrc files\n";

// Kept at namespace scope because the reader takes a plain function pointer, which has nowhere to
// carry a pointer to the fixture. It therefore outlives each test and has to be emptied between
// them.
std::vector<int> ports;
void record_port(int port) { ports.push_back(port); }

// gtest builds a new fixture for each test, so options set in one test can't reach the next
// through state or reader. The reader is given no rule items here, so a suppress entry may name
// any item.
class OptionsAnalyserOptions : public ::testing::Test {
protected:
    OptionsAnalyserOptions() : reader(state, record_port)
    {
        // The options library must know the analyser's keys before a line is read, so this comes
        // before any test body.
        registerAnalyserOptionsOnce();
        // Drops the ports recorded by an earlier test; the port tests compare the whole vector.
        ports.clear();
    }

    // Reads option lines as -Zoi would (no prefix: the analyser's own); returns standard error.
    std::string lines(const std::vector<std::string>& options)
    {
        ::testing::internal::CaptureStderr();
        // The lines go to the same reader in order, so a later line acts on what the earlier ones
        // left in state, and the messages of all of them end up in one string.
        for (const std::string& line : options)
            reader.readLine(line.c_str());
        // Ends the capture that was begun above. gtest allows only one standard error capture at a
        // time, so a test must not call lines() while its own capture is open.
        return ::testing::internal::GetCapturedStderr();
    }

    // Copies the rules out in list order, so that one vector comparison checks their number, their
    // order and any repeats.
    std::vector<SuppRule> rules() const
    {
        std::vector<SuppRule> out;
        for (int i = 0; i < state.suppressList.size(); ++i)
            out.push_back(state.suppressList.getSuppRule(i));
        return out;
    }

    // Must stay declared before reader: members are built in this order and destroyed in reverse,
    // and the reader refers to the state for its whole life.
    OvrcState state;
    JavaTesselOptionReader reader;
};

// Reads no option at all, so it fixes what each field holds when no source mentions it. Many
// switches start out true, which is why the tests below mostly turn them off: setting them on
// would show no change.
TEST_F(OptionsAnalyserOptions, DefaultsOfTheState)
{
    EXPECT_TRUE(state.analyzeonly);
    EXPECT_EQ(state.compiler, "javac");
    EXPECT_EQ(state.compileracronym, "javac");
    EXPECT_EQ(state.reportfile, "stderr");
    EXPECT_TRUE(state.reportbanner);
    EXPECT_TRUE(state.reportoverwrite);
    EXPECT_TRUE(state.loadclassfiles);
    EXPECT_TRUE(state.suppressparserwarnings);
    EXPECT_TRUE(state.javadoc);
    EXPECT_TRUE(state.summaryreport);
    EXPECT_EQ(state.usingide, "ms_visual_studio");
    EXPECT_EQ(state.verbosity, 0);
    EXPECT_EQ(state.patchlevel, "");
    EXPECT_EQ(state.suppressList.size(), 0);
    for (int i = 0; i < RegExpList::COUNT; ++i)
        EXPECT_TRUE(state.regExpList[i].empty());
    EXPECT_TRUE(state.ruleFiles().empty());
}

// Works in two batches on the same state. The first gives the keys a value, the second shows what
// a repeated key or a key without a value does to what is already there.
TEST_F(OptionsAnalyserOptions, KeysSetTheirFields)
{
    // The first line carries the tool's prefix and the others don't; both forms count as the
    // analyser's own when read this way. The empty result means that none of the lines was
    // complained about.
    EXPECT_EQ(lines({"brightmossjava.analyzeonly OFF",
                     "architecturename arch1",
                     "compiler /opt/jikes",
                     "compileracronym jk",
                     "compilerflags -g -O",
                     "installdir /opt/x",
                     "errorformat fmt",
                     "loadclassfiles no",
                     "summaryreport False",
                     "verbosity 3rd",
                     "javadoc off",
                     "usingide Visual-Studio",
                     "suppressparserwarnings NO",
                     "classpath /a:/b",
                     "suppressfile *Test.java",
                     "suppresspackage com.acme.util.*",
                     "suppresswarning W1",
                     "tempdirectory /tmp/t",
                     "patchlevel 2 1",
                     "patchlevel Build 7 beta",
                     "reportfile out.txt",
                     "reportbanner off",
                     "reportoverwrite false"}),
              "");
    EXPECT_FALSE(state.analyzeonly);
    EXPECT_EQ(state.architecturename, "arch1");
    EXPECT_EQ(state.compiler, "/opt/jikes");
    EXPECT_EQ(state.compileracronym, "jk");
    // The unquoted line splits into the two values -g and -O, and the field takes the first. The
    // quoted form in the second batch arrives as one value and is kept whole.
    EXPECT_EQ(state.compilerflags, "-g");
    EXPECT_EQ(state.installdir, "/opt/x");
    EXPECT_EQ(state.errorformat, "fmt");
    EXPECT_FALSE(state.loadclassfiles);
    EXPECT_FALSE(state.summaryreport);
    // The number is read from the leading digits, so "3rd" gives 3.
    EXPECT_EQ(state.verbosity, 3);
    EXPECT_FALSE(state.javadoc);
    // A value read from a line is lowercased and loses its hyphen for this key. File names and
    // paths such as *Test.java keep theirs as written.
    EXPECT_EQ(state.usingide, "visualstudio");
    EXPECT_FALSE(state.suppressparserwarnings);
    EXPECT_EQ(state.classpath, "/a:/b");
    EXPECT_EQ(state.suppressFiles, std::set<std::string>{"*Test.java"});
    EXPECT_EQ(state.suppressPackages, std::set<std::string>{"com/acme/util/*"});
    EXPECT_EQ(state.suppressWarnings, std::set<std::string>{"W1"});
    EXPECT_EQ(state.tempdirectory, "/tmp/t");
    // The words are joined again with single blanks, and the second patchlevel line replaces the
    // "2 1" of the first instead of adding to it.
    EXPECT_EQ(state.patchlevel, "Build 7 beta");
    EXPECT_EQ(state.reportfile, "out.txt");
    EXPECT_FALSE(state.reportbanner);
    EXPECT_FALSE(state.reportoverwrite);

    // Without a value, verbosity and javadoc keep what the first batch set, while usingide,
    // classpath and reportfile become empty. The quotes make "-g -O" a single value.
    lines({"compilerflags \"-g -O\"", "verbosity", "javadoc", "usingide", "classpath", "reportfile",
           "suppressfile *Test.java", "suppressfile A.java"});
    EXPECT_EQ(state.compilerflags, "-g -O");
    EXPECT_EQ(state.verbosity, 3);
    EXPECT_FALSE(state.javadoc);
    EXPECT_EQ(state.usingide, "");
    EXPECT_EQ(state.classpath, "");
    EXPECT_EQ(state.reportfile, "");
    // The field is a set: *Test.java is already in it from the first batch, so only A.java is new
    // and the size is 2, not 3.
    EXPECT_EQ(state.suppressFiles.size(), 2u);
}

// Each key given once with a value, then alone: alone it changes nothing, except the texts that take an
// empty value. The report keys are read without the tool's prefix too; the others only with it.
TEST_F(OptionsAnalyserOptions, EveryKeyWithAndWithoutValue)
{
    using Field = std::string (*)(const OvrcState&);
    // Each getter turns its field into text, so that flags, numbers, strings and the first entry
    // of a collection share one column; a false flag reads "0". The lambdas capture nothing, which
    // lets them convert to the plain function pointer Field.
    const struct {
        const char* key;
        std::vector<std::string> values;
        Field field;
        // What the getter returns once the prefixed key has been given its values. It need not
        // repeat them: compilerflags gets -g and -O but stores -g, and rulefile joins "a" and
        // ".rule" to "a.rule".
        std::string withValue;
        bool emptiedAlone;  // the key alone leaves the field empty
        bool unprefixed;    // read without the tool's prefix as well
    } rows[] = {
        {"reportfile", {"out.txt"}, [](const OvrcState& s) { return s.reportfile; }, "out.txt", true, true},
        {"reportbanner", {"off"}, [](const OvrcState& s) { return std::to_string(s.reportbanner); }, "0", false, true},
        {"reportoverwrite",
         {"no"},
         [](const OvrcState& s) { return std::to_string(s.reportoverwrite); },
         "0",
         false,
         true},
        {"usingide", {"Eclipse"}, [](const OvrcState& s) { return s.usingide; }, "Eclipse", true, false},
        {"classpath", {"/a:/b"}, [](const OvrcState& s) { return s.classpath; }, "/a:/b", true, false},
        {"patchlevel",
         {"Build", "7", "beta"},
         [](const OvrcState& s) { return s.patchlevel; },
         "Build 7 beta",
         false,
         false},
        {"rulefile",
         {"a", ".rule"},
         [](const OvrcState& s) { return s.ruleFiles().empty() ? "" : s.ruleFiles()[0]; },
         "a.rule",
         false,
         false},
        {"analyzeonly", {"off"}, [](const OvrcState& s) { return std::to_string(s.analyzeonly); }, "0", false, false},
        {"architecturename", {"arch"}, [](const OvrcState& s) { return s.architecturename; }, "arch", false, false},
        {"compiler", {"jikes"}, [](const OvrcState& s) { return s.compiler; }, "jikes", false, false},
        {"compileracronym", {"jk"}, [](const OvrcState& s) { return s.compileracronym; }, "jk", false, false},
        {"compilerflags", {"-g", "-O"}, [](const OvrcState& s) { return s.compilerflags; }, "-g", false, false},
        {"installdir", {"/opt/x"}, [](const OvrcState& s) { return s.installdir; }, "/opt/x", false, false},
        {"errorformat", {"fmt"}, [](const OvrcState& s) { return s.errorformat; }, "fmt", false, false},
        {"loadclassfiles",
         {"no"},
         [](const OvrcState& s) { return std::to_string(s.loadclassfiles); },
         "0",
         false,
         false},
        {"summaryreport",
         {"false"},
         [](const OvrcState& s) { return std::to_string(s.summaryreport); },
         "0",
         false,
         false},
        {"verbosity", {"4x"}, [](const OvrcState& s) { return std::to_string(s.verbosity); }, "4", false, false},
        {"javadoc", {"OFF"}, [](const OvrcState& s) { return std::to_string(s.javadoc); }, "0", false, false},
        {"suppressparserwarnings",
         {"no"},
         [](const OvrcState& s) { return std::to_string(s.suppressparserwarnings); },
         "0",
         false,
         false},
        {"suppressfile",
         {"A.java", "B.java"},
         [](const OvrcState& s) { return s.suppressFiles.empty() ? "" : *s.suppressFiles.begin(); },
         "A.java",
         false,
         false},
        {"suppresspackage",
         {"a.b.*"},
         [](const OvrcState& s) { return s.suppressPackages.empty() ? "" : *s.suppressPackages.begin(); },
         "a/b/*",
         false,
         false},
        {"suppresswarning",
         {"W1"},
         [](const OvrcState& s) { return s.suppressWarnings.empty() ? "" : *s.suppressWarnings.begin(); },
         "W1",
         false,
         false},
        {"tempdirectory", {"/tmp/t"}, [](const OvrcState& s) { return s.tempdirectory; }, "/tmp/t", false, false},
    };
    // The state and reader are new for each row, so every key starts from the defaults and no row
    // depends on the order of the table.
    for (const auto& row : rows) {
        OvrcState fresh;
        JavaTesselOptionReader local(fresh);
        // The default has to be remembered because it is often not empty: analyzeonly starts as
        // "1" and compiler as "javac". A key that is ignored must leave exactly this.
        const std::string before = row.field(fresh);
        ::testing::internal::CaptureStderr();
        // An empty tool name stands for an option written without prefix. Calling process()
        // directly passes over the line parser, so the values arrive already split and usingide
        // keeps the capital of "Eclipse".
        local.process("", row.key, row.values);
        EXPECT_EQ(row.field(fresh), row.unprefixed ? row.withValue : before) << row.key << " without prefix";
        local.process("brightmossjava", row.key, row.values);
        EXPECT_EQ(row.field(fresh), row.withValue) << row.key;
        // Runs after the value was set, so a key that ignores an empty list still shows withValue:
        // patchlevel stays "Build 7 beta", whereas reportfile becomes empty.
        local.process("brightmossjava", row.key, {});
        EXPECT_EQ(row.field(fresh), row.emptiedAlone ? "" : row.withValue) << row.key << " alone";
        // Covers all three calls, so a key that is ignored for lack of a prefix, or that comes
        // without a value, must also be silent.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << row.key;
        // Each key sets its own field only.
        EXPECT_EQ(fresh.suppressList.size(), 0) << row.key;
        for (int i = 0; i < RegExpList::COUNT; ++i)
            EXPECT_TRUE(fresh.regExpList[i].empty()) << row.key;
    }
}

TEST_F(OptionsAnalyserOptions, BooleanWordsAndTheirErrorLine)
{
    const struct {
        const char* value;
        bool expected;
        bool error;
    } rows[] = {
        {"on", true, false},   {"TRUE", true, false},   {"Yes", true, false},
        {"off", false, false}, {"False", false, false}, {"NO", false, false},
        {"maybe", true, true}, {"1", true, true},       {"y", true, true},
    };
    for (const auto& row : rows) {
        // Starts from the opposite of the expected result, so a known word passes only if
        // stringToBool really writes to the variable.
        bool value = !row.expected;
        // An unknown word must leave the variable alone. These rows expect true, so it starts as
        // true: "maybe" finds true and leaves true, and a reader that fell back to false would
        // fail.
        if (row.error)
            value = true;
        ::testing::internal::CaptureStderr();
        reader.stringToBool(value, row.value);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.error ? ERROR_LINE : "") << row.value;
        EXPECT_EQ(value, row.expected) << row.value;
    }
    // The same through a whole option line: the message appears although no suppress entry is
    // involved, and analyzeonly keeps its default.
    EXPECT_EQ(lines({"analyzeonly maybe"}), ERROR_LINE);
    EXPECT_TRUE(state.analyzeonly);
}

// In a file, lines without prefix are not taken as the analyser's own, unlike those that lines()
// reads. Only the report keys work bare there.
TEST_F(OptionsAnalyserOptions, OptionsWithoutPrefixInAFile)
{
    bmtest::TempDir dir;
    // The last three lines test the port: the alias and key match in any case, 900 is not above
    // 1024, and a bare "port" does not belong to the viewer. Only 4000 reaches the setter.
    std::string file = dir.write(".ovrc", "reportfile out.txt\nsuppress all\nanalyzeonly off\nreportbanner off\n"
                                          "Quell.Port 4000\nquell.port 900\nport 5000\n");
    ::testing::internal::CaptureStderr();
    // The result is 1 for a file that was read, even though several of its lines change nothing.
    EXPECT_EQ(reader.readFile(file.c_str()), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(state.reportfile, "out.txt");
    EXPECT_FALSE(state.reportbanner);
    EXPECT_EQ(state.suppressList.size(), 0);  // accepted by the library, not the analyser's without prefix
    EXPECT_TRUE(state.analyzeonly);
    EXPECT_EQ(ports, std::vector<int>{4000});
}

TEST_F(OptionsAnalyserOptions, SuppressAndUnsuppressRules)
{
    // Each row gives the option lines, the exact standard error and the rules left in the list.
    // SuppRule takes item, unsuppress flag, file, class and type in that order, and a keyword that
    // isn't given becomes "*". So "item 3 item 4 type SV class "A B"" gives item 4, since the
    // later item wins, any file, class A B and type SV.
    const struct {
        std::vector<std::string> options;
        std::string errors;
        // An entry equal to the one just before it is not added again, so A, A leaves one rule. A,
        // B, A leaves three, because the last A follows B. Words after "all" have no effect.
        std::vector<SuppRule> expected;
    } rows[] = {
        {{"brightmossjava.suppress item 16 file Foo.java"}, "", {SuppRule("16", false, "Foo.java", "*", "*")}},
        {{"brightmossjava.unsuppress all"}, "", {SuppRule("*", true, "*", "*", "*")}},
        {{"suppress all item 3"}, "", {SuppRule("*", false, "*", "*", "*")}},
        // A malformed entry is named and makes no rule; the entries around it still do.
        {{"suppress"},
         "brightmossjava: ignoring the suppress entry in -Zoi \"suppress\": no value (\"all\" names every report)\n",
         {}},
        {{"unsuppress"},
         "brightmossjava: ignoring the unsuppress entry in -Zoi \"unsuppress\": no value (\"all\" names every report)\n",
         {}},
        {{"brightmossjava.suppress item 3 file"},
         "brightmossjava: ignoring the suppress entry in -Zoi \"brightmossjava.suppress item 3 file\": keyword \"file\" without a pattern\n",
         {}},
        {{"brightmossjava.suppress item 3 size 7 class A"},
         "brightmossjava: ignoring the suppress entry in -Zoi \"brightmossjava.suppress item 3 size 7 class A\": unknown keyword \"size\" (item, file, class or type)\n",
         {}},
        {{"suppress item 7", "suppress itme 49", "suppress foo 44", "suppress item 44 # the counter",
          "suppress item 11"},
         "brightmossjava: ignoring the suppress entry in -Zoi \"suppress itme 49\": unknown keyword \"itme\" (item, file, class or type)\n"
         "brightmossjava: ignoring the suppress entry in -Zoi \"suppress foo 44\": unknown keyword \"foo\" (item, file, class or type)\n"
         "brightmossjava: ignoring the suppress entry in -Zoi \"suppress item 44 # the counter\": a comment must stand on a line of its own\n",
         {SuppRule("7", false, "*", "*", "*"), SuppRule("11", false, "*", "*", "*")}},
        {{"suppress item 3 item 4 type SV class \"A B\""}, "", {SuppRule("4", false, "*", "A B", "SV")}},
        {{"suppress item 1? file */src/*Test.java"}, "", {SuppRule("1?", false, "*/src/*Test.java", "*", "*")}},
        {{"suppress item A", "suppress item A"}, "", {SuppRule("A", false, "*", "*", "*")}},
        {{"suppress item A", "suppress item B", "suppress item A"},
         "",
         {SuppRule("A", false, "*", "*", "*"), SuppRule("B", false, "*", "*", "*"),
          SuppRule("A", false, "*", "*", "*")}},
    };
    for (const auto& row : rows) {
        // Each row needs an empty list of its own, since rules add up within a state.
        OvrcState fresh;
        JavaTesselOptionReader local(fresh);
        ::testing::internal::CaptureStderr();
        for (const std::string& line : row.options)
            local.readLine(line.c_str());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.errors) << row.options[0];
        std::vector<SuppRule> got;
        for (int i = 0; i < fresh.suppressList.size(); ++i)
            got.push_back(fresh.suppressList.getSuppRule(i));
        // Compares order and number as well as content, which is what tells a dropped repeat from
        // a kept one.
        EXPECT_EQ(got, row.expected) << row.options[0];
    }
}

// Given the built-in rules' items, an entry must name one of them: a pattern, a group prefix or "all" may.
TEST_F(OptionsAnalyserOptions, SuppressEntriesNameABuiltInItem)
{
    // The item of an entry is matched against this list as a pattern: "1?" finds 16 and is
    // accepted, while "9*" finds nothing and is refused. The rule keeps the item as it was
    // written, so Velmoria-76 is stored with its prefix although the list holds 76.
    const std::vector<std::string> items = {"3", "16", "44", "76"};
    const struct {
        const char* option;
        std::string errors;
        std::vector<SuppRule> expected;
    } rows[] = {
        {"suppress item 44", "", {SuppRule("44", false, "*", "*", "*")}},
        {"suppress item 1? file A.java", "", {SuppRule("1?", false, "A.java", "*", "*")}},
        {"suppress item *", "", {SuppRule("*", false, "*", "*", "*")}},
        {"suppress item Velmoria-76", "", {SuppRule("Velmoria-76", false, "*", "*", "*")}},
        {"suppress file A.java", "", {SuppRule("*", false, "A.java", "*", "*")}},
        {"suppress all", "", {SuppRule("*", false, "*", "*", "*")}},
        {"suppress item forty",
         "brightmossjava: ignoring the suppress entry in -Zoi \"suppress item forty\": no built-in rule has the item "
         "\"forty\"\n",
         {}},
        {"unsuppress item 99 file A.java",
         "brightmossjava: ignoring the unsuppress entry in -Zoi \"unsuppress item 99 file A.java\": no built-in rule "
         "has the item \"99\"\n",
         {}},
        {"suppress item 9*",
         "brightmossjava: ignoring the suppress entry in -Zoi \"suppress item 9*\": no built-in rule has the item "
         "\"9*\"\n",
         {}},
    };
    for (const auto& row : rows) {
        OvrcState fresh;
        // The items have to be passed at construction, and the port setter before them is null
        // because no row sets a port.
        JavaTesselOptionReader local(fresh, nullptr, items);
        ::testing::internal::CaptureStderr();
        local.readLine(row.option);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.errors) << row.option;
        std::vector<SuppRule> got;
        for (int i = 0; i < fresh.suppressList.size(); ++i)
            got.push_back(fresh.suppressList.getSuppRule(i));
        // For a refused entry the expected list is empty: the message replaces the rule and does
        // not merely accompany it.
        EXPECT_EQ(got, row.expected) << row.option;
    }
}

// A malformed entry in an options file is named by the file and its physical line.
TEST_F(OptionsAnalyserOptions, MalformedSuppressEntryNamesItsFileAndLine)
{
    bmtest::TempDir dir;
    std::string file = dir.write("opts", "# suppressions\nbrightmossjava.suppress item 7\n\n"
                                         "brightmossjava.suppress itme 49\nbrightmossjava.unsuppress item 7 class\n");
    ::testing::internal::CaptureStderr();
    // Malformed entries do not make the file count as unread; the result is still 1.
    EXPECT_EQ(reader.readFile(file.c_str()), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "brightmossjava: ignoring the suppress entry in " + file +
                  " line 4: unknown keyword \"itme\" (item, file, class or type)\n"
                  "brightmossjava: ignoring the unsuppress entry in " +
                  file + " line 5: keyword \"class\" without a pattern\n");
    EXPECT_EQ(rules(), std::vector<SuppRule>{SuppRule("7", false, "*", "*", "*")});
}

TEST_F(OptionsAnalyserOptions, NamingPatternListsWithModifierWords)
{
    // Stands in the order of the list indices, so keys[i] must fill regExpList[i]. The spellings
    // mix capitals, hyphens and underscores on purpose: all of them must reach the same key.
    const char* keys[RegExpList::COUNT] = {"ClassNameRegExp",     "instance_variable_regexp", "methodregexp",
                                           "localvariableregexp", "interfaceregexp",          "method-parameter-regexp",
                                           "exceptionregexp",     "classvariableregexp",      "classmethodregexp"};
    // For index 0 the line is ClassNameRegExp "^p0 x" private. The quotes keep the blank inside
    // the pattern, so the list gets two entries: the pattern and the modifier word.
    for (int i = 0; i < RegExpList::COUNT; ++i)
        lines({std::string(keys[i]) + " \"^p" + std::to_string(i) + " x\" private"});
    // Checked in a second loop, after every list is filled, so a key that wrote into another key's
    // list would show up here.
    for (int i = 0; i < RegExpList::COUNT; ++i)
        EXPECT_EQ(state.regExpList[i], (std::vector<std::string>{"^p" + std::to_string(i) + " x", "private"})) << i;

    // A later value replaces the list; an option without value leaves the list as it was. A pattern that
    // does not compile is reported once, with its key, and empties the list: its rule is off.
    EXPECT_EQ(lines({"classnameregexp ^[A-Z]", "classnameregexp ([unclosed", "methodregexp"}),
              "brightmossjava.classnameregexp: bad regular expression '([unclosed' (unmatched []); rule 18 is "
              "switched off\n");
    // The failed pattern does not bring back ^[A-Z] from the line before it; the list ends up
    // empty.
    EXPECT_EQ(state.regExpList[0], std::vector<std::string>{});
    // An emptied list has no compiled expression, so whoever uses expression() must be ready for
    // null.
    EXPECT_EQ(state.regExpList.expression(0), nullptr);
    ASSERT_NE(state.regExpList.expression(2), nullptr);
    // The expression is compiled from the first entry alone; the modifier word "private" is not
    // part of it.
    EXPECT_EQ(state.regExpList.expression(2)->expr(), "^p2 x");
    // The rule number in these messages is the list index plus 18: classmethodregexp is index 8
    // and rule 26, exceptionregexp is index 6 and rule 24.
    EXPECT_EQ(lines({"classmethodregexp a**", "exceptionregexp [z-a]"}),
              "brightmossjava.classmethodregexp: bad regular expression 'a**' (nested *?+); rule 26 is switched off\n"
              "brightmossjava.exceptionregexp: bad regular expression '[z-a]' (invalid [] range); rule 24 is switched "
              "off\n");
    // Neither the bare methodregexp line nor the failures of other keys touched this list.
    EXPECT_EQ(state.regExpList[2], (std::vector<std::string>{"^p2 x", "private"}));
    // The lookup wants the key in its lowercase form and answers -1 for anything else. The mixed
    // spellings above work only because a line's key is brought to that form before it is looked
    // up.
    EXPECT_EQ(RegExpList::indexOfKey("classmethodregexp"), 8);
    EXPECT_EQ(RegExpList::indexOfKey("ClassMethodRegexp"), -1);
}

TEST_F(OptionsAnalyserOptions, RuleFilesAndViewerPort)
{
    // A file that is already listed is not added twice, several words are joined without a blank
    // ("a b" becomes "ab"), and the key alone adds nothing. The remaining files keep the order in
    // which they were given.
    lines({"rulefile a.rule", "rulefile a.rule", "rulefile a b", "rulefile", "rulefile c.rule"});
    EXPECT_EQ(state.ruleFiles(), (std::vector<std::string>{"a.rule", "ab", "c.rule"}));
    EXPECT_EQ(std::vector<std::string>(state.ruleFilesBegin(), state.ruleFilesEnd()), state.ruleFiles());
    // The port must be greater than 1024, so 900 and 1024 itself are dropped. "1025x" is read by
    // its leading digits and passes as 1025; the key alone sets nothing.
    lines({"quell.port 900", "quell.port 1024", "quell.port 4000", "quell.port 1025x", "quell.port"});
    EXPECT_EQ(ports, (std::vector<int>{4000, 1025}));
}

TEST_F(OptionsAnalyserOptions, GlobalSuppressionsFile)
{
    bmtest::TempDir dir;
    // The first line begins with the number of records and the second is skipped. A record is
    // seven lines: keyword, item, type, class, file and two that are not used. The file name has
    // capitals, a hyphen and an underscore to show that a path is not folded as some other values
    // are.
    std::string path = dir.write("My-Global_Supp.txt", "2 records\nheader line\n"
                                                       "Unsuppress\n7\nSV\nFoo\nFoo.java\nignored\nignored\n"
                                                       "unsuppress\n3\nV \nBar\r\nBar.java\n\n\n");
    // The file is read at the moment its option is met, so its rules land between those for item 1
    // and item 2.
    EXPECT_EQ(lines({"suppress item 1", "globalsuppressions " + path, "suppress item 2"}), "");
    // The keyword is compared with its capital, so "unsuppress" in the second record gives a
    // suppress rule. Fields are taken as they stand: the blank in "V " and the carriage return
    // after Bar stay in the rule.
    EXPECT_EQ(rules(), (std::vector<SuppRule>{
                           SuppRule("1", false, "*", "*", "*"), SuppRule("7", true, "Foo.java", "Foo", "SV"),
                           SuppRule("3", false, "Bar.java", "Bar\r", "V "), SuppRule("2", false, "*", "*", "*")}));
}

TEST_F(OptionsAnalyserOptions, ShortOrMissingGlobalSuppressionsFile)
{
    bmtest::TempDir dir;
    // Announces 5 records but holds one whole record and the start of another. Reading stops at
    // the end of the file, and the incomplete record for item 10 makes no rule.
    std::string shortFile = dir.write("short", "5\n\nSuppress\n9\nI\nC\nC.java\nx\ny\nSuppress\n10\n");
    // The first line has no number, so the whole record that follows is not read.
    std::string noCount = dir.write("nocount", "none\n\nSuppress\n9\nI\nC\nC.java\nx\ny\n");
    std::string spaced = dir.write("with space", "1\n\nSuppress\n11\nPV\nD\nD.java\n\n\n");
    // A short file and one without a count are both accepted in silence. The quotes keep the path
    // with the blank together as one value.
    EXPECT_EQ(lines({"globalsuppressions " + shortFile, "globalsuppressions " + noCount,
                     "globalsuppressions \"" + spaced + "\""}),
              "");
    EXPECT_EQ(rules(), (std::vector<SuppRule>{SuppRule("9", false, "C.java", "C", "I"),
                                              SuppRule("11", false, "D.java", "D", "PV")}));
    // Its capitals must come back unchanged in the message.
    std::string missing = dir.path() + "/Missing-File";
    EXPECT_EQ(lines({"globalsuppressions " + missing}), "Unable to open \"" + missing + "\"!\n");
    // The failed read leaves the two earlier rules in place and adds none.
    EXPECT_EQ(state.suppressList.size(), 2);
}

TEST_F(OptionsAnalyserOptions, UnknownToolsAndKeysAreIgnored)
{
    // A second state that no reader touches supplies the defaults to compare with.
    OvrcState before;
    // The tool name must match as a whole; a longer name that starts with the tool's does not
    // count.
    reader.process("brightmossjava.comp", "reportfile", {"x"});
    reader.process("other", "analyzeonly", {"off"});
    reader.process("", "analyzeonly", {"off"});
    reader.process("", "", {});
    reader.process("brightmossjava", "ide", {"x"});
    // The viewer alias does not take the report keys, although the same key with an empty tool
    // name would set the field.
    reader.process("quell", "reportfile", {"x"});
    EXPECT_EQ(state.reportfile, before.reportfile);
    EXPECT_EQ(state.analyzeonly, before.analyzeonly);
}

TEST_F(OptionsAnalyserOptions, ClassPathNamesTheInstallationWherever)
{
    // The installation's own .ovrc writes its class library relative to the installation directory.
    if (!find_velmoria_home())
        set_velmoria_home("/opt/brightmoss");
    // Asked for again and not assumed to be /opt/brightmoss, because a directory that was already
    // set is left as it is. The step above also makes sure that the string is not built from null.
    const std::string install = find_velmoria_home();
    EXPECT_EQ(lines({"brightmossjava.classpath %i/lib/rt7.jar"}), "");
    EXPECT_EQ(state.classpath, install + "/lib/rt7.jar");
    // The marker is replaced inside the list too, after a colon, and not just at its start.
    EXPECT_EQ(lines({"classpath /a.jar:%i/lib/rt7.jar"}), "");
    EXPECT_EQ(state.classpath, "/a.jar:" + install + "/lib/rt7.jar");
    // Entries without the marker stay as written; the relative lib/y.jar is not placed under the
    // installation directory.
    EXPECT_EQ(lines({"classpath /plain/x.jar:lib/y.jar"}), "");
    EXPECT_EQ(state.classpath, "/plain/x.jar:lib/y.jar");
}

}  // namespace
