// Expansion of the file names that option files name: a leading ~ or ~user, $VARIABLE, and the % codes for
// architecture, compiler acronym, date, installation directory, link type and release.
#pragma once

#include <string>

// The expanded text; inserted text is never expanded again.
std::string fillwild(const std::string& text);
// The same for a NUL-terminated text: a new malloc'ed text that the caller frees.
char* fillwild(char* text);
