// Rule22Visitor: the interface-name rule of the naming family; its English and Japanese texts.
#include "Rule22Visitor.h"

#include "AbstractInterface.h"
#include "Identifier.h"
#include "JavaModifiers.h"
#include "NamingPattern.h"
#include "NodeList.h"
#include "WideText.h"

namespace {
// "Enforce name format of "interface"" (with one more quote at the end)
const char DescriptionRule22[] =
    "\"interface\"\x82\xcc\x95\x57\x8f\x80\x93\x49\x96\xc1\x81\x58\x8b\x4b\x91\xa5\x82\xc9\x8f\x5d\x82\xa4\x82\xd7\x82"
    "\xab\x82\xc5\x82\xa0\x82\xe9\"";
// "the "
const char Rule22ErrorMessage1[] = "\x8e\x9f\x82\xcc ";
// ""interface" name '"
const char Rule22ErrorMessage2[] = "\"interface\"\x96\xbc '";
// "'does not match the regular expression '"
const char Rule22ErrorMessage3[] =
    "'\x82\xcd\x8e\x9f\x82\xcc\x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xc5\x8c\x9f\x8d\xb8\x82\xc5\x82\xab\x82\xc8\x82\xa2"
    "\x8f\xea\x8d\x87\x82\xe0\x82\xa0\x82\xe9 '";
const char Rule22ErrorMessage4[] = "'";
}  // namespace

Rule22Visitor::Rule22Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell, const RegExpList& patterns)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell), expression("", nullptr)
{
    // Without an entry at this index the expression stays empty, and visitLocalInterface goes
    // straight on to the members.
    takeNamingPattern(patterns, 4, expression, &modifierWord);
    descriptionText = Locale_Ja == 10 ? DescriptionRule22 : "Enforce name format of \"interface\"";
    itemId = "22";
    severity("V");
}

Rule22Visitor::~Rule22Visitor() = default;

// Ends the walk at a field, so a type declared within its initialiser is not reached through it.
void Rule22Visitor::visitFieldDecl(FieldDecl*) {}

// Checks the interface itself first and its members afterwards, so an outer interface is reported
// before the ones nested in it.
void Rule22Visitor::visitLocalInterface(LocalInterface* iface)
{
    setSourceInfo(iface->getSourceInfo());
    const Identifier* id = iface->getId();
    // An interface without an identifier hands a null name to the conversion instead of
    // dereferencing the missing identifier.
    std::string name = wcsToString(id == nullptr ? nullptr : id->getName());
    // All three conditions must hold for a report: an expression was given, the modifiers fit the
    // word, and the name does not match.
    if (!expression.expr().empty() && matchModifier(modifierWord, iface->getModifiers()) &&
        !expression.match(name, false)) {
        // For the name "shape", the expression "^I" and no modifier word, the English text is:
        // Name of "interface" 'shape' does not match user specified regular expression '^I'.
        std::string text;
        if (Locale_Ja == 10)
            text = Rule22ErrorMessage1 + namingWordAndBlank(modifierWord) + Rule22ErrorMessage2 + name +
                   Rule22ErrorMessage3 + expression.expr() + Rule22ErrorMessage4;
        else
            text = "Name of " + namingWordAndBlank(modifierWord) + "\"interface\" '" + name + NamingTail +
                   expression.expr() + "'";
        warning(text);
    }
    // The members are walked whether or not the name was reported, and no nesting limit applies
    // here.
    incrementDecls();
    if (NodeList* members = iface->getFields())
        members->visit(*this);
    decrementDecls();
}
