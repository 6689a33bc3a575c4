// Rule24Visitor: the exception-class naming rule; its English and Japanese texts.
#include "Rule24Visitor.h"

#include <cstring>

#include "Identifier.h"
#include "RuleNames.h"
#include "RuleTable.h"

namespace {
// "Name of exception class '"
const char Rule24ErrorMessage1[] = "\x8e\x9f\x82\xcc\x97\xe1\x8a\x4f\x83\x4e\x83\x89\x83\x58\x82\xcc\x96\xbc\x91\x4f '";
// "' does not match the regular expression '"
const char Rule24ErrorMessage2[] =
    "' \x82\xcd\x8e\x9f\x82\xcc\x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xc5\x8c\x9f\x8d\xf5\x82\xc5\x82\xab\x82\xc8\x82\xa2"
    "\x8f\xea\x8d\x87\x82\xaa\x82\xa0\x82\xe9 '";
const char Rule24ErrorMessage3[] = "'";

// The opening holds the kind; the rule keeps no modifier word.
const NamingRule::ReportTexts English = {"Name of exception class '", "", NamingRule::EnglishTail, "'"};
const NamingRule::ReportTexts Japanese = {Rule24ErrorMessage1, "", Rule24ErrorMessage2, Rule24ErrorMessage3};

}  // namespace

Rule24Visitor::Rule24Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell, const RegExpList& patterns)
    : NamingRule(std::move(fileName), strategy, suppressions, toQuell, patterns, 6, false)
{
    takeRow(RuleId::Rule24);
}

Rule24Visitor::~Rule24Visitor() = default;

void Rule24Visitor::visitLocalClass(LocalClass* cls)
{
    // Counts the member walks of this rule in progress, for every object of the class.
    static int recur = 0;
    setSourceInfo(cls->getSourceInfo());
    // An anonymous class has no name to check; its members are walked all the same.
    exceptionClass = !isAnonymousClass(cls) && isException(cls);
    // With no modifier word every exception class is checked. The class goes on no stack.
    if (exceptionClass) {
        const Identifier* id = cls->getId();
        checkName(declaredName(id), cls->getModifiers(), English, Japanese);
    }
    walkMembers(cls, recur);
}
