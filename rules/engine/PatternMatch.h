// The engine's whole view of the pattern library: regular expressions, case-insensitive comparison and the
// internal-error hook. The analyser links them from its utility library; the shared engine library takes
// the same sources packaged as libpatmatch, so nothing else of the utility library may be used here.
#pragma once

#include "Firewall.h"
#include "RegExp.h"

int stricmp(const char* a, const char* b);
