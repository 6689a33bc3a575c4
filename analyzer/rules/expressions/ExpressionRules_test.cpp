// Tests of the expression rules (abbreviated assignments, embedded assignments, concatenated numbers,
// narrowing casts, thrown errors) on small sources, beyond their annotated fixtures (which the registry's
// fixture test runs): texts in both languages, repeated reports, trees with holes, class-file chains.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "JavaMessageStrategy.h"
#include "JavaParseEngine.h"
#include "Message.h"
#include "Rule65Visitor.h"
#include "Rule76Visitor.h"
#include "Rule81Visitor.h"
#include "Rule85Visitor.h"
#include "Rule86Visitor.h"
#include "ResolveTestSupport.h"
#include "ResolveVisitor.h"
#include "RuleTestSupport.h"
#include "RunSwitches.h"
#include "SyntaxTree.h"
#include "SuppressList.h"
#include "UtilTestSupport.h"

namespace {

struct TextRow {
    RuleMaker make;
    const char* source;  // one violation in class Sample, method body at line 3
    const char* japaneseText;
};

// One report in both languages, at its line and naming its class; the Japanese texts are Shift-JIS bytes.
// (The item, severity and description every report carries are checked for every rule by the registry
// test.)
TEST(ExpressionRules, ReportsInBothLanguages)
{
    const TextRow rows[] = {
        {makerOf<Rule65Visitor>(), "int x = 1;\n x = x >>> 1;",
         "\x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
         "assignment operator  \">>>=\" \x82\xf0\x8eg\x97p"},
        {makerOf<Rule76Visitor>(), "long v = 1L;\n int i = (int) v;",
         "\"long\" 'v'\x82\xf0\x83L\x83\x83\x83X\x83g\x82\xb5\x82\xc4\x82\xcd\x82\xc8\x82\xe7\x82\xc8\x82\xa2"},
        {makerOf<Rule81Visitor>(), "int a, b;\n a = b = 1;", "Do not nest \"=\" inside of \"=\""},
        {makerOf<Rule85Visitor>(), "String s;\n s = \"n\" + 1 + 2;",
         "\x95\xb6\x8e\x9a\x97\xf1\x82\xcc\x98"
         "A\x8c\x8b\x82\xc6\"+\" \x89\x89\x8eZ\x8eq\x82\xf0\x8d\xac\x97p\x82\xb5\x82\xc8\x82\xa2"},
        {makerOf<Rule86Visitor>(), "\n throw new Error();",
         "\"throw\" \x82\xf0\x92\xbc\x90\xda 'Error' \x82\xc8\x82\xb0\x82\xc4\x82\xcd\x82\xc8\x82\xe7\x82\xc8\x82\xa2\""},
    };
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.source);
        std::string source = std::string("public class Sample {\n void m() {\n ") + row.source + "\n }\n}\n";
        for (int locale : {0, 10}) {
            RuleVisitor::Locale_Ja = locale;
            std::vector<RuleViolation> found = runRuleOnSources({{"Sample.java", source}}, row.make);
            RuleVisitor::Locale_Ja = 0;
            ASSERT_EQ(found.size(), 1u) << "locale " << locale;
            EXPECT_EQ(found[0].line, 4);
            EXPECT_EQ(found[0].className, "Sample");
            if (locale == 10) {
                EXPECT_EQ(found[0].text, row.japaneseText);
            }
        }
    }
}

// The Japanese text of each abbreviated operator; the "%=" and ">>>=" texts carry two blanks before it.
TEST(ExpressionRules, AbbreviatedOperatorsInJapanese)
{
    struct Row {
        const char* statement;
        const char* spacedOperator;
    };
    const Row rows[] = {
        {"x = x + y;", " \"+=\""},   {"x = x - y;", " \"-=\""},      {"x = y * x;", " \"*=\""},
        {"x = x / y;", " \"/=\""},   {"x = x % y;", "  \"%=\""},     {"x = x << y;", " \"<<=\""},
        {"x = x >> y;", " \">>=\""}, {"x = x >>> y;", "  \">>>=\""}, {"x = y | x;", " \"|=\""},
        {"x = x ^ y;", " \"^=\""},   {"x = y & x;", " \"&=\""},
    };
    std::string source = "public class Sample {\n void m(int x, int y) {\n";
    std::vector<std::string> expected;
    int line = 3;
    for (const Row& row : rows) {
        source += std::string("  ") + row.statement + "\n";
        expected.push_back(std::to_string(line++) +
                           ": \x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
                           "assignment operator" +
                           row.spacedOperator + " \x82\xf0\x8eg\x97p");
    }
    source += " }\n}\n";
    RuleVisitor::Locale_Ja = 10;
    std::vector<RuleViolation> found = runRuleOnSources({{"Sample.java", source}}, makerOf<Rule65Visitor>());
    RuleVisitor::Locale_Ja = 0;
    EXPECT_EQ(lineAndText(found), expected);
}

template <class Rule> RuleMaker recordingMaker(RecordingSink& recorder)
{
    return [&recorder](const std::string& file, JavaMessageStrategy&, const SuppressList& suppressions,
                       bool toQuell) -> std::unique_ptr<RuleVisitor> {
        return std::make_unique<Rule>(file, recorder, suppressions, toQuell);
    };
}

// Reports that repeat the same text at the same position are all made; the channel drops the repeats.
TEST(ExpressionRules, RepeatedReportsReachTheChannel)
{
    struct Row {
        const char* statements;
        RuleMaker (*make)(RecordingSink&);
        std::vector<std::string> posted;
    };
    const std::string concatenation = "Do not use mathematical \"+\" operations meshed with string concatenation";
    const Row rows[] = {
        // A run of three numbers after a string: two reports.
        {"String s;\n s = \"n\" + 1 + 2 + 3;",
         &recordingMaker<Rule85Visitor>,
         {"4: " + concatenation, "4: " + concatenation}},
        // Numbers of two arguments of one call are two chains: nothing; two runs in one chain: two reports.
        {"String s = \"\";\n s = s.replace(\"a\" + 1, 2 + s);", &recordingMaker<Rule85Visitor>, {}},
        {"String s = \"\";\n s = \"a\" + 1 + 2 + 3;",
         &recordingMaker<Rule85Visitor>,
         {"4: " + concatenation, "4: " + concatenation}},
        // The same long variable cast to int and to short: the same text twice.
        {"long v = 2L;\n int i = (int) v + (short) v;",
         &recordingMaker<Rule76Visitor>,
         {"4: \"long\" 'v' casted to lower precision", "4: \"long\" 'v' casted to lower precision"}},
        // x = x * x compares both operands but reports once.
        {"int x = 2;\n x = x * x;",
         &recordingMaker<Rule65Visitor>,
         {"4: Use the abbreviated assignment operator \"*=\""}},
        // A chain of three assignments is one report.
        {"int a, b, c;\n a = b = c = 0;", &recordingMaker<Rule81Visitor>, {"4: Do not nest \"=\" inside of \"=\""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.statements);
        RecordingSink recorder;
        std::string source = std::string("public class Sample {\n void m() {\n ") + row.statements + "\n }\n}\n";
        runRuleOnSources({{"Sample.java", source}}, row.make(recorder));
        EXPECT_EQ(recorder.linesAndTexts(), row.posted);
    }
}

// A thrown variable whose initialiser names the variable itself (code javac rejects) is followed once: the
// walk ends, and what the initialiser creates is still tested.
TEST(ExpressionRules, SelfReferringThrownVariableIsFollowedOnce)
{
    RecordingSink recorder;
    const char* source = "public class Sample {\n void m(boolean b) {\n Error e = b ? e : new Error();\n"
                         " throw e;\n }\n}\n";
    runRuleOnSources({{"Sample.java", source}}, recordingMaker<Rule86Visitor>(recorder));
    EXPECT_EQ(recorder.linesAndTexts(), std::vector<std::string>{"4: Never \"throw\" an 'Error' directly"});
}

// Trees with absent parts (built by hand: the parser never leaves these holes) are walked without harm.
TEST(ExpressionRules, AbsentPartsOfTheTreeAreSkipped)
{
    LongType longType;
    IntType intType;
    VarDecl untyped(nullptr, nullptr, "Holes.java", 2);
    VarDecl unnamedLong(nullptr, &longType, "Holes.java", 3);
    ModifyExpr bare(nullptr, nullptr);
    PlusExpr emptySum(nullptr, nullptr);
    ModifyExpr toEmptySum(&untyped, &emptySum);
    MinusExpr emptyDifference(nullptr, nullptr);
    ModifyExpr toEmptyDifference(&untyped, &emptyDifference);
    ExplicitCallExpr emptyCall(nullptr, nullptr);
    CastExpr emptyCast(nullptr, nullptr);
    CastExpr castWithoutTarget(nullptr, &unnamedLong);
    CastExpr castOfUntyped(&intType, &untyped);
    CastExpr castOfUnnamed(&intType, &unnamedLong);
    NewExpr emptyNew(nullptr, nullptr, nullptr);
    CompoundStmt statements[] = {
        {nullptr, "Holes.java", 10},
        {&bare, "Holes.java", 11},
        {&toEmptySum, "Holes.java", 12},
        {&toEmptyDifference, "Holes.java", 13},
        {&emptyCall, "Holes.java", 14},
        {&emptyCast, "Holes.java", 15},
        {&castWithoutTarget, "Holes.java", 16},
        {&castOfUntyped, "Holes.java", 17},
    };
    ReturnStmt returns[] = {{nullptr, "Holes.java", 20}, {&castOfUnnamed, "Holes.java", 21}};
    ThrowStmt throws[] = {{nullptr, "Holes.java", 30}, {&emptyNew, "Holes.java", 31}, {&untyped, "Holes.java", 32}};

    struct Row {
        RuleMaker (*make)(RecordingSink&);
        std::vector<std::string> posted;
    };
    const Row rows[] = {
        {&recordingMaker<Rule65Visitor>, {}},
        {&recordingMaker<Rule76Visitor>, {"21: \"long\" '' casted to lower precision"}},
        {&recordingMaker<Rule81Visitor>, {}},
        {&recordingMaker<Rule85Visitor>, {}},
        {&recordingMaker<Rule86Visitor>, {}},
    };
    SuppressList noSuppressions;
    JavaMessageStrategy unused(nullptr);
    for (const Row& row : rows) {
        RecordingSink recorder;
        std::unique_ptr<RuleVisitor> rule = row.make(recorder)("Holes.java", unused, noSuppressions, false);
        for (CompoundStmt& statement : statements)
            statement.visit(*rule);
        for (ReturnStmt& statement : returns)
            statement.visit(*rule);
        for (ThrowStmt& statement : throws)
            statement.visit(*rule);
        EXPECT_EQ(recorder.linesAndTexts(), row.posted) << rule->itemName();
    }
}

using JavaSources = std::vector<std::pair<std::string, std::string>>;

void writeSources(const std::string& folder, const JavaSources& sources, std::string& names)
{
    for (const auto& [name, text] : sources) {
        std::filesystem::path path = std::filesystem::path(folder) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        names += " " + path.string();
    }
}

// Compiles the sources with javac into folder; false when javac fails.
bool compile(const std::string& folder, const JavaSources& sources)
{
    std::string names;
    writeSources(folder + "/src", sources, names);
    return std::system(("javac -nowarn -d " + folder + "/classes" + names + " > /dev/null 2>&1").c_str()) == 0;
}

// Parses and resolves source against the JDK classes and the class files in classes, and walks it with
// Rule86Visitor; the reports posted, as "LINE: TEXT".
std::vector<std::string> throwReports(const std::string& folder, const std::string& classes, const std::string& source)
{
    int savedRunningKovra = runningKovra;
    runningKovra = 0;
    RecordingSink parserSink;
    JavaMessageStrategy parserChannel(&parserSink);
    RecordingSink recorder;
    SuppressList noSuppressions;
    std::vector<std::string> posted;
    {
        CompilationUnitResolver resolution;
        JavaParseEngine engine(parserChannel, resolution, true);
        engine.appendClassPath(jdkClassJar());
        engine.appendClassPath(classes);
        std::string file = folder + "/Sample.java";
        std::ofstream(file) << source;
        engine.addFile(file);
        engine.parse();
        JavaParseTree* tree = engine.getParseTree(0);
        if (tree != nullptr && tree->top != nullptr) {
            Rule86Visitor rule(file, recorder, noSuppressions, false);
            tree->top->visit(rule);
        } else {
            std::string messages;
            for (const std::string& text : parserSink.linesAndTexts())
                messages += "\n  " + text;
            ADD_FAILURE() << "cannot parse the sample" << messages;
        }
    }
    runningKovra = savedRunningKovra;
    return recorder.linesAndTexts();
}

// Class-file hierarchies: each class named "Error" on the chain is one report; a cyclic chain (class files
// that javac compiled against different versions of each other) ends after its reports.
TEST(ExpressionRules, ThrownClassChainsFromClassFiles)
{
    const std::string direct = "4: Never \"throw\" an 'Error' directly";
    const std::string subclass = "4: Never \"throw\" a subclass of \"Error\" directly";
    const std::string sample = "public class Sample {\n void m() {\n throw new Error();\n }\n}\n";

    bmtest::TempDir first;
    ASSERT_TRUE(
        compile(first.path(), {{"other/Error.java", "package other; public class Error extends java.lang.Error {}"},
                               {"cyc/Error.java", "package cyc; public class Error extends Middle {}"},
                               {"cyc/Middle.java", "package cyc; public class Middle extends Throwable {}"}}));
    bmtest::TempDir second;
    ASSERT_TRUE(compile(second.path(), {{"cyc/Error.java", "package cyc; public class Error extends Throwable {}"},
                                        {"cyc/Middle.java", "package cyc; public class Middle extends Error {}"}}));
    std::filesystem::copy_file(second.path() + "/classes/cyc/Middle.class", first.path() + "/classes/cyc/Middle.class",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string classes = first.path() + "/classes";
    EXPECT_EQ(throwReports(first.path(), classes, "import other.Error;\n" + sample),
              (std::vector<std::string>{direct, subclass}));
    EXPECT_EQ(throwReports(first.path(), classes, "import cyc.Error;\n" + sample), (std::vector<std::string>{direct}));
}

}  // namespace
