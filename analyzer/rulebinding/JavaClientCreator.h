// The Java binding's clients: node-property clients that can search a child's whole subtree, output
// clients that post violations through the enforcer, and the violation message itself.
#pragma once

#include <string>

#include "EnforcerClient.h"
#include "JavaMessage.h"
#include "NodeClient.h"
#include "OutputClient.h"

class JavaRuleEnforcer;
class JavaTessRule;

// Made once per rule by the engine; keeps the enforcer (not owned).
class JavaClientCreator : public ClientCreator {
public:
    explicit JavaClientCreator(JavaRuleEnforcer* enforcer);
    IndirectNodeClient* create(Enumeration* (*accessor)(void*), NodeComponent* component) override;
    OutputClient* createOutputClient(OutputComponent* component) override;

private:
    JavaRuleEnforcer* javaEnforcer;
};

// A node property: with the all-elements flag, a subtree search counts the accepted nodes of the child's
// subtree; without it, the child itself decides.
// A component whose evaluation has no effect (no output, set, collector or set-reading number below
// it) answers the same for a node while the driver stays on one node, unless an accessor read a context
// stack on the way: such answers are kept (JavaRuleEnforcer::keptSearch), so nested searches do not
// search again what an enclosing search's earlier nodes already searched.
class JavaIndirectNodeClient : public IndirectNodeClient {
public:
    using IndirectNodeClient::IndirectNodeClient;
    bool acceptIgnoringTriggers(void* node) override;

private:
    bool withoutEffects();
    int effectFree = -1;  // unknown until first asked; then 0 or 1
};

class JavaPtrIndirectNodeClient : public JavaIndirectNodeClient {
public:
    JavaPtrIndirectNodeClient(Enumeration* (*accessor)(void*), NodeComponent* component, ClientCreator* creator);
    Enumeration* getElements(void* node) override;

private:
    Enumeration* (*accessor)(void*);
};

class JavaOutputClient : public OutputClient {
public:
    JavaOutputClient(JavaRuleEnforcer* enforcer, OutputComponent* component, ClientCreator* creator);
    void report(const char* text) override;

private:
    JavaRuleEnforcer* enforcer;
};

// One user-rule violation. File, line and class are those of the enforcer's current node when the
// message is made (which is when it is posted), so a message kept by the channel keeps its position.
class RuleTesselMessage : public JavaMessage {
public:
    RuleTesselMessage(JavaRuleEnforcer* enforcer, JavaTessRule* rule, std::string text);
    static Message create(JavaRuleEnforcer* enforcer, JavaTessRule* rule, std::string text);

    bool lookup(std::string key, std::string& value) const override;
    void enumerate(std::vector<std::string>& keys) const override;
    std::string name() const override { return "RuleTesselMessage"; }

private:
    bool headerValue(const char* name, std::string& value) const;

    JavaRuleEnforcer* enforcer;
    JavaTessRule* rule;
    std::string file;
    int line;
    std::string className;
};
