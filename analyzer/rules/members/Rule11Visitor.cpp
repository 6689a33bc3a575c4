// Rule11Visitor: the first public or package member declared after a private or protected one. Method
// and constructor bodies and field initialisers are not looked into; initializer blocks keep the default
// walk. Holds the rule's English texts and its Japanese (Shift-JIS) tables.
#include "Rule11Visitor.h"

#include <cwchar>

#include "DeclarationRuleSupport.h"
#include "JavaModifiers.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// "field '", then the name, then "' declared after \"private\" or \"protected\" methods/fields"
const char Rule11ErrorMessage1[] = "\x83t\x83"
                                   "B\x81[\x83\x8b\x83h '";
const char Rule11ErrorMessage2[] =
    "' \x82\xcd \"private\" or \"protected\" \x83\x81\x83\\\x83"
    "b\x83h/\x83t\x83"
    "B\x81[\x83\x8b\x83h\x82\xcc"
    "\x8c\xe3\x82\xc9\x92\xe8\x8b`\x82\xb3\x82\xea\x82\xc8\x82\xaf\x82\xea\x82\xce\x82\xc8\x82\xe7\x82\xc8\x82\xa2";
// The method and constructor tables hold English text, without the blank before "method" and "constructor".
const char Rule11ErrorMessage3[] = "method '";
const char Rule11ErrorMessage4[] = "()' declared after \"private\" methods/fields";
const char Rule11ErrorMessage5[] = "constructor '";

bool hiddenAccess(const JavaModifiers& modifiers)
{
    return modifiers.hasModifier(JavaModifiers::PRIVATE) || modifiers.hasModifier(JavaModifiers::PROTECTED);
}

const char* accessWord(const JavaModifiers& modifiers)
{
    return modifiers.hasModifier(JavaModifiers::PUBLIC) ? "\"public\"" : "\"package\"";
}

bool isMain(const wchar_t* name) { return name != nullptr && std::wcscmp(name, L"main") == 0; }

}  // namespace

int Rule11Visitor::openClasses_ = 0;

Rule11Visitor::Rule11Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule11);
}

// The flags belong to the class being walked: a nested class starts afresh and the enclosing class
// resumes with its own flags afterwards.
void Rule11Visitor::visitLocalClass(LocalClass* node)
{
    NestingLevel level(openClasses_);
    if (!level.taken())
        return;
    const bool savedPrivate = encounteredPrivate_;
    const bool savedPrivateConstructor = encounteredPrivateConstructor_;
    const bool savedStop = stopNow_;
    encounteredPrivate_ = false;
    encounteredPrivateConstructor_ = false;
    stopNow_ = false;
    ++activeClasses_;
    pushClassName(node);
    walkMembers(*this, node);
    popClassName();
    if (--activeClasses_ > 0) {
        encounteredPrivate_ = savedPrivate;
        encounteredPrivateConstructor_ = savedPrivateConstructor;
        stopNow_ = savedStop;
    }
}

void Rule11Visitor::visitLocalInterface(LocalInterface*) { }

void Rule11Visitor::checkMember(const SourceInfo& position, const JavaModifiers& modifiers, const wchar_t* name,
                                bool isMethod)
{
    if (stopNow_)
        return;
    setSourceInfo(position);
    if (hiddenAccess(modifiers)) {
        encounteredPrivate_ = true;
        return;
    }
    if (!encounteredPrivate_)
        return;
    const std::string word = accessWord(modifiers);
    const std::string text = wcsToString(name);
    if (!isMethod) {
        if (inJapanese())
            warning(word + Rule11ErrorMessage1 + text + Rule11ErrorMessage2);
        else
            warning(word + " field '" + text + "' declared after \"private\" or \"protected\" methods/fields");
    } else if (inJapanese()) {
        warning(word + Rule11ErrorMessage3 + text + Rule11ErrorMessage4);
    } else {
        warning(word + " method '" + text + "()' declared after \"private\" methods/fields");
    }
    stopNow_ = true;
}

void Rule11Visitor::visitFieldDecl(FieldDecl* node)
{
    checkMember(node->getSourceInfo(), node->getModifiers(), node->getName(), false);
}

// A method named main is left out whatever its modifiers: it neither sets a flag nor is reported.
void Rule11Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    if (isMain(node->getName()))
        return;
    checkMember(node->getSourceInfo(), node->getModifiers(), node->getName(), true);
}

// A private or protected constructor makes only later constructors reportable.
void Rule11Visitor::visitExplicitConstructorDecl(ExplicitConstructorDecl* node)
{
    if (stopNow_)
        return;
    setSourceInfo(node->getSourceInfo());
    const JavaModifiers modifiers = node->getModifiers();
    if (hiddenAccess(modifiers)) {
        encounteredPrivateConstructor_ = true;
        return;
    }
    if (!encounteredPrivate_ && !encounteredPrivateConstructor_)
        return;
    const std::string word = accessWord(modifiers);
    const std::string name = wcsToString(node->getName());
    if (inJapanese())
        warning(word + Rule11ErrorMessage5 + name + Rule11ErrorMessage4);
    else
        warning(word + " constructor '" + name + "()' declared after \"private\" methods/fields");
    stopNow_ = true;
}

void Rule11Visitor::visitImplicitConstructorDecl(ImplicitConstructorDecl*) { }
