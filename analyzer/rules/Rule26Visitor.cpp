// Rule26Visitor: the naming rule of static methods; its English and Japanese texts.
#include "Rule26Visitor.h"

#include "AbstractInterface.h"
#include "DeclNode.h"
#include "JavaModifiers.h"
#include "NamingPattern.h"
#include "NodeList.h"
#include "WideText.h"

namespace {
// "Enforce name format of static methods"
const char DescriptionRule26[] =
    "\x83\x58\x83\x5e\x83\x65\x83\x42\x83\x4e\x83\x81\x83\x5c\x83\x62\x83\x68\x82\xcc\x96\xc1\x81\x58\x8b\x4b\x91\xa5"
    "\x82\xc9\x8f\x5d\x82\xa4\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "the "
const char Rule26ErrorMessage1[] = "\x8e\x9f\x82\xcc";
// "\"static\" method name '"
const char Rule26ErrorMessage2[] = "\"static\" \x83\x81\x83\x5c\x83\x62\x83\x68method\x96\xbc\x91\x4f\x82\xcd '";
// "()' does not match the regular expression '"
const char Rule26ErrorMessage3[] =
    "()' \x8e\x9f\x82\xcc\x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xc5\x8c\x9f\x8d\xf5\x82\xc5\x82\xab\x82\xc8\x82\xa2\x8f"
    "\xea\x8d\x87\x82\xaa\x82\xa0\x82\xe9 '";
const char Rule26ErrorMessage4[] = "'";
}  // namespace

Rule26Visitor::Rule26Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell, const RegExpList& patterns)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell), expression("", nullptr)
{
    // An absent entry leaves the expression empty, which makes check() return before building a
    // text.
    takeNamingPattern(patterns, 8, expression, &modifierWord);
    descriptionText = Locale_Ja == 10 ? DescriptionRule26 : "Enforce name format of static methods";
    itemId = "26";
    severity("V");
}

Rule26Visitor::~Rule26Visitor() = default;

// Static methods are picked out by the loop in visitLocalClass; stopping at fields means that a
// class inside a field initialiser, and its static methods, are not reached this way.
void Rule26Visitor::visitFieldDecl(FieldDecl*) {}

// Moves the position to the method before deciding, then reports only a name that the modifier
// word selects and the expression does not match.
void Rule26Visitor::check(const std::string& name, const JavaModifiers& modifiers, const SourceInfo& position)
{
    setSourceInfo(position);
    if (expression.expr().empty() || !matchModifier(modifierWord, modifiers) || expression.match(name, false))
        return;
    // The name is shown with parentheses. For the name "Run", the word "public" and the expression
    // "^[a-z]", the English text is: Name of public "static" method 'Run()' does not match user
    // specified regular expression '^[a-z]'.
    std::string text;
    if (Locale_Ja == 10)
        text = Rule26ErrorMessage1 + namingWordAndBlank(modifierWord) + Rule26ErrorMessage2 + name +
               Rule26ErrorMessage3 + expression.expr() + Rule26ErrorMessage4;
    else
        text = "Name of " + namingWordAndBlank(modifierWord) + "\"static\" method '" + name +
               "()' does not match user specified regular expression '" + expression.expr() + "'";
    warning(text);
}

void Rule26Visitor::visitLocalClass(LocalClass* cls)
{
    // Counts the member walks of this rule in progress, for every object of the class.
    static int recur = 0;
    // The class name stays pushed through both the checks and the member walk, so nested classes
    // push theirs on top; the pop at the end must stay paired with it.
    pushClassName(cls);
    for (NodeList* cell = cls->getFields(); cell != nullptr; cell = cell->getNext()) {
        Node* member = cell->getValue();
        if (member == nullptr || member->getCode() != NodeCode::NamedFunctionDecl)
            continue;
        // Valid only because other member kinds, and empty cells, were skipped just above.
        auto* declaration = static_cast<NamedFunctionDecl*>(member);
        JavaModifiers modifiers = declaration->getModifiers();
        if (modifiers.hasModifier(JavaModifiers::STATIC))
            check(wcsToString(declaration->getName()), modifiers, declaration->getSourceInfo());
    }
    // Limits recursion through nested classes: with the counter at 0 to 10 the walk goes ahead, so
    // eleven can be open at once. At the next level the class's own static methods are still
    // checked, but its members are not walked.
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
