// Test helpers for the syntax tree: a visitor that records which operation a dispatch reached.
#pragma once

#include <vector>

#include "AbstractVisitor.h"
#include "AbstractInterface.h"
#include "DocNode.h"
#include "PackageDecl.h"
#include "RemoteUserType.h"
#include "SyntaxTree.h"
#include "UserType.h"

// Records the slot number and the argument of every visit operation called.
class RecordingVisitor : public AbstractVisitor {
public:
    struct Call {
        int slot;
        Node* node;
    };
    std::vector<Call> calls;

#define BM_RECORD_VISIT(Class, slot)                                                                                   \
    void visit##Class(Class* node) override { calls.push_back({slot, reinterpret_cast<Node*>(node)}); }
    BM_VISITOR_SLOTS(BM_RECORD_VISIT)
#undef BM_RECORD_VISIT
};
