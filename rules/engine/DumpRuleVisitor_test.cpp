// The rule dump: one line per visited component, address first, hyphens for depth.
#include "DumpRuleVisitor.h"

#include <gtest/gtest.h>

#include <sstream>

#include "EngineTestSupport.h"
#include "Expr.h"
#include "LogicComponent.h"
#include "NodeComponent.h"
#include "PropertyTestComponents.h"
#include "Query.h"
#include "SetComponents.h"

using namespace enginetest;
using namespace rulefile;

namespace {

using DumpRuleVisitorTest = EngineTest;

// Compares whole dumps with strings assembled from the addresses of the same objects, so missing
// spaces, hyphens or line ends fail a test. Components are made with the test helpers, read
// through readRule or readComponent and printed by dump. The text of a pointer is
// implementation-defined, so addr streams a const void pointer just as the visitor does, which
// keeps both sides in one format.
std::string addr(const void* p)
{
    std::ostringstream s;
    s << p;
    return s.str();
}

// Every call uses a fresh visitor, so the component passed in gets one hyphen even when it sits
// deep inside a tree.
std::string dump(RuleComponent* c)
{
    std::ostringstream out;
    DumpRuleVisitor dumper(out);
    c->visit(dumper);
    return out.str();
}

// Covers the descent from a node to its output: the second line has two hyphens and names the node
// as parent, and both lines carry the address of the same rule.
TEST_F(DumpRuleVisitorTest, RootNodeAndItsOutput)
{
    RuleRead r = readRule(ruleAround(
        nodeComponent({.parent = {.version = 1, .output = outputComponent(3, {}, "m")}, .words = {"class"}})));
    // Stops the test here on a failed read, before the rule is dereferenced.
    ASSERT_FALSE(r.failed) << r.error;
    auto* node = static_cast<NodeComponent*>(r.rule->getRoot());
    RuleComponent* output = node->getOutput();
    EXPECT_EQ(dump(node), addr(node) + "-NodeComponent rule=" + addr(r.rule.get()) + " output=" + addr(output) + "\n" +
                              addr(output) + "--OutputComponent rule=" + addr(r.rule.get()) + " parent=" + addr(node) +
                              "\n");
}

// Components read on their own belong to no rule, so the expected lines have no rule link. Each
// case sets few fields, which shows that unset links leave no trace in the line.
TEST_F(DumpRuleVisitorTest, ComponentsReadOutsideARule)
{
    ComponentRead node = readComponent(nodeComponent({.parent = {.version = 1}, .words = {"class"}}));
    EXPECT_EQ(dump(node.component.get()), addr(node.component.get()) + "-NodeComponent\n");

    ComponentRead output = readComponent(outputComponent(3, {}, "m"));
    EXPECT_EQ(dump(output.component.get()), addr(output.component.get()) + "-OutputComponent\n");

    ComponentRead choice = readComponent(choiceComponent(1, {}, {"a"}));
    EXPECT_EQ(dump(choice.component.get()), addr(choice.component.get()) + "-ChoiceComponent\n");

    ComponentRead setOp = readComponent(setOpComponent({}));
    EXPECT_EQ(dump(setOp.component.get()), addr(setOp.component.get()) + "-SetOpComponent\n");

    ComponentRead number = readComponent(numberComponent(2, {}, expression(1, "", {})));
    Expr* expr = static_cast<NumberComponent*>(number.component.get())->getExpr();
    EXPECT_EQ(dump(number.component.get()),
              addr(number.component.get()) + "-NumberComponent expr=" + addr(expr) + "\n");

    // Negation and pattern are printed independently: this case has the first without the second,
    // and the next case the reverse.
    ComponentRead negated = readComponent(stringComponent({.negate = true}));
    EXPECT_EQ(dump(negated.component.get()), addr(negated.component.get()) + "-StringComponent negate\n");

    ComponentRead patterned = readComponent(stringComponent({.pattern = "x"}));
    auto* s = static_cast<StringComponent*>(patterned.component.get());
    EXPECT_EQ(dump(s), addr(s) + "-StringComponent pattern=" + addr(s->getPattern()) + "\n");

    // Reading a collector links its output back to it even without a rule, so the output's line
    // has a parent but no rule.
    ComponentRead collector = readComponent(
        collectorComponent({.version = 1, .parent = {.version = 1, .output = outputComponent(3, {}, "o")}}));
    auto* col = static_cast<CollectorComponent*>(collector.component.get());
    EXPECT_EQ(dump(col), addr(col) + "-CollectorComponent output=" + addr(col->getOutput()) + "\n" +
                             addr(col->getOutput()) + "--OutputComponent parent=" + addr(col) + "\n");
}

TEST_F(DumpRuleVisitorTest, LogicComponentsListTheirQueries)
{
    ComponentRead r = readComponent(conditionNode(
        {"method"}, {{booleanComponent(1, named("abstract"), true), "abstract"},
                     {stringComponent({.part = named("name"), .pattern = "g", .negate = true}), "name"}}));
    ASSERT_FALSE(r.failed) << r.error;
    LogicComponent* logic = static_cast<NodeComponent*>(r.component.get())->getLogicComponent();
    // Copied into a vector so that the expected text can refer to the queries by index.
    std::vector<Query*> q(logic->getFirstCondition(), logic->getLastCondition());
    // Both queries keep the single hyphen of the logic component, and the second header begins its
    // line with a space.
    EXPECT_EQ(dump(logic), addr(logic) + "-LogicComponent condition 1:\n" + addr(q[0]) + "-Query property=abstract\n" +
                               " condition 2:\n" + addr(q[1]) + "-Query property=name\n");

    // The dump above ended at the queries, so the components they test are dumped separately; each
    // names the same property as its query.
    auto* flag = static_cast<BooleanComponent*>(q[0]->getComponent());
    EXPECT_EQ(dump(flag), addr(flag) + "-BooleanComponent property=abstract\n");
    auto* text = static_cast<StringComponent*>(q[1]->getComponent());
    EXPECT_EQ(dump(text),
              addr(text) + "-StringComponent negate pattern=" + addr(text->getPattern()) + " property=name\n");

    // Without conditions the class name has no line end of its own.
    ComponentRead empty = readComponent(logicComponent(1, {}, {}, 0));
    EXPECT_EQ(dump(empty.component.get()), addr(empty.component.get()) + "-LogicComponent");
}

}  // namespace
