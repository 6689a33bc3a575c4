// The product's installation directory: $VELMORIA, else found from the program's own path or from the
// marker program on $PATH (the top directory is the parent of the directory that holds it).
#pragma once

#include <string>

// Name of the platform subdirectory of the installation; the options reader may replace it.
extern const char* architecture;

// The installation directory, or null (searched again on the next call) when none is found.
const char* find_velmoria_home();
void register_argv0(char* path);
void set_velmoria_home(std::string dir);
// Full path of an executable found on $PATH, allocated with malloc (caller frees), or null.
char* search_path(const char* name);
// path replaced in place by its directory part taken n times; null for null/empty or an empty step.
char* peel_subdirs(char* path, int n);
// The marker program's name (a build setting).
const char* velmoria_marker_program();
