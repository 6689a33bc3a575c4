// Rule31Visitor: a close() call on a stream variable belongs in the finally part of a try statement,
// not in its body nor outside any try statement. Holds the rule's English texts and its Japanese
// (Shift-JIS) tables, and the stream type test it shares with Rule97Visitor.
#include "Rule31Visitor.h"

#include <cwchar>

#include "Identifier.h"
#include "SyntaxTree.h"
#include "UserType.h"
#include "WideText.h"

namespace {

// "Close stream in \"finally\" block"
const char DescriptionRule31[] =
    "\x83N\x83\x8d\x81[\x83Y\x82\xb3\x82\xea\x82\xbd\x83X\x83g\x83\x8a\x81[\x83\x80\x82\xcc\x92\x86\x82\xcc\x83t"
    "\x83@\x83" "C\x83i\x83\x8b\x83u\x83\x8d\x83" "b\x83N";
// "Close stream in \"finally\" part of \"try\" statement"
const char Rule31ErrorMessage1[] =
    "\x83N\x83\x8d\x81[\x83Y\x83X\x83g\x83\x8a\x81[\x83\x80\x82\xcc\x92\x86\x82\xcc try \x83X\x83" "e\x81[\x83g"
    "\x83\x81\x83\x93\x83g\x82\xcc\x8d\xc5\x8c\xe3\x82\xcc\x95\x94\x95\xaa";

// The simple name of a named type, or null.
const wchar_t* simpleName(const Node* type) {
    const Identifier* id = type->getId();
    return id != nullptr ? id->getName() : nullptr;
}

// Comparing wide texts with ASCII literals is the same as narrowing first: a name that does not narrow
// cannot equal an ASCII literal.
bool nameIs(const wchar_t* name, const wchar_t* expected) {
    return name != nullptr && std::wcscmp(name, expected) == 0;
}

}  // namespace

Rule31Visitor::Rule31Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell) {
    descriptionText = Locale_Ja == 10 ? DescriptionRule31 : "Close stream in \"finally\" block";
    itemId = "28";
    severity("V");
}

bool Rule31Visitor::Compare::operator()(const DeclNode* a, const DeclNode* b) const {
    // std::string orders its bytes as unsigned values, a prefix first.
    return wcsToString(a->getName()) < wcsToString(b->getName());
}

bool Rule31Visitor::isStreamType(TypeNode* type) {
    // A cyclic superclass chain (only in code a compiler rejects) must end the walk. Brent's cycle test:
    // a marker jumps to the current class after 1, 2, 4, ... steps; meeting it again means a cycle.
    // No allocation, since the test runs for every local variable the walk meets.
    const Node* marker = nullptr;
    int jumpDistance = 1;
    int stepsToJump = 1;
    Node* current = type;
    while (current != nullptr && current->isA(NamedUserTypeMeta)) {
        const wchar_t* name = simpleName(current);
        if (nameIs(name, L"InputStream") || nameIs(name, L"OutputStream"))
            return true;
        if (current == marker)
            return false;
        if (--stepsToJump == 0) {
            marker = current;
            jumpDistance *= 2;
            stepsToJump = jumpDistance;
        }
        current = static_cast<NamedUserType*>(current)->getSuper();
    }
    return false;
}

// Every VarDecl the walk reaches counts: a declaration, and equally a use inside a walked expression.
void Rule31Visitor::visitVarDecl(VarDecl* node) {
    if (isStreamType(node->getType()))
        streams.insert(node);
}

void Rule31Visitor::visitFieldDecl(FieldDecl*) {}

// Only calls on local variables are considered; the operands are never walked.
void Rule31Visitor::visitComponentRef(ComponentRef* node) {
    Node* object = node->getOp1();
    if (object == nullptr || object->getCode() != NodeCode::VarDecl)
        return;
    if (streams.find(static_cast<VarDecl*>(object)) == streams.end())
        return;
    Node* member = node->getOp2();
    if (member == nullptr || member->getCode() != NodeCode::NamedFunctionDecl)
        return;
    if (nameIs(static_cast<NamedFunctionDecl*>(member)->getName(), L"close"))
        warning(Locale_Ja == 10 ? Rule31ErrorMessage1 : "Close stream in \"finally\" part of \"try\" statement");
}

// Notes a catch of IOException (by simple name, not a subclass); the catch body is not walked.
void Rule31Visitor::visitCatchStmt(CatchStmt* node) {
    ParmDecl* parameter = node->getParameter();
    if (parameter == nullptr)
        return;
    TypeNode* type = parameter->getType();
    if (type != nullptr && type->isA(NamedUserTypeMeta) && nameIs(simpleName(type), L"IOException"))
        catchesIOException = true;
}

void Rule31Visitor::visitCompoundStmt(CompoundStmt* node) {
    pushContext(node);
    setSourceInfo(node->getSourceInfo());
    visitChild(node->getBody());
    popContext();
}

// Every try statement forgets the streams met so far; only the body of one that catches IOException is
// examined, and its finally part never is.
void Rule31Visitor::visitTryBlockStmt(TryBlockStmt* node) {
    catchesIOException = false;
    streams.clear();
    visitChild(node->getCatches());
    if (catchesIOException)
        visitChild(node->getBody());
    catchesIOException = false;
}
