// ChainTails: appends to the parser's list chains in constant time. A chain (NodeList, StmtList,
// InitializerList, UserTypeList, DocTagList) is known by its first cell and ends at the cell without a
// next one; the parser grows statement, member, argument and initializer lists one cell at a time, and
// walking from the first cell at each append made a list of n cells cost n*n/2 steps.
#pragma once

#include <unordered_map>

class ChainTails {
public:
    // Links more behind the last cell of head's chain (nothing for a null more), exactly as the cell's
    // own append does; head must not be null. A chain longer than a few cells continues from the cell its
    // previous append linked, which is still on the chain: chains only ever grow at their end.
    template <typename Cell> void append(Cell* head, Cell* more)
    {
        if (more == nullptr)
            return;
        Cell* last = head;
        int steps = 0;
        for (; last->getNext() != nullptr && steps < SHORT_CHAIN; ++steps)
            last = last->getNext();
        if (steps == SHORT_CHAIN) {
            auto known = lastLinked_.find(head);
            if (known != lastLinked_.end())
                last = static_cast<Cell*>(known->second);
            while (last->getNext() != nullptr)
                last = last->getNext();
            lastLinked_[head] = more;
        }
        last->setNext(more);
    }

    // Forgets every chain: called before each parse, since cells of an earlier tree may be freed and their
    // addresses reused.
    void clear() { lastLinked_.clear(); }

private:
    // Chains up to this many cells are walked; only longer ones take an entry.
    static constexpr int SHORT_CHAIN = 16;
    std::unordered_map<const void*, void*> lastLinked_;  // first cell -> a cell on its chain near the end
};
