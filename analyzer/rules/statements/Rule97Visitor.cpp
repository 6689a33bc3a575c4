// Rule97Visitor: a stream variable should be closed before the end of the block that declares it. Holds
// the rule's English texts and its Japanese (Shift-JIS) tables.
#include "Rule97Visitor.h"

#include <algorithm>

#include "Identifier.h"
#include "RuleTable.h"
#include "StatementRuleSupport.h"
#include "SyntaxTree.h"
#include "UserType.h"
#include "WideText.h"

namespace {

// The type text of a stream whose declared type is not a class-file class (the same in English).
const char Rule97ErrorMessage1[] = "Stream";
// " probably not closed at end of block"
const char Rule97ErrorMessage2[] =
    " \x82\xcd\x83u\x83\x8d\x83"
    "b\x83N\x82\xcc\x8d\xc5\x8c\xe3\x82\xc5\x82\xe0\x83N\x83\x8d\x81[\x83Y\x82\xb3"
    "\x82\xea\x82\xc4\x82\xa2\x82\xc8\x82\xa2\x89\xc2\x94\\\x90\xab\x82\xaa\x82\xa0\x82\xe9";

// The simple name of a declared type read from a class file; "Stream" for any other type.
std::string typeText(const VarDecl* variable)
{
    // java.io.InputStream in: the class a scoped name stands for.
    const UserType* type = RuleVisitor::namedClassOf(const_cast<VarDecl*>(variable)->getType());
    if (type != nullptr && type->getCode() == NodeCode::RemoteUserType) {
        const Identifier* id = type->getId();
        return id != nullptr ? wcsToString(id->getName()) : std::string();
    }
    return RuleVisitor::inJapanese() ? Rule97ErrorMessage1 : "Stream";
}

}  // namespace

Rule97Visitor::Rule97Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule97);
}

// The block neither moves the position nor is pushed; each unclosed stream is reported at its own
// declaration. An instance initializer block is walked as the base walks it: once, as a body of its own.
void Rule97Visitor::visitBlockStmt(BlockStmt* node)
{
    StmtList* body = node->getBody();
    if (body == nullptr)
        return;
    const bool initializer = isInstanceInitializer(node);
    if (initializer) {
        if (inFunction())
            return;
        enterFunction();
    }
    openBlocks.emplace_back();
    body->visit(*this);
    if (initializer)
        exitFunction();
    std::vector<const VarDecl*> unclosed = std::move(openBlocks.back());
    openBlocks.pop_back();
    for (const VarDecl* variable : unclosed) {
        setSourceInfo(variable->getSourceInfo());
        warning(typeText(variable) + (inJapanese() ? Rule97ErrorMessage2 : " probably not closed at end of block"));
    }
}

// Records declarations only: uses inside expressions come here with inDeclStmt false.
void Rule97Visitor::visitVarDecl(VarDecl* node)
{
    if (closesOnly || node->getType() == nullptr || !inDeclStmt || !isStream(node->getType()))
        return;
    if (!openBlocks.empty())
        openBlocks.back().push_back(node);
}

void Rule97Visitor::visitFieldDecl(FieldDecl*) { }

// A close() call on a local variable closes it in every open block (by identity).
void Rule97Visitor::visitComponentRef(ComponentRef* node)
{
    const VarDecl* variable = closedVariable(node);
    if (variable == nullptr)
        return;
    for (auto block = openBlocks.rbegin(); block != openBlocks.rend(); ++block) {
        auto found = std::find(block->begin(), block->end(), variable);
        if (found != block->end())
            block->erase(found);
    }
}

// A close() call anywhere in the try statement counts, in the finally part above all; the declarations
// in catch clauses and finally parts are not recorded.
void Rule97Visitor::visitTryBlockStmt(TryBlockStmt* node)
{
    visitChild(node->getBody());
    bool enclosing = closesOnly;
    closesOnly = true;
    visitChild(node->getCatches());
    visitChild(node->getFinally());
    closesOnly = enclosing;
}
