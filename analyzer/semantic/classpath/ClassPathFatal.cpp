// Fatal exit for unrecoverable class-path conditions (a vanished archive, a truncated class file):
// the utility library's fatal exit, so that the registered exit clean-ups run.
#include "ClassPathFatal.h"

#include "Fatal.h"

void classPathFatal(const std::string& line) { _ex_fatalf("%s", line.c_str()); }
