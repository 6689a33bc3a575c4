// Tests of the regular-expression engine: syntax, matching, groups, substitution, errors and sharing.
#include "RegExp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A compile callback is a plain function pointer and cannot carry state, so record leaves its
// messages in this one list. The list lives as long as the process, so a test that counts entries
// has to clear it first.
std::vector<std::string>& reported()
{
    static std::vector<std::string> messages;
    return messages;
}

void record(const char* message) { reported().push_back(message); }

TEST(RegExpTest, MatchesSomewhereInTheSubject)
{
    struct Row {
        const char* expr;
        const char* subject;
        bool match;
    };
    // The bracket rows pin down which characters are plain inside a set: a ] right after the
    // opening bracket is a member, and so is a - at either end. In [^-a] the - follows the ^, so
    // the set excludes exactly - and a, and b matches.
    const Row rows[] = {
        {"a*", "", true},
        {"a+", "", false},
        {"^", "anything", true},
        {"", "x", true},
        {"abc", "xxabcxx", true},
        {"^abc", "xabc", false},
        {"abc$", "abcx", false},
        {"^abc$", "abc", true},
        {"a.c", "abc", true},
        {"a.c", "ac", false},
        {"[]a]", "]", true},
        {"[]a]", "b", false},
        {"[a-]", "-", true},
        {"[^-a]", "a", false},
        {"[^-a]", "-", false},
        {"[^-a]", "b", true},
        {"[0-9]+x", "ab12x", true},
        {"^ab*$", "abbb", true},
        {"^ab*$", "abab", false},   // only the b repeats
        {"^(ab)*$", "abab", true},  // the group repeats
        {"^colou?r$", "color", true},
        {"^colou?r$", "colour", true},
        {"^(foo|bar)baz", "barbaz", true},
        {"^(foo|bar)baz", "bazbaz", false},
        {"a\\.b", "a.b", true},
        {"a\\.b", "axb", false},
        {"^[A-Z][a-zA-Z0-9]*$", "MyClass2", true},
        {"^[A-Z][a-zA-Z0-9]*$", "myClass", false},
        {"^[a-z]+(_[a-z]+)*$", "snake_case_name", true},
        {"x+y", "xxxy", true},
        {"(a|b)+c", "xabac", true},
    };
    for (const Row& row : rows) {
        RegExp re(row.expr);
        ASSERT_TRUE(re) << row.expr;
        EXPECT_EQ(re.match(row.subject), row.match) << row.expr << " ~ " << row.subject;
        EXPECT_EQ(re.expr(), row.expr);
    }
}

TEST(RegExpTest, CompileErrorsGoToTheCallback)
{
    // (a*)* is refused because its operand can match nothing, so repeating it need not advance.
    // The ten nested groups are one more than the limit.
    const std::pair<std::string, const char*> rows[] = {
        {"[z-a]", "invalid [] range"},
        {"a**", "nested *?+"},
        {"(a*)*", "*+ operand could be empty"},
        {"x(", "unmatched ()"},
        {"x)", "unmatched ()"},
        {"a\\", "trailing \\"},
        {"*a", "?+* follows nothing"},
        {"[abc", "unmatched []"},
        {"((((((((((a))))))))))", "too many ()"},
        {std::string(40000, 'a'), "regexp too big"},
    };
    for (const auto& [expr, message] : rows) {
        reported().clear();
        RegExp re(expr, record);
        EXPECT_FALSE(re) << expr;
        ASSERT_EQ(reported().size(), 1u) << expr;
        EXPECT_EQ(reported()[0], message) << expr;
        // A handle without a program can still be asked to match; the answer is false rather than
        // a crash.
        EXPECT_FALSE(re.match("aaa"));
    }
    // Nine groups are the largest number that compiles, which fixes the limit from the other side.
    RegExp nine("(((((((((a)))))))))", record);
    EXPECT_TRUE(nine);
}

TEST(RegExpTest, CompileErrorWithoutCallbackEndsTheProgram)
{
    // EXPECT_EXIT runs the expression in a child process, so the exit does not take the test run
    // with it, and compares the child's standard error with the pattern. The last match is empty
    // because nothing was matched before the error.
    EXPECT_EXIT(RegExp("x("), testing::ExitedWithCode(1),
                "^RegExpRep::regerror called: unmatched \\(\\)\n"
                "\toriginal regex: 'x\\('\n"
                "\tlast match: ''\n"
                "exiting \\.\\.\\.\n$");
}

TEST(RegExpTest, GroupsReportTheirLastIteration)
{
    RegExp re("(a|b)+c");
    std::string whole;
    // The entry already present shows that match appends its groups and does not clear the vector.
    std::vector<std::string> groups{"kept"};
    ASSERT_TRUE(re.match("xabac", whole, groups));
    // The match starts at index 1 of xabac. The group takes a, b and a in turn before c, so the
    // whole text is abac and group 1 keeps the final a.
    EXPECT_EQ(whole, "abac");
    EXPECT_EQ(groups, (std::vector<std::string>{"kept", "a"}));

    RegExp optional("^(x)?(y)?(z)");
    groups.clear();
    ASSERT_TRUE(optional.match("xz", whole, groups));
    // The skipped (y)? still fills its place with an empty text, so z stays at the position of
    // group 3.
    EXPECT_EQ(groups, (std::vector<std::string>{"x", "", "z"}));

    groups.clear();
    whole = "unchanged";
    EXPECT_FALSE(re.match("zzz", whole, groups));
    EXPECT_EQ(whole, "unchanged");
    EXPECT_TRUE(groups.empty());
}

TEST(RegExpTest, SubstitutionUsesTheLastSuccessfulMatch)
{
    RegExp re("b");
    ASSERT_TRUE(re.match("abc"));
    std::string out;
    re.subst("<&>", out);
    EXPECT_EQ(out, "<b>");
    // In order: \0 gives the whole match b, \1 gives nothing as there is no such group, \& gives a
    // plain &, a doubled backslash gives one, and the unknown \x is copied with its backslash.
    re.subst("\\0|\\1|\\&|\\\\|\\x", out);
    EXPECT_EQ(out, "b||&|\\|\\x");

    RegExp pair("(a)|(b)");
    ASSERT_TRUE(pair.match("b"));
    // Only the second branch took part, so \1 is empty while \2 holds b.
    pair.subst("[\\1][\\2]", out);
    EXPECT_EQ(out, "[][b]");
    EXPECT_FALSE(pair.match("zzz"));  // a failed match leaves the groups of the last success
    pair.subst("[\\2]", out);
    EXPECT_EQ(out, "[b]");
}

TEST(RegExpTest, IgnoringCase)
{
    EXPECT_TRUE(RegExp("ABC").match("xxabcxx", true));
    EXPECT_TRUE(RegExp("abc").match("XABCX", true));
    EXPECT_FALSE(RegExp("abc").match("XABCX", false));
    EXPECT_TRUE(RegExp("^[A-Z]+$").match("MixedCase", true));

    // Valid as written, invalid once lowered: reported once through the callback, still matched.
    reported().clear();
    // Lowering turns the set into [z-a], whose start (122) lies above its end (97), so the lowered
    // form cannot compile.
    RegExp range("^[Z-a]$", record);
    ASSERT_TRUE(range);
    // The range as written runs from 90 to 97. The underscore (95) is inside it, z fits only
    // through its upper-case form Z (90), and q fits neither as 81 nor as 113.
    EXPECT_TRUE(range.match("_", true));
    EXPECT_TRUE(range.match("z", true));
    EXPECT_FALSE(range.match("q", true));
    // Three matches ignoring case leave a single message, so the failed lowering is not reported
    // again on each call.
    EXPECT_EQ(reported(), (std::vector<std::string>{"invalid [] range"}));

    RegExp quiet("^[Z-a]$");  // no callback: must not end the program
    EXPECT_TRUE(quiet.match("A", true));
}

TEST(RegExpTest, HandlesShareTheProgram)
{
    RegExp a("^x+$");
    RegExp b = a;
    EXPECT_TRUE(b.match("xx"));
    a = a;  // self-assignment keeps the program
    EXPECT_TRUE(a);
    RegExp c("other");
    c = b;
    EXPECT_EQ(c.expr(), "^x+$");
    {
        // The copy goes away at the end of this block and may give up only its own reference; c
        // must still be able to match afterwards.
        RegExp d(c);
    }
    EXPECT_TRUE(c.match("x"));
    // A handle whose expression failed can be assigned over and then matches with the program of
    // a.
    RegExp failed("(", record);
    failed = a;
    EXPECT_TRUE(failed.match("xxx"));
}

TEST(RegExpTest, HugeSubjectsAndPathologicalExpressionsEnd)
{
    std::string subject;
    for (int i = 0; i < 100000; i++)
        subject += "ab";
    RegExp loop("^(ab)*$");
    // The result is not checked, because giving up may differ from the true answer; the test needs
    // only that the call returns.
    loop.match(subject);  // too deep to follow: gives up instead of overflowing the stack
    EXPECT_TRUE(RegExp("^a.*b$").match(subject));
    // Sixty a's can be split into pieces of one and two in about 2.5 million million ways, and the
    // final b makes each of them fail. Trying them all would not end in practical time.
    RegExp blowup("^(a|aa)+$");
    EXPECT_FALSE(blowup.match(std::string(60, 'a') + "b"));
}

}  // namespace
