// Fatal exit for unrecoverable class-path conditions (a vanished archive, a missing java package).
#include "ClassPathFatal.h"

#include <cstdio>
#include <cstdlib>

void classPathFatal(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::exit(1);
}
