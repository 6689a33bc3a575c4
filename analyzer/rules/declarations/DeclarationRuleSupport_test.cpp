// Tests of the support shared by the declaration rules: the nesting cap and the walk over the ancestors
// declared in source (through a probe rule run on parsed and resolved sources).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeclarationRuleSupport.h"
#include "Identifier.h"
#include "RuleTestSupport.h"

namespace {

// Reports, at each class met, the names of its ancestors declared in source, nearest first.
class AncestorProbe : public RuleVisitor {
public:
    using RuleVisitor::RuleVisitor;
    void visitLocalClass(LocalClass* node) override
    {
        std::string names;
        forEachSourceAncestor(
            node, [&names](LocalClass* ancestor) { names += " " + wcsToString(ancestor->getTypeId()->getName()); });
        setSourceInfo(node->getSourceInfo());
        warning(wcsToString(node->getTypeId()->getName()) + ":" + names);
    }
};

TEST(DeclarationRuleSupport, NestingLevelIsTakenWhileNoMoreThanTenAreOpen)
{
    const struct {
        int open;
        bool taken;
        int inside;
    } rows[] = {{0, true, 1}, {10, true, 11}, {11, false, 11}, {40, false, 40}};
    for (const auto& row : rows) {
        int counter = row.open;
        {
            NestingLevel level(counter);
            EXPECT_EQ(level.taken(), row.taken) << row.open;
            EXPECT_EQ(counter, row.inside) << row.open;
        }
        EXPECT_EQ(counter, row.open);
    }
}

// The walk goes up through classes declared in source and ends at the first superclass of another kind
// (read from a class file, qualified, unresolved) and at a class met again.
TEST(DeclarationRuleSupport, AncestorsDeclaredInSourceNearestFirst)
{
    const std::vector<std::pair<std::string, std::string>> sources = {{"Chain.java",
                                                                       "class A extends B { }\n"
                                                                       "class B extends C { }\n"
                                                                       "class C extends java.util.ArrayList { }\n"
                                                                       "class D extends Thread { }\n"
                                                                       "class E extends F { }\n"
                                                                       "class F extends E { }\n"
                                                                       "class G extends G { }\n"
                                                                       "class H extends Missing { }\n"}};
    EXPECT_EQ(
        lineAndText(runRuleOnSources(sources, makerOf<AncestorProbe>())),
        (std::vector<std::string>{"1: A: B C", "2: B: C", "3: C:", "4: D:", "5: E: F", "6: F: E", "7: G:", "8: H:"}));
}

}  // namespace
