// Rule23Visitor: the parameter naming rule; its English and Japanese texts.
#include "Rule23Visitor.h"

#include "DeclNode.h"
#include "RuleTable.h"

namespace {
// "the" (no blank)
const char Rule23ErrorMessage1[] = "\x8e\x9f\x82\xcc";
// "parameter '"
const char Rule23ErrorMessage2[] = "\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e\x82\xcd '";
// "' does not match the regular expression '"
const char Rule23ErrorMessage3[] =
    "' \x82\xcc\x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xc5\x8c\x9f\x8d\xf5\x82\xc5\x82\xab\x82\xc8\x82\xa2\x8f\xea\x8d\x87"
    "\x82\xaa\x82\xa0\x82\xe9 '";
const char Rule23ErrorMessage4[] = "'";

const NamingRule::ReportTexts English = {"Name of ", "parameter '", NamingRule::EnglishTail, "'"};
const NamingRule::ReportTexts Japanese = {Rule23ErrorMessage1, Rule23ErrorMessage2, Rule23ErrorMessage3,
                                          Rule23ErrorMessage4};

}  // namespace

Rule23Visitor::Rule23Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell, const RegExpList& patterns)
    : CollectingNamingRule(std::move(fileName), strategy, suppressions, toQuell, patterns, 5, true)
{
    takeRow(RuleId::Rule23);
}

Rule23Visitor::~Rule23Visitor() = default;

void Rule23Visitor::visitParmDecl(ParmDecl* parameter)
{
    // Parameters of methods read from class files have no names.
    if (parameter->getId() != nullptr)
        collect(parameter);
}

void Rule23Visitor::visitNamedFunctionDecl(NamedFunctionDecl* method)
{
    if (inMethod)
        return;
    inMethod = true;
    if (NodeList* parameters = method->getArgs())
        parameters->visit(*this);
    inMethod = false;
}

void Rule23Visitor::visitLocalClass(LocalClass* cls)
{
    // Counts the second walks of this rule in progress, for every object of the class.
    static int recur = 0;
    if (inMethod)
        return;
    collectCheckAndWalk(cls, recur, English, Japanese);
}
