// Queries: a condition record followed by the name of the property it is bound to.
#include "Query.h"

#include <string>

#include "DataInput.h"
#include "LogicComponent.h"
#include "NodeComponent.h"
#include "RuleComponentVisitor.h"
#include "RuleEnforcer.h"

namespace {

// A condition of a node component is later tested, per node kind of the mask, with the property of the
// same name that the kind has; every one of them must suit the condition, or the rule cannot be run.
bool fitsEveryKind(const PropertyComponent* condition, const LogicComponent* logic)
{
    const Property* own = condition->getProperty();
    auto* node = dynamic_cast<NodeComponent*>(logic->getNonLogicParent());
    RuleEnforcer* enforcer = RuleEnforcer::getTheEnforcer();
    if (!own || own->kind == PseudoKind || !node || !node->getTypes() || !enforcer)
        return true;
    for (int k = 0; k < node->getNTypes(); k++) {
        if (!node->getTypes()[k])
            continue;
        const Property* p = enforcer->lookupProperty(k, own->name);
        if (p && !condition->propertyFits(p))
            return false;
    }
    return true;
}

}  // namespace

Query::~Query() { delete component; }

void Query::visit(RuleComponentVisitor* v) { v->visitQuery(this); }

Query* Query::readFrom(const TessRule* rule, LogicComponent* logic, DataInput& in)
{
    Query* query = new Query;
    query->component = RuleComponent::readFrom(rule, logic, in);
    // The name is read even after a failure, so that the rest of the record stays in line; it is bound
    // only while the stream is sound.
    std::string name = in.readLowerUTF();
    if (in.hasFailed())
        return query;
    auto* condition = dynamic_cast<PropertyComponent*>(query->component);
    query->property = logic ? logic->lookupProperty(name.c_str(), condition) : nullptr;
    if (!query->property)
        in.reject("Query::Unknown property");
    else if (condition && !fitsEveryKind(condition, logic))
        in.reject(condition->rejectionText());
    return query;
}
