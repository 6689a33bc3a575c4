// Rule86Visitor: throwing an instance of "Error" or of a subclass of it. Holds the rule's English texts and
// its Japanese (Shift-JIS) tables.
#include "Rule86Visitor.h"

#include "Identifier.h"
#include "RemoteUserType.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// "Never "throw" a subclass of "Error" directly"
const char Rule86ErrorMessage1[] = "\"throw\" \x82\xf0\x92\xbc\x90\xda 'Error' \x82\xcc\x83T\x83u\x83N\x83\x89"
                                   "\x83X\x82\xc9\x93\x8a\x82\xb0\x82\xc4\x82\xcd\x82\xc8\x82\xe7\x82\xc8\x82\xa2";
// "Never "throw" an 'Error' directly" (the description with a closing double quote)
const char Rule86ErrorMessage2[] = "\"throw\" \x82\xf0\x92\xbc\x90\xda 'Error' "
                                   "\x82\xc8\x82\xb0\x82\xc4\x82\xcd\x82\xc8\x82\xe7\x82\xc8\x82\xa2\"";

bool isNamedError(const UserType* type)
{
    const Identifier* id = type->getTypeId();
    return id != nullptr && wcsToString(id->getName()) == "Error";
}

}  // namespace

Rule86Visitor::Rule86Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule86);
}

void Rule86Visitor::visitFieldDecl(FieldDecl*) { }

void Rule86Visitor::visitThrowStmt(ThrowStmt* node)
{
    if (node->getBody() == nullptr)
        return;
    throwFlag = true;
    setSourceInfo(node->getSourceInfo());
    visitExpression(node->getBody());
    throwFlag = false;
    followedVariables.clear();
}

void Rule86Visitor::visitNewExpr(NewExpr* node)
{
    if (throwFlag)
        visitExpression(node->getType());
}

void Rule86Visitor::visitVarDecl(VarDecl* node) { followVariable(node); }

// A thrown local variable is followed to its initialiser; a class of the sources created there is not
// entered (its declaration is met as a reference).
void Rule86Visitor::visitReference(Node* declaration)
{
    if (declaration->getCode() == NodeCode::VarDecl)
        followVariable(static_cast<VarDecl*>(declaration));
}

void Rule86Visitor::followVariable(VarDecl* node)
{
    if (!throwFlag || node->getInitializer() == nullptr)
        return;
    // Each variable is followed once per throw statement: a variable whose initialiser refers to itself
    // ends there, and a variable met again would only repeat the same reports at the same position.
    if (!followedVariables.insert(node).second)
        return;
    visitExpression(node->getInitializer());
}

// new java.lang.Error(): a class named with its package is tested as the class it names.
void Rule86Visitor::visitScopedType(ScopedType* node)
{
    UserType* named = namedClassOf(node);
    if (throwFlag && named != nullptr && named->getCode() == NodeCode::RemoteUserType)
        visitRemoteUserType(static_cast<RemoteUserType*>(named));
}

void Rule86Visitor::visitRemoteUserType(RemoteUserType* node)
{
    if (!throwFlag)
        return;
    // Class files can hold a cyclic hierarchy: the chain ends at a class already met.
    bool first = true;
    for (UserType* type : superclassChain(node)) {
        if (isNamedError(type))
            warning(inJapanese() ? (first ? Rule86ErrorMessage2 : Rule86ErrorMessage1)
                                 : (first ? "Never \"throw\" an 'Error' directly"
                                          : "Never \"throw\" a subclass of \"Error\" directly"));
        first = false;
    }
}
