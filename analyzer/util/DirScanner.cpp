// Walks the entries of one directory, optionally from inside it.
#include "DirScanner.h"

#include <dirent.h>
#include <unistd.h>

// Feeds directory entries to process until it returns false or the entries run out, changing back
// to the earlier working directory after an autoCD scan.
DirScanner::~DirScanner() { }

int DirScanner::scan(const char* dir)
{
    if (!dir)
        return -1;
    char saved[4096];
    const char* toRead = dir;
    if (_autoCD) {
        if (!::getcwd(saved, sizeof saved - 1) || ::chdir(dir) != 0)
            return -1;
        // A relative dir would no longer resolve after the chdir.
        toRead = ".";
    }
    DIR* handle = ::opendir(toRead);
    if (!handle) {
        if (_autoCD) {
            int ignored = ::chdir(saved);
            (void)ignored;
        }
        return -1;
    }
    int count = 0;
    while (struct dirent* entry = ::readdir(handle)) {
        // Counted before the call, so the entry that stops the scan is included.
        count++;
        if (!process(entry->d_name))
            break;
    }
    ::closedir(handle);
    if (_autoCD) {
        int ignored = ::chdir(saved);
        (void)ignored;
    }
    return count;
}
