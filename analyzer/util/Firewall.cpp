// The check and trace hooks do nothing in this system: a failed internal check never stops a run.
#include "Firewall.h"

void Firewall::hit(const char*, ...) { }
void(Firewall::assert)(bool, ...) { }
void(Firewall::assert)(const void*, ...) { }
void Debug::out(const char*, ...) { }
