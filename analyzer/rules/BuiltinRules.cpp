// The built-in rules of the analysis run, one entry per rule of the rule list (RuleTable.h), in the order
// they walk a checked file (the order of their class numbers).
#include "BuiltinRules.h"

#include <type_traits>

#include "Node.h"
#include "RegExpList.h"
#include "Rule03Visitor.h"
#include "Rule05Visitor.h"
#include "Rule06Visitor.h"
#include "Rule07Visitor.h"
#include "Rule11Visitor.h"
#include "Rule13Visitor.h"
#include "Rule16Visitor.h"
#include "Rule18Visitor.h"
#include "Rule19Visitor.h"
#include "Rule20Visitor.h"
#include "Rule21Visitor.h"
#include "Rule22Visitor.h"
#include "Rule23Visitor.h"
#include "Rule24Visitor.h"
#include "Rule25Visitor.h"
#include "Rule26Visitor.h"
#include "Rule31Visitor.h"
#include "Rule34Visitor.h"
#include "Rule41Visitor.h"
#include "Rule53Visitor.h"
#include "Rule54Visitor.h"
#include "Rule60Visitor.h"
#include "Rule63Visitor.h"
#include "Rule65Visitor.h"
#include "Rule68Visitor.h"
#include "Rule69Visitor.h"
#include "Rule70Visitor.h"
#include "Rule72Visitor.h"
#include "Rule73Visitor.h"
#include "Rule75Visitor.h"
#include "Rule76Visitor.h"
#include "Rule78Visitor.h"
#include "Rule81Visitor.h"
#include "Rule85Visitor.h"
#include "Rule86Visitor.h"
#include "Rule96Visitor.h"
#include "Rule97Visitor.h"
#include "RuleTable.h"

namespace {

// A rule visitor class as a registry rule, holding the visitor itself: its item and its walk are the
// visitor's. The naming rules take the naming pattern lists as well.
template <class Visitor> class RuleOfVisitor final : public VisitorRule {
public:
    explicit RuleOfVisitor(const RuleContext& c) : visitor_(makeVisitor(c)) { }
    std::string itemName() const override { return visitor_.itemName(); }
    void walk(Node* top) override { top->visit(visitor_); }
    const RuleVisitor& visitor() const override { return visitor_; }

private:
    static Visitor makeVisitor(const RuleContext& c)
    {
        if constexpr (std::is_constructible_v<Visitor, const std::string&, JavaMessageStrategy&, const SuppressList&,
                                              bool, const RegExpList&>)
            return Visitor(c.file, c.violations, c.suppressions, c.toQuell, c.namingPatterns);
        else
            return Visitor(c.file, c.violations, c.suppressions, c.toQuell);
    }

    Visitor visitor_;
};

template <class Visitor> std::unique_ptr<BuiltinRule> makeRule(const RuleContext& c)
{
    return std::make_unique<RuleOfVisitor<Visitor>>(c);
}

}  // namespace

const std::vector<BuiltinRuleEntry>& builtinRules()
{
    // One entry per rule of the list, named as its row of the rule table names it.
#define BM_RULE_ENTRY(number) {ruleRow(RuleId::Rule##number).className, &makeRule<Rule##number##Visitor>},
    static const std::vector<BuiltinRuleEntry> table = {BM_BUILTIN_RULES(BM_RULE_ENTRY)};
#undef BM_RULE_ENTRY
    return table;
}
