// Loading rule files into kept rules and root clients, and the self-check of a host's word table.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "EngineTestSupport.h"
#include "EvalHost.h"
#include "RuleFileWriter.h"

using namespace toyeval;
using namespace rulefile;
using enginetest::openDescriptors;

namespace {

// Loads rule records built in memory and compares what verify prints, character for character, for
// small hand-made word tables. The load tests run good and bad records through one host and watch
// the rule and client counts, then compare the number of open descriptors before and after
// failures. The verify tests give each table to a new host with five kinds and capture standard
// output.
struct LoadCase {
    const char* what;
    Bytes file;
    bool kept;
};

Bytes withRoot(int version, Optional root)
{
    RuleFields fields;
    fields.version = version;
    fields.root = std::move(root);
    return ruleRecord(fields);
}

TEST(RuleEnforcerLoad, KeepsGoodRulesInLoadOrder)
{
    EvalEnforcer host;
    const LoadCase cases[] = {
        {"smallest rule", withRoot(1, node({"class"})), true},
        {"version 3 record", withRoot(3, node({"method"})), true},
        {"unknown record version", withRoot(4, node({"class"})), false},
        {"no root", withRoot(1, std::nullopt), false},
        {"root without node words", withRoot(1, node({})), false},
        {"root is not a node component", withRoot(1, output("x")), false},
        {"unknown node word", withRoot(1, node({"nosuchword"})), false},
        {"failed read", truncated(withRoot(1, node({"class"}, {when("name", text("name", "^a"))})), 40), false},
        {"category word", withRoot(2, node({"member"})), true},
    };
    size_t kept = 0;
    for (const LoadCase& c : cases) {
        EXPECT_EQ(host.loadBytes(c.file), c.kept) << c.what;
        if (c.kept)
            kept++;
        // Both vectors are compared after each record, since they share an index and have to grow
        // together.
        ASSERT_EQ(host.getRules().size(), kept) << c.what;
        ASSERT_EQ(host.getRootClients().size(), kept) << c.what;
    }
    EXPECT_FALSE(host.load("/nonexistent/folder/none.rule"));
    EXPECT_FALSE(host.load(nullptr));
    // Root clients follow the load order and carry their rule's kinds.
    ASSERT_EQ(host.getRootClients().size(), 3u);
    EXPECT_TRUE(host.getRootClients()[0]->getAccepts()[toyhost::ClassKind]);
    EXPECT_TRUE(host.getRootClients()[1]->getAccepts()[toyhost::MethodKind]);
    // The category word member is the third kept record, and its client accepts at least the field
    // kind.
    EXPECT_TRUE(host.getRootClients()[2]->getAccepts()[toyhost::FieldKind]);
    // The two failed loads above stop before headClient is assigned, so the head is still that of
    // the last kept rule.
    EXPECT_EQ(host.getHeadClient(), host.getRootClients()[2]);
}

// A host whose rule object cannot be made: the load fails after the rule file was opened.
class FailingRuleHost : public EvalEnforcer {
public:
    // Thrown inside load once the file is open, so closing it falls to the unwinding of the local
    // DataInput.
    TessRule* createRule() override { throw std::runtime_error("no rule object"); }
};

TEST(RuleEnforcerLoad, FailedLoadsLeaveNoFileOpen)
{
    const Bytes good = withRoot(1, node({"class"}));
    const size_t before = openDescriptors();
    FailingRuleHost failing;
    EXPECT_FALSE(failing.loadBytes(good));
    EXPECT_FALSE(failing.loadBytes(good));
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_TRUE(failing.getRules().empty());
    // A rule read that fails and one that is kept close their files too.
    EvalEnforcer host;
    EXPECT_FALSE(host.loadBytes(truncated(good, 10)));
    EXPECT_TRUE(host.loadBytes(good));
    EXPECT_EQ(openDescriptors(), before);
}

// Captures what verify prints on standard output.
std::string verifyOutput(RuleEnforcer& host)
{
    // Emptied before the redirection, so text printed earlier stays out of the captured string.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(host.verify());
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// verify only tests that a filter is present and never calls it, so the answer is irrelevant here.
bool anyNode(void*) { return true; }

const int kFirstTwo[] = {0, 1, -1};
const int kThird[] = {2, -1};
const int kBadKind[] = {0, 9, -1};
// Ends with a negative value other than -1, which stops the scan but fails the terminator test.
const int kNotEnded[] = {3, -7};
const int kAllFive[] = {0, 1, 2, 3, 4, -1};
const int kRest[] = {2, 3, 4, -1};

struct VerifyCase {
    const char* what;
    std::vector<NodeLookup> table;
    const char* printed;
};

TEST(RuleEnforcerVerify, PrintsThePartsLinesAndBanner)
{
    // In the first table, a claims 0 and 1, b claims 2, c has neither code nor list, and zzz
    // claims all five. The shared kinds 0 and 1 print nothing because both rows have a filter;
    // kind 2 names only b, which has none. In the last table the -7 ends the check at row 0, so b
    // never claims 1 and the unclaimed kinds are 0, 1, 2 and 4: one table error plus four makes 5.
    const VerifyCase cases[] = {
        {"clean table",
         {{"a", -1, kFirstTwo, anyNode},
          {"b", 2, nullptr, nullptr},
          {"c", -1, nullptr, nullptr},
          {"zzz", -3, kAllFive, anyNode}},
         "*** c has no code or table\n"
         "+++ overlapping node with no match: b\n"
         "***\n*** 1 error total.\n***\n"},
        {"unsorted and bad code",
         {{"b", 0, nullptr, nullptr}, {"a", 7, nullptr, nullptr}},
         "*** a is unsorted:\n*** a has bad table\nInaccessible codes: 1, 2, 3, 4\n"
         "***\n*** 6 errors total.\n***\n"},
        {"duplicate word",
         {{"a", 0, nullptr, nullptr}, {"a", 1, nullptr, nullptr}, {"zzz", -3, kRest, anyNode}},
         "*** a is unsorted:\n***\n*** 1 error total.\n***\n"},
        {"overlap without filters",
         {{"group", -1, kFirstTwo, nullptr}, {"single", 1, nullptr, nullptr}, {"zzz", -3, kRest, anyNode}},
         "+++ overlapping node with no match: group\n+++ overlapping node with no match: single\n"},
        {"overlap with one filter",
         {{"group", -1, kFirstTwo, anyNode}, {"single", 1, nullptr, nullptr}, {"zzz", -3, kRest, anyNode}},
         "+++ overlapping node with no match: single\n"},
        {"category claims nothing",
         {{"cat", -2, kThird, nullptr}, {"x", 0, nullptr, nullptr}},
         "Inaccessible codes: 1, 2, 3, 4\n***\n*** 4 errors total.\n***\n"},
        {"kind out of range in a list",
         {{"a", -1, kBadKind, nullptr}, {"b", 1, nullptr, nullptr}},
         "*** a has bad table\n*** a has bad table\nInaccessible codes: 1, 2, 3, 4\n"
         "***\n*** 6 errors total.\n***\n"},
        {"list not ended by -1",
         {{"a", -1, kNotEnded, nullptr}, {"b", 1, nullptr, nullptr}},
         "*** a has bad table\nInaccessible codes: 0, 1, 2, 4\n***\n*** 5 errors total.\n***\n"},
    };
    for (const VerifyCase& c : cases) {
        EvalEnforcer host;
        host.setLookupTable(c.table.data(), static_cast<int>(c.table.size()));
        EXPECT_EQ(verifyOutput(host), c.printed) << c.what;
    }
}

TEST(RuleEnforcerVerify, EmptyTableReachesNoKind)
{
    EvalEnforcer host;
    host.setLookupTable(nullptr, 0);
    EXPECT_EQ(verifyOutput(host), "Inaccessible codes: 0, 1, 2, 3, 4\n***\n*** 5 errors total.\n***\n");
    // With no rows no word can be found, so a rule naming class is refused.
    EXPECT_FALSE(host.loadRoot(node({"class"})));
}

}  // namespace
