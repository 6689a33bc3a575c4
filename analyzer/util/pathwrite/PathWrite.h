// PathWrite: writes a file while keeping what stands at its path. A symbolic link stays a link and its
// target takes the bytes; a character device or a FIFO is written where it stands; a regular file is
// replaced whole (the bytes go to a new file beside it that is renamed over it) unless other hard links
// share it; anything else (a folder, a socket, a block device) is refused. Every writer of the analyser
// and of the native libraries goes through here.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace pathwrite {

// The error of a path that names a socket or a block device, beside the errno values: never written.
inline constexpr int NOT_A_FILE = 0x10000;

// The system's text for an errno value; for NOT_A_FILE "not a regular file, a character device or a FIFO".
std::string describe(int error);

// The path that a write to path lands on: path itself, or where its chain of symbolic links ends (each
// relative link read from the link's own folder), also when that end does not exist yet. 0, or ELOOP
// after 40 links, or the error of reading a link.
int resolveLinks(const std::string& path, std::string& target);

// Replaces the content of the file at path by the length bytes at data. A new or regular file is written
// beside its final name (links resolved) and renamed over it, so a failure leaves the old content whole;
// the old file's permission bits (and, run as root, its owner) carry over. A regular file with other hard
// links, a character device and a FIFO are written in place (a FIFO waits for its reader). An existing
// file that may not be written is refused as open would refuse it. The path's folder must exist. 0, or the
// errno value of the failure, or NOT_A_FILE.
int replaceContent(const char* path, const void* data, size_t length);

// Opens path for writing where it stands (through its links; created with permissions less the umask when
// it does not exist; never emptied): every write appended when append is set. A character device or a
// FIFO is opened as it is. 0 with the descriptor in fd (close-on-exec), or the errno value, or NOT_A_FILE
// (fd is then -1).
int openInPlace(const char* path, bool append, mode_t permissions, int& fd);

// Opens the file that stands at path (through its links) for writing, never creating or emptying it: every
// write appended when append is set. A FIFO is opened as it is: its open waits for a reader, unless
// waitForReader is unset, when a FIFO that no process reads is ENXIO. The descriptor (close-on-exec) always
// blocks. 0 with the descriptor in fd, or the errno value (ENOENT: nothing stands there now), or NOT_A_FILE
// (fd is then -1).
int openExisting(const char* path, bool append, bool waitForReader, int& fd);

// Creates a new file at path (a name whose links are followed already: a link standing there is EEXIST)
// with permissions less the umask, exclusively, so that nothing that takes the name meanwhile is opened in
// its place: 0 with the descriptor (close-on-exec) in fd, or the errno value (EEXIST: something stands
// there now).
int createNew(const char* path, bool append, mode_t permissions, int& fd);

// Writes all length bytes to fd, going on after a write cut short by a signal: 0, or the errno value (EIO
// for a write that takes nothing).
int writeAll(int fd, const void* data, size_t length);

// Writes all length bytes to fd as writeAll does, as one whole piece: when the write fails and cutBack is
// set (a regular file this process alone writes, under its lock), the file is cut back to the size it had
// before, so that it ends where the last whole piece ends. On a regular file no signal ends the process
// in the middle of the piece: the calling thread holds every signal back until the piece is whole or cut
// back (the run's other threads take none meanwhile), and a piece that the file size limit (RLIMIT_FSIZE)
// would stop part way is not begun (EFBIG), so that a file shared with other writers (standard output sent
// to a file), which is never cut back, keeps no part of it either. 0, or the errno value of the write;
// cutError takes the errno value of a cut-back that failed, else 0.
int writeWhole(int fd, const void* data, size_t length, bool cutBack, int& cutError);

// Writes whole pieces to one open descriptor as writeWhole does, piece after piece, with what stays the same
// while the descriptor is open read once, at the first piece: whether it is a regular file (a descriptor's
// kind never changes) and the process's file size limit (the run does not change it). A piece then costs
// its write and the holding back of signals around it; the file's size or offset is read only where a size
// limit is set, or to cut a failed piece back.
class WholeWriter {
public:
    WholeWriter() = default;
    WholeWriter(int fd, bool cutBack) : fd_(fd), cutBack_(cutBack) { }
    int fd() const { return fd_; }
    // 0, or the errno value of the write; cutError takes the errno value of a cut-back that failed, else 0.
    int write(const void* data, size_t length, int& cutError);

private:
    int fd_ = -1;
    bool cutBack_ = false;
    bool known_ = false;
    bool regular_ = false;
    bool limited_ = false;  // a file size limit is set: each piece on a regular file is checked against it
    unsigned long long limit_ = 0;
};

}  // namespace pathwrite
