// One-call signal installation with every signal blocked while the handler runs.
#include "Signals.h"

#include <csignal>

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
