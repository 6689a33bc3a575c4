// File services: questions, name parts, link resolution and actions, over the platform's calls.
#include "Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "Firewall.h"
#include "Pathname.h"
#include "StringUtil.h"

extern char** environ;

const char* Files::separator = "/";
int Files::_lastExecExitCode = 0;

namespace {

// Links followed by a recursive readlink before it gives up: a cycle ends here.
constexpr int kMaxLinkHops = 40;

bool statOf(const char* name, struct stat& st) { return name && ::stat(name, &st) == 0; }

// Folds "." and ".." of a name into a rooted name; a ".." above the root is dropped.
std::string cleanPath(const std::string& name)
{
    std::vector<std::string> stack;
    for (const std::string& element : vstrtok(name, "/")) {
        if (element == ".")
            continue;
        if (element == "..") {
            if (stack.empty())
                (Firewall::assert)(false, "unix/Files", __LINE__, "cleanPath");
            else
                stack.pop_back();
            continue;
        }
        stack.push_back(element);
    }
    std::string result;
    for (const std::string& element : stack)
        result += "/" + element;
    return result;
}

std::string readlinkOnce(const std::string& name)
{
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0) {
        Debug::out("unix/Files", __LINE__, "readlink", "can't lstat %s: %s", name.c_str(),
                   Files::syserr_message().c_str());
        return name;
    }
    if (!S_ISLNK(st.st_mode)) {
        Debug::out("unix/Files", __LINE__, "readlink", "%s is not a symlink", name.c_str());
        return name;
    }
    // Some file systems report a size of 0 for links: fall back to the longest path.
    size_t room = st.st_size > 0 ? static_cast<size_t>(st.st_size) + 4 : 4096;
    std::vector<char> buffer(room + 1);
    ssize_t n = ::readlink(name.c_str(), buffer.data(), room);
    if (n < 0) {
        Firewall::hit("unix/Files", __LINE__, "readlink", "unable to readlink %s: %s", name.c_str(),
                      Files::syserr_message().c_str());
        return name;
    }
    std::string target(buffer.data(), static_cast<size_t>(n));
    std::string result = target[0] == '/' ? cleanPath(target) : cleanPath(Files::dirname(name) + "/" + target);
    Debug::out("unix/Files", __LINE__, "readlink", "returning %s -> %s", name.c_str(), result.c_str());
    return result;
}

// Copies from to to; on success from is removed. On failure to is removed and from stays.
bool copyFile(const char* from, const char* to)
{
    FILE* in = std::fopen(from, "rb");
    FILE* out = in ? std::fopen(to, "wb") : nullptr;
    if (!in || !out) {
        if (in)
            std::fclose(in);
        return false;
    }
    char block[2048];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(block, 1, sizeof block, in);
        if (n > 0 && std::fwrite(block, 1, n, out) != n) {
            ok = false;
            break;
        }
        if (n < sizeof block) {
            ok = !std::ferror(in);
            break;
        }
    }
    if (std::fclose(out) != 0)
        ok = false;
    std::fclose(in);
    if (!ok) {
        ::unlink(to);
        return false;
    }
    ::unlink(from);
    return true;
}

}  // namespace

bool Files::exists(const char* name) { return name && ::access(name, F_OK) == 0; }
bool Files::exists(std::string name) { return exists(name.c_str()); }

bool Files::isDir(const char* name)
{
    struct stat st;
    return statOf(name, st) && S_ISDIR(st.st_mode);
}
bool Files::isDir(std::string name) { return isDir(name.c_str()); }

bool Files::isWriteable(const char* name) { return name && ::access(name, W_OK) == 0; }
bool Files::isWriteable(std::string name) { return isWriteable(name.c_str()); }

int Files::openRegular(const std::string& name, int64_t limit, int& error, int64_t& size)
{
    error = 0;
    size = 0;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer; a regular file reads the same either way.
    int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        error = errno != 0 ? errno : ENOENT;
        return -1;
    }
    struct stat st;
    if (::fstat(descriptor, &st) != 0)
        error = errno != 0 ? errno : EIO;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (!S_ISREG(st.st_mode))
        error = notRegularFile;
    else if (static_cast<int64_t>(st.st_size) > limit)
        error = tooLarge;
    if (error != 0) {
        ::close(descriptor);
        return -1;
    }
    size = static_cast<int64_t>(st.st_size);
    int flags = ::fcntl(descriptor, F_GETFL);
    if (flags != -1)
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return descriptor;
}

int Files::readError(const std::string& name, int64_t limit)
{
    int error = 0;
    int64_t size = 0;
    int descriptor = openRegular(name, limit, error, size);
    if (descriptor >= 0)
        ::close(descriptor);
    return error;
}

std::string Files::readErrorText(int error, int64_t limit)
{
    if (error == notRegularFile)
        return "not a regular file";
    if (error == isFolder)
        return std::strerror(EISDIR);
    if (error == isSocket)
        return "is a socket";
    if (error == isBlockDevice)
        return "is a block device";
    if (error == tooLarge) {
        if (limit % (int64_t{1} << 20) == 0)
            return "larger than " + std::to_string(limit >> 20) + " MiB";
        return "larger than " + std::to_string(limit) + " bytes";
    }
    return std::strerror(error);
}

namespace {

// Reads descriptor to its end into out, counting the bytes as they come in: at most limit + 1 bytes are
// taken in, and more than limit give tooLarge. sizeHint only reserves the room first expected. 0, tooLarge
// or the errno of a failed read; out holds what was read either way.
int readAll(int descriptor, int64_t limit, int64_t sizeHint, std::string& out)
{
    out.clear();
    out.reserve(static_cast<size_t>(std::min(limit, std::max<int64_t>(sizeHint, 0)) + 1));
    // Read in blocks and appended: the string grows as the text does, and no room is filled before use.
    char block[65536];
    while (static_cast<int64_t>(out.size()) <= limit) {
        size_t want =
            static_cast<size_t>(std::min<int64_t>(sizeof block, limit + 1 - static_cast<int64_t>(out.size())));
        ssize_t got = ::read(descriptor, block, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno != 0 ? errno : EIO;
        if (got == 0)
            return 0;
        out.append(block, static_cast<size_t>(got));
    }
    return Files::tooLarge;
}

// Why a text input of this kind is refused, or 0: a folder holds no text, a socket is not opened by name,
// and a block device is a disk, never a list a user wrote.
int textRefusal(mode_t mode)
{
    if (S_ISDIR(mode))
        return Files::isFolder;
    if (S_ISSOCK(mode))
        return Files::isSocket;
    if (S_ISBLK(mode))
        return Files::isBlockDevice;
    return 0;
}

// Opens a text input for reading, waiting for a writer when it is a FIFO. The kind is asked before the
// open (opening a socket fails with a reason that names none, and a disk is not opened to be refused)
// and again after it, for the file actually opened. The descriptor, or -1 with error set.
int openText(const std::string& name, int& error, struct stat& st)
{
    error = 0;
    if (::stat(name.c_str(), &st) == 0 && (error = textRefusal(st.st_mode)) != 0)
        return -1;
    int descriptor = -1;
    do
        descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        error = errno != 0 ? errno : ENOENT;
        return -1;
    }
    if (::fstat(descriptor, &st) != 0)
        error = errno != 0 ? errno : EIO;
    else
        error = textRefusal(st.st_mode);
    if (error != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace

int Files::readWhole(const std::string& name, int64_t limit, std::string& out)
{
    out.clear();
    int error = 0;
    int64_t size = 0;
    int descriptor = openRegular(name, limit, error, size);
    if (descriptor < 0)
        return error;
    // The size is a hint; a file that grows meanwhile is read on, but never past limit + 1 bytes.
    error = readAll(descriptor, limit, size, out);
    ::close(descriptor);
    if (error != 0)
        out.clear();
    return error;
}

int Files::readText(const std::string& name, int64_t limit, std::string& out, TextSource* source, bool keepPrefix)
{
    out.clear();
    int error = 0;
    struct stat st;
    int descriptor = openText(name, error, st);
    if (descriptor < 0)
        return error;
    if (source) {
        source->device = static_cast<uint64_t>(st.st_dev);
        source->inode = static_cast<uint64_t>(st.st_ino);
        source->regular = S_ISREG(st.st_mode);
    }
    // A regular file's size only sizes the buffer; the bytes are counted as they come in.
    error = readAll(descriptor, limit, S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0, out);
    ::close(descriptor);
    if (error != 0 && !(error == tooLarge && keepPrefix))
        out.clear();
    return error;
}

long Files::getSize(std::string name)
{
    struct stat st;
    return statOf(name.c_str(), st) ? static_cast<long>(st.st_size) : -1;
}

long Files::getModifyTime(std::string name)
{
    struct stat st;
    return statOf(name.c_str(), st) ? static_cast<long>(st.st_mtime) : -1;
}

bool Files::testenv(const char* name) { return name && std::getenv(name) != nullptr; }
bool Files::testenv(std::string name) { return testenv(name.c_str()); }

std::string Files::getenv(std::string name)
{
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

int Files::setenv(const char* name, const char* value, int overwrite)
{
    if (!name)
        return -1;
    if (!value)
        return ::unsetenv(name);
    return ::setenv(name, value, overwrite);
}

std::string Files::syserr_message() { return std::strerror(errno); }

const char* Files::arch() { return "RH_linux62"; }

std::string Files::cwd()
{
    char buffer[2048];
    return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

int Files::getpid() { return static_cast<int>(::getpid()); }

char** Files::environlist() { return environ; }

const char* Files::basename(const char* name)
{
    if (!name)
        return name;
    const char* slash = std::strrchr(name, '/');
    return slash ? slash + 1 : name;
}

char* Files::basename(char* name)
{
    if (!name)
        return name;
    char* slash = std::strrchr(name, '/');
    return slash ? slash + 1 : name;
}

std::string Files::basename(std::string name, std::string suffix)
{
    std::string base = name;
    for (size_t i = name.size(); i-- > 1;) {
        if (name[i] == '/') {
            base = name.substr(i + 1);
            break;
        }
    }
    if (!suffix.empty() && base.size() >= suffix.size() &&
        base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0)
        base.erase(base.size() - suffix.size());
    return base;
}

std::string Files::dirname(std::string name)
{
    for (size_t i = name.size(); i-- > 1;) {
        if (name[i] == '/') {
            while (i > 1 && name[i - 1] == '/')
                i--;
            return name.substr(0, i);
        }
    }
    return "";
}

const char* Files::firstSeparator(const char* name) { return name ? std::strchr(name, '/') : nullptr; }
char* Files::firstSeparator(char* name) { return name ? std::strchr(name, '/') : nullptr; }

bool Files::trimPath(char* name)
{
    size_t n = name ? std::strlen(name) : 0;
    if (n == 0 || name[n - 1] != '/')
        return false;
    name[n - 1] = '\0';
    return true;
}

void Files::trimPath(std::string& name)
{
    if (!name.empty() && name.back() == '/')
        name.pop_back();
}

bool Files::splitExtension(std::string name, std::string& root, std::string& extension)
{
    for (size_t i = name.size(); i-- > 1;) {
        if (name[i] == '/')
            return false;
        if (name[i] == '.') {
            root = name.substr(0, i);
            extension = name.substr(i + 1);
            return true;
        }
    }
    return false;
}

bool Files::compare(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }
bool Files::compare(std::string a, std::string b) { return a == b; }

std::string Files::absPath(std::string name) { return abs_path(name.c_str()); }

std::string Files::foldPath(const std::string& path)
{
    bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        std::string part = path.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i)
        result += (i ? "/" : "") + parts[i];
    if (result.empty() && !absolute)
        result = ".";
    return result;
}

bool Files::sameFileName(std::string a, std::string b)
{
    if (a == b)
        return true;
    if (basename(a, "") != basename(b, ""))
        return false;
    std::string dirA = dirname(a);
    std::string dirB = dirname(b);
    if (dirA.empty())
        dirA = ".";
    if (dirB.empty())
        dirB = ".";
    if (dirA == dirB)
        return true;
    struct stat stA, stB;
    if (!statOf(dirA.c_str(), stA) || !statOf(dirB.c_str(), stB))
        return false;
    return stA.st_dev == stB.st_dev && stA.st_ino == stB.st_ino;
}

bool Files::fileId(const std::string& name, uint64_t& device, uint64_t& inode)
{
    struct stat st;
    if (!statOf(name.c_str(), st))
        return false;
    device = static_cast<uint64_t>(st.st_dev);
    inode = static_cast<uint64_t>(st.st_ino);
    return true;
}

std::string Files::readlink(std::string name, bool recursive)
{
    std::string current = readlinkOnce(name);
    if (!recursive)
        return current;
    for (int hops = 0; hops < kMaxLinkHops && current != name; hops++) {
        name = current;
        current = readlinkOnce(name);
    }
    return current;
}

bool Files::unlink(const char* name) { return name && ::unlink(name) == 0; }
bool Files::unlink(std::string name) { return unlink(name.c_str()); }

bool Files::chmod(const char* name, int mode) { return name && ::chmod(name, static_cast<mode_t>(mode)) == 0; }
bool Files::chmod(std::string name, int mode) { return chmod(name.c_str(), mode); }

bool Files::rename(const char* from, const char* to)
{
    if (!from || !to)
        return false;
    if (::rename(from, to) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    return copyFile(from, to);
}

bool Files::rename(std::string from, std::string to) { return rename(from.c_str(), to.c_str()); }

bool Files::mkdir(std::string dir)
{
    if (dir.empty())
        return false;
    // Each prefix ending before a "/" is a parent; create them in order, then dir itself.
    for (size_t i = 1; i <= dir.size(); i++) {
        if (i < dir.size() && dir[i] != '/')
            continue;
        std::string prefix = dir.substr(0, i);
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    return isDir(dir);
}

std::string Files::mktemp(std::string pattern)
{
    Firewall::hit("unix/Files", __LINE__, "mktemp");
    bool shaped = pattern.size() > 6 && pattern.compare(pattern.size() - 6, 6, "XXXXXX") == 0;
    (Firewall::assert)(shaped, "unix/Files", __LINE__, "mktemp");
    if (!shaped)
        return "";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return "";
    ::close(fd);
    return name.data();
}

std::string Files::mkdtemp(std::string pattern)
{
    bool shaped = pattern.size() > 6 && pattern.compare(pattern.size() - 6, 6, "XXXXXX") == 0;
    if (!shaped)
        return "";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return ::mkdtemp(name.data()) ? name.data() : "";
}

void Files::sleep(unsigned seconds) { ::sleep(seconds); }

void Files::msleep(unsigned milliseconds)
{
    struct timespec delay;
    delay.tv_sec = milliseconds / 1000;
    delay.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    while (::nanosleep(&delay, &delay) != 0 && errno == EINTR) { }
}
