// Rule96Visitor: modifiers written out on interfaces and their members although the language implies
// them. Only interfaces at the top level of a file and the interfaces nested in those are examined.
// Holds the rule's English texts and its Japanese (Shift-JIS) tables.
#include "Rule96Visitor.h"

#include "AbstractInterface.h"
#include "Identifier.h"
#include "JavaModifiers.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// "Unnecessary \"abstract\" modifier in \"interface\" declaration: "
const char Rule96ErrorMessage1[] =
    "\x8e\x9f\x82\xcc \"interface\"\x92\xe8\x8b`\x82\xcd\x95s\x95K\x97v\x82\xc9\x92\x8a\x8f\xdb\x93I\x82\xc5\x82\xa0"
    "\x82\xe9: ";
// The pieces of the method and field texts hold the English words.
const char Rule96ErrorMessage2[] = "Unnecessary ";
// Each quoted modifier ends with its own blank, so any combination of them can be joined without
// separators.
const char Rule96ErrorMessage3[] = "\"public\" ";
const char Rule96ErrorMessage4[] = "\"abstract\" ";
const char Rule96ErrorMessage5[] = "in method declaration: '";
// Closes the quote that Rule96ErrorMessage5 opens, so the two must be used as a pair around the
// method name.
const char Rule96ErrorMessage6[] = "()'";
const char Rule96ErrorMessage7[] = "\"static\" ";
const char Rule96ErrorMessage8[] = "\"final\" ";
const char Rule96ErrorMessage9[] = "in field declaration: ";

}  // namespace

Rule96Visitor::Rule96Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule96);
}

// The empty body stops the walk at a class. The method and field visitors below rely on this: they
// do not test whether their declaration belongs to an interface.
void Rule96Visitor::visitLocalClass(LocalClass*) { }

// Member interfaces come back here through the member walk, so an interface is reported before its
// members, at any depth.
void Rule96Visitor::visitLocalInterface(LocalInterface* node)
{
    // Pushed before the first report, so that the interface's own report names it as the class
    // too.
    pushClassName(node);
    if (node->hasModifier(JavaModifiers::ABSTRACT)) {
        setSourceInfo(node->getSourceInfo());
        const Identifier* id = node->getId();
        const std::string name = id != nullptr ? wcsToString(id->getName()) : std::string();
        // The parentheses around the choice are needed: + binds tighter than ?:, so without them
        // the Japanese text would lose the name.
        warning(
            (inJapanese() ? Rule96ErrorMessage1 : "Unnecessary \"abstract\" modifier in \"interface\" declaration: ") +
            name);
    }
    // An interface without members may have no list to walk.
    if (NodeList* members = node->getFields())
        members->visit(*this);
    popClassName();
}

void Rule96Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    const JavaModifiers modifiers = node->getModifiers();
    const bool isPublic = modifiers.hasModifier(JavaModifiers::PUBLIC);
    const bool isAbstract = modifiers.hasModifier(JavaModifiers::ABSTRACT);
    // Past this point at least one modifier word follows the opening. A method gets one report for
    // both words: "public abstract void run()" gives: Unnecessary "public" "abstract" in method
    // declaration: 'run()'.
    if (!isPublic && !isAbstract)
        return;
    setSourceInfo(node->getSourceInfo());
    std::string text = inJapanese() ? Rule96ErrorMessage2 : "Unnecessary ";
    if (isPublic)
        text += inJapanese() ? Rule96ErrorMessage3 : "\"public\" ";
    if (isAbstract)
        text += inJapanese() ? Rule96ErrorMessage4 : "\"abstract\" ";
    text += inJapanese() ? Rule96ErrorMessage5 : "in method declaration: '";
    text += wcsToString(node->getName());
    text += inJapanese() ? Rule96ErrorMessage6 : "()'";
    warning(text);
}

void Rule96Visitor::visitFieldDecl(FieldDecl* node)
{
    const JavaModifiers modifiers = node->getModifiers();
    const bool isPublic = modifiers.hasModifier(JavaModifiers::PUBLIC);
    const bool isStatic = modifiers.hasModifier(JavaModifiers::STATIC);
    const bool isFinal = modifiers.hasModifier(JavaModifiers::FINAL);
    // One written modifier is enough for a report, and only those present are listed: "static
    // final int MAX" gives: Unnecessary "static" "final" in field declaration: MAX.
    if (!isPublic && !isStatic && !isFinal)
        return;
    setSourceInfo(node->getSourceInfo());
    std::string text = inJapanese() ? Rule96ErrorMessage2 : "Unnecessary ";
    if (isPublic)
        text += inJapanese() ? Rule96ErrorMessage3 : "\"public\" ";
    if (isStatic)
        text += inJapanese() ? Rule96ErrorMessage7 : "\"static\" ";
    if (isFinal)
        text += inJapanese() ? Rule96ErrorMessage8 : "\"final\" ";
    // Unlike the method text, this piece opens no quote, so the name ends the report bare.
    text += inJapanese() ? Rule96ErrorMessage9 : "in field declaration: ";
    text += wcsToString(node->getName());
    warning(text);
}
