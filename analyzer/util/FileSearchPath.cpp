// Ordered directory lists read from texts such as $PATH, and the search for a file in them.
#include "FileSearchPath.h"

#include "Files.h"
#include "StringUtil.h"

// Keeps directories in the order they were added, with duplicates, and searches them front to back
// so that the first match wins. envVar builds a list from an environment variable, and
// findExecutable reads PATH anew on each call.
FileSearchPath::FileSearchPath(std::string text) { parse(std::move(text)); }

FileSearchPath FileSearchPath::envVar(std::string name) { return FileSearchPath(Files::getenv(name)); }

Pathname FileSearchPath::findExecutable(Pathname name) { return envVar("PATH").find(name); }

void FileSearchPath::parse(std::string text)
{
    for (const std::string& element : vstrtok(text, ":;\n\r"))
        _dirs.push_back(Pathname(element));
}

void FileSearchPath::push_back(Pathname dir) { _dirs.push_back(std::move(dir)); }

void FileSearchPath::append(const FileSearchPath& other)
{
    // A vector must not insert a range of its own elements, because growing it can invalidate the
    // iterators being read; the copy avoids that.
    if (&other == this) {
        std::vector<Pathname> copy = _dirs;
        _dirs.insert(_dirs.end(), copy.begin(), copy.end());
        return;
    }
    _dirs.insert(_dirs.end(), other._dirs.begin(), other._dirs.end());
}

bool FileSearchPath::contains(Pathname dir) const
{
    for (const Pathname& element : _dirs)
        if (element == dir)
            return true;
    return false;
}

Pathname FileSearchPath::find(Pathname name) const
{
    for (const Pathname& dir : _dirs) {
        Pathname candidate = dir / name;
        if (candidate.isFile())
            return candidate;
    }
    return Pathname();
}

std::string FileSearchPath::asString() const
{
    std::string text;
    for (const Pathname& dir : _dirs)
        text += dir.str() + ":";
    return text;
}
