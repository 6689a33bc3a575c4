// Test support for the resolver's tests: a class path of real JDK class files (java.lang, java.util,
// java.io, taken from the running JDK's runtime image once per build tree), the recording sink (of the
// messages library's test kit) and the reader of the expectations written into Java fixtures (shared with
// the rule tests).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "JavaMessageStrategy.h"
#include "MessageStrategy.h"
#include "MessagesTestSupport.h"

// A jar of the running JDK's java.lang, java.util and java.io class files. The build requires a JDK: when
// the jar cannot be made, the test program ends with status 1 and says so.
const std::string& jdkClassJar();

// One expectation written into a Java fixture. A line carrying "// expect: TEXT" expects TEXT at that line;
// "// expect unlocated: TEXT" expects it at line -1. Several may follow one another on one line: the blanks
// before a following one separate them, while the last text of a line is taken as written (a text ending in
// a blank goes last). "\n" and "\t" in TEXT stand for a line break and a tab.
struct FixtureAnnotation {
    int line;
    std::string text;
};
// The annotations of a file in file order; false when the file cannot be read.
bool readFixtureAnnotations(const std::string& file, std::vector<FixtureAnnotation>& annotations);

// The binding annotations of a file in file order: a line carrying "// binds: TEXT" expects TEXT within the
// resolved dump of what that line declares or states (see dumpLinesBySourceLine), such as
// "FunctionDecl scan @12 in=E" for a call bound to E's method scan declared at line 12. Several may follow one
// another on a line, and they may share it with "// expect:" annotations. False when the file cannot be read.
bool readBindingAnnotations(const std::string& file, std::vector<FixtureAnnotation>& annotations);

// The lines of a resolved dump (dumpTree with types) grouped by the source line they belong to: a statement or
// declaration marks its first dump line with "@N", and the lines after it up to the next mark belong to N too.
std::map<int, std::vector<std::string>> dumpLinesBySourceLine(const std::string& dump);

// One order in which a test gives a set of files to the parse engine.
struct FileOrder {
    std::string name;  // "forward", "reverse", "permutation N" or "shuffled with seed N"
    std::vector<std::filesystem::path> files;
};
// The orders a result that must not depend on the order of files is checked in: the files as given, reversed,
// then every other order of up to four files (three have six, four 24), or four shuffles with fixed seeds of
// more; each order once.
std::vector<FileOrder> fileOrders(const std::vector<std::filesystem::path>& files);
