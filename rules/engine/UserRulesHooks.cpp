// The internal-error hook of the shared engine library. The analyser takes the utility library's definition
// instead, so a process never holds two.
#include "Firewall.h"

void Firewall::hit(const char*, ...) { }
