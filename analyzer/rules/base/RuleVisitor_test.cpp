// The rule framework through a small probe rule walking real Java fixtures (positions, class names, the
// depth cap, suppression), and the rule base's own decisions (pair, severities, modifier words, reporting).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "AbstractInterface.h"
#include "Identifier.h"
#include "JavaMessageStrategy.h"
#include "JavaModifiers.h"
#include "ResolveTestSupport.h"
#include "RuleNames.h"
#include "RuleTestSupport.h"
#include "RuleVisitor.h"
#include "RunSwitches.h"
#include "SuppressList.h"
#include "SyntaxTree.h"
#include "TempDir.h"
#include "WideText.h"

namespace fs = std::filesystem;

namespace {

// Reports every call of a method named probe at the current position with the class it is in, the serial
// version field, and every class descending from IOException.
class ProbeRule : public RuleVisitor {
public:
    ProbeRule(std::string file, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell)
        : RuleVisitor(std::move(file), strategy, suppressions, toQuell)
    {
        descriptionText = inJapanese() ? "\x83\x76\x83\x8d\x81\x5b\x83\x75" : "Calls of probe";
        itemId = "37";
        severity("PV");
    }
    // A called method is met as a reference, never through the hook for method declarations.
    void visitReference(Node* node) override
    {
        if (node->getCode() == NodeCode::NamedFunctionDecl &&
            wcsToString(static_cast<NamedFunctionDecl*>(node)->getName()) == "probe")
            warning("probe in [" + className() + "]" + (classNameInStack("1") ? " inside 1" : ""));
    }
    void visitFieldDecl(FieldDecl* node) override
    {
        if (isSerialVersionUID(node)) {
            setSourceInfo(node->getSourceInfo());
            warning("serialVersionUID field");
        }
        if (wcsToString(node->getName()) == "probed") {
            setSourceInfo(node->getSourceInfo());
            warning("probed field in [" + className() + "]" + (classNameInStack("1") ? " inside 1" : ""));
        }
        SearchVisitor::visitFieldDecl(node);
    }
    void visitLocalClass(LocalClass* node) override
    {
        if (typeIsInstanceof(node, "java.io.IOException")) {
            setSourceInfo(node->getSourceInfo());
            warning("instance of IOException");
        }
        RuleVisitor::visitLocalClass(node);
    }
};

std::vector<std::string> fixtures(std::initializer_list<const char*> names)
{
    std::vector<std::string> files;
    for (const char* name : names)
        files.push_back(std::string(BM_SOURCE_DIR) + "/tests/rules/framework/" + name);
    return files;
}

TEST(RulesFramework, EveryFixtureReportsExactlyItsAnnotations)
{
    // Each file alone (a fresh rule per file), and the walk twice: the depth count is back to 0 after a walk.
    const std::vector<std::vector<std::string>> sets = {
        fixtures({"Positions.java"}), fixtures({"Classes.java", "Members.java"}), fixtures({"Deep.java"}),
        fixtures({"Deep.java"}), fixtures({"Serial.java"})};
    for (const auto& files : sets) {
        SCOPED_TRACE(files.back());
        auto v = runRule(files, makerOf<ProbeRule>());
        EXPECT_EQ(lineAndText(v), annotatedExpectations(files));
    }
    // The fixtures together give the same reports.
    ASSERT_EQ(fixtureFiles("tests/rules/framework").size(), 5u);
    EXPECT_GT(expectFixtures("tests/rules/framework", makerOf<ProbeRule>()), 0u);
}

TEST(RulesFramework, ViolationCarriesPositionClassAndIdentity)
{
    auto v = runRule(fixtures({"Positions.java", "Classes.java"}), makerOf<ProbeRule>());
    ASSERT_FALSE(v.empty());
    // Before any statement is entered the position is unknown.
    EXPECT_EQ(v[0].file, "UNKNOWN FILE");
    EXPECT_EQ(v[0].line, -1);
    EXPECT_EQ(v[0].className, "Positions");
    const RuleViolation& last = v.back();
    EXPECT_EQ(last.file, std::string(BM_SOURCE_DIR) + "/tests/rules/framework/Classes.java");
    EXPECT_EQ(last.line, 17);
    EXPECT_EQ(last.className, "Nested");
    EXPECT_EQ(last.item, "37");
    EXPECT_EQ(last.severity, "Possible Violation");
    EXPECT_EQ(last.description, "Calls of probe");
    EXPECT_EQ(last.text, "probe in [Nested] inside 1");
}

TEST(RulesFramework, JapaneseDescriptionIsChosenAtConstruction)
{
    for (int locale : {0, 9, 10, 11}) {
        RuleVisitor::Locale_Ja = locale;
        EXPECT_EQ(RuleVisitor::inJapanese(), locale == 10) << locale;
        auto v = runRuleOnSources(
            {{"J.java", "class J {\n  int f() {\n    return probe();\n  }\n  static int probe() { return 1; }\n}\n"}},
            makerOf<ProbeRule>());
        RuleVisitor::Locale_Ja = 0;
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].line, 3);
        EXPECT_EQ(v[0].description, locale == 10 ? "\x83\x76\x83\x8d\x81\x5b\x83\x75" : "Calls of probe") << locale;
    }
    RuleVisitor::setLocaleJa();
    EXPECT_EQ(RuleVisitor::Locale_Ja, 10);
    EXPECT_TRUE(RuleVisitor::inJapanese());
    RuleVisitor::Locale_Ja = 0;
}

TEST(RulesFramework, SuppressionsApplyOutsideTestToolAndViewer)
{
    auto files = fixtures({"Classes.java"});
    SuppressList all;
    all.addToList("37", false, "/*", "*", "*");
    EXPECT_TRUE(runRule(files, makerOf<ProbeRule>(), &all).empty());

    SuppressList nestedOnly;
    nestedOnly.addToList("3*", false, "/*/Classes.java", "Nested", "PV");
    EXPECT_EQ(lineAndText(runRule(files, makerOf<ProbeRule>(), &nestedOnly)),
              std::vector<std::string>{"6: probe in [Classes] inside 1"});

    SuppressList brokenUp;
    brokenUp.addToList("37", false, "/*", "*", "*");
    brokenUp.addToList("x-37", true, "/*", "Nested", "*");
    EXPECT_EQ(lineAndText(runRule(files, makerOf<ProbeRule>(), &brokenUp)),
              (std::vector<std::string>{"14: probe in [Nested]", "17: probe in [Nested] inside 1"}));

    // The viewer ignores suppressions and ranks severities by number.
    auto viewed = runRule(files, makerOf<ProbeRule>(), &all, true);
    ASSERT_EQ(viewed.size(), 3u);
    EXPECT_EQ(viewed[0].severity, "Possible Violation");
}

// A rule whose identity the test sets.
struct BareRule {
    NullStrategy sink;
    JavaMessageStrategy channel{&sink};
    SuppressList suppressions;
    RuleVisitor rule;
    explicit BareRule(bool toQuell = false) : rule("Foo.java", channel, suppressions, toQuell) { }
};

TEST(RulesFramework, PairDecidesOneEntry)
{
    std::string cwd = fs::current_path().string();
    std::string here = cwd + "/Foo.java";
    struct Row {
        SuppRule entry;
        SuppRule own;
        int verdict;
    };
    auto own = [&](std::string item, std::string file = "", std::string klass = "Foo", std::string type = "PV") {
        return SuppRule(item, true, file.empty() ? here : file, klass, type);
    };
    const Row rows[] = {
        {SuppRule("37", false, "*", "*", "*"), own("37"), 1},
        {SuppRule("37", true, "*", "*", "*"), own("37"), 0},
        {SuppRule("42", false, "*", "*", "*"), own("37"), 3},
        {SuppRule("abc-37", false, "*", "*", "*"), own("37"), 1},
        {SuppRule("a-b-37", false, "*", "*", "*"), own("37"), 1},
        {SuppRule("37-abc", false, "*", "*", "*"), own("37"), 3},
        {SuppRule("abc-", false, "*", "*", "*"), own("37"), 3},
        {SuppRule("3*", false, "*", "*", "*"), own("3"), 1},
        {SuppRule("3*", false, "*", "*", "*"), own("31"), 1},
        {SuppRule("3*", false, "*", "*", "*"), own("33"), 1},
        {SuppRule("3*", false, "*", "*", "*"), own("37"), 1},
        {SuppRule("3*", false, "*", "*", "*"), own("42"), 3},
        {SuppRule("3?", false, "*", "*", "*"), own("3"), 3},
        // Star guard: an entry naming a field exactly never decides on an own field that is "*".
        {SuppRule("37", false, "*", "*", "*"), own("*"), 2},
        {SuppRule("*", false, "*", "*", "*"), own("*"), 1},
        {SuppRule("37", false, "*", "Foo", "*"), own("37", "", "*"), 2},
        {SuppRule("37", false, "Foo.java", "*", "*"), own("37", "*"), 2},
        {SuppRule("37", false, "*", "*", "PV"), own("37", "", "Foo", "*"), 2},
        // Type, class and file patterns.
        {SuppRule("37", false, "*", "*", "V"), own("37"), 3},
        {SuppRule("37", false, "*", "*", "P*"), own("37"), 1},
        {SuppRule("37", false, "*", "Bar", "*"), own("37"), 3},
        {SuppRule("37", false, "*", "F?o", "*"), own("37"), 1},
        {SuppRule("37", false, "*", "foo", "*"), own("37"), 3},
        // Relative file patterns are anchored at the current directory.
        {SuppRule("37", false, "Foo.java", "*", "*"), own("37"), 1},
        {SuppRule("37", false, "Foo.java", "*", "*"), own("37", cwd + "/sub/Foo.java"), 3},
        {SuppRule("37", false, "*Foo.java", "*", "*"), own("37", cwd + "/sub/Foo.java"), 1},
        {SuppRule("37", false, "sub\\Foo.java", "*", "*"), own("37", cwd + "/sub/Foo.java"), 1},
        {SuppRule("37", false, "*", "*", "*"), own("37", cwd + "/a/b/C.java"), 1},
        // A lone "*" matches every file, also outside the current directory.
        {SuppRule("37", false, "*", "*", "*"), own("37", "/nowhere-else/C.java"), 1},
        {SuppRule("37", false, "./*", "*", "*"), own("37", "/nowhere-else/C.java"), 3},
        {SuppRule("37", false, "/nowhere-else/*", "*", "*"), own("37", "/nowhere-else/C.java"), 1},
        {SuppRule("37", false, "*", "*", "*"), own("37", "Foo.java"), 1},
    };
    BareRule bare;
    for (const Row& row : rows)
        EXPECT_EQ(bare.rule.pair(row.entry, row.own), row.verdict)
            << row.entry.item() << " " << row.entry.file() << " " << row.entry.klass() << " " << row.entry.type()
            << " on " << row.own.item() << " " << row.own.file() << " " << row.own.klass() << " " << row.own.type();
}

TEST(RulesFramework, FireTakesTheLastDecidingEntry)
{
    struct Entry {
        const char* item;
        bool unsuppress;
        const char* type;
    };
    struct Row {
        std::vector<Entry> entries;
        bool fires;
    };
    const Row rows[] = {
        {{}, true},
        {{{"37", false, "*"}}, false},
        {{{"37", false, "*"}, {"37", true, "*"}}, true},
        {{{"37", true, "*"}, {"37", false, "*"}}, false},
        {{{"37", false, "*"}, {"42", true, "*"}}, false},
        {{{"37", false, "*"}, {"37", true, "V"}}, false},
        {{{"37", false, "*"}, {"37", true, "*"}, {"3*", false, "PV"}}, false},
        {{{"37", false, "V"}}, true},
        {{{"abc-37", false, "*"}}, false},
        {{{"37-abc", false, "*"}}, true},
    };
    int savedKovra = runningKovra;
    for (const Row& row : rows) {
        for (bool quell : {false, true}) {
            BareRule bare(quell);
            bare.rule.itemName("37");
            bare.rule.severity("PV");
            bare.rule.setSourceInfo(SourceInfo(fs::current_path().string() + "/Foo.java", 3));
            for (const Entry& e : row.entries)
                bare.suppressions.addToList(e.item, e.unsuppress, "*", "*", quell ? "*" : e.type);
            runningKovra = 0;
            EXPECT_EQ(bare.rule._fire(), row.fires || quell) << row.entries.size() << " entries, viewer " << quell;
            // The test tool sees every violation.
            runningKovra = 1;
            EXPECT_TRUE(bare.rule._fire());
        }
    }
    runningKovra = savedKovra;
}

TEST(RulesFramework, SeverityCodesInViewerMode)
{
    const std::pair<const char*, const char*> rows[] = {
        {"I", "1"}, {"PV", "2"}, {"V", "3"}, {"PSV", "4"}, {"SV", "5"}, {"X", ""}, {"3", ""}, {"pv", ""}, {"", ""},
    };
    for (const auto& [code, stored] : rows) {
        BareRule viewer(true);
        viewer.rule.severity(code);
        EXPECT_EQ(viewer.rule.severity(), stored) << code;
        BareRule plain;
        plain.rule.severity(code);
        EXPECT_EQ(plain.rule.severity(), code);
    }
    // An unknown code leaves the earlier one.
    BareRule viewer(true);
    viewer.rule.severity("V");
    viewer.rule.severity("bogus");
    EXPECT_EQ(viewer.rule.severity(), "3");
}

TEST(RulesFramework, ModifierWords)
{
    using M = JavaModifiers;
    const struct {
        const char* word;
        int bits;
        bool matches;
    } rows[] = {
        {"", 0, true},
        {"", M::PRIVATE | M::STATIC, true},
        {"private", M::PRIVATE, true},
        {"PRIVATE", M::PRIVATE | M::FINAL, true},
        {"private", M::PUBLIC, false},
        {"Protected", M::PROTECTED, true},
        {"protected", 0, false},
        {"public", M::PUBLIC | M::STATIC, true},
        {"public", M::PROTECTED, false},
        {"final", M::FINAL, true},
        {"final", M::STATIC, false},
        {"package", 0, true},
        {"PACKAGE", M::STATIC | M::VOLATILE, true},
        {"package", M::FINAL, false},
        {"package", M::PUBLIC, false},
        {"package", M::PRIVATE, false},
        {"package", M::PROTECTED, false},
        {"static", M::STATIC, false},
        {"privat", M::PRIVATE, false},
        {"private ", M::PRIVATE, false},
    };
    BareRule bare;
    for (const auto& row : rows)
        EXPECT_EQ(bare.rule.matchModifier(row.word, JavaModifiers(row.bits)), row.matches)
            << "'" << row.word << "' " << row.bits;
}

TEST(RulesFramework, WarningPostsEveryReportAndTheStrategyDropsRepeats)
{
    int savedKovra = runningKovra;
    runningKovra = 0;
    RecordingSink channel;  // records the posts that reach the filter, before its duplicate test
    SuppressList suppressions;
    suppressions.addToList("37", false, fs::current_path().string() + "/*", "*", "*");
    RuleVisitor rule("Foo.java", channel, suppressions, false);
    rule.itemName("37");
    rule.severity("PV");
    rule.setSourceInfo(SourceInfo("/elsewhere/Foo.java", 4));
    rule.warning("same");
    rule.warning("same");
    // Suppressed (the file is below the current directory): never posted.
    rule.setSourceInfo(SourceInfo(fs::current_path().string() + "/Foo.java", 5));
    rule.warning("hidden");
    // The test tool gets every violation, suppressed or not.
    runningKovra = 1;
    // A results file in a folder that does not exist: named, and the record shown (and counted) instead.
    bmtest::TempDir folder("rules-framework-missing-");
    const std::string missing = folder / "missing/results";
    ::setenv("KOVRA_RESULTS_PATH", missing.c_str(), 1);
    JavaMessageStrategy::resetResultsState();
    testing::internal::CaptureStderr();
    rule.warning("recorded");
    std::string err = testing::internal::GetCapturedStderr();
    ::unsetenv("KOVRA_RESULTS_PATH");
    JavaMessageStrategy::resetResultsState();
    runningKovra = savedKovra;
    std::vector<std::string> posts;
    for (const RecordedMessage& post : channel.recorded)
        posts.push_back(post.value("message") + (post.toResults ? " results " : " shown ") + post.className);
    EXPECT_EQ(posts, (std::vector<std::string>{"same shown ", "same shown ", "recorded results "}));
    EXPECT_EQ(channel.getNumWarnings(), 2);
    EXPECT_EQ(err, "brightmossjava: cannot write results file " + missing + ": No such file or directory\n");
    EXPECT_FALSE(rule.skipRepeatedWarning("same"));
}

TEST(RulesFramework, ResultsRecordForTheTestTool)
{
    bmtest::TempDir folder("rules-framework-");
    std::string results = folder / "results.txt";
    int savedKovra = runningKovra;
    ::setenv("KOVRA_RESULTS_PATH", results.c_str(), 1);
    JavaMessageStrategy::resetResultsState();
    runningKovra = 1;
    {
        NullStrategy sink;
        JavaMessageStrategy channel(&sink);
        SuppressList suppressions;
        suppressions.addToList("*", false, "*", "*", "*");
        RuleVisitor rule("Foo.java", channel, suppressions, false);
        rule.itemName("28");
        rule.severity("V");
        rule.setSourceInfo(SourceInfo("/src/Foo.java", 12));
        rule.warning("Close the stream");
        rule.warning("Close the stream");
        rule.setSourceInfo(SourceInfo(FileUnknown, -1));
        rule.warning("Nowhere");
    }
    runningKovra = savedKovra;
    ::unsetenv("KOVRA_RESULTS_PATH");
    JavaMessageStrategy::resetResultsState();
    std::ifstream in(results);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "I:28\nM:Close the stream\nC:\nL:12\nD:F\nI:28\nM:Nowhere\nC:\nL:unknown\nD:F\n");
}

}  // namespace

namespace {

TEST(RulesFramework, CircularSuperclassesEndTheSubtypeTest)
{
    // javac refuses these; the analyser still parses them and must not loop.
    auto v = runRuleOnSources({{"Loop.java", "class Loop extends Round {\n}\nclass Round extends Loop {\n}\n"
                                             "class Fine extends java.io.IOException {\n}\n"}},
                              makerOf<ProbeRule>());
    EXPECT_EQ(lineAndText(v), std::vector<std::string>{});
}

}  // namespace

namespace {

// Reports, at each class whose name starts with "Start", the names along its superclass chain.
class ChainRule : public RuleVisitor {
public:
    ChainRule(std::string file, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell)
        : RuleVisitor(std::move(file), strategy, suppressions, toQuell)
    {
        itemId = "1";
        severity("I");
    }
    void visitLocalClass(LocalClass* node) override
    {
        if (wcsToString(node->getId()->getName()).rfind("Start", 0) == 0) {
            std::string names;
            for (UserType* cls : superclassChain(node)) {
                const Identifier* id = cls->getId();
                names += (names.empty() ? "" : " ") + (id ? wcsToString(id->getName()) : std::string("?"));
            }
            setSourceInfo(node->getSourceInfo());
            warning(names);
        }
        RuleVisitor::visitLocalClass(node);
    }
};

// Reports, at each class met, whether it derives from a class named Exception, asked of a test shared by
// every file of the run.
class SharedDerivesProbe : public RuleVisitor {
public:
    SharedDerivesProbe(std::string file, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
                       DerivesFromTest& test)
        : RuleVisitor(std::move(file), strategy, suppressions, toQuell), test(test)
    {
        itemId = "1";
        severity("I");
    }
    void visitLocalClass(LocalClass* node) override
    {
        setSourceInfo(node->getSourceInfo());
        warning(wcsToString(node->getId()->getName()) + (test(node) ? " yes" : " no"));
    }

private:
    DerivesFromTest& test;
};

// The answers kept per class belong to the class, not to its name: chains of the same simple names in two
// packages, one an exception chain, the other not, asked leaf first in one and root first in the other,
// files in either order; and a cycle, entered in it and from behind it.
TEST(RulesFramework, DerivesFromTestAnswersPerClassAcrossFiles)
{
    bmtest::TempDir folder("bm-rules-");
    const std::string p =
        folder.write("p/Chain.java", "package p;\nclass Leaf extends Mid { }\n"
                                     "class Mid extends Base { }\nclass Base extends Exception { }\n");
    const std::string q = folder.write("q/Chain.java", "package q;\nclass Base { }\nclass Mid extends Base { }\n"
                                                       "class Leaf extends Mid { }\n");
    const std::string loop = folder.write("Loop.java", "class Loop extends Round { }\nclass Round extends Loop { }\n"
                                                       "class Tail extends Loop { }\n");
    const std::map<std::string, std::vector<std::string>> expected = {
        {p, {"2: Leaf yes", "3: Mid yes", "4: Base yes"}},
        {q, {"2: Base no", "3: Mid no", "4: Leaf no"}},
        {loop, {"1: Loop no", "2: Round no", "3: Tail no"}}};
    for (const std::vector<std::string>& files :
         {std::vector<std::string>{p, q, loop}, std::vector<std::string>{loop, q, p}}) {
        DerivesFromTest test(L"Exception");
        std::map<std::string, std::vector<std::string>> rows;
        RuleWalk walk = [&test](const std::string& file, JavaMessageStrategy& channel, const SuppressList& suppressions,
                                bool toQuell, Node* top) {
            SharedDerivesProbe probe(file, channel, suppressions, toQuell, test);
            top->visit(probe);
        };
        for (const RuleViolation& v : runRuleWalk(files, files.size(), walk))
            rows[v.file].push_back(std::to_string(v.line) + ": " + v.text);
        EXPECT_EQ(rows, expected) << files.front();
    }
}

TEST(RulesFramework, SuperclassChainEndsAtTheRootOrAtAClassMetAgain)
{
    // A cycle longer than the classes tracked in place, from a class outside the cycle.
    std::string longCycle = "class StartLong extends C0 {\n}\n";
    std::string expectedLong = "1: StartLong";
    for (int i = 0; i < 20; ++i) {
        longCycle += "class C" + std::to_string(i) + " extends C" + std::to_string((i + 1) % 20) + " {\n}\n";
        expectedLong += " C" + std::to_string(i);
    }
    const struct {
        std::string source;
        std::vector<std::string> expected;
    } rows[] = {
        {"import java.util.ArrayList;\nclass StartA extends B {\n}\nclass B extends ArrayList {\n}\n",
         {"2: StartA B ArrayList AbstractList AbstractCollection Object"}},
        // A qualified superclass name has no superclass of its own.
        {"class StartQ extends java.util.ArrayList {\n}\n", {"1: StartQ ArrayList"}},
        {"class StartAlone {\n}\n", {"1: StartAlone Object"}},
        {"class StartX extends Y {\n}\nclass Y extends Z {\n}\nclass Z extends StartX {\n}\n", {"1: StartX Y Z"}},
        {"class StartSelf extends StartSelf {\n}\n", {"1: StartSelf"}},
        {longCycle, {expectedLong}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.source);
        auto v = runRuleOnSources({{"Chain.java", row.source}}, makerOf<ChainRule>());
        EXPECT_EQ(lineAndText(v), row.expected);
    }
}

}  // namespace

namespace {

TEST(RulesFramework, FixtureAnnotationsReadInFileOrder)
{
    bmtest::TempDir folder("bm-annotations-");
    std::string file = folder / "A.java";
    std::ofstream(file, std::ios::binary) << "class A { // expect: first  // expect unlocated: header\r\n"
                                             "    int b; // expect: ends in a blank \n"
                                             "    int c; // expect: line\\nbreak\\tand tab\t// expect: second\n"
                                             "    int d; // expects nothing\n";
    std::vector<FixtureAnnotation> annotations;
    ASSERT_TRUE(readFixtureAnnotations(file, annotations));
    std::vector<std::string> rows;
    for (const FixtureAnnotation& a : annotations)
        rows.push_back(std::to_string(a.line) + ": " + a.text);
    EXPECT_EQ(rows, (std::vector<std::string>{"1: first", "-1: header", "2: ends in a blank ",
                                              "3: line\nbreak\tand tab", "3: second"}));
    // Sorted by line, then text, for comparison with the violations.
    EXPECT_EQ(annotatedExpectations({file}), (std::vector<std::string>{"-1: header", "1: first", "2: ends in a blank ",
                                                                       "3: line\nbreak\tand tab", "3: second"}));
    EXPECT_FALSE(readFixtureAnnotations(folder / "none.java", annotations));
}

}  // namespace
