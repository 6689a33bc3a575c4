// Labels: targets of break and continue (text labels) and the case and default entries of a switch,
// and LabelList, the list cell that holds them. Labels carry no source position.
#pragma once

#include "NodeList.h"

class LabelNode : public Node {
public:
    LabelNode() = default;
    int getCode() const override { return NodeCode::LabelNode; }
    void visit(AbstractVisitor& v) override;
    bool isA(TreeMetaCode category) const override { return category == LabelMeta; }
};

// name: before a statement.
class TextLabel : public LabelNode {
public:
    explicit TextLabel(const Identifier* label) : label_(label) { }
    int getCode() const override { return NodeCode::TextLabel; }
    const Identifier* getLabel() const { return label_; }
    void setLabel(const Identifier* label) { label_ = label; }

private:
    const Identifier* label_;
};

// case expression:
class CaseLabel : public LabelNode {
public:
    explicit CaseLabel(Node* index) : index_(index) { }
    int getCode() const override { return NodeCode::CaseLabel; }
    Node* getIndex() { return index_; }
    const Node* getIndex() const { return index_; }
    void setIndex(Node* index) { index_ = index; }

private:
    Node* index_;
};

// default:
class DefaultLabel : public LabelNode {
public:
    DefaultLabel() = default;
    int getCode() const override { return NodeCode::DefaultLabel; }
};

// A NodeList whose cells hold labels; visited as a NodeList.
class LabelList : public NodeList {
public:
    LabelList(LabelNode* value, LabelList* next) : NodeList(value, next) { }
    int getCode() const override { return NodeCode::LabelList; }

    LabelNode* getValue() { return static_cast<LabelNode*>(NodeList::getValue()); }
    const LabelNode* getValue() const { return static_cast<const LabelNode*>(NodeList::getValue()); }
    void setValue(LabelNode* value) { NodeList::setValue(value); }
    LabelList* getNext() { return static_cast<LabelList*>(NodeList::getNext()); }
    const LabelList* getNext() const { return static_cast<const LabelList*>(NodeList::getNext()); }
    void setNext(LabelList* next) { NodeList::setNext(next); }
    void append(LabelList* tail) { NodeList::append(tail); }
};
