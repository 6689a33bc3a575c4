// Process-wide switches of one analysis, set from the command line by the run and read by the rules
// and the summary step.
#pragma once

// 1 while the analyser runs for the test tool (violations become results records); "-Znk" clears it.
extern int runningKovra;
// Set by "-Zoff": no built-in rule runs and no summary is posted.
extern bool disableRules;
// Set by "-t": the run time is printed at the end of the run.
extern bool time_tkv;
// The analyser's version text, shown in the banners.
extern const char* const tkvversion;
