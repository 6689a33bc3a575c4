// The rule dump: one line per component, its address first, indented by hyphens.
#include "DumpRuleVisitor.h"

#include "LogicComponent.h"
#include "NodeComponent.h"
#include "PropertyTestComponents.h"
#include "Query.h"
#include "SetComponents.h"

namespace {

// Prints components as text, with the address, hyphens for the depth and the type name, followed
// by those links and properties that are set. Depth starts at 1 and grows only in visitChild,
// through which node and collector components descend into their output. Links are passed through
// address so that the stream prints a pointer value whatever the pointee type is.
const void* address(const void* p) { return p; }

void writeProperty(std::ostream& out, const Property* p)
{
    if (p)
        out << " property=" << p->name;
}

}  // namespace

void DumpRuleVisitor::dumpIndent()
{
    for (int i = 0; i < depth; i++)
        out << '-';
}

// A null child prints nothing, so callers need no check of their own. Depth is raised just for the
// nested visit: a root gets one hyphen and its output two, and siblings printed later are back at
// the old depth.
void DumpRuleVisitor::visitChild(RuleComponent* child)
{
    if (!child)
        return;
    depth++;
    child->visit(*this);
    depth--;
}

void DumpRuleVisitor::visitBooleanComponent(BooleanComponent* c)
{
    out << address(c);
    dumpIndent();
    out << "BooleanComponent";
    writeProperty(out, c->getProperty());
    out << std::endl;
}

void DumpRuleVisitor::visitChoiceComponent(ChoiceComponent* c)
{
    out << address(c);
    dumpIndent();
    out << "ChoiceComponent" << std::endl;
}

void DumpRuleVisitor::visitCollectorComponent(CollectorComponent* c)
{
    out << address(c);
    dumpIndent();
    out << "CollectorComponent";
    if (c->getOutput())
        out << " output=" << address(c->getOutput());
    out << std::endl;
    // The line must be ended before this call, because the child starts its own line with its
    // address.
    visitChild(c->getOutput());
}

void DumpRuleVisitor::visitNodeComponent(NodeComponent* c)
{
    out << address(c);
    dumpIndent();
    out << "NodeComponent";
    if (c->getRule())
        out << " rule=" << address(c->getRule());
    if (c->getOutput())
        out << " output=" << address(c->getOutput());
    out << std::endl;
    visitChild(c->getOutput());
}

void DumpRuleVisitor::visitNumberComponent(NumberComponent* c)
{
    out << address(c);
    dumpIndent();
    out << "NumberComponent";
    if (c->getExpr())
        out << " expr=" << address(c->getExpr());
    out << std::endl;
}

void DumpRuleVisitor::visitOutputComponent(OutputComponent* c)
{
    out << address(c);
    dumpIndent();
    out << "OutputComponent";
    if (c->getRule())
        out << " rule=" << address(c->getRule());
    // The parent is printed but not visited. A node component visits its output, so following the
    // link back would recurse without end.
    if (c->getParent())
        out << " parent=" << address(c->getParent());
    out << std::endl;
}

void DumpRuleVisitor::visitSetOpComponent(SetOpComponent* c)
{
    out << address(c);
    dumpIndent();
    out << "SetOpComponent" << std::endl;
}

void DumpRuleVisitor::visitStringComponent(StringComponent* c)
{
    out << address(c);
    dumpIndent();
    out << "StringComponent";
    if (c->getNegatePattern())
        out << " negate";
    if (c->getPattern())
        out << " pattern=" << address(c->getPattern());
    writeProperty(out, c->getProperty());
    out << std::endl;
}

void DumpRuleVisitor::visitLogicComponent(LogicComponent* c)
{
    out << address(c);
    dumpIndent();
    out << "LogicComponent";
    int number = 1;
    // Each header ends the current line, so the first one completes the class name's line and
    // later ones start a line with a space and no address. The queries are visited at the
    // unchanged depth.
    for (auto q = c->getFirstCondition(); q != c->getLastCondition(); ++q) {
        out << " condition " << number++ << ":" << std::endl;
        (*q)->visit(this);
    }
}

void DumpRuleVisitor::visitQuery(Query* q)
{
    out << address(q);
    dumpIndent();
    out << "Query";
    // Only the property is named; the component the query tests is not visited.
    writeProperty(out, q->getProperties());
    out << std::endl;
}
