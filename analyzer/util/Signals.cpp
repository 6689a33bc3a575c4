// One-call signal installation with every signal blocked while the handler runs, and the dispositions the
// process was started with, given back to its children.
#include "Signals.h"

#include <csignal>

namespace {

// Written once at the start, before any thread or child exists; only read afterwards.
bool startNoted = false;
sigset_t startIgnored;

}  // namespace

SignalHandler _VISTREL_signal(int sig, SignalHandler handler)
{
    struct sigaction action = {};
    struct sigaction previous = {};
    action.sa_handler = handler ? handler : SIG_DFL;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    if (sigaction(sig, &action, &previous) != 0)
        return SIG_ERR;
    return previous.sa_handler;
}

void noteStartSignalDispositions()
{
    sigemptyset(&startIgnored);
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction given = {};
        if (sigaction(sig, nullptr, &given) == 0 && !(given.sa_flags & SA_SIGINFO) && given.sa_handler == SIG_IGN)
            sigaddset(&startIgnored, sig);
    }
    startNoted = true;
}

void restoreStartSignalDispositions()
{
    if (!startNoted)
        return;
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig == SIGKILL || sig == SIGSTOP)
            continue;
        struct sigaction action = {};
        action.sa_handler = sigismember(&startIgnored, sig) == 1 ? SIG_IGN : SIG_DFL;
        sigemptyset(&action.sa_mask);
        // Signals the system keeps for itself refuse the change, which is what they should do.
        sigaction(sig, &action, nullptr);
    }
}
