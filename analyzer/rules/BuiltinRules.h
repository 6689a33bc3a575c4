// The table of the built-in rules that the analysis run applies, in order, to every checked file.
// A rule joins the run as one entry of this table; the run loop itself never names a rule.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Node;
class JavaMessageStrategy;
class SuppressList;
class RegExpList;
class RuleVisitor;

// What a rule is built from for one file. The references outlive the rule.
struct RuleContext {
    const std::string& file;
    JavaMessageStrategy& violations;
    const SuppressList& suppressions;
    bool toQuell;
    const RegExpList& namingPatterns;
};

// One built-in rule built for one file: it answers its item id and walks a tree once.
class BuiltinRule {
public:
    virtual ~BuiltinRule() = default;
    virtual std::string itemName() const = 0;
    virtual void walk(Node* top) = 0;
};

// A built-in rule that is a rule visitor (every rule of the registry): the visitor shows what an entry does
// not (its description and severity).
class VisitorRule : public BuiltinRule {
public:
    virtual const RuleVisitor& visitor() const = 0;
};

using BuiltinRuleFactory = std::unique_ptr<BuiltinRule> (*)(const RuleContext& context);

struct BuiltinRuleEntry {
    const char* className;  // the rule class, as its row of the rule table names it
    BuiltinRuleFactory make;
};

// The built-in rules in the order the run applies them.
const std::vector<BuiltinRuleEntry>& builtinRules();
