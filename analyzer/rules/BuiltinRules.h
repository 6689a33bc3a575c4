// The table of the built-in rules that the analysis run applies, in order, to every checked file.
// A rule joins the run as one entry of this table; the run loop itself never names a rule.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Node;
class JavaMessageStrategy;
class SuppressList;
class RegExpList;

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

using BuiltinRuleFactory = std::unique_ptr<BuiltinRule> (*)(const RuleContext& context);

struct BuiltinRuleEntry {
    const char* className;
    BuiltinRuleFactory make;
};

// The built-in rules in the order the run applies them.
const std::vector<BuiltinRuleEntry>& builtinRules();

// Adapters that turn a rule visitor class into a table entry: makeRule<Rule03Visitor> for the rules
// built from (file, channel, suppressions, toQuell), makeNamingRule<Rule18Visitor> for the naming rules
// that also take the pattern lists. Instantiated only where the rule classes and Node are complete.
template <class Visitor, class TreeNode = Node> class VisitorRule final : public BuiltinRule {
public:
    template <class... Args> explicit VisitorRule(Args&&... args) : visitor_(std::forward<Args>(args)...) { }
    std::string itemName() const override { return visitor_.itemName(); }
    // TreeNode is Node itself (the cast is then the identity); tests stand in their own node class.
    void walk(Node* top) override { reinterpret_cast<TreeNode*>(top)->visit(visitor_); }

private:
    Visitor visitor_;
};

template <class Visitor, class TreeNode = Node> std::unique_ptr<BuiltinRule> makeRule(const RuleContext& c)
{
    return std::make_unique<VisitorRule<Visitor, TreeNode>>(c.file, c.violations, c.suppressions, c.toQuell);
}

template <class Visitor, class TreeNode = Node> std::unique_ptr<BuiltinRule> makeNamingRule(const RuleContext& c)
{
    return std::make_unique<VisitorRule<Visitor, TreeNode>>(c.file, c.violations, c.suppressions, c.toQuell,
                                                            c.namingPatterns);
}
