// Logic components: the conditions of their parent, combined by one of four operators.
#include "LogicComponent.h"

#include "DataInput.h"
#include "Query.h"
#include "RuleComponentVisitor.h"

// Reads a logic component from the rule stream and owns the queries it combines. After the base
// part come the conditions and then the operator, and a failed check rejects the input. Property
// names asked for by the conditions pass through to the nearest non-logic ancestor.
LogicComponent::~LogicComponent()
{
    for (Query* q : conditions)
        delete q;
}

void LogicComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    int version = in.readVersion();
    ParentPropertyComponent::readExternal(rule, parent, in);
    if (version != 1) {
        in.reject("LogicComponent::readExternal version");
        return;
    }
    readConditions(rule, in);
    // The operator follows the conditions in the stream. A 2 becomes NotAll; a 4 is rejected and
    // op keeps the value the constructor gave it.
    int32_t type = in.readInt();
    if (type >= All && type <= None)
        op = static_cast<logicOp>(type);
    else
        in.reject("LogicComponent::readExternal logicType");
}

void LogicComponent::readConditions(const TessRule* rule, DataInput& in)
{
    int32_t count = in.readInt();
    // Checked before the loop, so a refused count builds no queries.
    if (!in.countFits(count, 2)) {
        in.reject(rejectionText());
        return;
    }
    for (; count > 0; count--)
        addCondition(Query::readFrom(rule, this, in));
}

Property* LogicComponent::lookupProperty(const char* name, PropertyComponent* asker)
{
    auto* holder = dynamic_cast<ParentPropertyComponent*>(getNonLogicParent());
    return holder ? holder->lookupProperty(name, asker) : nullptr;
}

bool LogicComponent::isAttached() const { return !parent || parent->getType() != LogicComponentType; }

void LogicComponent::visit(RuleComponentVisitor& v) { v.visitLogicComponent(this); }
