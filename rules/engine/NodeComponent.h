// The node component, a rule's pattern: a node of these kinds, passing these filters, with these conditions;
// and NodeCheck, the chain of host filters that narrows one node kind.
#pragma once

#include "RuleComponent.h"

class NodeCheck {
public:
    NodeCheck(bool (*filter)(void* node), NodeCheck* next) : filter(filter), next(next) { }
    // True at the first filter, from this link on, that accepts the node.
    bool matches(void* node) const;
    NodeCheck* getNext() const { return next; }

private:
    bool (*filter)(void* node);
    NodeCheck* next;
};

class NodeComponent : public ParentComponent {
public:
    explicit NodeComponent(const TessRule* rule) : ParentComponent(rule) { }
    ~NodeComponent() override;

    RuleComponentType getType() const override { return NodeComponentType; }
    void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in) override;
    void visit(RuleComponentVisitor& v) override;
    EnforcerClient* createClient(ClientCreator* creator, Property* property) override;
    // Pseudo-properties first, then the name in every kind of the mask, lowest kind first.
    Property* lookupProperty(const char* name, PropertyComponent* asker) override;
    bool propertyFits(const Property* p) const override;
    const char* rejectionText() const override { return "NodeComponent"; }

    // The node-kind mask, one flag per kind of the host; null when the component names no node word.
    const bool* getTypes() const { return types; }
    // One filter chain per node kind; null when no word had a filter. Entries may be null.
    NodeCheck* const* getChecks() const { return checks; }
    bool isIndirect() const { return indirect; }
    int getNTypes() const { return nTypes; }
    // A child test (a condition or an output) is run, per node kind of the mask, with the property of its
    // name that the kind has: true when every such property suits the child's client.
    bool everyKindFits(const PropertyComponent* child) const;
    // The node component whose nodes a holder's children are given: the holder itself, or the nearest
    // non-logic ancestor of a logic component; null when that is not a node component.
    static NodeComponent* scopeOf(PropertyComponent* holder);

private:
    void readNodeWords(DataInput& in);
    void bindOwnProperty(const char* name, DataInput& in);
    bool addKind(int kind, bool (*filter)(void*));  // false for a kind outside the host's range

    NodeCheck** checks = nullptr;  // owned, with their chains
    bool indirect = false;
    bool* types = nullptr;  // owned
    int nTypes = 0;         // length of types and checks
};
