// The evaluation host: vocabulary, creator, recording output, rule loading and the tree walk.
#include "EvalHost.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "PropertyTestComponents.h"

namespace toyeval {
namespace {

// Connects the rule engine to a tree of ToyNode objects and offers short builders for the rule
// records that tests feed it. The accessors at the top read one node each and are bound to
// property names in evalProperties, which the enforcer installs when it is constructed. A test
// loads roots through a temporary file, then check combines the loaded rules, searches the tree
// node by node and runs the collectors, while the output clients append to reports. Loading has to
// come before check, and check before checkAgain, which reuses the combined enforcer.
ToyNode* toy(void* node) { return static_cast<ToyNode*>(node); }

const char* nameOf(void* node) { return toy(node)->name.c_str(); }
// A name "-" stands for a node without one.
const char* optionalNameOf(void* node) { return toy(node)->name == "-" ? nullptr : toy(node)->name.c_str(); }
// An empty wide name counts as absent and gives null, so a node has this property only if the test
// filled it in.
const wchar_t* wideNameOf(void* node) { return toy(node)->wideName.empty() ? nullptr : toy(node)->wideName.c_str(); }
bool abstractOf(void* node) { return toy(node)->isAbstract; }
bool publicOf(void* node) { return toy(node)->isPublic; }
// The validity flag travels beside the number, so a test can make a node whose line count must not
// be used.
double linesOf(void* node, bool& valid)
{
    valid = toy(node)->linesValid;
    return toy(node)->lines;
}
double childCountOf(void* node, bool& valid)
{
    valid = true;
    return static_cast<double>(toy(node)->children.size());
}
void* parentOf(void* node) { return toy(node)->parent; }
void* firstChildOf(void* node) { return toy(node)->children.empty() ? nullptr : toy(node)->children.front(); }
// Each call makes a new enumeration that starts at the first child, so nested or repeated passes
// do not disturb each other.
Enumeration* childrenOf(void* node) { return new ChildEnumeration(toy(node)); }
// True as soon as one modifier of the node is among the words of the choice. With modifiers static
// and final, a choice of final alone matches on the second pass.
bool hasModifier(ChoiceComponent* choice, void* node)
{
    for (const std::string& m : toy(node)->modifiers)
        if (choice->contains(m.c_str()))
            return true;
    return false;
}
// The text form shows only the first modifier: static and final give "static". Null stands for no
// modifiers.
const char* modifierTextOf(void* node)
{
    return toy(node)->modifiers.empty() ? nullptr : toy(node)->modifiers.front().c_str();
}

}  // namespace

std::vector<std::vector<Property*>> evalProperties()
{
    // The properties are function statics, so their addresses stay the same from call to call and
    // the returned pointers never dangle; only the vectors around them are new.
    static Property name("name", optionalNameOf);
    static Property wideName("widename", wideNameOf);
    static Property abstract("abstract", abstractOf);
    static Property isPublic("public", publicOf);
    static Property lines("lines", linesOf);
    static Property fieldLines("lines", childCountOf);  // a field's "lines" is its child count
    static Property size("size", childCountOf);
    static Property parent("parent", parentOf);
    static Property first("first", firstChildOf);
    static Property children("children", childrenOf);
    static Property modifiers("modifiers", hasModifier);
    static Property modifierText("modifiers-string", modifierTextOf);
    static Property access("access", hasModifier);  // a choice without a text twin
    static Property value("value", linesOf);
    // Uses nameOf, unlike "name" above: for a node called "-", "name" gives null and "text" gives
    // "-".
    static Property text("text", nameOf);
    return {
        {&name, &wideName, &abstract, &isPublic, &lines, &modifiers, &modifierText, &access, &parent, &first,
         &children},
        {&name, &abstract, &isPublic, &lines, &modifiers, &modifierText, &parent, &first, &children},
        {&name, &fieldLines, &size, &modifiers, &parent, &first, &children},
        {&name, &lines, &parent, &first, &children},
        {&value, &text, &parent, &first, &children},
    };
}

// The table is installed here so that it is in place before the first rule can be loaded.
EvalEnforcer::EvalEnforcer() : toyhost::ToyEnforcer(true, true) { setPropertyTable(evalProperties()); }

bool EvalEnforcer::loadBytes(const rulefile::Bytes& file)
{
    static int serial = 0;
    // The process id keeps test processes running side by side apart, and the counter keeps the
    // files of one process apart: process 1234 starts with bm_eval_1234_1.rule.
    std::string name = "bm_eval_" + std::to_string(getpid()) + "_" + std::to_string(++serial) + ".rule";
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    if (!rulefile::writeFile(path, file))
        return false;
    bool kept = load(path.c_str());
    // Removed whether or not the rule was kept, so nothing may go back to the path after load
    // returns.
    std::filesystem::remove(path);
    return kept;
}

bool EvalEnforcer::loadRoot(const rulefile::Bytes& root)
{
    rulefile::RuleFields fields;
    // Version 2 is the lowest that stores header pairs, and the id below is such a pair.
    fields.version = 2;
    // Numbered from the rules held so far: with two in the list, the next gets R3.
    fields.pairs = {{"id", "R" + std::to_string(rules.size() + 1)}};
    fields.root = root;
    return loadBytes(rulefile::ruleRecord(fields));
}

namespace {

// Searches a node before its children and takes the children in list order.
void walk(ComboEnforcer& combo, ToyNode* node)
{
    combo.search(node);
    for (ToyNode* child : node->children)
        walk(combo, child);
}

}  // namespace

void EvalEnforcer::check(ToyNode* root)
{
    combo = std::make_unique<ComboEnforcer>(this);
    // rules and rootClients run in parallel: entry i of one belongs to entry i of the other. All
    // rules are added before finish is called, and the tree is searched only after that.
    for (size_t i = 0; i < rules.size(); i++)
        combo->add(rules[i], rootClients[i]);
    combo->finish();
    checkAgain(root);
}

// Needs a combined enforcer from an earlier check. The reset comes first so that a second run
// starts afresh, and the collectors come last because their sets are complete only after the whole
// tree has been searched. A null root skips the search but not the collectors. reports is not
// cleared, so the texts of repeated runs add up.
void EvalEnforcer::checkAgain(ToyNode* root)
{
    combo->reset();
    if (root)
        walk(*combo, root);
    combo->doCollectors();
}

std::vector<std::string> EvalEnforcer::texts() const
{
    std::vector<std::string> all;
    for (const Report& report : reports)
        all.push_back(report.text);
    return all;
}

// Stops at the first root that is not kept, before anything is checked. The host is local, so no
// reports carry over between calls, and the texts are returned as copies.
std::vector<std::string> evaluate(const std::vector<rulefile::Bytes>& roots, ToyNode* tree)
{
    EvalEnforcer host;
    for (const rulefile::Bytes& root : roots)
        if (!host.loadRoot(root))
            return {"<not loaded>"};
    host.check(tree);
    return host.texts();
}

// Nodes are held through unique_ptr, so the returned pointer stays valid when the vector grows. A
// null parent links the node to nothing; the first node added is the one root() returns.
ToyNode* Tree::add(ToyNode* parent, int kind, const std::string& name)
{
    nodes.push_back(std::make_unique<ToyNode>());
    ToyNode* made = nodes.back().get();
    made->kind = kind;
    made->name = name;
    made->parent = parent;
    if (parent)
        parent->children.push_back(made);
    return made;
}

using namespace rulefile;

QueryFields when(const std::string& property, const Bytes& component) { return QueryFields{component, property}; }

Bytes node(std::vector<std::string> words, std::vector<QueryFields> conditions, Optional out,
           const std::string& property, bool indirect, Optional setComponent)
{
    NodeFields s;
    s.version = 8;
    s.indirect = indirect;
    s.property = property;
    s.words = std::move(words);
    s.parent.version = 2;
    s.parent.parentProperty.output = std::move(out);
    // The set component goes into the property part, which is raised to version 2 just for that;
    // without one the part keeps its default version.
    if (setComponent) {
        s.parent.parentProperty.property.version = 2;
        s.parent.parentProperty.property.setComponent = std::move(setComponent);
    }
    // The logic component is written even when there are no conditions.
    s.parent.logic = logicComponent(1, ParentPropertyPart{}, conditions, 0);
    return nodeComponent(s);
}

Bytes output(const std::string& body) { return outputComponent(3, RulePart{}, body); }

Bytes logic(int op, std::vector<QueryFields> conditions, Optional out)
{
    ParentPropertyPart part;
    part.output = std::move(out);
    return logicComponent(1, part, conditions, op);
}

namespace {

PropertyPart namedPart(const std::string& property, Optional setComponent)
{
    PropertyPart part;
    part.name = property;
    if (setComponent) {
        part.version = 2;
        part.setComponent = std::move(setComponent);
    }
    return part;
}

}  // namespace

Bytes number(const std::string& property, const Bytes& expression, Optional setComponent)
{
    return numberComponent(2, namedPart(property, std::move(setComponent)), expression);
}

// The property part is left without a name, so the assertion rests on its expression alone.
Bytes numberAssert(const Bytes& expression) { return numberAssertComponent(2, PropertyPart{}, expression); }

Bytes text(const std::string& property, const std::string& pattern, bool negate, bool ignoreCase, Optional setComponent)
{
    StringFields s;
    s.part = namedPart(property, std::move(setComponent));
    s.pattern = pattern;
    s.negate = negate;
    s.ignoreCase = ignoreCase;
    return stringComponent(s);
}

Bytes boolean(const std::string& property, bool value)
{
    return booleanComponent(1, namedPart(property, std::nullopt), value);
}

Bytes choice(const std::string& property, std::vector<std::string> words)
{
    return choiceComponent(1, namedPart(property, std::nullopt), words);
}

Bytes collector(const std::string& label, int triggerPoint, std::vector<QueryFields> conditions, Optional triggerOutput,
                Optional out, Optional setComponent)
{
    CollectorFields s;
    // From version 6 on, the label and trigger output are taken from the set part, and version 7
    // has the set's conditions only, so all of these are filled in there. Only the trigger point
    // remains on the collector itself.
    s.version = 7;
    s.set.version = 1;
    s.set.parent.version = 1;
    s.set.parent.output = std::move(out);
    // A chained set has no field of its own at this version; it travels in the rule part, which
    // needs version 3 to hold it.
    if (setComponent) {
        s.set.parent.rule.version = 3;
        s.set.parent.rule.setComponent = std::move(setComponent);
    }
    s.set.conditions = std::move(conditions);
    s.set.triggerOutput = std::move(triggerOutput);
    s.set.label = label;
    s.triggerPoint = triggerPoint;
    return collectorComponent(s);
}

Bytes setOp(const std::string& label, const std::string& operand, int type, Optional triggerOutput,
            std::vector<QueryFields> conditions)
{
    SetOpFields s;
    // As with the collector, the label and trigger output belong to the set part; the operand and
    // the type stay on the operation.
    s.version = 4;
    s.set.version = 1;
    s.set.parent.version = 1;
    s.set.conditions = std::move(conditions);
    s.set.triggerOutput = std::move(triggerOutput);
    s.set.label = label;
    s.operandLabel = operand;
    s.opType = type;
    return setOpComponent(s);
}

// Takes the value first, because the text may be left out, while expression expects the text
// first.
Bytes expr(const Bytes& value, const std::string& text) { return expression(1, text, value); }
Bytes emptyExpr() { return expression(1, "", std::nullopt); }
Bytes op(const std::string& name, const Bytes& left, const Bytes& right) { return binary(name, left, right); }
Bytes var(const std::string& name) { return variable(name); }
Bytes num(double value) { return constant(value); }

}  // namespace toyeval
