// Every built-in rule of the registry on its annotated fixtures: each Java file under tests/rules/item<N>
// (N the rule's item), found when the test runs, is checked with the naming patterns of its header, and the
// rule reports exactly what the files' "// expect:" lines name, file by file and line by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BuiltinRules.h"
#include "RegistryTestSupport.h"
#include "RuleTable.h"
#include "TempDir.h"

namespace {

class RuleFixtures : public ::testing::TestWithParam<size_t> { };

TEST_P(RuleFixtures, ReportExactlyTheAnnotatedViolations)
{
    ASSERT_EQ(builtinRules().size(), ruleTable().size());
    const BuiltinRuleEntry& entry = builtinRules()[GetParam()];
    const RuleRow& row = ruleTable()[GetParam()];
    ASSERT_STREQ(entry.className, row.className);

    const std::vector<std::string> files = fixtureFiles(fixtureFolderOf(row));
    ASSERT_FALSE(files.empty());
    EXPECT_FALSE(annotatedExpectations(files).empty()) << "no expected report under " << fixtureFolderOf(row);
    for (const std::string& mismatch : fixtureMismatches(files, runBuiltinRuleOnFixtures(files, entry.make)))
        ADD_FAILURE() << mismatch;
}

// One case per rule, named by its item and class: Item44_Rule65Visitor.
INSTANTIATE_TEST_SUITE_P(BuiltinRules, RuleFixtures, ::testing::Range<size_t>(0, RuleCount),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             const RuleRow& row = ruleTable()[info.param];
                             return std::string("Item") + row.item + "_" + row.className;
                         });

// Every folder of tests/rules is a rule's fixture folder, or one of the two that other tests walk: a fixture
// put in a misnamed folder (rule65, item044) is never silently left out.
TEST(RuleFixtureFolders, EveryFolderBelongsToARule)
{
    std::set<std::string> known = {"tests/rules/framework", "tests/rules/walk"};
    for (const RuleRow& row : ruleTable())
        known.insert(fixtureFolderOf(row));
    const std::filesystem::path root = std::filesystem::path(BM_SOURCE_DIR) / "tests" / "rules";
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string folder = "tests/rules/" + entry.path().filename().string();
        EXPECT_TRUE(entry.is_directory() && known.count(folder) == 1)
            << folder << " is no rule's fixture folder (tests/rules/item<N>, N a rule's item)";
    }
}

// The header's options lines: each names a naming pattern option and its words, among the comment lines that
// open the file; a malformed or misplaced one is a problem naming file and line, never a silent default.
TEST(FixtureHeader, OptionsLinesSetTheNamingPatterns)
{
    struct Row {
        const char* text;
        std::vector<std::pair<int, std::vector<std::string>>> patterns;  // index and words of each list set
        const char* problem;                                             // after "FILE:", or "" when read
    };
    const Row rows[] = {
        {"class A { }\n", {}, ""},
        {"// options: classnameregexp ^[A-Z] public\nclass A { }\n", {{0, {"^[A-Z]", "public"}}}, ""},
        {"// Names.\n\n// options: methodregexp \t^m\n// options: classmethodregexp ^s[A-Z]\r\nclass A { }\n",
         {{2, {"^m"}}, {8, {"^s[A-Z]"}}},
         ""},
        {"// options: nosuchregexp ^a\n", {}, "1: 'nosuchregexp' is no naming pattern option"},
        {"// options: methodregexp\n", {}, "1: no value for methodregexp"},
        {"// options: methodregexp ^a\n// options: methodregexp ^b\n", {}, "2: a second line for methodregexp"},
        {"package p;\n// options: methodregexp ^a\nclass A { }\n", {}, "2: an options line below the header"},
        {"class A { } // options: methodregexp ^a\n", {}, "1: an options line below the header"},
    };
    bmtest::TempDir folder("bm-fixture-header-");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const std::string file = folder.write("A.java", row.text);
        FixtureOptions options;
        std::string problem;
        const bool read = readFixtureOptions(file, options, problem);
        EXPECT_EQ(read, *row.problem == '\0');
        EXPECT_EQ(problem, read ? std::string() : file + ":" + row.problem);
        if (!read)
            continue;
        std::vector<std::vector<std::string>> expected(RegExpList::COUNT);
        for (const auto& [index, words] : row.patterns)
            expected[static_cast<size_t>(index)] = words;
        for (int index = 0; index < RegExpList::COUNT; ++index)
            EXPECT_EQ(options.patterns[index], expected[static_cast<size_t>(index)]) << RegExpList::keyOf(index);
    }
    FixtureOptions options;
    std::string problem;
    EXPECT_FALSE(readFixtureOptions(folder / "Missing.java", options, problem));
    EXPECT_EQ(problem, folder / "Missing.java" + ": cannot read the fixture");
}

// Files of one folder with different headers are each checked with their own patterns, and the reports are
// compared with each file's annotations exactly: a missing and an unexpected report name file and line.
TEST(FixtureHeader, EachFileIsCheckedWithItsOwnPatterns)
{
    bmtest::TempDir folder("bm-fixture-header-");
    const std::vector<std::string> files = {
        folder.write("Lower.java", "// options: classnameregexp ^[a-z]\n"
                                   "class Lower { } // expect: Name of class 'Lower' does not match user specified "
                                   "regular expression '^[a-z]'\n"),
        folder.write("Upper.java", "// options: classnameregexp ^[A-Z]\nclass Upper { }\nclass lower { }\n"),
        folder.write("Off.java", "class off { } // expect: none\n"),
    };
    const BuiltinRuleEntry& classNames = builtinRules()[static_cast<size_t>(RuleId::Rule18)];
    EXPECT_EQ(fixtureMismatches(files, runBuiltinRuleOnFixtures(files, classNames.make)),
              (std::vector<std::string>{
                  files[2] + ":1: missing: none",
                  files[1] + ":3: unexpected: Name of class 'lower' does not match user specified regular "
                             "expression '^[A-Z]'",
              }));
}

}  // namespace
