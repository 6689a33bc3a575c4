// The rule framework: positions, class names, depth cap, suppression, severities and the violation message,
// through a small probe rule walking real Java fixtures.
#include <gtest/gtest.h>

#include "JavaMessageStrategy.h"
#include "JavaRuleMessage.h"
#include "RuleTestSupport.h"
#include "RuleVisitor.h"
#include "SuppressList.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// Reports every call of a method named probe at the current position, naming the class it is in.
class ProbeRule : public RuleVisitor {
public:
    ProbeRule(std::string file, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell)
        : RuleVisitor(std::move(file), strategy, suppressions, toQuell)
    {
        descriptionText = "Calls of probe";
        itemId = "37";
        severity("PV");
    }
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override
    {
        // A callee met in an expression, not the member declaration itself.
        bool isCallee = getContextIndex() >= 0 && getContextStack()[getContextIndex()]->getCode() != NodeCode::LocalClass &&
                        getContextStack()[getContextIndex()]->getCode() != NodeCode::LocalInterface;
        if (isCallee && wcsToString(node->getName()) == "probe")
            warning("probe in [" + className() + "]");
        else
            SearchVisitor::visitNamedFunctionDecl(node);
    }
};

std::vector<std::string> fixture(const char* name)
{
    return {std::string(BM_SOURCE_DIR) + "/tests/rules/framework/" + name};
}

TEST(rules_Framework, StatementsAndLocalVariablesMoveThePosition)
{
    auto files = fixture("Positions.java");
    auto v = runRule(files, makerOf<ProbeRule>());
    EXPECT_EQ(lineAndText(v), annotatedExpectations(files));
}

}  // namespace
