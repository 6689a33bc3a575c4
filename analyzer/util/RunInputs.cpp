// The files a run reads, and the answer to "may this file be written": by device and inode, through links,
// with the .java and .class files below a class-path folder found from the file upwards, never by walking
// the folders. A class-path source under another name (a hard link elsewhere) cannot be found that way, so
// no file with more than one name is written.
#include "RunInputs.h"

#include "PathWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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
    if (n <= 0 || n >= PATH_MAX || text[0] != '/')
        return "";
    return std::string(text.data(), static_cast<size_t>(n));
}

// Whether the name the file open at descriptor was opened by still leads to it. Taking a name away drops
// the file's count of names before the name stops leading to it, all while the unlink holds the name's
// folder: a second name of a source taken away at that moment shows the source with one name, at the
// report's name. Reading the folder waits for any such unlink to end, after which a name that went shows
// as deleted. True when the system does not tell.
bool nameStillStands(int descriptor)
{
    const std::string deleted = " (deleted)";
    std::string opened = openedPath(descriptor);
    if (opened.empty())
        return true;
    std::string name = endsWith(opened, deleted) ? opened.substr(0, opened.size() - deleted.size()) : opened;
    size_t slash = name.rfind('/');
    if (DIR* folder = ::opendir(slash == 0 ? "/" : name.substr(0, slash).c_str())) {
        ::readdir(folder);
        ::closedir(folder);
    }
    opened = openedPath(descriptor);
    if (!endsWith(opened, deleted))
        return !opened.empty();
    // A name that itself ends so is told apart by what stands there.
    struct stat there { };
    struct stat status { };
    return ::lstat(opened.c_str(), &there) == 0 && ::fstat(descriptor, &status) == 0 && there.st_dev == status.st_dev &&
           there.st_ino == status.st_ino;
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

// The path made absolute against the current folder with "." and ".." folded as text, the way the class
// path folds its entries ("a/lnk/.." is "a" whatever lnk links to); "" when the current folder is unknown.
std::string foldedPath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return Files::foldPath(path);
    char* cwd = ::getcwd(nullptr, 0);
    if (cwd == nullptr)
        return "";
    std::string absolute = std::string(cwd) + "/" + path;
    std::free(cwd);
    return Files::foldPath(absolute);
}

// The value of linkEnd when the name no longer leads to the file looked at: another process changed it
// meanwhile (a second name given and taken away again), which the caller's later looks see.
constexpr int NAME_CHANGED = -1;

// The name at which the file with this status stands in its folder, for a path that the system cannot
// resolve whole (a resolved path longer than PATH_MAX): the end of path's chain of links, followed as the
// kernel follows them, made absolute with ".." folded as text, in end. Only the last element is sure to be
// the file's own name, which is what tells a .java or .class file. 0; NAME_CHANGED when the end is gone or
// is another file; else the errno value of a chain that cannot be followed (ELOOP, ENAMETOOLONG).
int linkEnd(const std::string& path, const struct stat& status, std::string& end)
{
    std::string target;
    struct stat there { };
    int error = pathwrite::resolveLinks(path, target);
    if (error == 0 && ::lstat(target.c_str(), &there) != 0)
        error = errno;
    if (error == ENOENT || error == ENOTDIR || error == EINVAL)
        return NAME_CHANGED;  // a link gone or made a file between the looks
    if (error != 0)
        return error;
    if (there.st_dev != status.st_dev || there.st_ino != status.st_ino)
        return NAME_CHANGED;
    std::string folded = foldedPath(target);
    end = folded.empty() ? target : folded;
    return 0;
}

// The folder of path and its last element ("." and path itself for a bare name).
std::pair<std::string, std::string> folderAndName(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

bool namesSourceOrClass(const std::string& path) { return endsWith(path, ".java") || endsWith(path, ".class"); }

bool allDigits(const std::string& text)
{
    return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Whether folder (resolved) is this process's folder of descriptors: /proc/PID/fd, or a thread's
// /proc/PID/task/TID/fd (what /proc/self/fd, /proc/thread-self/fd and /dev/fd resolve to).
bool ownDescriptorFolder(const std::string& folder)
{
    const std::string process = "/proc/" + std::to_string(::getpid()) + "/";
    if (folder.size() < process.size() + 2 || folder.compare(0, process.size(), process) != 0 ||
        !endsWith(folder, "fd"))
        return false;
    // What lies between /proc/PID/ and fd: nothing, or a thread's task/TID/.
    std::string between = folder.substr(process.size(), folder.size() - process.size() - 2);
    const std::string task = "task/";
    return between.empty() || (between.compare(0, task.size(), task) == 0 && between.back() == '/' &&
                               allDigits(between.substr(task.size(), between.size() - task.size() - 1)));
}

// The descriptor of this process that path names through the folder of descriptors, at any step of its
// chain of links (/dev/stdout, /dev/fd/1, /proc/self/fd/1); -1 when it names none.
int descriptorNamed(const std::string& path)
{
    std::string name = path;
    for (int links = 0; links <= 40 && !name.empty(); ++links) {
        auto [folder, last] = folderAndName(name);
        if (allDigits(last) && ownDescriptorFolder(resolvedPath(folder)))
            return std::stoi(last);
        struct stat status { };
        if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return -1;
        std::vector<char> text(PATH_MAX + 1);
        ssize_t n = ::readlink(name.c_str(), text.data(), PATH_MAX);
        if (n <= 0)
            return -1;
        std::string next(text.data(), static_cast<size_t>(n));
        name = next[0] == '/' ? next : folder + "/" + next;
    }
    return -1;
}

// The absolute names of the file that an open of path for writing creates where nothing stands: end, the
// end of its chain of links (followed as the kernel follows them, at most 40, each relative target taken
// from the link's own folder), with "." and ".." folded as text, and the same name in its folder as the
// system resolves that folder. 0, or the error of a chain that cannot be followed to its end.
int namesOfNewFile(const std::string& path, std::string& end, std::vector<std::string>& names)
{
    names.clear();
    if (int error = pathwrite::resolveLinks(path, end))
        return error;
    if (end.empty())
        return 0;
    std::string folded = foldedPath(end);
    if (!folded.empty())
        names.push_back(folded);
    auto [folder, name] = folderAndName(end);
    std::string resolvedFolder = resolvedPath(folder);
    if (!resolvedFolder.empty()) {
        std::string resolved = (resolvedFolder == "/" ? "" : resolvedFolder) + "/" + name;
        if (resolved != folded)
            names.push_back(resolved);
    }
    return 0;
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

bool RunInputs::addFile(const std::string& path, Kind kind)
{
    struct stat status { };
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return false;
    record(idOf(status), kind);
    return true;
}

void RunInputs::addFileToRead(const std::string& path, Kind kind)
{
    if (path.empty() || addFile(path, kind))
        return;
    recordNames(path, kind);
}

void RunInputs::recordNames(const std::string& path, Kind kind)
{
    std::string end;
    std::vector<std::string> names;
    if (namesOfNewFile(path, end, names) != 0)
        return;  // no open can create a file there either
    for (const std::string& name : names)
        fileNames_.emplace(name, kind);
}

void RunInputs::addUnread(const std::string& path, Kind kind)
{
    struct stat status { };
    if (path.empty())
        return;
    if (::stat(path.c_str(), &status) != 0)
        recordNames(path, kind);
    else if (S_ISREG(status.st_mode))
        record(idOf(status), kind);
}

void RunInputs::recordFolder(const std::string& path, Folder kind)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        folders_.emplace(idOf(status), kind);
}

void RunInputs::addClassPathEntry(const std::string& named, const std::string& asRead)
{
    for (const std::string* name : {&named, &asRead}) {
        struct stat status { };
        if (name->empty())
            continue;
        if (::stat(name->c_str(), &status) != 0) {
            // A missing entry is known by name: a file written there would be read as a jar.
            recordNames(*name, Kind::ClassPath);
            continue;
        }
        if (!S_ISDIR(status.st_mode)) {
            record(idOf(status), Kind::ClassPath);
            continue;
        }
        folders_.emplace(idOf(status), Folder::ClassPath);
        // The class path reads its folder by the folded name: what lies below that name is read, whatever
        // the name as written resolves to.
        if (name == &asRead)
            folderNames_.emplace(foldedPath(asRead), Folder::ClassPath);
    }
}

void RunInputs::noteClosedAtStart(int stream)
{
    if (stream >= 0 && stream <= 2)
        closedStreams_ |= 1u << stream;
}

std::string RunInputs::closedAtStart(int stream) const
{
    if (stream < 0 || stream > 2 || (closedStreams_ & (1u << stream)) == 0)
        return "";
    static const char* const names[] = {"standard input", "standard output", "standard error"};
    return std::string(names[stream]) + " is closed";
}

void RunInputs::addSourceFolder(const std::string& folder)
{
    if (folder.empty())
        return;
    recordFolder(folder, Folder::BesideSource);
    folderNames_.emplace(foldedPath(folder), Folder::BesideSource);
}

std::string RunInputs::belowFolder(const std::string& path) const
{
    if ((folders_.empty() && folderNames_.empty()) || path.empty() || path[0] != '/' || !namesSourceOrClass(path))
        return "";
    // A class-path folder anywhere above names the file as the class path's, also when the folder of a
    // named source lies between.
    bool besideSource = false;
    std::string folder = path;
    while (folder != "/") {
        size_t slash = folder.rfind('/');
        folder.resize(slash == 0 ? 1 : slash);
        std::optional<Folder> found;
        if (auto named = folderNames_.find(folder); named != folderNames_.end()) {
            found = named->second;
        } else if (struct stat status{}; ::stat(folder.c_str(), &status) == 0) {
            if (auto byId = folders_.find(idOf(status)); byId != folders_.end())
                found = byId->second;
        }
        if (found == Folder::ClassPath)
            return "it is on the run's class path";
        if (found == Folder::BesideSource)
            besideSource = true;
    }
    return besideSource ? "it is beside one of the run's sources" : "";
}

std::string RunInputs::refusal(const struct stat& status, const std::string& named, const std::string& resolved) const
{
    auto found = files_.find(idOf(status));
    if (found != files_.end())
        return refusal(found->second);
    // A pipe or FIFO that is the run's own standard input: the run is its reader, so what it wrote there
    // would come back to it or to no one, and once the pipe is full the run would wait for itself for ever.
    if (S_ISFIFO(status.st_mode)) {
        struct stat input { };
        if (::fstat(STDIN_FILENO, &input) == 0 && S_ISFIFO(input.st_mode) && idOf(input) == idOf(status))
            return "it is the run's standard input";
    }
    // A file that stands where the run names a missing input (created since) is that input now.
    for (const std::string* name : {&named, &resolved}) {
        if (auto byName = fileNames_.find(*name); !name->empty() && byName != fileNames_.end())
            return refusal(byName->second);
    }
    std::string below = belowFolder(named);
    if (below.empty())
        below = belowFolder(resolved);
    if (!below.empty())
        return below;
    // The run reads .java and .class files from folders that no list bounds (a link forest, a package
    // folder that is a link), and no report belongs in one: any such file is kept, wherever it stands.
    if (!S_ISDIR(status.st_mode) && (namesSourceOrClass(named) || namesSourceOrClass(resolved)))
        return "it is a Java source or class file";
    // Another name of the file may be one the run reads (a source or class file of a class-path folder),
    // which only a walk of every folder could tell.
    if (S_ISREG(status.st_mode) && status.st_nlink > 1)
        return "it has more than one name";
    return "";
}

std::string RunInputs::refusal(Kind kind)
{
    switch (kind) {
    case Kind::Source: return "it is one of the run's sources";
    case Kind::ClassPath: return "it is on the run's class path";
    case Kind::OptionFile: return "it is one of the run's option files";
    case Kind::ArgumentFile: return "it is one of the run's argument files";
    case Kind::RulesOnList: return "it is the run's rules-on list";
    case Kind::RuleFile: return "it is one of the run's rule files";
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
    if (resolved.empty())
        return unresolvedRefusal(status, name);
    return refusal(status, foldedPath(name), resolved);
}

std::string RunInputs::unresolvedRefusal(const struct stat& status, const std::string& path) const
{
    // Where the file stands is told by the end of its links, checked to be this very file: a link to a
    // class-path source below a folder deeper than PATH_MAX is refused as the source is.
    std::string end;
    int error = linkEnd(path, status, end);
    std::string answer = refusal(status, foldedPath(path), end);
    if (answer.empty() && error != 0 && error != NAME_CHANGED)
        return "its path cannot be resolved: " + pathwrite::describe(error);
    return answer;
}

std::string RunInputs::refusal(const std::string& path) const
{
    struct stat status { };
    if (path.empty())
        return "";
    // The file is asked at the path its links resolve to, so that its identity and its place are of one
    // moment, also while another process changes a link on the way.
    std::string resolved = resolvedPath(path);
    if (!resolved.empty() && ::stat(resolved.c_str(), &status) == 0)
        return refusal(status, foldedPath(path), resolved);
    if (::stat(path.c_str(), &status) == 0)
        return unresolvedRefusal(status, path);
    // Nothing stands there: the name an open would create is judged, at the end of a dangling link too. A
    // file the run names but that is missing would be read once created, and so would a new .java or
    // .class file in one of the run's folders. A chain of links that cannot be followed to its end is
    // refused, as nothing can tell what the open would create.
    std::string end;
    std::vector<std::string> names;
    if (int error = namesOfNewFile(path, end, names))
        return pathwrite::describe(error);
    // A link changed meanwhile may lead to a file again: it is judged as that file.
    if (!end.empty() && ::stat(end.c_str(), &status) == 0)
        return refusal(status, foldedPath(end), resolvedPath(end));
    for (const std::string& name : names) {
        if (auto named = fileNames_.find(name); named != fileNames_.end())
            return refusal(named->second);
    }
    for (const std::string& name : names) {
        if (std::string below = belowFolder(name); !below.empty())
            return below;
    }
    // A new .java or .class file is refused as an existing one is: a run that succeeded succeeds again.
    if (namesSourceOrClass(foldedPath(path)) || namesSourceOrClass(end))
        return "it is a Java source or class file";
    return "";
}

void RunInputs::clear()
{
    files_.clear();
    fileNames_.clear();
    folders_.clear();
    folderNames_.clear();
    lockedOutputs_.clear();
    outputs_.clear();
    closedStreams_ = 0;
}

RunInputs::Output RunInputs::sharedOutput(int stream, const std::string& path, bool check) const
{
    Output result;
    // A copy shares the stream's offset: every write lands after whatever was written there before it.
    int copy = ::fcntl(stream, F_DUPFD_CLOEXEC, 3);
    if (copy < 0) {
        result.problem = std::strerror(errno);
        return result;
    }
    if (check)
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
    if (takeLock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK || lockHeldHere(descriptor, status))
            return;
        // A run that waits in silence looks hung: the user is told what it waits for, once.
        std::fprintf(stderr, "brightmossjava: waiting for %s %s: another process holds its lock\n", what.c_str(),
                     path.c_str());
        // Waiting here while holding the locks already taken could close a circle: the other process may
        // hold this one and wait for one of this run's (its report file this run's results file, and the
        // other way round). The locks held are let go, and all are taken again in the order of device and
        // inode: every run then waits for a lock only while it holds locks that come before it in that one
        // order, so no two runs wait for each other.
        std::map<FileId, int> wanted;
        for (const auto& [id, held] : lockedOutputs_) {
            struct stat heldStatus { };
            if (::fstat(held, &heldStatus) == 0 && idOf(heldStatus) == id) {
                wanted.emplace(id, held);
                takeLock(held, LOCK_UN);
            }
        }
        lockedOutputs_.clear();
        wanted.emplace(idOf(status), descriptor);
        for (const auto& [id, waiting] : wanted) {
            if (takeLock(waiting, LOCK_EX) == 0)
                lockedOutputs_.emplace(id, waiting);
        }
        return;
    }
    lockedOutputs_[idOf(status)] = descriptor;
}

int RunInputs::takeLock(int descriptor, int operation)
{
    int taken;
    while ((taken = ::flock(descriptor, operation)) != 0 && errno == EINTR) { }
    return taken;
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

void RunInputs::noteStandIn(int descriptor, const std::string& partner) const
{
    struct stat status { };
    if (::fstat(descriptor, &status) != 0)
        return;
    if (auto found = outputs_.find(idOf(status)); found != outputs_.end())
        found->second.standsInFor = partner;
}

std::string RunInputs::otherOutput(const struct stat& status, const std::string& what, bool empty) const
{
    auto found = outputs_.find(idOf(status));
    if (found == outputs_.end() || found->second.what == what)
        return "";
    // The output a stand-in takes the place of writes the file while the stand-in does not; but the text
    // the stand-in keeps (appended to, as reportoverwrite off asks) is not emptied by it either.
    const OutputUse& held = found->second;
    if (held.standsInFor == what && !(empty && held.keeps))
        return "";
    return "it is the run's " + held.what;
}

RunInputs::Output RunInputs::openOutput(const std::string& what, const std::string& path, bool append,
                                        mode_t permissions, bool lock, bool empty, bool waitForReader) const
{
    Output result;
    // A standard output or error named through the folder of descriptors (/dev/stdout, /dev/fd/2) is the
    // stream the caller opened, as the keywords stdout and stderr are: the caller chose its file, which a
    // shell has opened (and emptied) before the run began, so no rule of the run's files applies to it. A
    // stream the caller closed is open on /dev/null: what the run wrote there would be lost.
    const int named = descriptorNamed(path);
    if (std::string closed = closedAtStart(named); !closed.empty()) {
        result.problem = closed;
        result.refused = true;
        return result;
    }
    if (named == STDOUT_FILENO || named == STDERR_FILENO)
        return sharedOutput(named, path, false);
    // Between the look at the name and the open, another process may give the name to another file (a second
    // name of a source, for an instant). So where nothing stood, the file is created exclusively, and where a
    // file stood, the file opened must be the very file looked at; otherwise the name is looked at again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Refused by its name first, so that an input is not even opened for writing.
        result.problem = refusal(path);
        if (!result.problem.empty()) {
            result.refused = true;
            return result;
        }
        int descriptor = -1;
        std::string created;  // the name of the file this open created, "" when it stood there
        struct stat checked { };
        if (::stat(path.c_str(), &checked) == 0) {
            // Standard output or standard error is written through its own descriptor, which a second
            // opening would not share: its own offset would write over what the run writes there.
            if (int stream = standardStreamOf(checked); stream >= 0)
                return sharedOutput(stream, path, true);
            // The file as it was at this look, its number of names included, is what may be written. Its
            // place was judged by the name above; where the name resolves now may be another moment's.
            result.problem = refusal(checked, foldedPath(path), "");
            if (result.problem.empty())
                result.problem = otherOutput(checked, what, empty);
            if (!result.problem.empty()) {
                result.refused = true;
                return result;
            }
            int error = pathwrite::openExisting(path.c_str(), append, waitForReader, descriptor);
            if (error == ENOENT)
                continue;  // gone meanwhile
            if (error != 0) {
                // A FIFO that no process reads would hold the run: it may not be written.
                result.refused = error == ENXIO && !waitForReader && S_ISFIFO(checked.st_mode);
                result.problem = result.refused ? "it is a FIFO that no process reads" : pathwrite::describe(error);
                return result;
            }
            // Its count of names is read before the name is asked whether it still stands (nameStillStands):
            // one name then is its only name.
            // A second name given between the look and the open (or a look that met the file while a second
            // name was taken away) is looked at again: the next look refuses a file of two names.
            struct stat opened { };
            if (::fstat(descriptor, &opened) != 0 || opened.st_dev != checked.st_dev ||
                opened.st_ino != checked.st_ino || (S_ISREG(opened.st_mode) && opened.st_nlink > 1) ||
                (S_ISREG(opened.st_mode) && opened.st_nlink == 1 && !nameStillStands(descriptor))) {
                ::close(descriptor);
                continue;
            }
        } else if (errno == ENOENT) {
            std::string end;
            if (int error = pathwrite::resolveLinks(path, end)) {
                result.problem = pathwrite::describe(error);
                return result;
            }
            int error = pathwrite::createNew(end.c_str(), append, permissions, descriptor);
            if (error == EEXIST)
                continue;  // something took the name meanwhile
            if (error != 0) {
                result.problem = pathwrite::describe(error);
                return result;
            }
            created = end;
        } else {
            result.problem = std::strerror(errno);
            return result;
        }
        return checkedOutput(what, path, descriptor, created, lock, empty);
    }
    result.problem = "another process keeps changing what its name leads to";
    result.refused = true;
    return result;
}

RunInputs::Output RunInputs::checkedOutput(const std::string& what, const std::string& path, int descriptor,
                                           const std::string& created, bool lock, bool empty) const
{
    Output result;
    // What was opened may differ from what the name showed a moment before (a link flipped by another
    // process): the descriptor decides, and nothing has been written yet.
    struct stat status { };
    if (::fstat(descriptor, &status) != 0) {
        result.problem = std::strerror(errno);
    } else {
        result.problem = refusal(descriptor, path);
        if (result.problem.empty())
            result.problem = otherOutput(status, what, empty);
        result.refused = !result.problem.empty();
    }
    if (!result.problem.empty()) {
        // A file this open created is taken away again, unless its name has gone to another file since.
        struct stat there { };
        if (!created.empty() && ::lstat(created.c_str(), &there) == 0 && there.st_dev == status.st_dev &&
            there.st_ino == status.st_ino)
            ::unlink(created.c_str());
        ::close(descriptor);
        return result;
    }
    if (int stream = standardStreamOf(status); stream >= 0) {
        ::close(descriptor);
        return sharedOutput(stream, path, true);
    }
    if (lock && !S_ISCHR(status.st_mode))
        lockOutput(descriptor, status, what, path);
    if (empty && S_ISREG(status.st_mode) && ::ftruncate(descriptor, 0) != 0) {
        result.problem = std::strerror(errno);
        ::close(descriptor);
        return result;
    }
    // A later output of the run on this file (the results file named as the timing log) would empty it or
    // mix into it. A character device keeps nothing (/dev/null as the report and the results file).
    if (!S_ISCHR(status.st_mode))
        outputs_.emplace(idOf(status), OutputUse{what, "", S_ISREG(status.st_mode) && !empty});
    result.descriptor = descriptor;
    return result;
}
