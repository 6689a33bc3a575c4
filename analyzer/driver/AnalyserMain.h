// The analyser's program steps, apart from the process entry so that tests can drive them.
#pragma once

// Opens each of the descriptors 0, 1 and 2 that is closed on /dev/null (a program started with ">&-", as
// cron jobs and daemons may be), so that no file the run opens takes the number of a standard stream and is
// then taken for it, and notes each as closed at the start (RunInputs::noteClosedAtStart): output sent there
// would be lost. Called first in main, before anything is opened.
void openClosedStandardStreams();

// Expands response files, builds the driver, traps fatal signals, reads the options, builds the
// output sinks, runs the analysis and the pass-through compile; returns the exit status.
int analyserMain(int argc, char** argv);
