// Installs a signal handler in one call: every signal blocked while it runs, on the alternate stack.
#pragma once

typedef void (*SignalHandler)(int);

// The previous handler of sig, or SIG_ERR when the system refuses.
SignalHandler _VISTREL_signal(int sig, SignalHandler handler);
