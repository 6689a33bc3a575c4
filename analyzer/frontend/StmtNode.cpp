// Statement nodes: label lists of labelled statements and switch groups (which own their cells) and
// the local class that a class declaration statement owns.
#include "StmtNode.h"

#include "UserType.h"

ClassDeclStmt::~ClassDeclStmt()
{
    delete body_;
    body_ = nullptr;
}

namespace {

void deleteCells(LabelList* cell)
{
    while (cell != nullptr) {
        LabelList* next = cell->getNext();
        delete cell;
        cell = next;
    }
}

bool listContains(const LabelList* cell, const Identifier* name)
{
    if (name == nullptr)
        return false;
    for (; cell != nullptr; cell = cell->getNext()) {
        const LabelNode* label = cell->getValue();
        if (label != nullptr && label->getCode() == NodeCode::TextLabel &&
            static_cast<const TextLabel*>(label)->getLabel() == name)
            return true;
    }
    return false;
}

}  // namespace

LabelStmt::~LabelStmt() { deleteCells(labels_); }
void LabelStmt::addLabel(LabelNode* label) { labels_ = new LabelList(label, labels_); }
bool LabelStmt::containsLabel(const Identifier* name) const { return listContains(labels_, name); }

SwitchLabelStmt::~SwitchLabelStmt() { deleteCells(labels_); }
void SwitchLabelStmt::addLabel(LabelNode* label) { labels_ = new LabelList(label, labels_); }
bool SwitchLabelStmt::containsLabel(const Identifier* name) const { return listContains(labels_, name); }
