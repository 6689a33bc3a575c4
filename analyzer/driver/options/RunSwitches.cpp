// Definitions of the analysis run's process-wide switches (constant-initialised, no start-up order).
#include "RunSwitches.h"

int runningKovra = 1;
bool disableRules = false;
bool time_tkv = false;
const char* const tkvversion = "1.2";
