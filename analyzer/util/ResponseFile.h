// Expansion of response-file arguments ("@file", "-Zrsp file") on the command line, before anything else
// looks at it. Every failure ends the program through _ex_fatalf.
#pragma once

#include <cstdint>

enum ResponseFileType {
    RESPONSE_FILE_WORDS = 0,  // the file is split into white-space separated (quotable) words
    RESPONSE_FILE_LINES = 1,  // every line is one argument
};

// The largest response file read: far above any real list of arguments, low enough that a file that never
// ends is refused before it fills the memory.
constexpr int64_t MAX_RESPONSE_FILE_BYTES = int64_t{16} << 20;

// Expands the arguments in place: afterwards *argc and *argv describe the new vector (null-terminated,
// argument 0 first). Nothing changes when no argument before "-Zflags" asks for expansion. The new vector
// and its strings live until the process ends.
void process_response_file(int* argc, char*** argv, ResponseFileType type);
