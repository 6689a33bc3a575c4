// Test support for the resolver's tests: a class path of real JDK class files (java.lang, java.util,
// java.io, taken from the running JDK's runtime image once per build tree), the recording sink (of the
// messages library's test kit) and the reader of the expectations written into Java fixtures (shared with
// the rule tests).
#pragma once

#include <filesystem>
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

// One order in which a test gives a set of files to the parse engine.
struct FileOrder {
    std::string name;  // "forward", "reverse" or "shuffled with seed N"
    std::vector<std::filesystem::path> files;
};
// The orders a result that must not depend on the order of files is checked in: the files as given, reversed,
// and four shuffles with fixed seeds, each order once (two files have two orders, three have six).
std::vector<FileOrder> fileOrders(const std::vector<std::filesystem::path>& files);
