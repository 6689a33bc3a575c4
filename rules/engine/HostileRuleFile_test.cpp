// Rule files are outside input: truncated, damaged and hostile files must end quickly with the rule
// rejected, never a crash, a hang, an out-of-bounds read or a huge allocation (the sanitizers watch).
#include <gtest/gtest.h>

#include <random>

#include "EngineTestSupport.h"
#include "NodeComponent.h"
#include "TempDir.h"

using namespace enginetest;
using namespace rulefile;

namespace {

using HostileRuleFileTest = EngineTest;

// A few valid files that between them use every component class and expression operator family.
std::vector<Bytes> validFiles()
{
    // Text and tree are stored side by side, and the tree is what gets evaluated. This record is
    // used three times: in the collector's condition and in both number components of the root.
    Bytes expr = expression(1, "$$ % 2 == 0 && count > 1",
                            binary("And", binary("EQ", binary("Mod", variable("$$"), constant(2)), constant(0)),
                                   binary("GT", variable("count"), constant(1))));
    Bytes collector = collectorComponent({.version = 5,
                                          .parent = {.version = 1},
                                          .conditions = {{numberComponent(2, named("count"), expr), "count"}},
                                          .triggerOutput = outputComponent(5, {}, "$set", "x"),
                                          .label = "methods",
                                          .triggerPoint = 1});
    // The operand label is the label of the collector above; both go into the third file.
    Bytes setOp =
        setOpComponent({.version = 2, .parent = {.version = 1}, .label = "s", .operandLabel = "methods", .opType = 4});
    Bytes nested = nodeComponent({.version = 8, .parent = {.version = 1}, .property = "parent", .words = {"class"}});
    // Gathers one condition of each kind under one node, so that damage at different offsets
    // reaches different readers.
    Bytes root = conditionNode(
        {"method", "publicmethod", "member"},
        {{booleanComponent(1, named("abstract"), true), "abstract"},
         {choiceComponent(1, named("modifiers"), {"public", "static"}), "modifiers"},
         {stringComponent({.part = named("name"), .ignoreCase = true, .pattern = "^get[A-Z]", .negate = true}), "name"},
         {numberComponent(2, named("lines"), expr), "lines"},
         {numberAssertComponent(2, named("x"), expr), "x"},
         {logicComponent(1, {}, {{booleanComponent(1, named("public"), false), "public"}}, 3), "logic"},
         {nested, "parent"}},
        1, outputComponent(4, {}, "Method $name", "ignored"));
    // The files go from small to large features: a bare node, then a version 3 record with pairs,
    // header and the full condition list, then a version 2 record with a collector, a set
    // operation and a pair value holding two-byte UTF-8 characters.
    return {
        ruleRecord({.root = nodeComponent({.parent = {.version = 1}, .words = {"class"}})}),
        ruleRecord(
            {.version = 3, .ruleType = "java", .pairs = {{"id", "R1"}, {"Sev", "2"}}, .header1 = "h", .root = root}),
        ruleRecord(
            {.version = 2,
             .pairs = {{"Hdr", "\xc3\xa9t\xc3\xa9"}},
             .root = nodeComponent({.version = 5,
                                    .parent = {.version = 1, .output = collector},
                                    .setComponent = setOp,
                                    .words = {"class"},
                                    .conditions = {{booleanComponent(1, named("abstract"), false), "abstract"}}})}),
    };
}

// The baseline for the tests below: if these files were rejected whole, cutting or damaging them
// would exercise little of the readers.
TEST_F(HostileRuleFileTest, ValidFilesReadCleanly)
{
    for (const Bytes& file : validFiles()) {
        RuleRead r = readRule(file);
        EXPECT_FALSE(r.failed) << r.error;
        EXPECT_NE(r.rule->getRoot(), nullptr);
    }
}

TEST_F(HostileRuleFileTest, EveryPrefixEndsWithoutHarm)
{
    for (const Bytes& file : validFiles()) {
        // Stops one short of the full size, because the complete file is valid and would fail the
        // expectation.
        for (size_t length = 0; length < file.size(); length++) {
            RuleRead r = readRule(truncated(file, length));
            // An empty file has no version: nothing is read and no root is kept, which the loader drops.
            EXPECT_TRUE(r.failed || !r.rule->getRoot()) << length;
        }
    }
}

TEST_F(HostileRuleFileTest, ByteFlipsEndWithoutHarm)
{
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(16);
    for (const Bytes& file : validFiles()) {
        // The upper bound is inclusive, hence size minus 1.
        std::uniform_int_distribution<size_t> position(0, file.size() - 1);
        // Starts at 1 to leave out the mask with no bit set.
        std::uniform_int_distribution<int> mask(1, 255);
        // 1500 damaged copies of each file, 4500 for the three. Every third copy, 500 per file, is
        // damaged a second time.
        for (int i = 0; i < 1500; i++) {
            Bytes damaged = flipped(file, position(random), static_cast<uint8_t>(mask(random)));
            if (i % 3 == 0)
                damaged = flipped(damaged, position(random), static_cast<uint8_t>(mask(random)));
            // The result is not checked, since a damaged file may still be a valid rule. The test
            // fails only through a crash, a hang or a sanitizer report.
            readRule(damaged);
        }
    }
}

TEST_F(HostileRuleFileTest, HugeCountsAreRejectedBeforeAnythingIsAllocated)
{
    // The largest 32-bit count, with none of its elements behind it.
    const Bytes huge = countWithoutElements(0x7fffffff);
    // A node record that breaks off just before its word count, so each row can append the counts
    // it wants to test.
    const Bytes node = concat({componentName("NodeComponent"), DataOut().writeVersion(7).data(),
                               parentPart({.version = 1}), DataOut().writeBoolean(false).writeUTF("").data()});
    // Each row puts the bad count at a different reader, and the error text shows which one
    // refused it. The conditions row first supplies one valid word, so that reading gets past the
    // words to the second count. A negative count is accepted, unlike a huge one.
    const struct {
        const char* what;
        Bytes file;
        const char* error;  // null: accepted
    } rows[] = {
        {"pairs", concat({DataOut().writeVersion(2).data(), huge}), "TessRule"},
        {"node words", ruleAround(concat({node, huge})), "NodeComponent"},
        {"conditions", ruleAround(concat({node, countWithoutElements(1), DataOut().writeUTF("class").data(), huge})),
         "NodeComponent"},
        {"choice words",
         ruleAround(
             conditionNode({"method"}, {{concat({componentName("ChoiceComponent"), DataOut().writeVersion(1).data(),
                                                 propertyPart(named("modifiers")), huge}),
                                         "modifiers"}})),
         "ChoiceComponent"},
        {"logic conditions",
         ruleAround(nodeComponent(
             {.parent = {.logic = concat({componentName("LogicComponent"), DataOut().writeVersion(1).data(),
                                          parentPropertyPart({}), huge, countWithoutElements(0)})},
              .words = {"class"}})),
         "LogicComponent::readExternal"},
        {"negative words", ruleAround(concat({node, countWithoutElements(-5), countWithoutElements(0)})), nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RuleRead r = readRule(row.file);
        EXPECT_EQ(r.failed, row.error != nullptr);
        // The accepted row has a null error, which must not be compared with a string.
        if (row.error) {
            EXPECT_EQ(r.error, row.error);
        }
    }
}

TEST_F(HostileRuleFileTest, DeepNestingIsRejectedWithoutExhaustingTheStack)
{
    // The limit itself is still accepted and one level more is not. The depth of 100000 shows that
    // reading stops at the limit instead of recursing all the way.
    for (int depth : {DataInput::maxNesting, DataInput::maxNesting + 1, 100000}) {
        SCOPED_TRACE(depth);
        RuleRead nodes = readRule(deepNodeRule(depth));
        EXPECT_EQ(nodes.failed, depth > DataInput::maxNesting) << nodes.error;
    }
    // Below the root, its logic component and the number component: depth operators and their leaf.
    for (int depth : {DataInput::maxNesting - 4, DataInput::maxNesting - 3, 100000}) {
        SCOPED_TRACE(depth);
        // The expression sits inside the number component, so its levels add to those of the
        // components around it.
        Bytes number = numberComponent(2, named("lines"), deepExpression(depth));
        RuleRead expr = readRule(ruleAround(conditionNode({"method"}, {{number, "lines"}})));
        // Root, logic component, number component and leaf make four levels besides the operators.
        // With maxNesting - 4 operators the total is exactly the limit and passes; one more
        // operator fails.
        EXPECT_EQ(expr.failed, depth + 4 > DataInput::maxNesting) << expr.error;
    }
}

TEST_F(HostileRuleFileTest, FilesOnDiskAreBoundedByTheirSize)
{
    bmtest::TempDir folder("bm-hostile-");
    std::string name = folder / "hostile.rule";
    // The file claims 1000 pairs and ends right after the count. That is far below the count used
    // in the memory test, yet still more than the file can hold.
    writeFile(name, concat({DataOut().writeVersion(2).data(), countWithoutElements(1000)}));
    DataInput in;
    // ASSERT, since reading from a file that did not open would say nothing about the limit.
    ASSERT_TRUE(in.open(name.c_str()));
    TessRule rule;
    rule.readExternal(in);
    // Closed before the checks, so the failure state and its text must survive close().
    in.close();
    EXPECT_TRUE(in.hasFailed());
    // The same error as for the pairs row in memory, so both kinds of input refuse the count at
    // the same reader.
    EXPECT_EQ(in.getErrorText(), "TessRule");
}

}  // namespace
