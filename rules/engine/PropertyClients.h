// Clients at the leaves of a rule: each tests one node property through the host's accessor (boolean,
// choice, number with an expression, text against a pattern), plus the number assertion and code clients.
#pragma once

#include <string>
#include <vector>

#include "NodeClient.h"

class BooleanComponent;
class ChoiceComponent;
class Expr;
class NumberComponent;
class RegExp;
class StringComponent;
class Variable;

class BooleanClient : public PropertyClient {
public:
    BooleanClient(BooleanComponent* component, ClientCreator* creator);
    virtual bool getValue(void* node) = 0;
    bool acceptIgnoringTriggers(void* node) override;
    void acceptVisitor(ClientVisitor* visitor) override;

protected:
    bool expected;
};

class PtrBooleanClient : public BooleanClient {
public:
    PtrBooleanClient(BooleanComponent* component, ClientCreator* creator, bool (*accessor)(void*));
    bool getValue(void* node) override;

private:
    bool (*accessor)(void*);
};

class ChoiceClient : public PropertyClient {
public:
    ChoiceClient(ChoiceComponent* component, ClientCreator* creator);
    virtual bool matches(void* node) = 0;
    bool acceptIgnoringTriggers(void* node) override;
    void acceptVisitor(ClientVisitor* visitor) override;

protected:
    ChoiceComponent* component;
};

class PtrChoiceClient : public ChoiceClient {
public:
    PtrChoiceClient(ChoiceComponent* component, ClientCreator* creator, bool (*accessor)(ChoiceComponent*, void*));
    bool matches(void* node) override;

private:
    bool (*accessor)(ChoiceComponent*, void*);
};

class NumberClient : public PropertyClient {
public:
    NumberClient(NumberComponent* component, ClientCreator* creator);
    virtual double getValue(void* node, bool& valid) = 0;
    bool acceptIgnoringTriggers(void* node) override;
    void acceptVisitor(ClientVisitor* visitor) override;

    // Sets "$$" to value and every other variable to its set reference.
    void resolveVariables(double value);
    double resolveSetReference(const char* name);
    // True when the expression names a set (any variable but "$$"): its value follows what sets hold.
    bool readsSets() const;

protected:
    Expr* expr;                        // the component's
    std::vector<Variable*> variables;  // collected once, in pre-order
};

class PtrNumberClient : public NumberClient {
public:
    PtrNumberClient(NumberComponent* component, ClientCreator* creator, double (*accessor)(void*, bool&));
    double getValue(void* node, bool& valid) override;

private:
    double (*accessor)(void*, bool&);
};

// An expression tested without a node property.
class NumberAssertClient : public NumberClient {
public:
    NumberAssertClient(NumberComponent* component, ClientCreator* creator);
    double getValue(void*, bool& valid) override;
    bool acceptIgnoringTriggers(void* node) override;
};

class StringClient : public PropertyClient {
public:
    StringClient(StringComponent* component, ClientCreator* creator);
    virtual const char* getString(void* node) = 0;
    bool acceptIgnoringTriggers(void* node) override;
    void acceptVisitor(ClientVisitor* visitor) override;

protected:
    bool negate;
    bool ignoreCase;
    RegExp* pattern;  // the component's
    StringComponent* component;
};

class PtrStringClient : public StringClient {
public:
    PtrStringClient(StringComponent* component, ClientCreator* creator, const char* (*accessor)(void*));
    const char* getString(void* node) override;

private:
    const char* (*accessor)(void*);
};

class WideStringClient : public BasicClient {
public:
    WideStringClient(StringComponent* component, ClientCreator* creator);
    virtual const wchar_t* getString(void* node) = 0;
    bool acceptIgnoringTriggers(void* node) override;
    void acceptVisitor(ClientVisitor* visitor) override;

protected:
    bool negate;
    RegExp* pattern;
};

class PtrWideStringClient : public WideStringClient {
public:
    PtrWideStringClient(StringComponent* component, ClientCreator* creator, const wchar_t* (*accessor)(void*));
    const wchar_t* getString(void* node) override;

private:
    const wchar_t* (*accessor)(void*);
};

// The client class of code components; no component makes one.
class CodeClient : public BasicClient {
public:
    CodeClient(RuleComponent* component, ClientCreator* creator) : BasicClient(component, creator) { }
    bool acceptIgnoringTriggers(void*) override { return false; }
    void acceptVisitor(ClientVisitor* visitor) override;
};
