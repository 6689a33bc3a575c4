// Records of set operations and collectors, with the SetComponent part they share.
#include "SetComponents.h"

#include "DataInput.h"
#include "PatternMatch.h"
#include "RuleComponentVisitor.h"

SetComponent::~SetComponent() { delete triggerOutput; }

// The parts must be read in exactly this order, as each read starts where the last one ended. An
// unknown version leaves trigger output and label unread.
void SetComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    int version = in.readVersion();
    ParentComponent::readExternal(rule, parent, in);
    if (version == 1) {
        readConditions(rule, in);
    } else if (version != 2) {
        in.reject("SetComponent");
        return;
    }
    triggerOutput = readOptional(rule, this, in, Slot::TriggerOutput);
    label = in.readUTF();
}

// A set operation passes 3 and 4: versions 1 and 2 read the ParentComponent part and conditions,
// version 3 the SetComponent part and conditions, version 4 the SetComponent part alone. The
// version is returned unchecked, so callers must reject unknown ones.
int SetComponent::readHead(const TessRule* rule, PropertyComponent* parent, DataInput& in, int setPartFrom,
                           int conditionsBelow)
{
    int version = in.readVersion();
    if (version < setPartFrom)
        ParentComponent::readExternal(rule, parent, in);
    else
        SetComponent::readExternal(rule, parent, in);
    if (version < conditionsBelow)
        readConditions(rule, in);
    return version;
}

Property* SetComponent::lookupProperty(const char* name, PropertyComponent* asker)
{
    // Pseudo-properties are tried first and win over the count.
    if (Property* pseudo = ParentPropertyComponent::lookupProperty(name, asker))
        return pseudo;
    return stricmp(name, "count") == 0 ? countProperty() : nullptr;
}

Property* SetComponent::countProperty()
{
    static Property count("count", NumberKind);
    return &count;
}

void SetOpComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    int version = readHead(rule, parent, in, 3, 4);
    switch (version) {
    case 2:
        // Version 2 has no SetComponent part, so its trigger output is read here; the delete frees
        // one left from an earlier read.
        delete triggerOutput;
        triggerOutput = readOptional(rule, this, in, Slot::TriggerOutput);
        [[fallthrough]];
    case 1:
        label = in.readUTF();
        operandLabel = in.readUTF();
        setOpType = in.readInt();
        adoptSetComponent(readOptional(rule, this, in, Slot::SetMember));
        break;
    case 3:
    case 4:
        operandLabel = in.readUTF();
        setOpType = in.readInt();
        break;
    default: in.reject("SetOpComponent"); break;
    }
}

void SetOpComponent::visit(RuleComponentVisitor& v) { v.visitSetOpComponent(this); }

// Older layouts nest, so each case falls into the next: version 5 reads trigger output, set
// member, label and trigger point, version 3 starts at the label. From version 6 the SetComponent
// part has supplied the label and trigger output. Version 1 keeps the default trigger point 1.
void CollectorComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    int version = readHead(rule, parent, in, 6, 7);
    switch (version) {
    case 5:
        delete triggerOutput;
        triggerOutput = readOptional(rule, this, in, Slot::TriggerOutput);
        [[fallthrough]];
    case 4: adoptSetComponent(readOptional(rule, this, in, Slot::SetMember)); [[fallthrough]];
    case 3: label = in.readUTF(); [[fallthrough]];
    case 2:
    case 6:
    case 7: triggerPoint = in.readInt(); break;
    case 1: break;
    default: in.reject("CollectorComponent"); break;
    }
}

void CollectorComponent::visit(RuleComponentVisitor& v) { v.visitCollectorComponent(this); }
