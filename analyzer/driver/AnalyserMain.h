// The analyser's program steps, apart from the process entry so that tests can drive them.
#pragma once

// Expands response files, builds the driver, traps fatal signals, reads the options, builds the
// output sinks, runs the analysis and the pass-through compile; returns the exit status.
int analyserMain(int argc, char** argv);
