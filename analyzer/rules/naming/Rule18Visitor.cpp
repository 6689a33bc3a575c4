// Rule18Visitor: the class-name rule of the naming family; its English and Japanese texts.
#include "Rule18Visitor.h"

#include "Identifier.h"
#include "RuleNames.h"
#include "RuleTable.h"

namespace {
// "class '"
const char Rule18ErrorMessage1[] = "\x83\x4e\x83\x89\x83\x58 '";
// "' does not match the regular expression '"
const char Rule18ErrorMessage2[] =
    "' \x82\xcd\x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xc5\x82\xcc\x8e\x9f\x82\xcc\x8c\x9f\x8d\xf5\x82\xc5\x83\x7d\x83\x62"
    "\x83\x60\x82\xb5\x82\xc8\x82\xa2\x8f\xea\x8d\x87\x82\xaa\x82\xa0\x82\xe9 '";
const char Rule18ErrorMessage3[] = "'";

const NamingRule::ReportTexts English = {"Name of ", "class '", NamingRule::EnglishTail, "'"};
// The Japanese report keeps the English opening.
const NamingRule::ReportTexts Japanese = {"Name of ", Rule18ErrorMessage1, Rule18ErrorMessage2, Rule18ErrorMessage3};
}  // namespace

Rule18Visitor::Rule18Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell, const RegExpList& patterns)
    : NamingRule(std::move(fileName), strategy, suppressions, toQuell, patterns, 0, true)
{
    takeRow(RuleId::Rule18);
}

Rule18Visitor::~Rule18Visitor() = default;

void Rule18Visitor::visitLocalClass(LocalClass* cls)
{
    // Counts the member walks of this rule in progress, for every object of the class.
    static int recur = 0;
    if (isAnonymousClass(cls))
        return;
    const Identifier* id = cls->getId();
    setSourceInfo(cls->getSourceInfo());
    pushClassName(cls);
    checkName(declaredName(id), cls->getModifiers(), English, Japanese);
    walkMembers(cls, recur);
    popClassName();
}
