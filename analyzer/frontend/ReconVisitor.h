// The source printer: writes a syntax tree, or any node of it, back as Java text (for people and
// messages; not guaranteed to compile). Two depth counters make declarations and class types print as
// bare names where they are only referred to.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "AbstractVisitor.h"
#include "JavaModifiers.h"
#include "SyntaxTree.h"

class ReconVisitor : public AbstractVisitor {
public:
    // The caller keeps the stream alive while the visitor writes to it.
    explicit ReconVisitor(std::ostream& out) : out(out) { }

#define BM_DECLARE_VISIT(Class, slot) void visit##Class(Class* node) override;
    BM_VISITOR_SLOTS(BM_DECLARE_VISIT)
#undef BM_DECLARE_VISIT

    virtual void visitInitializedTypedDeclNode(InitializedTypedDeclNode* node);
    // The initialisation or update part of a for statement.
    virtual void visitForExpr(Node* node);

    void indent();
    void visitModifiers(JavaModifiers modifiers);
    void visitCommaSeparatedNodeList(NodeList* list);
    void visitUnaryExprNode(UnaryExprNode* node);
    void visitBinaryExprNode(BinaryExprNode* node, const char* op);
    void visitArguments(CallExpr* call);
    void visitDeclList(NodeList* list);
    void dumpLabelList(LabelList* list);
    // true: print class types as names only (typeDepth 1); false: typeDepth 0.
    void forbidTypes(bool forbid) { typeDepth = forbid ? 1 : 0; }

    int getIndentation() const { return indentation; }
    int getExprDepth() const { return exprDepth; }
    int getTypeDepth() const { return typeDepth; }

private:
    void print(Node* node);
    void printParenthesized(Node* parent, Node* child, Associativity side);
    void printNested(Node* node);
    void printName(const Node* node);
    void printExpression(Node* node);                                // with exprDepth raised
    void printArgumentList(Node* arguments);                         // "(", a NodeList comma-separated or one node, ")"
    void printStatementHead(const char* opening, Node* expression);  // indent, opening, expression, ")"
    void printParametersAndBody(FunctionDecl* function);
    void printJump(const char* keyword, const Identifier* label);  // break or continue
    void lineEnd();
    void printMembers(NodeList* members);

    std::ostream& out;
    int32_t indentation = 0;
    int32_t exprDepth = 0;
    int32_t typeDepth = 0;
};

// True when child must be written in parentheses as the operand on the given side of parent.
bool needsParens(const Node* parent, const Node* child, Associativity side);
// Prints the node on standard output (all counters 0); a debugging entry.
void reconstruct(Node* node);
// The node as Java text, class types as names (a qualified name gives its dotted text).
std::string nodeToString(Node* node);
