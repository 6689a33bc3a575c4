// TempDir: a fresh private folder for one test or fixture, removed with everything in it when the object
// goes, or at the latest when the process that made it ends normally. The one temporary-folder helper of
// every test program.
#pragma once

#include <string>

namespace bmtest {

class TempDir {
public:
    // Makes <temporary folder>/<stem>XXXXXX (the temporary folder is $TMPDIR, or /tmp). Throws
    // std::runtime_error when no folder can be made.
    explicit TempDir(const std::string& stem = "bmtest");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    // The path of name inside the folder (name may hold "/").
    std::string operator/(const std::string& name) const { return _path + "/" + name; }
    // Writes name (relative to the folder, its parent folders made) with exactly these bytes; its path.
    std::string write(const std::string& name, const std::string& content) const;
    // Leaves the folder in place when the object goes, for folders a process keeps to its end: it is
    // removed when the process exits normally (exit, or a return from main). The path.
    const std::string& keep();

private:
    std::string _path;
    bool _kept = false;
};

// Removes now every folder this process made with TempDir and has not removed yet (kept ones included).
// Runs by itself at normal exit; a forked child that exits leaves its parent's folders alone.
void removeProcessFolders();

}  // namespace bmtest
