// Tests of the declaration rules (hiding, exception declarations, Javadoc tags, field initialisation) beyond
// the exact reports of their annotated fixtures (which the registry's fixture test runs): the class each
// report names, the Japanese texts, report order and broken inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeclarationRuleTestSupport.h"
#include "Rule05Visitor.h"
#include "Rule06Visitor.h"
#include "Rule07Visitor.h"
#include "Rule34Visitor.h"
#include "Rule41Visitor.h"
#include "Rule72Visitor.h"
#include "Rule73Visitor.h"
#include "RuleTestSupport.h"

namespace {

std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// "FILE:LINE CLASS" of every violation, in report order.
std::vector<std::string> placesAndClasses(const std::vector<RuleViolation>& violations)
{
    std::vector<std::string> rows;
    for (const RuleViolation& v : violations)
        rows.push_back(baseName(v.file) + ":" + std::to_string(v.line) + " " + v.className);
    return rows;
}

// "LINE: TEXT" of every violation, in report order (lineAndText sorts them).
std::vector<std::string> inReportOrder(const std::vector<RuleViolation>& violations)
{
    std::vector<std::string> rows;
    for (const RuleViolation& v : violations)
        rows.push_back(std::to_string(v.line) + ": " + v.text);
    return rows;
}

bool contains(const std::vector<std::string>& rows, const std::string& row)
{
    for (const std::string& r : rows)
        if (r == row)
            return true;
    return false;
}

}  // namespace

// The class a report names: the innermost named class on the rule's class stack (anonymous classes
// passed over, interfaces never pushed); Rule72 pushes no class at all.
TEST(DeclarationRules, ReportsNameTheEnclosingClass)
{
    struct Row {
        const char* folder;
        RuleMaker make;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {"tests/rules/item5",
         makerOf<Rule05Visitor>(),
         {"Sub.java:6 Sub", "Nested.java:12 Holder", "Nested.java:19 Inner", "Nested.java:23 Nested",
          "Deep.java:16 Level12"}},
        {"tests/rules/item6",
         makerOf<Rule06Visitor>(),
         {"fault_signatures.java:5 FaultSignatures", "fault_signatures.java:20 FaultSignaturesDeeper",
          "Holder.java:9 Impl"}},
        {"tests/rules/item7", makerOf<Rule07Visitor>(), {"Implicit.java:38 Second", "SuperCall.java:16 Child"}},
        {"tests/rules/item31", makerOf<Rule34Visitor>(), {"Statics.java:6 Statics", "Statics.java:57 Second"}},
        {"tests/rules/item33",
         makerOf<Rule41Visitor>(),
         {"Contract.java:5 ", "Contract.java:10 ", "Contract.java:19 Holder", "Tags.java:47 Local", "Tags.java:59 Tags",
          "Deep.java:15 Level11", "Deep.java:18 Level12"}},
        {"tests/rules/item51", makerOf<Rule72Visitor>(), {"Errors.java:7 ", "Errors.java:17 ", "Foreign.java:6 "}},
        {"tests/rules/item52",
         makerOf<Rule73Visitor>(),
         {"Service.java:5 ", "Throwers.java:30 Throwers", "Throwers.java:36 InBlock"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.folder);
        std::vector<std::string> got = placesAndClasses(runRule(fixtureFiles(row.folder), row.make));
        for (const std::string& expected : row.expected)
            EXPECT_TRUE(contains(got, expected)) << expected << " not among " << ::testing::PrintToString(got);
    }
}

// With the Japanese locale, violation texts are the Shift-JIS tables' bytes (the expected texts are UTF-8
// here, converted by the C library). The descriptions are checked for every rule by the registry test.
TEST(DeclarationRules, JapaneseTextsAreTheShiftJisTables)
{
    struct Row {
        RuleMaker make;
        const char* source;
        std::vector<std::string> texts;  // UTF-8, in report order
    };
    const std::vector<Row> rows = {
        {makerOf<Rule05Visitor>(),
         "class A extends B { int x; }\nclass B { int x; }\n",
         {"\"protected\" または \"public\" フィールド 'x' が上位クラスのフィールドから隠蔽されているB"}},
        {makerOf<Rule06Visitor>(),
         "class A extends B { void f() {} }\nclass B { static void f() {} }\n",
         {"\"static\" メソッド 'f()' は上位の\"static\" メソッドのオーバーライドされている"}},
        {makerOf<Rule07Visitor>(),
         "class A { int a; A() {} }\nclass C { int c; }\n",
         {"初期化されていないフィールド 'a' が次の行番号にある1", "Uninitialized field 'c' in implicit constructor"}},
        {makerOf<Rule34Visitor>(),
         "class S { static int s; }\n",
         {"\"static\" フィールド 's' は\"static\"な初期値で初期化されていない"}},
        {makerOf<Rule41Visitor>(), "/** @bad */\nclass T {}\n", {"未サポートなJavadoc tag: @bad"}},
        {makerOf<Rule72Visitor>(), "class Oops extends Exception {}\n", {"Add to\"Oops\" the suffix \"Exception\""}},
        {makerOf<Rule73Visitor>(),
         "class T { void f() throws Exception {} }\n",
         {"例外サブクラスだけが throw されている"}},
    };
    JapaneseTexts japanese;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        std::vector<std::string> expected;
        for (const std::string& text : row.texts)
            expected.push_back(shiftJis(text));
        std::vector<RuleViolation> got = runRuleOnSources({{"A.java", row.source}}, row.make);
        std::vector<std::string> texts;
        for (const RuleViolation& v : got)
            texts.push_back(v.text);
        EXPECT_EQ(texts, expected);
    }
}

// The reports of one constructor come in the byte order of the field names, one per distinct name: two
// names that both hold a character above 127 narrow to the same empty name.
TEST(DeclarationRules, UninitializedFieldsInNameOrder)
{
    std::vector<RuleViolation> got = runRuleOnSources({{"Order.java",
                                                        "class Order {\n"
                                                        "    int a;\n"
                                                        "    int B;\n"
                                                        "    int A;\n"
                                                        "    int \xe9t\xe9;\n"  // Latin-1 bytes: codes above 127
                                                        "    int \xfc"
                                                        "ber;\n"
                                                        "    Order() {}\n"
                                                        "}\n"}},
                                                      makerOf<Rule07Visitor>());
    std::vector<std::string> texts;
    for (const RuleViolation& v : got)
        texts.push_back(std::to_string(v.line) + ": " + v.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "7: Uninitialized field '' on line 5", "7: Uninitialized field 'A' on line 4",
                         "7: Uninitialized field 'B' on line 3", "7: Uninitialized field 'a' on line 2"}));
}

// A class's reports on the members of its ancestors come nearest ancestor first, each ancestor's members in
// their order, whichever order the class declares its own in and whichever class the file declares first.
// (The static method's text names no ancestor: a second report of it on the same line is the same report.)
TEST(DeclarationRules, HidingReportsComeNearestAncestorFirstInItsMemberOrder)
{
    const std::vector<std::pair<std::string, std::string>> sources = {{"Order.java", "class T {\n"
                                                                                     "    int a;\n"
                                                                                     "    int b;\n"
                                                                                     "    static void f() { }\n"
                                                                                     "    static void g() { }\n"
                                                                                     "}\n"
                                                                                     "class S extends M {\n"
                                                                                     "    int b;\n"
                                                                                     "    int a;\n"
                                                                                     "    static void g() { }\n"
                                                                                     "    static void f() { }\n"
                                                                                     "}\n"
                                                                                     "class M extends T {\n"
                                                                                     "    int b;\n"
                                                                                     "    static void g() { }\n"
                                                                                     "}\n"}};
    const std::string field = "\"protected\" or \"public\" field ";
    EXPECT_EQ(inReportOrder(runRuleOnSources(sources, makerOf<Rule05Visitor>())),
              (std::vector<std::string>{"8: " + field + "'b' hides a field in ancestor class M",
                                        "9: " + field + "'a' hides a field in ancestor class T",
                                        "8: " + field + "'b' hides a field in ancestor class T",
                                        "14: " + field + "'b' hides a field in ancestor class T"}));
    EXPECT_EQ(inReportOrder(runRuleOnSources(sources, makerOf<Rule06Visitor>())),
              (std::vector<std::string>{"10: \"static\" method 'g()' overrides \"static\" method in ancestor",
                                        "11: \"static\" method 'f()' overrides \"static\" method in ancestor",
                                        "15: \"static\" method 'g()' overrides \"static\" method in ancestor"}));
}

// Superclass cycles in broken input end the walks up the chain instead of running without end.
TEST(DeclarationRules, CyclicSuperclassesEndTheAncestorWalk)
{
    const std::vector<std::pair<std::string, std::string>> sources = {
        {"Cycle.java", "class Cycle extends Loop { int x; static void f() {} }\n"
                       "class Loop extends Cycle { int x; static void f() {} }\n"
                       "class Self extends Self { int y; }\n"}};
    EXPECT_EQ(
        lineAndText(runRuleOnSources(sources, makerOf<Rule05Visitor>())),
        (std::vector<std::string>{"1: \"protected\" or \"public\" field 'x' hides a field in ancestor class Loop",
                                  "2: \"protected\" or \"public\" field 'x' hides a field in ancestor class Cycle"}));
    EXPECT_EQ(lineAndText(runRuleOnSources(sources, makerOf<Rule06Visitor>())),
              (std::vector<std::string>{"1: \"static\" method 'f()' overrides \"static\" method in ancestor",
                                        "2: \"static\" method 'f()' overrides \"static\" method in ancestor"}));
    EXPECT_TRUE(runRuleOnSources(sources, makerOf<Rule72Visitor>()).empty());
}

// Classes creating one another in instance initializer blocks are walked as if the blocks were static:
// the same reports, in bounded time.
TEST(DeclarationRules, InstanceInitializersWalkLikeStaticOnes)
{
    const RuleMaker rules[] = {makerOf<Rule05Visitor>(), makerOf<Rule41Visitor>(), makerOf<Rule72Visitor>(),
                               makerOf<Rule73Visitor>()};
    for (const RuleMaker& make : rules) {
        std::vector<std::string> asStatic =
            lineAndText(runRuleOnSources({{"Mutual.java", classesCreatingEachOther("static ")}}, make));
        EXPECT_FALSE(asStatic.empty());
        EXPECT_EQ(lineAndText(runRuleOnSources({{"Mutual.java", classesCreatingEachOther("")}}, make)), asStatic);
    }
}
