// Rule69Visitor: unconventional names of method parameters and of the locals declared in a method's body,
// at any depth: one-letter names kept for a primitive type, and names of two or three upper-case letters.
// Holds the rule's English texts and its Japanese (Shift-JIS) tables.
#include "Rule69Visitor.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "AbstractInterface.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// The message tables hold the English texts.
const char Rule69ErrorMessage1[] =
    "To avoid potential conflicts with the initial country codes and domain names which are first components of "
    "unique package names local variable or parameter names that consist of only two or three uppercase letters "
    "should be avoided";
const char Rule69ErrorMessage2[] = "Use variable 'b' only for a \"byte\"";
const char Rule69ErrorMessage3[] = "Use variable 'c' only for a \"char\"";
const char Rule69ErrorMessage4[] = "Use variable 'd' only for a \"double\"";
const char Rule69ErrorMessage5[] = "Use variable 'f' only for a \"float\"";
const char Rule69ErrorMessage6[] = "Use variable 'i' only for 'integer'";
const char Rule69ErrorMessage7[] = "Use variable 'j' only for 'integer'";
const char Rule69ErrorMessage8[] = "Use variable 'k' only for 'integer'";
const char Rule69ErrorMessage9[] = "Use l for a \"long\"";

struct LetterConvention {
    char letter;
    int typeCode;
    const char* english;
    const char* japanese;
};

const LetterConvention kLetters[] = {
    {'b', NodeCode::ByteType, "Use variable 'b' only for a \"byte\"", Rule69ErrorMessage2},
    {'c', NodeCode::CharType, "Use variable 'c' only for a \"char\"", Rule69ErrorMessage3},
    {'d', NodeCode::DoubleType, "Use variable 'd' only for a \"double\"", Rule69ErrorMessage4},
    {'f', NodeCode::FloatType, "Use variable 'f' only for a \"float\"", Rule69ErrorMessage5},
    {'i', NodeCode::IntType, "Use variable 'i' only for 'integer'", Rule69ErrorMessage6},
    {'j', NodeCode::IntType, "Use variable 'j' only for 'integer'", Rule69ErrorMessage7},
    {'k', NodeCode::IntType, "Use variable 'k' only for 'integer'", Rule69ErrorMessage8},
    {'l', NodeCode::LongType, "Use l for a \"long\"", Rule69ErrorMessage9},
};

const char kUpperCaseText[] =
    "To avoid potential conflicts with the initial country codes and domain names which are first components of "
    "unique package names local variable or parameter names that consist of only two or three uppercase letters "
    "should be avoided";

}  // namespace

Rule69Visitor::Rule69Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule69);
}

// Only a method met as a member of its class is examined; one reached through a call is another
// method's business. The enclosing method's state comes back afterwards: a method of a local or anonymous
// class met inside a body does not end the check of the body it was met in.
void Rule69Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    if (!metAsMember(node))
        return;
    const bool enclosingMethod = inMethod_;
    const bool enclosingBlock = inBlock_;
    inMethod_ = true;
    inBlock_ = false;
    pushContext(node);
    for (NodeList* cell = node->getArgs(); cell != nullptr; cell = cell->getNext()) {
        Node* parameter = cell->getValue();
        if (parameter != nullptr && parameter->getCode() == NodeCode::ParmDecl)
            parameter->visit(*this);
    }
    // With the walk's in-function flag set, a constructor or initializer block that an expression of the
    // body reaches (through new) is not walked from here.
    const bool enclosingFunction = SearchVisitor::inFunction();
    enterFunction();
    if (StmtNode* body = node->getBody())
        body->visit(*this);
    if (!enclosingFunction)
        exitFunction();
    popContext();
    inMethod_ = enclosingMethod;
    inBlock_ = enclosingBlock;
}

// A class met inside a method body is checked on its own terms (its constructors and initializer blocks
// are not methods); the method resumes its own state after it. A class is checked where it is declared
// (in a member list or a block), not again where an expression names it (new C(), C.this, C.m()): that
// would walk it nested at every such use, a walk exponential in the nesting cap now that every block of
// a body is entered.
void Rule69Visitor::visitLocalClass(LocalClass* node)
{
    const int32_t top = getContextIndex();
    if (top >= 0 && !metAsMember(node) && getContextStack()[top]->getCode() != NodeCode::ClassDeclStmt)
        return;
    const bool enclosingMethod = inMethod_;
    const bool enclosingBlock = inBlock_;
    inMethod_ = false;
    inBlock_ = false;
    RuleVisitor::visitLocalClass(node);
    inMethod_ = enclosingMethod;
    inBlock_ = enclosingBlock;
}

// Blocks at any depth are entered, so the locals of inner blocks are checked too.
void Rule69Visitor::visitBlockStmt(BlockStmt* node)
{
    if (node->getBody() == nullptr)
        return;
    const bool enclosingBlock = inBlock_;
    inBlock_ = true;
    node->getBody()->visit(*this);
    inBlock_ = enclosingBlock;
}

void Rule69Visitor::visitDeclStmt(DeclStmt* node)
{
    if (NodeList* declarations = node->getDecls())
        declarations->visit(*this);
}

void Rule69Visitor::visitVarDecl(VarDecl* node)
{
    if (inMethod_ && inBlock_)
        checkVars(node);
}

void Rule69Visitor::visitParmDecl(ParmDecl* node)
{
    if (inMethod_)
        checkVars(node);
}

void Rule69Visitor::visitFieldDecl(FieldDecl*) { }
void Rule69Visitor::visitCompoundStmt(CompoundStmt*) { }

void Rule69Visitor::checkVars(ExplicitTypedDeclNode* declaration)
{
    if (!inMethod_ || declaration == nullptr || declaration->getId() == nullptr)
        return;
    std::unique_ptr<char[]> name(wcstoscs(declaration->getName()));
    if (name == nullptr)
        return;
    const size_t length = std::strlen(name.get());
    if (length == 1) {
        setSourceInfo(declaration->getSourceInfo());
        const TypeNode* type = declaration->getType();
        if (type == nullptr)
            return;
        for (const LetterConvention& convention : kLetters) {
            if (convention.letter != name[0])
                continue;
            if (type->getCode() != convention.typeCode)
                warning(inJapanese() ? convention.japanese : convention.english);
            return;
        }
    } else if (length == 2 || length == 3) {
        for (size_t i = 0; i < length; ++i)
            if (!std::isupper(static_cast<unsigned char>(name[i])))
                return;
        setSourceInfo(declaration->getSourceInfo());
        warning(inJapanese() ? Rule69ErrorMessage1 : kUpperCaseText);
    }
}
