// Rule21Visitor: the local-variable naming rule; its English and Japanese texts.
#include "Rule21Visitor.h"

#include "DeclNode.h"
#include "RuleTable.h"

namespace {
// "the "
const char Rule21ErrorMessage1[] = "\x8e\x9f\x82\xcc ";
// "local variable name '"
const char Rule21ErrorMessage2[] = "\x83\x8d\x81\x5b\x83\x4a\x83\x8b\x95\xcf\x90\x94\x82\xcc\x96\xbc\x91\x4f '";
// "' does not match the regular expression '"
const char Rule21ErrorMessage3[] =
    "' \x82\xcd\x8e\x9f\x82\xcc\x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xc5\x8c\x9f\x8d\xf5\x82\xc5\x82\xab\x82\xc8\x82\xa2"
    "\x8f\xea\x8d\x87\x82\xaa\x82\xa0\x82\xe9 '";
const char Rule21ErrorMessage4[] = "'";

const NamingRule::ReportTexts English = {"Name of ", "local variable '", NamingRule::EnglishTail, "'"};
const NamingRule::ReportTexts Japanese = {Rule21ErrorMessage1, Rule21ErrorMessage2, Rule21ErrorMessage3,
                                          Rule21ErrorMessage4};

}  // namespace

Rule21Visitor::Rule21Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell, const RegExpList& patterns)
    : CollectingNamingRule(std::move(fileName), strategy, suppressions, toQuell, patterns, 3, true)
{
    takeRow(RuleId::Rule21);
}

Rule21Visitor::~Rule21Visitor() = default;

void Rule21Visitor::visitVarDecl(VarDecl* variable)
{
    if (!toplevelFlag)
        collect(variable);
}

void Rule21Visitor::visitLocalClass(LocalClass* cls)
{
    // Counts the second walks of this rule in progress, for every object of the class.
    static int recur = 0;
    collectCheckAndWalk(cls, recur, English, Japanese);
}
