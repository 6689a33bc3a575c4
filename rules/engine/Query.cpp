// Queries: a condition record followed by the name of the property it is bound to.
#include "Query.h"

#include <string>

#include "DataInput.h"
#include "LogicComponent.h"
#include "NodeComponent.h"
#include "RuleComponentVisitor.h"
#include "RuleEnforcer.h"

Query::~Query() { delete component; }

void Query::visit(RuleComponentVisitor* v) { v->visitQuery(this); }

Query* Query::readFrom(const TessRule* rule, LogicComponent* logic, DataInput& in)
{
    Query* query = new Query;
    query->component = RuleComponent::readFrom(rule, logic, in, Slot::Condition);
    // The name is read even after a failure, so that the rest of the record stays in line; it is bound
    // only while the stream is sound.
    std::string name = in.readLowerUTF();
    if (in.hasFailed())
        return query;
    auto* condition = dynamic_cast<PropertyComponent*>(query->component);
    query->property = logic ? logic->lookupProperty(name.c_str(), condition) : nullptr;
    if (!query->property)
        in.reject("Query::Unknown property");
    else if (NodeComponent* node = NodeComponent::scopeOf(logic); condition && node && !node->everyKindFits(condition))
        in.reject(condition->rejectionText());
    return query;
}
