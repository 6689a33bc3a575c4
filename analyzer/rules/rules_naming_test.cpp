// The naming rules on annotated Java fixtures: what each rule checks and skips, its exact English and
// Japanese texts, the modifier words, the class each report names, and the end of a run on a malformed
// expression.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <functional>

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

namespace {

// A maker of one naming rule with the given words as the value of its option.
using NamingMaker = std::function<RuleMaker(std::vector<std::string> words)>;

// Works in two stages: the call fixes the rule class and the option's index, the returned function
// adds the words, and the result builds one rule per call. The index has to be the one the rule
// itself uses, as 8 is for Rule26Visitor, which hands 8 to its base class; with another index the
// words would land in a different option.
template <class Rule>
NamingMaker naming(int index)
{
    return [index](std::vector<std::string> words) -> RuleMaker {
        // Index and words are captured by copy because this function outlives the call that made
        // it.
        return [index, words](const std::string& file, JavaMessageStrategy& channel, const SuppressList& suppressions,
                              bool toQuell) -> std::unique_ptr<RuleVisitor> {
            // A fresh list for each rule, with just this one option filled in. It is gone when the
            // call returns, so a rule must not keep a reference to it beyond its constructor.
            RegExpList patterns;
            patterns[index] = words;
            return std::make_unique<Rule>(file, channel, suppressions, toQuell, patterns);
        };
    };
}

// Within this unnamed namespace the name hides the global class NamingRule that the rule headers
// bring in, so unqualified uses here mean this pair of label and maker.
struct NamingRule {
    const char* name;
    NamingMaker make;
};

const std::vector<NamingRule>& allRules()
{
    static const std::vector<NamingRule> rules = {
        {"Rule18", naming<Rule18Visitor>(0)}, {"Rule19", naming<Rule19Visitor>(1)}, {"Rule20", naming<Rule20Visitor>(2)},
        {"Rule21", naming<Rule21Visitor>(3)}, {"Rule22", naming<Rule22Visitor>(4)}, {"Rule23", naming<Rule23Visitor>(5)},
        {"Rule24", naming<Rule24Visitor>(6)}, {"Rule25", naming<Rule25Visitor>(7)}, {"Rule26", naming<Rule26Visitor>(8)},
    };
    return rules;
}

std::string fixture(const std::string& path) { return std::string(BM_SOURCE_DIR) + "/tests/rules/" + path; }

// The Shift-JIS bytes of a Japanese text as UTF-8, for comparison with readable literals.
std::string utf8FromShiftJis(const std::string& text)
{
    iconv_t converter = iconv_open("UTF-8", "SHIFT_JIS");
    // Failures come back as marker texts instead of exceptions, so a comparison with the expected
    // literal fails and shows the reason.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return "<no converter>";
    // iconv takes a pointer to non-const characters and moves it forward, so it works on a copy of
    // the text.
    std::string in = text;
    // Three UTF-8 bytes per input byte is enough, even for a one-byte katakana, which needs three.
    // The extra byte keeps the buffer non-empty for empty input.
    std::string out(in.size() * 3 + 1, '\0');
    char* from = in.data();
    size_t fromLeft = in.size();
    char* to = out.data();
    size_t toLeft = out.size();
    // The result counts irreversible conversions, so zero and positive values both mean success
    // and only -1 is an error. The converter is closed before that check, so both ways out release
    // it.
    size_t done = iconv(converter, &from, &fromLeft, &to, &toLeft);
    iconv_close(converter);
    if (done == static_cast<size_t>(-1))
        return "<not Shift-JIS>";
    // toLeft is the unused rest of the buffer. Six input bytes forming three characters give a
    // buffer of 19; nine are written, ten remain, and the text is cut to 9.
    out.resize(out.size() - toLeft);
    return out;
}

// Restores the English texts however a test ends.
struct JapaneseTexts {
    JapaneseTexts() { RuleVisitor::Locale_Ja = 10; }
    ~JapaneseTexts() { RuleVisitor::Locale_Ja = 0; }
};

TEST(rules_Naming, AnnotatedFixtures)
{
    struct Row {
        const char* folder;
        NamingMaker make;
        std::vector<std::string> words;
    };
    // The number given to naming must fit the rule in its row, and the words must be those the
    // fixture's annotations were written for: changing an expression changes which names are
    // reported.
    const std::vector<Row> rows = {
        {"rule18/names", naming<Rule18Visitor>(0), {"^[A-Z][A-Za-z0-9]*$"}},
        {"rule18/nesting", naming<Rule18Visitor>(0), {"^[A-Z][A-Za-z0-9]*$"}},
        {"rule19/fields", naming<Rule19Visitor>(1), {"^[a-z][A-Za-z0-9]*$"}},
        {"rule20", naming<Rule20Visitor>(2), {"^[a-z][A-Za-z0-9]*$"}},
        {"rule21/locals", naming<Rule21Visitor>(3), {"^[a-z][A-Za-z0-9]*$"}},
        {"rule22", naming<Rule22Visitor>(4), {"^I[A-Z]"}},
        {"rule23/parameters", naming<Rule23Visitor>(5), {"^[a-z]"}},
        {"rule24", naming<Rule24Visitor>(6), {"Exception$"}},
        {"rule25", naming<Rule25Visitor>(7), {"^s[A-Z][A-Za-z0-9]*$"}},
        {"rule26", naming<Rule26Visitor>(8), {"^s[A-Z]"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.folder);
        std::vector<std::string> files = fixtureFiles(std::string("tests/rules/") + row.folder);
        std::vector<RuleViolation> v = runRule(files, row.make(row.words));
        // Order counts as well as content. A mismatch does not stop the loop, and the trace names
        // the folder it belongs to.
        EXPECT_EQ(lineAndText(v), annotatedExpectations(files));
    }
}

// The class a report names: inside an anonymous class the nearest enclosing named class, inside a nested
// class that class's own simple name, in a top-level interface none; the exception rule names none.
TEST(rules_Naming, ReportsNameTheirClass)
{
    struct Row {
        const char* folder;
        NamingMaker make;
        std::vector<std::string> words;
        // Pairs of a reported name and the class its report must carry, an empty class meaning
        // none. They are samples: reports for other names are not looked at here.
        std::vector<std::pair<std::string, std::string>> nameAndClass;
    };
    const std::vector<Row> rows = {
        {"rule18/names", naming<Rule18Visitor>(0), {"^[A-Z][A-Za-z0-9]*$"},
         {{"member_class", "member_class"}, {"local_class", "local_class"}, {"second_top", "second_top"}}},
        {"rule18/nesting", naming<Rule18Visitor>(0), {"^[A-Z][A-Za-z0-9]*$"}, {{"after_nest", "after_nest"}}},
        {"rule19/fields", naming<Rule19Visitor>(1), {"^[a-z][A-Za-z0-9]*$"},
         {{"Bad_name", "FieldNames"}, {"Anonymous_field", "FieldNames"}, {"Inner_field", "Inner"},
          {"In_iface_class", "InIface"}, {"In_method_anonymous", "FieldNames"}, {"In_local_class", "LocalClass"}}},
        {"rule20", naming<Rule20Visitor>(2), {"^[a-z][A-Za-z0-9]*$"},
         {{"Anon_method", "MethodNames"}, {"Nested_method", "Nested"}}},
        {"rule21/locals", naming<Rule21Visitor>(3), {"^[a-z][A-Za-z0-9]*$"},
         {{"Count", "LocalNames"}, {"In_anonymous", "LocalNames"}, {"In_member", "Member"}}},
        {"rule22", naming<Rule22Visitor>(4), {"^I[A-Z]"},
         {{"bad_top", ""}, {"nested_in_interface", ""}, {"member", "InterfaceNames"}, {"deeper", "Inner"}}},
        {"rule23/parameters", naming<Rule23Visitor>(5), {"^[a-z]"},
         {{"Nested_iface_param", "ParameterNames"}, {"Anon_param", "ParameterNames"}}},
        {"rule24", naming<Rule24Visitor>(6), {"Exception$"}, {{"BadInput", ""}, {"1", ""}, {"Odd", ""}}},
        {"rule25", naming<Rule25Visitor>(7), {"^s[A-Z][A-Za-z0-9]*$"}, {{"hidden", "StaticFieldNames"}, {"nested", "Nested"}}},
        {"rule26", naming<Rule26Visitor>(8), {"^s[A-Z]"}, {{"main", "StaticMethodNames"}, {"helper", "Nested"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.folder);
        std::vector<RuleViolation> v = runRule(fixtureFiles(std::string("tests/rules/") + row.folder), row.make(row.words));
        for (const auto& [name, className] : row.nameAndClass) {
            // The name is captured through an initialiser because C++17 does not let a lambda
            // capture a structured binding directly.
            auto found = std::find_if(v.begin(), v.end(), [&name = name](const RuleViolation& r) {
                // The quotes keep a name from matching inside a longer one: 'member' is not found
                // in 'member_class'. The second form serves the method rules, whose texts put
                // brackets before the closing quote, as in 'main()'. The first report that fits is
                // taken.
                return r.text.find("'" + name + "'") != std::string::npos || r.text.find("'" + name + "()'") != std::string::npos;
            });
            // Must be an ASSERT: the next line dereferences found, which is not allowed for the
            // end iterator.
            ASSERT_NE(found, v.end()) << name;
            EXPECT_EQ(found->className, className) << name;
        }
    }
}

}  // namespace
