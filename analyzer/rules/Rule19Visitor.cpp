// Rule19Visitor: the naming rule of instance fields; its English and Japanese texts.
#include "Rule19Visitor.h"

#include "AbstractInterface.h"
#include "DeclNode.h"
#include "JavaModifiers.h"
#include "NamingPattern.h"
#include "NodeList.h"
#include "WideText.h"

namespace {
// "Enforce name format of fields"
const char DescriptionRule19[] =
    "\x83\x74\x83\x42\x81\x5b\x83\x8b\x83\x68\x82\xcc\x95\x57\x8f\x80\x93\x49\x96\xc1\x81\x58\x8b\x4b\x91\xa5\x82\xc9"
    "\x8f\x5d\x82\xa4\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "the "
const char Rule19ErrorMessage1[] = "\x8e\x9f\x82\xcc ";
// "instance field name '"
const char Rule19ErrorMessage2[] =
    "\x83\x43\x83\x93\x83\x58\x83\x5e\x83\x93\x83\x58\x83\x74\x83\x42\x81\x5b\x83\x8b\x83\x68\x82\xcc\x96\xbc\x91\x4f"
    " '";
// "' does not match the regular expression '"
const char Rule19ErrorMessage3[] =
    "' \x82\xcd\x8e\x9f\x82\xcc\x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xc5\x8c\x9f\x8d\xf5\x82\xc5\x82\xab\x82\xc8\x82"
    "\xa2\x8f\xea\x8d\x87\x82\xaa\x82\xa0\x82\xe9 '";
const char Rule19ErrorMessage4[] = "'";
}  // namespace

// The expression starts out empty and stays so when the pattern list holds no entry for this rule;
// check() then reports nothing.
Rule19Visitor::Rule19Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell, const RegExpList& patterns)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell), expression("", nullptr)
{
    takeNamingPattern(patterns, 1, expression, &modifierWord);
    descriptionText = Locale_Ja == 10 ? DescriptionRule19 : "Enforce name format of fields";
    itemId = "19";
    severity("V");
}

Rule19Visitor::~Rule19Visitor() = default;

// The fields are checked by the loop in visitLocalClass, so this override only ends the member
// walk at a field; a class written inside an initialiser is not reached through it.
void Rule19Visitor::visitFieldDecl(FieldDecl*) {}

void Rule19Visitor::check(const std::string& name, const JavaModifiers& modifiers, const SourceInfo& position)
{
    setSourceInfo(position);
    // An empty expression turns the check off, and a matching name is accepted. The position has
    // moved to the field by now, whether or not a warning follows.
    if (expression.expr().empty() || !matchModifier(modifierWord, modifiers) || expression.match(name, false))
        return;
    // With the word "private", the name "Foo" and the expression "^m_", the English text is: Name
    // of private non-"static" field 'Foo' does not match user specified regular expression '^m_'.
    std::string text;
    if (Locale_Ja == 10)
        text = Rule19ErrorMessage1 + namingWordAndBlank(modifierWord) + Rule19ErrorMessage2 + name +
               Rule19ErrorMessage3 + expression.expr() + Rule19ErrorMessage4;
    else
        text = "Name of " + namingWordAndBlank(modifierWord) + "non-\"static\" field '" + name + NamingTail +
               expression.expr() + "'";
    warning(text);
}

void Rule19Visitor::visitLocalClass(LocalClass* cls)
{
    // Counts the member walks of this rule in progress, for every object of the class.
    static int recur = 0;
    pushClassName(cls);
    // The class's own fields are checked before its members are walked, so their warnings precede
    // those of nested classes.
    for (NodeList* cell = cls->getFields(); cell != nullptr; cell = cell->getNext()) {
        Node* member = cell->getValue();
        if (member == nullptr || member->getCode() != NodeCode::FieldDecl)
            continue;
        // The code test above is what makes this downcast valid.
        auto* declaration = static_cast<FieldDecl*>(member);
        JavaModifiers modifiers = declaration->getModifiers();
        if (!modifiers.hasModifier(JavaModifiers::STATIC))
            check(wcsToString(declaration->getName()), modifiers, declaration->getSourceInfo());
    }
    // The test passes for 0 to 10, so at most eleven member walks nest. A class at the twelfth
    // level still has its own fields checked, but classes inside it are not reached.
    if (recur <= 10) {
        ++recur;
        incrementDecls();
        if (NodeList* members = cls->getFields())
            members->visit(*this);
        decrementDecls();
        --recur;
    }
    popClassName();
}
