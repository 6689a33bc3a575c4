// Class-path problems (unreadable class files, missing super classes, unknown types in descriptors)
// are errors of the class path, not of the source file being parsed or resolved when a class happens
// to load. They are posted as error messages, and counted here so that the parse engine can leave
// them out when it decides whether a file failed.
#pragma once

#include <string>

class JavaMessageStrategy;

// Posts the text as an error message (record flag off, no class name).
void postClassPathError(JavaMessageStrategy& channel, const std::string& text);
// How many class-path errors the channels have counted in this process so far (a duplicate that a
// channel dropped is not counted).
int classPathErrorsCounted();
