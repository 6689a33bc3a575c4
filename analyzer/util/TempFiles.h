// The directory for temporary files and unique names in it. Every name handed out is created (empty, mode
// 0600) in the same step, so no other process can take it in between; the caller removes the file.
#pragma once

#include <string>

// null or "": back to the default (the system temporary directory). -1 when dir is not a writeable
// directory (nothing changes), else 0.
int set_temp_dir(const char* dir);
// The directory set by set_temp_dir, ending in "/", or "" when none was set.
const char* get_temp_dir();
// The system temporary directory: $TMPDIR when set and not empty, else "/tmp"; ends in "/".
std::string system_temp_dir();
// temporary directory + name + ".<pid>", the first run of "X" in name replaced by random digits; the file
// is created. Owned by the caller (free()); null after a message on standard error.
char* temp_filename(const char* name);
// The same as a string; "" when no name could be made.
std::string temp_filename_as_string(const char* name);
// Replaces the template (ending in "XXXXXX") in place with a name made by Files::mktemp (file created).
char* _Vistrel_mktemp(char* tmpl);
