// Private opening of files named by the environment or by fixed names.
#include "u_PrivateFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Opens the path as a descriptor, checks that file's type and owner, and only then empties it if
// asked and wraps it in a stream that the caller closes.
FILE* _u_fopen_private(const char* path, const char* mode)
{
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    int flags = O_NOFOLLOW | O_CLOEXEC;
    bool truncate = false;
    if (std::strcmp(mode, "r") == 0)
        flags |= O_RDONLY;
    else if (std::strcmp(mode, "w") == 0) {
        flags |= O_WRONLY | O_CREAT;
        truncate = true;  // only after the owner check, so another user's file is never emptied
    } else if (std::strcmp(mode, "a") == 0)
        flags |= O_WRONLY | O_CREAT | O_APPEND;
    else if (std::strcmp(mode, "a+") == 0)
        flags |= O_RDWR | O_CREAT | O_APPEND;
    else {
        errno = EINVAL;
        return nullptr;
    }
    int fd = ::open(path, flags, 0600);
    if (fd < 0)
        return nullptr;
    struct stat info;
    // fstat looks at the opened descriptor, not the path, so the file checked is the file used
    // even if the name changes meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        errno = EPERM;
        return nullptr;
    }
    if (truncate && ::ftruncate(fd, 0) != 0) {
        // close may overwrite errno, so the cause is kept across it.
        int saved = errno;
        ::close(fd);
        errno = saved;
        return nullptr;
    }
    FILE* stream = ::fdopen(fd, mode);
    if (!stream) {
        int saved = errno;
        ::close(fd);
        errno = saved;
    }
    return stream;
}
