// Writing a file while keeping what stands at its path: links followed to their target, devices and FIFOs
// written in place, regular files replaced by a rename.
#include "PathWrite.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pathwrite {

namespace {

// Writes all length bytes as writeAll does; done takes how many went out.
int writeCounted(int fd, const void* data, size_t length, size_t& done)
{
    const char* bytes = static_cast<const char*>(data);
    done = 0;
    while (done < length) {
        ssize_t n = ::write(fd, bytes + done, length - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n == 0)
            return EIO;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

// EFBIG when writing length bytes at fd's offset (its end, when it appends) would pass limit, which would
// stop the write part way; else 0 (also when the offset cannot be read).
int passesSizeLimit(int fd, unsigned long long limit, size_t length)
{
    int flags = ::fcntl(fd, F_GETFL);
    off_t at = -1;
    if (flags != -1 && (flags & O_APPEND) != 0) {
        struct stat status { };
        if (::fstat(fd, &status) == 0)
            at = status.st_size;
    } else {
        at = ::lseek(fd, 0, SEEK_CUR);
    }
    if (at < 0)
        return 0;
    return static_cast<uint64_t>(at) + length > limit ? EFBIG : 0;
}

}  // namespace

int writeAll(int fd, const void* data, size_t length)
{
    size_t done = 0;
    return writeCounted(fd, data, length, done);
}

int WholeWriter::write(const void* data, size_t length, int& cutError)
{
    cutError = 0;
    if (!known_) {
        known_ = true;
        struct stat status { };
        regular_ = cutBack_ || (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode));
        struct rlimit limit { };
        limited_ = ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
        limit_ = limited_ ? static_cast<unsigned long long>(limit.rlim_cur) : 0;
    }
    // A signal that ends the process would cut the piece short, and no handler can finish or cut back a
    // write that another thread has under way. Every signal this thread can hold back waits until the
    // piece is whole (or cut back); one that came meanwhile is taken as the mask is given back. A write to a
    // regular file does not wait on anyone, so no signal is held back for long; a pipe or a terminal, which
    // may wait on a reader for ever, stays open to the signals that end the run. A regular file shared with
    // other writers (standard output sent to a file) is not cut back, but its pieces are whole all the same.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    const bool held = regular_ && ::pthread_sigmask(SIG_BLOCK, &all, &previous) == 0;
    int error = regular_ && limited_ ? passesSizeLimit(fd_, limit_, length) : 0;
    size_t done = 0;
    if (error == 0)
        error = writeCounted(fd_, data, length, done);
    if (error != 0 && cutBack_) {
        // A piece cut short would stand torn in the file. The file this process alone writes ends, after the
        // failed write, done bytes past where the piece began (its offset tells where a file written in
        // place has it): the file is cut back to there when the piece reached its end; a piece written
        // over the middle of a file leaves the file's size as it is.
        struct stat after { };
        if (::fstat(fd_, &after) != 0) {
            cutError = errno;
        } else {
            int flags = ::fcntl(fd_, F_GETFL);
            off_t end = flags != -1 && (flags & O_APPEND) == 0 ? ::lseek(fd_, 0, SEEK_CUR) : after.st_size;
            off_t piece = static_cast<off_t>(done);
            off_t size = end >= piece && end >= after.st_size ? end - piece : after.st_size;
            int cut;
            while ((cut = ::ftruncate(fd_, size)) != 0 && errno == EINTR) { }
            if (cut != 0)
                cutError = errno;
        }
    }
    if (held)
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return error;
}

int writeWhole(int fd, const void* data, size_t length, bool cutBack, int& cutError)
{
    WholeWriter writer(fd, cutBack);
    return writer.write(data, length, cutError);
}

namespace {

constexpr int MAX_LINKS = 40;  // as the kernel's own limit on a chain of links

bool writtenInPlace(const struct stat& status) { return S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode); }

// 0 for a kind that may be written, else its error.
int kindError(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    if (S_ISREG(status.st_mode) || writtenInPlace(status))
        return 0;
    return NOT_A_FILE;
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Opens the file that stands at target (its links already followed) without creating or emptying it, and
// writes the bytes over its start; a regular file is then cut to their length.
int writeWhereItStands(const std::string& target, const struct stat& expected, const void* data, size_t length)
{
    int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat opened { };
    int error = ::fstat(fd, &opened) != 0 ? errno : 0;
    // What was opened must be what was looked at: a file swapped in between is not written.
    if (error == 0 && (opened.st_dev != expected.st_dev || opened.st_ino != expected.st_ino))
        error = EAGAIN;
    if (error == 0 && S_ISREG(opened.st_mode) && ::ftruncate(fd, 0) != 0)
        error = errno;
    if (error == 0)
        error = writeAll(fd, data, length);
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    return error;
}

// 32 bits the system draws at random, or, should it fail, bits of the clock: only a part of a name that
// O_EXCL already keeps from colliding, there so that another user cannot foresee the name and take it first.
unsigned randomBits()
{
    unsigned bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits))
        return bits;
    struct timespec now { };
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<unsigned>(now.tv_nsec) ^ static_cast<unsigned>(now.tv_sec);
}

// A name for the new file in target's folder. It is made without the target's own name, which may
// already take all the NAME_MAX characters a name has: a hidden ".tmp", the process, a serial number and
// random bits, at most 34 characters.
std::string temporaryBeside(const std::string& target)
{
    static std::atomic<unsigned> serial{0};
    char name[64];
    std::snprintf(name, sizeof name, ".tmp%ld.%u.%08x", static_cast<long>(::getpid()), serial++, randomBits());
    const std::string folder = folderOf(target);
    return folder == "/" ? folder + name : folder + "/" + name;
}

// Writes the bytes to a new file beside target and renames it over target. old describes the file that
// stands there, when existed.
int writeAndRename(const std::string& target, bool existed, const struct stat& old, const void* data, size_t length)
{
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = temporaryBeside(target);
        // 0666, so that the umask applies as it would to the file itself.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    int error = writeAll(fd, data, length);
    if (existed) {
        if (::geteuid() == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // The owner stays root: the file is still written, as it would be by a plain open.
        }
        ::fchmod(fd, old.st_mode & 07777);
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    return error;
}

}  // namespace

std::string describe(int error)
{
    if (error == NOT_A_FILE)
        return "not a regular file, a character device or a FIFO";
    return std::strerror(error);
}

int resolveLinks(const std::string& path, std::string& target)
{
    target = path;
    for (int links = 0;; ++links) {
        struct stat status { };
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return 0;  // the end of the chain, or nothing there yet: the write tells what is wrong
        if (links == MAX_LINKS)
            return ELOOP;
        std::vector<char> text(PATH_MAX + 1);
        ssize_t n = ::readlink(target.c_str(), text.data(), PATH_MAX);
        if (n < 0)
            return errno;
        std::string next(text.data(), static_cast<size_t>(n));
        if (next.empty())
            return ENOENT;
        target = next[0] == '/' ? next : folderOf(target) + "/" + next;
    }
}

int replaceContent(const char* path, const void* data, size_t length)
{
    if (path == nullptr || *path == '\0')
        return ENOENT;
    std::string target;
    if (int error = resolveLinks(path, target))
        return error;
    struct stat old { };
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (!existed)
        return writeAndRename(target, false, old, data, length);
    if (int error = kindError(old))
        return error;
    if (::access(target.c_str(), W_OK) != 0)
        return errno;
    // Other names of the file would keep the old content after a rename: it is written in place.
    if (writtenInPlace(old) || old.st_nlink > 1)
        return writeWhereItStands(target, old, data, length);
    return writeAndRename(target, true, old, data, length);
}

int openInPlace(const char* path, bool append, mode_t permissions, int& fd)
{
    fd = -1;
    if (path == nullptr || *path == '\0')
        return ENOENT;
    struct stat status { };
    if (::stat(path, &status) == 0) {
        if (int error = kindError(status))
            return error;
    }
    // A FIFO's open waits for its reader, as a shell's redirection does.
    int flags = O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0);
    int opened = ::open(path, flags, permissions);
    if (opened < 0)
        return errno;
    // Checked again on what was opened, in case something else took the name meanwhile.
    int error = ::fstat(opened, &status) != 0 ? errno : kindError(status);
    if (error != 0) {
        ::close(opened);
        return error;
    }
    fd = opened;
    return 0;
}

int openExisting(const char* path, bool append, bool waitForReader, int& fd)
{
    fd = -1;
    if (path == nullptr || *path == '\0')
        return ENOENT;
    struct stat status { };
    if (::stat(path, &status) != 0)
        return errno;
    if (int error = kindError(status))
        return error;
    int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0) | (waitForReader ? 0 : O_NONBLOCK);
    int opened = ::open(path, flags);
    if (opened < 0)
        return errno;
    int error = ::fstat(opened, &status) != 0 ? errno : kindError(status);
    // Only the open may not wait: the writes wait for the reader as any writer's do.
    if (error == 0 && !waitForReader && ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK) != 0)
        error = errno;
    if (error != 0) {
        ::close(opened);
        return error;
    }
    fd = opened;
    return 0;
}

int createNew(const char* path, bool append, mode_t permissions, int& fd)
{
    fd = -1;
    if (path == nullptr || *path == '\0')
        return ENOENT;
    int opened =
        ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0), permissions);
    if (opened < 0)
        return errno;
    fd = opened;
    return 0;
}

}  // namespace pathwrite
