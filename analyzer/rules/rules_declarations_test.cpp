// Tests of the declaration rules (hiding, exception declarations, Javadoc tags, field initialisation):
// annotated Java fixtures under tests/rules/ruleNN checked line by line, plus identity, class names and
// the Japanese texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "JavaMessageStrategy.h"
#include "Rule05Visitor.h"
#include "Rule06Visitor.h"
#include "Rule07Visitor.h"
#include "Rule34Visitor.h"
#include "Rule41Visitor.h"
#include "Rule72Visitor.h"
#include "Rule73Visitor.h"
#include "RuleTestSupport.h"
#include "SuppressList.h"

namespace {

// A rule's fixture folder paired with the maker that builds the rule. A maker rather than a
// finished rule is kept because a visitor is built for a given file name, message channel and
// suppress list, which the test helpers supply.
struct FixtureCase {
    const char* folder;
    RuleMaker make;
};

// Japanese texts for one test, English again afterwards.
class JapaneseTexts {
public:
    // Locale_Ja is a static member shared by the rule classes, so the change reaches rules built
    // elsewhere while this object lives. The reset sits in the destructor so that it also happens
    // when a failed ASSERT leaves the test early; otherwise later tests would meet Japanese texts.
    JapaneseTexts() { RuleVisitor::Locale_Ja = 10; }
    ~JapaneseTexts() { RuleVisitor::Locale_Ja = 0; }
};

// A path without a slash comes back whole: find_last_of then gives npos, and npos + 1 wraps round
// to 0. With a slash, "tests/rules/rule05/Sub.java" gives "Sub.java".
std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// "FILE:LINE CLASS" of every violation, in report order.
std::vector<std::string> placesAndClasses(const std::vector<RuleViolation>& violations) {
    // A violation without a class still gets the separating blank, so a row can end in one, as in
    // "Errors.java:7 ". Expected rows must keep that trailing blank.
    std::vector<std::string> rows;
    for (const RuleViolation& v : violations)
        rows.push_back(baseName(v.file) + ":" + std::to_string(v.line) + " " + v.className);
    return rows;
}

// Compares entire rows, so a report on the right line with another class name does not count as
// found.
bool contains(const std::vector<std::string>& rows, const std::string& row) {
    for (const std::string& r : rows)
        if (r == row)
            return true;
    return false;
}

}  // namespace

// Reports and annotations are compared as ordered lists: a missing report, an extra one, a changed
// text or a different order each fails the rule concerned.
TEST(DeclarationRules, FixturesReportExactlyTheAnnotatedViolations) {
    const std::vector<FixtureCase> cases = {
        {"tests/rules/rule05", makerOf<Rule05Visitor>()},
        {"tests/rules/rule06", makerOf<Rule06Visitor>()},
        {"tests/rules/rule07", makerOf<Rule07Visitor>()},
        {"tests/rules/rule34", makerOf<Rule34Visitor>()},
        {"tests/rules/rule41", makerOf<Rule41Visitor>()},
        {"tests/rules/rule72", makerOf<Rule72Visitor>()},
        {"tests/rules/rule73", makerOf<Rule73Visitor>()},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.folder);
        // The files of a folder go through the rule in one run, so a class in one file can have
        // its superclass in another.
        std::vector<std::string> files = fixtureFiles(c.folder);
        // Guards against a wrong folder or working directory: with no files there would be nothing
        // to report and nothing expected, and the comparison could pass without testing the rule.
        // ASSERT ends the test here, while the EXPECT below lets the remaining rules run.
        ASSERT_FALSE(files.empty());
        EXPECT_EQ(lineAndText(runRule(files, c.make)), annotatedExpectations(files));
    }
}

// The item shown to users is not always the number in the class name: Rule34Visitor is item "31",
// Rule41Visitor "33", Rule72Visitor "51" and Rule73Visitor "52". Renumbering one side must leave
// the other alone.
TEST(DeclarationRules, IdentityOfEachRule) {
    struct Row {
        RuleMaker make;
        const char* item;
        const char* severity;
        const char* description;
    };
    const std::vector<Row> rows = {
        {makerOf<Rule05Visitor>(), "5", "PV", "Avoid hiding inherited instance fields"},
        {makerOf<Rule06Visitor>(), "6", "PSV", "Avoid hiding inherited \"static\" methods"},
        {makerOf<Rule07Visitor>(), "7", "V", "Constructor should explicitly initialize all fields"},
        {makerOf<Rule34Visitor>(), "31", "V", "Explicitly initialize all \"static\" fields"},
        {makerOf<Rule41Visitor>(), "33", "I", "Bad tag in Javadoc comments"},
        {makerOf<Rule72Visitor>(), "51", "I", "Names of classes which inherit from Exception should end with Exception"},
        {makerOf<Rule73Visitor>(), "52", "V", "Never throw Class 'Exception' directly"},
    };
    // The rules are only constructed and asked for their identity, never run on a tree, so a
    // channel built on a null pointer is enough. It and the suppress list stand outside the loop
    // because the makers take them by reference and they must outlive each rule.
    JavaMessageStrategy channel(nullptr);
    SuppressList none;
    for (const Row& row : rows) {
        std::unique_ptr<RuleVisitor> rule = row.make("A.java", channel, none, false);
        EXPECT_EQ(rule->itemName(), row.item);
        EXPECT_EQ(rule->severity(), row.severity);
        EXPECT_EQ(rule->description(), row.description);
    }
}

// The class a report names: the innermost named class on the rule's class stack (anonymous classes
// passed over, interfaces never pushed); Rule72 pushes no class at all.
TEST(DeclarationRules, ReportsNameTheEnclosingClass) {
    struct Row {
        const char* folder;
        RuleMaker make;
        // Rows that must be among the reports, not the full list;
        // FixturesReportExactlyTheAnnotatedViolations is the test that catches surplus reports.
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {"tests/rules/rule05", makerOf<Rule05Visitor>(),
         {"Sub.java:6 Sub", "Nested.java:8 Nested", "Nested.java:14 Inner", "Nested.java:18 Nested",
          "Deep.java:16 Level12"}},
        {"tests/rules/rule06", makerOf<Rule06Visitor>(), {"Sub.java:5 Sub", "Sub.java:25 Sub", "Holder.java:6 Impl"}},
        {"tests/rules/rule07", makerOf<Rule07Visitor>(), {"Implicit.java:37 Second", "SuperCall.java:16 Child"}},
        {"tests/rules/rule34", makerOf<Rule34Visitor>(), {"Statics.java:6 Statics", "Statics.java:52 Second"}},
        {"tests/rules/rule41", makerOf<Rule41Visitor>(),
         {"Contract.java:10 ", "Tags.java:47 Local", "Tags.java:59 Tags", "Deep.java:15 Level11", "Deep.java:18 Level12"}},
        {"tests/rules/rule72", makerOf<Rule72Visitor>(), {"Errors.java:7 ", "Errors.java:32 ", "Foreign.java:6 "}},
        {"tests/rules/rule73", makerOf<Rule73Visitor>(),
         {"Service.java:5 ", "Throwers.java:30 Throwers", "Throwers.java:36 InBlock"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.folder);
        // No check for an empty folder is needed here: each rule expects at least one row, so a
        // run without reports fails below.
        std::vector<std::string> got = placesAndClasses(runRule(fixtureFiles(row.folder), row.make));
        for (const std::string& expected : row.expected)
            EXPECT_TRUE(contains(got, expected)) << expected << " not among " << ::testing::PrintToString(got);
    }
}

// With the Japanese locale, descriptions and violation texts are the Shift-JIS tables' bytes.
TEST(DeclarationRules, JapaneseTextsAreTheShiftJisTables) {
    // The source becomes a single file A.java; texts holds the expected violation texts in report
    // order, and description must be carried by each of those violations.
    struct Row {
        RuleMaker make;
        const char* source;
        std::string description;
        std::vector<std::string> texts;
    };
    // The literals are cut after some escapes because a hex escape takes in every hex digit that
    // follows: "\x83B" would be read as one oversized code, while "\x83" "B" gives two bytes.
    // Letters beyond f, such as the t here, need no cut.
    const std::string field = "\x83t\x83" "B\x81[\x83\x8b\x83h";                    // "field"
    // The second byte of one character is 5C, the code of the backslash, hence the doubled
    // backslash inside the literal.
    const std::string method = "\x83\x81\x83\\\x83" "b\x83h";                       // "method"
    const std::string conceal = "\x89" "B\x95\xc1";                                 // "hiding"
    const std::string inheritedBy = "\x8cp\x8f\xb3\x82\xb3\x82\xea\x82\xbd";         // "inherited"
    const std::string shouldAvoid = "\x82\xcd\x94\xf0\x82\xaf\x82\xe9\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
    const std::string being = "\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xe9";             // "is being (done)"
    // Three characters of two bytes each. The Rule34 row takes substr(0, 4), the first two
    // characters; an odd length would cut a character in half.
    const std::string initialise = "\x8f\x89\x8a\xfa\x89\xbb";                       // "initialise"
    // Some texts stay English under the Japanese locale, and the rows pin that down: the
    // descriptions of Rule34 and Rule72, and the Rule07 text for an implicit constructor. The
    // first Rule07 text ends in "1", the line on which field a is declared.
    const std::vector<Row> rows = {
        {makerOf<Rule05Visitor>(), "class A extends B { int x; }\nclass B { int x; }\n",
         inheritedBy + "\x83" "C\x83\x93\x83X\x83^\x83\x93\x83X" + field + "\x82\xf0" + conceal +
             "\x82\xb7\x82\xe9\x82\xb1\x82\xc6" + shouldAvoid,
         {"\"protected\" \x82\xdc\x82\xbd\x82\xcd \"public\" " + field + " 'x' \x82\xaa\x8f\xe3\x88\xca\x83N\x83\x89"
          "\x83X\x82\xcc" + field + "\x82\xa9\x82\xe7" + conceal + being + "B"}},
        {makerOf<Rule06Visitor>(), "class A extends B { void f() {} }\nclass B { static void f() {} }\n",
         inheritedBy + "\x83X\x83^\x83" "e\x83" "B\x83" "b\x83N" + method + "\x82\xcc" + conceal + shouldAvoid,
         {"\"static\" " + method + " 'f()' \x82\xcd\x8f\xe3\x88\xca\x82\xcc\"static\" " + method +
          "\x82\xcc\x83I\x81[\x83o\x81[\x83\x89\x83" "C\x83h" + being}},
        {makerOf<Rule07Visitor>(), "class A { int a; A() {} }\nclass C { int c; }\n",
         "\x83R\x83\x93\x83X\x83g\x83\x89\x83N\x83^\x82\xc5\x82\xcd\x96\xbe\x8e\xa6\x93I\x82\xc9" + field + "\x82\xf0" +
             initialise + "\x82\xb5\x82\xc8\x82\xaf\x82\xea\x82\xce\x82\xc8\x82\xe7\x82\xc8\x82\xa2",
         {initialise + "\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xc8\x82\xa2" + field +
              " 'a' \x82\xaa\x8e\x9f\x82\xcc\x8ds\x94\xd4\x8d\x86\x82\xc9\x82\xa0\x82\xe9" "1",
          "Uninitialized field 'c' in implicit constructor"}},
        {makerOf<Rule34Visitor>(), "class S { static int s; }\n", "Explicitly initialize all \"static\" fields",
         {"\"static\" " + field + " 's' \x82\xcd\"static\"\x82\xc8" + initialise.substr(0, 4) + "\x92l\x82\xc5" +
          initialise + "\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xc8\x82\xa2"}},
        {makerOf<Rule41Visitor>(), "/** @bad */\nclass T {}\n",
         "Javadoc \x83R\x83\x81\x83\x93\x83g\x82\xcc\x95s\x90\xb3\x82\xc8\x83^\x83O",
         {"\x96\xa2\x83T\x83|\x81[\x83g\x82\xc8Javadoc tag: @bad"}},
        {makerOf<Rule72Visitor>(), "class Oops extends Exception {}\n",
         "Names of classes which inherit from Exception should end with Exception",
         {"Add to\"Oops\" the suffix \"Exception\""}},
        {makerOf<Rule73Visitor>(), "class T { void f() throws Exception {} }\n",
         "\x83N\x83\x89\x83X\x82\xc9\x92\xbc\x90\xda '\x97\xe1\x8aO' \x82\xf0\x93\x8a\x82\xb0\x82\xc4\x82\xcd\x82\xc8"
         "\x82\xe7\x82\xc8\x82\xa2",
         {"\x97\xe1\x8aO\x83T\x83u\x83N\x83\x89\x83X\x82\xbe\x82\xaf\x82\xaa throw " + being}},
    };
    // Set before the first rule is built and kept until the test body ends, so construction,
    // walking and reporting all see the same locale.
    JapaneseTexts japanese;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        std::vector<RuleViolation> got = runRuleOnSources({{"A.java", row.source}}, row.make);
        std::vector<std::string> texts;
        for (const RuleViolation& v : got) {
            texts.push_back(v.text);
            // Checked per violation, so a run without any would skip it; the comparison of texts
            // after the loop fails in that case, since each row expects at least one text.
            EXPECT_EQ(v.description, row.description);
        }
        EXPECT_EQ(texts, row.texts);
    }
}

// The reports of one constructor come in the byte order of the field names, one per distinct name: two
// names that both hold a character above 127 narrow to the same empty name.
TEST(DeclarationRules, UninitializedFieldsInNameOrder) {
    std::vector<RuleViolation> got = runRuleOnSources(
        {{"Order.java",
          "class Order {\n"
          "    int a;\n"
          "    int B;\n"
          "    int A;\n"
          "    int \xe9t\xe9;\n"   // Latin-1 bytes: codes above 127
          "    int \xfc" "ber;\n"
          "    Order() {}\n"
          "}\n"}},
        makerOf<Rule07Visitor>());
    std::vector<std::string> texts;
    for (const RuleViolation& v : got)
        texts.push_back(std::to_string(v.line) + ": " + v.text);
    // Byte order puts the empty name first, then A (65), B (66) and a (97), so capitals precede
    // small letters and declaration order plays no part.
    EXPECT_EQ(texts, (std::vector<std::string>{"7: Uninitialized field '' on line 5", "7: Uninitialized field 'A' on line 4",
                                               "7: Uninitialized field 'B' on line 3",
                                               "7: Uninitialized field 'a' on line 2"}));
}

// Superclass cycles in broken input end the walks up the chain instead of running without end.
TEST(DeclarationRules, CyclicSuperclassesEndTheAncestorWalk) {
    // Holds a cycle of two classes and a class that extends itself. If a walk up the chain lost
    // its stop, the test would hang rather than report a failed expectation.
    const std::vector<std::pair<std::string, std::string>> sources = {
        {"Cycle.java",
         "class Cycle extends Loop { int x; static void f() {} }\n"
         "class Loop extends Cycle { int x; static void f() {} }\n"
         "class Self extends Self { int y; }\n"}};
    // Cycle and Loop each find x in the other, once. Self gives no report for y: a class met again
    // as its own ancestor does not hide its own field.
    EXPECT_EQ(lineAndText(runRuleOnSources(sources, makerOf<Rule05Visitor>())),
              (std::vector<std::string>{"1: \"protected\" or \"public\" field 'x' hides a field in ancestor class Loop",
                                        "2: \"protected\" or \"public\" field 'x' hides a field in ancestor class Cycle"}));
    EXPECT_EQ(lineAndText(runRuleOnSources(sources, makerOf<Rule06Visitor>())),
              (std::vector<std::string>{"1: \"static\" method 'f()' overrides \"static\" method in ancestor",
                                        "2: \"static\" method 'f()' overrides \"static\" method in ancestor"}));
    // Rule72 looks for Exception among the ancestors; the cycles never lead to it, so the walk
    // must end without a report.
    EXPECT_TRUE(runRuleOnSources(sources, makerOf<Rule72Visitor>()).empty());
}
