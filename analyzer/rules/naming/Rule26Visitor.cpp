// Rule26Visitor: the naming rule of static methods; its English and Japanese texts.
#include "Rule26Visitor.h"

#include "DeclNode.h"
#include "RuleTable.h"

namespace {
// "the" (no blank)
const char Rule26ErrorMessage1[] = "\x8e\x9f\x82\xcc";
// "\"static\" method name '"
const char Rule26ErrorMessage2[] = "\"static\" \x83\x81\x83\x5c\x83\x62\x83\x68method\x96\xbc\x91\x4f\x82\xcd '";
// "()' does not match the regular expression '"
const char Rule26ErrorMessage3[] =
    "()' \x8e\x9f\x82\xcc\x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xc5\x8c\x9f\x8d\xf5\x82\xc5\x82\xab\x82\xc8\x82\xa2\x8f"
    "\xea\x8d\x87\x82\xaa\x82\xa0\x82\xe9 '";
const char Rule26ErrorMessage4[] = "'";

const NamingRule::ReportTexts English = {"Name of ", "\"static\" method '",
                                         "()' does not match user specified regular expression '", "'"};
const NamingRule::ReportTexts Japanese = {Rule26ErrorMessage1, Rule26ErrorMessage2, Rule26ErrorMessage3,
                                          Rule26ErrorMessage4};

bool selected(const JavaModifiers& modifiers) { return modifiers.hasModifier(JavaModifiers::STATIC); }

}  // namespace

Rule26Visitor::Rule26Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell, const RegExpList& patterns)
    : NamingRule(std::move(fileName), strategy, suppressions, toQuell, patterns, 8, true)
{
    takeRow(RuleId::Rule26);
}

Rule26Visitor::~Rule26Visitor() = default;

void Rule26Visitor::visitLocalClass(LocalClass* cls)
{
    // Counts the member walks of this rule in progress, for every object of the class.
    static int recur = 0;
    checkMembersAndWalk<NamedFunctionDecl>(cls, NodeCode::NamedFunctionDecl, selected, recur, English, Japanese);
}
