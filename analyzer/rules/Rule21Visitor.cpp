// Rule21Visitor: the local-variable naming rule; its English and Japanese texts.
#include "Rule21Visitor.h"

#include "AbstractInterface.h"
#include "DeclNode.h"
#include "JavaModifiers.h"
#include "NamingPattern.h"
#include "NodeList.h"
#include "WideText.h"

namespace {
// "Enforce name format of local variables"
const char DescriptionRule21[] =
    "\x83\x8d\x81\x5b\x83\x4a\x83\x8b\x95\xcf\x90\x94\x82\xcc\x8f\x80\x93\x49\x96\xc1\x81\x58\x8b\x4b\x91\xa5\x82\xc9"
    "\x8f\x5d\x82\xa4\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "the "
const char Rule21ErrorMessage1[] = "\x8e\x9f\x82\xcc ";
// "local variable name '"
const char Rule21ErrorMessage2[] = "\x83\x8d\x81\x5b\x83\x4a\x83\x8b\x95\xcf\x90\x94\x82\xcc\x96\xbc\x91\x4f '";
// "' does not match the regular expression '"
const char Rule21ErrorMessage3[] =
    "' \x82\xcd\x8e\x9f\x82\xcc\x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xc5\x8c\x9f\x8d\xf5\x82\xc5\x82\xab\x82\xc8\x82\xa2"
    "\x8f\xea\x8d\x87\x82\xaa\x82\xa0\x82\xe9 '";
const char Rule21ErrorMessage4[] = "'";
}  // namespace

// Names are compared by byte value, so "Total" sorts before "count". The set relies on this order,
// so a name must not change while its variable is held.
bool Rule21Visitor::Compare::operator()(const VarDecl* a, const VarDecl* b) const
{
    return wcsToString(a->getName()) < wcsToString(b->getName());
}

Rule21Visitor::Rule21Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell, const RegExpList& patterns)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell), expression("", nullptr)
{
    // When the list has no entry at this index the expression stays empty: variables are still
    // collected, but the loop in visitLocalClass skips each of them.
    takeNamingPattern(patterns, 3, expression, &modifierWord);
    descriptionText = Locale_Ja == 10 ? DescriptionRule21 : "Enforce name format of local variables";
    itemId = "21";
    severity("V");
}

Rule21Visitor::~Rule21Visitor() = default;

void Rule21Visitor::visitFieldDecl(FieldDecl*) {}

// The flag is true again during the second walk, so variables met there are ignored; they were
// already collected by the first.
void Rule21Visitor::visitVarDecl(VarDecl* variable)
{
    if (!toplevelFlag)
        collected.insert(variable);
}

void Rule21Visitor::visitLocalClass(LocalClass* cls)
{
    // Counts the second walks of this rule in progress, for every object of the class.
    static int recur = 0;
    // Met during an enclosing class's first walk: that class's second walk comes back to it.
    if (!toplevelFlag)
        return;
    // Nested classes reuse this one set. That works because they are handled in the second walk,
    // after the enclosing class has finished looping over its own entries.
    collected.clear();
    // Lowered before the walk so that visitVarDecl collects and a nested class returns at once,
    // which keeps its variables out of this class's set.
    toplevelFlag = false;
    pushClassName(cls);
    NodeList* members = cls->getFields();
    incrementDecls();
    if (members != nullptr)
        members->visit(*this);
    decrementDecls();

    // A name used in several methods is reported once at most, at the variable collected first,
    // since inserting an equal name leaves the set unchanged. Reports follow name order, not
    // source order.
    for (VarDecl* variable : collected) {
        std::string name = wcsToString(variable->getName());
        setSourceInfo(variable->getSourceInfo());
        if (expression.expr().empty() || !matchModifier(modifierWord, variable->getModifiers()) ||
            expression.match(name, false))
            continue;
        std::string text;
        if (Locale_Ja == 10)
            text = Rule21ErrorMessage1 + namingWordAndBlank(modifierWord) + Rule21ErrorMessage2 + name +
                   Rule21ErrorMessage3 + expression.expr() + Rule21ErrorMessage4;
        else
            text = "Name of " + namingWordAndBlank(modifierWord) + "local variable '" + name + NamingTail +
                   expression.expr() + "'";
        warning(text);
    }
    // Must be raised before the second walk; otherwise each nested class would return at the flag
    // test and never be checked.
    toplevelFlag = true;

    // Up to eleven second walks can nest (0 to 10). A class one level deeper still has its own
    // variables checked, but the classes inside it are skipped.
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
