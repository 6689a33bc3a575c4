// Fileunit: the name of a file, a directory or an archive, with the name of an entry inside the
// archive (java/lang/String.class, or java/lang/ for a directory entry).
#pragma once

#include <string>

class Fileunit {
public:
    Fileunit() = default;
    explicit Fileunit(std::string path) : path(std::move(path)) { }
    Fileunit(std::string path, std::string entry) : path(std::move(path)), entry(std::move(entry)) { }

    std::string name() const { return path; }
    void name(const std::string& newPath) { path = newPath; }
    std::string zipEntry() const { return entry; }
    const std::string& pathText() const { return path; }
    const std::string& entryText() const { return entry; }
    bool empty() const { return path.empty(); }
    // Case-sensitive: a path ending in .JAR is not an archive.
    bool isArchive() const;
    // True when the entry is longer than ext and ends with it.
    bool hasExtension(const std::string& ext) const;

private:
    std::string path;
    std::string entry;
};
