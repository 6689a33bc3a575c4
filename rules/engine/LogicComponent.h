// The logic component: a list of conditions combined by all, any, not all or none.
#pragma once

#include <vector>

#include "RuleComponent.h"

class Query;

class LogicComponent : public ParentPropertyComponent {
public:
    enum logicOp { All = 0, Any = 1, NotAll = 2, None = 3 };

    LogicComponent(const TessRule* rule, logicOp op) : ParentPropertyComponent(rule), op(op) { }
    ~LogicComponent() override;  // destroys the queries

    RuleComponentType getType() const override { return LogicComponentType; }
    void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in) override;
    void visit(RuleComponentVisitor& v) override;
    EnforcerClient* createClient(ClientCreator* creator, Property* property) override;
    // Asks the nearest non-logic ancestor; null without one.
    Property* lookupProperty(const char* name, PropertyComponent* asker) override;
    const char* rejectionText() const override { return "LogicComponent::readExternal"; }

    // A count and that many queries whose logic component is this one.
    virtual void readConditions(const TessRule* rule, DataInput& in);

    void addCondition(Query* q) { conditions.push_back(q); }  // takes ownership
    std::vector<Query*>::const_iterator getFirstCondition() const { return conditions.begin(); }
    std::vector<Query*>::const_iterator getLastCondition() const { return conditions.end(); }
    int getQueryCount() const { return static_cast<int>(conditions.size()); }
    logicOp getLogicType() const { return op; }
    // True when the parent is not a logic component: this one holds its parent's conditions.
    bool isAttached() const;

private:
    std::vector<Query*> conditions;  // owned, in file order
    logicOp op;
};
