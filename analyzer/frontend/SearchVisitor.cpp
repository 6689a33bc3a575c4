// The default depth-first walk: a fixed choice and order of children per node class, the ancestor
// stack, and the two walk states that keep the walk from wandering through a resolved tree (a name in
// an expression is the declaration it refers to).
#include "SearchVisitor.h"

#include <algorithm>

#include "AbstractInterface.h"
#include "DocNode.h"
#include "PackageDecl.h"
#include "UserType.h"

SearchVisitor::~SearchVisitor() { delete[] contextStack; }

// 256 entries first, then 512; from there the capacity doubles, so that a very deep walk (a long array
// initializer nests its cells) copies the stack a logarithmic number of times instead of once per 256.
void SearchVisitor::growContext()
{
    int32_t step = contextSize < 256 ? 256 : contextSize;
    Node** larger = new Node*[static_cast<std::size_t>(contextSize) + static_cast<std::size_t>(step)];
    if (contextStack != nullptr)
        std::copy(contextStack, contextStack + contextSize, larger);
    delete[] contextStack;
    contextStack = larger;
    contextSize += step;
}

void SearchVisitor::copyContext(const SearchVisitor& other)
{
    if (&other == this)
        return;
    Node** copy = nullptr;
    if (other.contextSize > 0) {
        copy = new Node*[static_cast<std::size_t>(other.contextSize)];
        std::copy(other.contextStack, other.contextStack + other.contextSize, copy);
    }
    delete[] contextStack;
    contextStack = copy;
    contextSize = other.contextSize;
    contextIndex = other.contextIndex;
}

void SearchVisitor::visitReference(Node*) { }

namespace {

// Node kinds whose hooks an expression never reaches: declarations (met there, they go to
// visitReference) and statements (they stand in the bodies of declarations only).
bool outsideExpressions(int slot)
{
    switch (slot) {
    case VisitorSlot::LocalClass:
    case VisitorSlot::LocalInterface:
    case VisitorSlot::AnonymousType:
    case VisitorSlot::NamedFunctionDecl:
    case VisitorSlot::ExplicitConstructorDecl:
    case VisitorSlot::ImplicitConstructorDecl:
    case VisitorSlot::InitializerDecl:
    case VisitorSlot::VarDecl:
    case VisitorSlot::FieldDecl:
    case VisitorSlot::ParmDecl:
    case VisitorSlot::LabelStmt:
    case VisitorSlot::SwitchLabelStmt:
    case VisitorSlot::ClassDeclStmt:
    case VisitorSlot::IfStmt:
    case VisitorSlot::BlockStmt:
    case VisitorSlot::WhileStmt:
    case VisitorSlot::ReturnStmt:
    case VisitorSlot::ThrowStmt:
    case VisitorSlot::SynchronizedStmt:
    case VisitorSlot::CatchStmt:
    case VisitorSlot::FinallyStmt:
    case VisitorSlot::CompoundStmt:
    case VisitorSlot::DoWhileStmt:
    case VisitorSlot::ForStmt:
    case VisitorSlot::SwitchStmt:
    case VisitorSlot::DeclStmt:
    case VisitorSlot::TryBlockStmt:
    case VisitorSlot::BreakStmt:
    case VisitorSlot::ContinueStmt: return true;
    default: return false;
    }
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// Whether walker's hook is the same function as plain's: g++ gives the function a bound member
// function pointer calls, so an override (or a thunk to one) compares unequal.
template <typename Arg> bool sameHook(SearchVisitor& walker, SearchVisitor& plain, void (SearchVisitor::*hook)(Arg*))
{
    using Function = void (*)(SearchVisitor*, Arg*);
    return reinterpret_cast<Function>(walker.*hook) == reinterpret_cast<Function>(plain.*hook);
}
#pragma GCC diagnostic pop
#else
// Without a way to tell, every hook counts as replaced: expressions are walked.
template <typename Arg> bool sameHook(SearchVisitor&, SearchVisitor&, void (SearchVisitor::*)(Arg*)) { return false; }
#endif

}  // namespace

bool SearchVisitor::keepsExpressionHooks()
{
    static SearchVisitor plain;
    bool same = sameHook(*this, plain, &SearchVisitor::visitReference) &&
                sameHook(*this, plain, &SearchVisitor::visitBinaryExpr);
#define BM_SAME_HOOK(Class, slot)                                                                                      \
    same = same && (outsideExpressions(slot) || sameHook(*this, plain, &SearchVisitor::visit##Class));
    BM_VISITOR_SLOTS(BM_SAME_HOOK)
#undef BM_SAME_HOOK
    return same;
}

void SearchVisitor::visitAsDeclaration(Node* node)
{
    const int32_t saved = expressionDepth;
    expressionDepth = 0;
    node->visit(*this);
    expressionDepth = saved;
}

bool SearchVisitor::isOnContextStack(const Node* node) const
{
    int top = contextIndex;
    // A derived hook may have pushed the node itself just before calling the default hook.
    if (top >= 0 && contextStack[top] == node)
        --top;
    for (int i = top; i >= 0; --i)
        if (contextStack[i] == node)
            return true;
    return false;
}

// ---- Leaves: nothing pushed, nothing visited ----

#define BM_LEAF(Class)                                                                                                 \
    void SearchVisitor::visit##Class(Class*) { }

BM_LEAF(IdentifierList)
BM_LEAF(UnknownType)
BM_LEAF(UndefinedType)
BM_LEAF(UnresolvedUserType)
BM_LEAF(ScopedType)
BM_LEAF(VoidType)
BM_LEAF(BooleanType)
BM_LEAF(StringType)
BM_LEAF(ByteType)
BM_LEAF(ShortType)
BM_LEAF(IntType)
BM_LEAF(LongType)
BM_LEAF(NullType)
BM_LEAF(FloatType)
BM_LEAF(DoubleType)
BM_LEAF(NumberType)
BM_LEAF(CharType)
BM_LEAF(EcmaObjectType)
BM_LEAF(RemoteUserType)
BM_LEAF(ImportDecl)
BM_LEAF(PackageDecl)
BM_LEAF(BuiltinFieldDecl)
BM_LEAF(UnresolvedFieldDecl)
BM_LEAF(UnresolvedFunctionDecl)
BM_LEAF(ParmDecl)
BM_LEAF(ImplicitConstructorDecl)
BM_LEAF(ThisDecl)
BM_LEAF(SuperDecl)
BM_LEAF(IntConstant)
BM_LEAF(LongConstant)
BM_LEAF(BooleanConstant)
BM_LEAF(FloatConstant)
BM_LEAF(DoubleConstant)
BM_LEAF(NumberConstant)
BM_LEAF(CharacterConstant)
BM_LEAF(StringConstant)
BM_LEAF(NullConstant)
BM_LEAF(BreakStmt)
BM_LEAF(ContinueStmt)
BM_LEAF(DocTagNode)
BM_LEAF(DocStringNode)
BM_LEAF(DeleteExpr)
BM_LEAF(VoidExpr)
BM_LEAF(TypeofExpr)
#undef BM_LEAF

// ---- Chained list cells: consecutive cells are siblings on the stack ----

// Each following cell is dispatched through its hook, so that a derived list hook sees every cell, as
// if every cell visited the next one. To keep the native stack flat on long lists, the hook of the
// first cell runs a loop: it dispatches the next cell with a slot, the default hook of that cell walks
// the cell alone and hands its own next cell back through the slot. A cell whose hook does not reach
// the default one (or reaches it after the slot was taken) ends the loop, exactly where the chain of
// calls would have ended.
template <typename Cell> void SearchVisitor::walkChain(Cell* node)
{
    ChainSlot* slot = chainSlot;
    if (slot != nullptr && slot->cell == node && !*slot->handled) {
        chainSlot = nullptr;
        pushContext(node);
        visitChild(node->getValue());
        dropContext();
        *slot->following = node->getNext();
        *slot->handled = true;
        chainSlot = slot;
        return;
    }
    walkChainLoop(node);
}

// The first cell of a chain (or a cell met outside the loop): walks it, then runs the loop over the
// following cells. Kept apart so that the common case above, a following cell, needs no loop frame.
template <typename Cell> [[gnu::noinline]] void SearchVisitor::walkChainLoop(Cell* node)
{
    ChainSlot* saved = chainSlot;
    chainSlot = nullptr;
    pushContext(node);
    visitChild(node->getValue());
    dropContext();
    Node* next = node->getNext();
    while (next != nullptr) {
        Node* following = nullptr;
        bool handled = false;
        ChainSlot mine{next, &following, &handled};
        chainSlot = &mine;
        next->visit(*this);
        chainSlot = nullptr;
        if (!handled)
            break;
        next = following;
    }
    chainSlot = saved;
}

void SearchVisitor::visitNodeList(NodeList* node) { walkChain(node); }
void SearchVisitor::visitStmtList(StmtList* node) { walkChain(node); }
void SearchVisitor::visitUserTypeList(UserTypeList* node) { walkChain(node); }
void SearchVisitor::visitDocTagList(DocTagList* node) { walkChain(node); }

// ---- Initializer cells: each cell stays pushed while the rest of the chain is walked ----

namespace {
// Initializer cells nested by native recursion at most; the rest of a longer initializer is walked by
// a loop with the same ancestors (its cells' own hooks are then not called, their elements are).
constexpr int32_t kMaxNestedInitializerCells = 2000;
}  // namespace

void SearchVisitor::visitInitializerList(InitializerList* node)
{
    if (initializerNesting >= kMaxNestedInitializerCells) {
        int32_t pushed = 0;
        for (InitializerList* cell = node; cell != nullptr; cell = cell->getNext(), ++pushed) {
            pushContext(cell);
            visitChild(cell->getValue());
        }
        while (pushed-- > 0)
            dropContext();
        return;
    }
    ++initializerNesting;
    pushContext(node);
    visitChild(node->getValue());
    visitChild(node->getNext());
    dropContext();
    --initializerNesting;
}

// ---- Labels, array types ----

void SearchVisitor::visitLabelNode(LabelNode* node)
{
    if (node->getCode() == NodeCode::CaseLabel)
        visitExpression(static_cast<CaseLabel*>(node)->getIndex());
}

void SearchVisitor::visitArrayType(ArrayType* node)
{
    if (Node* dimension = node->getDim()) {
        pushContext(node);
        visitExpression(dimension);
        dropContext();
    }
    if (TypeNode* element = node->getType()) {
        pushContext(node);
        visitChild(element);
        dropContext();
    }
}

// ---- Class bodies ----

// A class already among the ancestors is not walked again: the type of a `new` expression leads back
// into its class, and a class whose field creates an instance of itself would otherwise never end.
void SearchVisitor::visitClassBody(Node* type, NodeList* members)
{
    if (isOnContextStack(type))
        return;
    pushContext(type);
    visitChild(members);
    dropContext();
}

void SearchVisitor::visitLocalClass(LocalClass* node) { visitClassBody(node, node->getFields()); }
void SearchVisitor::visitLocalInterface(LocalInterface* node) { visitClassBody(node, node->getFields()); }
void SearchVisitor::visitAnonymousType(AnonymousType* node) { visitClassBody(node, nullptr); }

// ---- Code declarations: one body at a time ----

void SearchVisitor::visitCode(CodeDecl* node, NodeList* parameters)
{
    if (inFunctionFlag)
        return;
    inFunctionFlag = true;
    pushContext(node);
    visitChild(parameters);
    visitChild(node->getBody());
    dropContext();
    inFunctionFlag = false;
}

void SearchVisitor::visitNamedFunctionDecl(NamedFunctionDecl* node) { visitCode(node, nullptr); }
void SearchVisitor::visitExplicitConstructorDecl(ExplicitConstructorDecl* node) { visitCode(node, node->getArgs()); }
void SearchVisitor::visitInitializerDecl(InitializerDecl* node) { visitCode(node, nullptr); }

// ---- Unary expressions ----

void SearchVisitor::visitUnaryExpr(UnaryExprNode* node)
{
    pushContext(node);
    visitExpression(node->getOp());
    dropContext();
}

void SearchVisitor::visitUnaryPlusExpr(UnaryPlusExpr* node) { visitUnaryExpr(node); }
void SearchVisitor::visitNegateExpr(NegateExpr* node) { visitUnaryExpr(node); }
void SearchVisitor::visitBitNotExpr(BitNotExpr* node) { visitUnaryExpr(node); }
void SearchVisitor::visitTruthNotExpr(TruthNotExpr* node) { visitUnaryExpr(node); }
void SearchVisitor::visitCastExpr(CastExpr* node) { visitUnaryExpr(node); }
void SearchVisitor::visitPreDecrementExpr(PreDecrementExpr* node) { visitUnaryExpr(node); }
void SearchVisitor::visitPostDecrementExpr(PostDecrementExpr* node) { visitUnaryExpr(node); }
void SearchVisitor::visitPreIncrementExpr(PreIncrementExpr* node) { visitUnaryExpr(node); }
void SearchVisitor::visitPostIncrementExpr(PostIncrementExpr* node) { visitUnaryExpr(node); }

// ---- Binary expressions ----

void SearchVisitor::visitBinaryExpr(BinaryExprNode* node)
{
    pushContext(node);
    ++declDepth;
    ++expressionDepth;
    visitChild(node->getOp1());
    visitChild(node->getOp2());
    --expressionDepth;
    --declDepth;
    dropContext();
}

#define BM_BINARY(Class)                                                                                               \
    void SearchVisitor::visit##Class(Class* node) { visitBinaryExpr(node); }

BM_BINARY(ArrayRef)
BM_BINARY(ComponentRef)
BM_BINARY(CompoundExpr)
BM_BINARY(ModifyExpr)
BM_BINARY(PlusModifyExpr)
BM_BINARY(MinusModifyExpr)
BM_BINARY(MultModifyExpr)
BM_BINARY(DivModifyExpr)
BM_BINARY(ModModifyExpr)
BM_BINARY(AndModifyExpr)
BM_BINARY(XorModifyExpr)
BM_BINARY(IorModifyExpr)
BM_BINARY(LShiftModifyExpr)
BM_BINARY(RShiftModifyExpr)
BM_BINARY(ZeroRShiftModifyExpr)
BM_BINARY(ExplicitCallExpr)
BM_BINARY(ThisCallExpr)
BM_BINARY(SuperCallExpr)
BM_BINARY(PlusExpr)
BM_BINARY(MinusExpr)
BM_BINARY(MultExpr)
BM_BINARY(DivExpr)
BM_BINARY(ModExpr)
BM_BINARY(LShiftExpr)
BM_BINARY(RShiftExpr)
BM_BINARY(ZeroRShiftExpr)
BM_BINARY(InstanceOfExpr)
BM_BINARY(BitIorExpr)
BM_BINARY(BitXorExpr)
BM_BINARY(BitAndExpr)
BM_BINARY(TruthAndExpr)
BM_BINARY(TruthOrExpr)
BM_BINARY(LTExpr)
BM_BINARY(LEExpr)
BM_BINARY(GTExpr)
BM_BINARY(GEExpr)
BM_BINARY(EQExpr)
BM_BINARY(NEExpr)
#undef BM_BINARY

// ---- Initialized declarations: inside a binary expression they are references ----

void SearchVisitor::visitVarDecl(VarDecl* node)
{
    pushContext(node);
    if (declDepth == 0)
        visitExpression(node->getInitializer());
    dropContext();
}

void SearchVisitor::visitFieldDecl(FieldDecl* node)
{
    pushContext(node);
    if (declDepth == 0)
        visitExpression(node->getInitializer());
    dropContext();
}

// ---- Other composite nodes ----

void SearchVisitor::visitNewExpr(NewExpr* node)
{
    pushContext(node);
    ++expressionDepth;
    visitChild(node->getOp());
    visitChild(node->getInitial());
    visitChild(node->getConstructor());
    visitChild(node->getType());
    --expressionDepth;
    dropContext();
}

void SearchVisitor::visitCondExpr(CondExpr* node)
{
    pushContext(node);
    ++expressionDepth;
    visitChild(node->getCond());
    visitChild(node->getThen());
    visitChild(node->getElse());
    --expressionDepth;
    dropContext();
}

void SearchVisitor::visitIfStmt(IfStmt* node)
{
    pushContext(node);
    visitExpression(node->getCond());
    visitChild(node->getThen());
    visitChild(node->getElse());
    dropContext();
}

void SearchVisitor::visitLabelStmt(LabelStmt* node)
{
    pushContext(node);
    visitChild(node->getBody());
    dropContext();
}

void SearchVisitor::visitSwitchLabelStmt(SwitchLabelStmt* node)
{
    pushContext(node);
    visitChild(node->getBody());
    visitChild(node->getLabels());
    dropContext();
}

void SearchVisitor::visitClassObjectDecl(ClassObjectDecl* node)
{
    pushContext(node);
    visitExpression(node->getQualifier());
    dropContext();
}

void SearchVisitor::visitClassDeclStmt(ClassDeclStmt* node)
{
    pushContext(node);
    visitChild(node->getBody());
    dropContext();
}

void SearchVisitor::visitBlockStmt(BlockStmt* node)
{
    pushContext(node);
    visitChild(node->getBody());
    dropContext();
}

void SearchVisitor::visitWhileStmt(WhileStmt* node)
{
    pushContext(node);
    visitExpression(node->getCond());
    visitChild(node->getBody());
    dropContext();
}

void SearchVisitor::visitThrowStmt(ThrowStmt* node)
{
    pushContext(node);
    visitExpression(node->getBody());
    dropContext();
}

void SearchVisitor::visitSynchronizedStmt(SynchronizedStmt* node)
{
    pushContext(node);
    visitExpression(node->getCond());
    visitChild(node->getBody());
    dropContext();
}

void SearchVisitor::visitCatchStmt(CatchStmt* node)
{
    pushContext(node);
    visitChild(node->getParameter());
    visitChild(node->getBody());
    dropContext();
}

void SearchVisitor::visitFinallyStmt(FinallyStmt* node)
{
    pushContext(node);
    visitChild(node->getBody());
    dropContext();
}

void SearchVisitor::visitReturnStmt(ReturnStmt* node)
{
    pushContext(node);
    visitExpression(node->getBody());
    dropContext();
}

void SearchVisitor::visitCompoundStmt(CompoundStmt* node)
{
    pushContext(node);
    visitExpression(node->getBody());
    dropContext();
}

void SearchVisitor::visitDoWhileStmt(DoWhileStmt* node)
{
    pushContext(node);
    visitChild(node->getBody());
    visitExpression(node->getCond());
    dropContext();
}

void SearchVisitor::visitForStmt(ForStmt* node)
{
    pushContext(node);
    visitChild(node->getE1());
    visitExpression(node->getE2());
    visitChild(node->getE3());
    visitChild(node->getBody());
    dropContext();
}

void SearchVisitor::visitSwitchStmt(SwitchStmt* node)
{
    pushContext(node);
    visitExpression(node->getIndex());
    visitChild(node->getBody());
    dropContext();
}

void SearchVisitor::visitDeclStmt(DeclStmt* node)
{
    pushContext(node);
    visitChild(node->getDecls());
    dropContext();
}

void SearchVisitor::visitTryBlockStmt(TryBlockStmt* node)
{
    pushContext(node);
    visitChild(node->getBody());
    visitChild(node->getCatches());
    visitChild(node->getFinally());
    dropContext();
}

void SearchVisitor::visitDocNode(DocNode* node)
{
    pushContext(node);
    visitChild(node->getTagList());
    dropContext();
}
