// EntryBombJar: writes the jars of the class-entry compression bombs at test time (2 MB each, so that
// none is kept in the tree): one deflated stream that inflates honestly to 2 GiB - 1 of zeros, with its
// true sizes and CRC-32, named by one central record or shared by several.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes path: every name in names is a record of the one stream (several names: overlapping entries).
// False when the file cannot be written.
bool writeEntryBombJar(const std::string& path, const std::vector<std::string>& names);
// Writes path with one entry per name, each its own copy of one deflated stream of size zeros (honest
// sizes and CRC-32, no data shared). False when the file cannot be written.
bool writeZeroEntriesJar(const std::string& path, const std::vector<std::string>& names, uint32_t size);
