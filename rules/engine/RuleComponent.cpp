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

Property* newLogicalProperty() { return new Property("Logical", PseudoKind); }
Property* newNumericalAssertionProperty() { return new Property("Numerical Assertion", PseudoKind); }

RuleComponent* RuleComponent::readFrom(const TessRule* rule, PropertyComponent* parent, DataInput& in)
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
    return component;
}

RuleComponent* RuleComponent::readOptional(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    return in.readBoolean() ? readFrom(rule, parent, in) : nullptr;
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
    RuleComponent* set = readOptional(rule, self, in);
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
        adoptSetComponent(readOptional(rule, this, in));
    } else if (version <= 0) {
        in.reject("PropertyComponent");
        return;
    }
    std::string name = in.readLowerUTF();
    if (name.empty())
        return;
    if (parentType == CollectorComponentType || parentType == LogicComponentType ||
        parentType == NodeComponentType || parentType == SetOpComponentType) {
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
        output = readOptional(rule, this, in);
    else
        in.reject("ParentPropertyComponent::readExternal version");
}

Property* ParentPropertyComponent::lookupProperty(const char* name, PropertyComponent* asker)
{
    if (asker && asker->getType() == NumberAssertComponentType)
        return newNumericalAssertionProperty();
    if (asker && asker->getType() == LogicComponentType)
        return newLogicalProperty();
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
        logicComponent->setProperty(newLogicalProperty());
        output = readOptional(rule, this, in);
    } else if (version == 2) {
        RuleComponent* conditions = readOptional(rule, this, in);
        logicComponent = dynamic_cast<LogicComponent*>(conditions);
        // Conditions are held by a logic component only; any other class has no place here.
        if (conditions && !logicComponent) {
            delete conditions;
            in.reject("ParentComponent::readExternal");
        }
    } else {
        in.reject("ParentComponent::readExternal version");
        return;
    }
    code = readOptional(rule, this, in);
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
