// The visitor interface of the Java syntax tree: one pure visit operation per node class, in the fixed
// slot order of NodeCodes.h. Node::visit calls exactly one of them; how far a pass descends is its own choice.
#pragma once

#include "NodeCodes.h"

class AbstractVisitor {
public:
    virtual ~AbstractVisitor() { }

#define BM_DECLARE_VISIT(Class, slot) virtual void visit##Class(Class* node) = 0;
    BM_VISITOR_SLOTS(BM_DECLARE_VISIT)
#undef BM_DECLARE_VISIT
};
