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

struct FixtureCase {
    const char* folder;
    RuleMaker make;
};

// Japanese texts for one test, English again afterwards.
class JapaneseTexts {
public:
    JapaneseTexts() { RuleVisitor::Locale_Ja = 10; }
    ~JapaneseTexts() { RuleVisitor::Locale_Ja = 0; }
};

std::vector<std::string> classNames(const std::vector<RuleViolation>& violations) {
    std::vector<std::string> names;
    for (const RuleViolation& v : violations)
        names.push_back(std::to_string(v.line) + " " + v.className);
    return names;
}

}  // namespace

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
        std::vector<std::string> files = fixtureFiles(c.folder);
        ASSERT_FALSE(files.empty());
        EXPECT_EQ(lineAndText(runRule(files, c.make)), annotatedExpectations(files));
    }
}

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
    JavaMessageStrategy channel(nullptr);
    SuppressList none;
    for (const Row& row : rows) {
        std::unique_ptr<RuleVisitor> rule = row.make("A.java", channel, none, false);
        EXPECT_EQ(rule->itemName(), row.item);
        EXPECT_EQ(rule->severity(), row.severity);
        EXPECT_EQ(rule->description(), row.description);
    }
}
