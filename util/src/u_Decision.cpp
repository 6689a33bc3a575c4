// The list of decisions made, for u_Decision::forgetAll.
#include "u_Decision.h"

namespace {

std::atomic<u_Decision*> decisions{nullptr};

}  // namespace

void u_Decision::remember()
{
    bool expected = false;
    // The flag stays set after forgetAll, so an object decided again isn't linked twice, which
    // would overwrite _next and could turn the list into a loop.
    if (!_remembered.compare_exchange_strong(expected, true))
        return;
    u_Decision* head = decisions.load();
    do {
        _next = head;
    } while (!decisions.compare_exchange_weak(head, this));
}

void u_Decision::forgetAll()
{
    for (u_Decision* d = decisions.load(); d; d = d->_next)
        d->_state.store(UNDECIDED);
}
