// The fatal exit of the class-path code: one line on standard error, then exit status 1.
#pragma once

#include <string>

[[noreturn]] void classPathFatal(const std::string& line);
