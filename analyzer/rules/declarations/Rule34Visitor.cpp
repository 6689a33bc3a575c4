// Rule34Visitor: every static field declared without an initializer must get its value in an initializer
// block of its class. A field counts when the walk of a block (and of the methods it calls by simple
// name) meets a reference to it. Holds the rule's English texts and its Japanese (Shift-JIS) tables.
#include "Rule34Visitor.h"

#include "AbstractInterface.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// "\"static\" field '"
const char Rule34ErrorMessage1[] = "\"static\" \x83t\x83"
                                   "B\x81[\x83\x8b\x83h '";
// "' not initialized by \"static\" initializer"
const char Rule34ErrorMessage2[] =
    "' \x82\xcd\"static\"\x82\xc8\x8f\x89\x8a\xfa\x92l\x82\xc5\x8f\x89\x8a\xfa\x89\xbb\x82\xb3\x82\xea\x82\xc4\x82\xa2"
    "\x82\xc8\x82\xa2";

std::string fieldName(const FieldDecl* field) { return wcsToString(field->getName()); }

}  // namespace

Rule34Visitor::Rule34Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : FieldInitialisationRule(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule34);
}

Rule34Visitor::~Rule34Visitor() = default;

void Rule34Visitor::beginClass() { staticFields.clear(); }

void Rule34Visitor::endClass()
{
    for (FieldDecl* field : staticFields) {
        setSourceInfo(field->getSourceInfo());
        std::string name = fieldName(field);
        if (inJapanese())
            warning(Rule34ErrorMessage1 + name + Rule34ErrorMessage2);
        else
            warning("\"static\" field '" + name + "' not initialized by \"static\" initializer");
    }
}

void Rule34Visitor::visitFieldDecl(FieldDecl* node)
{
    if (!node->hasModifier(JavaModifiers::STATIC))
        return;
    if (collecting) {
        if (node->getInitializer() == nullptr)
            staticFields.insert(node);
    } else if (!outsideInitializer) {
        staticFields.erase(node);
    }
}

// One level only: a method called from an initializer block is walked, the calls inside it are not.
void Rule34Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    if (inFunction())
        return;
    enterFunction();
    StmtNode* body = node->getBody();
    if (!collecting && body != nullptr) {
        pushContext(node);
        body->visit(*this);
        popContext();
    }
    exitFunction();
}

// Assignments in constructors never count.
void Rule34Visitor::visitExplicitConstructorDecl(ExplicitConstructorDecl*) { }

void Rule34Visitor::visitInitializerDecl(InitializerDecl* node)
{
    StmtNode* body = node->getBody();
    if (collecting || body == nullptr)
        return;
    outsideInitializer = false;
    pushContext(node);
    body->visit(*this);
    popContext();
    outsideInitializer = true;
}
