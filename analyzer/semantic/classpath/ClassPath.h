// Class-path text handling: splitting a class path at ':' and normalising one root to an absolute
// path without ".", ".." or a trailing separator.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// out becomes the non-empty pieces of text between ':' characters.
void decodeClassPath(const std::string& text, std::vector<std::string>& out);
// Absolute against the current directory, one trailing "/" removed, "." dropped and ".." folded.
// Normalising a normalised entry leaves it unchanged. Ends the process when the absolute path is
// longer than 1023 characters.
std::string normalizeClassPathEntry(const std::string& entry);
// The same answer in folded, without ending the process: false, folded untouched, when the absolute path
// is too long.
bool foldClassPathEntry(const std::string& entry, std::string& folded);
// What a class-path entry of this kind is, for a message refusing it when it is neither a regular file nor
// a folder ("a FIFO", "a character device", "a block device", "a socket"); "" for a file or a folder.
const char* unreadableEntryKind(mode_t mode);
