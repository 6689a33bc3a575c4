// Rule23Visitor: the parameter naming rule; its English and Japanese texts.
#include "Rule23Visitor.h"

#include "AbstractInterface.h"
#include "DeclNode.h"
#include "JavaModifiers.h"
#include "NamingPattern.h"
#include "NodeList.h"
#include "WideText.h"

namespace {
// "Enforce name format of method parameters"
const char DescriptionRule23[] =
    "\x95\x57\x8f\x80\x93\x49\x82\xc8\x83\x81\x83\x5c\x83\x62\x83\x68\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e\x82\xcc"
    "\x96\xc1\x81\x58\x8b\x4b\x91\xa5\x82\xc9\x8f\x5d\x82\xa4\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "the" (no blank)
const char Rule23ErrorMessage1[] = "\x8e\x9f\x82\xcc";
// "parameter '"
const char Rule23ErrorMessage2[] = "\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e\x82\xcd '";
// "' does not match the regular expression '"
const char Rule23ErrorMessage3[] =
    "' \x82\xcc\x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xc5\x8c\x9f\x8d\xf5\x82\xc5\x82\xab\x82\xc8\x82\xa2\x8f\xea\x8d\x87"
    "\x82\xaa\x82\xa0\x82\xe9 '";
const char Rule23ErrorMessage4[] = "'";
}  // namespace

bool Rule23Visitor::Compare::operator()(const ParmDecl* a, const ParmDecl* b) const
{
    return wcsToString(a->getName()) < wcsToString(b->getName());
}

Rule23Visitor::Rule23Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell, const RegExpList& patterns)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell), expression("", nullptr)
{
    takeNamingPattern(patterns, 5, expression, &modifierWord);
    descriptionText = Locale_Ja == 10 ? DescriptionRule23 : "Enforce name format of method parameters";
    itemId = "23";
    severity("V");
}

Rule23Visitor::~Rule23Visitor() = default;

void Rule23Visitor::visitFieldDecl(FieldDecl*) {}

void Rule23Visitor::visitParmDecl(ParmDecl* parameter)
{
    // Parameters of methods read from class files have no names.
    if (parameter->getId() != nullptr)
        collected.insert(parameter);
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
    // Met during an enclosing class's first walk: that class's second walk comes back to it.
    if (!toplevelFlag)
        return;
    collected.clear();
    toplevelFlag = false;
    pushClassName(cls);
    NodeList* members = cls->getFields();
    incrementDecls();
    if (members != nullptr)
        members->visit(*this);
    decrementDecls();

    for (ParmDecl* parameter : collected) {
        std::string name = wcsToString(parameter->getName());
        setSourceInfo(parameter->getSourceInfo());
        if (expression.expr().empty() || !matchModifier(modifierWord, parameter->getModifiers()) ||
            expression.match(name, false))
            continue;
        std::string text;
        if (Locale_Ja == 10)
            text = Rule23ErrorMessage1 + namingWordAndBlank(modifierWord) + Rule23ErrorMessage2 + name +
                   Rule23ErrorMessage3 + expression.expr() + Rule23ErrorMessage4;
        else
            text = "Name of " + namingWordAndBlank(modifierWord) + "parameter '" + name + NamingTail +
                   expression.expr() + "'";
        warning(text);
    }
    toplevelFlag = true;

    if (recur <= 10) {
        ++recur;
        incrementDecls();
        if (members != nullptr)
            members->visit(*this);
        decrementDecls();
        --recur;
    }
    popClassName();
}
