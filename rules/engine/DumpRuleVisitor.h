// Writes a rule's component tree as indented lines, for looking at a loaded rule while developing a host.
#pragma once

#include <ostream>

#include "RuleComponentVisitor.h"

class DumpRuleVisitor : public RuleComponentVisitor {
public:
    explicit DumpRuleVisitor(std::ostream& out) : out(out) { }  // the caller keeps out alive

    void dumpIndent();
    void visitBooleanComponent(BooleanComponent*) override;
    void visitChoiceComponent(ChoiceComponent*) override;
    void visitCollectorComponent(CollectorComponent*) override;
    void visitNodeComponent(NodeComponent*) override;
    void visitNumberComponent(NumberComponent*) override;
    void visitOutputComponent(OutputComponent*) override;
    void visitSetOpComponent(SetOpComponent*) override;
    void visitStringComponent(StringComponent*) override;
    void visitLogicComponent(LogicComponent*) override;
    void visitQuery(Query*) override;

private:
    void visitChild(RuleComponent* child);

    std::ostream& out;
    int depth = 1;
};
