// Statement nodes: every statement carries its source position so that a rule can report at its line.
// Statements do not own their children, except ClassDeclStmt (its class) and LabelStmt and
// SwitchLabelStmt (their label cells, not the labels).
#pragma once

#include <string>

#include "LabelNode.h"
#include "Node.h"
#include "NodeList.h"

class FinallyStmt;
class ParmDecl;

// The position is given to the constructor and has no setter, so replacing a child later does not
// move the line that the statement reports.
class StmtNode : public Node {
public:
    StmtNode(SourceFileName file, int line) : position_(std::move(file), line) { }
    // True for the statement category alone. SharedPlaceholders::ownNames relies on such answers:
    // a statement matches none of its operand branches, so it is popped and not entered.
    bool isA(TreeMetaCode category) const override { return category == StmtMeta; }
    SourceInfo getSourceInfo() const { return position_; }
    // Refers into the node and so must not outlive it; getSourceInfo returns a copy that may.
    const SourceInfo& sourceInfo() const { return position_; }
    int getLine() const { return position_.line; }
    std::string getFile() const { return position_.file; }

private:
    SourceInfo position_;
};

// The class name doubles as the NodeCode enumerator, so a new statement class needs an enumerator
// of exactly the same name. visit is only declared here, so each class also needs a definition of
// it elsewhere.
#define BM_STMT_HEADER(Class)                                                                                          \
    int getCode() const override { return NodeCode::Class; }                                                           \
    void visit(AbstractVisitor& v) override;

// The const getter hands out a const child, so a const statement gives read access only to what
// hangs below it. The setter just overwrites the pointer: it deletes nothing and accepts null, and
// a caller who still needs the former child must fetch it first.
#define BM_STMT_CHILD(Type, Get, Set, field)                                                                           \
    Type* Get() { return field; }                                                                                      \
    const Type* Get() const { return field; }                                                                          \
    void Set(Type* value) { field = value; }

// { statements }
class BlockStmt : public StmtNode {
public:
    BlockStmt(StmtList* body, SourceFileName file, int line) : StmtNode(std::move(file), line), body_(body) { }
    BM_STMT_HEADER(BlockStmt)
    BM_STMT_CHILD(StmtList, getBody, setBody, body_)
private:
    StmtList* body_;
};

// break label;  (label null without one)
class BreakStmt : public StmtNode {
public:
    BreakStmt(const Identifier* label, SourceFileName file, int line) : StmtNode(std::move(file), line), label_(label)
    { }
    BM_STMT_HEADER(BreakStmt)
    const Identifier* getLabel() const { return label_; }

private:
    // Matched by address, not by spelling: the statement that a labelled break names is the one
    // whose containsLabel(getLabel()) is true. A null label matches none, since containsLabel
    // answers false for null.
    const Identifier* label_;
};

// continue label;
class ContinueStmt : public StmtNode {
public:
    ContinueStmt(const Identifier* label, SourceFileName file, int line)
        : StmtNode(std::move(file), line), label_(label)
    { }
    BM_STMT_HEADER(ContinueStmt)
    const Identifier* getLabel() const { return label_; }

private:
    const Identifier* label_;
};

// catch (T e) block
class CatchStmt : public StmtNode {
public:
    CatchStmt(ParmDecl* parameter, StmtNode* body, SourceFileName file, int line)
        : StmtNode(std::move(file), line), parameter_(parameter), body_(body)
    { }
    BM_STMT_HEADER(CatchStmt)
    BM_STMT_CHILD(ParmDecl, getParameter, setParameter, parameter_)
    BM_STMT_CHILD(StmtNode, getBody, setBody, body_)
private:
    ParmDecl* parameter_;
    StmtNode* body_;
};

// A class declared inside a block; owns the class.
class ClassDeclStmt : public StmtNode {
public:
    ClassDeclStmt(UserType* body, SourceFileName file, int line) : StmtNode(std::move(file), line), body_(body) { }
    // Defined in StmtNode.cpp, which includes UserType.h, because delete needs the complete type
    // to run the class's destructor.
    ~ClassDeclStmt() override;
    BM_STMT_HEADER(ClassDeclStmt)
    UserType* getBody() { return body_; }
    // Does not delete the class held before, which passes to the caller. Setting null therefore
    // detaches the class and keeps it alive when this statement is destroyed.
    void setBody(UserType* body) { body_ = body; }

private:
    UserType* body_;
};

// expression;
class CompoundStmt : public StmtNode {
public:
    // Here, as in ReturnStmt and ThrowStmt, getBody yields a plain Node, the expression, and not a
    // StmtNode as in the loops.
    CompoundStmt(Node* body, SourceFileName file, int line) : StmtNode(std::move(file), line), body_(body) { }
    BM_STMT_HEADER(CompoundStmt)
    BM_STMT_CHILD(Node, getBody, setBody, body_)
private:
    Node* body_;
};

// Local variable declarations: a NodeList of VarDecl.
class DeclStmt : public StmtNode {
public:
    DeclStmt(NodeList* declarations, SourceFileName file, int line)
        : StmtNode(std::move(file), line), declarations_(declarations)
    { }
    BM_STMT_HEADER(DeclStmt)
    NodeList* getDecls() { return declarations_; }
    // The list head has no setter; declarations are changed through the cells that the non-const
    // getter reaches.
    const NodeList* getDecls() const { return declarations_; }

private:
    NodeList* declarations_;
};

// do body while (condition);  (body first)
class DoWhileStmt : public StmtNode {
public:
    // The body comes before the condition, in source order, while WhileStmt takes the condition
    // first.
    DoWhileStmt(StmtNode* body, Node* condition, SourceFileName file, int line)
        : StmtNode(std::move(file), line), body_(body), condition_(condition)
    { }
    BM_STMT_HEADER(DoWhileStmt)
    BM_STMT_CHILD(StmtNode, getBody, setBody, body_)
    BM_STMT_CHILD(Node, getCond, setCond, condition_)
private:
    StmtNode* body_;
    Node* condition_;
};

// finally block
class FinallyStmt : public StmtNode {
public:
    FinallyStmt(StmtNode* body, SourceFileName file, int line) : StmtNode(std::move(file), line), body_(body) { }
    BM_STMT_HEADER(FinallyStmt)
    BM_STMT_CHILD(StmtNode, getBody, setBody, body_)
private:
    StmtNode* body_;
};

// for (init; condition; update) body; each part null when absent.
class ForStmt : public StmtNode {
public:
    // E1, E2 and E3 follow source order: for (; i < n; ) leaves getE1 and getE3 null and getE2
    // holding the comparison.
    ForStmt(Node* init, Node* condition, Node* update, StmtNode* body, SourceFileName file, int line)
        : StmtNode(std::move(file), line), init_(init), condition_(condition), update_(update), body_(body)
    { }
    BM_STMT_HEADER(ForStmt)
    BM_STMT_CHILD(Node, getE1, setE1, init_)
    BM_STMT_CHILD(Node, getE2, setE2, condition_)
    BM_STMT_CHILD(Node, getE3, setE3, update_)
    BM_STMT_CHILD(StmtNode, getBody, setBody, body_)
private:
    Node* init_;
    Node* condition_;
    Node* update_;
    StmtNode* body_;
};

// if (condition) then else
class IfStmt : public StmtNode {
public:
    IfStmt(Node* condition, StmtNode* thenBranch, StmtNode* elseBranch, SourceFileName file, int line)
        : StmtNode(std::move(file), line), condition_(condition), then_(thenBranch), else_(elseBranch)
    { }
    BM_STMT_HEADER(IfStmt)
    BM_STMT_CHILD(Node, getCond, setCond, condition_)
    BM_STMT_CHILD(StmtNode, getThen, setThen, then_)
    BM_STMT_CHILD(StmtNode, getElse, setElse, else_)
private:
    Node* condition_;
    StmtNode* then_;
    StmtNode* else_;
};

// label: statement. Owns its label cells.
class LabelStmt : public StmtNode {
public:
    LabelStmt(LabelList* labels, StmtNode* body, SourceFileName file, int line)
        : StmtNode(std::move(file), line), labels_(labels), body_(body)
    { }
    // Frees the cells one by one, reading each next pointer before its cell is deleted; the labels
    // in them stay.
    ~LabelStmt() override;
    BM_STMT_HEADER(LabelStmt)
    BM_STMT_CHILD(LabelList, getLabels, setLabels, labels_)
    BM_STMT_CHILD(StmtNode, getBody, setBody, body_)
    // Puts a new cell holding label in front of the list.
    void addLabel(LabelNode* label);
    // True when a text label of the list has the very identifier name.
    bool containsLabel(const Identifier* name) const;

private:
    LabelList* labels_;
    StmtNode* body_;
};

// return value;  (value null for none)
class ReturnStmt : public StmtNode {
public:
    ReturnStmt(Node* value, SourceFileName file, int line) : StmtNode(std::move(file), line), body_(value) { }
    BM_STMT_HEADER(ReturnStmt)
    BM_STMT_CHILD(Node, getBody, setBody, body_)
private:
    Node* body_;
};

// One group of a switch body: its case and default labels and the statements that follow them.
// Owns its label cells.
class SwitchLabelStmt : public StmtNode {
public:
    // In case 1: case 2: f(); both labels belong to one group with one body. Adding them in that
    // order with addLabel lists 2 before 1, because each new cell goes in front.
    SwitchLabelStmt(LabelList* labels, StmtList* body, SourceFileName file, int line)
        : StmtNode(std::move(file), line), labels_(labels), body_(body)
    { }
    ~SwitchLabelStmt() override;
    BM_STMT_HEADER(SwitchLabelStmt)
    BM_STMT_CHILD(LabelList, getLabels, setLabels, labels_)
    BM_STMT_CHILD(StmtList, getBody, setBody, body_)
    void addLabel(LabelNode* label);
    // Compares text labels only, so case and default labels are passed over, as are cells without
    // a label.
    bool containsLabel(const Identifier* name) const;

private:
    LabelList* labels_;
    StmtList* body_;
};

// switch (index) body; the body is a block of SwitchLabelStmt groups.
class SwitchStmt : public StmtNode {
public:
    // The groups lie two steps down: getBody gives the block, and that block's own getBody gives
    // the list of groups.
    SwitchStmt(Node* index, StmtNode* body, SourceFileName file, int line)
        : StmtNode(std::move(file), line), index_(index), body_(body)
    { }
    BM_STMT_HEADER(SwitchStmt)
    BM_STMT_CHILD(Node, getIndex, setIndex, index_)
    BM_STMT_CHILD(StmtNode, getBody, setBody, body_)
private:
    Node* index_;
    StmtNode* body_;
};

// synchronized (lock) block
class SynchronizedStmt : public StmtNode {
public:
    SynchronizedStmt(Node* lock, StmtNode* body, SourceFileName file, int line)
        : StmtNode(std::move(file), line), condition_(lock), body_(body)
    { }
    BM_STMT_HEADER(SynchronizedStmt)
    BM_STMT_CHILD(Node, getCond, setCond, condition_)
    BM_STMT_CHILD(StmtNode, getBody, setBody, body_)
private:
    // Holds the lock expression, read through getCond although it is no truth value.
    Node* condition_;
    StmtNode* body_;
};

// throw value;
class ThrowStmt : public StmtNode {
public:
    ThrowStmt(Node* value, SourceFileName file, int line) : StmtNode(std::move(file), line), body_(value) { }
    BM_STMT_HEADER(ThrowStmt)
    BM_STMT_CHILD(Node, getBody, setBody, body_)
private:
    Node* body_;
};

// try body catches finally
class TryBlockStmt : public StmtNode {
public:
    TryBlockStmt(StmtNode* body, StmtList* catches, FinallyStmt* finallyBlock, SourceFileName file, int line)
        : StmtNode(std::move(file), line), body_(body), catches_(catches), finally_(finallyBlock)
    { }
    BM_STMT_HEADER(TryBlockStmt)
    BM_STMT_CHILD(StmtNode, getBody, setBody, body_)
    BM_STMT_CHILD(StmtList, getCatches, setCatches, catches_)
    BM_STMT_CHILD(FinallyStmt, getFinally, setFinally, finally_)
private:
    StmtNode* body_;
    StmtList* catches_;
    FinallyStmt* finally_;
};

// while (condition) body
class WhileStmt : public StmtNode {
public:
    WhileStmt(Node* condition, StmtNode* body, SourceFileName file, int line)
        : StmtNode(std::move(file), line), condition_(condition), body_(body)
    { }
    BM_STMT_HEADER(WhileStmt)
    BM_STMT_CHILD(Node, getCond, setCond, condition_)
    BM_STMT_CHILD(StmtNode, getBody, setBody, body_)
private:
    Node* condition_;
    StmtNode* body_;
};

#undef BM_STMT_HEADER
#undef BM_STMT_CHILD
