// Rule31Visitor: a close() call on a stream variable belongs in the finally part of a try statement,
// not in its body nor outside any try statement. Holds the rule's English texts and its Japanese
// (Shift-JIS) tables.
#include "Rule31Visitor.h"

#include <cwchar>

#include "Identifier.h"
#include "RuleTable.h"
#include "StatementRuleSupport.h"
#include "SyntaxTree.h"
#include "UserType.h"
#include "WideText.h"

namespace {

// "Close stream in \"finally\" part of \"try\" statement"
const char Rule31ErrorMessage1[] =
    "\x83N\x83\x8d\x81[\x83Y\x83X\x83g\x83\x8a\x81[\x83\x80\x82\xcc\x92\x86\x82\xcc try \x83X\x83"
    "e\x81[\x83g"
    "\x83\x81\x83\x93\x83g\x82\xcc\x8d\xc5\x8c\xe3\x82\xcc\x95\x94\x95\xaa";

// Comparing a wide name with an ASCII literal is the same as narrowing it first.
bool nameIs(const wchar_t* name, const wchar_t* expected)
{
    return name != nullptr && std::wcscmp(name, expected) == 0;
}

}  // namespace

Rule31Visitor::Rule31Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule31);
}

// Every VarDecl the walk reaches counts: a declaration, and equally a use inside a walked expression.
void Rule31Visitor::visitVarDecl(VarDecl* node)
{
    if (isStream(node->getType()))
        streams.insert(node);
}

void Rule31Visitor::visitReference(Node* declaration)
{
    if (declaration->getCode() == NodeCode::VarDecl)
        visitVarDecl(static_cast<VarDecl*>(declaration));
}

void Rule31Visitor::visitFieldDecl(FieldDecl*) { }

// Only close() calls on local variables recorded as streams are reported; the operands are never walked.
void Rule31Visitor::visitComponentRef(ComponentRef* node)
{
    VarDecl* variable = closedVariable(node);
    if (variable != nullptr && streams.find(variable) != streams.end())
        warning(inJapanese() ? Rule31ErrorMessage1 : "Close stream in \"finally\" part of \"try\" statement");
}

// Notes a catch of IOException (by simple name, not a subclass, with or without its package); the catch
// body is not walked.
void Rule31Visitor::visitCatchStmt(CatchStmt* node)
{
    ParmDecl* parameter = node->getParameter();
    if (parameter == nullptr)
        return;
    UserType* type = namedClassOf(parameter->getType());
    const Identifier* id = type != nullptr ? type->getId() : nullptr;
    if (id != nullptr && nameIs(id->getName(), L"IOException"))
        catchesIOException = true;
}

// The same as the base hook: the statement becomes the current position and its expression is walked.
void Rule31Visitor::visitCompoundStmt(CompoundStmt* node) { RuleVisitor::visitCompoundStmt(node); }

// Every try statement forgets the streams met so far; only the body of one that catches IOException is
// examined, and its finally part never is.
void Rule31Visitor::visitTryBlockStmt(TryBlockStmt* node)
{
    catchesIOException = false;
    streams.clear();
    visitChild(node->getCatches());
    if (catchesIOException)
        visitChild(node->getBody());
    catchesIOException = false;
}
