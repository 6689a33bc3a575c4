// The default depth-first walk over a resolved syntax tree, with a stack of the ancestors of the node
// being visited. Base of the built-in rules and of the Java rule enforcer: a derived hook that only adds
// a check calls the hook of this class to continue; one that replaces it pushes and pops its own node.
// In a resolved tree a name inside an expression is the declaration it refers to (a variable, a field, a
// called method or constructor, a created class). The default walk visits such a declaration like any
// child; a walker that clears followReferences keeps to the declarations at their own place and gets
// each one met inside an expression through visitReference instead.
#pragma once

#include <cstdint>

#include "AbstractVisitor.h"
#include "SyntaxTree.h"

class SearchVisitor : public AbstractVisitor {
public:
    SearchVisitor() = default;
    ~SearchVisitor() override;
    SearchVisitor(const SearchVisitor&) = delete;
    SearchVisitor& operator=(const SearchVisitor&) = delete;

    // The ancestor stack: entries 0..getContextIndex(), outermost first. Null before the first push.
    Node** getContextStack() const { return contextStack; }
    int getContextIndex() const { return contextIndex; }
    // Capacity of the stack array (256, 512, then doubling; never shrinks), not its depth.
    int getContextSize() const { return contextSize; }
    void pushContext(Node* node)
    {
        if (__builtin_expect(contextIndex >= contextSize - 1, 0))
            growContext();
        contextStack[++contextIndex] = node;
    }
    // The top entry, removed; null when the stack is empty.
    Node* popContext() { return contextIndex < 0 ? nullptr : contextStack[contextIndex--]; }
    // Removes the top entry that the caller pushed itself (so the stack is not empty): the walk's own pop.
    void dropContext() { --contextIndex; }
    // Starts this walker at another walker's position: a copy of its stack array (same capacity) and index.
    void copyContext(const SearchVisitor& other);

    // Set while the body of a method, constructor or initializer block is walked.
    bool inFunction() const { return inFunctionFlag; }
    void enterFunction() { inFunctionFlag = true; }
    void exitFunction() { inFunctionFlag = false; }
    // Number of binary expressions open; while any is, variable and field initializers are not walked.
    void incrementDecls() { ++declDepth; }
    void decrementDecls() { --declDepth; }
    bool forbidDecls() const { return declDepth != 0; }

#define BM_DECLARE_VISIT(Class, slot) void visit##Class(Class* node) override;
    BM_VISITOR_SLOTS(BM_DECLARE_VISIT)
#undef BM_DECLARE_VISIT

    // The shared body of the 38 binary expression hooks; override it to intercept them all.
    virtual void visitBinaryExpr(BinaryExprNode* node);
    // The shared body of the increment and decrement hooks.
    void visitUnaryExpr(UnaryExprNode* node);

    // A declaration met inside an expression, when followReferences is false; does nothing by default.
    virtual void visitReference(Node* declaration);
    // True for the node classes that declare something: variables, fields, parameters, methods,
    // constructors, initializer blocks, classes and interfaces.
    // Inline: the walk asks it of every child inside an expression.
    static bool isDeclaration(const Node* node)
    {
        switch (node->getCode()) {
        case NodeCode::LocalClass:
        case NodeCode::LocalInterface:
        case NodeCode::AnonymousType:
        case NodeCode::NamedFunctionDecl:
        case NodeCode::ExplicitConstructorDecl:
        case NodeCode::ImplicitConstructorDecl:
        case NodeCode::InitializerDecl:
        case NodeCode::VarDecl:
        case NodeCode::FieldDecl:
        case NodeCode::ParmDecl: return true;
        default: return false;
        }
    }

protected:
    // Visits node when it is not null; inside an expression a declaration goes to visitReference unless
    // references are followed.
    void visitChild(Node* node)
    {
        if (node == nullptr)
            return;
        if (expressionDepth != 0 && !followReferences && isDeclaration(node))
            visitReference(node);
        else
            node->visit(*this);
    }
    // Visits a child that is an expression (a condition, a value, an operand, an initializer). A walker
    // that follows no reference and keeps every hook an expression can reach as it is here would visit
    // nothing of it but the defaults, which leave no trace: it skips the expression.
    void visitExpression(Node* node)
    {
        if (!followReferences && expressionsLeaveNoTrace())
            return;
        ++expressionDepth;
        visitChild(node);
        --expressionDepth;
    }
    // Visits node as a declaration at its own place, also when it is met inside an expression: for a
    // walker that follows some references on purpose (a called method's body, a variable's initializer).
    void visitAsDeclaration(Node* node);
    // True when node is among the ancestors (a class being walked already); a top entry that is the
    // node itself is not counted.
    bool isOnContextStack(const Node* node) const;

    // The walk state, open to walkers that take over another walker's position.
    Node** contextStack = nullptr;
    int32_t contextIndex = -1;
    int32_t contextSize = 0;
    bool inFunctionFlag = false;
    int32_t declDepth = 0;
    // Expressions open around the node being visited.
    int32_t expressionDepth = 0;
    // False in a walker that does not enter declarations met inside expressions (the built-in rules).
    bool followReferences = true;

private:
    // Hand-over between the loop of a list's first cell and the default hook of a following cell.
    struct ChainSlot {
        const Node* cell;
        Node** following;
        bool* handled;
    };
    template <typename Cell> void walkChain(Cell* node);
    template <typename Cell> void walkChainLoop(Cell* node);
    void growContext();
    bool expressionsLeaveNoTrace()
    {
        if (__builtin_expect(noTraceInExpressions < 0, 0))
            noTraceInExpressions = keepsExpressionHooks() ? 1 : 0;
        return noTraceInExpressions != 0;
    }
    // True when this walker's hooks for every node kind that can stand inside an expression (and its
    // reference hook) are the default ones. Declarations met there go to visitReference and statements
    // stand only in the bodies of declarations, so their hooks may differ.
    bool keepsExpressionHooks();
    void visitClassBody(Node* type, NodeList* members);
    void visitCode(CodeDecl* node, NodeList* parameters);

    ChainSlot* chainSlot = nullptr;
    int32_t initializerNesting = 0;
    // keepsExpressionHooks, asked once the walker is built (the derived hooks are in place): -1 not yet.
    int8_t noTraceInExpressions = -1;
};
