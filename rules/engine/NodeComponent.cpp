// Node components: reading the node words into the node-kind mask and filter chains, binding the
// property a nested node is reached through, and finding property names in the kinds of the mask.
#include "NodeComponent.h"

#include <string>

#include "DataInput.h"
#include "PatternMatch.h"
#include "RuleComponentVisitor.h"
#include "RuleEnforcer.h"

// Turns the node words of a rule pattern into a mask of node kinds and, per kind, a chain of
// filters of which one must accept the node. Both arrays are indexed by kind and nTypes long. The
// words must be read before the conditions, because names in nested components are resolved
// through lookupProperty, which searches the mask. The stream version decides the order of the
// other parts.
bool NodeCheck::matches(void* node) const
{
    for (const NodeCheck* c = this; c; c = c->next)
        if (c->filter(node))
            return true;
    return false;
}

NodeComponent::~NodeComponent()
{
    if (checks) {
        for (int k = 0; k < nTypes; k++) {
            for (NodeCheck* c = checks[k]; c;) {
                NodeCheck* next = c->getNext();
                delete c;
                c = next;
            }
        }
    }
    delete[] checks;
    delete[] types;
}

void NodeComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    // Set before the switch because version 8 calls bindOwnProperty, which needs parent, before
    // the base class has read anything.
    this->rule = rule;
    this->parent = parent;
    const bool logicParent = parent && parent->getType() == LogicComponentType;
    int version = in.readVersion();
    switch (version) {
    case 5:
    case 6: {
        ParentComponent::readExternal(rule, parent, in);
        // Version 5 carries no flag, so indirect stays false.
        if (version == 6)
            indirect = in.readBoolean();
        adoptSetComponent(readOptional(rule, this, in, Slot::SetMember));
        std::string name = in.readLowerUTF();
        if (!name.empty() && parent)
            bindOwnProperty(name.c_str(), in);
        readNodeWords(in);
        readConditions(rule, in);
        break;
    }
    case 7: {
        ParentComponent::readExternal(rule, parent, in);
        indirect = in.readBoolean();
        std::string name = in.readLowerUTF();
        // From version 7 on, the name is bound only under a logic component. Under another parent
        // it is still read, to keep the stream in step, and then dropped.
        if (!name.empty() && logicParent)
            bindOwnProperty(name.c_str(), in);
        readNodeWords(in);
        readConditions(rule, in);
        break;
    }
    case 8: {
        indirect = in.readBoolean();
        std::string name = in.readLowerUTF();
        if (!name.empty() && logicParent)
            bindOwnProperty(name.c_str(), in);
        // The base part comes last in this version, so the mask is already filled when it is read.
        readNodeWords(in);
        ParentComponent::readExternal(rule, parent, in);
        break;
    }
    case 4:
        ParentComponent::readExternal(rule, parent, in);
        in.reject("NodeComponent");
        break;
    default: in.reject("NodeComponent"); break;
    }
}

void NodeComponent::bindOwnProperty(const char* name, DataInput& in)
{
    auto* holder = dynamic_cast<ParentPropertyComponent*>(parent);
    property = holder ? holder->lookupProperty(name, this) : nullptr;
    if (!property)
        in.reject("NodeComponent");
}

void NodeComponent::readNodeWords(DataInput& in)
{
    int32_t count = in.readInt();
    if (!in.countFits(count, 2)) {
        in.reject("NodeComponent");
        return;
    }
    // Without words the mask stays null instead of all false; NodeClient's direct test then
    // accepts only a missing node.
    if (count <= 0)
        return;
    RuleEnforcer* enforcer = RuleEnforcer::getTheEnforcer();
    nTypes = enforcer ? enforcer->getNTypes() : 0;
    if (nTypes < 0)
        nTypes = 0;
    types = new bool[static_cast<size_t>(nTypes)]();
    for (; count > 0; count--) {
        std::string word = in.readLowerUTF();
        const NodeLookup* row = enforcer ? enforcer->lookup(word.c_str()) : nullptr;
        if (!row) {
            in.reject("NodeComponent");
            // Goes on after an unknown word, so the remaining words are still consumed.
            continue;
        }
        bool kindsFit = true;
        if (row->code >= 0) {
            kindsFit = addKind(row->code, row->filter);
        } else if (row->codes) {
            // A negative entry ends the list. addKind stands before the && so that it runs for
            // each kind even after a failure: with nTypes 10, the list 3, 99, 5, -1 sets kinds 3
            // and 5 and leaves kindsFit false.
            for (const int* k = row->codes; *k >= 0; k++)
                kindsFit = addKind(*k, row->filter) && kindsFit;
        } else {
            kindsFit = false;
        }
        if (!kindsFit)
            in.reject("NodeComponent");
    }
}

bool NodeComponent::addKind(int kind, bool (*filter)(void*))
{
    // A host table naming a kind outside 0..n-1 cannot be honoured; the rule is dropped.
    if (kind < 0 || kind >= nTypes)
        return false;
    types[kind] = true;
    // A word without a filter leaves the chain as it is, so "publicmethod" beside "method" still
    // matches public methods only. Two filtered words for one kind form a chain of two, and either
    // may accept.
    if (filter) {
        if (!checks)
            checks = new NodeCheck*[static_cast<size_t>(nTypes)]();
        checks[kind] = new NodeCheck(filter, checks[kind]);
    }
    return true;
}

Property* NodeComponent::lookupProperty(const char* name, PropertyComponent* asker)
{
    if (Property* pseudo = ParentPropertyComponent::lookupProperty(name, asker))
        return pseudo;
    RuleEnforcer* enforcer = RuleEnforcer::getTheEnforcer();
    if (types && enforcer) {
        // The record returned is that of the lowest kind having the name; other kinds may hold
        // different ones, which everyKindFits compares.
        for (int k = 0; k < nTypes; k++)
            if (types[k])
                if (Property* p = enforcer->lookupProperty(k, name))
                    return p;
    }
    _lookupFailures++;
    Firewall::hit("NodeComponent", 240, "lookupProperty", "NodeComponent::lookupProperty(\"%s\")", name);
    return nullptr;
}

bool NodeComponent::everyKindFits(const PropertyComponent* child) const
{
    const Property* own = child->getProperty();
    RuleEnforcer* enforcer = RuleEnforcer::getTheEnforcer();
    // With no property bound, a pseudo-property or no mask, there are no records per kind to
    // compare.
    if (!own || own->kind == PseudoKind || !types || !enforcer)
        return true;
    for (int k = 0; k < nTypes; k++) {
        if (!types[k])
            continue;
        const Property* p = enforcer->lookupProperty(k, own->name);
        // A kind that lacks the property does not count against the child.
        if (p && !child->propertyFits(p))
            return false;
    }
    return true;
}

NodeComponent* NodeComponent::scopeOf(PropertyComponent* holder)
{
    PropertyComponent* at = holder;
    if (at && at->getType() == LogicComponentType)
        at = at->getNonLogicParent();
    return at && at->getType() == NodeComponentType ? static_cast<NodeComponent*>(at) : nullptr;
}

bool NodeComponent::propertyFits(const Property* p) const
{
    return (p->kind == NodeKind || p->kind == NodesKind) && p->accessor;
}

void NodeComponent::visit(RuleComponentVisitor& v) { v.visitNodeComponent(this); }
