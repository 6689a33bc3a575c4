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

// Reports, at each class met, its ancestors declared in source whose names start with "H", through the
// walk that keeps what it learnt for the walk of the file.
class HoldingAncestorProbe : public RuleVisitor {
public:
    using RuleVisitor::RuleVisitor;
    void visitLocalClass(LocalClass* node) override
    {
        std::string names;
        ancestors.forEachHolding(
            node, [](LocalClass* ancestor) { return wcsToString(ancestor->getTypeId()->getName())[0] == 'H'; },
            [&names](LocalClass* ancestor) { names += " " + wcsToString(ancestor->getTypeId()->getName()); });
        setSourceInfo(node->getSourceInfo());
        warning(wcsToString(node->getTypeId()->getName()) + ":" + names);
    }

private:
    SourceAncestors ancestors;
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

// The ancestors that hold something, nearest first, whichever class of a chain is met first: the walk
// ends where forEachSourceAncestor ends, also in a cycle, in the middle of one or behind one.
TEST(DeclarationRuleSupport, HoldingAncestorsAsTheFullWalkFindsThem)
{
    const std::vector<std::string> lines = {"class A extends H1 { }",
                                            "class H1 extends B { }",
                                            "class B extends H2 { }",
                                            "class H2 extends HQ { }",
                                            "class HQ extends java.util.ArrayList { }",
                                            "class E extends HF { }",
                                            "class HF extends HG { }",
                                            "class HG extends E { }",
                                            "class K extends HF { }",
                                            "class HS extends HS { }",
                                            "class HT extends HS { }"};
    const std::vector<std::string> expected = {"A: H1 H2 HQ", "H1: H2 HQ", "B: H2 HQ", "H2: HQ", "HQ:",   "E: HF HG",
                                               "HF: HG",      "HG: HF",    "K: HF HG", "HS:",    "HT: HS"};
    // In file order, and with the lines reversed so that each superclass is met before its subclasses.
    for (bool reversed : {false, true}) {
        std::string source;
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::size_t at = reversed ? lines.size() - 1 - i : i;
            source += lines[at] + "\n";
            rows.push_back(std::to_string(i + 1) + ": " + expected[at]);
        }
        SCOPED_TRACE(source);
        EXPECT_EQ(lineAndText(runRuleOnSources({{"Chain.java", source}}, makerOf<HoldingAncestorProbe>())), rows);
    }
}

}  // namespace
