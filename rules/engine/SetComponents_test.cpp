// Set operations and collectors: the version matrices of both records and of the SetComponent part they
// share, and the one "count" property that components inside a set can test.
#include "SetComponents.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "LogicComponent.h"
#include "Query.h"

using namespace enginetest;
using namespace rulefile;

namespace {

using SetComponentsTest = EngineTest;

// Builds collector and set-operation records in memory, changes only their version from row to
// row, reads them back and compares the getters with a table of expected values. The reading
// helper puts a known int after each record, so a reader that takes a field too many or too few
// shows up as a wrong next value, for rejected records too. A record's own fields and its set part
// carry different labels, "mine" and "fromSet", which shows where a version takes its label from.
// The last test follows conditions to the Property they are bound to and compares pointers.
QueryFields countCondition(const char* name = "count")
{
    return {numberComponent(2, named(name), expression(1, "$$ > 1", binary("GT", variable("$$"), constant(1)))), name};
}

// Gives -1 when there is no logic component at all, so that its absence cannot pass for a logic
// component with zero queries. The cast is unchecked, so c must really be a ParentComponent.
int conditionCount(const RuleComponent* c)
{
    LogicComponent* logic = static_cast<const ParentComponent*>(c)->getLogicComponent();
    return logic ? logic->getQueryCount() : -1;
}

TEST_F(SetComponentsTest, CollectorVersionMatrix)
{
    const Bytes output = outputComponent(3, {}, "$set");
    const Bytes inner = collectorComponent({.version = 1, .parent = {.version = 1}});
    const SetPart set = {.version = 1,
                         .parent = {.version = 1},
                         .conditions = {countCondition()},
                         .triggerOutput = output,
                         .label = "fromSet"};
    // A null error means that the version must load. Versions 2 to 5 each add one value: the
    // trigger point, the label, the chained set, the trigger output. From version 6 the label
    // comes from the set part; version 6 also counts the collector's own condition next to the
    // set's, 1 + 1 = 2, while version 7 has just 1. Version 8 is rejected with the set part
    // already read, hence "fromSet" beside a trigger point still at 1; version 0 is rejected with
    // the label still empty.
    const struct {
        int version;
        const char* error;
        const char* label;
        int triggerPoint;
        bool triggerOutput;
        bool setComponent;
        int conditions;
    } rows[] = {
        {1, nullptr, "", 1, false, false, 1},
        {2, nullptr, "", 5, false, false, 1},
        {3, nullptr, "mine", 5, false, false, 1},
        {4, nullptr, "mine", 5, false, true, 1},
        {5, nullptr, "mine", 5, true, true, 1},
        {6, nullptr, "fromSet", 5, true, false, 2},
        {7, nullptr, "fromSet", 5, true, false, 1},
        {8, "CollectorComponent", "fromSet", 1, true, false, 1},
        {0, "CollectorComponent", "", 1, false, false, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        ComponentRead r = readComponent(collectorComponent({.version = row.version,
                                                            .parent = {.version = 1},
                                                            .set = set,
                                                            .conditions = {countCondition()},
                                                            .triggerOutput = output,
                                                            .setComponent = inner,
                                                            .label = "mine",
                                                            .triggerPoint = 5}));
        if (row.error) {
            EXPECT_EQ(r.error, row.error);
        } else {
            EXPECT_FALSE(r.failed) << r.error;
        }
        EXPECT_EQ(r.next, sentinel);
        // A rejected version must still hand back an object, because the getters below are checked
        // for the error rows as well.
        auto* c = static_cast<CollectorComponent*>(r.component.get());
        EXPECT_EQ(c->getLabel(), row.label);
        EXPECT_EQ(c->getTriggerPoint(), row.triggerPoint);
        EXPECT_EQ(c->getTriggerOutput() != nullptr, row.triggerOutput);
        EXPECT_EQ(c->getSetComponent() != nullptr, row.setComponent);
        EXPECT_EQ(conditionCount(c), row.conditions);
    }
}

TEST_F(SetComponentsTest, SetOperationVersionMatrix)
{
    const Bytes output = outputComponent(3, {}, "$set");
    const Bytes inner = collectorComponent({.version = 1, .parent = {.version = 1}});
    // The set part has version 2 here and version 1 in the collector test, so both accepted
    // versions get read.
    const SetPart set = {.version = 2, .parent = {.version = 1}, .triggerOutput = output, .label = "fromSet"};
    // Version 2 adds the trigger output; from version 3 the label comes from the set part and the
    // operation's own chained set is gone. Version 5 is rejected after the set part, so the label
    // is "fromSet" while the operand is still empty and the type 0.
    const struct {
        int version;
        const char* error;
        const char* label;
        const char* operand;
        int opType;
        bool triggerOutput;
        bool setComponent;
    } rows[] = {
        {1, nullptr, "mine", "other", 3, false, true},        {2, nullptr, "mine", "other", 3, true, true},
        {3, nullptr, "fromSet", "other", 3, true, false},     {4, nullptr, "fromSet", "other", 3, true, false},
        {5, "SetOpComponent", "fromSet", "", 0, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        ComponentRead r = readComponent(setOpComponent({.version = row.version,
                                                        .parent = {.version = 1},
                                                        .set = set,
                                                        .triggerOutput = output,
                                                        .label = "mine",
                                                        .operandLabel = "other",
                                                        .opType = 3,
                                                        .setComponent = inner}));
        if (row.error) {
            EXPECT_EQ(r.error, row.error);
        } else {
            EXPECT_FALSE(r.failed) << r.error;
        }
        EXPECT_EQ(r.next, sentinel);
        auto* op = static_cast<SetOpComponent*>(r.component.get());
        EXPECT_EQ(op->getLabel(), row.label);
        EXPECT_EQ(op->getOperandLabel(), row.operand);
        EXPECT_EQ(op->getSetOpType(), row.opType);
        EXPECT_EQ(op->getTriggerOutput() != nullptr, row.triggerOutput);
        EXPECT_EQ(op->getSetComponent() != nullptr, row.setComponent);
    }
}

TEST_F(SetComponentsTest, SetPartOfAnUnknownVersionIsRejected)
{
    // Version 7 is valid for the collector itself, so the error must name the part inside it,
    // SetComponent, and not the collector.
    ComponentRead r =
        readComponent(collectorComponent({.version = 7, .set = {.version = 3, .parent = {.version = 1}}}));
    EXPECT_EQ(r.error, "SetComponent");
    EXPECT_EQ(r.next, sentinel);
}

TEST_F(SetComponentsTest, InsideASetOnlyTheCountCanBeTested)
{
    // The two spellings "COUNT" and "Count" show that the name is matched without regard to case,
    // once in a collector and once in a set operation.
    ComponentRead first = readComponent(
        collectorComponent({.version = 2, .parent = {.version = 1}, .conditions = {countCondition("COUNT")}}));
    ComponentRead second = readComponent(
        setOpComponent({.version = 1, .parent = {.version = 1}, .conditions = {countCondition("Count")}}));
    EXPECT_FALSE(first.failed) << first.error;
    EXPECT_FALSE(second.failed) << second.error;
    // Takes the first query of the component's conditions and checks that the query and the
    // component it holds are bound to the same Property before returning it.
    auto boundOf = [](const ComponentRead& r) {
        LogicComponent* logic = static_cast<ParentComponent*>(r.component.get())->getLogicComponent();
        Query* q = *logic->getFirstCondition();
        EXPECT_EQ(q->getProperties(), static_cast<PropertyComponent*>(q->getComponent())->getProperty());
        return q->getProperties();
    };
    Property* count = boundOf(first);
    // Equal pointers, not just equal names: one Property object serves both kinds of set
    // component.
    EXPECT_EQ(count, boundOf(second));
    EXPECT_EQ(count, SetComponent::countProperty());
    // The name is the property's own lower-case spelling, whatever spelling the record used.
    EXPECT_STREQ(count->name, "count");
    EXPECT_EQ(count->kind, NumberKind);
    EXPECT_EQ(count->accessor, nullptr);

    // Another name fails while the condition is being read, so the error comes from
    // PropertyComponent, yet the stream still ends up right after the record.
    ComponentRead size = readComponent(
        collectorComponent({.version = 2, .parent = {.version = 1}, .conditions = {countCondition("size")}}));
    EXPECT_EQ(size.error, "PropertyComponent");
    EXPECT_TRUE(size.failed);
    EXPECT_EQ(size.next, sentinel);
}

}  // namespace
