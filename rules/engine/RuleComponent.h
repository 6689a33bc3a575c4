// The base classes of rule components: the tree that a rule file's body reads into. A component only
// describes its part of the rule; evaluation is done by the run-time client each component makes.
// A component owns the components read into its members and destroys them with itself.
#pragma once

#include "Property.h"

class ClientCreator;
class DataInput;
class EnforcerClient;
class LogicComponent;
class RuleComponentVisitor;
class SetComponent;
class TessRule;

enum RuleComponentType {
    BooleanComponentType = 0,
    ChoiceComponentType = 1,
    CodeComponentType = 2,
    CollectorComponentType = 3,
    LogicComponentType = 4,
    NodeComponentType = 5,
    NumberComponentType = 6,
    OutputComponentType = 7,
    SetComponentType = 8,
    SetOpComponentType = 9,
    StringComponentType = 10,
    NumberAssertComponentType = 11,
    BaseComponentType = 12,
};

class PropertyComponent;

// The places a component record is read into. Each holds only the classes the engine can evaluate there;
// a record of any other class rejects the rule with that class's name (see slotHolds).
enum class Slot {
    Unchecked,      // a record read on its own, outside any rule
    Root,           // the rule's root
    SetMember,      // the set or collector that gathers what its holder accepts
    Output,         // what runs when its holder accepts: a message, a further node, or a property test
    Conditions,     // a node's or set's own logic component
    Code,           // the code member, never evaluated
    Condition,      // a query of a logic component
    TriggerOutput,  // the message of a whole set
};

// Whether a component of this type may stand in the slot of holder (the component it is read into).
bool slotHolds(Slot slot, const PropertyComponent* holder, RuleComponentType type);
// The class name of a component type, the text of a rejection for a component in the wrong slot.
const char* componentClassName(RuleComponentType type);

class RuleComponent {
public:
    explicit RuleComponent(const TessRule* rule) : rule(rule) { }
    virtual ~RuleComponent() = default;
    RuleComponent(const RuleComponent&) = delete;
    RuleComponent& operator=(const RuleComponent&) = delete;

    virtual RuleComponentType getType() const { return BaseComponentType; }
    // Reads the RuleComponent part (versions 2 to 4); a version-3 part carries an optional set component.
    virtual void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in);
    virtual void visit(RuleComponentVisitor& v) = 0;
    virtual EnforcerClient* createClient(ClientCreator* creator, Property* property) { return nullptr; }

    // Reads one component record: the class name, then the class's fields. Null for an unknown name. A
    // component whose class the slot cannot hold is still read whole (the stream stays in line) and returned,
    // with the stream rejected; the caller keeps it so that it is freed with the rule.
    static RuleComponent* readFrom(const TessRule* rule, PropertyComponent* parent, DataInput& in,
                                   Slot slot = Slot::Unchecked);
    // Reads an optional component: a boolean and, when it is true, a component record.
    static RuleComponent* readOptional(const TessRule* rule, PropertyComponent* parent, DataInput& in, Slot slot);

    // The nearest ancestor that is not a logic component; null when there is none.
    PropertyComponent* getNonLogicParent() const;
    const TessRule* getRule() const { return rule; }
    PropertyComponent* getParent() const { return parent; }
    void setParent(PropertyComponent* p) { parent = p; }
    EnforcerClient* getClient() const { return client; }
    void setClient(EnforcerClient* c) { client = c; }
    void dump() { }

    // Property names no node kind knew, over the life of the process.
    static int lookupFailures() { return _lookupFailures; }

protected:
    static int _lookupFailures;

    const TessRule* rule;
    PropertyComponent* parent = nullptr;
    EnforcerClient* client = nullptr;
};

class PropertyComponent : public RuleComponent {
public:
    PropertyComponent(const TessRule* rule, Property* property = nullptr) : RuleComponent(rule), property(property) { }
    ~PropertyComponent() override;

    // Reads the PropertyComponent part (versions 1 and 2) and binds the property name through the parent.
    void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in) override;

    SetComponent* getSetComponent() const { return setComponent; }
    void setSetComponent(SetComponent* set);  // takes ownership
    Property* getProperty() const { return property; }
    void setProperty(Property* p) { property = p; }

    // Keeps a component read into the set member: a set component becomes setComponent; anything else was
    // rejected by the slot check and is dropped.
    void adoptSetComponent(RuleComponent* component);

    // Whether a property of this kind can serve this component's client (rejects a node component bound to a
    // text, a choice bound to a boolean and so on); unbound components always fit.
    virtual bool propertyFits(const Property* p) const { return true; }
    // The text a rejection of this component's own record carries.
    virtual const char* rejectionText() const { return "PropertyComponent"; }

protected:
    SetComponent* setComponent = nullptr;  // owned
    Property* property;
};

class ParentPropertyComponent : public PropertyComponent {
public:
    using PropertyComponent::PropertyComponent;
    ~ParentPropertyComponent() override;

    void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in) override;
    // The property of a name for a component held here: the pseudo-properties of logic components and
    // number assertions; null for every other asker.
    virtual Property* lookupProperty(const char* name, PropertyComponent* asker);

    RuleComponent* getOutput() const { return output; }

protected:
    RuleComponent* output = nullptr;  // owned
};

class ParentComponent : public ParentPropertyComponent {
public:
    using ParentPropertyComponent::ParentPropertyComponent;
    ~ParentComponent() override;

    void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in) override;
    // A count and that many queries, added to logicComponent.
    virtual void readConditions(const TessRule* rule, DataInput& in);

    RuleComponent* getCode() const { return code; }
    LogicComponent* getLogicComponent() const { return logicComponent; }

protected:
    RuleComponent* code = nullptr;             // owned; never evaluated
    LogicComponent* logicComponent = nullptr;  // owned
};

// The engine's pseudo-properties: one record each for the life of the process, shared by every component
// bound to one (they carry no accessor, so sharing changes nothing a client reads).
Property* logicalProperty();
Property* numericalAssertionProperty();
