// The source printer: one text per node kind, precedence-aware parentheses, four spaces of indentation
// per level, and the depth counters that print referred-to declarations and types as names.
#include "ReconVisitor.h"

#include <iostream>
#include <sstream>

#include "AbstractInterface.h"
#include "DocNode.h"
#include "Firewall.h"
#include "Identifier.h"
#include "PackageDecl.h"
#include "RemoteUserType.h"
#include "UserType.h"
#include "WideText.h"

namespace {

// Raises a counter for the lifetime of the guard.
class Raise {
public:
    // Adds the step at once and takes the same step back in the destructor, so nested guards add
    // up and an early return restores the counter too.
    explicit Raise(int32_t& counter, int32_t by = 1) : counter_(counter), by_(by) { counter_ += by_; }
    ~Raise() { counter_ -= by_; }
    Raise(const Raise&) = delete;
    Raise& operator=(const Raise&) = delete;

private:
    // Held by reference: the counter must outlive the guard.
    int32_t& counter_;
    int32_t by_;
};

constexpr int32_t kIndentStep = 4;

}  // namespace

// Decides from precedence whether a child must be wrapped. A lower child is wrapped: parent 12
// over child 11 gives parentheses, 11 over 12 none. On a tie, the child's associativity is
// compared with the side it stands on: for a left-to-right operator, a - b - c has its inner node
// on the left and stays bare, while a - (b - c) has it on the right and keeps its parentheses.
bool needsParens(const Node* parent, const Node* child, Associativity side)
{
    // 100 is the starting value for a node that reports no precedence; such a child is not wrapped
    // under a parent of 100 or less.
    int parentPrecedence = 100;
    int childPrecedence = 100;
    Associativity parentAssociativity = LeftToRight;
    Associativity childAssociativity = LeftToRight;
    parent->getPrecedence(parentPrecedence, parentAssociativity);
    child->getPrecedence(childPrecedence, childAssociativity);
    // Two nodes at 100 skip the associativity test and fall to the comparison below, which is
    // false for equal values.
    if (parentPrecedence == childPrecedence && parentPrecedence != 100)
        return childAssociativity != side;
    return parentPrecedence > childPrecedence;
}

void reconstruct(Node* node)
{
    ReconVisitor printer(std::cout);
    if (node != nullptr)
        node->visit(printer);
}

// Collects the same printer's output in a string; a null node gives an empty one.
std::string nodeToString(Node* node)
{
    std::ostringstream text;
    ReconVisitor printer(text);
    printer.forbidTypes(true);
    if (node != nullptr)
        node->visit(printer);
    return text.str();
}

// ---- Helpers ----

void ReconVisitor::print(Node* node)
{
    // Null is accepted and prints nothing, so callers pass optional children without a check of
    // their own.
    if (node != nullptr)
        node->visit(*this);
}

// The side is LeftToRight for a left operand and RightToLeft for a right one; needsParens uses it
// to break ties of precedence.
void ReconVisitor::printParenthesized(Node* parent, Node* child, Associativity side)
{
    if (child == nullptr)
        return;
    if (needsParens(parent, child, side)) {
        out << "(";
        child->visit(*this);
        out << ")";
    } else {
        child->visit(*this);
    }
}

void ReconVisitor::printNested(Node* node)
{
    Raise nested(indentation, kIndentStep);
    print(node);
}

// While exprDepth is above 0, variable, parameter and function declarations print as bare names.
// An expression that refers to a declaration therefore doesn't print the whole declaration again.
void ReconVisitor::printExpression(Node* node)
{
    Raise expression(exprDepth);
    print(node);
}

void ReconVisitor::printArgumentList(Node* arguments)
{
    out << "(";
    if (arguments != nullptr) {
        Raise expression(exprDepth);
        // A list must take the comma path here, because visitNodeList writes no separators. A
        // single argument that is not a list is visited directly, and no arguments at all leave
        // "()".
        if (arguments->getCode() == NodeCode::NodeList)
            visitCommaSeparatedNodeList(static_cast<NodeList*>(arguments));
        else
            arguments->visit(*this);
    }
    out << ")";
}

// Closes the parenthesis that the opening text ends with, but writes no line end: the caller adds
// it.
void ReconVisitor::printStatementHead(const char* opening, Node* expression)
{
    indent();
    out << opening;
    printExpression(expression);
    out << ")";
}

// Both callers return early when exprDepth is above 0, so the parameters print here as full
// declarations with their types. A function without a body ends in a semicolon.
void ReconVisitor::printParametersAndBody(FunctionDecl* function)
{
    out << "(";
    visitCommaSeparatedNodeList(function->getArgs());
    out << ")";
    if (StmtNode* body = function->getBody()) {
        lineEnd();
        print(body);
    } else {
        out << ";\n";
    }
}

void ReconVisitor::printJump(const char* keyword, const Identifier* label)
{
    indent();
    out << keyword;
    if (label != nullptr)
        out << " " << label;
    out << ";\n";
}

void ReconVisitor::printName(const Node* node) { out << node->getId(); }

// Flushes as well as ending the line, unlike the plain "\n" written elsewhere.
void ReconVisitor::lineEnd() { out << '\n' << std::flush; }

void ReconVisitor::indent()
{
    // A zero or negative indentation prints no spaces, which the label printers rely on when they
    // step left from column 0.
    for (int32_t i = 0; i < indentation; ++i)
        out << ' ';
}

void ReconVisitor::visitModifiers(JavaModifiers modifiers)
{
    // The table's order is the printed order, whatever order the source used: final static comes
    // out as "static final ". Each word brings its own trailing space, so an empty set leaves no
    // gap.
    static const struct {
        JavaModifiers::Modifier bit;
        const char* text;
    } kWords[] = {
        {JavaModifiers::PUBLIC, "public "},       {JavaModifiers::PRIVATE, "private "},
        {JavaModifiers::PROTECTED, "protected "}, {JavaModifiers::STATIC, "static "},
        {JavaModifiers::FINAL, "final "},         {JavaModifiers::SYNCHRONIZED, "synchronized "},
        {JavaModifiers::VOLATILE, "volatile "},   {JavaModifiers::TRANSIENT, "transient "},
        {JavaModifiers::NATIVE, "native "},       {JavaModifiers::ABSTRACT, "abstract "},
    };
    for (const auto& word : kWords)
        if (modifiers.hasModifier(word.bit))
            out << word.text;
}

void ReconVisitor::visitCommaSeparatedNodeList(NodeList* list)
{
    for (NodeList* cell = list; cell != nullptr; cell = cell->getNext()) {
        // The separator goes before each cell but the first, so there is none at the end; an empty
        // list prints nothing.
        if (cell != list)
            out << ", ";
        print(cell->getValue());
    }
}

void ReconVisitor::printMembers(NodeList* members)
{
    if (members == nullptr)
        return;
    Raise nested(indentation, kIndentStep);
    print(members);
}

// ---- Lists ----

void ReconVisitor::visitNodeList(NodeList* node)
{
    // No separators here: declarations and statements in a list write their own indentation and
    // line ends.
    for (NodeList* cell = node; cell != nullptr; cell = cell->getNext())
        print(cell->getValue());
}

void ReconVisitor::visitStmtList(StmtList* node)
{
    for (StmtList* cell = node; cell != nullptr; cell = cell->getNext())
        print(cell->getValue());
}

void ReconVisitor::visitUserTypeList(UserTypeList* node)
{
    // With typeDepth raised, each class or interface in the list prints as its name and not as a
    // full declaration.
    Raise types(typeDepth);
    for (UserTypeList* cell = node; cell != nullptr; cell = cell->getNext()) {
        if (cell != node)
            out << ", ";
        print(cell->getValue());
    }
}

void ReconVisitor::visitInitializerList(InitializerList* node)
{
    // The braces and elements stay on the current line; the extra step matters when an element
    // itself spans lines.
    Raise nested(indentation, kIndentStep);
    out << "{";
    for (InitializerList* cell = node; cell != nullptr; cell = cell->getNext()) {
        if (cell != node)
            out << ", ";
        print(cell->getValue());
    }
    out << "}";
}

void ReconVisitor::visitIdentifierList(IdentifierList* node)
{
    // Labels stand one step to the left of the statement they mark. At indentation 0 the value
    // drops to -4 for the loop, which prints no spaces, and the step is added back afterwards.
    indentation -= kIndentStep;
    for (IdentifierList* cell = node; cell != nullptr; cell = cell->getNext()) {
        indent();
        out << cell->getValue() << ":\n";
    }
    indentation += kIndentStep;
}

// ---- Types ----

void ReconVisitor::visitUnknownType(UnknownType*) { out << "unknown"; }
void ReconVisitor::visitVoidType(VoidType*) { out << "void"; }
void ReconVisitor::visitBooleanType(BooleanType*) { out << "boolean"; }
void ReconVisitor::visitByteType(ByteType*) { out << "byte"; }
void ReconVisitor::visitShortType(ShortType*) { out << "short"; }
void ReconVisitor::visitIntType(IntType*) { out << "int"; }
void ReconVisitor::visitLongType(LongType*) { out << "long"; }
void ReconVisitor::visitFloatType(FloatType*) { out << "float"; }
void ReconVisitor::visitDoubleType(DoubleType*) { out << "double"; }
void ReconVisitor::visitCharType(CharType*) { out << "char"; }
void ReconVisitor::visitStringType(StringType*) { }
void ReconVisitor::visitNullType(NullType*) { }
void ReconVisitor::visitNumberType(NumberType*) { }
void ReconVisitor::visitUndefinedType(UndefinedType*) { }
void ReconVisitor::visitUnresolvedUserType(UnresolvedUserType* node) { printName(node); }
void ReconVisitor::visitRemoteUserType(RemoteUserType* node) { printName(node); }
// The cast makes the lookup of getId start in Node and not in EcmaObjectType.
void ReconVisitor::visitEcmaObjectType(EcmaObjectType* node) { out << static_cast<Node*>(node)->getId(); }

// The element type prints first, so nested levels append their brackets from the inside out: two
// levels over int give int[][]. A missing dimension leaves the brackets empty.
void ReconVisitor::visitArrayType(ArrayType* node)
{
    print(node->getType());
    out << "[";
    print(node->getDim());
    out << "]";
}

void ReconVisitor::visitScopedType(ScopedType* node)
{
    // Raised for both halves, so that a class or package used as a scope prints as its name and
    // not as its declaration.
    Raise types(typeDepth);
    print(node->getScope());
    out << ".";
    print(node->getSpecificType());
}

// ---- Classes, interfaces, packages ----

void ReconVisitor::visitLocalClass(LocalClass* node)
{
    // A raised typeDepth means that the class is being referred to, so its name is enough. The
    // test must come before the guards below, which raise the counter for the class's own
    // supertypes.
    if (typeDepth > 0) {
        printName(node);
        return;
    }
    indent();
    visitModifiers(node->getModifiers());
    out << "class ";
    printName(node);
    if (UserType* super = node->getSuper()) {
        out << " extends ";
        // The guard ends with this block. Members are printed at the old typeDepth, so a class
        // nested in this one still prints in full.
        Raise types(typeDepth);
        print(super);
    }
    if (UserTypeList* interfaces = node->getImplements()) {
        out << " implements ";
        Raise types(typeDepth);
        print(interfaces);
    }
    out << " {\n";
    printMembers(node->getFields());
    indent();
    out << "}\n";
}

void ReconVisitor::visitLocalInterface(LocalInterface* node)
{
    if (typeDepth > 0) {
        printName(node);
        return;
    }
    // The whole declaration prints with typeDepth raised, so nested types print as names.
    Raise types(typeDepth);
    indent();
    visitModifiers(node->getModifiers());
    out << "interface ";
    printName(node);
    // The list that a class prints after "implements" is what an interface prints after "extends".
    if (UserTypeList* interfaces = node->getImplements()) {
        out << " extends ";
        print(interfaces);
    }
    out << "{\n";
    printMembers(node->getFields());
    indent();
    out << "}\n";
}

void ReconVisitor::visitAnonymousType(AnonymousType*) { }

void ReconVisitor::visitPackageDecl(PackageDecl* node)
{
    // Reached as the scope of a type, the package prints as a bare name without keyword or
    // semicolon.
    if (typeDepth > 0) {
        printName(node);
        return;
    }
    out << "package ";
    printName(node);
    out << ";";
    lineEnd();
}

void ReconVisitor::visitImportDecl(ImportDecl* node)
{
    out << "import ";
    printName(node);
    out << ";";
    lineEnd();
}

// ---- Declarations ----

void ReconVisitor::visitVarDecl(VarDecl* node)
{
    // The declared type is a reference: without the raise, a variable of a class type would print
    // that whole class in front of its name.
    Raise types(typeDepth);
    visitInitializedTypedDeclNode(node);
}

void ReconVisitor::visitFieldDecl(FieldDecl* node)
{
    Raise types(typeDepth);
    visitInitializedTypedDeclNode(node);
}

// Shared by fields and variables. Inside an expression the name alone is printed; elsewhere a
// complete line with modifiers, type, name and optional initializer. The callers raise typeDepth
// first, so that the type prints as a name.
void ReconVisitor::visitInitializedTypedDeclNode(InitializedTypedDeclNode* node)
{
    if (exprDepth > 0) {
        printName(node);
        return;
    }
    indent();
    visitModifiers(node->getModifiers());
    print(node->getType());
    out << " ";
    printName(node);
    if (Node* initializer = node->getInitializer()) {
        out << " = ";
        // Raises exprDepth, so that variables used in the initializer print as names and not as
        // declarations.
        printExpression(initializer);
    }
    out << ";";
    lineEnd();
}

// Writes neither indentation nor line end, since a parameter stands inside the parentheses of a
// function or a catch clause.
void ReconVisitor::visitParmDecl(ParmDecl* node)
{
    Raise types(typeDepth);
    if (exprDepth > 0) {
        printName(node);
        return;
    }
    visitModifiers(node->getModifiers());
    print(node->getType());
    out << " ";
    printName(node);
}

void ReconVisitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    // A call reaches its function with exprDepth raised and stops at the name. Without this test a
    // recursive method would print its body again from within its own body, without end.
    if (exprDepth > 0) {
        printName(node);
        return;
    }
    Raise types(typeDepth);
    indent();
    visitModifiers(node->getModifiers());
    print(node->getType());
    out << " ";
    printName(node);
    printParametersAndBody(node);
}

// There is no return type to print, so typeDepth is not raised here; each parameter raises it for
// its own type.
void ReconVisitor::visitExplicitConstructorDecl(ExplicitConstructorDecl* node)
{
    if (exprDepth > 0) {
        printName(node);
        return;
    }
    indent();
    visitModifiers(node->getModifiers());
    printName(node);
    printParametersAndBody(node);
}

void ReconVisitor::visitImplicitConstructorDecl(ImplicitConstructorDecl* node)
{
    // Nothing is printed in the place of a declaration; an expression that refers to the
    // constructor still gets its name.
    if (exprDepth > 0)
        printName(node);
}

void ReconVisitor::visitInitializerDecl(InitializerDecl* node)
{
    indent();
    out << "static ";
    print(node->getBody());
}

void ReconVisitor::visitUnresolvedFieldDecl(UnresolvedFieldDecl* node) { printName(node); }
void ReconVisitor::visitBuiltinFieldDecl(BuiltinFieldDecl* node) { printName(node); }
void ReconVisitor::visitUnresolvedFunctionDecl(UnresolvedFunctionDecl* node) { printName(node); }
void ReconVisitor::visitThisDecl(ThisDecl*) { out << "this"; }
void ReconVisitor::visitSuperDecl(SuperDecl*) { out << "super"; }

void ReconVisitor::visitClassObjectDecl(ClassObjectDecl* node)
{
    print(node->getQualifier());
    out << ".class";
}

// ---- Constants ----

void ReconVisitor::visitBooleanConstant(BooleanConstant* node) { out << (node->isTrue() ? "true" : "false"); }
void ReconVisitor::visitNullConstant(NullConstant*) { out << "null"; }

void ReconVisitor::visitIntConstant(IntConstant* node)
{
    // A stored spelling is preferred to the value, so a literal kept as 0x1F prints that way and
    // not as 31.
    if (node->hasString())
        wcsprint(out, node->getString().c_str());
    else
        out << node->getValue();
}

// This and the constants below print their stored text, so no number is reformatted or rounded on
// the way.
void ReconVisitor::visitLongConstant(LongConstant* node) { wcsprint(out, node->getString().c_str()); }
void ReconVisitor::visitFloatConstant(FloatConstant* node) { wcsprint(out, node->getString().c_str()); }
void ReconVisitor::visitDoubleConstant(DoubleConstant* node) { wcsprint(out, node->getString().c_str()); }
void ReconVisitor::visitNumberConstant(NumberConstant* node) { wcsprint(out, node->getString().c_str()); }
void ReconVisitor::visitCharacterConstant(CharacterConstant* node) { wcsprint(out, node->getString().c_str()); }
void ReconVisitor::visitStringConstant(StringConstant* node) { wcsprint(out, node->getString().c_str()); }

// ---- Expressions ----

void ReconVisitor::visitUnaryExprNode(UnaryExprNode* node)
{
    Raise expression(exprDepth);
    printParenthesized(node, node->getOp(), LeftToRight);
}

// The operator text brings its own spaces. The two operands pass opposite sides, so that equal
// precedence is wrapped on one side and left bare on the other.
void ReconVisitor::visitBinaryExprNode(BinaryExprNode* node, const char* op)
{
    Raise expression(exprDepth);
    printParenthesized(node, node->getOp1(), LeftToRight);
    out << op;
    printParenthesized(node, node->getOp2(), RightToLeft);
}

void ReconVisitor::visitUnaryPlusExpr(UnaryPlusExpr* node)
{
    out << "+";
    visitUnaryExprNode(node);
}
void ReconVisitor::visitNegateExpr(NegateExpr* node)
{
    out << "-";
    visitUnaryExprNode(node);
}
void ReconVisitor::visitBitNotExpr(BitNotExpr* node)
{
    out << "~";
    visitUnaryExprNode(node);
}
void ReconVisitor::visitTruthNotExpr(TruthNotExpr* node)
{
    out << "!";
    visitUnaryExprNode(node);
}
void ReconVisitor::visitPreDecrementExpr(PreDecrementExpr* node)
{
    out << "--";
    visitUnaryExprNode(node);
}
void ReconVisitor::visitPreIncrementExpr(PreIncrementExpr* node)
{
    out << "++";
    visitUnaryExprNode(node);
}
void ReconVisitor::visitDeleteExpr(DeleteExpr* node)
{
    out << "delete ";
    visitUnaryExprNode(node);
}
void ReconVisitor::visitVoidExpr(VoidExpr* node)
{
    out << "void ";
    visitUnaryExprNode(node);
}
void ReconVisitor::visitTypeofExpr(TypeofExpr* node)
{
    out << "typeof ";
    visitUnaryExprNode(node);
}
void ReconVisitor::visitPostDecrementExpr(PostDecrementExpr* node)
{
    visitUnaryExprNode(node);
    // Postfix operators come after the operand, so the order of the two steps is reversed from the
    // prefix forms.
    out << "--";
}
void ReconVisitor::visitPostIncrementExpr(PostIncrementExpr* node)
{
    visitUnaryExprNode(node);
    out << "++";
}

void ReconVisitor::visitComponentRef(ComponentRef* node)
{
    // Both counters are up while the operands print: typeDepth here, so that a class before the
    // dot gives its name, and exprDepth in visitBinaryExprNode, so that the member after it does
    // too.
    Raise types(typeDepth);
    visitBinaryExprNode(node, ".");
}

void ReconVisitor::visitInstanceOfExpr(InstanceOfExpr* node)
{
    // The right operand is a type, which must print as a name here.
    Raise types(typeDepth);
    visitBinaryExprNode(node, " instanceof ");
}

void ReconVisitor::visitCompoundExpr(CompoundExpr* node) { visitBinaryExprNode(node, ", "); }

// Defines one visit method per line of the table by pasting the class name after "visit". A new
// binary operator needs its line here, with the spaces inside the text.
#define BM_OPERATOR(Class, text)                                                                                       \
    void ReconVisitor::visit##Class(Class* node) { visitBinaryExprNode(node, text); }

// For a right-to-left operator such as assignment, the tie rule works the other way: a = b = c
// keeps its right operand bare, while an assignment as the left operand would be wrapped.
BM_OPERATOR(ModifyExpr, " = ")
BM_OPERATOR(PlusModifyExpr, " += ")
BM_OPERATOR(MinusModifyExpr, " -= ")
BM_OPERATOR(MultModifyExpr, " *= ")
BM_OPERATOR(DivModifyExpr, " /= ")
BM_OPERATOR(ModModifyExpr, " %= ")
BM_OPERATOR(AndModifyExpr, " &= ")
BM_OPERATOR(XorModifyExpr, " ^= ")
BM_OPERATOR(IorModifyExpr, " |= ")
BM_OPERATOR(LShiftModifyExpr, " <<= ")
BM_OPERATOR(RShiftModifyExpr, " >>= ")
BM_OPERATOR(ZeroRShiftModifyExpr, " >>>= ")
BM_OPERATOR(PlusExpr, " + ")
BM_OPERATOR(MinusExpr, " - ")
BM_OPERATOR(MultExpr, " * ")
BM_OPERATOR(DivExpr, " / ")
BM_OPERATOR(ModExpr, " % ")
BM_OPERATOR(LShiftExpr, " << ")
BM_OPERATOR(RShiftExpr, " >> ")
BM_OPERATOR(ZeroRShiftExpr, " >>> ")
BM_OPERATOR(BitIorExpr, " | ")
BM_OPERATOR(BitXorExpr, " ^ ")
BM_OPERATOR(BitAndExpr, " & ")
BM_OPERATOR(TruthAndExpr, " && ")
BM_OPERATOR(TruthOrExpr, " || ")
BM_OPERATOR(LTExpr, " < ")
BM_OPERATOR(LEExpr, " <= ")
BM_OPERATOR(GTExpr, " > ")
BM_OPERATOR(GEExpr, " >= ")
BM_OPERATOR(EQExpr, " == ")
BM_OPERATOR(NEExpr, " != ")
#undef BM_OPERATOR

void ReconVisitor::visitArrayRef(ArrayRef* node)
{
    Raise expression(exprDepth);
    printParenthesized(node, node->getOp1(), RightToLeft);
    out << "[";
    // The brackets already delimit the index, so it needs no precedence test.
    print(node->getOp2());
    out << "]";
}

void ReconVisitor::visitArguments(CallExpr* call) { printArgumentList(call->getOp2()); }

void ReconVisitor::visitExplicitCallExpr(ExplicitCallExpr* node)
{
    // The callee prints with exprDepth raised, so a function declaration found there gives its
    // name and not its body.
    printExpression(node->getOp1());
    visitArguments(node);
}

void ReconVisitor::visitThisCallExpr(ThisCallExpr* node)
{
    out << "this";
    visitArguments(node);
}

void ReconVisitor::visitSuperCallExpr(SuperCallExpr* node)
{
    out << "super";
    visitArguments(node);
}

void ReconVisitor::visitCastExpr(CastExpr* node)
{
    Raise expression(exprDepth);
    out << "(";
    {
        // The inner block limits the raise to the target type; the operand prints at the typeDepth
        // that the caller had.
        Raise types(typeDepth);
        print(node->getType());
    }
    out << ") ";
    // RightToLeft as the side leaves a chain of casts bare when casts associate that way, as in
    // (int) (byte) x.
    printParenthesized(node, node->getOp(), RightToLeft);
}

void ReconVisitor::visitNewExpr(NewExpr* node)
{
    out << "new ";
    Raise types(typeDepth);
    Raise expression(exprDepth);
    TypeNode* type = node->getType();
    print(type);
    // An array type has printed its dimensions in brackets already, so it takes no argument list.
    // Other types get their parentheses even without arguments, as in new Foo().
    if (type == nullptr || type->getCode() != NodeCode::ArrayType)
        printArgumentList(node->getOp());
    if (TypeNode* body = node->getBody()) {
        out << " {\n";
        printNested(body);
        indent();
        out << "}";
    }
    // An array initializer follows the type directly; with none, nothing is added.
    print(node->getInitial());
}

void ReconVisitor::visitCondExpr(CondExpr* node)
{
    Raise expression(exprDepth);
    print(node->getCond());
    out << " ? ";
    print(node->getThen());
    out << " : ";
    print(node->getElse());
}

// ---- Statements ----

void ReconVisitor::visitBlockStmt(BlockStmt* node)
{
    indent();
    out << "{\n";
    // The braces stand at the current level and the body one step deeper. As the branch of an if
    // at column 0, a block has its braces at column 4 and its statements at column 8.
    printNested(node->getBody());
    indent();
    out << "}\n";
}

// Turns an expression into a statement by adding indentation and semicolon. The for header must
// not have these, so visitForExpr takes the body out and prints it directly.
void ReconVisitor::visitCompoundStmt(CompoundStmt* node)
{
    indent();
    print(node->getBody());
    out << ";\n";
}

// Each declaration writes its own line and semicolon, so int a, b; comes out as two lines. The for
// header uses visitDeclList to keep them on one.
void ReconVisitor::visitDeclStmt(DeclStmt* node) { print(node->getDecls()); }

void ReconVisitor::visitIfStmt(IfStmt* node)
{
    printStatementHead("if (", node->getCond());
    out << "\n";
    printNested(node->getThen());
    if (StmtNode* elseBranch = node->getElse()) {
        indent();
        out << "else\n";
        // An if in the else branch is nested like any other statement: it starts on its own line
        // below "else", one step deeper.
        printNested(elseBranch);
    }
}

void ReconVisitor::visitWhileStmt(WhileStmt* node)
{
    printStatementHead("while (", node->getCond());
    out << "\n";
    printNested(node->getBody());
}

void ReconVisitor::visitDoWhileStmt(DoWhileStmt* node)
{
    indent();
    out << "do\n";
    printNested(node->getBody());
    out << "while(";
    printExpression(node->getCond());
    out << ");\n";
}

void ReconVisitor::visitForStmt(ForStmt* node)
{
    indent();
    out << "for (";
    visitForExpr(node->getE1());
    out << "; ";
    {
        // The condition and the update print as expressions. The first part stays outside the
        // raise, because it may declare variables, whose initializers raise exprDepth themselves.
        // Absent parts print nothing, which leaves "for (; ; )".
        Raise expression(exprDepth);
        print(node->getE2());
        out << "; ";
        visitForExpr(node->getE3());
    }
    out << ")\n";
    printNested(node->getBody());
}

// Prints the first or third part of a for header on the current line, by unwrapping the statement
// nodes that would add indentation, semicolons and line ends.
void ReconVisitor::visitForExpr(Node* node)
{
    if (node == nullptr)
        return;
    switch (node->getCode()) {
    case NodeCode::CompoundStmt: print(static_cast<CompoundStmt*>(node)->getBody()); return;
    case NodeCode::DeclStmt: visitDeclList(static_cast<DeclStmt*>(node)->getDecls()); return;
    case NodeCode::NodeList:
        for (NodeList* cell = static_cast<NodeList*>(node); cell != nullptr; cell = cell->getNext()) {
            if (cell != node)
                out << ", ";
            Node* element = cell->getValue();
            if (element != nullptr && element->getCode() == NodeCode::CompoundStmt) {
                print(static_cast<CompoundStmt*>(element)->getBody());
            } else {
                // An element that is not an expression statement is reported, then printed as it
                // stands.
                Firewall::hit(__FILE__, __LINE__, "visitForExpr");
                print(element);
            }
        }
        return;
    default: Firewall::hit(__FILE__, __LINE__, "visitForExpr"); node->visit(*this);
    }
}

namespace {
// Number of array levels of a declared type, and the element type below them.
int arrayLevels(TypeNode*& type)
{
    int levels = 0;
    // Steps down through the caller's own pointer. For int[][] the result is 2 and the pointer
    // ends at int; a type that is no array gives 0 and stays unchanged.
    while (type != nullptr && type->getCode() == NodeCode::ArrayType) {
        type = type->getType();
        ++levels;
    }
    return levels;
}
}  // namespace

void ReconVisitor::visitDeclList(NodeList* list)
{
    // The element type is taken from the first variable, so the list must begin with one. The
    // parentheses around Firewall::assert keep a function-like assert macro from expanding there.
    if (list == nullptr || list->getValue() == nullptr || list->getValue()->getCode() != NodeCode::VarDecl) {
        (Firewall::assert)(false, __FILE__, __LINE__, "visitDeclList");
        return;
    }
    TypeNode* elementType = static_cast<VarDecl*>(list->getValue())->getType();
    // Called for its effect on elementType; the count is not needed yet, since each variable's
    // levels are counted in the loop.
    arrayLevels(elementType);
    {
        // The element type is only referred to here: a class prints as its name.
        Raise types(typeDepth);
        print(elementType);
    }
    for (NodeList* cell = list; cell != nullptr; cell = cell->getNext()) {
        Node* element = cell->getValue();
        if (element == nullptr || element->getCode() != NodeCode::VarDecl) {
            (Firewall::assert)(false, __FILE__, __LINE__, "visitDeclList");
            continue;
        }
        VarDecl* variable = static_cast<VarDecl*>(element);
        out << (cell == list ? " " : ", ");
        printName(variable);
        TypeNode* type = variable->getType();
        // Brackets go after each name, because variables that share an element type may differ in
        // levels: an int[] a and an int b print together as int a[], b.
        for (int level = arrayLevels(type); level > 0; --level)
            out << "[]";
        if (Node* initializer = variable->getInitializer()) {
            out << " = ";
            printExpression(initializer);
        }
    }
}

void ReconVisitor::visitSwitchStmt(SwitchStmt* node)
{
    printStatementHead("switch(", node->getIndex());
    out << "\n";
    printNested(node->getBody());
}

void ReconVisitor::dumpLabelList(LabelList* list)
{
    // Puts labels one step left of the statements they mark. For a switch at column 0 with a block
    // as its body, the braces and the case labels stand at column 4 and the statements at column
    // 8.
    indentation -= kIndentStep;
    for (LabelList* cell = list; cell != nullptr; cell = cell->getNext()) {
        indent();
        LabelNode* label = cell->getValue();
        if (label == nullptr)
            continue;
        switch (label->getCode()) {
        case NodeCode::CaseLabel: {
            out << "case ";
            // Printed as an expression, so a case that refers to a named constant gives its name
            // and not its declaration.
            printExpression(static_cast<CaseLabel*>(label)->getIndex());
            out << ":";
            lineEnd();
            break;
        }
        case NodeCode::TextLabel:
            out << static_cast<TextLabel*>(label)->getLabel() << ":";
            lineEnd();
            break;
        case NodeCode::DefaultLabel:
            out << "default:";
            lineEnd();
            break;
        default: break;
        }
    }
    // Undoes the step by hand; a return added inside the loop would leave the indentation shifted
    // for the rest of the output.
    indentation += kIndentStep;
}

void ReconVisitor::visitSwitchLabelStmt(SwitchLabelStmt* node)
{
    dumpLabelList(node->getLabels());
    print(node->getBody());
}

void ReconVisitor::visitLabelStmt(LabelStmt* node)
{
    dumpLabelList(node->getLabels());
    print(node->getBody());
}

void ReconVisitor::visitReturnStmt(ReturnStmt* node)
{
    indent();
    out << "return";
    // Without a value there is no space either, just "return;".
    if (Node* value = node->getBody()) {
        out << " ";
        printExpression(value);
    }
    out << ";\n";
}

void ReconVisitor::visitThrowStmt(ThrowStmt* node)
{
    indent();
    out << "throw ";
    printExpression(node->getBody());
    out << ";\n";
}

void ReconVisitor::visitSynchronizedStmt(SynchronizedStmt* node)
{
    printStatementHead("synchronized  (", node->getCond());
    lineEnd();
    printNested(node->getBody());
}

void ReconVisitor::visitTryBlockStmt(TryBlockStmt* node)
{
    indent();
    out << "try";
    lineEnd();
    // The guard lasts to the end of the method, so the catch and finally clauses print one step to
    // the right of "try", like its body. Clauses that are absent are skipped by print.
    Raise nested(indentation, kIndentStep);
    print(node->getBody());
    print(node->getCatches());
    print(node->getFinally());
}

void ReconVisitor::visitCatchStmt(CatchStmt* node)
{
    indent();
    out << "catch (";
    // visitParmDecl gives type and name on the current line, as in catch (IOException e).
    print(node->getParameter());
    out << ")";
    lineEnd();
    printNested(node->getBody());
}

void ReconVisitor::visitFinallyStmt(FinallyStmt* node)
{
    indent();
    out << "finally";
    lineEnd();
    printNested(node->getBody());
}

void ReconVisitor::visitBreakStmt(BreakStmt* node) { printJump("break", node->getLabel()); }

void ReconVisitor::visitContinueStmt(ContinueStmt* node) { printJump("continue", node->getLabel()); }

void ReconVisitor::visitClassDeclStmt(ClassDeclStmt* node) { print(node->getBody()); }

// Labels are written by dumpLabelList, which knows their kinds, so a direct visit adds nothing.
void ReconVisitor::visitLabelNode(LabelNode*) { }
// Documentation nodes leave no trace in the printed source.
void ReconVisitor::visitDocNode(DocNode*) { }
void ReconVisitor::visitDocTagNode(DocTagNode*) { }
void ReconVisitor::visitDocTagList(DocTagList*) { }
void ReconVisitor::visitDocStringNode(DocStringNode*) { }
