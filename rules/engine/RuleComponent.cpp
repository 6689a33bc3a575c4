// Reading components by class name, and the base parts that every component record starts with.
#include "RuleComponent.h"

#include <cstring>
#include <string>

#include "DataInput.h"
#include "LogicComponent.h"
#include "NodeComponent.h"
#include "PropertyTestComponents.h"
#include "Query.h"
#include "SetComponents.h"

int RuleComponent::_lookupFailures = 0;

namespace {

// The component classes a rule file can name, in the order the names are tried.
RuleComponent* makeComponent(const std::string& name, const TessRule* rule)
{
    static const char prefix[] = "tessel.rule.";
    if (name.compare(0, sizeof prefix - 1, prefix) != 0)
        return nullptr;
    const std::string simple = name.substr(sizeof prefix - 1);
    if (simple == "BooleanComponent")
        return new BooleanComponent(rule);
    if (simple == "ChoiceComponent")
        return new ChoiceComponent(rule);
    if (simple == "CollectorComponent")
        return new CollectorComponent(rule);
    if (simple == "NodeComponent")
        return new NodeComponent(rule);
    if (simple == "NumberComponent")
        return new NumberComponent(rule);
    if (simple == "NumberAssertComponent")
        return new NumberAssertComponent(rule);
    if (simple == "LogicComponent")
        return new LogicComponent(rule, LogicComponent::All);
    if (simple == "OutputComponent")
        return new OutputComponent(rule);
    if (simple == "SetOpComponent")
        return new SetOpComponent(rule);
    if (simple == "StringComponent")
        return new StringComponent(rule);
    return nullptr;
}

}  // namespace

Property* logicalProperty()
{
    static Property logical("Logical", PseudoKind);
    return &logical;
}

Property* numericalAssertionProperty()
{
    static Property assertion("Numerical Assertion", PseudoKind);
    return &assertion;
}

const char* componentClassName(RuleComponentType type)
{
    switch (type) {
    case BooleanComponentType: return "BooleanComponent";
    case ChoiceComponentType: return "ChoiceComponent";
    case CodeComponentType: return "CodeComponent";
    case CollectorComponentType: return "CollectorComponent";
    case LogicComponentType: return "LogicComponent";
    case NodeComponentType: return "NodeComponent";
    case NumberComponentType: return "NumberComponent";
    case OutputComponentType: return "OutputComponent";
    case SetComponentType: return "SetComponent";
    case SetOpComponentType: return "SetOpComponent";
    case StringComponentType: return "StringComponent";
    case NumberAssertComponentType: return "NumberAssertComponent";
    case BaseComponentType: break;
    }
    return "RuleComponent";
}

namespace {

// What a holder's children are evaluated on: the nodes of a node component, or the set client of a
// collector or set operation (a logic component passes on what its nearest non-logic ancestor gets).
enum class Scope { Node, Set, None };

Scope scopeOf(const PropertyComponent* holder)
{
    const PropertyComponent* at = holder;
    if (at && at->getType() == LogicComponentType)
        at = at->getNonLogicParent();
    if (!at)
        return Scope::None;
    switch (at->getType()) {
    case NodeComponentType: return Scope::Node;
    case CollectorComponentType:
    case SetOpComponentType: return Scope::Set;
    default: return Scope::None;
    }
}

bool isPropertyTest(RuleComponentType type)
{
    return type == BooleanComponentType || type == ChoiceComponentType || type == NumberComponentType ||
           type == StringComponentType;
}

}  // namespace

// The classes each slot holds. Output and conditions depend on what the holder's children are given: a
// node's children get nodes (and may test their properties, each kind through its own accessor); a set's
// conditions get the set itself (only its count can be tested), a set's output gets each gathered node.
bool slotHolds(Slot slot, const PropertyComponent* holder, RuleComponentType type)
{
    switch (slot) {
    case Slot::Unchecked: return true;
    case Slot::Root: return type == NodeComponentType;
    case Slot::SetMember: return type == CollectorComponentType || type == SetOpComponentType;
    case Slot::TriggerOutput: return type == OutputComponentType;
    case Slot::Conditions: return type == LogicComponentType;
    case Slot::Code: return true;  // never evaluated and given no client: whatever it holds stays inert
    case Slot::Output: {
        bool logicHolder = holder && holder->getType() == LogicComponentType;
        bool takesNodes = type == OutputComponentType || type == NodeComponentType || type == CollectorComponentType ||
                          type == SetOpComponentType;
        switch (scopeOf(holder)) {
        // A number assertion's answer would go unused here: it has no place.
        case Scope::Node: return takesNodes || isPropertyTest(type) || type == LogicComponentType;
        // A set's output is given each gathered node, where tests of the set's count cannot run; a logic
        // component under a set is given the set itself, which nothing in its output can read.
        case Scope::Set: return !logicHolder && takesNodes;
        case Scope::None: return true;  // read outside a rule (within one, every holder has a scope)
        }
        return false;
    }
    case Slot::Condition:
        switch (scopeOf(holder)) {
        case Scope::Node:
            return isPropertyTest(type) || type == NumberAssertComponentType || type == LogicComponentType ||
                   type == NodeComponentType;
        case Scope::Set:
            return type == NumberComponentType || type == NumberAssertComponentType || type == LogicComponentType;
        case Scope::None: return true;
        }
        return false;
    }
    return false;
}

RuleComponent* RuleComponent::readFrom(const TessRule* rule, PropertyComponent* parent, DataInput& in, Slot slot)
{
    std::string name = in.readUTF();
    RuleComponent* component = makeComponent(name, rule);
    if (!component) {
        in.reject("Unknown component: " + name);
        return nullptr;
    }
    // Hostile files may nest components without end; the bound keeps the reader off the stack's limit.
    NestingGuard nesting(in, "RuleComponent::readFrom nesting");
    if (!nesting.ok()) {
        delete component;
        return nullptr;
    }
    component->readExternal(rule, parent, in);
    if (auto* bound = dynamic_cast<PropertyComponent*>(component)) {
        const Property* p = bound->getProperty();
        if (p && !bound->propertyFits(p))
            in.reject(bound->rejectionText());
    }
    if (!slotHolds(slot, parent, component->getType())) {
        in.reject(componentClassName(component->getType()));
    } else if (auto* bound = dynamic_cast<PropertyComponent*>(component); bound && slot == Slot::Output) {
        // An output under a node is run, like a condition, with each node kind's own property of its name.
        NodeComponent* node = NodeComponent::scopeOf(parent);
        if (node && !node->everyKindFits(bound))
            in.reject(bound->rejectionText());
    }
    return component;
}

RuleComponent* RuleComponent::readOptional(const TessRule* rule, PropertyComponent* parent, DataInput& in, Slot slot)
{
    return in.readBoolean() ? readFrom(rule, parent, in, slot) : nullptr;
}

void RuleComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    this->rule = rule;
    this->parent = parent;
    int version = in.readVersion();
    if (version == 2 || version == 4)
        return;
    if (version != 3) {
        in.reject("RuleComponent::readExternal version");
        return;
    }
    auto* self = dynamic_cast<PropertyComponent*>(this);
    RuleComponent* set = readOptional(rule, self, in, Slot::SetMember);
    if (self)
        self->adoptSetComponent(set);
    else
        delete set;
}

PropertyComponent* RuleComponent::getNonLogicParent() const
{
    PropertyComponent* p = parent;
    while (p && p->getType() == LogicComponentType)
        p = p->getParent();
    return p;
}

PropertyComponent::~PropertyComponent() { delete setComponent; }

void PropertyComponent::setSetComponent(SetComponent* set)
{
    if (set != setComponent)
        delete setComponent;
    setComponent = set;
}

void PropertyComponent::adoptSetComponent(RuleComponent* component)
{
    auto* set = dynamic_cast<SetComponent*>(component);
    if (!set)
        delete component;
    setSetComponent(set);
}

void PropertyComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    int version = in.readVersion();
    if (version > 2) {
        in.reject("PropertyComponent");
        return;
    }
    RuleComponent::readExternal(rule, parent, in);
    int parentType = parent ? parent->getType() : BaseComponentType;
    if (version == 2) {
        adoptSetComponent(readOptional(rule, this, in, Slot::SetMember));
    } else if (version <= 0) {
        in.reject("PropertyComponent");
        return;
    }
    std::string name = in.readLowerUTF();
    if (name.empty())
        return;
    if (parentType == CollectorComponentType || parentType == LogicComponentType || parentType == NodeComponentType ||
        parentType == SetOpComponentType) {
        property = static_cast<ParentPropertyComponent*>(parent)->lookupProperty(name.c_str(), this);
        if (!property)
            in.reject("PropertyComponent");
    }
}

ParentPropertyComponent::~ParentPropertyComponent() { delete output; }

void ParentPropertyComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    int version = in.readVersion();
    if (version >= 2) {
        in.reject("ParentPropertyComponent::readExternal");
        return;
    }
    PropertyComponent::readExternal(rule, parent, in);
    if (version == 1)
        output = readOptional(rule, this, in, Slot::Output);
    else
        in.reject("ParentPropertyComponent::readExternal version");
}

Property* ParentPropertyComponent::lookupProperty(const char* name, PropertyComponent* asker)
{
    if (asker && asker->getType() == NumberAssertComponentType)
        return numericalAssertionProperty();
    if (asker && asker->getType() == LogicComponentType)
        return logicalProperty();
    return nullptr;
}

ParentComponent::~ParentComponent()
{
    delete code;
    delete logicComponent;
}

void ParentComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    int version = in.readVersion();
    if (version >= 2)
        ParentPropertyComponent::readExternal(rule, parent, in);
    else
        RuleComponent::readExternal(rule, parent, in);
    if (version == 1) {
        logicComponent = new LogicComponent(rule, LogicComponent::All);
        logicComponent->setParent(this);
        logicComponent->setProperty(logicalProperty());
        output = readOptional(rule, this, in, Slot::Output);
    } else if (version == 2) {
        RuleComponent* conditions = readOptional(rule, this, in, Slot::Conditions);
        logicComponent = dynamic_cast<LogicComponent*>(conditions);
        if (conditions && !logicComponent)
            delete conditions;  // rejected by the slot check
    } else {
        in.reject("ParentComponent::readExternal version");
        return;
    }
    code = readOptional(rule, this, in, Slot::Code);
}

void ParentComponent::readConditions(const TessRule* rule, DataInput& in)
{
    int32_t count = in.readInt();
    if (!in.countFits(count, 2)) {
        in.reject(rejectionText());
        return;
    }
    if (count > 0 && !logicComponent) {
        // Conditions with nowhere to go are read (keeping the stream aligned) and dropped with the rule.
        LogicComponent discarded(rule, LogicComponent::All);
        discarded.setParent(this);
        for (; count > 0; count--)
            discarded.addCondition(Query::readFrom(rule, &discarded, in));
        in.reject(rejectionText());
        return;
    }
    for (; count > 0; count--)
        logicComponent->addCondition(Query::readFrom(rule, logicComponent, in));
}
