// The pattern interface shared by the analyser and the user-rule engine: the regular expression handle and
// the case-insensitive comparison. The analyser takes them from this library; the shared library
// libuserrules takes the same two from libpatmatch, which is built from the same two sources.
#pragma once

#include "RegExp.h"

// 0 when a and b are equal ignoring case; otherwise the difference of the first two characters that
// differ, as signed bytes.
int stricmp(const char* a, const char* b);
// Two characters equal ignoring case (letters of the default locale).
bool char_ieq(int a, int b);
