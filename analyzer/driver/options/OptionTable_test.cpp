// The generic option table: its size, its flag counts, the rows the analyser and the library act on, and
// that the analyser's own keys stay out of it (their registered flags must apply).
#include "OptionTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "StringUtil.h"

TEST(OptionsOptionTable, HasTheRowsAndFlagCountsTheToolsShare)
{
    ASSERT_EQ(option_list_size, 245u);
    std::map<uint32_t, int> byFlags;
    std::set<std::string> names;
    for (size_t i = 0; i < option_list_size; ++i) {
        ++byFlags[option_list[i].flags];
        std::string name = option_list[i].name;
        // insert reports false for a name already seen. Lookup returns the first match, so a
        // second row of the same name could never take effect.
        EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
        // smush must leave the name unchanged, because lookup compares exactly and a row with a
        // capital or underscore would not match a canonical name.
        EXPECT_EQ(smush(name), name) << "not canonical: " << name;
    }
    // Keys are sums of the flag bits, for example 14 = 2 + 4 + 8, and values are row counts that
    // add up to 245. A new row changes both the size above and one count here.
    std::map<uint32_t, int> expected = {{2, 96}, {3, 17}, {4, 73}, {5, 20}, {6, 17}, {7, 6},
                                        {10, 1}, {11, 1}, {13, 1}, {15, 1}, {12, 7}, {14, 5}};
    EXPECT_EQ(byFlags, expected);
}

TEST(OptionsOptionTable, TellingRowsKeepTheirFlags)
{
    const struct {
        const char* name;
        uint32_t flags;
    } rows[] = {
        {"optionfile", 6},       {"arch", 6},
        {"compiler", 6},         {"compileracronym", 14},
        {"compileracronymc", 6}, {"compileracronymcpp", 6},
        {"compilerc", 2},        {"compilercpp", 2},
        {"globaloption", 7},     {"registertool", 6},
        {"registerprefix", 6},   {"compilerflags", 2},
        {"errorformat", 14},     {"patchlevel", 6},
        {"reportbanner", 12},    {"reportfile", 12},
        {"reportoverwrite", 12}, {"rulefile", 2},
        {"suppress", 14},        {"unsuppress", 14},
        {"suppresswarning", 2},  {"tempdirectory", 2},
        {"verbosity", 2},
    };
    for (const auto& row : rows) {
        const vistrel_option* found = find_generic_option(row.name);
        // The assertion ends the test on a missing row, before found is dereferenced below.
        ASSERT_NE(found, nullptr) << row.name;
        EXPECT_EQ(found->flags, row.flags) << row.name;
    }
    EXPECT_EQ(find_generic_option("report-file"), nullptr);  // lookup is exact: names arrive canonical
    EXPECT_EQ(find_generic_option("nosuchoption"), nullptr);
}

TEST(OptionsOptionTable, LeavesTheAnalysersRegisteredKeysToTheirRegistration)
{
    // A row here under one of these names would bring generic flags that compete with those given
    // at registration. An analyser key newly registered with its own flags belongs in this list
    // too.
    const char* registered[] = {
        "analyzeonly",
        "loadclassfiles",
        "suppressfile",
        "suppresspackage",
        "suppressparserwarnings",
        "classpath",
        "globalsuppressions",
        "ide",
        "usingide",
        "classnameregexp",
        "instancevariableregexp",
        "classvariableregexp",
        "methodregexp",
        "classmethodregexp",
        "localvariableregexp",
        "interfaceregexp",
        "methodparameterregexp",
        "exceptionregexp",
        "javadoc",
        "summaryreport",
        "port",
        "toolbar",
        "visual",
        "bodyfont",
        "headerfont",
    };
    for (const char* name : registered)
        EXPECT_EQ(find_generic_option(name), nullptr) << name;
}
