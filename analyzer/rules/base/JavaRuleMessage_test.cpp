// The violation message: every key read from the reporting rule at lookup time, severity names, and the
// line printed for an invalid severity code.
#include <gtest/gtest.h>

#include "JavaMessageStrategy.h"
#include "JavaRuleMessage.h"
#include "RuleVisitor.h"
#include "SuppressList.h"

namespace {

// Checks the message against a real rule whose reports go to a NullStrategy. Each test builds a
// Reporter, makes a message over its rule and asks for keys through a helper that returns value
// and result together. Because the message only points at the rule, the Reporter has to stay alive
// while the message is queried, and changes to the rule show up in later answers. Severity tests
// also capture stderr around the lookups.
struct Reporter {
    // Members are built in declaration order and destroyed in reverse, so the sink, channel and
    // suppressions exist before the rule that is handed them and outlast it.
    NullStrategy sink;
    JavaMessageStrategy channel{&sink};
    SuppressList suppressions;
    RuleVisitor rule;
    explicit Reporter(bool toQuell = false, const char* code = "V") : rule("Foo.java", channel, suppressions, toQuell)
    {
        rule.setDescription("Close streams");
        rule.itemName("28");
        rule.severity(code);
        // This path differs from the "Foo.java" given to the constructor, so the "file" answer
        // shows which of the two is read.
        rule.setSourceInfo(SourceInfo("/src/Foo.java", 12));
    }
};

// Value and result of one key; "<none>" when the key leaves the value alone.
std::pair<std::string, bool> ask(const Message& m, const char* key)
{
    // The marker separates a value left alone from one set to an empty string, as "class" gives
    // here.
    std::string value = "<none>";
    bool answered = m->lookup(key, value);
    return {value, answered};
}

TEST(RulesMessage, AnswersFromTheRuleAtLookupTime)
{
    for (bool viewer : {false, true}) {
        Reporter r(viewer);
        Message m = JavaRuleMessage::create(false, &r.rule, "Close the stream");
        // "File" goes unanswered although "file" is known: keys match by exact case.
        const std::tuple<const char*, std::string, bool> rows[] = {
            {"file", "/src/Foo.java", true},
            {"line", "12", true},
            {"class", "", true},
            {"item", "28", true},
            {"error description", "Close streams", true},
            {"ruleset", "Velmoria", true},
            {"severity", "Violation", true},
            {"message", "Close the stream", true},
            {"error", "", true},
            {"error body", "<none>", false},
            {"ed", "<none>", false},
            {"sev", "<none>", false},
            {"File", "<none>", false},
        };
        for (const auto& [key, value, answered] : rows)
            EXPECT_EQ(ask(m, key), std::make_pair(value, answered)) << key << (viewer ? " in viewer mode" : "");

        // The rule moves on: the message follows it.
        r.rule.setSourceInfo(SourceInfo(FileUnknown, -1));
        r.rule.itemName("31");
        EXPECT_EQ(ask(m, "file"), std::make_pair(std::string("UNKNOWN FILE"), true));
        EXPECT_EQ(ask(m, "line"), std::make_pair(std::string("unknown"), false));
        EXPECT_EQ(ask(m, "item"), std::make_pair(std::string("31"), true));
    }
    // The error flag reads "t" when set; the rows above expect an empty string when it is clear.
    Reporter r;
    EXPECT_EQ(ask(JavaRuleMessage::create(true, &r.rule, "x"), "error"), std::make_pair(std::string("t"), true));
}

TEST(RulesMessage, SeverityNamesOfLetterAndDigitCodes)
{
    const std::pair<const char*, const char*> rows[] = {
        {"I", "Informational"},
        {"1", "Informational"},
        {"PV", "Possible Violation"},
        {"2", "Possible Violation"},
        {"V", "Violation"},
        {"3", "Violation"},
        {"PSV", "Possible Severe Violation"},
        {"4", "Possible Severe Violation"},
        {"SV", "Severe Violation"},
        {"5", "Severe Violation"},
    };
    for (const auto& [code, name] : rows) {
        Reporter r(false, code);
        Message m(new JavaRuleMessage(false, &r.rule, "text"));
        // Capture must start before the lookup, since the diagnostic is printed while the key is
        // read.
        testing::internal::CaptureStderr();
        auto answer = ask(m, "severity");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(answer, std::make_pair(std::string(name), true)) << code;
    }
}

TEST(RulesMessage, InvalidSeverityIsPrintedEachTimeItIsRead)
{
    // "X" in viewer mode stores nothing; "6" outside it is stored as given. Neither has a name.
    for (bool viewer : {true, false}) {
        Reporter r(viewer, viewer ? "X" : "6");
        Message m = JavaRuleMessage::create(false, &r.rule, "text");
        testing::internal::CaptureStderr();
        // Asking twice shows that no result is cached: each lookup searches the codes again and
        // prints its own line.
        auto first = ask(m, "severity");
        auto second = ask(m, "severity");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "severity code should be one of [I|PV|PSV|SV|PSV] \n"
                                                          "severity code should be one of [I|PV|PSV|SV|PSV] \n");
        // The marker survives together with a true result, so callers can't take true to mean the
        // value was written.
        EXPECT_EQ(first, std::make_pair(std::string("<none>"), true));
        EXPECT_EQ(second, first);
    }
}

TEST(RulesMessage, KeysAndName)
{
    Reporter r;
    Message m = JavaRuleMessage::create(false, &r.rule, "text");
    std::vector<std::string> keys;
    m->enumerate(keys);
    // The order is part of the check: eight keys from the rule message, then "error" and "message"
    // from the base.
    EXPECT_EQ(keys, (std::vector<std::string>{"file", "line", "class", "item", "error description", "error body",
                                              "ruleset", "severity", "error", "message"}));
    keys = {"kept"};
    m->enumerate(keys);
    // One key already present plus the ten appended makes 11.
    EXPECT_EQ(keys.size(), 11u);
    EXPECT_EQ(keys.front(), "kept");
    EXPECT_EQ(m->name(), "JavaRuleMessage");
}

}  // namespace
