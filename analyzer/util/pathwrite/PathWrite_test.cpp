// Writes that keep what stands at the path: links, hard links, FIFOs, folders and sockets, each checked for
// what the write left at the path as well as for the bytes.
#include "PathWrite.h"

#include "TempDir.h"
#include "CapturedRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

mode_t kindAt(const std::string& path)
{
    struct stat status { };
    if (::lstat(path.c_str(), &status) != 0)
        return 0;
    return status.st_mode & S_IFMT;
}

std::string linkText(const std::string& path)
{
    char text[4096];
    ssize_t n = ::readlink(path.c_str(), text, sizeof text);
    return n < 0 ? "" : std::string(text, static_cast<size_t>(n));
}

// Binds a Unix socket at path; the descriptor (closed by the caller).
int socketAt(const std::string& path)
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    return fd;
}

// Each path as the write finds it: what the write returns, and what stands at the path afterwards.
TEST(PathWrite, ReplaceContentKeepsWhatStandsAtThePath)
{
    bmtest::TempDir folder("path_write_");
    const std::string bytes = "new content";

    // A new file, and a regular file whose permission bits carry over.
    EXPECT_EQ(pathwrite::replaceContent((folder / "new").c_str(), bytes.data(), bytes.size()), 0);
    EXPECT_EQ(readWholeFile(folder / "new"), bytes);
    folder.write("plain", "old");
    ASSERT_EQ(::chmod((folder / "plain").c_str(), 0640), 0);
    EXPECT_EQ(pathwrite::replaceContent((folder / "plain").c_str(), bytes.data(), bytes.size()), 0);
    EXPECT_EQ(readWholeFile(folder / "plain"), bytes);
    struct stat plain { };
    ASSERT_EQ(::stat((folder / "plain").c_str(), &plain), 0);
    EXPECT_EQ(plain.st_mode & 07777, 0640u);

    // A relative link, a link to a link, and a link to a file that does not exist yet: each stays a link
    // and the end of its chain takes the bytes.
    folder.write("sub/target", "old");
    ASSERT_EQ(::symlink("sub/target", (folder / "link").c_str()), 0);
    ASSERT_EQ(::symlink("link", (folder / "link2").c_str()), 0);
    ASSERT_EQ(::symlink("sub/later", (folder / "dangling").c_str()), 0);
    for (const char* name : {"link", "link2", "dangling"}) {
        EXPECT_EQ(pathwrite::replaceContent((folder / name).c_str(), bytes.data(), bytes.size()), 0) << name;
        EXPECT_EQ(kindAt(folder / name), static_cast<mode_t>(S_IFLNK)) << name;
    }
    EXPECT_EQ(linkText(folder / "link"), "sub/target");
    EXPECT_EQ(linkText(folder / "dangling"), "sub/later");
    EXPECT_EQ(readWholeFile(folder / "sub/target"), bytes);
    EXPECT_EQ(readWholeFile(folder / "sub/later"), bytes);

    // A file with two names: both see the new bytes.
    folder.write("first", "old old old old");
    ASSERT_EQ(::link((folder / "first").c_str(), (folder / "second").c_str()), 0);
    EXPECT_EQ(pathwrite::replaceContent((folder / "second").c_str(), bytes.data(), bytes.size()), 0);
    EXPECT_EQ(readWholeFile(folder / "first"), bytes);
    EXPECT_EQ(readWholeFile(folder / "second"), bytes);

    // Names of 255 characters, the most a name may have: a new file, a regular file replaced whole, and a
    // link of such a name to a file of such a name. One character more is refused as the system refuses
    // the name, and nothing is left behind.
    const std::string longest(255, 'n');
    const std::string longLink(255, 'l');
    EXPECT_EQ(pathwrite::replaceContent((folder / longest).c_str(), "first", 5), 0);
    EXPECT_EQ(pathwrite::replaceContent((folder / longest).c_str(), bytes.data(), bytes.size()), 0);
    EXPECT_EQ(readWholeFile(folder / longest), bytes);
    ASSERT_EQ(::symlink(longest.c_str(), (folder / longLink).c_str()), 0);
    EXPECT_EQ(pathwrite::replaceContent((folder / longLink).c_str(), "linked", 6), 0);
    EXPECT_EQ(kindAt(folder / longLink), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(readWholeFile(folder / longest), "linked");
    const std::string tooLong(256, 'n');
    EXPECT_EQ(pathwrite::replaceContent((folder / tooLong).c_str(), bytes.data(), bytes.size()), ENAMETOOLONG);

    // Refused, and left as they were: a folder, a socket, a chain of links that loops.
    ASSERT_EQ(::mkdir((folder / "folder").c_str(), 0755), 0);
    EXPECT_EQ(pathwrite::replaceContent((folder / "folder").c_str(), bytes.data(), bytes.size()), EISDIR);
    EXPECT_EQ(kindAt(folder / "folder"), static_cast<mode_t>(S_IFDIR));
    int socket = socketAt(folder / "socket");
    EXPECT_EQ(pathwrite::replaceContent((folder / "socket").c_str(), bytes.data(), bytes.size()),
              pathwrite::NOT_A_FILE);
    EXPECT_EQ(kindAt(folder / "socket"), static_cast<mode_t>(S_IFSOCK));
    ::close(socket);
    ASSERT_EQ(::symlink("loop2", (folder / "loop1").c_str()), 0);
    ASSERT_EQ(::symlink("loop1", (folder / "loop2").c_str()), 0);
    EXPECT_EQ(pathwrite::replaceContent((folder / "loop1").c_str(), bytes.data(), bytes.size()), ELOOP);
    EXPECT_EQ(linkText(folder / "loop1"), "loop2");
    EXPECT_EQ(pathwrite::describe(pathwrite::NOT_A_FILE), "not a regular file, a character device or a FIFO");

    // No temporary survives, beside the files or beside the links' targets.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// A FIFO, directly and through a link, is written where it stands: its reader gets the bytes and the FIFO
// is still a FIFO afterwards.
TEST(PathWrite, FifoIsWrittenWhereItStands)
{
    bmtest::TempDir folder("path_write_fifo_");
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("fifo", (folder / "to-fifo").c_str()), 0);
    const std::string bytes = "through the pipe";
    for (const std::string& path : {fifo, folder / "to-fifo"}) {
        std::string received;
        std::thread reader([&] { received = readWholeFile(fifo); });
        EXPECT_EQ(pathwrite::replaceContent(path.c_str(), bytes.data(), bytes.size()), 0) << path;
        reader.join();
        EXPECT_EQ(received, bytes) << path;
        EXPECT_EQ(kindAt(fifo), static_cast<mode_t>(S_IFIFO)) << path;
    }
    EXPECT_EQ(kindAt(folder / "to-fifo"), static_cast<mode_t>(S_IFLNK));

    std::string received;
    std::thread reader([&] { received = readWholeFile(fifo); });
    int fd = -1;
    EXPECT_EQ(pathwrite::openInPlace(fifo.c_str(), false, 0664, fd), 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "x", 1), 1);
    ::close(fd);
    reader.join();
    EXPECT_EQ(received, "x");
    EXPECT_EQ(kindAt(fifo), static_cast<mode_t>(S_IFIFO));
}

// Opening in place: through a link (which stays), never emptied, appended when asked; a socket refused.
TEST(PathWrite, OpenInPlaceFollowsLinksAndNeverEmpties)
{
    bmtest::TempDir folder("path_write_open_");
    folder.write("target", "kept");
    ASSERT_EQ(::symlink("target", (folder / "link").c_str()), 0);
    int fd = -1;
    ASSERT_EQ(pathwrite::openInPlace((folder / "link").c_str(), true, 0664, fd), 0);
    EXPECT_EQ(::write(fd, "+more", 5), 5);
    ::close(fd);
    EXPECT_EQ(readWholeFile(folder / "target"), "kept+more");
    EXPECT_EQ(kindAt(folder / "link"), static_cast<mode_t>(S_IFLNK));

    ASSERT_EQ(pathwrite::openInPlace((folder / "created").c_str(), false, 0600, fd), 0);
    ::close(fd);
    EXPECT_EQ(kindAt(folder / "created"), static_cast<mode_t>(S_IFREG));

    int socket = socketAt(folder / "socket");
    EXPECT_EQ(pathwrite::openInPlace((folder / "socket").c_str(), false, 0664, fd), pathwrite::NOT_A_FILE);
    EXPECT_EQ(fd, -1);
    ::close(socket);
    EXPECT_EQ(pathwrite::openInPlace(folder.path().c_str(), false, 0664, fd), EISDIR);
}

// The two opens of an output: openExisting never creates and follows links to what stands there (a FIFO
// that no process reads is ENXIO when the open may not wait, and the descriptor it gives blocks); createNew
// takes only a name where nothing stands, not even a dangling link.
TEST(PathWrite, OpenExistingNeverCreatesAndCreateNewNeverOpens)
{
    bmtest::TempDir folder("path_write_exclusive_");
    folder.write("target", "kept");
    ASSERT_EQ(::symlink("target", (folder / "link").c_str()), 0);
    ASSERT_EQ(::symlink("absent", (folder / "dangling").c_str()), 0);
    int fd = -1;
    EXPECT_EQ(pathwrite::openExisting((folder / "new").c_str(), false, true, fd), ENOENT);
    EXPECT_EQ(pathwrite::openExisting((folder / "dangling").c_str(), false, true, fd), ENOENT);
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(kindAt(folder / "new"), 0u);
    EXPECT_EQ(kindAt(folder / "absent"), 0u);
    ASSERT_EQ(pathwrite::openExisting((folder / "link").c_str(), true, true, fd), 0);
    EXPECT_EQ(::write(fd, "+more", 5), 5);
    ::close(fd);
    EXPECT_EQ(readWholeFile(folder / "target"), "kept+more");

    for (const char* taken : {"target", "link", "dangling"}) {
        EXPECT_EQ(pathwrite::createNew((folder / taken).c_str(), false, 0664, fd), EEXIST) << taken;
        EXPECT_EQ(fd, -1);
    }
    EXPECT_EQ(kindAt(folder / "absent"), 0u);
    EXPECT_EQ(readWholeFile(folder / "target"), "kept+more");
    ASSERT_EQ(pathwrite::createNew((folder / "absent").c_str(), false, 0600, fd), 0);
    ::close(fd);
    EXPECT_EQ(kindAt(folder / "absent"), static_cast<mode_t>(S_IFREG));

    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(pathwrite::openExisting(fifo.c_str(), false, false, fd), ENXIO);
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(pathwrite::openExisting(fifo.c_str(), false, false, fd), 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(::write(fd, "x", 1), 1);
    ::close(fd);
    ::close(reader);
}

// A piece that a file size limit stops halfway is cut off again, or not begun: the file ends where the last
// whole piece ends (run in a child, which alone takes the limit). A cut-back that cannot be done (a descriptor open
// for reading only, whose write fails too) is told apart from the write's own error; none is tried without
// cutBack, or after a write that succeeds.
TEST(PathWrite, WriteWholeCutsAFailedPieceBack)
{
    bmtest::TempDir folder("path_write_whole_");
    const std::string path = folder.write("pieces", "");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {1024, 1024};
        int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
        if (fd < 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        const std::string piece(600, 'x');
        int cutError = -1;
        if (pathwrite::writeWhole(fd, piece.data(), piece.size(), true, cutError) != 0 || cutError != 0)
            ::_exit(3);
        if (pathwrite::writeWhole(fd, piece.data(), piece.size(), true, cutError) != EFBIG || cutError != 0)
            ::_exit(4);
        // A file that is not this process's to cut back (shared with other writers) is not begun on.
        if (pathwrite::writeWhole(fd, piece.data(), piece.size(), false, cutError) != EFBIG || cutError != 0)
            ::_exit(5);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readWholeFile(path), std::string(600, 'x'));

    int readOnly = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(readOnly, 0);
    int cutError = 0;
    EXPECT_EQ(pathwrite::writeWhole(readOnly, "y", 1, false, cutError), EBADF);
    EXPECT_EQ(cutError, 0);
    EXPECT_EQ(pathwrite::writeWhole(readOnly, "y", 1, true, cutError), EBADF);
    EXPECT_NE(cutError, 0);
    ::close(readOnly);
    EXPECT_EQ(readWholeFile(path), std::string(600, 'x'));
}

// A writer of many pieces reads the file's kind and the size limit once: pieces after the first still stop
// at the limit, and a piece that fails leaves what stood in the file before the writer's first piece (an
// earlier run's reports in a file appended to, whose descriptor has not moved yet; a file written in place
// from its start), whole.
TEST(PathWrite, WholeWriterKeepsWhatStoodBefore)
{
    bmtest::TempDir folder("path_whole_writer_");
    const std::string earlier(800, 'e');
    const std::string appended = folder.write("appended", earlier);
    const std::string inPlace = folder.write("in-place", std::string(3000, 'o'));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {2000, 2000};
        int fd = ::open(appended.c_str(), O_WRONLY | O_APPEND);
        int over = ::open(inPlace.c_str(), O_WRONLY);
        if (fd < 0 || over < 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        const std::string piece(500, 'x');
        int cutError = -1;
        pathwrite::WholeWriter writer(fd, true);
        for (int i = 0; i < 2; ++i)
            if (writer.write(piece.data(), piece.size(), cutError) != 0 || cutError != 0)
                ::_exit(3);
        if (writer.write(piece.data(), piece.size(), cutError) != EFBIG || cutError != 0)
            ::_exit(4);
        // Written in place where the piece would pass the limit: refused, the file as it was.
        if (::lseek(over, 1800, SEEK_SET) != 1800)
            ::_exit(6);
        pathwrite::WholeWriter inPlaceWriter(over, true);
        if (inPlaceWriter.write(piece.data(), piece.size(), cutError) != EFBIG || cutError != 0)
            ::_exit(5);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readWholeFile(appended), earlier + std::string(1000, 'x'));
    EXPECT_EQ(readWholeFile(inPlace), std::string(3000, 'o'));

    // A descriptor that takes no write: the cut-back fails too, and says so; the file stays.
    int readOnly = ::open(appended.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(readOnly, 0);
    pathwrite::WholeWriter refused(readOnly, true);
    int cutError = 0;
    EXPECT_EQ(refused.write("y", 1, cutError), EBADF);
    EXPECT_NE(cutError, 0);
    ::close(readOnly);
    EXPECT_EQ(readWholeFile(appended), earlier + std::string(1000, 'x'));
}

}  // namespace
