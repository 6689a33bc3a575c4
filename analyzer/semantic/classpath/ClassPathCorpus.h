// The real class library for the class-path tests and benchmark: where rt7.jar is, and the list of
// its class entries. Free of the test framework, so that the benchmark shares it.
#pragma once

#include <string>
#include <vector>

class ArchiveDictionary;

// $BM_CORPUS/rt7.jar, else rt7.jar in the folder printed by scripts/corpus (which fetches it once);
// empty when neither gives one.
std::string corpusJar();
// Every entry ending in ".class" of the archive, found by walking its directory tree. False when the
// archive cannot be read or one of its directories cannot be listed.
bool archiveClassEntries(ArchiveDictionary& archives, const std::string& archive, std::vector<std::string>& classes);
