// Rule20Visitor: the naming rule of instance methods; its English and Japanese texts.
#include "Rule20Visitor.h"

#include "DeclNode.h"
#include "RuleTable.h"

namespace {
// "the "
const char Rule20ErrorMessage1[] = "\x8e\x9f\x82\xcc ";
// "method name '"
const char Rule20ErrorMessage2[] = "\x83\x81\x83\x5c\x83\x62\x83\x68\x96\xbc '";
// "' does not match the regular expression '"
const char Rule20ErrorMessage3[] =
    "' \x82\xcd\x8e\x9f\x82\xcc\x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xc5\x8c\x9f\x8d\xb8\x82\xc5\x82\xab\x82\xc8\x82"
    "\xa2\x8f\xea\x8d\x87\x82\xe0\x82\xa0\x82\xe9 '";
const char Rule20ErrorMessage4[] = "'";

const NamingRule::ReportTexts English = {"Name of ", "non-\"static\" method '", NamingRule::EnglishTail, "'"};
const NamingRule::ReportTexts Japanese = {Rule20ErrorMessage1, Rule20ErrorMessage2, Rule20ErrorMessage3,
                                          Rule20ErrorMessage4};

bool selected(const JavaModifiers& modifiers) { return !modifiers.hasModifier(JavaModifiers::STATIC); }

}  // namespace

Rule20Visitor::Rule20Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell, const RegExpList& patterns)
    : NamingRule(std::move(fileName), strategy, suppressions, toQuell, patterns, 2, true)
{
    takeRow(RuleId::Rule20);
}

Rule20Visitor::~Rule20Visitor() = default;

void Rule20Visitor::visitLocalClass(LocalClass* cls)
{
    // Counts the member walks of this rule in progress, for every object of the class.
    static int recur = 0;
    checkMembersAndWalk<NamedFunctionDecl>(cls, NodeCode::NamedFunctionDecl, selected, recur, English, Japanese);
}
