// Every component class in every slot a rule file can fill: a slot holds only the classes the engine can
// evaluate there, anything else rejects the rule with that class's name; a rule that loads evaluates over a
// tree without harm (the sanitizers watch the run).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "EvalHost.h"

using namespace toyeval;
using namespace rulefile;

namespace {

const std::vector<std::string> classes = {
    "BooleanComponent",      "ChoiceComponent", "CollectorComponent", "NodeComponent",  "NumberComponent",
    "NumberAssertComponent", "LogicComponent",  "OutputComponent",    "SetOpComponent", "StringComponent"};

// A record of the class that reads cleanly wherever the class is held. Tests of node properties name
// properties of methods; a number test under a set names the set's "count".
Bytes sample(const std::string& cls, bool underSet)
{
    Bytes greaterThanZero = expr(op("GT", var("$$"), num(0)));
    if (cls == "BooleanComponent")
        return boolean("abstract", true);
    if (cls == "ChoiceComponent")
        return choice("modifiers", {"public"});
    if (cls == "CollectorComponent")
        return collector("gathered", 1, {when("count", number("count", greaterThanZero))}, output("set $gathered"));
    if (cls == "NodeComponent")
        return node({"method"}, {}, output("inner $name"), "children", true);
    if (cls == "NumberComponent")
        return number(underSet ? "count" : "lines", greaterThanZero);
    if (cls == "NumberAssertComponent")
        return numberAssert(expr(num(1)));
    if (cls == "LogicComponent")
        return logic(1, {});
    if (cls == "OutputComponent")
        return output("out $name");
    if (cls == "SetOpComponent")
        return setOp("combined", "gathered", 0);
    return text("name", "a");
}

// The name a query gives its condition: a property the condition could be bound to, so that only the slot
// decides (an output or a set bound through its query would otherwise be read as a test of that property).
std::string queryName(const std::string& cls, bool underSet)
{
    if (cls == "NodeComponent")
        return "children";
    if (cls == "BooleanComponent")
        return "abstract";
    if (cls == "ChoiceComponent")
        return "modifiers";
    if (cls == "NumberComponent")
        return underSet ? "count" : "lines";
    if (cls == "StringComponent")
        return "name";
    return underSet ? "count" : "name";
}

Bytes methods(std::vector<QueryFields> conditions = {}, Optional out = std::nullopt, Optional set = std::nullopt)
{
    return node({"method", "class"}, std::move(conditions), std::move(out), "", false, std::move(set));
}

// A collector of methods (held in the root's set member) with the given parts.
Bytes methodsCollected(std::vector<QueryFields> conditions, Optional triggerOutput, Optional out, Optional set)
{
    return methods(
        {}, std::nullopt,
        collector("gathered", 1, std::move(conditions), std::move(triggerOutput), std::move(out), std::move(set)));
}

struct SlotRow {
    const char* slot;
    bool underSet;  // the slot's children are given a set, not nodes
    std::function<Bytes(const Bytes& component, const std::string& name)> place;
    const char* holds;  // the classes accepted, separated by spaces
};

const SlotRow slots[] = {
    {"rule root", false, [](const Bytes& c, const std::string&) { return c; }, "NodeComponent"},
    {"node set member", false, [](const Bytes& c, const std::string&) { return methods({}, std::nullopt, c); },
     "CollectorComponent SetOpComponent"},
    {"node output", false, [](const Bytes& c, const std::string&) { return methods({}, c); },
     "BooleanComponent ChoiceComponent CollectorComponent NodeComponent NumberComponent LogicComponent "
     "OutputComponent SetOpComponent StringComponent"},
    {"node conditions member", false,
     [](const Bytes& c, const std::string&) {
         return nodeComponent({.parent = {.logic = c}, .words = {"method", "class"}});
     },
     "LogicComponent"},
    {"node code member", false,
     [](const Bytes& c, const std::string&) {
         return nodeComponent({.parent = {.code = c}, .words = {"method", "class"}});
     },
     "BooleanComponent ChoiceComponent CollectorComponent NodeComponent NumberComponent NumberAssertComponent "
     "LogicComponent OutputComponent SetOpComponent StringComponent"},
    {"node condition", false, [](const Bytes& c, const std::string& name) { return methods({when(name, c)}); },
     "BooleanComponent ChoiceComponent NodeComponent NumberComponent NumberAssertComponent LogicComponent "
     "StringComponent"},
    {"condition of a node's nested logic", false,
     [](const Bytes& c, const std::string& name) { return methods({when("x", logic(0, {when(name, c)}))}); },
     "BooleanComponent ChoiceComponent NodeComponent NumberComponent NumberAssertComponent LogicComponent "
     "StringComponent"},
    {"output of a node's logic", false,
     [](const Bytes& c, const std::string&) { return methods({when("x", logic(0, {}, c))}); },
     "BooleanComponent ChoiceComponent CollectorComponent NodeComponent NumberComponent LogicComponent "
     "OutputComponent SetOpComponent StringComponent"},
    {"property test's set member", false,
     [](const Bytes& c, const std::string&) {
         return methods({when("lines", number("lines", expr(op("GT", var("$$"), num(0))), c))});
     },
     "CollectorComponent SetOpComponent"},
    {"collector condition", true,
     [](const Bytes& c, const std::string& name) {
         return methodsCollected({when(name, c)}, std::nullopt, std::nullopt, std::nullopt);
     },
     "NumberComponent NumberAssertComponent LogicComponent"},
    {"condition of a collector's logic", true,
     [](const Bytes& c, const std::string& name) {
         return methodsCollected({when("x", logic(0, {when(name, c)}))}, std::nullopt, std::nullopt, std::nullopt);
     },
     "NumberComponent NumberAssertComponent LogicComponent"},
    {"output of a collector's logic", true,
     [](const Bytes& c, const std::string&) {
         return methodsCollected({when("x", logic(0, {}, c))}, std::nullopt, std::nullopt, std::nullopt);
     },
     ""},
    {"collector per-element output", true,
     [](const Bytes& c, const std::string&) { return methodsCollected({}, std::nullopt, c, std::nullopt); },
     "CollectorComponent NodeComponent OutputComponent SetOpComponent"},
    {"collector trigger output", true,
     [](const Bytes& c, const std::string&) { return methodsCollected({}, c, std::nullopt, std::nullopt); },
     "OutputComponent"},
    {"collector set member", true,
     [](const Bytes& c, const std::string&) { return methodsCollected({}, std::nullopt, std::nullopt, c); },
     "CollectorComponent SetOpComponent"},
    {"set operation condition", true,
     [](const Bytes& c, const std::string& name) {
         return methods({}, std::nullopt, setOp("combined", "gathered", 0, std::nullopt, {when(name, c)}));
     },
     "NumberComponent NumberAssertComponent LogicComponent"},
    {"set operation trigger output", true,
     [](const Bytes& c, const std::string&) { return methods({}, std::nullopt, setOp("combined", "gathered", 0, c)); },
     "OutputComponent"},
};

bool holds(const char* list, const std::string& cls)
{
    std::istringstream words(list);
    for (std::string word; words >> word;)
        if (word == cls)
            return true;
    return false;
}

// A small tree: a class with two methods, one with a statement below it.
struct SampleTree {
    SampleTree()
    {
        ToyNode* top = tree.add(nullptr, toyhost::ClassKind, "Alpha");
        ToyNode* first = tree.add(top, toyhost::MethodKind, "apply");
        first->lines = 3;
        first->modifiers = {"public"};
        tree.add(top, toyhost::MethodKind, "bare")->isAbstract = true;
        tree.add(first, toyhost::StatementKind, "s");
    }
    Tree tree;
};

TEST(ComponentSlots, EverySlotHoldsOnlyItsClasses)
{
    SampleTree sample;
    for (const SlotRow& slot : slots) {
        for (const std::string& cls : classes) {
            SCOPED_TRACE(std::string(slot.slot) + " holding " + cls);
            Bytes root = slot.place(::sample(cls, slot.underSet), queryName(cls, slot.underSet));
            Bytes file = ruleRecord({.version = 2, .pairs = {{"id", "S"}}, .root = root});
            EvalEnforcer host;
            enginetest::RuleRead read = enginetest::readRule(file);
            if (holds(slot.holds, cls)) {
                EXPECT_FALSE(read.failed) << read.error;
                EXPECT_TRUE(host.loadBytes(file));
                host.check(sample.tree.root());
            } else {
                EXPECT_TRUE(read.failed);
                EXPECT_EQ(read.error, cls);
                EXPECT_FALSE(host.loadBytes(file));
            }
        }
    }
}

}  // namespace
