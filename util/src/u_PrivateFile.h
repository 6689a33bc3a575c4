// Opening the files that the environment or fixed names choose (diagnostics file, trace file, memory
// report, malloc-check file): never through a symbolic link, created with mode 0600, and refused when
// another user owns the file.
#pragma once

#include <cstdio>

// mode is "r", "w", "a" or "a+"; null with errno set on failure (EPERM for another owner's file).
FILE* _u_fopen_private(const char* path, const char* mode);
