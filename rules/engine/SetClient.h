// Set clients: the collectors that gather nodes, numbers or texts while a scope is evaluated and judge the
// gathered set afterwards, the set operations that combine two labelled sets, and the count test of a set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "NodeClient.h"
#include "PropertyClients.h"

class CollectorComponent;
class SetComponent;
class SetOpComponent;

// Element kinds of a set, in the component type codes: nodes, numbers, texts.
enum SetElementType { kSetOfNodes = 5, kSetOfNumbers = 6, kSetOfStrings = 10 };

// The elements of a set in first-insertion order (so texts that list a set are the same from run to run),
// with an index for the duplicate test. Numbers and texts are copies owned by the set; nodes are the
// host's pointers.
class SetElements {
public:
    using const_iterator = std::vector<void*>::const_iterator;

    SetElements() = default;
    SetElements(const SetElements&) = delete;
    SetElements& operator=(const SetElements&) = delete;
    SetElements(SetElements&& other) noexcept = default;
    SetElements& operator=(SetElements&& other) noexcept = default;

    // element: a node, a double* or a std::string* as type says; numbers and texts are copied.
    void add(void* element, int type);
    bool containsNumber(double value) const;
    bool containsString(const std::string& text) const;
    // Does the set hold an element equal to element (same pointer, equal number, equal text)?
    bool containsEqual(void* element, int type) const;
    // Frees the copies (of the given type) and empties the set.
    void clear(int type);

    const_iterator begin() const { return order.begin(); }
    const_iterator end() const { return order.end(); }
    size_t size() const { return order.size(); }
    bool empty() const { return order.empty(); }

private:
    static uint64_t numberKey(double value);

    std::vector<void*> order;
    std::unordered_set<const void*> nodes;
    std::unordered_set<uint64_t> numbers;
    std::unordered_set<std::string_view> strings;
};

class SetClient : public ParentClient {
public:
    SetClient(SetComponent* component, ClientCreator* creator);
    ~SetClient() override;

    virtual bool setAccept();
    bool acceptIgnoringTriggers(void* element) override;
    void acceptVisitor(ClientVisitor* visitor) override;
    void traverseVisitor(ClientVisitor* visitor) override;

    void reset();
    void add(void* element, SetElements& into, int type);
    bool contains(double value) const;
    bool contains(double value, const SetElements& in) const;
    bool contains(const std::string& text) const;
    bool contains(const std::string& text, const SetElements& in) const;
    bool equals(void* a, void* b) const;
    static Property* lookupProperty(const char* name);
    // The accessor of the count property: the set client's element count.
    static double getValue(void* set, bool& valid);
    int getCount() const { return static_cast<int>(hits.size()); }
    const std::string& getLabel() const { return label; }
    void* getReferringNode() const;
    void setReferringNode(void* node) { referringNode = node; }
    const SetElements& getHits() const { return hits; }
    SetElements::const_iterator getHitsBegin() const { return hits.begin(); }
    SetElements::const_iterator getHitsEnd() const { return hits.end(); }
    int getRuleComponentType() const { return elementType; }
    EnforcerClient* createClient(const char* name, PropertyComponent* component, ClientCreator* creator);

protected:
    void replaceHits(SetElements& fresh);

    SetElements hits;
    std::string label;
    void* referringNode = nullptr;
    OutputClient* setOutputClient = nullptr;
    int elementType;
};

class CollectorClient : public SetClient {
public:
    CollectorClient(CollectorComponent* component, ClientCreator* creator);
};

class SetOpClient : public SetClient {
public:
    SetOpClient(SetOpComponent* component, ClientCreator* creator);
    bool setAccept() override;
    void initializeOperand(EnforcerClient* root);
    void subtract(const SetElements& a, const SetElements& b, SetElements& into);
    SetClient* getOperand() const { return operand; }

private:
    SetClient* operand = nullptr;
    std::string operandLabel;
    int setOpType;
};

// The number test of a set's count; the node it is given is the set client itself. It reads only the set
// of the component that holds its number test: anything else it is handed has no count (not valid).
class SetCountClient : public NumberClient {
public:
    SetCountClient(NumberComponent* component, ClientCreator* creator);
    double getValue(void* set, bool& valid) override;

private:
    RuleComponent* holder;  // the collector or set operation whose client is the set
};
