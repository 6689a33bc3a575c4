// The files a run reads, and the answer to "may this file be written": by device and inode, through links,
// with the .java and .class files below a class-path folder found from the file upwards, never by walking
// the folders.
#include "RunInputs.h"

#include "PathWrite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The path of the file open at descriptor as the system resolved it; "" when the system does not tell.
std::string openedPath(int descriptor)
{
    std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    std::vector<char> text(PATH_MAX + 1);
    ssize_t n = ::readlink(link.c_str(), text.data(), PATH_MAX);
    if (n <= 0 || text[0] != '/')
        return "";
    return std::string(text.data(), static_cast<size_t>(n));
}

// The path with its links and "." and ".." resolved; "" when it cannot be.
std::string resolvedPath(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return "";
    std::string result = resolved;
    std::free(resolved);
    return result;
}

// The standard stream (STDERR_FILENO or STDOUT_FILENO) whose file is the file with this status; -1 when it is
// neither. Standard error is asked first: when both are that file, the summary and the messages go there.
int standardStreamOf(const struct stat& status)
{
    for (int stream : {STDERR_FILENO, STDOUT_FILENO}) {
        struct stat standard { };
        if (::fstat(stream, &standard) == 0 && standard.st_dev == status.st_dev && standard.st_ino == status.st_ino)
            return stream;
    }
    return -1;
}

}  // namespace

RunInputs& RunInputs::ofProcess()
{
    static RunInputs* inputs = new RunInputs();  // never destroyed: the results file may be opened late in exit
    return *inputs;
}

void RunInputs::record(const FileId& id, Kind kind)
{
    // A file read in two ways is named by the first kind (a source before a class-path entry).
    auto [place, added] = files_.emplace(id, kind);
    if (!added && kind < place->second)
        place->second = kind;
}

void RunInputs::addOpen(int descriptor, Kind kind)
{
    struct stat status { };
    if (::fstat(descriptor, &status) == 0)
        record(idOf(status), kind);
}

void RunInputs::addRead(const Files::TextSource& source, Kind kind)
{
    if (source.regular)
        record(FileId(static_cast<dev_t>(source.device), static_cast<ino_t>(source.inode)), kind);
}

void RunInputs::addFile(const std::string& path, Kind kind)
{
    struct stat status { };
    if (!path.empty() && ::stat(path.c_str(), &status) == 0)
        record(idOf(status), kind);
}

void RunInputs::addClassPath(const std::string& classPath)
{
    // Split as the class path itself is: at every ":", empty entries dropped.
    size_t start = 0;
    while (start <= classPath.size()) {
        size_t colon = classPath.find(':', start);
        if (colon == std::string::npos)
            colon = classPath.size();
        const std::string entry = classPath.substr(start, colon - start);
        start = colon + 1;
        struct stat status { };
        if (entry.empty() || ::stat(entry.c_str(), &status) != 0)
            continue;
        if (S_ISDIR(status.st_mode))
            classPathFolders_.insert(idOf(status));
        else
            addFile(entry, Kind::ClassPath);
    }
}

bool RunInputs::belowClassPathFolder(const std::string& resolved) const
{
    if (classPathFolders_.empty() || resolved.empty() ||
        (!endsWith(resolved, ".java") && !endsWith(resolved, ".class")))
        return false;
    std::string folder = resolved;
    for (;;) {
        size_t slash = folder.rfind('/');
        if (slash == std::string::npos)
            return false;
        folder.resize(slash == 0 ? 1 : slash);
        struct stat status { };
        if (::stat(folder.c_str(), &status) == 0 && classPathFolders_.count(idOf(status)) != 0)
            return true;
        if (folder == "/")
            return false;
    }
}

std::string RunInputs::refusal(const struct stat& status, const std::string& resolved) const
{
    auto found = files_.find(idOf(status));
    if (found == files_.end())
        return belowClassPathFolder(resolved) ? "it is on the run's class path" : "";
    switch (found->second) {
    case Kind::Source: return "it is one of the run's sources";
    case Kind::ClassPath: return "it is on the run's class path";
    case Kind::OptionFile: return "it is one of the run's option files";
    case Kind::ArgumentFile: return "it is one of the run's argument files";
    }
    return "";
}

std::string RunInputs::refusal(int descriptor, const std::string& name) const
{
    struct stat status { };
    if (::fstat(descriptor, &status) != 0)
        return "";
    std::string resolved = openedPath(descriptor);
    if (resolved.empty())
        resolved = resolvedPath(name);
    return refusal(status, resolved);
}

std::string RunInputs::refusal(const std::string& path) const
{
    struct stat status { };
    if (path.empty())
        return "";
    if (::stat(path.c_str(), &status) == 0)
        return refusal(status, resolvedPath(path));
    // A new .java or .class file in a class-path folder would become a source or class of the run: it is
    // refused before the open creates it.
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    std::string resolvedFolder = resolvedPath(folder);
    if (resolvedFolder.empty())
        return "";
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string resolved = (resolvedFolder == "/" ? "" : resolvedFolder) + "/" + name;
    return belowClassPathFolder(resolved) ? "it is on the run's class path" : "";
}

void RunInputs::clear()
{
    files_.clear();
    classPathFolders_.clear();
    lockedOutputs_.clear();
}

RunInputs::Output RunInputs::sharedOutput(int stream, const std::string& path) const
{
    Output result;
    // A copy shares the stream's offset: every write lands after whatever was written there before it.
    int copy = ::fcntl(stream, F_DUPFD_CLOEXEC, 3);
    if (copy < 0) {
        result.problem = std::strerror(errno);
        return result;
    }
    result.problem = refusal(copy, path);
    if (!result.problem.empty()) {
        result.refused = true;
        ::close(copy);
        return result;
    }
    result.descriptor = copy;
    result.shared = true;
    return result;
}

void RunInputs::lockOutput(int descriptor, const struct stat& status, const std::string& what,
                           const std::string& path) const
{
    // The lock is advisory: it orders the runs of this program, which all take it. A file system without
    // locks still takes the writes.
    int taken;
    while ((taken = ::flock(descriptor, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) { }
    if (taken != 0) {
        if (errno != EWOULDBLOCK || lockHeldHere(descriptor, status))
            return;
        // A run that waits in silence looks hung: the user is told what it waits for, once.
        std::fprintf(stderr, "brightmossjava: waiting for %s %s: another process holds its lock\n", what.c_str(),
                     path.c_str());
        while ((taken = ::flock(descriptor, LOCK_EX)) != 0 && errno == EINTR) { }
        if (taken != 0)
            return;
    }
    lockedOutputs_[idOf(status)] = descriptor;
}

bool RunInputs::lockHeldHere(int descriptor, const struct stat& status) const
{
    auto held = lockedOutputs_.find(idOf(status));
    if (held == lockedOutputs_.end() || held->second == descriptor)
        return false;
    // Closed since (the lock went with it), the number may now stand for another file.
    struct stat heldStatus { };
    return ::fstat(held->second, &heldStatus) == 0 && idOf(heldStatus) == idOf(status);
}

RunInputs::Output RunInputs::openOutput(const std::string& what, const std::string& path, bool append,
                                        mode_t permissions, bool lock, bool empty) const
{
    Output result;
    // Refused by its name first, so that an input is not even opened for writing.
    result.problem = refusal(path);
    if (!result.problem.empty()) {
        result.refused = true;
        return result;
    }
    // Standard output or standard error is written through its own descriptor, which a second opening
    // would not share: its own offset would write over what the run writes there.
    struct stat status { };
    if (::stat(path.c_str(), &status) == 0) {
        if (int stream = standardStreamOf(status); stream >= 0)
            return sharedOutput(stream, path);
    }
    int descriptor = -1;
    if (int error = pathwrite::openInPlace(path.c_str(), append, permissions, descriptor)) {
        result.problem = pathwrite::describe(error);
        return result;
    }
    // What was opened may differ from what the name showed a moment before (a link flipped by another
    // process): the descriptor decides, and nothing has been written yet.
    result.problem = refusal(descriptor, path);
    result.refused = !result.problem.empty();
    if (!result.refused && ::fstat(descriptor, &status) != 0)
        result.problem = std::strerror(errno);
    if (!result.problem.empty()) {
        ::close(descriptor);
        return result;
    }
    if (int stream = standardStreamOf(status); stream >= 0) {
        ::close(descriptor);
        return sharedOutput(stream, path);
    }
    if (lock && !S_ISCHR(status.st_mode))
        lockOutput(descriptor, status, what, path);
    if (empty && S_ISREG(status.st_mode) && ::ftruncate(descriptor, 0) != 0) {
        result.problem = std::strerror(errno);
        ::close(descriptor);
        return result;
    }
    result.descriptor = descriptor;
    return result;
}
