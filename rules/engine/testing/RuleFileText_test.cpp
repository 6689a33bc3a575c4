// The text form of rule files and the rulewrite tool: descriptions turn into files the engine reads back.
#include "RuleFileText.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "EngineTestSupport.h"
#include "Expr.h"
#include "LogicComponent.h"
#include "NodeComponent.h"
#include "PropertyTestComponents.h"
#include "Query.h"
#include "SetComponents.h"

using namespace enginetest;

namespace {

// Uses each kind of condition once at the top level. The first block belongs to the collector and
// the second to the node, and the # after the header checks that a comment ends with its line.
const char example[] = R"(
rule version 3 type "java" pair "id" "R1" pair "Sev" "2"   # the header
node words "method" "member" any output "Method $name" collect "methods" trigger 1 output "$methods" {
    number "count" (GT $$ 3)
} {
    boolean "abstract" true
    string "name" "^get" negate ignorecase
    choice "modifiers" "public" "static"
    number "lines" (Mod (Sum $$ 1.5) 2)
    assert (GT count 0)
    none { boolean "public" true }
    node property "parent" words "class" { boolean "abstract" false }
}
)";

using RuleFileTextTest = EngineTest;

// Goes the full way from text to bytes to the engine's own reader, then checks the objects that
// were read rather than the bytes.
TEST_F(RuleFileTextTest, DescriptionsReadBackAsTheRuleTheySay)
{
    Bytes file;
    std::string error;
    ASSERT_TRUE(rulefile::parseRuleText(example, file, error)) << error;
    RuleRead r = readRule(file);
    ASSERT_FALSE(r.failed) << r.error;
    EXPECT_STREQ(r.rule->getRuleType(), "java");
    // The text spells the key "Sev"; the lookup has to find it in lower case.
    EXPECT_STREQ(r.rule->getValue("sev"), "2");
    auto* root = static_cast<NodeComponent*>(r.rule->getRoot());
    EXPECT_TRUE(root->getTypes()[toyhost::MethodKind]);
    EXPECT_TRUE(root->getTypes()[toyhost::FieldKind]);
    EXPECT_STREQ(static_cast<OutputComponent*>(root->getOutput())->getBody(), "Method $name");
    auto* set = dynamic_cast<CollectorComponent*>(root->getSetComponent());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getLabel(), "methods");
    // One condition here shows that the first block went to the collector and was not mixed with
    // the node's seven.
    EXPECT_EQ(set->getLogicComponent()->getQueryCount(), 1);

    LogicComponent* logic = root->getLogicComponent();
    EXPECT_EQ(logic->getLogicType(), LogicComponent::Any);
    std::vector<RuleComponentType> types;
    // The conditions must keep the order of the text. The none block counts as a single logic
    // component; its inner condition does not appear at this level.
    for (auto q = logic->getFirstCondition(); q != logic->getLastCondition(); ++q)
        types.push_back((*q)->getComponent()->getType());
    EXPECT_EQ(types, (std::vector<RuleComponentType>{BooleanComponentType, StringComponentType, ChoiceComponentType,
                                                     NumberComponentType, NumberAssertComponentType, LogicComponentType,
                                                     NodeComponentType}));
    // Offset 3 is the fourth condition, number "lines", after boolean, string and choice.
    auto* number = static_cast<NumberComponent*>((*(logic->getFirstCondition() + 3))->getComponent());
    EXPECT_STREQ(number->getExpr()->getStrExpr(), "(($$ + 1.5) % 2)");
}

TEST(RuleFileTextErrors, MistakesNameTheirLine)
{
    const struct {
        const char* text;
        const char* error;
    } rows[] = {
        {"rule node {\n bogus }", "line 2: unknown condition 'bogus'"},
        {"rule version 4 node", "line 1: rule version must be 1, 2 or 3"},
        {"rule\nnode { number \"x\" (Pow 1 2) }", "line 2: unknown operator 'Pow'"},
        {"rule node { node words \"class\" }", "line 1: a node condition needs a property"},
        {"rule node { boolean \"a\" true", "line 1: expected }"},
        {"rule node words \"a", "line 1: unterminated text"},
        {"node", "line 1: expected rule"},
    };
    for (const auto& row : rows) {
        Bytes file;
        std::string error;
        EXPECT_FALSE(rulefile::parseRuleText(row.text, file, error)) << row.text;
        EXPECT_EQ(error, row.error);
    }
}

// Runs the built rulewrite program through the shell, so it has to exist under BM_BINARY_DIR
// before this test starts.
TEST_F(RuleFileTextTest, ToolWritesTheFile)
{
    const std::string tool = std::string(BM_BINARY_DIR) + "/rules/engine/rulewrite";
    bmtest::TempDir folder("bm-rulewrite-");
    const std::string out = folder / "written.rule";
    int status = std::system((tool + " -e 'rule node words \"class\" { boolean \"abstract\" true }' " + out).c_str());
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // The file is read back with the engine's reader, since exit status 0 alone would not show
    // that its content is usable.
    DataInput in;
    ASSERT_TRUE(in.open(out.c_str()));
    TessRule rule;
    rule.readExternal(in);
    in.close();
    EXPECT_FALSE(in.hasFailed()) << in.getErrorText();
    EXPECT_NE(rule.getRoot(), nullptr);

    // Exit status 1 stands for a text that does not parse, here a rule without a node, and 2 for a
    // call without arguments. The expected error output is discarded.
    EXPECT_EQ(WEXITSTATUS(std::system((tool + " -e 'rule' " + out + " 2>/dev/null").c_str())), 1);
    EXPECT_EQ(WEXITSTATUS(std::system((tool + " 2>/dev/null").c_str())), 2);
}

}  // namespace
