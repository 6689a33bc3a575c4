// u_Decision: a choice made once per process at its first use (a feature, a core-dump switch, whether
// console output is shown, where traces and diagnostics go).
#pragma once

#include <atomic>

class u_Decision {
public:
    constexpr u_Decision() = default;
    u_Decision(const u_Decision&) = delete;
    u_Decision& operator=(const u_Decision&) = delete;

    // The decision, made by decide() at the first call; decide returns true or false.
    template <class Decide> bool get(Decide decide)
    {
        int state = _state.load(std::memory_order_acquire);
        if (state == UNDECIDED) {
            state = decide() ? ON : OFF;
            _state.store(state, std::memory_order_release);
            remember();
        }
        return state == ON;
    }

    // Forgets every decision made so far, so that a forked child decides again from its own environment
    // (test programs use it; the system itself never does).
    static void forgetAll();

private:
    enum { UNDECIDED = 0, ON = 1, OFF = 2 };
    void remember();

    std::atomic<int> _state{UNDECIDED};
    std::atomic<bool> _remembered{false};
    u_Decision* _next = nullptr;
};
