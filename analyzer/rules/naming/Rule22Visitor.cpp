// Rule22Visitor: the interface-name rule of the naming family; its English and Japanese texts.
#include "Rule22Visitor.h"

#include "Identifier.h"
#include "RuleNames.h"
#include "RuleTable.h"

namespace {
// "the "
const char Rule22ErrorMessage1[] = "\x8e\x9f\x82\xcc ";
// ""interface" name '"
const char Rule22ErrorMessage2[] = "\"interface\"\x96\xbc '";
// "'does not match the regular expression '"
const char Rule22ErrorMessage3[] =
    "'\x82\xcd\x8e\x9f\x82\xcc\x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xc5\x8c\x9f\x8d\xb8\x82\xc5\x82\xab\x82\xc8\x82\xa2"
    "\x8f\xea\x8d\x87\x82\xe0\x82\xa0\x82\xe9 '";
const char Rule22ErrorMessage4[] = "'";

const NamingRule::ReportTexts English = {"Name of ", "\"interface\" '", NamingRule::EnglishTail, "'"};
// The second text ends with an opening quote and the third starts with the closing one, so the
// interface name fits between them; the pattern is quoted the same way by the third and fourth.
const NamingRule::ReportTexts Japanese = {Rule22ErrorMessage1, Rule22ErrorMessage2, Rule22ErrorMessage3,
                                          Rule22ErrorMessage4};

}  // namespace

// The final true goes with the optional modifier word; Rule24Visitor, which keeps none, passes
// false.
Rule22Visitor::Rule22Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell, const RegExpList& patterns)
    : NamingRule(std::move(fileName), strategy, suppressions, toQuell, patterns, 4, true)
{
    takeRow(RuleId::Rule22);
}

Rule22Visitor::~Rule22Visitor() = default;

void Rule22Visitor::visitLocalInterface(LocalInterface* iface)
{
    setSourceInfo(iface->getSourceInfo());
    const Identifier* id = iface->getId();
    // Nothing is pushed on the class stack here, unlike in Rule18Visitor, so the interface does
    // not add its own name to it.
    checkName(declaredName(id), iface->getModifiers(), English, Japanese);
    // Must stay paired with decrementDecls, also when the member list is null; an early return
    // between them would leave the count raised.
    incrementDecls();
    if (NodeList* members = iface->getFields())
        members->visit(*this);
    decrementDecls();
}
