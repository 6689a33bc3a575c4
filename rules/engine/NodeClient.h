// Clients that carry the shape of a rule: the property / output / conditions chain, node clients that test
// a node's kind, filters and conditions, clients that follow a node property or enumerate its nodes, and
// the logic client that combines conditions. A rule's clients belong to its client creator and share their
// children (a set client is held by every client that feeds it), so no client destroys another.
#pragma once

#include <vector>

#include "EnforcerClient.h"

class LogicComponent;
class NodeComponent;
class ParentComponent;
class ParentPropertyComponent;
class PropertyComponent;
class NodeCheck;

// The host's sequence of nodes. The receiver owns it and destroys it after use.
class Enumeration {
public:
    virtual ~Enumeration() = default;
    virtual bool hasMoreElements() = 0;
    virtual void* nextElement() = 0;
    virtual const char* getName() { return "Enumeration"; }
};

class EmptyEnumeration : public Enumeration {
public:
    bool hasMoreElements() override { return false; }
    void* nextElement() override { return nullptr; }
};

class PropertyClient : public BasicClient {
public:
    PropertyClient(PropertyComponent* component, ClientCreator* creator);
    bool acceptIgnoringTriggers(void* node) override;
    void traverseVisitor(ClientVisitor* visitor) override;
    EnforcerClient* getSetClient() const { return setClient; }

protected:
    EnforcerClient* setClient;
};

class ParentPropertyClient : public PropertyClient {
public:
    ParentPropertyClient(ParentPropertyComponent* component, ClientCreator* creator);
    bool acceptIgnoringTriggers(void* node) override;
    void traverseVisitor(ClientVisitor* visitor) override;
    EnforcerClient* getOutputClient() const { return outputClient; }

protected:
    EnforcerClient* outputClient;
};

class ParentClient : public ParentPropertyClient {
public:
    ParentClient(ParentComponent* component, ClientCreator* creator);
    bool acceptIgnoringTriggers(void* node) override;
    void traverseVisitor(ClientVisitor* visitor) override;

protected:
    EnforcerClient* conditionsClient;
};

class NodeClient : public ParentClient {
public:
    NodeClient(NodeComponent* component, ClientCreator* creator);

    virtual void* getNode(void* x) { return x; }
    // The test of a node already known to have one of the component's kinds.
    virtual bool accept2(void* node);
    virtual bool isIndirect() { return false; }

    void acceptVisitor(ClientVisitor* visitor) override;
    bool acceptIgnoringTriggers(void* x) override;
    void print() override { }
    // The full node test, kind mask included, without triggers.
    bool directAcceptIgnoringTriggers(void* x);
    const bool* getAccepts() const { return accepts; }

protected:
    bool hasKind(int kind) const { return kind >= 0 && kind < kindCount; }

    const bool* accepts;       // the component's kind mask, shared
    NodeCheck* const* checks;  // the component's filter chains per kind, shared
    int kindCount;             // length of both
};

class PtrNodeClient : public NodeClient {
public:
    PtrNodeClient(NodeComponent* component, ClientCreator* creator, void* (*accessor)(void*));
    void* getNode(void* x) override;

private:
    void* (*accessor)(void*);
};

class IndirectNodeClient : public NodeClient {
public:
    IndirectNodeClient(NodeComponent* component, ClientCreator* creator);
    virtual Enumeration* getElements(void* x) = 0;
    bool acceptIgnoringTriggers(void* x) override;
    bool isIndirect() override { return indirect; }

protected:
    bool indirect;
};

class PtrIndirectNodeClient : public IndirectNodeClient {
public:
    PtrIndirectNodeClient(NodeComponent* component, ClientCreator* creator, Enumeration* (*accessor)(void*));
    Enumeration* getElements(void* x) override;

private:
    Enumeration* (*accessor)(void*);
};

class LogicClient : public ParentPropertyClient {
public:
    LogicClient(LogicComponent* component, ClientCreator* creator);
    bool acceptIgnoringTriggers(void* node) override;
    void acceptVisitor(ClientVisitor* visitor) override;
    void traverseVisitor(ClientVisitor* visitor) override;
    bool allAccept(void* node);
    bool anyAccept(void* node);

private:
    std::vector<EnforcerClient*> conditions;
    int logicOp;
};
