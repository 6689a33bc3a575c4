// Tests of the private opening of files named by the environment or by fixed names.
#include "u_PrivateFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "TempDir.h"
#include "u_TestSupport.h"

namespace {

// Checks the file contents, the permission bits and the refusals on real files in a temporary
// folder. Refusals must return null and also leave the file system as it was: no link target
// created, no foreign file emptied.
TEST(PrivateFileTest, CreatesPrivateFilesAndAppends)
{
    bmtest::TempDir dir;
    std::string path = dir / "f.txt";
    for (const char* text : {"a", "b"}) {
        // The second pass opens the file left by the first, so "ab" shows that appending keeps
        // earlier text.
        FILE* f = _u_fopen_private(path.c_str(), "a+");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    }
    EXPECT_EQ(qlatest::readFile(path), "ab");
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    FILE* w = _u_fopen_private(path.c_str(), "w");
    ASSERT_NE(w, nullptr);
    std::fputs("c", w);
    std::fclose(w);
    EXPECT_EQ(qlatest::readFile(path), "c");
}

TEST(PrivateFileTest, RefusesLinksFoldersAndOthersFiles)
{
    bmtest::TempDir dir;
    std::string target = dir / "target", link = dir / "link";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(_u_fopen_private(link.c_str(), "w"), nullptr);
    EXPECT_EQ(::access(target.c_str(), F_OK), -1);
    // A folder can be opened for reading, so here the regular-file test refuses it.
    EXPECT_EQ(_u_fopen_private(dir.path().c_str(), "r"), nullptr);
    // Not one of the four accepted modes, so it fails before any file is opened.
    EXPECT_EQ(_u_fopen_private((dir / "f").c_str(), "rw+"), nullptr);
    EXPECT_EQ(errno, EINVAL);

    // Only root can give the file away with chown.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    std::string others = dir / "others";
    FILE* f = std::fopen(others.c_str(), "w");
    std::fputs("kept", f);
    std::fclose(f);
    ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
    errno = 0;
    EXPECT_EQ(_u_fopen_private(others.c_str(), "w"), nullptr);
    EXPECT_EQ(errno, EPERM);
    EXPECT_EQ(qlatest::readFile(others), "kept");  // refused before anything was truncated
}

}  // namespace
