// Rule73Visitor: a throws clause should name subclasses of Exception, never the class Exception itself.
// Holds the rule's English texts and its Japanese (Shift-JIS) tables.
#include "Rule73Visitor.h"

#include <cwchar>

#include "AbstractInterface.h"
#include "DeclarationRuleSupport.h"
#include "Identifier.h"
#include "RuleTable.h"
#include "SyntaxTree.h"

namespace {

// "Only throw subclasses of 'Exception'"
const char Rule73ErrorMessage1[] =
    "\x97\xe1\x8aO\x83T\x83u\x83N\x83\x89\x83X\x82\xbe\x82\xaf\x82\xaa throw \x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xe9";

}  // namespace

Rule73Visitor::Rule73Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule73);
}

Rule73Visitor::~Rule73Visitor() = default;

void Rule73Visitor::visitFieldDecl(FieldDecl*) { }

void Rule73Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node) { visitFunctionDecl(node); }

void Rule73Visitor::visitExplicitConstructorDecl(ExplicitConstructorDecl* node) { visitFunctionDecl(node); }

// A name written with its package (java.lang.Exception) counts as the class it names.
void Rule73Visitor::visitFunctionDecl(FunctionDecl* node)
{
    for (UserTypeList* cell = node->getThrows(); cell != nullptr; cell = cell->getNext()) {
        if (cell->getValue() == nullptr)
            break;
        UserType* thrown = namedClassOf(cell->getValue());
        if (thrown == nullptr)
            continue;
        const Identifier* id = thrown->getTypeId();
        if (id == nullptr || std::wcscmp(id->getName(), L"Exception") != 0)
            continue;
        setSourceInfo(node->getSourceInfo());
        warning(inJapanese() ? Rule73ErrorMessage1 : "Only throw subclasses of 'Exception'");
    }
}
