// User rules run by brightmossjava end to end: rule files from the installation's jrules/ folder or a
// path, the violation layout and the results record, the walk's gates, property values shown through
// the message templates, and sources that must not hang or crash the rule walk.
#include "AnalyserSandbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "RuleFileText.h"

namespace {

// Writes a rule file from its text form; the path is taken in the sandbox's installation rules folder
// unless it holds a "/".
void writeRule(const AnalyserSandbox& box, const std::string& name, const std::string& text)
{
    rulefile::Bytes bytes;
    std::string error;
    ASSERT_TRUE(rulefile::parseRuleText(text, bytes, error)) << error;
    std::string path = name.find('/') == std::string::npos ? box.install + "/jrules/" + name : name;
    box.write(path, std::string(bytes.begin(), bytes.end()));
}

std::string header(const std::string& id, const std::string& hdr, const std::string& sev)
{
    return "rule version 3 type \"java\" pair \"id\" \"" + id + "\" pair \"Hdr\" \"" + hdr + "\" pair \"Sev\" \"" +
           sev + "\"\n";
}

// Runs with user rules only (-Zoff keeps the built-in rules and the summary quiet); the violations go to
// the results record, which shows all of them (the layout stops after 9 errors).
AnalyserResult runRules(const AnalyserSandbox& box, const std::vector<std::string>& rules,
                        const std::vector<std::string>& files)
{
    std::vector<std::string> args = {"-Zoff", "-classpath", "src"};
    for (const std::string& rule : rules) {
        args.push_back("-Zoi");
        args.push_back("brightmossjava.rulefile " + rule);
    }
    args.insert(args.end(), files.begin(), files.end());
    return box.run(args, {{"KOVRA_RESULTS_PATH", box.root + "/results"}});
}

// The messages of the results record, in order.
std::vector<std::string> messages(const AnalyserSandbox& box)
{
    std::string record = box.exists(box.root + "/results") ? box.read(box.root + "/results") : "";
    std::vector<std::string> found;
    size_t start = 0;
    for (size_t end; (end = record.find('\n', start)) != std::string::npos; start = end + 1) {
        if (record.compare(start, 2, "M:") == 0)
            found.push_back(record.substr(start + 2, end - start - 2));
    }
    return found;
}

const char* const kLoops = "package demo;\n"
                           "\n"
                           "public class Loops {\n"
                           "    void spin(int n) {\n"
                           "        while (n > 0) { }\n"
                           "        Runnable r = new Runnable() {\n"
                           "            public void run() { while (true) { } }\n"
                           "        };\n"
                           "    }\n"
                           "}\n";

TEST(E2eUserRules, ViolationLayoutAndResultsRecord)
{
    AnalyserSandbox box;
    box.write("Loops.java", kLoops);
    writeRule(box, "while.rule",
              header("W1", "Loop found", "Warning") + "node words \"while\" output \"while loop\"\n");
    AnalyserResult shown = box.run({"-Znk", "-Zoff", "-Zoi", "brightmossjava.rulefile while.rule", "Loops.java"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, "");
    // The loop inside the anonymous class reports its enclosing named class.
    EXPECT_EQ(shown.err, "[Loops.java:5] Loop found\n   Warning: RuleTessel item W1 in class Loops\n   while loop\n\n"
                         "[Loops.java:7] Loop found\n   Warning: RuleTessel item W1 in class Loops\n   while loop\n\n");

    const std::string results = box.root + "/results";
    AnalyserResult recorded = box.run({"-Zoff", "-Zoi", "brightmossjava.rulefile while.rule", "Loops.java"},
                                      {{"KOVRA_RESULTS_PATH", results}});
    EXPECT_EQ(recorded.status, 0);
    EXPECT_EQ(recorded.out, "");
    EXPECT_EQ(box.read(results), "I:W1\nM:while loop\nC:Loops\nL:5\nD:F\nI:W1\nM:while loop\nC:Loops\nL:7\nD:F\n");
}

// The layout shows at most 9 user-rule reports in a run; a line at the end says how many more were kept
// back. The results record gets them all and says nothing.
TEST(E2eUserRules, ReportsAfterTheNinthAreCountedInOneLine)
{
    AnalyserSandbox box;
    writeRule(box, "while.rule", header("W1", "Loop found", "Warning") + "node words \"while\" output \"loop\"\n");
    const struct {
        int loops;
        std::string told;
    } cases[] = {
        {9, ""},
        {10, "brightmossjava: 1 more user-rule report was not shown (at most 9 are shown in a run)\n"},
        {12, "brightmossjava: 3 more user-rule reports were not shown (at most 9 are shown in a run)\n"},
    };
    for (const auto& c : cases) {
        std::string source = "package demo;\n\npublic class Many {\n    void spin(int n) {\n";
        std::string shownReports;
        for (int i = 0; i < c.loops; ++i) {
            source += "        while (n > " + std::to_string(i) + ") { }\n";
            if (i < 9)
                shownReports += "[Many.java:" + std::to_string(5 + i) +
                                "] Loop found\n   Warning: RuleTessel item W1 in class Many\n   loop\n\n";
        }
        box.write("Many.java", source + "    }\n}\n");
        AnalyserResult shown = box.run({"-Znk", "-Zoff", "-Zoi", "brightmossjava.rulefile while.rule", "Many.java"});
        EXPECT_EQ(shown.status, 0) << c.loops;
        EXPECT_EQ(shown.err, shownReports + c.told) << c.loops;

        AnalyserResult recorded = runRules(box, {"while.rule"}, {"Many.java"});
        EXPECT_EQ(recorded.status, 0) << c.loops;
        EXPECT_EQ(recorded.err, "") << c.loops;
        EXPECT_EQ(messages(box).size(), static_cast<size_t>(c.loops));
    }
}

TEST(E2eUserRules, RuleFilesLoadOnceAndBadFilesAreReported)
{
    AnalyserSandbox box;
    box.write("Loops.java", kLoops);
    writeRule(box, "while.rule", header("W1", "Loop", "Error") + "node words \"while\" output \"loop\"\n");
    writeRule(box, box.work + "/rules/bare.rule",
              "rule version 3 type \"java\" node words \"while\" output \"bare\"\n");
    box.write(box.install + "/jrules/corrupt.rule", "not a rule file at all");
    box.write("rules.on", "2\nwhile.rule\ncorrupt.rule\n");
    AnalyserResult result = box.run({"-Znk", "-Zoff", "-Zoi", "brightmossjava.rulefile while.rule", "-Zoi",
                                     "brightmossjava.rulefile corrupt.rule", "-Zoi",
                                     "brightmossjava.rulefile " + box.work + "/rules/bare.rule", "Loops.java"},
                                    {{"KOVRA_RULESON_PATH", box.work + "/rules.on"}});
    EXPECT_EQ(result.status, 0);
    // Named twice, each file is read once: one error line for the corrupt one, one rule for the other.
    // A rule without header values shows them as unknown.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Error loading rule: " + box.install +
                              "/jrules/corrupt.rule\n"
                              "[Loops.java:5] <UNKNOWN:error description>\n"
                              "   <UNKNOWN:severity>: RuleTessel item <UNKNOWN:item> in class Loops\n   bare\n\n"
                              "[Loops.java:5] Loop\n   Error: RuleTessel item W1 in class Loops\n   loop\n\n"
                              "[Loops.java:7] <UNKNOWN:error description>\n"
                              "   <UNKNOWN:severity>: RuleTessel item <UNKNOWN:item> in class Loops\n   bare\n\n"
                              "[Loops.java:7] Loop\n   Error: RuleTessel item W1 in class Loops\n   loop\n\n");
}

// Property names no node kind of the rule knows reject the rule; the count of such names is shown before
// every checked file.
TEST(E2eUserRules, LookupFailureBanner)
{
    AnalyserSandbox box;
    box.write("Loops.java", kLoops);
    box.write("Gates.java", "class Gates { }\n");
    writeRule(box, "one.rule", header("O", "o", "s") + "node words \"while\" { boolean \"is synchronized\" true }\n");
    writeRule(box, "two.rule",
              header("T", "t", "s") +
                  "node words \"method\" { boolean \"issynchronized\" true string \"nom\" \"x\" }\n");
    AnalyserResult one =
        box.run({"-Znk", "-Zoff", "-Zoi", "brightmossjava.rulefile one.rule", "Loops.java", "Gates.java"});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, "***\n*** 1 lookup failure\n***\n***\n*** 1 lookup failure\n***\n");
    EXPECT_EQ(one.err, "Error loading rule: " + box.install + "/jrules/one.rule\n");
    AnalyserResult three = box.run({"-Znk", "-Zoff", "-Zoi", "brightmossjava.rulefile one.rule", "-Zoi",
                                    "brightmossjava.rulefile two.rule", "Gates.java"});
    EXPECT_EQ(three.out, "***\n*** 3 lookup failures\n***\n");
}

// Which declarations the walk opens: members of member and anonymous classes, not those of a class
// declared in a method; constructor parameters, never method parameters.
const char* const kGates = "package demo;\n"
                           "\n"
                           "public class Gates {\n"
                           "    Gates(int made) { }\n"
                           "    void method(int unused) {\n"
                           "        class Local { void localMember(int p) { } }\n"
                           "        Object o = new Object() {\n"
                           "            void anonymousMember(int q) { }\n"
                           "        };\n"
                           "        helper(new Runnable() { public void run() { int inside = 1; } });\n"
                           "    }\n"
                           "    void helper(Runnable r) { }\n"
                           "    static class Member {\n"
                           "        void memberMember() { }\n"
                           "    }\n"
                           "}\n";

TEST(E2eUserRules, TheWalkOpensDeclarationsWhereTheyAreDeclared)
{
    AnalyserSandbox box;
    box.write("Gates.java", kGates);
    writeRule(box, "methods.rule",
              header("M", "m", "s") + "node words \"method\" output \"method $name in $class.name\" "
                                      "{ boolean \"isdecl\" true }\n");
    writeRule(box, "params.rule", header("P", "p", "s") + "node words \"parameter\" output \"parameter $name\"\n");
    writeRule(box, "locals.rule", header("L", "l", "s") + "node words \"local variable\" output \"local $name\"\n");
    writeRule(box, "classes.rule", header("C", "c", "s") + "node words \"class\" output \"class $name\"\n");
    AnalyserResult result =
        runRules(box, {"methods.rule", "params.rule", "locals.rule", "classes.rule"}, {"Gates.java"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(messages(box), (std::vector<std::string>{
                                 "class Gates", "method Gates in Gates", "parameter made", "method method in Gates",
                                 "class Local", "local o",
                                 "method (anonymous) in (anonymous)",  // its implicit constructor
                                 "class (anonymous)", "method anonymousMember in (anonymous)", "class (anonymous)",
                                 "method run in (anonymous)", "local inside", "method helper in Gates", "class Member",
                                 "method memberMember in Member",
                                 "method Member in Member",  // its implicit constructor
                             }))
        << box.read(box.root + "/results");
    // Violations inside anonymous classes name the enclosing named class.
    EXPECT_NE(box.read(box.root + "/results").find("I:M\nM:method anonymousMember in (anonymous)\nC:Gates\nL:8\n"),
              std::string::npos);
}

const char* const kValues = "package demo.values;\n"
                            "\n"
                            "/** A class. */\n"
                            "public abstract class Values {\n"
                            "    /** One. */\n"
                            "    protected static final long BIG = 5000000000L;\n"
                            "    private static final long HEX = 0x10L;\n"
                            "    final String text = \"abc\";\n"
                            "    int small = 42;\n"
                            "    char c = 'x';\n"
                            "    double d = 2.5;\n"
                            "    boolean flag = true;\n"
                            "    /** Two. */\n"
                            "    public synchronized final void both() {\n"
                            "    }\n"
                            "    abstract void nothing();\n"
                            "    static native int outside();\n"
                            "}\n";

TEST(E2eUserRules, PropertyValuesInMessages)
{
    AnalyserSandbox box;
    box.write("src/demo/values/Values.java", kValues);
    writeRule(box, "types.rule",
              header("T", "t", "s") + "node words \"class\" output \"$name abstract=$isabstract "
                                      "final=$isfinal static=$isstatic doc=$javadocpercentage lines=$totallines "
                                      "file=$filename package=$package.name\"\n");
    writeRule(box, "fields.rule",
              header("F", "f", "s") + "node words \"field\" output \"field $name "
                                      "static=$isstatic final=$isfinal doc=$hasjavadoc\"\n");
    writeRule(box, "access.rule",
              header("A", "a", "s") + "node words \"field\" output \"package access $name\" "
                                      "{ string \"accessibility-string\" \"^package$\" }\n");
    writeRule(box, "choice.rule",
              header("B", "b", "s") + "node words \"method\" output \"public or protected $name\" "
                                      "{ choice \"accessibility\" \"public\" \"protected\" }\n");
    writeRule(box, "methods.rule",
              header("M", "m", "s") + "node words \"method\" output \"method $name "
                                      "static=$isstatic final=$isfinal abstract=$isabstract native=$isnative "
                                      "ctor=$isconstructor implicit=$isimplicit lines=$totallines\" "
                                      "{ boolean \"isdecl\" true }\n");
    writeRule(box, "constants.rule",
              header("K", "k", "s") + "node words \"long constant\" \"int constant\" \"char constant\" "
                                      "\"double constant\" \"string constant\" \"boolean constant\" "
                                      "output \"value $value\"\n");
    AnalyserResult result =
        runRules(box, {"types.rule", "fields.rule", "access.rule", "choice.rule", "methods.rule", "constants.rule"},
                 {"src/demo/values/Values.java"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(
        messages(box),
        (std::vector<std::string>{
            "Values abstract=true final=false static=false doc=27 lines=15 file=Values package=demo.values",
            "field BIG static=true final=true doc=true",
            "value 2147483647",
            "field HEX static=true final=true doc=false",
            "value 0",
            "package access text",
            "field text static=false final=true doc=false",
            "value abc",
            "package access small",
            "field small static=false final=false doc=false",
            "value 42",
            "package access c",
            "field c static=false final=false doc=false",
            "value 120",
            "package access d",
            "field d static=false final=false doc=false",
            "value 2.5",
            "package access flag",
            "field flag static=false final=false doc=false",
            "value true",
            "method both static=false final=true abstract=false native=false ctor=false implicit=false lines=2",
            "public or protected both",
            "method nothing static=false final=false abstract=true native=false ctor=false implicit=false lines=1",
            "method outside static=true final=false abstract=false native=true ctor=false implicit=false lines=1",
            // The implicit constructor carries no modifiers of its own.
            "method Values static=false final=false abstract=false native=false ctor=true implicit=true lines=2",
        }))
        << box.read(box.root + "/results");
}

// A per-file collector reports after the walk, with no enclosing class; "line" inside a subtree search is
// the line of the node being evaluated (the while), until a report makes the reported node current.
TEST(E2eUserRules, CollectorsAfterTheWalkAndLinesInsideASubtreeSearch)
{
    AnalyserSandbox box;
    box.write("src/Q.java", "class Q {\n"
                            "    void spin(int n) {\n"
                            "        while (n > 0) {\n"
                            "            n--;\n"
                            "            n++;\n"
                            "        }\n"
                            "    }\n"
                            "    class Inner { }\n"
                            "}\n");
    writeRule(box, "classes.rule",
              header("C", "c", "s") + "node words \"class\" collect \"c\" trigger 1 output \"classes: COUNT(c)\"\n");
    writeRule(box, "inner.rule",
              header("L", "l", "s") + "node words \"while\" { node property \"body\" indirect words \"simple\" "
                                      "output \"inner $line\" { } }\n");
    AnalyserResult result = runRules(box, {"classes.rule", "inner.rule"}, {"src/Q.java"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(box.read(box.root + "/results"), "I:L\nM:inner 3\nC:Q\nL:4\nD:F\n"
                                               "I:L\nM:inner 4\nC:Q\nL:5\nD:F\n"
                                               "I:C\nM:classes: 2\nC:\nL:1\nD:F\n");
}

std::string finding(const std::string& name)
{
    std::ifstream in(std::string(BM_SOURCE_DIR) + "/tests/e2e/findings/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Rules whose subtree searches nest (a method whose body holds a block whose body holds a block ..., six
// and eight levels deep), over 60 nested blocks: each level once searched every descendant again for
// every node of the level above (eight levels: over two minutes). Now each search of a node at a level
// runs once while the method is checked. The same matches come out: eight levels need the method's body and
// seven blocks in it; a level with an output still reports every block it accepts.
TEST(E2eUserRules, NestedSubtreeSearchesRunOncePerNode)
{
    // Reached on the way to more: no effect-free search below a reporting one is skipped.
    const std::string reporting =
        header("R", "r", "Warning") +
        "node words \"method\" { node property \"body\" indirect words \"statements\" output \"inner $line\" "
        "{ node property \"body\" indirect words \"statements\" { node property \"body\" indirect words "
        "\"statements\" { } } } }\n";
    // Reads the context stack below a search: searched again each time.
    const std::string declared = header("D", "d", "Warning") +
                                 "node words \"method\" output \"m $name\" { node property \"body\" indirect words "
                                 "\"statements\" { node property \"body\" indirect words \"local variable\" { "
                                 "boolean \"isdecl\" true } } }\n";
    const std::string locals = "class C {\n    void m() {\n        {\n            int a = 1;\n        }\n    }\n"
                               "    void n() {\n        int b = 2;\n    }\n    void o() {\n        { { } }\n    }\n}\n";
    const auto blocks = [](int count) {
        std::string text = "class Deep {\n    void m() {\n";
        for (int i = 0; i < count; ++i)
            text += std::string(static_cast<size_t>(8 + 4 * i), ' ') + "{\n";
        for (int i = count; i-- > 0;)
            text += std::string(static_cast<size_t>(8 + 4 * i), ' ') + "}\n";
        return text + "    }\n}\n";
    };
    struct Row {
        const char* rule;
        std::string ruleText;
        std::string source;
        std::vector<std::string> expected;
    } rows[] = {
        {"nest6.rule", finding("nest6.txt"), finding("Deep.java"), {"nested"}},
        {"nest8.rule", finding("nest8.txt"), finding("Deep.java"), {"nested"}},
        {"nest8.rule", finding("nest8.txt"), blocks(7), {"nested"}},
        {"nest8.rule", finding("nest8.txt"), blocks(6), {}},
        {"inner.rule", reporting, blocks(4), {"inner 2", "inner 11", "inner 3"}},
        {"decl.rule", declared, locals, {"m m", "m n"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.rule) + " over " + row.source);
        AnalyserSandbox box;
        box.write("src/Deep.java", row.source);
        writeRule(box, row.rule, row.ruleText);
        AnalyserResult result = runRules(box, {row.rule}, {"src/Deep.java"});
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_LT(result.peakKilobytes, 1L << 20);
        EXPECT_EQ(messages(box), row.expected);
    }
}

// Broken sources the rules must survive: classes and interfaces that extend each other, and a package
// name of 300 characters.
TEST(E2eUserRules, CyclicInheritanceAndLongPackageNamesEnd)
{
    AnalyserSandbox box;
    std::string package = "p";
    while (package.size() < 300)
        package += ".segment";
    box.write("src/" + std::regex_replace(package, std::regex("\\."), "/") + "/Cycle.java",
              "package " + package +
                  ";\n"
                  "class A extends B implements I { }\n"
                  "class B extends A implements J { }\n"
                  "interface I extends J { }\n"
                  "interface J extends I { }\n");
    writeRule(box, "ancestry.rule",
              header("A", "a", "s") +
                  "node words \"class\" output \"$name in $package.name\" {\n"
                  "  node property \"extends\" indirect words \"class\" { string \"name\" \"^Z\" negate }\n"
                  "}\n");
    writeRule(box, "interfaces.rule",
              header("I", "i", "s") +
                  "node words \"class\" \"interface\" output \"$name\" {\n"
                  "  node property \"implements\" indirect words \"interface\" { string \"name\" \"Q\" }\n"
                  "}\n");
    writeRule(box, "superinterfaces.rule",
              header("J", "j", "s") +
                  "node words \"interface\" output \"$name\" {\n"
                  "  node property \"extends\" indirect words \"interface\" { string \"name\" \"Q\" }\n"
                  "}\n");
    AnalyserResult result = runRules(box, {"ancestry.rule", "interfaces.rule", "superinterfaces.rule"},
                                     {"src/" + std::regex_replace(package, std::regex("\\."), "/") + "/Cycle.java"});
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 0) << box.read(box.root + "/results");
    std::vector<std::string> found = messages(box);
    ASSERT_FALSE(found.empty()) << result.out << box.read(box.root + "/results");
    EXPECT_EQ(found[0], "A in " + package);
}

// Rule files that once ended the analyser with "fatal signal 11": an output component where a condition
// belongs (refused at load, reported, and the run goes on), and a text test as the output of a rule for
// classes and Javadoc tag lists, whose "tagname" only the tag lists have (kept; each kind is read through
// its own property, so class nodes are never read as tag lists).
TEST(E2eUserRules, HostileRuleFilesDoNotEndTheRun)
{
    AnalyserSandbox box;
    for (const char* name : {"rule-output-as-condition.rule", "rule-output-other-kind-accessor.rule"}) {
        std::ifstream in(std::string(BM_SOURCE_DIR) + "/rules/engine/testing/findings/" + name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        box.write(box.install + "/jrules/" + name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    box.write("Tagged.java", "/**\n * A class with tags.\n * @author someone\n * @see Object\n */\n"
                             "public class Tagged {\n    /** @return one */\n    int one() { return 1; }\n}\n");
    writeRule(box, "classes.rule", header("K", "k", "Error") + "node words \"class\" output \"class $name\"\n");
    AnalyserResult result = box.run({"-Znk", "-Zoff", "-Zoi", "brightmossjava.rulefile rule-output-as-condition.rule",
                                     "-Zoi", "brightmossjava.rulefile rule-output-other-kind-accessor.rule", "-Zoi",
                                     "brightmossjava.rulefile classes.rule", "Tagged.java"});
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err.find("fatal signal"), std::string::npos) << result.err;
    EXPECT_EQ(result.err, "Error loading rule: " + box.install +
                              "/jrules/rule-output-as-condition.rule\n"
                              "[Tagged.java:6] k\n   Error: RuleTessel item K in class Tagged\n   class Tagged\n\n");
}

}  // namespace
