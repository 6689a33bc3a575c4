// Sets of what parts of a rule accepted: the labelled set, the collector that is filled while a file is
// searched and judged at its trigger point, and the operation that combines a set with another by label.
#pragma once

#include <string>

#include "RuleComponent.h"

class SetComponent : public ParentComponent {
public:
    explicit SetComponent(const TessRule* rule) : ParentComponent(rule) { }
    ~SetComponent() override;

    RuleComponentType getType() const override { return SetComponentType; }
    // The SetComponent part (versions 1 and 2).
    void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in) override;
    // Inside a set only the member count ("count", any case) can be tested, besides the pseudo-properties.
    Property* lookupProperty(const char* name, PropertyComponent* asker) override;
    const char* rejectionText() const override { return "SetComponent"; }

    virtual std::string& getLabel() { return label; }
    RuleComponent* getTriggerOutput() const { return triggerOutput; }

    // The shared "count" property (kind number, no accessor): one record for the life of the process.
    static Property* countProperty();

protected:
    // The start of a set operation's or collector's record: its version, then the ParentComponent part
    // below version setPartFrom and the SetComponent part from it on, then conditions below conditionsBelow.
    int readHead(const TessRule* rule, PropertyComponent* parent, DataInput& in, int setPartFrom, int conditionsBelow);

    std::string label;
    RuleComponent* triggerOutput = nullptr;  // owned
};

class SetOpComponent : public SetComponent {
public:
    explicit SetOpComponent(const TessRule* rule) : SetComponent(rule) { }

    RuleComponentType getType() const override { return SetOpComponentType; }
    void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in) override;
    void visit(RuleComponentVisitor& v) override;
    EnforcerClient* createClient(ClientCreator* creator, Property* property) override;
    const char* rejectionText() const override { return "SetOpComponent"; }

    std::string& getOperandLabel() { return operandLabel; }
    // 0 union, 1 intersection, 2 own less operand, 3 operand less own, 4 symmetric difference.
    int getSetOpType() const { return setOpType; }

private:
    std::string operandLabel;
    int setOpType = 0;
};

class CollectorComponent : public SetComponent {
public:
    explicit CollectorComponent(const TessRule* rule) : SetComponent(rule) { }

    RuleComponentType getType() const override { return CollectorComponentType; }
    void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in) override;
    void visit(RuleComponentVisitor& v) override;
    EnforcerClient* createClient(ClientCreator* creator, Property* property) override;
    const char* rejectionText() const override { return "CollectorComponent"; }

    // How many component levels above the collector its trigger lies.
    int getTriggerPoint() const { return triggerPoint; }

private:
    int triggerPoint = 1;
};
