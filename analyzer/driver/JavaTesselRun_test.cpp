// Tests of the analysis run over a stand-in engine, rule table and user-rule checker: which files are
// checked, which rules are built and walk, the user-rule call, the summary, switches and failures.
#include "JavaTessel.h"

#include "EntryTestSupport.h"
#include "JavaMessage.h"
#include "JavaMessageStrategy.h"
#include "RunEngine.h"
#include "RunSwitches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// What the stand-ins did, in order.
std::vector<std::string>& events()
{
    // The function-local static gives one log per process. The fakes append to it during a run,
    // and runOver clears it before each run and copies it out afterwards.
    static std::vector<std::string> log;
    return log;
}

// What the fake engine answers for one parsed file. Without hasTree, checkUnit prints "** No parse
// tree **" and stops before file selection; without hasTop it passes selection and then stops
// silently.
struct Unit {
    std::string file;
    bool hasTree;
    bool hasTop;
};

// Logs the driver's calls so that tests can compare their order. Unit numbers index units_
// unchecked, so they must lie between 0 and getNumberOfFiles() - 1, as in the run's loop.
class StandInEngine final : public RunEngine {
public:
    // The channel is borrowed and may be null, in which case parse() posts nothing. The run
    // declares its parser channel before the engine, so the pointer stays valid as long as the
    // engine does.
    StandInEngine(std::vector<Unit> units, bool parses, JavaMessageStrategy* noisyChannel = nullptr)
        : units_(std::move(units)), parses_(parses), noisyChannel_(noisyChannel)
    { }
    void addFile(const std::string& path) override { events().push_back("addFile " + path); }
    void prependClassPath(const std::string& text) override { events().push_back("prepend " + text); }
    void appendClassPath(const std::string& text) override { events().push_back("append " + text); }
    void parserWarnings(bool on) override { events().push_back(std::string("warnings ") + (on ? "on" : "off")); }
    void setVerbosity(int level) override { events().push_back("verbosity " + std::to_string(level)); }
    void doJavaDoc(bool on) override { events().push_back(std::string("javadoc ") + (on ? "on" : "off")); }
    bool parse() override
    {
        // Logged before the result is known, so that a failed parse still leaves "parse" as the
        // last event.
        events().push_back("parse");
        // A noisy engine reports 15 parser errors and 15 warnings.
        for (int i = 0; noisyChannel_ != nullptr && i < 15; ++i) {
            // The number makes each text different, so that messages go missing because of the
            // channel's limit and not because of its duplicate filter.
            noisyChannel_->post(JavaMessage::error("parser error " + std::to_string(i)), false, "");
            noisyChannel_->post(JavaMessage::warning("parser warning " + std::to_string(i)), false, "");
        }
        // On false the run returns at once: no unit is visited and neither summary nor run time is
        // written.
        return parses_;
    }
    int getNumberOfFiles() const override { return static_cast<int>(units_.size()); }
    std::string getFilename(int unit) const override { return units_[unit].file; }
    bool hasParseTree(int unit) const override { return units_[unit].hasTree; }
    // The run only hands the top node on; it is never looked into here.
    Node* getTopNode(int unit) const override
    {
        // checkUnit needs a pointer that is null or not null, so the unit's own address serves.
        // Reading it as a Node would be undefined behaviour, hence the walk and check fakes ignore
        // the argument.
        return units_[unit].hasTop ? reinterpret_cast<Node*>(const_cast<Unit*>(&units_[unit])) : nullptr;
    }
    long getNumberLinesParsed() const override { return 42; }
    // Unit i declares i + 1 classes and one static final field.
    void countDeclarations(int unit, DeclarationCounts& counts) const override
    {
        events().push_back("count " + units_[unit].file);
        // Adds instead of assigning, because the driver passes the same counts for all units. The
        // unit number shows which file was counted: A.java (unit 0) gives 1 class, while also
        // counting B.java (unit 1) would give 1 + 2 = 3.
        counts.classes += unit + 1;
        counts.staticFinalFields += 1;
    }
    int getClassPathCount() const override { return 0; }
    std::string getClassPath(int) const override { return ""; }

private:
    std::vector<Unit> units_;
    bool parses_;
    JavaMessageStrategy* noisyChannel_;
};

// The item number is a template parameter, so that each table row can name its own plain maker
// function without any state to carry the number.
template <int Item> class StandInRule final : public BuiltinRule {
public:
    explicit StandInRule(const RuleContext& context) : file_(context.file)
    {
        // Building and walking are logged separately, because checkUnit builds a rule before it
        // asks whether its item is active. A "build" without a "walk" is therefore how an inactive
        // rule looks.
        events().push_back("build " + std::to_string(Item) + " " + file_);
    }
    std::string itemName() const override { return std::to_string(Item); }
    void walk(Node*) override { events().push_back("walk " + std::to_string(Item) + " " + file_); }

private:
    std::string file_;
};

template <int Item> std::unique_ptr<BuiltinRule> makeStandIn(const RuleContext& context)
{
    return std::make_unique<StandInRule<Item>>(context);
}

// A rule that reports 12 user-rule-like errors and 12 warnings on every file it walks.
class NoisyRule final : public BuiltinRule {
public:
    // Keeps a reference to the violation channel. That channel belongs to the whole run and a rule
    // lives for one step of checkUnit's loop, so the reference cannot outlast it.
    explicit NoisyRule(const RuleContext& context) : channel_(context.violations), file_(context.file) { }
    std::string itemName() const override { return "99"; }
    void walk(Node*) override
    {
        for (int i = 0; i < 12; ++i) {
            // Index and file name together keep all texts of a run distinct, also between two
            // files, so the duplicate filter has nothing to drop.
            channel_.post(JavaMessage::error("violation error " + std::to_string(i) + " in " + file_), false, "");
            channel_.post(JavaMessage::warning("violation warning " + std::to_string(i) + " in " + file_), false, "");
        }
    }

private:
    JavaMessageStrategy& channel_;
    std::string file_;
};

std::unique_ptr<BuiltinRule> makeNoisy(const RuleContext& context) { return std::make_unique<NoisyRule>(context); }

const std::vector<BuiltinRuleEntry>& standInRules()
{
    // The row order is the order in which checkUnit builds and walks the rules, and the expected
    // event lists depend on it. The table is static because runOver's default argument binds a
    // reference to it.
    static const std::vector<BuiltinRuleEntry> table = {{"StandInRule<3>", &makeStandIn<3>},
                                                        {"StandInRule<16>", &makeStandIn<16>}};
    return table;
}

class StandInUserRules final : public UserRuleChecker {
public:
    bool load(const char* path) override
    {
        events().push_back(std::string("load ") + path);
        // The ending of the path decides the result: "local/good.rule" loads and "bad.rule" fails,
        // which brings out the driver's "Error loading rule" message.
        return std::string(path).ends_with("good.rule");
    }
    void combine() override { events().push_back("combine"); }
    void check(const std::string& file, JavaMessageStrategy&, const SuppressList&, bool, Node*) override
    {
        events().push_back("check " + file);
    }
};

// Sends a standard stream into a file until finish(), which answers what was written. (The death
// test already captures standard error, so gtest's own capture cannot be used inside it.)
class StreamCapture {
public:
    StreamCapture(FILE* stream, const std::string& path) : stream_(stream), path_(path)
    {
        // Text still in the buffer belongs to the old target, so it must leave before the
        // descriptor is exchanged.
        std::fflush(stream_);
        // Keeps a second descriptor to the original target; without it finish() could not restore
        // the stream.
        saved_ = dup(fileno(stream_));
        FILE* target = std::fopen(path_.c_str(), "w");
        // Exchanges the descriptor beneath the stream, so writes that bypass the FILE object are
        // captured too. Closing target afterwards is harmless, since the stream now holds its own
        // duplicate.
        dup2(fileno(target), fileno(stream_));
        std::fclose(target);
    }
    // Call it exactly once for each capture: it restores the stream and closes saved_, and there
    // is no destructor to do either.
    std::string finish()
    {
        // Flushing has to come before the descriptor is restored; otherwise the buffered tail
        // would go to the original stream and be absent from the file read below.
        std::fflush(stream_);
        dup2(saved_, fileno(stream_));
        close(saved_);
        std::ifstream in(path_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    FILE* stream_;
    std::string path_;
    int saved_;
};

// completed is what run() answered. It is false after a failed parse, and also when a named source
// could not be read even though the other files were checked.
struct RunOutcome {
    bool completed;
    std::string setupErr;  // standard error while the options are read and the sinks are built
    std::string err;
    std::string out;
    std::vector<std::string> events;
};

// Builds a driver over the arguments, reads the options, builds the sinks and runs over the stand-ins.
RunOutcome runOver(std::vector<std::string> arguments, std::vector<Unit> units, bool parses = true,
                   const std::vector<BuiltinRuleEntry>& rules = standInRules(), bool noisy = false)
{
    // The program name takes the place of argv[0]. It goes in before any pointer is taken, because
    // an insertion can move the strings and leave the pointers in argv dangling.
    arguments.insert(arguments.begin(), "brightmossjava");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // Ends the array as main's argv ends. The null is not counted: two arguments give argc 3 and
    // four entries in argv.
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    JavaTessel driver(argc, argv.data());
    RunOutcome outcome;
    // Captured apart from the run, so that messages of the setup, such as the report file line, do
    // not mix with what run() writes.
    StreamCapture setupErr(stderr, "setup.err");
    driver.readOptions();
    driver.setOutputDevice();
    outcome.setupErr = setupErr.finish();
    driver.setUserRuleChecker(std::make_unique<StandInUserRules>());
    // A test may call runOver twice in one process, so the log is emptied to hold this run's
    // events alone.
    events().clear();
    StreamCapture err(stderr, "run.err");
    StreamCapture out(stdout, "run.out");
    outcome.completed = driver.run(
        [&units, parses, noisy](JavaMessageStrategy& channel, bool) {
            // The engine gets its own copy of the units. Its channel is the run's parser channel,
            // so what it posts passes through the limits that run() has set there.
            return std::make_unique<StandInEngine>(units, parses, noisy ? &channel : nullptr);
        },
        rules);
    // finish() flushes the C streams only; anything held back by the C++ streams has to be pushed
    // out before the captures end.
    std::cout.flush();
    std::cerr.flush();
    outcome.out = out.finish();
    outcome.err = err.finish();
    outcome.events = events();
    return outcome;
}

// Each run changes process-wide switches, so it runs in a child process that reports a mismatch on
// standard error and exits with 1.
template <class Check> void inChild(Check check)
{
    // The empty pattern matches any output, so the exit status alone decides. Checks answer a text
    // instead of using EXPECT macros, because an expectation that fails in the child would not be
    // recorded in the parent.
    EXPECT_EXIT(
        {
            std::string problem = check();
            if (!problem.empty())
                std::fprintf(stderr, "MISMATCH %s\n", problem.c_str());
            std::exit(problem.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

std::string joined(const std::vector<std::string>& lines)
{
    // Each entry gets a newline, the last one too, so a missing or extra event shows as a whole
    // line in the comparison.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Answers an empty text on a match, so results can be added up with += and stay empty as long as
// nothing differs.
std::string compare(const std::string& what, const std::string& actual, const std::string& expected)
{
    return actual == expected ? "" : what + ":\n--- actual\n" + actual + "--- expected\n" + expected;
}

class EntryRunTest : public EntryDriverTest {
protected:
    // The base set-up goes first, because the relative names written here must land in the
    // root_/work folder that units() refers to.
    void SetUp() override
    {
        EntryDriverTest::SetUp();
        std::ofstream("A.java") << "class A {}\n";
        std::ofstream("D.java") << "class D {}\n";
    }
    // A.java and D.java are named; B.java comes from the class path; C.java has no tree; D.java no top.
    std::vector<Unit> units() const
    {
        // The four units take different ways through checkUnit. A.java runs to the end, B.java is
        // turned away by the selection unless the run is recursive, C.java ends at the missing
        // tree and D.java at the null top node.
        return {{root_ + "/work/A.java", true, true},
                {"/cp/B.java", true, true},
                {"/cp/C.java", false, false},
                {root_ + "/work/D.java", true, false}};
    }
};

TEST_F(EntryRunTest, ChecksNamedFilesWithEveryRuleAndTheUserRules)
{
    inChild([this] {
        RunOutcome run = runOver({"-Znk", "-classpath", "/cp", "A.java", "Missing.java", ".", "D.java"}, units());
        const std::string a = root_ + "/work/A.java";
        // The order is part of the check: inputs, engine settings, parse, then for A.java the
        // count, each rule built and walked before the next, and the user rules last. B.java,
        // C.java and D.java leave no event. The path after "append " is empty because no class
        // path option is set.
        std::string problem =
            compare("events", joined(run.events),
                    joined({"prepend /cp", "addFile A.java", "addFile D.java", "warnings off", "verbosity 0",
                            "javadoc on", "append ", "parse", "count " + a, "build 3 " + a, "walk 3 " + a,
                            "build 16 " + a, "walk 16 " + a, "combine", "check " + a}));
        // The source that does not exist is named; the others are checked, and the run fails.
        problem +=
            compare("stderr", run.err.substr(0, run.err.find("Summary metrics:")),
                    "brightmossjava: cannot read Missing.java: No such file or directory\n** No parse tree **\n");
        // The file total is the engine's number of parsed units, so it is 4 although A.java alone
        // was checked.
        if (run.err.find("Number of Lines Parsed:       42\n    Number of Files Parsed:       4\n") ==
            std::string::npos) {
            problem += "summary: " + run.err;
        }
        // Missing.java marks the run as having an unreadable source, so run() must answer false
        // even though the checks were done; true counts as a mismatch.
        return run.completed ? problem + " run completed" : problem;
    });
}

// The summary counts the declarations of the checked files only: A.java (unit 0) here, not the class-path
// source B.java, the tree-less C.java nor D.java without a top node.
TEST_F(EntryRunTest, SummaryCountsTheCheckedFiles)
{
    inChild([this] {
        RunOutcome run = runOver({"-Znk", "A.java", "D.java"}, units());
        std::string problem;
        // If nothing at all were counted, this loop would find no fault; the totals below catch
        // that case, as the classes would then be 0.
        for (const std::string& event : run.events) {
            if (event.starts_with("count"))
                problem += compare("counted", event, "count " + root_ + "/work/A.java");
        }
        // Unit 0 adds 1 class. Had D.java (unit 3) been counted as well, the total would be 1 + 4
        // = 5.
        const std::string counts = "    Number of Classes:            1  ( Final Classes:         0  )\n";
        if (run.err.find(counts) == std::string::npos)
            problem += "classes: " + run.err;
        // The two figures are independent: the engine raised the static final count but not the
        // static count, so 0 stands beside 1.
        const std::string statics = "    Number of Static Variables:   0  ( Final Static:          1  )\n";
        if (run.err.find(statics) == std::string::npos)
            problem += "static fields: " + run.err;
        // Without a summary nothing is counted.
        RunOutcome quiet = runOver({"-Znk", "-Zoi", "summaryreport off", "A.java"}, units());
        // runOver has cleared the log, so these are the second run's events alone. With the
        // summary off, checkUnit is told not to count and skips countDeclarations.
        for (const std::string& event : quiet.events) {
            if (event.starts_with("count"))
                problem += "counted without a summary: " + event + "\n";
        }
        return run.completed ? problem : problem + " run failed";
    });
}

TEST_F(EntryRunTest, RecursiveChecksEveryParsedFile)
{
    inChild([this] {
        // The recursive switch lifts the restriction to named files, so B.java is checked as well.
        // With the built-in rules off none is even built, yet the user rules are still combined
        // and checked.
        RunOutcome run = runOver({"-Zrecursive", "-Zoff", "A.java"}, units());
        std::string problem;
        for (const std::string& event : run.events) {
            if (event.starts_with("build"))
                problem += "rule built under -Zoff: " + event + "\n";
        }
        std::vector<std::string> checks;
        for (const std::string& event : run.events) {
            if (event.starts_with("check"))
                checks.push_back(event);
        }
        problem += compare("checks", joined(checks), joined({"check " + root_ + "/work/A.java", "check /cp/B.java"}));
        problem += compare("stderr", run.err, "** No parse tree **\n");  // no summary under -Zoff
        return problem;
    });
}

TEST_F(EntryRunTest, RulesOnListActivatesItemsAndNamesRuleFiles)
{
    inChild([this] {
        // An entry that contains ".rule" is taken as a rule file, while "16" activates that item.
        // A name with a separator is used as it stands, and the bare "bad.rule" is looked up in
        // the installation's rules directory.
        std::ofstream("rules.on") << "16\nlocal/good.rule\nbad.rule\n";
        // Must be set before the run, since the list is read once per process and then kept. The
        // change stays in the child.
        setenv("KOVRA_RULESON_PATH", "rules.on", 1);
        RunOutcome run = runOver(
            {"-Zoi", "brightmossjava.rulefile good.rule", "-Znk", "-Zoi", "summaryreport off", "A.java"}, units());
        const std::string a = root_ + "/work/A.java";
        std::vector<std::string> interesting;
        for (const std::string& event : run.events) {
            if (event.starts_with("load") || event.starts_with("build") || event.starts_with("walk")) {
                interesting.push_back(event);
            }
        }
        const std::string jrules = root_ + "/install/jrules/";
        // The file from the option line loads before those of the list, which are appended when
        // the run starts. Rule 3 is built but does not walk, because the list names 16 alone.
        std::string problem =
            compare("events", joined(interesting),
                    joined({"load " + jrules + "good.rule", "load local/good.rule", "load " + jrules + "bad.rule",
                            "build 3 " + a, "build 16 " + a, "walk 16 " + a}));
        // A rule file that fails to load costs one message; the run goes on to the parse and the
        // checks.
        problem += compare("stderr", run.err, "Error loading rule: " + jrules + "bad.rule\n** No parse tree **\n");
        return problem;
    });
}

TEST_F(EntryRunTest, FailedParseChecksNothing)
{
    inChild([this] {
        RunOutcome run = runOver({"-Znk", "-t", "A.java"}, units(), false);
        std::string problem = run.completed ? "run completed\n" : "";
        // Nothing may follow the parse. The log cannot be empty here, because "parse" is logged
        // even when parsing fails.
        problem += compare("last event", run.events.back(), "parse");
        problem += compare("stderr", run.err, "");
        // Empty in spite of the timing switch, since the run time is printed at the end of a run
        // that got past the parse.
        problem += compare("stdout", run.out, "");
        return problem;
    });
}

TEST_F(EntryRunTest, SwitchesOfTheRun)
{
    inChild([this] {
        // These lines turn round what the first test sees without them: warnings off, javadoc on
        // and an empty appended class path.
        std::ofstream(".ovrc") << "brightmossjava.suppressparserwarnings off\nbrightmossjava.javadoc off\n"
                                  "brightmossjava.verbosity 1\nbrightmossjava.classpath /opt/lib.jar\n"
                                  "brightmossjava.suppressfile D.java\n";
        // The run takes the larger of switches and option, not their sum: two verbose switches
        // give 2, the option gives 1, and the engine is told 2.
        RunOutcome run = runOver(
            {"-Zvm", "-Zvm", "-t", "-Xbootclasspath:/boot", "-locale", "en", "-Znk", "A.java", "D.java"}, units());
        const std::string a = root_ + "/work/A.java";
        std::string problem;
        for (const char* expected :
             {"prepend /boot", "warnings on", "verbosity 2", "javadoc off", "append /opt/lib.jar"}) {
            if (std::find(run.events.begin(), run.events.end(), expected) == run.events.end()) {
                problem += std::string("missing event ") + expected + "\n";
            }
        }
        // The first two lines need a verbosity above 1, the parsing and checking lines above 0.
        // Only the head is compared, because the summary follows it.
        const std::string head = "Brightmoss for Java 1.2 () \nConstructing parser... \nBrightmossJava parsing ... \n"
                                 "checking for rule violations in " +
                                 a + "\n** No parse tree **\n";
        problem += compare("stderr head", run.err.substr(0, head.size()), head);
        if (run.out.find("runtime: ") != 0)
            problem += "no run time: " + run.out;
        return problem;
    });
}

// The switches apply wherever they stand among the files and the option lines; -Znk is known before the
// report file is chosen, so its banner line is shown.
TEST_F(EntryRunTest, SwitchesApplyWhereverTheyStand)
{
    const std::vector<std::vector<std::string>> orders = {
        {"-Znk", "-t", "-Zoi", "reportfile out.txt", "A.java", "D.java"},
        {"A.java", "D.java", "-Zoi", "reportfile out.txt", "-t", "-Znk"},
        {"A.java", "-Znk", "-Zoi", "reportfile out.txt", "D.java", "-t"},
    };
    for (const std::vector<std::string>& order : orders) {
        // Each order gets its own child. The timing switch, once set, stays on for the process, so
        // a later order that failed to apply it would otherwise pass unnoticed.
        inChild([this, &order] {
            RunOutcome run = runOver(order, units());
            std::string problem =
                compare("setup stderr", run.setupErr, "** BrightmossJava messages will be written to out.txt **\n");
            std::vector<std::string> added;
            for (const std::string& event : run.events) {
                if (event.starts_with("addFile"))
                    added.push_back(event);
            }
            // The sources keep their order relative to each other in all three arrangements,
            // whatever stands between them.
            problem += compare("sources", joined(added), joined({"addFile A.java", "addFile D.java"}));
            if (run.err.find("Summary metrics:") == std::string::npos)
                problem += "no summary: " + run.err;
            if (run.out.find("runtime: ") != 0)
                problem += "no run time: " + run.out;
            return problem;
        });
    }
}

size_t count(const std::string& text, const std::string& part)
{
    size_t found = 0;
    // The search goes on one character after the last hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

TEST_F(EntryRunTest, ChannelLimitsCountOverTheWholeRun)
{
    inChild([this] {
        static const std::vector<BuiltinRuleEntry> noisyTable = {{"NoisyRule", &makeNoisy}};
        // Both files are named and have a top node, so the noisy rule walks twice and posts 24
        // errors and 24 warnings.
        std::vector<Unit> two = {{root_ + "/work/A.java", true, true}, {root_ + "/work/D.java", true, true}};
        RunOutcome run =
            runOver({"-Znk", "-Zoi", "summaryreport off", "A.java", "D.java"}, two, true, noisyTable, true);
        std::string problem;
        // Parser channel: 9 of each kind. Violation channel: 9 errors over both files together, and every
        // warning of both files.
        struct Expected {
            const char* part;
            size_t times;
        } expected[] = {
            {"parser error ", 9}, {"parser warning ", 9}, {"violation error ", 9}, {"violation warning ", 24}};
        for (const Expected& e : expected) {
            // A limit of 10 lets 9 messages through. The 9 violation errors all come from A.java;
            // counts that restarted for each file would show 18. The violation channel has no
            // warning limit set, so 2 * 12 = 24 warnings appear.
            size_t seen = count(run.err, e.part);
            if (seen != e.times)
                problem += std::string(e.part) + "shown " + std::to_string(seen) + " times\n";
        }
        return problem;
    });
}

}  // namespace
