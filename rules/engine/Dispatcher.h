// Dispatchers: small clients that pick a condition's client by the node's kind, so that each kind is
// tested with its own property record.
#pragma once

#include <vector>

#include "EnforcerClient.h"

class PropertyComponent;

class DefaultDispatcher : public EnforcerClient {
public:
    DefaultDispatcher();
    void add(int kind, Property* property, ClientCreator* creator, RuleComponent* condition);
    // True for a node whose kind has no client.
    bool accept(void* node) override;
    void acceptVisitor(ClientVisitor* visitor) override;
    bool isEmpty() const;

private:
    std::vector<EnforcerClient*> clients;  // one per kind, not owned
};

class SimpleDispatcher : public EnforcerClient {
public:
    void add(Property* property, ClientCreator* creator, PropertyComponent* condition);
    bool accept(void* node) override;
    void acceptVisitor(ClientVisitor* visitor) override;

private:
    EnforcerClient* client = nullptr;
};
