// Violation text: the output client expands a rule's message template for a node or a whole set and hands
// the text to the host; set references (COUNT(a), LIST(a), ...) are found and replaced by the resolver.
#pragma once

#include <string>
#include <vector>

#include "EnforcerClient.h"

class OutputComponent;
class SetClient;
class TessRule;

class OutputClient : public BasicClient {
public:
    OutputClient(OutputComponent* component, ClientCreator* creator);

    // The host's: receives the finished text ("" when the expansion is empty).
    virtual void report(const char* text) = 0;

    bool acceptIgnoringTriggers(void* node) override;
    void acceptVisitor(ClientVisitor* visitor) override;
    void initialize(RuleEnforcer* enforcer, OutputComponent* component);
    // One report for a whole set, its referring node standing for the node.
    bool acceptSet(SetClient* set);

    TessRule* getRule() const { return rule; }
    void* getNode() const { return node; }
    const char* getMessage() const { return message; }

protected:
    TessRule* rule = nullptr;
    const char* message = nullptr;  // the component's template
    void* node = nullptr;
};

// The expansion of a template for a context: a node, or a set client when contextIsSet.
std::string process(void* context, const char* message, ClientCreator* creator, bool contextIsSet);
// One property reference ("name" or "a.b.c") for a context.
std::string resolve(void* context, const char* name, bool contextIsSet);
// A number as message texts show it: whole numbers in the 32-bit range as integers, others with "%f"
// less the trailing zeros after the point (one digit kept).
std::string formatNumber(double value);

// Finds the set references WORD(c) of a text and hands each to action.
class SetReferenceReader {
public:
    explicit SetReferenceReader(std::string text) : expression(std::move(text)) { }
    virtual int action(int position, int type, std::string label) = 0;
    virtual ~SetReferenceReader() = default;

    std::string resolve();
    std::string getExpression() const { return expression; }
    std::string getResolvedExpression() const { return resolved; }
    static const char* getTypeName(int type);

protected:
    std::string expression;
    std::string resolved;
};

// Replaces the set references of a text by what the rule's sets hold.
class SetReferenceResolver : public SetReferenceReader {
public:
    SetReferenceResolver(std::string text, ClientCreator* creator);
    int action(int position, int type, std::string label) override;

    SetClient* getCurrentSetClient(const std::string& label) const;
    std::string resolveList(SetClient* set) const;
    std::string resolveCount(SetClient* set) const;
    std::string resolveMin(SetClient* set) const;
    std::string resolveMax(SetClient* set) const;
    std::string resolveAverage(SetClient* set) const;
    std::string resolveMedian(SetClient* set) const;
    std::string extractString(void* element, int type) const;
    double extractNumber(void* element) const;

private:
    const std::vector<SetClient*>* setClients = nullptr;  // the creator's, which outlives the resolver
};
