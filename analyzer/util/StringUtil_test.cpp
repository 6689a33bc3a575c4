// Tests of the text helpers: comparison, wildcards, canonical names, tokenising and StringUtil.
#include "StringUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

// Pins both the sign and, in places, the exact value of the results, so callers that sort by them
// keep their order.
TEST(StringUtilTest, CaseInsensitiveComparison)
{
    EXPECT_EQ(stricmp("abc", "ABC"), 0);
    // The difference is taken between the characters as written, not their folded forms: 97 - 66 =
    // 31, so "a" ranks after "B" here.
    EXPECT_EQ(stricmp("a", "B"), 'a' - 'B');
    EXPECT_GT(stricmp("a", "B"), 0);
    // A proper prefix ranks before the longer text.
    EXPECT_LT(stricmp("ab", "abc"), 0);
    EXPECT_GT(stricmp("abc", "ab"), 0);
    EXPECT_EQ(stricmp("", ""), 0);
    EXPECT_EQ(strnicmp("ABx", "abY", 2), 0);
    // Here the order is that of the folded letters: x comes before y, giving -1, although the raw
    // codes 120 and 89 would give the opposite sign.
    EXPECT_EQ(strnicmp("ABx", "abY", 3), -1);
    EXPECT_EQ(strnicmp("abz", "ABY", 3), 1);
    // With a limit of 0 no character is compared, so any two texts are equal.
    EXPECT_EQ(strnicmp("a", "b", 0), 0);
    // The limit may exceed both lengths; the comparison ends at the terminators.
    EXPECT_EQ(strnicmp("ab", "AB", 10), 0);
    EXPECT_TRUE(char_ieq('q', 'Q'));
    EXPECT_FALSE(char_ieq('q', 'r'));
}

TEST(StringUtilTest, WildcardMatching)
{
    // Two expected answers per row, since the matchers differ both in case and in how few
    // characters * may take.
    struct Row {
        const char* pattern;
        const char* text;
        bool exact;     // streq
        bool ignoring;  // strieq
    };
    // The pairs "a*" and "a**" against "a" fix the end-of-text rule: with the text used up, streq
    // accepts one remaining star but not two. Against "ab" both stars share the last character, so
    // the run matches in both matchers.
    const Row rows[] = {
        {"*.java", "A.java", true, true},
        {"*.JAVA", "x.java", false, true},
        {"a*", "a", true, false},
        {"a**", "a", false, false},
        {"a**", "ab", true, true},
        {"*", "", true, false},
        {"?", "", false, false},
        {"?", "x", true, true},
        {"*?", "x", false, false},  // the character after * is literal
        {"*?", "a?", true, true},
        {"a*b", "ab", true, false},  // strieq's * needs one character
        {"a*b", "axxb", true, true},
        {"src/*/T?st.java", "src/p/q/Test.java", true, true},
        {"abc", "abcd", false, false},
        {"abc", "ab", false, false},
        {"", "", true, true},
        {"*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaa", false, false},
    };
    for (const Row& row : rows) {
        // Both texts go into the message because the loop gives every row the same source
        // position.
        EXPECT_EQ(streq(row.pattern, row.text), row.exact) << row.pattern << " ~ " << row.text;
        EXPECT_EQ(strieq(row.pattern, row.text), row.ignoring) << row.pattern << " ~ " << row.text;
    }
}

// The matchers as first written: a recursive search that tries every occurrence after every run of "*".
// Exact, but exponential in the number of runs; the matchers must answer as it does.
template <bool IgnoreCase> bool referenceMatch(const char* p, const char* t)
{
    // The one place where the two variants compare characters; the other differences are the tests
    // of IgnoreCase below.
    auto same = [](char a, char b) { return IgnoreCase ? char_ieq(a, b) : a == b; };
    for (;;) {
        // Takes the literal part in step. A ? in the pattern stops this loop unless the text also
        // has ?, and is then handled below.
        while (*p && *p != '*' && *t && same(*p, *t)) {
            p++;
            t++;
        }
        if (!*p && !*t)
            return true;
        if (!*p)
            return false;
        // The text is used up but pattern remains. Only a single final * can still match, and only
        // in the exact variant, where it may take nothing.
        if (!*t)
            return !IgnoreCase && p[0] == '*' && p[1] == '\0';
        if (*p == '?') {
            p++;
            t++;
            continue;
        }
        if (*p != '*')
            return false;
        // A run of stars counts as one, so "a**b" continues exactly like "a*b".
        while (*p == '*')
            p++;
        // The text is known to be non-empty here, so a final run has at least the one character
        // that strieq demands.
        if (!*p)
            return true;
        // The character after a run is looked for literally, even if it is ?. That is why "*?"
        // matches "a?" but not "x".
        char x = *p;
        // Ignoring case, the search starts one character later so that the star takes at least
        // one. For "a*b" on "ab", t is already at b, the search begins at the terminator and
        // fails; the exact variant finds b at once.
        for (const char* s = IgnoreCase ? t + 1 : t; *s; s++)
            if (same(*s, x) && referenceMatch<IgnoreCase>(p + 1, s + 1))
                return true;
        return false;
    }
}

// Every string of up to length characters over the alphabet.
std::vector<std::string> allStrings(const std::string& alphabet, size_t length)
{
    std::vector<std::string> out{""};
    // Grows the list one length at a time; the last element always has the greatest length so far,
    // so it decides when to stop. Four letters and length 5 give 1 + 4 + 16 + 64 + 256 + 1024 =
    // 1365 strings.
    for (size_t from = 0; out.back().size() < length;) {
        // The end is fixed before the pass, because the pass appends to the same vector and would
        // otherwise extend its own results.
        size_t to = out.size();
        for (size_t i = from; i < to; i++)
            for (char c : alphabet)
                out.push_back(out[i] + c);
        // The next pass extends just the strings added by this one, so none appears twice.
        from = to;
    }
    return out;
}

TEST(StringUtilTest, WildcardMatchingAgreesWithTheExhaustiveSearch)
{
    // B occurs in patterns and b in texts, so the two matchers must disagree on some pairs; ? in
    // the texts exercises the literal search after a star. The 1365 patterns and 341 texts make
    // 465,465 pairs.
    const std::vector<std::string> patterns = allStrings("a?*B", 5);
    const std::vector<std::string> texts = allStrings("ab?A", 4);
    for (const std::string& pattern : patterns)
        for (const std::string& text : texts) {
            // ASSERT leaves the test at the first difference, so one broken rule does not print
            // thousands of failures.
            ASSERT_EQ(streq(pattern.c_str(), text.c_str()), referenceMatch<false>(pattern.c_str(), text.c_str()))
                << pattern << " ~ " << text;
            ASSERT_EQ(strieq(pattern.c_str(), text.c_str()), referenceMatch<true>(pattern.c_str(), text.c_str()))
                << pattern << " ~ " << text;
        }
}

// Patterns whose exhaustive search takes minutes: every run of "*" before a failing end.
TEST(StringUtilTest, WildcardMatchingOfManyRunsAgainstALongText)
{
    const std::string as(60, 'a');
    const std::string many(20000, 'a');
    struct Row {
        std::string pattern;
        std::string text;
        bool exact;
        bool ignoring;
    };
    // The expected answers are written out because referenceMatch would not finish on these rows
    // in reasonable time. In the rows that end in a or ab, the last literal part must land on the
    // very end of the text, not on its first occurrence.
    const Row rows[] = {
        {"*a*a*a*a*a*a*a*a*a*a*b", as + ".java", false, false},
        {"/work/*a*a*a*a*a*a*a*a*a*a*b", "/work/" + as + ".java", false, false},
        {"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*.java", as + ".java", true, true},
        {"*a?a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b", many, false, false},
        {"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a", many, true, true},
        {"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*ab", many + "b", true, true},
    };
    for (const Row& row : rows) {
        // Just the pattern is printed, since a text may have 20000 characters.
        EXPECT_EQ(streq(row.pattern.c_str(), row.text.c_str()), row.exact) << row.pattern;
        EXPECT_EQ(strieq(row.pattern.c_str(), row.text.c_str()), row.ignoring) << row.pattern;
    }
}

TEST(StringUtilTest, CanonicalNames)
{
    EXPECT_EQ(smush(std::string("Fooo_Bar-Baz")), "fooobarbaz");
    EXPECT_EQ(smush(std::string("Max-Line_Length")), smush(std::string("maxlinelength")));
    // The char* overload takes a writable buffer, hence an array and not a literal.
    char text[] = "A-b_C9";
    EXPECT_STREQ(smush(text), "abc9");
}

TEST(StringUtilTest, Tokenising)
{
    EXPECT_EQ(vstrtok("  a  b ", " "), (Tokens{"a", "b"}));
    EXPECT_EQ(vstrtok("", " "), Tokens{});
    EXPECT_EQ(vstrtok(":;:", ":;"), Tokens{});
    // The old element shows that the result replaces the vector's contents and is not appended to
    // them.
    Tokens out{"stale"};
    EXPECT_TRUE(vstrtok("x:y", ":", out));
    EXPECT_EQ(out, (Tokens{"x", "y"}));

    // In "a,,b," the last comma ends the field b and opens no further one, giving three fields; a
    // lone "," ends one empty field, while an empty text has none.
    const std::pair<const char*, Tokens> fields[] = {
        {"a,,b,", {"a", "", "b"}}, {",a", {"", "a"}}, {"", {}}, {",", {""}}, {"abc", {"abc"}},
    };
    for (const auto& [text, expected] : fields) {
        // The same vector serves all rows, so each call must also drop the fields of the row
        // before.
        EXPECT_TRUE(vstrtok2(text, ",", out));
        EXPECT_EQ(out, expected) << text;
    }
}

TEST(StringUtilTest, QuotedTokens)
{
    EXPECT_EQ(qvstrtok("\"a b\" c", " "), (Tokens{"a b", "c"}));
    // An empty pair of quotes is a token of its own, whereas a run of plain delimiters yields
    // none.
    EXPECT_EQ(qvstrtok("\"\" x", " "), (Tokens{"", "x"}));
    EXPECT_EQ(qvstrtok("\"\\\"q\" r", " "), (Tokens{"\\\"q", "r"}));  // escaped quote kept as written
    EXPECT_EQ(qvstrtok("  plain  words ", " "), (Tokens{"plain", "words"}));

    testing::internal::CaptureStderr();
    // Without a closing quote the tokens before it are still returned and the open one is dropped.
    EXPECT_EQ(qvstrtok("a \"open b", " "), (Tokens{"a"}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: qvstrtok: quote mismatch in \"a \"open b\"\n");
}

TEST(StringUtilTest, StringUtilConversions)
{
    std::string s = "MiXeD 1";
    StringUtil::toLowerCase(s);
    EXPECT_EQ(s, "mixed 1");
    StringUtil::toUpperCase(s);
    EXPECT_EQ(s, "MIXED 1");
    EXPECT_EQ(StringUtil::rot13("Hello"), "Uryyb");
    EXPECT_EQ(StringUtil::rot13(StringUtil::rot13("Hello, World-9")), "Hello, World-9");
    // Rotation wraps within the letter's own case: Y is letter 24 counting from 0, 24 + 3 = 27,
    // and 27 - 26 = 1 is B. Digits stay as they are.
    EXPECT_EQ(StringUtil::rot('z', 1), 'a');
    EXPECT_EQ(StringUtil::rot('Y', 3), 'B');
    EXPECT_EQ(StringUtil::rot('5', 3), '5');
    // The control character 1 is not in the escaped set and passes through unchanged.
    EXPECT_EQ(StringUtil::cString("a\"b\\c\n\t\r\f\x01"), "a\\\"b\\\\c\\n\\t\\r\\f\x01");
    EXPECT_EQ(StringUtil::cStringLiteral("x\n"), "\"x\\n\"");
}

}  // namespace
