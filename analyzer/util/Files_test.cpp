// Tests of the file services: questions, name parts, identity, links and actions.
#include "Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "Pathname.h"
#include "UtilTestSupport.h"

namespace {

using bmtest::ScopedEnv;
using bmtest::TempDir;

TEST(FilesTest, FileQuestions)
{
    TempDir dir;
    utiltest::writeFile(dir / "f", "12345");
    std::filesystem::create_directory(dir / "d");
    ASSERT_EQ(symlink((dir / "d").c_str(), (dir / "dlink").c_str()), 0);
    // The target "gone" is never made, so this link leads nowhere.
    ASSERT_EQ(symlink((dir / "gone").c_str(), (dir / "dangling").c_str()), 0);

    EXPECT_TRUE(Files::exists(dir / "f"));
    EXPECT_TRUE(Files::exists((dir / "f").c_str()));
    // The questions are about the target of a link, not the link itself: a dangling link does not
    // exist, and a link to a folder is a folder.
    EXPECT_FALSE(Files::exists(dir / "dangling"));
    EXPECT_TRUE(Files::isDir(dir / "dlink"));
    EXPECT_FALSE(Files::isDir(dir / "f"));
    EXPECT_TRUE(Files::isWriteable(dir / "f"));
    EXPECT_EQ(Files::getSize(dir / "f"), 5);
    // A missing file gives -1, which keeps it apart from an empty file of size 0.
    EXPECT_EQ(Files::getSize(dir / "missing"), -1);
    EXPECT_EQ(Files::getModifyTime(dir / "missing"), -1);
    EXPECT_EQ(Files::readError(dir / "f"), 0);
    EXPECT_EQ(Files::readError(dir / "missing"), ENOENT);
    // Opening a folder for reading succeeds on POSIX systems, so a check that merely opened the
    // name would miss this case.
    EXPECT_EQ(Files::readError(dir / "d"), EISDIR);
    EXPECT_EQ(Files::readError(dir / "dangling"), ENOENT);
    EXPECT_EQ(Files::readError(""), ENOENT);
    EXPECT_GT(Files::getModifyTime(dir / "f"), 0);

    // A variable that is set but empty and one that is unset both read as "" through getenv;
    // testenv is what tells them apart.
    ScopedEnv set("BM_UTIL_EMPTY", "");
    ScopedEnv unset("BM_UTIL_UNSET", std::nullopt);
    EXPECT_TRUE(Files::testenv("BM_UTIL_EMPTY"));
    EXPECT_FALSE(Files::testenv("BM_UTIL_UNSET"));
    EXPECT_EQ(Files::getenv("BM_UTIL_UNSET"), "");
    EXPECT_EQ(Files::getenv("BM_UTIL_EMPTY"), "");
    EXPECT_EQ(Files::setenv("BM_UTIL_UNSET", "v", 1), 0);
    EXPECT_EQ(Files::getenv("BM_UTIL_UNSET"), "v");

    EXPECT_STREQ(Files::arch(), "RH_linux62");
    EXPECT_EQ(Files::getpid(), getpid());
    EXPECT_NE(Files::environlist(), nullptr);
    EXPECT_EQ(Files::cwd(), std::filesystem::current_path().string());
    // The message is made from the current errno, so it must be asked for before another call can
    // change that value.
    errno = ENOENT;
    EXPECT_EQ(Files::syserr_message(), std::strerror(ENOENT));
}

TEST(FilesTest, NameParts)
{
    // The one-argument form returns what follows the last slash, even when that slash is the first
    // character. The two-argument form below leaves "/x" whole.
    EXPECT_STREQ(Files::basename("/x"), "x");
    EXPECT_STREQ(Files::basename("plain"), "plain");
    char writable[] = "a/b/c";
    EXPECT_STREQ(Files::basename(writable), "c");

    struct Row {
        const char* name;
        const char* suffix;
        const char* base;
    };
    // The suffix is cut only when it matches in full: "a.jav" and "java" stay as they are, while
    // ".java" is used up and leaves an empty name. A name ending in a slash has an empty base.
    const Row bases[] = {
        {"a/b/c", "", "c"},
        {"a/", "", ""},
        {"/x", "", "/x"},
        {"/src/A.java", ".java", "A"},
        {"A.java", ".java", "A"},
        {".java", ".java", ""},
        {"a.jav", ".java", "a.jav"},
        {"java", ".java", "java"},
    };
    for (const Row& row : bases)
        EXPECT_EQ(Files::basename(std::string(row.name), std::string(row.suffix)), row.base) << row.name;

    // A doubled slash before the last part goes as a whole, so "a//b" gives "a", but "//a" keeps
    // one slash. "/a" gives "", the same as a name without a folder, so the result alone does not
    // tell the root from no folder.
    const std::pair<const char*, const char*> dirs[] = {
        {"a/b", "a"}, {"/a/b", "/a"}, {"a//b", "a"}, {"a/", "a"}, {"//a", "/"}, {"/a", ""}, {"a", ""}, {"", ""},
    };
    for (const auto& [name, expected] : dirs)
        EXPECT_EQ(Files::dirname(name), expected) << name;

    struct Split {
        const char* name;
        bool found;
        const char* root;
        const char* extension;
    };
    // The last dot of the last part decides, so "x.tar.gz" loses only "gz" and the dot in "a.b/c"
    // does not count. A dot at the very start of the whole name is no split, though "dir/.profile"
    // is one.
    const Split splits[] = {
        {"a.b", true, "a", "b"},
        {"dir/x.tar.gz", true, "dir/x.tar", "gz"},
        {"dir/.profile", true, "dir/", "profile"},
        {".profile", false, "-", "-"},
        {"a.b/c", false, "-", "-"},
        {"abc", false, "-", "-"},
    };
    for (const Split& row : splits) {
        // The dashes are markers: when no extension is found, both outputs must keep what the
        // caller had in them.
        std::string root = "-", extension = "-";
        EXPECT_EQ(Files::splitExtension(row.name, root, extension), row.found) << row.name;
        EXPECT_EQ(root, row.root) << row.name;
        EXPECT_EQ(extension, row.extension) << row.name;
    }

    // One call takes away one trailing slash and reports whether there was one. Even the root "/"
    // becomes empty, and "a//" still ends in a slash afterwards.
    char slash[] = "/";
    EXPECT_TRUE(Files::trimPath(slash));
    EXPECT_STREQ(slash, "");
    char twice[] = "a//";
    EXPECT_TRUE(Files::trimPath(twice));
    EXPECT_STREQ(twice, "a/");
    char none[] = "";
    EXPECT_FALSE(Files::trimPath(none));
    std::string s = "a//";
    Files::trimPath(s);
    EXPECT_EQ(s, "a/");
    // The result starts at the separator itself and includes it; a name without one gives null,
    // not an empty string.
    EXPECT_STREQ(Files::firstSeparator("ab/c/d"), "/c/d");
    EXPECT_EQ(Files::firstSeparator("abc"), nullptr);
    EXPECT_TRUE(Files::compare("a", "a"));
    EXPECT_FALSE(Files::compare(std::string("a"), std::string("b")));
    // An empty name stays empty and is not taken for the working directory. In the next line only
    // ".." is folded: "b/.." goes, while the "." element stays. foldPath removes both.
    EXPECT_EQ(Files::absPath(""), "");
    EXPECT_EQ(Files::absPath("/a/./b/../c"), "/a/./c");
    EXPECT_STREQ(Files::separator, "/");
}

// Folding is textual: the class path and the run's record of the folders it reads fold names the same way,
// whatever links stand on the way.
TEST(FilesTest, FoldPathFoldsAsText)
{
    // A ".." with nothing before it to remove is dropped in an absolute path but kept in a
    // relative one: in "a/../../b" the first removes "a" and the second stays, giving "../b". A
    // path that folds away entirely becomes ".", not an empty name.
    const struct {
        const char* path;
        const char* folded;
    } rows[] = {
        {"/a/./b/", "/a/b"},
        {"/a/lnk/../src", "/a/src"},
        {"/../x", "/x"},
        {"/", "/"},
        {"a/../../b", "../b"},
        {"./", "."},
        {"a/..", "."},
        {"", "."},
        {"//a//b//c/..", "/a/b"},
        {"../../x/./y", "../../x/y"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Files::foldPath(row.path), row.folded) << row.path;
}

TEST(FilesTest, SameFileName)
{
    TempDir dir;
    // Only the folder is made. A.java never exists, so the names below must be matched through
    // their folders.
    std::filesystem::create_directory(dir / "src");
    ASSERT_EQ(symlink((dir / "src").c_str(), (dir / "alias").c_str()), 0);
    EXPECT_TRUE(Files::sameFileName("/x", "/x"));
    EXPECT_TRUE(Files::sameFileName(dir / "src/A.java", dir / "./src/A.java"));
    EXPECT_TRUE(Files::sameFileName(dir / "src/A.java", dir / "alias/A.java"));
    EXPECT_TRUE(Files::sameFileName(dir.path() + "/x", dir.path() + "/./x"));
    EXPECT_FALSE(Files::sameFileName(dir / "src/A.java", dir / "src/B.java"));
    EXPECT_FALSE(Files::sameFileName(dir / "src/A.java", dir.path() + "/A.java"));
    // Neither folder exists. Two lookups that both fail must not count as the same place.
    EXPECT_FALSE(Files::sameFileName(dir / "nope/A.java", dir / "nope2/A.java"));
}

TEST(FilesTest, ReadlinkResolvesChainsAndEndsOnCycles)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "opt/p/bin");
    // A relative target counts from the folder of the link, not from the working directory:
    // "opt/p/bin" with "../lib/x" gives "opt/p/lib/x". That file need not exist.
    ASSERT_EQ(symlink("../lib/x", (dir / "opt/p/bin/tool").c_str()), 0);
    EXPECT_EQ(Files::readlink(dir / "opt/p/bin/tool", false), dir / "opt/p/lib/x");

    utiltest::writeFile(dir / "final", "");
    ASSERT_EQ(symlink((dir / "final").c_str(), (dir / "l2").c_str()), 0);
    ASSERT_EQ(symlink("l2", (dir / "l1").c_str()), 0);
    // With false one link is followed, with true the whole chain l1, l2, final. A name that is no
    // link, or is missing, comes back unchanged.
    EXPECT_EQ(Files::readlink(dir / "l1", false), dir / "l2");
    EXPECT_EQ(Files::readlink(dir / "l1", true), dir / "final");
    EXPECT_EQ(Files::readlink(dir / "final", true), dir / "final");
    EXPECT_EQ(Files::readlink(dir / "missing", true), dir / "missing");

    // Two links that point at each other. Where the walk stops is left open; it must only end on
    // one of the two.
    ASSERT_EQ(symlink("c2", (dir / "c1").c_str()), 0);
    ASSERT_EQ(symlink("c1", (dir / "c2").c_str()), 0);
    std::string end = Files::readlink(dir / "c1", true);  // must come back
    EXPECT_TRUE(end == dir / "c1" || end == dir / "c2");
}

TEST(FilesTest, Actions)
{
    TempDir dir;
    utiltest::writeFile(dir / "a", "data");
    EXPECT_TRUE(Files::rename(dir / "a", dir / "b"));
    EXPECT_FALSE(Files::exists(dir / "a"));
    EXPECT_EQ(utiltest::readFile(dir / "b"), "data");
    // The source went away with the first rename, so a second one must report failure.
    EXPECT_FALSE(Files::rename(dir / "a", dir / "c"));
    EXPECT_TRUE(Files::chmod(dir / "b", 0640));
    struct stat st;
    ASSERT_EQ(stat((dir / "b").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_TRUE(Files::unlink(dir / "b"));
    // Deleting a name that is already gone is reported as a failure, unlike mkdir below, which
    // accepts a folder that exists.
    EXPECT_FALSE(Files::unlink(dir / "b"));

    // Missing parents are made on the way; doubled and trailing slashes, as in "x//w/", do no
    // harm.
    EXPECT_TRUE(Files::mkdir(dir / "x/y/z"));
    EXPECT_TRUE(Files::isDir(dir / "x/y/z"));
    EXPECT_TRUE(Files::mkdir(dir / "x/y/z"));  // existing: fine, nothing changes
    EXPECT_TRUE(Files::mkdir(dir / "x//w/"));
    utiltest::writeFile(dir / "file", "");
    EXPECT_FALSE(Files::mkdir(dir / "file/sub"));  // a real failure is reported
    EXPECT_FALSE(Files::mkdir(""));

    // The six X are replaced in place, so the length stays the same. The file is really created,
    // which is why the second call cannot return the same name.
    std::string made = Files::mktemp(dir / "tXXXXXX");
    EXPECT_EQ(made.size(), (dir / "tXXXXXX").size());
    EXPECT_TRUE(Files::exists(made));
    EXPECT_NE(Files::mktemp(dir / "tXXXXXX"), made);
    // A template without the closing X characters yields an empty name.
    EXPECT_EQ(Files::mktemp(dir / "short"), "");
    std::string folder = Files::mkdtemp(dir / "dXXXXXX");
    EXPECT_TRUE(Files::isDir(folder));
}

TEST(FilesTest, RenameAcrossFileSystemsCopies)
{
    TempDir dir;
    struct stat a, b;
    // The system's own rename fails between two file systems, and that is the case wanted here. On
    // one device the test would pass without any copy, so it is skipped.
    if (stat(dir.path().c_str(), &a) != 0 || stat("/dev/shm", &b) != 0 || a.st_dev == b.st_dev ||
        access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "needs a second writeable file system at /dev/shm";
    // The process number keeps test runs at the same time from sharing a target.
    std::string target = "/dev/shm/bm_util_rename_" + std::to_string(getpid());
    utiltest::writeFile(dir / "src", std::string(5000, 'q'));
    EXPECT_TRUE(Files::rename(dir / "src", target));
    // After the copy the source must be gone, as with a plain rename.
    EXPECT_FALSE(Files::exists(dir / "src"));
    EXPECT_EQ(utiltest::readFile(target), std::string(5000, 'q'));
    // The target lies outside the TempDir and has to be deleted by hand.
    Files::unlink(target);
}

}  // namespace
