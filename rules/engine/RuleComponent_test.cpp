// Component model: class names, the version matrix of the base parts and of node components, node words
// and filters, property binding through the host, and the rejections that keep the stream aligned.
#include "RuleComponent.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "LogicComponent.h"
#include "NodeComponent.h"
#include "PropertyTestComponents.h"
#include "Query.h"
#include "RuleEnforcer.h"
#include "SetComponents.h"

using namespace enginetest;
using namespace rulefile;
using toyhost::ClassKind;
using toyhost::ExpressionKind;
using toyhost::FieldKind;
using toyhost::MethodKind;
using toyhost::StatementKind;

namespace {

using ComponentTest = EngineTest;

// The cast is unchecked, so the component must really be a NodeComponent. The result may be null:
// a node read without any node words has no mask array at all.
const bool* kindsOf(const RuleComponent* c) { return static_cast<const NodeComponent*>(c)->getTypes(); }

// Lists the kinds set in a node's mask by walking the array from 0 upwards, so expected lists must
// be in ascending kind order, whatever order the words had in the record. The words "class" and
// "publicmethod", for example, give {ClassKind, MethodKind}.
std::vector<int> maskOf(const RuleComponent* c)
{
    std::vector<int> kinds;
    const bool* types = kindsOf(c);
    // The null test sits in the loop condition, so a node without a mask gives an empty list. An
    // empty result therefore does not tell a null mask from one with no kind set; tests that care
    // compare getTypes() with null themselves.
    for (int k = 0; types && k < toyhost::KindCount; k++)
        if (types[k])
            kinds.push_back(k);
    return kinds;
}

// The condition components of a node component's logic component, in order.
std::vector<RuleComponent*> conditionsOf(const RuleComponent* node)
{
    std::vector<RuleComponent*> out;
    // The logic component is used without a null check, so this helper is only for nodes that were
    // read with one. The collected pointers remain owned by their queries and must not be deleted
    // or kept after the tree is gone.
    LogicComponent* logic = static_cast<const NodeComponent*>(node)->getLogicComponent();
    for (auto q = logic->getFirstCondition(); q != logic->getLastCondition(); ++q)
        out.push_back((*q)->getComponent());
    return out;
}

// Names are matched exactly and with their prefix: makeComponent refuses a wrong case, a bare
// class name, and a prefix with nothing after it. SetComponent and CodeComponent have type values
// and class names, yet no branch creates them from a record, so they count as unknown too.
TEST_F(ComponentTest, OnlyTheTenClassNamesAreRead)
{
    const char* unknown[] = {"tessel.rule.booleanComponent",
                             "tessel.rule.SetComponent",
                             "tessel.rule.CodeComponent",
                             "tessel.rule.",
                             "BooleanComponent",
                             ""};
    for (const char* name : unknown) {
        SCOPED_TRACE(name);
        // The record is nothing but the name. RuleComponent::readFrom returns null right after
        // reading it, before any field, which is why the sentinel is still the next thing in the
        // stream.
        ComponentRead r = readComponent(DataOut().writeUTF(name).data());
        EXPECT_EQ(r.component, nullptr);
        EXPECT_EQ(r.error, std::string("Unknown component: ") + name);
        EXPECT_EQ(r.next, sentinel);
    }
    const struct {
        const char* name;
        Bytes record;
        RuleComponentType type;
    } known[] = {
        {"BooleanComponent", booleanComponent(1, {}, true), BooleanComponentType},
        {"ChoiceComponent", choiceComponent(1, {}, {}), ChoiceComponentType},
        {"CollectorComponent", collectorComponent({}), CollectorComponentType},
        {"NodeComponent", nodeComponent({}), NodeComponentType},
        {"NumberComponent", numberComponent(2, {}, expression(1, "", {})), NumberComponentType},
        {"NumberAssertComponent", numberAssertComponent(2, {}, expression(1, "", {})), NumberAssertComponentType},
        {"LogicComponent", logicComponent(1, {}, {}, 0), LogicComponentType},
        {"OutputComponent", outputComponent(3, {}, "body"), OutputComponentType},
        {"SetOpComponent", setOpComponent({}), SetOpComponentType},
        {"StringComponent", stringComponent({}), StringComponentType},
    };
    for (const auto& row : known) {
        SCOPED_TRACE(row.name);
        ComponentRead r = readComponent(row.record);
        // An ASSERT leaves the whole test function, not just this row, because the next line
        // dereferences the component. The EXPECT checks let the remaining rows run.
        ASSERT_NE(r.component, nullptr);
        EXPECT_EQ(r.component->getType(), row.type);
        EXPECT_FALSE(r.failed) << r.error;
        EXPECT_EQ(r.next, sentinel);
    }
}

// Base parts, read through a boolean component (property and rule parts), a logic component (parent
// property part) and a node component (parent part); every row must leave the sentinel in line.
TEST_F(ComponentTest, BasePartVersionMatrix)
{
    const Bytes set = collectorComponent({.version = 1});
    const Bytes output = outputComponent(3, {}, "out");
    // Each lambda wraps the part under test in a record whose other fields are acceptable, so an
    // error in a row comes from that part. The 1 passed last to logicComponent makes its type Any,
    // which differs from the All that ParentComponent gives a logic component it builds itself;
    // the row for parent part 2 relies on that difference.
    auto boolean = [](const PropertyPart& part) { return booleanComponent(1, part, true); };
    auto logic = [](const ParentPropertyPart& part) { return logicComponent(1, part, {}, 1); };
    auto node = [](const ParentPart& part) { return nodeComponent({.parent = part, .words = {"class"}}); };
    // Rejected rows still return a component, because a bad version only marks the stream as
    // failed. The set appears twice since either base part can carry it: version 3 of the rule
    // part or version 2 of the property part. Where a part holds a component of the wrong class,
    // the error is the class name of what was found, so an output in the conditions slot reports
    // "OutputComponent".
    const struct {
        const char* what;
        Bytes record;
        const char* error;  // null: accepted
        std::function<void(RuleComponent*)> check;
    } rows[] = {
        {"rule part 2", boolean({.rule = {.version = 2}}), nullptr, nullptr},
        {"rule part 4", boolean({.rule = {.version = 4}}), nullptr, nullptr},
        {"rule part 3 with a set", boolean({.rule = {.version = 3, .setComponent = set}}), nullptr,
         [](RuleComponent* c) { EXPECT_NE(static_cast<PropertyComponent*>(c)->getSetComponent(), nullptr); }},
        {"rule part 3 without", boolean({.rule = {.version = 3}}), nullptr,
         [](RuleComponent* c) { EXPECT_EQ(static_cast<PropertyComponent*>(c)->getSetComponent(), nullptr); }},
        {"rule part 1", boolean({.rule = {.version = 1}}), "RuleComponent::readExternal version", nullptr},
        {"rule part 256", boolean({.rule = {.version = 256}}), "RuleComponent::readExternal version", nullptr},
        {"property part 2 with a set", boolean({.version = 2, .setComponent = set}), nullptr,
         [](RuleComponent* c) {
             EXPECT_EQ(static_cast<PropertyComponent*>(c)->getSetComponent()->getType(), CollectorComponentType);
         }},
        {"property part 3", boolean({.version = 3}), "PropertyComponent", nullptr},
        {"property part 0", boolean({.version = 0}), "PropertyComponent", nullptr},
        {"parent property part 1 with output", logic({.output = output}), nullptr,
         [](RuleComponent* c) { EXPECT_NE(static_cast<LogicComponent*>(c)->getOutput(), nullptr); }},
        {"parent property part 2", logic({.version = 2}), "ParentPropertyComponent::readExternal", nullptr},
        {"parent property part 0", logic({.version = 0}), "ParentPropertyComponent::readExternal version", nullptr},
        {"parent part 1", node({.version = 1, .output = output}), nullptr,
         [](RuleComponent* c) {
             // Version 1 of the parent part has no logic record. ParentComponent::readExternal
             // makes an empty All component itself, sets its parent and the shared "Logical"
             // property, and then reads the output directly. All of that has to be in place, since
             // conditions may be added to this component later.
             auto* n = static_cast<NodeComponent*>(c);
             ASSERT_NE(n->getLogicComponent(), nullptr);
             EXPECT_EQ(n->getLogicComponent()->getLogicType(), LogicComponent::All);
             EXPECT_EQ(n->getLogicComponent()->getQueryCount(), 0);
             EXPECT_STREQ(n->getLogicComponent()->getProperty()->name, "Logical");
             EXPECT_EQ(n->getLogicComponent()->getParent(), n);
             EXPECT_NE(n->getOutput(), nullptr);
         }},
        {"parent part 2 with logic and code", node({.logic = logic({}), .code = output}), nullptr,
         [](RuleComponent* c) {
             // Here the logic component comes from the record, as its type Any shows. The code
             // slot accepts a component of any class, so an output record serves as well as any
             // other.
             auto* n = static_cast<NodeComponent*>(c);
             EXPECT_EQ(n->getLogicComponent()->getLogicType(), LogicComponent::Any);
             EXPECT_NE(n->getCode(), nullptr);
         }},
        {"parent part 2 holding no logic component", node({.logic = output}), "OutputComponent", nullptr},
        {"parent part 3", node({.version = 3}), "ParentComponent::readExternal version", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ComponentRead r = readComponent(row.record);
        // Needed for rejected rows as well: the component is returned together with the failure,
        // and the checks below dereference it.
        ASSERT_NE(r.component, nullptr);
        if (row.error) {
            EXPECT_EQ(r.error, row.error);
        } else {
            EXPECT_FALSE(r.failed) << r.error;
        }
        EXPECT_EQ(r.next, sentinel);
        // An empty std::function converts to false, so rows with a null check end with the error
        // and sentinel comparisons.
        if (row.check)
            row.check(r.component.get());
    }
}

// Every version is given the same fields, and the columns state which of them reach the component:
// the indirect flag in versions 6 to 8, the set in 5 and 6, the condition in 5 to 7. Versions
// outside 5 to 8 are rejected and leave the flag and the set at their defaults.
TEST_F(ComponentTest, NodeComponentVersionMatrix)
{
    const Bytes output = outputComponent(3, {}, "out");
    const Bytes set = collectorComponent({.version = 1});
    const std::vector<QueryFields> oneCondition = {{booleanComponent(1, named("abstract"), true), "abstract"}};
    const struct {
        int version;
        const char* error;
        bool indirect;
        bool set;
        int conditions;
    } rows[] = {
        {5, nullptr, false, true, 1},          {6, nullptr, true, true, 1},
        {7, nullptr, true, false, 1},          {8, nullptr, true, false, 0},
        {4, "NodeComponent", false, false, 0}, {3, "NodeComponent", false, false, 0},
        {9, "NodeComponent", false, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        ParentPart parent = {.logic = logicComponent(1, {}, {}, 0)};
        // With version 2 of the parent part the output travels inside the parent property part.
        // Only version 1 keeps an output field of its own, so setting that one here would not
        // reach the node.
        parent.parentProperty.output = output;
        Bytes record = nodeComponent({.version = row.version,
                                      .parent = parent,
                                      .indirect = true,
                                      .setComponent = set,
                                      .words = {"method"},
                                      .conditions = oneCondition});
        ComponentRead r = readComponent(record);
        ASSERT_NE(r.component, nullptr);
        auto* node = static_cast<NodeComponent*>(r.component.get());
        // The mask, output and query count are compared for accepted versions only. After a
        // rejection the logic component may be null, and getQueryCount would dereference it.
        if (row.error) {
            EXPECT_EQ(r.error, row.error);
        } else {
            EXPECT_FALSE(r.failed) << r.error;
            EXPECT_EQ(maskOf(node), std::vector<int>{MethodKind});
            EXPECT_NE(node->getOutput(), nullptr);
            EXPECT_EQ(node->getLogicComponent()->getQueryCount(), row.conditions);
        }
        EXPECT_EQ(node->isIndirect(), row.indirect);
        EXPECT_EQ(node->getSetComponent() != nullptr, row.set);
        EXPECT_EQ(r.next, sentinel);
    }
}

// Version 8 puts the parent part after the node words, version 7 before everything else.
// Relabelling a version 8 record as 7 makes the reader take other fields for the parent part,
// which must end in a rejection rather than a misread node.
TEST_F(ComponentTest, VersionSevenAndEightReadTheParentPartAtOppositeEnds)
{
    Bytes v8 = nodeComponent({.version = 8, .parent = {.version = 1}, .words = {"class"}});
    ComponentRead asEight = readComponent(v8);
    EXPECT_FALSE(asEight.failed);
    Bytes asSevenBytes = v8;
    // The class name comes first in the record and the node's own version follows, so the length
    // of the encoded name is the index of the version. Only that byte changes; the rest keeps the
    // layout of version 8.
    asSevenBytes[componentName("NodeComponent").size()] = 7;
    ComponentRead asSeven = readComponent(asSevenBytes);
    EXPECT_TRUE(asSeven.failed);
    EXPECT_EQ(asSeven.error, "ParentComponent::readExternal version");
    // The parent part failed before the words were reached, so no kind was set.
    EXPECT_EQ(maskOf(asSeven.component.get()), std::vector<int>{});
}

// The kinds column is the full mask; filteredKinds holds the kinds that also received a filter
// chain. "publicmethod" sets MethodKind in both, while "class" sets only the mask. One word may
// stand for several kinds, case does not matter, and an unknown word rejects the rule without
// stopping the words after it: "nosuch", "field" still sets FieldKind.
TEST_F(ComponentTest, NodeWordsSetTheMaskAndTheFilterChains)
{
    const struct {
        std::vector<std::string> words;
        std::vector<int> kinds;
        std::vector<int> filteredKinds;
        const char* error;
    } rows[] = {
        {{"CLASS"}, {ClassKind}, {}, nullptr},
        {{"class", "publicmethod"}, {ClassKind, MethodKind}, {MethodKind}, nullptr},
        {{"member"}, {MethodKind, FieldKind}, {}, nullptr},
        {{"type"}, {ClassKind}, {}, nullptr},
        {{"zzz"}, {StatementKind, ExpressionKind}, {}, nullptr},
        {{"nosuch", "field"}, {FieldKind}, {}, "NodeComponent"},
        {{}, {}, {}, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.words.empty() ? "" : row.words[0]);
        ComponentRead r = readComponent(nodeComponent({.parent = {.version = 1}, .words = row.words}));
        if (row.error) {
            EXPECT_EQ(r.error, row.error);
        } else {
            EXPECT_FALSE(r.failed) << r.error;
        }
        auto* node = static_cast<NodeComponent*>(r.component.get());
        EXPECT_EQ(maskOf(node), row.kinds);
        // The mask is null exactly when the record had no words. That state is accepted and
        // differs from a mask in which no kind is set.
        EXPECT_EQ(node->getTypes() == nullptr, row.words.empty());
        std::vector<int> filtered;
        // The array of chains can itself be null, so it is tested before it is indexed, as maskOf
        // does with the mask.
        for (int k = 0; node->getChecks() && k < toyhost::KindCount; k++)
            if (node->getChecks()[k])
                filtered.push_back(k);
        EXPECT_EQ(filtered, row.filteredKinds);
        EXPECT_EQ(r.next, sentinel);
    }
}

// Each new filter is put at the head of its kind's chain, so the order here is abstract, then
// public. Calling matches on a link asks that link and those after it, and one acceptance is
// enough. A public method fails the abstract filter, moves on to the public one and is accepted
// from the head.
TEST_F(ComponentTest, FiltersOfOneKindChainNewestFirstAndMatchWhenAnyAccepts)
{
    ComponentRead r =
        readComponent(nodeComponent({.parent = {.version = 1}, .words = {"publicmethod", "abstractmethod"}}));
    auto* node = static_cast<NodeComponent*>(r.component.get());
    NodeCheck* chain = node->getChecks()[MethodKind];
    // Both asserts guard the dereferences that follow. The expectation after them fixes the length
    // at two, one link for each word.
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(chain->getNext(), nullptr);
    EXPECT_EQ(chain->getNext()->getNext(), nullptr);
    toyhost::ToyNode abstractOnly{.kind = MethodKind, .isAbstract = true};
    toyhost::ToyNode publicOnly{.kind = MethodKind, .isPublic = true};
    toyhost::ToyNode neither{.kind = MethodKind};
    EXPECT_TRUE(chain->matches(&abstractOnly));
    EXPECT_FALSE(chain->getNext()->matches(&abstractOnly));  // the newest filter, abstract, comes first
    EXPECT_TRUE(chain->matches(&publicOnly));
    // With neither flag set, the node falls through both filters and reaches the end of the chain,
    // which counts as no match.
    EXPECT_FALSE(chain->matches(&neither));
}

// A lookup row that yields no usable kind is treated like an unknown word: the word is found, but
// the rule is rejected with the node's own text. The "method" word after it is still applied, so
// the mask ends up as MethodKind alone.
TEST_F(ComponentTest, RowsWithoutKindsRejectTheRule)
{
    static const int outOfRange[] = {1, 99, -1};
    static const NodeLookup table[] = {
        {"bad", -1, outOfRange, nullptr},
        {"empty", -1, nullptr, nullptr},
        {"method", MethodKind, nullptr, nullptr},
    };
    // The length is passed by hand and has to follow the number of rows in the table.
    host.setLookupTable(table, 3);
    for (const char* word : {"bad", "empty"}) {
        SCOPED_TRACE(word);
        ComponentRead r = readComponent(nodeComponent({.parent = {.version = 1}, .words = {word, "method"}}));
        EXPECT_EQ(r.error, "NodeComponent");
        EXPECT_EQ(maskOf(r.component.get()), std::vector<int>{MethodKind});
        EXPECT_EQ(r.next, sentinel);
    }
}

// Both records announce 0x7fffffff elements and contain none. The count has to be compared with
// what the stream can still hold before any loop starts; otherwise the reader would try to go
// through two billion elements that do not exist.
TEST_F(ComponentTest, WordAndConditionCountsThatCannotFitRejectTheRule)
{
    Bytes words =
        concat({componentName("NodeComponent"), DataOut().writeVersion(8).writeBoolean(false).writeUTF("").data(),
                countWithoutElements(0x7fffffff), parentPart({.version = 1})});
    ComponentRead r = readComponent(words);
    EXPECT_EQ(r.error, "NodeComponent");
    EXPECT_EQ(maskOf(r.component.get()), std::vector<int>{});

    // In version 7 the condition count is the last field. readConditions rejects right after
    // reading it and enters no loop, so the record is fully consumed and the sentinel follows.
    Bytes conditions = concat({componentName("NodeComponent"), DataOut().writeVersion(7).data(),
                               parentPart({.version = 1}), DataOut().writeBoolean(false).writeUTF("").data(),
                               countWithoutElements(0), countWithoutElements(0x7fffffff)});
    ComponentRead c = readComponent(conditions);
    EXPECT_EQ(c.error, "NodeComponent");
    EXPECT_EQ(c.next, sentinel);
}

// A version 2 parent part without a logic record leaves logicComponent null. readConditions then
// reads both queries into a temporary logic component whose parent is this node, so names still
// resolve and the stream moves past them. Only afterwards does it reject with the node's text.
// Rejecting first and skipping the reads would leave two records in front of the sentinel.
TEST_F(ComponentTest, ConditionsWithoutALogicComponentAreReadAndRejectTheRule)
{
    Bytes record = nodeComponent({.version = 7,
                                  .parent = {.version = 2},
                                  .words = {"method"},
                                  .conditions = {{booleanComponent(1, named("abstract"), true), "abstract"},
                                                 {stringComponent({.part = named("name"), .pattern = "x"}), "name"}}});
    ComponentRead r = readComponent(record);
    EXPECT_EQ(r.error, "NodeComponent");
    EXPECT_EQ(static_cast<NodeComponent*>(r.component.get())->getLogicComponent(), nullptr);
    EXPECT_EQ(r.next, sentinel);

    // With no conditions the null logic component is acceptable: the rejection applies only when
    // the count is above zero.
    Bytes none = nodeComponent({.version = 7, .parent = {.version = 2}, .words = {"method"}});
    EXPECT_FALSE(readComponent(none).failed);
}

// Names are looked up while the record is being read, so the order of fields decides what can
// bind. In this layout the node has no kinds yet when the inner condition asks for "abstract", and
// the lookup finds nothing although "method" comes later.
TEST_F(ComponentTest, ANodeWithoutWordsAnswersOnlyThePseudoProperties)
{
    // Version 7 reads its parent part, and the conditions of its logic record, before its node words.
    ParentPart early = {.logic =
                            logicComponent(1, {}, {{booleanComponent(1, named("abstract"), true), "abstract"}}, 0)};
    ComponentRead plain = readComponent(nodeComponent({.version = 7, .parent = early, .words = {"method"}}));
    EXPECT_EQ(plain.error, "PropertyComponent");
    EXPECT_EQ(plain.next, sentinel);

    // A logic component is given the "Logical" property because of its type, before the name "x"
    // or the mask matters, so it binds even at this early point.
    ParentPart logical = {.logic = logicComponent(1, {}, {{logicComponent(1, {}, {}, 0), "x"}}, 0)};
    ComponentRead nested = readComponent(nodeComponent({.version = 7, .parent = logical, .words = {"method"}}));
    EXPECT_FALSE(nested.failed) << nested.error;
}

// A negative count passes the size check and then fails both count > 0 tests in readConditions, so
// it acts like zero instead of rejecting the rule.
TEST_F(ComponentTest, ConditionCountsOfZeroOrLessReadNoQuery)
{
    for (int32_t count : {0, -1, INT32_MIN}) {
        SCOPED_TRACE(count);
        Bytes record = concat({componentName("NodeComponent"), DataOut().writeVersion(7).data(),
                               parentPart({.version = 1}), DataOut().writeBoolean(false).writeUTF("").data(),
                               countWithoutElements(0), countWithoutElements(count)});
        ComponentRead r = readComponent(record);
        EXPECT_FALSE(r.failed) << r.error;
        // Version 1 of the parent part always creates a logic component, so this pointer is not
        // null even with no queries.
        EXPECT_EQ(static_cast<NodeComponent*>(r.component.get())->getLogicComponent()->getQueryCount(), 0);
        EXPECT_EQ(r.next, sentinel);
    }
}

// When a mask has several kinds, a name binds in the one with the lowest number, not in the one
// named first: "statement" comes first here, but the property is the one of MethodKind. The record
// spells the name "LINES" and still matches, because names are read in lower case.
TEST_F(ComponentTest, PropertiesBindInTheLowestKindOfTheMask)
{
    Bytes rule =
        conditionNode({"statement", "method"}, {{numberComponent(2, named("LINES"), expression(1, "", {})), "lines"}});
    ComponentRead r = readComponent(rule);
    EXPECT_FALSE(r.failed) << r.error;
    std::vector<RuleComponent*> conditions = conditionsOf(r.component.get());
    ASSERT_EQ(conditions.size(), 1u);
    Property* bound = static_cast<PropertyComponent*>(conditions[0])->getProperty();
    EXPECT_EQ(bound, host.lookupProperty(MethodKind, "lines"));
    // The two kinds have separate records for the same name, so the comparison above really shows
    // which kind was used.
    EXPECT_NE(bound, host.lookupProperty(StatementKind, "lines"));
}

// The type of the asking component decides the binding, so all four names in these records are
// accepted although no kind has to know them. The same holds for the query's name, which is looked
// up with the condition as asker.
TEST_F(ComponentTest, LogicAndNumberAssertionConditionsGetPseudoProperties)
{
    Bytes inner = logicComponent(1, {.property = named("whatever")}, {}, 3);
    Bytes assertion = numberAssertComponent(2, named("anything"), expression(1, "", {}));
    ComponentRead r = readComponent(conditionNode({"class"}, {{inner, "ignored"}, {assertion, "also ignored"}}));
    EXPECT_FALSE(r.failed) << r.error;
    LogicComponent* logic = static_cast<NodeComponent*>(r.component.get())->getLogicComponent();
    // This copies pointers only; the queries still belong to the logic component.
    std::vector<Query*> queries(logic->getFirstCondition(), logic->getLastCondition());
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_STREQ(queries[0]->getProperties()->name, "Logical");
    EXPECT_EQ(queries[0]->getProperties()->kind, PseudoKind);
    EXPECT_STREQ(queries[1]->getProperties()->name, "Numerical Assertion");
    EXPECT_STREQ(static_cast<PropertyComponent*>(queries[1]->getComponent())->getProperty()->name,
                 "Numerical Assertion");
    // One record of each for the process, shared by every component bound to it.
    EXPECT_EQ(queries[0]->getProperties(), static_cast<LogicComponent*>(queries[0]->getComponent())->getProperty());
    auto* nested = static_cast<LogicComponent*>(queries[0]->getComponent());
    // A logic component held directly by its node reports itself as attached, while one nested as
    // a condition does not.
    EXPECT_FALSE(nested->isAttached());
    EXPECT_TRUE(logic->isAttached());
    // The walk starts at the outer logic component, which is the nested one's parent, skips it
    // because of its type and stops at the node.
    EXPECT_EQ(nested->getNonLogicParent(), r.component.get());
}

// A bad condition adds one miss, not two, though two names are looked up. In the first row the
// condition's own name misses and fails the stream, so Query::readFrom returns before looking up
// its own. In the second the stream has already failed, but the component still looks up its name
// and counts. In the third the component binds and only the query's name misses.
TEST_F(ComponentTest, EveryMissCountsOneLookupFailure)
{
    const struct {
        const char* what;
        Bytes rule;
        const char* error;
    } rows[] = {
        {"unknown name", conditionNode({"class"}, {{booleanComponent(1, named("nosuch"), true), "nosuch"}}),
         "PropertyComponent"},
        {"after a failure", conditionNode({"class", "nosuchword"}, {{booleanComponent(1, named("nosuch"), true), "x"}}),
         "PropertyComponent"},
        {"query name only", conditionNode({"class"}, {{booleanComponent(1, named("abstract"), true), "nosuch"}}),
         "Query::Unknown property"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The counter is shared by the whole process and is never reset here, so other tests add
        // to it. Only the difference across one read means anything.
        int before = RuleComponent::lookupFailures();
        ComponentRead r = readComponent(row.rule);
        EXPECT_EQ(r.error, row.error);
        EXPECT_EQ(RuleComponent::lookupFailures(), before + 1);
    }
}

// Conditions bound to a property whose kind their client cannot use are rejected when read.
TEST_F(ComponentTest, PropertiesOfTheWrongKindRejectTheRule)
{
    auto nodeOn = [](const char* property) {
        return nodeComponent({.parent = {.version = 1}, .property = property, .words = {"class"}});
    };
    const struct {
        const char* what;
        std::vector<std::string> words;
        Bytes condition;
        const char* property;
        const char* error;
    } rows[] = {
        {"node on a node", {"method"}, nodeOn("parent"), "parent", nullptr},
        {"node on nodes", {"method"}, nodeOn("children"), "children", nullptr},
        {"node on a text", {"method"}, nodeOn("name"), "name", "NodeComponent"},
        {"boolean on a boolean", {"method"}, booleanComponent(1, named("abstract"), true), "abstract", nullptr},
        {"boolean on a number", {"method"}, booleanComponent(1, named("lines"), true), "lines", "BooleanComponent"},
        {"choice on a choice", {"method"}, choiceComponent(1, named("modifiers"), {"public"}), "modifiers", nullptr},
        {"choice on a boolean",
         {"method"},
         choiceComponent(1, named("abstract"), {"x"}),
         "abstract",
         "ChoiceComponent"},
        {"number on a number", {"method"}, numberComponent(2, named("lines"), expression(1, "", {})), "lines", nullptr},
        {"number on a node",
         {"method"},
         numberComponent(2, named("parent"), expression(1, "", {})),
         "parent",
         "NumberComponent"},
        {"number on a number in one kind and a text in another",
         {"field", "statement"},
         numberComponent(2, named("size"), expression(1, "", {})),
         "size",
         "NumberComponent"},
        {"string on a text", {"method"}, stringComponent({.part = named("name"), .pattern = "a"}), "name", nullptr},
        {"string on a wide text",
         {"class"},
         stringComponent({.part = named("widename"), .pattern = "a"}),
         "widename",
         nullptr},
        {"string on a boolean",
         {"method"},
         stringComponent({.part = named("abstract"), .pattern = "a"}),
         "abstract",
         "StringComponent"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ComponentRead r = readComponent(conditionNode(row.words, {{row.condition, row.property}}));
        if (row.error) {
            EXPECT_EQ(r.error, row.error);
        } else {
            EXPECT_FALSE(r.failed) << r.error;
        }
        EXPECT_EQ(r.next, sentinel);
    }
}

TEST_F(ComponentTest, NestedNodesBindTheirOwnPropertyUnderTheRulesOfTheirVersion)
{
    // Versions 7 and 8 bind their own name only under a logic component; version 5 under any parent.
    Bytes v8 = nodeComponent({.version = 8, .parent = {.version = 1}, .property = "parent", .words = {"class"}});
    ComponentRead r = readComponent(conditionNode({"method"}, {{v8, "parent"}}));
    EXPECT_FALSE(r.failed) << r.error;
    // The nested node's property belongs to the outer node, so it is looked up under MethodKind;
    // the inner word "class" plays no part in it.
    EXPECT_EQ(static_cast<PropertyComponent*>(conditionsOf(r.component.get())[0])->getProperty(),
              host.lookupProperty(MethodKind, "parent"));

    ParentPart withOutput = {.version = 1, .output = v8};
    ComponentRead asOutput = readComponent(nodeComponent({.parent = withOutput, .words = {"method"}}));
    EXPECT_FALSE(asOutput.failed) << asOutput.error;
    auto* output = static_cast<NodeComponent*>(static_cast<NodeComponent*>(asOutput.component.get())->getOutput());
    // The record names "parent", but the name is left unbound instead of being rejected. A
    // component without a property skips the fit check in RuleComponent::readFrom, so the rule is
    // accepted.
    EXPECT_EQ(output->getProperty(), nullptr);

    Bytes v5 = nodeComponent({.version = 5, .parent = {.version = 1}, .property = "parent", .words = {"class"}});
    // The inner node binds against the outer mask while it is being read, so this works only
    // because the outer node has taken in its words before it reaches its parent part and the
    // output inside it.
    ComponentRead five = readComponent(nodeComponent({.parent = {.version = 1, .output = v5}, .words = {"method"}}));
    EXPECT_FALSE(five.failed) << five.error;
    auto* bound = static_cast<NodeComponent*>(static_cast<NodeComponent*>(five.component.get())->getOutput());
    EXPECT_EQ(bound->getProperty(), host.lookupProperty(MethodKind, "parent"));
}

}  // namespace
