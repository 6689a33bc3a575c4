// Walks the registry of the built-in rules against the rule table, the one place that states each rule's
// identity: every rule the run applies has a complete row, in the registry's order; the rule the registry
// builds takes that row in English, in Japanese and in the viewer's mode; its reports carry the row's item,
// severity and description; and it has annotated Java fixtures.
#include "BuiltinRules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "JavaMessageStrategy.h"
#include "RegExpList.h"
#include "RuleTable.h"
#include "RegistryTestSupport.h"
#include "SuppressList.h"

namespace {

// "Rule" and a two-digit class number and "Visitor", as in Rule03Visitor.
bool isRuleClassName(const std::string& name)
{
    return name.size() == 13 && name.compare(0, 4, "Rule") == 0 && std::isdigit(static_cast<unsigned char>(name[4])) &&
           std::isdigit(static_cast<unsigned char>(name[5])) && name.compare(6, 7, "Visitor") == 0;
}

bool isNumber(const std::string& text)
{
    if (text.empty() || text[0] == '0')
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A severity code of the table, the code the rule keeps in the viewer's mode, and the word a report shows.
struct Severity {
    const char* code;
    const char* viewerCode;
    const char* word;
};
constexpr Severity Severities[] = {
    {"I", "1", "Informational"},     {"PV", "2", "Possible Violation"},
    {"V", "3", "Violation"},         {"PSV", "4", "Possible Severe Violation"},
    {"SV", "5", "Severe Violation"},
};

const Severity* severityOf(const char* code)
{
    for (const Severity& severity : Severities)
        if (std::strcmp(severity.code, code) == 0)
            return &severity;
    return nullptr;
}

// The run's context for one file; what the rules report goes nowhere.
class Context {
public:
    explicit Context(bool toQuell) : context_{file_, channel_, suppressions_, toQuell, patterns_} { }
    const RuleContext& operator()() const { return context_; }

private:
    const std::string file_ = "/src/A.java";
    JavaMessageStrategy channel_{nullptr};
    SuppressList suppressions_;
    RegExpList patterns_;
    RuleContext context_;
};

// The row of the table, with every field filled in and well formed.
TEST(EntryBuiltinRules, EveryRowIsComplete)
{
    ASSERT_EQ(ruleTable().size(), RuleCount);
    std::set<std::string> items;
    for (size_t i = 0; i < ruleTable().size(); ++i) {
        const RuleRow& row = ruleTable()[i];
        ASSERT_NE(row.className, nullptr);
        SCOPED_TRACE(row.className);
        EXPECT_EQ(row.id, static_cast<RuleId>(i));
        EXPECT_EQ(&ruleRow(row.id), &row);
        EXPECT_TRUE(isRuleClassName(row.className));
        ASSERT_NE(row.item, nullptr);
        EXPECT_TRUE(isNumber(row.item)) << row.item;
        EXPECT_TRUE(items.insert(row.item).second) << "item " << row.item << " named twice";
        ASSERT_NE(row.severity, nullptr);
        EXPECT_NE(severityOf(row.severity), nullptr) << row.severity;
        ASSERT_NE(row.english, nullptr);
        EXPECT_STRNE(row.english, "");
        ASSERT_NE(row.japanese, nullptr);
        EXPECT_STRNE(row.japanese, "");
        // The Japanese description is Shift-JIS text that a Japanese terminal can show.
        EXPECT_NE(utf8FromShiftJis(row.japanese), "<not Shift-JIS>");
    }
}

// The registry holds one entry per row, in the table's order, and each entry builds the rule of its row: the
// rule answers the row's item and severity code, and the row's description in the language of the moment
// (Japanese for locale 10 alone); in the viewer's mode it keeps the severity's digit.
TEST(EntryBuiltinRules, EveryRuleTakesItsRow)
{
    const std::vector<BuiltinRuleEntry>& registry = builtinRules();
    ASSERT_EQ(registry.size(), ruleTable().size());
    const Context reporting(false);
    const Context viewer(true);

    for (size_t i = 0; i < registry.size(); ++i) {
        const BuiltinRuleEntry& entry = registry[i];
        const RuleRow& row = ruleTable()[i];
        ASSERT_NE(entry.className, nullptr);
        SCOPED_TRACE(entry.className);
        EXPECT_STREQ(entry.className, row.className);
        ASSERT_NE(entry.make, nullptr);
        const Severity* severity = severityOf(row.severity);
        ASSERT_NE(severity, nullptr);

        // What one rule built now shows: item, severity code, description.
        auto identity = [&entry](const Context& context) {
            std::unique_ptr<BuiltinRule> rule = entry.make(context());
            const auto* visitorRule = dynamic_cast<const VisitorRule*>(rule.get());
            if (visitorRule == nullptr) {
                ADD_FAILURE() << "the entry builds no rule visitor";
                return std::vector<std::string>{};
            }
            EXPECT_EQ(visitorRule->visitor().itemName(), rule->itemName());
            return std::vector<std::string>{rule->itemName(), visitorRule->visitor().severity(),
                                            visitorRule->visitor().description()};
        };
        EXPECT_EQ(identity(reporting), (std::vector<std::string>{row.item, row.severity, row.english}));
        EXPECT_EQ(identity(viewer), (std::vector<std::string>{row.item, severity->viewerCode, row.english}));
        {
            JapaneseTexts japanese;
            EXPECT_EQ(identity(reporting), (std::vector<std::string>{row.item, row.severity, row.japanese}));
            EXPECT_EQ(identity(viewer), (std::vector<std::string>{row.item, severity->viewerCode, row.japanese}));
        }
        for (int locale : {0, 9, 11}) {
            JapaneseTexts other(locale);
            EXPECT_EQ(identity(reporting), (std::vector<std::string>{row.item, row.severity, row.english}))
                << "locale " << locale;
        }
    }
}

// Each rule has annotated fixtures in tests/rules/item<N>, N its item. Walked over them as the driver walks a file (the
// naming rules with patterns that match nothing), the rule reports, and every report carries the row's
// item, the severity's word and the row's description, in English and in Japanese.
TEST(EntryBuiltinRules, EveryRuleReportsItsRowOnItsFixtures)
{
    const std::vector<BuiltinRuleEntry>& registry = builtinRules();
    ASSERT_EQ(registry.size(), ruleTable().size());
    for (size_t i = 0; i < registry.size(); ++i) {
        const BuiltinRuleEntry& entry = registry[i];
        const RuleRow* row = &ruleTable()[i];
        SCOPED_TRACE(row->className);
        const Severity* severity = severityOf(row->severity);
        ASSERT_NE(severity, nullptr);

        std::vector<std::string> fixtures = fixtureFiles(fixtureFolderOf(*row));
        ASSERT_FALSE(fixtures.empty());
        EXPECT_FALSE(annotatedExpectations(fixtures).empty()) << "no expected report in the fixtures";

        for (bool inJapanese : {false, true}) {
            SCOPED_TRACE(inJapanese ? "Japanese" : "English");
            // Locale 10 selects the Japanese texts, 0 the English ones.
            JapaneseTexts language(inJapanese ? 10 : 0);
            std::vector<RuleViolation> reports =
                runBuiltinRule(fixtures, fixtures.size(), entry.make, patternsMatchingNothing());
            EXPECT_FALSE(reports.empty());
            for (const RuleViolation& report : reports) {
                SCOPED_TRACE(report.file + ":" + std::to_string(report.line) + ": " + report.text);
                EXPECT_EQ(report.item, row->item);
                EXPECT_EQ(report.severity, severity->word);
                EXPECT_EQ(report.description, inJapanese ? row->japanese : row->english);
            }
        }
    }
}

// The README's table of the built-in rules lists every row's item, severity code and class, in the run's
// order.
TEST(EntryBuiltinRules, TheReadmeListsEveryRow)
{
    std::ifstream readme(std::string(BM_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme.is_open());
    std::vector<std::string> listed;
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0)
            inSection = line == "## The built-in rules";
        // "| 3 | PSV | `Rule03Visitor` | what the rule flags |"
        std::smatch cells;
        static const std::regex row(R"(^\| (\d+) \| ([A-Z]+) \| `(\w+)` \|)");
        if (inSection && std::regex_search(line, cells, row))
            listed.push_back(cells[1].str() + " " + cells[2].str() + " " + cells[3].str());
    }
    std::vector<std::string> expected;
    for (const RuleRow& row : ruleTable())
        expected.push_back(std::string(row.item) + " " + row.severity + " " + row.className);
    EXPECT_EQ(listed, expected);
}

}  // namespace
