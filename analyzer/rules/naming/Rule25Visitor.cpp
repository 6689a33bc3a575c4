// Rule25Visitor: the naming rule of static fields that are not final; its English and Japanese texts.
#include "Rule25Visitor.h"

#include "DeclNode.h"
#include "RuleTable.h"

namespace {
// "the" (no blank)
const char Rule25ErrorMessage1[] = "\x8e\x9f\x82\xcc";
// "\"static\" field name '"
const char Rule25ErrorMessage2[] = "\"static\" \x83\x74\x83\x42\x81\x5b\x83\x8b\x83\x68\x82\xcc\x96\xbc\x91\x4f '";
// "' does not match the regular expression '"
const char Rule25ErrorMessage3[] =
    "' \x82\xcd\x8e\x9f\x82\xcc\x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xc5\x8c\x9f\x8d\xf5\x82\xc5\x82\xab\x82\xc8\x82"
    "\xa2\x8f\xea\x8d\x87\x82\xaa\x82\xa0\x82\xe9 '";
const char Rule25ErrorMessage4[] = "'";

const NamingRule::ReportTexts English = {"Name of ", "(\"static\" field '", NamingRule::EnglishTail, "'"};
const NamingRule::ReportTexts Japanese = {Rule25ErrorMessage1, Rule25ErrorMessage2, Rule25ErrorMessage3,
                                          Rule25ErrorMessage4};

bool selected(const JavaModifiers& modifiers)
{
    return modifiers.hasModifier(JavaModifiers::STATIC) && !modifiers.hasModifier(JavaModifiers::FINAL);
}

}  // namespace

Rule25Visitor::Rule25Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell, const RegExpList& patterns)
    : NamingRule(std::move(fileName), strategy, suppressions, toQuell, patterns, 7, true)
{
    takeRow(RuleId::Rule25);
}

Rule25Visitor::~Rule25Visitor() = default;

void Rule25Visitor::visitLocalClass(LocalClass* cls)
{
    // Counts the member walks of this rule in progress, for every object of the class.
    static int recur = 0;
    checkMembersAndWalk<FieldDecl>(cls, NodeCode::FieldDecl, selected, recur, English, Japanese);
}
