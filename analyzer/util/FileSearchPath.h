// An ordered list of directories read from a text such as $PATH, and the search for the first directory
// that holds a given file.
#pragma once

#include <string>
#include <vector>

#include "Pathname.h"

class FileSearchPath {
public:
    typedef std::vector<Pathname>::const_iterator const_iterator;

    FileSearchPath() = default;
    explicit FileSearchPath(std::string text);
    FileSearchPath(const FileSearchPath&) = default;
    FileSearchPath& operator=(const FileSearchPath&) = default;
    ~FileSearchPath() = default;

    static FileSearchPath envVar(std::string name);  // parsed from the variable; empty when unset
    static Pathname findExecutable(Pathname name);   // find(name) on $PATH

    void parse(std::string text);  // appends the elements split at ":;\n\r"
    void push_back(Pathname dir);
    void append(const FileSearchPath& other);
    bool contains(Pathname dir) const;
    Pathname find(Pathname name) const;  // first dir/name that is a regular file, or empty
    std::string asString() const;        // every element followed by ":"
    const_iterator begin() const { return _dirs.begin(); }
    const_iterator end() const { return _dirs.end(); }
    size_t size() const { return _dirs.size(); }

private:
    std::vector<Pathname> _dirs;
};
