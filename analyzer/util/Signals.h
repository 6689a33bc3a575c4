// Installs a signal handler in one call: every signal blocked while it runs, on the alternate stack. Keeps
// what the process was started with (its signal dispositions, the descriptors it was given) for the
// children it starts, which get nothing the process set or opened since.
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

// Notes the descriptors above standard error that the process was started with: what its caller hands
// down to the children (a port held for a viewer, a job server's pipe). Called first in main.
void noteStartDescriptors();
// In a child between fork and exec: closes every descriptor above standard error that the process was not
// started with (report and results files, the link to the viewer, pipes, locks, archives, whoever opened
// them and however), so that no child holds one of them open or locked. Nothing when the descriptors were
// never noted. Safe in a child of a threaded process: system calls only.
void closeDescriptorsOpenedSinceStart();

// In a child between fork and exec, after its standard streams are set: the signal dispositions and the
// descriptors the process was started with, nothing it set or opened since. Every child the run starts
// goes through here.
void prepareChildForExec();
