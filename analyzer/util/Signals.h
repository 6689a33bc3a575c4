// Installs a signal handler in one call: every signal blocked while it runs, on the alternate stack. Keeps
// the signal dispositions the process was started with, for the children it starts.
#pragma once

typedef void (*SignalHandler)(int);

// The previous handler of sig, or SIG_ERR when the system refuses.
SignalHandler _VISTREL_signal(int sig, SignalHandler handler);

// Notes which signals the process was started with ignored. Called first in main, before anything changes
// a disposition.
void noteStartSignalDispositions();
// In a child between fork and exec: every signal ignored or at its default action as the process was
// started with it, whatever the process has set since (a signal it ignores while it writes, or while it
// talks to the viewer). Nothing when the dispositions were never noted. Safe in a child of a threaded
// process: it only calls sigaction.
void restoreStartSignalDispositions();
