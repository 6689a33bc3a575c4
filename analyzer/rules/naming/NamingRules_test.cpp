// The naming rules beyond the exact reports of their annotated fixtures (which the registry's fixture test
// runs, each file with the patterns of its header): the modifier words, the expression search, the exact
// English and Japanese texts, the class each report names, suppressions and a malformed expression.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "JavaMessageStrategy.h"
#include "RegExpList.h"
#include "Rule18Visitor.h"
#include "Rule19Visitor.h"
#include "Rule20Visitor.h"
#include "Rule21Visitor.h"
#include "Rule22Visitor.h"
#include "Rule23Visitor.h"
#include "Rule24Visitor.h"
#include "Rule25Visitor.h"
#include "Rule26Visitor.h"
#include "RuleTestSupport.h"
#include "SuppressList.h"
#include "SyntaxTree.h"

namespace {

// A maker of one naming rule with the given words as the value of its option.
using NamingMaker = std::function<RuleMaker(std::vector<std::string> words)>;

template <class Rule> NamingMaker naming(int index)
{
    return [index](std::vector<std::string> words) -> RuleMaker {
        return [index, words](const std::string& file, JavaMessageStrategy& channel, const SuppressList& suppressions,
                              bool toQuell) -> std::unique_ptr<RuleVisitor> {
            RegExpList patterns;
            patterns[index] = words;
            return std::make_unique<Rule>(file, channel, suppressions, toQuell, patterns);
        };
    };
}

struct RuleEntry {
    const char* name;
    NamingMaker make;
};

const std::vector<RuleEntry>& allRules()
{
    static const std::vector<RuleEntry> rules = {
        {"Rule18", naming<Rule18Visitor>(0)}, {"Rule19", naming<Rule19Visitor>(1)},
        {"Rule20", naming<Rule20Visitor>(2)}, {"Rule21", naming<Rule21Visitor>(3)},
        {"Rule22", naming<Rule22Visitor>(4)}, {"Rule23", naming<Rule23Visitor>(5)},
        {"Rule24", naming<Rule24Visitor>(6)}, {"Rule25", naming<Rule25Visitor>(7)},
        {"Rule26", naming<Rule26Visitor>(8)},
    };
    return rules;
}

// A naming rule built for each fixture with the patterns of the fixture's header.
template <class Rule> RuleWalkMaker withHeaderPatterns()
{
    return [](const RegExpList& patterns) -> RuleWalk {
        return [&patterns](const std::string& file, JavaMessageStrategy& channel, const SuppressList& suppressions,
                           bool toQuell, Node* top) {
            Rule rule(file, channel, suppressions, toQuell, patterns);
            top->visit(rule);
        };
    };
}

std::string fixture(const std::string& path) { return std::string(BM_SOURCE_DIR) + "/tests/rules/" + path; }

std::vector<std::string> fixturesUnder(const std::string& folder) { return fixtureFiles("tests/rules/" + folder); }

// The class a report names: inside an anonymous class the nearest enclosing named class, inside a nested
// class that class's own simple name, in a top-level interface none; the exception rule names none.
TEST(RulesNaming, ReportsNameTheirClass)
{
    struct Row {
        const char* folder;
        RuleWalkMaker walk;
        std::vector<std::pair<std::string, std::string>> nameAndClass;
    };
    const std::vector<Row> rows = {
        {"item18/names",
         withHeaderPatterns<Rule18Visitor>(),
         {{"member_class", "member_class"},
          {"local_class", "local_class"},
          {"second_top", "second_top"},
          {"CUP$Parser$actions", "CUP$Parser$actions"}}},
        {"item18/nesting", withHeaderPatterns<Rule18Visitor>(), {{"after_nest", "after_nest"}}},
        {"item19/nesting", withHeaderPatterns<Rule19Visitor>(), {{"Field_12", "Level12"}, {"Field_after", "After"}}},
        {"item19/fields",
         withHeaderPatterns<Rule19Visitor>(),
         {{"Bad_name", "FieldNames"},
          {"Anonymous_field", "FieldNames"},
          {"Inner_field", "Inner"},
          {"In_iface_class", "InIface"},
          {"In_method_anonymous", "FieldNames"},
          {"In_local_class", "LocalClass"}}},
        {"item20", withHeaderPatterns<Rule20Visitor>(), {{"Anon_method", "MethodNames"}, {"Nested_method", "Nested"}}},
        {"item21/locals",
         withHeaderPatterns<Rule21Visitor>(),
         {{"Count", "LocalNames"}, {"In_anonymous", "LocalNames"}, {"In_member", "Member"}}},
        {"item21/nesting", withHeaderPatterns<Rule21Visitor>(), {{"Local_12", "Level12"}, {"Local_after", "After"}}},
        {"item22",
         withHeaderPatterns<Rule22Visitor>(),
         {{"bad_top", ""}, {"nested_in_interface", ""}, {"member", "InterfaceNames"}, {"deeper", "Inner"}}},
        {"item23/parameters",
         withHeaderPatterns<Rule23Visitor>(),
         {{"Nested_iface_param", "ParameterNames"}, {"Anon_param", "ParameterNames"}}},
        {"item24", withHeaderPatterns<Rule24Visitor>(), {{"BadInput", ""}, {"Qualified", ""}, {"Odd", ""}}},
        {"item25", withHeaderPatterns<Rule25Visitor>(), {{"hidden", "StaticFieldNames"}, {"nested", "Nested"}}},
        {"item26", withHeaderPatterns<Rule26Visitor>(), {{"main", "StaticMethodNames"}, {"helper", "Nested"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.folder);
        std::vector<RuleViolation> v = runRuleOnFixtures(fixturesUnder(row.folder), row.walk);
        for (const auto& [name, className] : row.nameAndClass) {
            auto found = std::find_if(v.begin(), v.end(), [&name = name](const RuleViolation& r) {
                return r.text.find("'" + name + "'") != std::string::npos ||
                       r.text.find("'" + name + "()'") != std::string::npos;
            });
            ASSERT_NE(found, v.end()) << name;
            EXPECT_EQ(found->className, className) << name;
        }
    }
}

// Within one class the local variables are reported in byte order of their names, once per name; the
// reports of a class come before those of the classes nested in it.
TEST(RulesNaming, LocalVariablesInNameOrderPerClass)
{
    std::vector<RuleViolation> v =
        runRuleOnFixtures(fixturesUnder("item21/locals"), withHeaderPatterns<Rule21Visitor>());
    std::vector<std::string> names;
    for (const RuleViolation& r : v) {
        size_t open = r.text.find('\'');
        names.push_back(r.className + ":" + r.text.substr(open + 1, r.text.find('\'', open + 1) - open - 1));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"LocalNames:Count", "LocalNames:Ctor_local", "LocalNames:Dup",
                                               "LocalNames:Loop_var", "LocalNames:Nested_block",
                                               "LocalNames:Static_block_local", "LocalNames:lower$Dollar_tail",
                                               "LocalNames:other$Dup", "LocalNames:In_anonymous", "Member:In_member"}));
}

// The modifier word selects the declarations checked, whatever its case, and is shown as written; an
// unknown word selects nothing; a third word is ignored. Among local variables of one name only the first
// met is tested, so a non-final one hides a final one from the word final.
TEST(RulesNaming, ModifierWordsSelectDeclarations)
{
    struct Row {
        const char* file;
        NamingMaker make;
        const char* kind;
        std::vector<std::string> words;
        std::vector<std::pair<int, std::string>> reported;  // line and name
    };
    const char* fields = "item19/modifiers/ModifierWords.java";
    const char* locals = "item21/modifiers/FinalLocals.java";
    const char* field = "non-\"static\" field '";
    const char* local = "local variable '";
    const NamingMaker rule19 = naming<Rule19Visitor>(1);
    const NamingMaker rule21 = naming<Rule21Visitor>(3);
    const std::vector<Row> rows = {
        {fields,
         rule19,
         field,
         {"^[a-z]"},
         {{3, "Public_field"},
          {4, "Protected_field"},
          {5, "Private_field"},
          {6, "Package_field"},
          {7, "Final_package_field"},
          {8, "Public_final_field"},
          {9, "Transient_field"}}},
        {fields, rule19, field, {"^[a-z]", "public"}, {{3, "Public_field"}, {8, "Public_final_field"}}},
        {fields, rule19, field, {"^[a-z]", "PUBLIC"}, {{3, "Public_field"}, {8, "Public_final_field"}}},
        {fields, rule19, field, {"^[a-z]", "public", "private"}, {{3, "Public_field"}, {8, "Public_final_field"}}},
        {fields, rule19, field, {"^[a-z]", "Protected"}, {{4, "Protected_field"}}},
        {fields, rule19, field, {"^[a-z]", "private"}, {{5, "Private_field"}}},
        {fields, rule19, field, {"^[a-z]", "final"}, {{7, "Final_package_field"}, {8, "Public_final_field"}}},
        {fields, rule19, field, {"^[a-z]", "package"}, {{6, "Package_field"}, {9, "Transient_field"}}},
        {fields, rule19, field, {"^[a-z]", "static"}, {}},
        {fields, rule19, field, {"^[a-z]", "publik"}, {}},
        {locals, rule21, local, {"^[a-z]"}, {{4, "Shadowed"}, {9, "Final_only"}, {10, "Plain"}}},
        {locals, rule21, local, {"^[a-z]", "final"}, {{9, "Final_only"}}},
        {locals, rule21, local, {"^[a-z]", "package"}, {{4, "Shadowed"}, {10, "Plain"}}},
        {locals, rule21, local, {"^[a-z]", "public"}, {}},
    };
    for (const Row& row : rows) {
        std::string word = row.words.size() > 1 ? row.words[1] : "";
        SCOPED_TRACE(std::string(row.file) + " " + word);
        std::vector<std::string> expected;
        for (const auto& [line, name] : row.reported)
            expected.push_back(std::to_string(line) + ": Name of " + (word.empty() ? "" : word + " ") + row.kind +
                               name + "' does not match user specified regular expression '^[a-z]'");
        EXPECT_EQ(lineAndText(runRule({fixture(row.file)}, row.make(row.words))), expected);
    }
}

// The expression is searched for anywhere in the name, case-sensitively, unless it anchors itself.
TEST(RulesNaming, ExpressionIsAnUnanchoredCaseSensitiveSearch)
{
    const std::vector<std::pair<std::string, bool>> rows = {
        {"[a-z]", false}, {"^[a-z]+$", true}, {"Kind", false},   {"kind", true},
        {"^Kind", true},  {"Kind$", false},   {"^E.*d$", false}, {"^[A-Z][a-z]+$", true},
    };
    std::vector<std::string> files = {fixture("item18/every/EveryKind.java")};
    for (const auto& [expression, reported] : rows) {
        SCOPED_TRACE(expression);
        std::vector<std::string> expected;
        if (reported)
            expected.push_back("2: Name of class 'EveryKind' does not match user specified regular expression '" +
                               expression + "'");
        EXPECT_EQ(lineAndText(runRule(files, naming<Rule18Visitor>(0)({expression}))), expected);
    }
}

// A name holding a letter outside 7-bit ASCII (here Latin-1 bytes) is checked, and reported, with its own
// bytes; two such local variables of one class are two entries of the name-ordered set.
TEST(RulesNaming, NamesOutsideAsciiKeepTheirBytes)
{
    const char* source = "class Odd {\n"
                         "    int caf\xe9;\n"
                         "    void m() {\n"
                         "        int \xe9t\xe9 = 1;\n"
                         "        int na\xefve = 2;\n"
                         "        int plain = 3;\n"
                         "    }\n"
                         "}\n";
    const std::string tail = "' does not match user specified regular expression '^[a-z]+$'";
    EXPECT_EQ(lineAndText(runRuleOnSources({{"Odd.java", source}}, naming<Rule19Visitor>(1)({"^[a-z]+$"}))),
              std::vector<std::string>{"2: Name of non-\"static\" field 'caf\xe9" + tail});
    // Two names, two entries: names beyond ASCII are no longer one empty name.
    EXPECT_EQ(lineAndText(runRuleOnSources({{"Odd.java", source}}, naming<Rule21Visitor>(3)({"^[a-z]+$"}))),
              (std::vector<std::string>{"4: Name of local variable '\xe9t\xe9" + tail,
                                        "5: Name of local variable 'na\xefve" + tail}));
}

// Without its option, with an empty expression, or with a word that selects nothing, a rule reports
// nothing; the exception rule ignores a second word.
TEST(RulesNaming, SwitchedOffOrSelectingNothing)
{
    std::vector<std::string> files = {fixture("item18/every/EveryKind.java")};
    for (const RuleEntry& rule : allRules()) {
        SCOPED_TRACE(rule.name);
        EXPECT_TRUE(runRule(files, rule.make({})).empty());
        EXPECT_TRUE(runRule(files, rule.make({""})).empty());
        EXPECT_TRUE(runRule(files, rule.make({"", "public"})).empty());
        EXPECT_EQ(runRule(files, rule.make({"^x", "static"})).size(), std::string(rule.name) == "Rule24" ? 1u : 0u);
    }
}

// Every rule's report texts, in English and in Japanese (Shift-JIS). The item, severity and description
// every report carries are checked for every rule by the registry test.
TEST(RulesNaming, TextsInBothLanguages)
{
    struct Row {
        size_t rule;
        std::vector<std::string> words;
        int line;
        std::string english, japanese;
    };
    const std::string tail = "' does not match user specified regular expression '^x'";
    const std::vector<Row> rows = {
        {0,
         {"^x"},
         2,
         "Name of class 'EveryKind" + tail,
         "Name of クラス 'EveryKind' は正規表現での次の検索でマッチしない場合がある '^x'"},
        {0,
         {"^x", "public"},
         2,
         "Name of public class 'EveryKind" + tail,
         "Name of public クラス 'EveryKind' は正規表現での次の検索でマッチしない場合がある '^x'"},
        {1,
         {"^x"},
         3,
         "Name of non-\"static\" field 'Field" + tail,
         "次の インスタンスフィールドの名前 'Field' は次の正規表現で検索できない場合がある '^x'"},
        {1,
         {"^x", "package"},
         3,
         "Name of package non-\"static\" field 'Field" + tail,
         "次の package インスタンスフィールドの名前 'Field' は次の正規表現で検索できない場合がある '^x'"},
        {2,
         {"^x"},
         5,
         "Name of non-\"static\" method 'Method" + tail,
         "次の メソッド名 'Method' は次の正規表現で検査できない場合もある '^x'"},
        {3,
         {"^x"},
         6,
         "Name of local variable 'Local" + tail,
         "次の ローカル変数の名前 'Local' は次の正規表現で検索できない場合がある '^x'"},
        {4,
         {"^x"},
         10,
         "Name of \"interface\" 'Iface" + tail,
         "次の \"interface\"名 'Iface'は次の正規表現で検査できない場合もある '^x'"},
        {5,
         {"^x"},
         5,
         "Name of parameter 'Param" + tail,
         "次のパラメータは 'Param' の正規表現で検索できない場合がある '^x'"},
        {5,
         {"^x", "final"},
         5,
         "Name of final parameter 'Param" + tail,
         "次のfinal パラメータは 'Param' の正規表現で検索できない場合がある '^x'"},
        {6,
         {"^x", "public"},
         2,
         "Name of exception class 'EveryKind" + tail,
         "次の例外クラスの名前 'EveryKind' は次の正規表現で検索できない場合がある '^x'"},
        {7,
         {"^x"},
         4,
         "Name of (\"static\" field 'Static_field" + tail,
         "次の\"static\" フィールドの名前 'Static_field' は次の正規表現で検索できない場合がある '^x'"},
        {8,
         {"^x"},
         8,
         "Name of \"static\" method 'Static_method()" + tail,
         "次の\"static\" メソッドmethod名前は 'Static_method()' 次の正規表現で検索できない場合がある '^x'"},
    };
    std::vector<std::string> files = {fixture("item18/every/EveryKind.java")};
    for (const Row& row : rows) {
        const RuleEntry& rule = allRules()[row.rule];
        SCOPED_TRACE(std::string(rule.name) + " " + (row.words.size() > 1 ? row.words[1] : ""));
        std::vector<RuleViolation> v = runRule(files, rule.make(row.words));
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].line, row.line);
        EXPECT_EQ(v[0].text, row.english);
        {
            JapaneseTexts japanese;
            v = runRule(files, rule.make(row.words));
        }
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].line, row.line);
        EXPECT_EQ(utf8FromShiftJis(v[0].text), row.japanese);
    }
}

// Suppression entries see the naming rules' items, severity and class names; the exception rule names no
// class, so an entry for the empty class pattern hides its reports.
TEST(RulesNaming, SuppressionsMatchItemClassAndSeverity)
{
    struct Row {
        const char* folder;
        RuleWalkMaker walk;
        std::string item, klass, type;
        std::function<bool(const RuleViolation&)> kept;
    };
    const std::string everyFile = std::string(BM_SOURCE_DIR) + "/tests/*";
    const RuleWalkMaker rule19 = withHeaderPatterns<Rule19Visitor>();
    const RuleWalkMaker rule24 = withHeaderPatterns<Rule24Visitor>();
    const std::vector<Row> rows = {
        {"item19/fields", rule19, "19", "Inner", "V", [](const RuleViolation& v) { return v.className != "Inner"; }},
        {"item19/fields", rule19, "x-19", "FieldNames", "V",
         [](const RuleViolation& v) { return v.className != "FieldNames"; }},
        {"item19/fields", rule19, "19", "*", "PV", [](const RuleViolation&) { return true; }},
        {"item19/fields", rule19, "18", "*", "V", [](const RuleViolation&) { return true; }},
        {"item24", rule24, "24", "", "V", [](const RuleViolation&) { return false; }},
        {"item24", rule24, "24", "ExceptionNames", "V", [](const RuleViolation&) { return true; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.folder) + " " + row.item + " [" + row.klass + "] " + row.type);
        std::vector<std::string> files = fixturesUnder(row.folder);
        std::vector<RuleViolation> all = runRuleOnFixtures(files, row.walk);
        ASSERT_FALSE(all.empty());
        std::vector<RuleViolation> kept;
        std::copy_if(all.begin(), all.end(), std::back_inserter(kept), row.kept);
        SuppressList suppressions;
        suppressions.addToList(row.item, false, everyFile, row.klass, row.type);
        EXPECT_EQ(lineAndText(runRuleOnFixtures(files, row.walk, &suppressions)), lineAndText(kept));
    }
}

// A malformed expression that reaches a rule without the option reader (which reports it and empties
// the list) leaves the rule off: the rule is built, walks and reports nothing, whichever rule it is.
TEST(RulesNaming, MalformedExpressionSwitchesTheRuleOff)
{
    const std::vector<std::pair<std::string, std::string>> sources = {
        {"Bad.java", "class Bad extends Exception {\n"
                     "    int f;\n    static int g;\n"
                     "    void m(int p) {\n        int v = p;\n    }\n"
                     "    static void s() {\n    }\n"
                     "    interface I {\n    }\n}\n"}};
    for (const RuleEntry& rule : allRules()) {
        SCOPED_TRACE(rule.name);
        EXPECT_FALSE(runRuleOnSources(sources, rule.make({"^@"})).empty());
        EXPECT_TRUE(runRuleOnSources(sources, rule.make({"(abc"})).empty());
        EXPECT_TRUE(runRuleOnSources(sources, rule.make({"a**", "public"})).empty());
    }
}

// A class named Exception is an exception class whatever it extends. Cyclic inheritance in broken
// sources ends the test of the superclass chain instead of looping; a superclass not found ends it too.
TEST(RulesNaming, ExceptionTestEndsOnCyclesAndUnknownClasses)
{
    std::vector<RuleViolation> v =
        runRuleOnSources({{"p/Exception.java", "package p;\n\npublic class Exception {\n}\n"},
                          {"Cycle.java", "class First extends Second {\n}\n"
                                         "class Second extends First {\n}\n"
                                         "class Lost extends NoSuchClass {\n}\n"
                                         "class Bad extends Exception {\n}\n"}},
                         naming<Rule24Visitor>(6)({"^x"}));
    EXPECT_EQ(lineAndText(v),
              (std::vector<std::string>{
                  "3: Name of exception class 'Exception' does not match user specified regular expression '^x'",
                  "7: Name of exception class 'Bad' does not match user specified regular expression '^x'"}));
}

}  // namespace
