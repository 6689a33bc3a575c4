// Class-path text handling: splitting a class path at ':' and normalising one root to an absolute
// path without ".", ".." or a trailing separator.
#pragma once

#include <string>
#include <vector>

// out becomes the non-empty pieces of text between ':' characters.
void decodeClassPath(const std::string& text, std::vector<std::string>& out);
// Absolute against the current directory, one trailing "/" removed, "." dropped and ".." folded.
// Normalising a normalised entry leaves it unchanged. Ends the process when the absolute path is
// longer than 1023 characters.
std::string normalizeClassPathEntry(const std::string& entry);
