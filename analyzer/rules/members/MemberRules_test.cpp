// Tests of the rules on interfaces, member order and variable names beyond the exact reports of their
// annotated fixtures (which the registry's fixture test runs): Japanese texts, class names in reports, the
// nesting cap and odd sources.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DeclarationRuleTestSupport.h"
#include "ResolveTestSupport.h"
#include "Rule11Visitor.h"
#include "Rule13Visitor.h"
#include "Rule68Visitor.h"
#include "Rule69Visitor.h"
#include "Rule70Visitor.h"
#include "Rule75Visitor.h"
#include "Rule96Visitor.h"
#include "RuleTestSupport.h"

namespace {

TEST(MembersRules, JapaneseMessages)
{
    const struct {
        RuleMaker make;
        const char* source;
        std::vector<std::string> texts;  // UTF-8, in report order
    } rows[] = {
        {makerOf<Rule13Visitor>(),
         "interface Task { void run(); }\nclass A implements Task { public void run() { } }\n",
         {"Provide body of 'run()' or declare this as an \"abstract\"."}},
        {makerOf<Rule96Visitor>(),
         "abstract interface K {\n public abstract void m();\n public static final int X = 1;\n}\n",
         {"次の \"interface\"定義は不必要に抽象的である: K",
          "Unnecessary \"public\" \"abstract\" in method declaration: 'm()'",
          "Unnecessary \"public\" \"static\" \"final\" in field declaration: X"}},
        {makerOf<Rule11Visitor>(),
         "class A {\n private int a;\n public int b;\n}\nclass B {\n protected void m() { }\n void n() { }\n}\n"
         "class C {\n private C() { }\n public C(int x) { }\n}\n",
         {"\"public\"フィールド 'b' は \"private\" or \"protected\" メソッド/フィールドの後に定義されなければならない",
          "\"package\"method 'n()' declared after \"private\" methods/fields",
          "\"public\"constructor 'C()' declared after \"private\" methods/fields"}},
        {makerOf<Rule68Visitor>(),
         "class A {\n static void main(String[] a) { }\n void f() { }\n}\n",
         {"List method 'main()' last within the \"class\" definition"}},
        {makerOf<Rule75Visitor>(),
         "class A {\n void a() { }\n void b() { }\n void a(int x) { }\n}\n",
         {"同じところに置くべきメンバー 'a()' が離れている\" "}},
        {makerOf<Rule69Visitor>(),
         "class A {\n void m(long i, String AB) { }\n}\n",
         {"Use variable 'i' only for 'integer'",
          "To avoid potential conflicts with the initial country codes and domain names which are first "
          "components of unique package names local variable or parameter names that consist of only two or "
          "three uppercase letters should be avoided"}},
        {makerOf<Rule70Visitor>(),
         "class A {\n int n;\n void n() { }\n void m(int n) { }\n}\n",
         {"パラメータ 'n' overrides member with the same name", "パラメータ 'n' has the same name as a member method"}},
    };
    JapaneseTexts japanese;
    for (const auto& row : rows) {
        std::vector<std::string> expected;
        for (const std::string& text : row.texts)
            expected.push_back(shiftJis(text));
        std::vector<std::string> actual;
        for (const RuleViolation& v : runRuleOnSources({{"A.java", row.source}}, row.make))
            actual.push_back(v.text);
        EXPECT_EQ(actual, expected) << row.source;
    }
}

// The class that a report names: the innermost named class on the rule's class stack.
TEST(MembersRules, ClassNamesInReports)
{
    const struct {
        const char* folder;
        RuleMaker make;
        std::vector<std::string> lineAndClass;  // "LINE CLASS" in report order
    } rows[] = {
        // An interface nested in an interface is pushed like its parent.
        {"tests/rules/item75",
         makerOf<Rule96Visitor>(),
         {"3 Shapes", "5 Shapes", "6 Shapes", "8 Shapes", "10 Shapes", "11 Shapes", "12 Shapes", "16 Nested", "29 Kind",
          "30 Kind"}},
        // A report in a top-level interface names no class.
        {"tests/rules/item54", makerOf<Rule75Visitor>(), {"9 Groups", "13 Groups", "16 Groups", "62 "}},
        // Each class names itself; an anonymous class names the class around it.
        {"tests/rules/item11",
         makerOf<Rule11Visitor>(),
         {"4 Members", "12 Methods", "38 Constructors", "45 AfterField", "68 Inner", "73 Outer", "85 WithAnonymous",
          "88 WithAnonymous"}},
    };
    for (const auto& row : rows) {
        std::vector<std::string> actual;
        for (const RuleViolation& v : runRule(fixtureFiles(row.folder), row.make))
            actual.push_back(std::to_string(v.line) + " " + v.className);
        EXPECT_EQ(actual, row.lineAndClass) << row.folder;
    }
}

// Classes nested eleven deep are all examined; the twelfth level is not.
TEST(MembersRules, NestingCap)
{
    const struct {
        RuleMaker make;
        const char* prologue;
        const char* classHead;
        const char* members;  // one report per class
    } rows[] = {
        {makerOf<Rule11Visitor>(), "", "", "private int a;\npublic int b;\n"},
        {makerOf<Rule13Visitor>(), "interface T { void run(); }\n", " implements T", "public void run() { }\n"},
        {makerOf<Rule68Visitor>(), "", "", "static void main(String[] a) { }\nvoid f() { }\n"},
        {makerOf<Rule70Visitor>(), "", "", "int n;\nvoid m(int n) { }\n"},
    };
    std::set<std::string> outerEleven;
    for (int level = 1; level <= 11; ++level)
        outerEleven.insert("C" + std::to_string(level));
    for (const auto& row : rows) {
        for (int depth : {11, 12}) {
            std::string source = row.prologue;
            for (int level = 1; level <= depth; ++level)
                source += "class C" + std::to_string(level) + row.classHead + " {\n" + row.members;
            source += std::string(static_cast<size_t>(depth), '}') + "\n";
            std::set<std::string> classes;
            for (const RuleViolation& v : runRuleOnSources({{"Deep.java", source}}, row.make))
                classes.insert(v.className);
            EXPECT_EQ(classes, outerEleven) << source;
        }
    }
}

// Sources that are odd but valid: empty bodies, names that do not narrow to ASCII (shown empty), unresolved
// types, an interface holding a class that implements it. Every rule walks them without fault.
TEST(MembersRules, OddSources)
{
    const char* odd = "interface Loop { class Back implements Loop { public void go() { } } void go(); }\n"
                      "interface Empty { }\n"
                      "abstract class Bare implements Empty, Missing { }\n"
                      "class \xe9t\xe9 { int \xe9; void f(int \xe9, long \xef) { int \xf6 = 0; } }\n"
                      "class Calls { Calls(Unknown u) { u.anything(); String.valueOf(1); } }\n";
    const struct {
        const char* name;
        RuleMaker make;
        std::vector<std::string> rows;
    } rows[] = {
        {"Rule11Visitor", makerOf<Rule11Visitor>(), {}},
        {"Rule13Visitor", makerOf<Rule13Visitor>(), {"1: Provide body of 'go()' or declare this as an \"abstract\". "}},
        {"Rule68Visitor", makerOf<Rule68Visitor>(), {}},
        {"Rule69Visitor", makerOf<Rule69Visitor>(), {}},
        {"Rule70Visitor", makerOf<Rule70Visitor>(), {"4: Parameter '' overrides member with the same name"}},
        {"Rule75Visitor", makerOf<Rule75Visitor>(), {}},
        {"Rule96Visitor", makerOf<Rule96Visitor>(), {}},
    };
    for (const auto& row : rows) {
        const std::vector<RuleViolation> found = runRuleOnSources({{"Odd.java", odd}}, row.make);
        EXPECT_EQ(lineAndText(found), row.rows) << row.name;
    }
}

// Classes creating one another in instance initializer blocks are walked as if the blocks were static:
// the same reports, in bounded time.
TEST(MembersRules, InstanceInitializersWalkLikeStaticOnes)
{
    const RuleMaker rules[] = {makerOf<Rule11Visitor>(), makerOf<Rule68Visitor>(), makerOf<Rule70Visitor>()};
    for (const RuleMaker& make : rules) {
        const std::vector<std::string> asStatic =
            lineAndText(runRuleOnSources({{"Mutual.java", classesCreatingEachOther("static ")}}, make));
        EXPECT_FALSE(asStatic.empty());
        EXPECT_EQ(lineAndText(runRuleOnSources({{"Mutual.java", classesCreatingEachOther("")}}, make)), asStatic);
    }
}

}  // namespace
