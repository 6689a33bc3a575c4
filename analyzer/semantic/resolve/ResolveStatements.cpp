// ResolveVisitor: statements. Each enters its own source position (so warnings inside are located at it),
// resolves its parts in place and leaves itself in the result slot; no statement checks types.
#include "ResolveVisitor.h"
#include "UserType.h"

namespace {

// Keeps the result slot in a statement field when it is a statement, else null.
StmtNode* asStmt(Node* node)
{
    // The kind is tested before the static_cast, so a replacement that is no statement, such as an
    // expression, comes back as null and the caller's field is cleared.
    return (node != nullptr && node->isA(StmtMeta)) ? static_cast<StmtNode*>(node) : nullptr;
}

// Stricter than asStmt: the node code must be exactly StmtList, so a single statement that is not
// wrapped in a list also gives null.
StmtList* asStmtList(Node* node)
{
    return (node != nullptr && node->getCode() == NodeCode::StmtList) ? static_cast<StmtList*>(node) : nullptr;
}

}  // namespace

// Resolves the index expressions of case labels in place and leaves the chain of cells as it is.
// Empty cells, labels of other kinds and case labels without an index are passed over.
void ResolveVisitor::_visitCaseLabels(LabelList* labels)
{
    for (LabelList* cell = labels; cell != nullptr; cell = cell->getNext()) {
        LabelNode* label = cell->getValue();
        if (label == nullptr || label->getCode() != NodeCode::CaseLabel)
            continue;
        CaseLabel* caseLabel = static_cast<CaseLabel*>(label);
        if (caseLabel->getIndex() != nullptr)
            caseLabel->setIndex(_visitReplace(caseLabel->getIndex()));
    }
}

void ResolveVisitor::visitIfStmt(IfStmt* s)
{
    // The scope object lives until the method returns, so it covers the visits of all the parts
    // below.
    ContextScope context(*this, s);
    if (s->getCond())
        s->setCond(_visitReplace(s->getCond()));
    if (s->getThen())
        s->setThen(asStmt(_visitReplace(s->getThen())));
    // The guard keeps an absent else branch null without visiting it.
    if (s->getElse())
        s->setElse(asStmt(_visitReplace(s->getElse())));
    // Set last, because visiting the parts uses the same result slot; set earlier, it could be
    // overwritten and the caller would store a part in place of the whole statement.
    _result = s;
}

void ResolveVisitor::visitWhileStmt(WhileStmt* s)
{
    ContextScope context(*this, s);
    if (s->getCond())
        s->setCond(_visitReplace(s->getCond()));
    if (s->getBody())
        s->setBody(asStmt(_visitReplace(s->getBody())));
    _result = s;
}

void ResolveVisitor::visitDoWhileStmt(DoWhileStmt* s)
{
    ContextScope context(*this, s);
    // The body goes before the condition, as they stand in the source, which is the reverse of
    // visitWhileStmt.
    if (s->getBody())
        s->setBody(asStmt(_visitReplace(s->getBody())));
    if (s->getCond())
        s->setCond(_visitReplace(s->getCond()));
    _result = s;
}

void ResolveVisitor::visitForStmt(ForStmt* s)
{
    ContextScope context(*this, s);
    // The three header expressions are each optional: for (;;) visits only the body. E3 is
    // resolved before the body, in source order, although it runs after it.
    if (s->getE1())
        s->setE1(_visitReplace(s->getE1()));
    if (s->getE2())
        s->setE2(_visitReplace(s->getE2()));
    if (s->getE3())
        s->setE3(_visitReplace(s->getE3()));
    if (s->getBody())
        s->setBody(asStmt(_visitReplace(s->getBody())));
    _result = s;
}

void ResolveVisitor::visitSwitchStmt(SwitchStmt* s)
{
    ContextScope context(*this, s);
    if (s->getIndex())
        s->setIndex(_visitReplace(s->getIndex()));
    if (s->getBody())
        s->setBody(asStmt(_visitReplace(s->getBody())));
    _result = s;
}

void ResolveVisitor::visitLabelStmt(LabelStmt* s)
{
    ContextScope context(*this, s);
    _visitCaseLabels(s->getLabels());
    if (s->getBody())
        s->setBody(asStmt(_visitReplace(s->getBody())));
    _result = s;
}

void ResolveVisitor::visitSwitchLabelStmt(SwitchLabelStmt* s)
{
    ContextScope context(*this, s);
    // Labels are resolved before the statements they introduce. The body here is a list, so it is
    // filtered by asStmtList, where visitLabelStmt takes a single statement.
    _visitCaseLabels(s->getLabels());
    if (s->getBody())
        s->setBody(asStmtList(_visitReplace(s->getBody())));
    _result = s;
}

void ResolveVisitor::visitBlockStmt(BlockStmt* s)
{
    ContextScope context(*this, s);
    if (s->getBody())
        s->setBody(asStmtList(_visitReplace(s->getBody())));
    _result = s;
}

void ResolveVisitor::visitCompoundStmt(CompoundStmt* s) { _visitSingleBody(s); }

void ResolveVisitor::visitReturnStmt(ReturnStmt* s) { _visitSingleBody(s); }

void ResolveVisitor::visitThrowStmt(ThrowStmt* s) { _visitSingleBody(s); }

void ResolveVisitor::visitSynchronizedStmt(SynchronizedStmt* s)
{
    ContextScope context(*this, s);
    if (s->getCond())
        s->setCond(_visitReplace(s->getCond()));
    if (s->getBody())
        s->setBody(asStmt(_visitReplace(s->getBody())));
    _result = s;
}

void ResolveVisitor::visitDeclStmt(DeclStmt* s)
{
    ContextScope context(*this, s);
    for (NodeList* cell = s->getDecls(); cell != nullptr; cell = cell->getNext()) {
        // An empty cell is reported and skipped, and the declarations after it are still resolved.
        if (cell->getValue() == nullptr) {
            _warning("Null case for DeclStmt");
            continue;
        }
        // The cell keeps its place whatever the visit returns, so the list never changes length
        // here; a null replacement leaves an empty cell.
        cell->setValue(_visitReplace(cell->getValue()));
    }
    _result = s;
}

void ResolveVisitor::visitTryBlockStmt(TryBlockStmt* s)
{
    ContextScope context(*this, s);
    if (s->getBody())
        s->setBody(asStmt(_visitReplace(s->getBody())));
    if (s->getCatches())
        s->setCatches(asStmtList(_visitReplace(s->getCatches())));
    if (s->getFinally()) {
        Node* kept = _visitReplace(s->getFinally());
        // The field takes only a FinallyStmt, so asStmt would be too wide: any other replacement
        // clears it.
        s->setFinally((kept != nullptr && kept->getCode() == NodeCode::FinallyStmt) ? static_cast<FinallyStmt*>(kept)
                                                                                    : nullptr);
    }
    _result = s;
}

void ResolveVisitor::visitCatchStmt(CatchStmt* s)
{
    ContextScope context(*this, s);
    if (s->getParameter()) {
        // The parameter is resolved before the body, and a replacement that is no ParmDecl leaves
        // the catch without one.
        Node* kept = _visitReplace(s->getParameter());
        s->setParameter((kept != nullptr && kept->getCode() == NodeCode::ParmDecl) ? static_cast<ParmDecl*>(kept)
                                                                                   : nullptr);
    }
    if (s->getBody())
        s->setBody(asStmt(_visitReplace(s->getBody())));
    _result = s;
}

void ResolveVisitor::visitFinallyStmt(FinallyStmt* s)
{
    ContextScope context(*this, s);
    if (s->getBody())
        s->setBody(asStmt(_visitReplace(s->getBody())));
    _result = s;
}

void ResolveVisitor::visitClassDeclStmt(ClassDeclStmt* s)
{
    // A local class is resolved whole, as if no function were around it.
    ContextScope context(*this, s);
    InhibitTypeScope types(*this, false);
    InhibitDeclScope declarations(*this, false);
    // The null entry hides the enclosing function while the class body is visited. The pop below
    // stands outside the condition, so the two stay paired even when there is no body.
    _pushFunction(nullptr);
    if (s->getBody() != nullptr) {
        _visitDeclaration(s->getBody());
        // The declaration's outcome is read from the result slot here, before the slot is given to
        // the statement itself; anything but a user type clears the body.
        s->setBody((_result != nullptr && _result->isA(UserTypeMeta)) ? static_cast<UserType*>(_result) : nullptr);
    }
    _popFunction();
    _result = s;
}

void ResolveVisitor::visitBreakStmt(BreakStmt* s) { _result = s; }

void ResolveVisitor::visitContinueStmt(ContinueStmt* s) { _result = s; }
