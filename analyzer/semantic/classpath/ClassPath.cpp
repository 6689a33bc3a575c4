// Class-path splitting and root normalisation.
#include "ClassPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "ClassPathFatal.h"
#include "Files.h"

// Splits class-path text into entries and turns a single entry into an absolute, folded path. The
// two steps are separate: decodeClassPath leaves its pieces as they were written.
// foldClassPathEntry reports a path that is too long through its result, and
// normalizeClassPathEntry wraps it and ends the process in that case.
void decodeClassPath(const std::string& text, std::vector<std::string>& out)
{
    out.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t colon = text.find(':', start);
        if (colon == std::string::npos)
            colon = text.size();
        if (colon > start)
            out.push_back(text.substr(start, colon - start));
        // After the last piece colon equals text.size(), so this step ends the loop: for "a:b"
        // start goes 0, 2, 4.
        start = colon + 1;
    }
}

namespace {

// The path made absolute against the current folder; false when that is longer than a class path takes.
bool absolutePath(const std::string& path, std::string& result)
{
    if (path.empty() || path[0] == '/') {
        result = path;
        return true;
    }
    std::string cwd;
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer))
        cwd = buffer;
    result = cwd == "/" ? "/" + path : cwd + "/" + path;
    return result.size() <= 1023;
}

}  // namespace

bool foldClassPathEntry(const std::string& entry, std::string& folded)
{
    std::string path;
    if (!absolutePath(entry, path))
        return false;
    // The size test keeps the root "/" from becoming empty.
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    folded = Files::foldPath(path);
    return true;
}

std::string normalizeClassPathEntry(const std::string& entry)
{
    std::string folded;
    if (!foldClassPathEntry(entry, folded))
        classPathFatal("abs_path_relative: path too long");
    return folded;
}

const char* unreadableEntryKind(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "";
}
