// A query: one condition of a logic component and the node property it is bound to.
#pragma once

class DataInput;
class LogicComponent;
class RuleComponent;
class RuleComponentVisitor;
class TessRule;
struct Property;

class Query {
public:
    Query() = default;
    virtual ~Query();  // destroys the condition
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    virtual void visit(RuleComponentVisitor* v);

    // A condition record, then the property name, bound through logic while the stream has not failed.
    static Query* readFrom(const TessRule* rule, LogicComponent* logic, DataInput& in);

    RuleComponent* getComponent() const { return component; }
    Property* getProperties() const { return property; }

private:
    RuleComponent* component = nullptr;  // owned
    Property* property = nullptr;
};
