// The real class library for the class-path tests and benchmark: where rt7.jar is, and the list of
// its class entries. Free of the test framework, so that the benchmark shares it.
#pragma once

#include <string>
#include <vector>

class ArchiveDictionary;

// The build's rt7.jar (target bm_rt7_jar, made from the installed JDK), which the targets of these tests
// and the benchmark depend on; empty when it is missing.
std::string rt7Jar();
// Every entry ending in ".class" of the archive, found by walking its directory tree. False when the
// archive cannot be read or one of its directories cannot be listed.
bool archiveClassEntries(ArchiveDictionary& archives, const std::string& archive, std::vector<std::string>& classes);
