// The shared part of the naming rules: reading the pattern, checking one name, composing the report.
#include "NamingRule.h"

#include "RegExpList.h"

namespace {

void ignoreCompileError(const char*) { }

// The expression of a list that the option reader did not compile: one that does not compile leaves
// the rule off.
RegExp compileOrOff(const std::string& text)
{
    RegExp program(text, ignoreCompileError);
    return program ? program : RegExp("", nullptr);
}

}  // namespace

NamingRule::NamingRule(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                       bool toQuell, const RegExpList& patterns, int index, bool keepsWord)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell), expression("", nullptr)
{
    const std::vector<std::string>& entry = patterns[index];
    if (!entry.empty()) {
        const RegExp* compiled = patterns.expression(index);
        expression = compiled != nullptr ? *compiled : compileOrOff(entry[0]);
    }
    if (keepsWord && entry.size() >= 2)
        modifierWord = entry[1];
}

NamingRule::~NamingRule() = default;

void NamingRule::visitFieldDecl(FieldDecl*) { }

void NamingRule::checkName(const std::string& name, const JavaModifiers& modifiers, const ReportTexts& english,
                           const ReportTexts& japanese)
{
    if (expression.expr().empty() || !matchModifier(modifierWord, modifiers) || expression.match(name, false))
        return;
    const ReportTexts& texts = inJapanese() ? japanese : english;
    std::string text = texts.opening;
    if (!modifierWord.empty())
        text += modifierWord + " ";
    text += texts.kind;
    text += name;
    text += texts.tail;
    text += expression.expr();
    text += texts.close;
    warning(text);
}

void NamingRule::walkMembers(AbstractInterface* cls, int& recur)
{
    if (recur > 10)
        return;
    ++recur;
    incrementDecls();
    if (NodeList* members = cls->getFields())
        members->visit(*this);
    decrementDecls();
    --recur;
}
