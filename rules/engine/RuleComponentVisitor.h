// The visitor over rule components. A component's visit only calls the operation of its class; going
// further down the tree is the visitor's choice.
#pragma once

class BooleanComponent;
class ChoiceComponent;
class CollectorComponent;
class LogicComponent;
class NodeComponent;
class NumberComponent;
class OutputComponent;
class Query;
class RuleComponent;
class SetOpComponent;
class StringComponent;

class RuleComponentVisitor {
public:
    virtual ~RuleComponentVisitor() = default;
    virtual void visitBooleanComponent(BooleanComponent*) = 0;
    virtual void visitChoiceComponent(ChoiceComponent*) = 0;
    virtual void visitCollectorComponent(CollectorComponent*) = 0;
    virtual void visitNodeComponent(NodeComponent*) = 0;
    virtual void visitNumberComponent(NumberComponent*) = 0;
    virtual void visitOutputComponent(OutputComponent*) = 0;
    virtual void visitSetOpComponent(SetOpComponent*) = 0;
    virtual void visitStringComponent(StringComponent*) = 0;
    virtual void visitLogicComponent(LogicComponent*) = 0;
    virtual void visitQuery(Query*) = 0;
};
