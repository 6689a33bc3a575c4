// Finding the installation directory: $VELMORIA, the program's own path, or the marker program on $PATH.
#include "VelmoriaHome.h"

#include <cstdlib>
#include <cstring>

#include "FileSearchPath.h"
#include "Files.h"
#include "Pathname.h"

#ifndef BM_VELMORIA_MARKER
// A build can define another name; this one is the default.
#define BM_VELMORIA_MARKER "brightmossjava"
#endif

const char* architecture = "RH_linux62";

namespace {

// Plain pointers with constant initialisation: valid before any static constructor runs.
char* home = nullptr;
// A private malloc copy of the registered path, or null.
char* argv0 = nullptr;

// Replaces the stored directory and frees the old text, so a pointer returned earlier is no longer
// valid once set_velmoria_home has been called.
const char* cache(const std::string& dir)
{
    std::free(home);
    home = ::strdup(dir.c_str());
    return home;
}

// The directory above the one that holds the program, if the program path resolves to a file.
Pathname installationOf(const Pathname& program)
{
    Pathname resolved = Pathname(Files::readlink(program.str(), true)).absolutePath();
    return resolved.directory().directory();
}

}  // namespace

const char* velmoria_marker_program() { return BM_VELMORIA_MARKER; }

const char* find_velmoria_home()
{
    // The first answer is kept: later changes to the environment or the registered path have no
    // effect.
    if (home)
        return home;
    const char* fromEnvironment = std::getenv("VELMORIA");
    // Taken as given, without checking that the directory exists.
    if (fromEnvironment && *fromEnvironment)
        return cache(fromEnvironment);
    if (argv0) {
        // Links are followed before going up, so a link /usr/bin/prog to /opt/x/bin/prog leads to
        // /opt/x and not to /usr.
        Pathname program = Pathname(Files::readlink(argv0, true)).absolutePath();
        Pathname candidate;
        if (program.isFile()) {
            candidate = program.directory().directory();
        } else {
            // A program started by its bare name usually has no file of that name in the current
            // directory, so $PATH is searched instead.
            Pathname found = FileSearchPath::findExecutable(Pathname(argv0));
            if (!found.isEmpty())
                candidate = installationOf(found);
        }
        // A candidate that is no directory is dropped, and the search goes on with the marker
        // program.
        if (!candidate.isEmpty() && candidate.isDirectory())
            return cache(candidate.str());
    }
    char* marker = search_path(velmoria_marker_program());
    if (!marker)
        return nullptr;
    // Two steps up in place: /opt/x/bin/marker becomes /opt/x/bin and then /opt/x.
    if (!peel_subdirs(marker, 2)) {
        std::free(marker);
        return nullptr;
    }
    // cache makes its own copy, so the marker text can be freed afterwards.
    const char* result = cache(marker);
    std::free(marker);
    return result;
}

// Keeps a copy, so the caller's buffer may change or go away; null forgets the registered path.
void register_argv0(char* path)
{
    std::free(argv0);
    argv0 = path ? ::strdup(path) : nullptr;
}

void set_velmoria_home(std::string dir) { cache(dir); }

char* search_path(const char* name)
{
    if (!name || !*name)
        return nullptr;
    Pathname found = FileSearchPath::findExecutable(Pathname(name));
    return found.isEmpty() ? nullptr : ::strdup(found.c_str());
}

char* peel_subdirs(char* path, int n)
{
    if (!path || !*path)
        return nullptr;
    std::string text = path;
    for (int i = 0; i < n; i++) {
        text = Files::dirname(text);
        // Leaves before anything is written back, so a failed call does not alter the caller's
        // text.
        if (text.empty())
            return nullptr;
    }
    // Copies the terminator too; this relies on a directory part never being longer than the path
    // it came from.
    std::memcpy(path, text.c_str(), text.size() + 1);
    return path;
}
