// ChainGuard: meets a cycle in a chain of links followed one at a time (classes around a class, super classes,
// parent packages), so that a walk of such a chain has no limit on its length yet ends on broken input that
// loops. Brent's method: one saved link, moved to the current one at each power of two steps; a cycle brings the
// walk back to the saved link within twice its length and start. No memory grows with the chain.
#pragma once

#include <cstddef>

template <typename Link> class ChainGuard {
public:
    // False once link is one the walk passed already (the chain has closed a cycle).
    bool next(const Link* link)
    {
        if (link == saved_)
            return false;
        if (++steps_ == power_) {
            saved_ = link;
            power_ *= 2;
            steps_ = 0;
        }
        return true;
    }

private:
    const Link* saved_ = nullptr;
    size_t power_ = 1;
    size_t steps_ = 0;
};
