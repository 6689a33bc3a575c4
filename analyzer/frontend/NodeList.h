// List cells of the syntax tree: every ordered child sequence is a singly linked chain of cells
// {value, next}; the first cell stands for the sequence and null is the empty sequence.
// A cell owns neither its value nor the next cell.
#pragma once

#include "Node.h"

class StmtNode;

class NodeList : public Node {
public:
    NodeList(Node* value, NodeList* next);
    int getCode() const override { return NodeCode::NodeList; }
    void visit(AbstractVisitor& v) override;

    Node* getValue() { return value_; }
    const Node* getValue() const { return value_; }
    void setValue(Node* value) { value_ = value; }
    NodeList* getNext() { return next_; }
    const NodeList* getNext() const { return next_; }
    void setNext(NodeList* next) { next_ = next; }

    // Links tail behind the last cell of this chain (nothing for null; tail is not copied).
    void append(NodeList* tail);
    // Number of cells; 0 for null.
    static int getLength(const NodeList* list);
    // Value of the n-th cell counting this one as 0; null past the end; n <= 0 gives this cell's value.
    Node* getNth(int n);
    const Node* getNth(int n) const;

private:
    Node* value_;
    NodeList* next_;
};

class InitializerList : public Node {
public:
    InitializerList(Node* value, InitializerList* next) : value_(value), next_(next) { }
    int getCode() const override { return NodeCode::InitializerList; }
    void visit(AbstractVisitor& v) override;

    Node* getValue() { return value_; }
    const Node* getValue() const { return value_; }
    void setValue(Node* value) { value_ = value; }
    InitializerList* getNext() { return next_; }
    const InitializerList* getNext() const { return next_; }
    void setNext(InitializerList* next) { next_ = next; }
    void append(InitializerList* tail);

private:
    Node* value_;
    InitializerList* next_;
};

class StmtList : public Node {
public:
    StmtList(StmtNode* value, StmtList* next) : value_(value), next_(next) { }
    int getCode() const override { return NodeCode::StmtList; }
    void visit(AbstractVisitor& v) override;

    StmtNode* getValue() { return value_; }
    const StmtNode* getValue() const { return value_; }
    void setValue(StmtNode* value) { value_ = value; }
    StmtList* getNext() { return next_; }
    const StmtList* getNext() const { return next_; }
    void setNext(StmtList* next) { next_ = next; }
    void append(StmtList* tail);

private:
    StmtNode* value_;
    StmtList* next_;
};

// A list of names; has a visitor slot, but the parser never builds one.
class IdentifierList : public Node {
public:
    IdentifierList(const Identifier* value, IdentifierList* next) : value_(value), next_(next) { }
    int getCode() const override { return NodeCode::IdentifierList; }
    void visit(AbstractVisitor& v) override;

    const Identifier* getValue() const { return value_; }
    IdentifierList* getNext() { return next_; }
    const IdentifierList* getNext() const { return next_; }
    void setNext(IdentifierList* next) { next_ = next; }

private:
    const Identifier* value_;
    IdentifierList* next_;
};

// Extends, implements and throws lists.
class UserTypeList : public Node {
public:
    UserTypeList(UserType* value, UserTypeList* next) : value_(value), next_(next) { }
    int getCode() const override { return NodeCode::UserTypeList; }
    void visit(AbstractVisitor& v) override;

    UserType* getValue() { return value_; }
    const UserType* getValue() const { return value_; }
    void setValue(UserType* value) { value_ = value; }
    UserTypeList* getNext() { return next_; }
    const UserTypeList* getNext() const { return next_; }
    void setNext(UserTypeList* next) { next_ = next; }
    void append(UserTypeList* tail);

private:
    UserType* value_;
    UserTypeList* next_;
};
