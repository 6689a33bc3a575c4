// The leaves of a rule: boolean, choice, number and text tests of one node property, the number assertion,
// the output component holding a rule's message template, and the code component (a type only).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "PatternMatch.h"
#include "RuleComponent.h"

class Expr;

class BooleanComponent : public PropertyComponent {
public:
    explicit BooleanComponent(const TessRule* rule) : PropertyComponent(rule) { }

    RuleComponentType getType() const override { return BooleanComponentType; }
    void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in) override;
    void visit(RuleComponentVisitor& v) override;
    EnforcerClient* createClient(ClientCreator* creator, Property* property) override;
    bool propertyFits(const Property* p) const override;
    const char* rejectionText() const override { return "BooleanComponent"; }

    bool getValue() const { return value; }

private:
    bool value = false;
};

class ChoiceComponent : public PropertyComponent {
public:
    explicit ChoiceComponent(const TessRule* rule) : PropertyComponent(rule) { }

    RuleComponentType getType() const override { return ChoiceComponentType; }
    void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in) override;
    void visit(RuleComponentVisitor& v) override;
    EnforcerClient* createClient(ClientCreator* creator, Property* property) override;
    bool propertyFits(const Property* p) const override;
    const char* rejectionText() const override { return "ChoiceComponent"; }

    int getNValues() const { return static_cast<int>(values.size()); }
    const std::vector<std::string>& getValues() const { return values; }
    // Whether word equals one of the (lower-cased) words exactly.
    bool contains(const char* word) const;

private:
    std::vector<std::string> values;
};

class NumberComponent : public PropertyComponent {
public:
    explicit NumberComponent(const TessRule* rule);
    ~NumberComponent() override;

    RuleComponentType getType() const override { return NumberComponentType; }
    void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in) override;
    void visit(RuleComponentVisitor& v) override;
    EnforcerClient* createClient(ClientCreator* creator, Property* property) override;
    bool propertyFits(const Property* p) const override;
    const char* rejectionText() const override { return "NumberComponent"; }

    virtual Expr* getExpr() const { return expr; }

private:
    Expr* expr;  // owned; an empty expression until read
};

class NumberAssertComponent : public NumberComponent {
public:
    using NumberComponent::NumberComponent;

    RuleComponentType getType() const override { return NumberAssertComponentType; }
    EnforcerClient* createClient(ClientCreator* creator, Property* property) override;
    bool propertyFits(const Property* p) const override { return true; }
};

class StringComponent : public PropertyComponent {
public:
    explicit StringComponent(const TessRule* rule) : PropertyComponent(rule) { }
    ~StringComponent() override;

    RuleComponentType getType() const override { return StringComponentType; }
    void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in) override;
    void visit(RuleComponentVisitor& v) override;
    EnforcerClient* createClient(ClientCreator* creator, Property* property) override;
    bool propertyFits(const Property* p) const override;
    const char* rejectionText() const override { return "StringComponent"; }

    // An empty text leaves no pattern. Otherwise the text is compiled as written and lower-cased, once;
    // false (and no pattern) when either form does not compile.
    bool setPattern(const char* text);
    RegExp* getPattern() const { return pattern; }
    // The lower-cased program, which matches a lower-cased subject when the component ignores case.
    RegExp* getLowerPattern() const { return lowerPattern; }
    bool getNegatePattern() const { return negate; }
    bool getIgnoreCase() const { return ignoreCase; }
    // Whether the pattern matches somewhere in text, ignoring case when the component says so; the
    // negation is the caller's. False without a pattern.
    bool matches(const char* text) const;

private:
    void dropPattern();

    bool negate = false;
    bool ignoreCase = false;
    RegExp* pattern = nullptr;       // owned
    RegExp* lowerPattern = nullptr;  // owned
};

class OutputComponent : public RuleComponent {
public:
    explicit OutputComponent(const TessRule* rule) : RuleComponent(rule) { }

    RuleComponentType getType() const override { return OutputComponentType; }
    void readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in) override;
    void visit(RuleComponentVisitor& v) override;
    EnforcerClient* createClient(ClientCreator* creator, Property* property) override;

    // The message template; null until read.
    const char* getBody() const { return body ? body->c_str() : nullptr; }

private:
    std::optional<std::string> body;
};

class CodeComponent : public RuleComponent {
public:
    explicit CodeComponent(const TessRule* rule) : RuleComponent(rule) { }

    RuleComponentType getType() const override { return CodeComponentType; }
    EnforcerClient* createClient(ClientCreator* creator, Property* property) override;
};
