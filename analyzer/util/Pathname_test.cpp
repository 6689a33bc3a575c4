// Tests of path values: home expansion, name parts, joins, folding, absolute forms and the helpers.
#include "Pathname.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "Fatal.h"
#include "UtilTestSupport.h"

namespace {

using bmtest::ScopedEnv;
using bmtest::TempDir;

TEST(PathnameTest, HomeExpansion)
{
    {
        // ScopedEnv is held in its own block, so each HOME setting lasts for one group of checks.
        ScopedEnv home("HOME", "/home/u");
        // Expansion needs the two characters "~/" at the very start. A lone "~", another user's
        // "~u/x" and a "~/" further inside stay as written.
        const std::pair<const char*, const char*> rows[] = {
            {"~/x", "/home/u/x"}, {"~", "~"}, {"~u/x", "~u/x"}, {"a/~/x", "a/~/x"}, {"~x", "~x"},
        };
        for (const auto& [text, expected] : rows)
            EXPECT_EQ(Pathname(text).str(), expected) << text;
        EXPECT_EQ(Pathname(std::string("~/s")).str(), "/home/u/s");
    }
    {
        ScopedEnv home("HOME", std::nullopt);
        Pathname unexpanded("~/x");
        EXPECT_EQ(unexpanded.str(), "~/x");
        // HOME appears after the path was built, so an expansion below can come only from a later
        // constructor call, not from the stored text.
        ScopedEnv later("HOME", "/h");
        Pathname copy(unexpanded);  // copies are exact
        EXPECT_EQ(copy.str(), "~/x");
        EXPECT_EQ(unexpanded.substr(0).str(), "/h/x");  // computed texts expand
    }
    {
        // An empty HOME still counts as set: "~" is replaced by nothing and "~/x" becomes "/x".
        ScopedEnv home("HOME", "");
        EXPECT_EQ(Pathname("~/x").str(), "/x");
    }
}

TEST(PathnameTest, NameParts)
{
    struct Row {
        const char* path;
        const char* directory;
        const char* tail;
        const char* extension;
        const char* root;
        const char* base;
    };
    // The directory keeps its slash when the first separator is also the last ("a/b" gives "a/"),
    // and loses it otherwise ("/a/b" gives "/a"). The extension is sought in the tail alone, so
    // the dot in "a.b/c" does not count, while ".profile" is all extension and has an empty base.
    const Row rows[] = {
        {"/x", "/", "x", "", "/x", "x"},
        {"a/b", "a/", "b", "", "a/b", "b"},
        {"/a/b", "/a", "b", "", "/a/b", "b"},
        {"a/b/c", "a/b", "c", "", "a/b/c", "c"},
        {"x", "", "x", "", "x", "x"},
        {"a/b/", "a/b", "", "", "a/b/", ""},
        {"a//b", "a/", "/b", "", "a//b", "/b"},
        {"a/b.c", "a/", "b.c", "c", "a/b", "b"},
        {"a.b/c", "a.b/", "c", "", "a.b/c", "c"},
        {"a/.profile", "a/", ".profile", "profile", "a/", ""},
        {"/x/y.java", "/x", "y.java", "java", "/x/y", "y"},
        {"name.", "", "name.", "", "name", "name"},
    };
    ScopedEnv home("HOME", "/home/u");
    for (const Row& row : rows) {
        Pathname p(row.path);
        EXPECT_EQ(p.directory().str(), row.directory) << row.path;
        EXPECT_EQ(p.tail().str(), row.tail) << row.path;
        EXPECT_EQ(p.extension().str(), row.extension) << row.path;
        EXPECT_EQ(p.root().str(), row.root) << row.path;
        EXPECT_EQ(p.base().str(), row.base) << row.path;
    }
    // For a run of slashes the position is that of its first one: "a//b" gives 1, which is why the
    // tail above is "/b".
    const std::pair<const char*, size_t> separators[] = {
        {"a/b/c", 3}, {"a//b", 1}, {"a/b/", 3}, {"/", 0}, {"//x", 0}, {"abc", std::string::npos},
    };
    for (const auto& [text, expected] : separators)
        EXPECT_EQ(Pathname(text).lastSeparator(), expected) << text;
    EXPECT_EQ(Pathname("a/b/c").firstSeparator(), 1u);
}

TEST(PathnameTest, JoinConcatenateAndCompare)
{
    // The join looks only at the end of the left side. An empty left side gets no slash, an empty
    // right side still does, and a slash that starts the right side is kept, giving "a//b".
    EXPECT_EQ((Pathname("a") / Pathname("b")).str(), "a/b");
    EXPECT_EQ((Pathname("a/") / Pathname("b")).str(), "a/b");
    EXPECT_EQ((Pathname("a") / Pathname()).str(), "a/");
    EXPECT_EQ((Pathname() / Pathname("x")).str(), "x");
    EXPECT_EQ((Pathname("a") / Pathname("/b")).str(), "a//b");
    EXPECT_EQ((Pathname("a") + Pathname("b")).str(), "ab");
    Pathname p("x");
    p += Pathname(".y");
    EXPECT_EQ(p.str(), "x.y");

    EXPECT_TRUE(Pathname("a") == Pathname("a"));
    EXPECT_TRUE(Pathname("a") != Pathname("b"));
    EXPECT_TRUE(Pathname("a") < Pathname("ab"));
    EXPECT_TRUE(Pathname("b") > Pathname("ab"));
    EXPECT_TRUE(Pathname("a") <= Pathname("a"));
    EXPECT_TRUE(Pathname("b") >= Pathname("a"));
    EXPECT_FALSE(Pathname("a") > Pathname("a"));
    // The set orders and removes duplicates through operator<, so the two equal "a" entries
    // collapse into one.
    std::set<Pathname> ordered{Pathname("b"), Pathname("a"), Pathname("a")};
    EXPECT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered.begin()->str(), "a");

    // q is not const, so q[3] takes the overload without a bounds check. Position 3 equals the
    // length, where std::string guarantees a NUL; the const overload is the one that returns '\0'
    // further out.
    Pathname q("abc");
    EXPECT_EQ(q[3], '\0');
    q[0] = 'x';
    EXPECT_EQ(q.str(), "xbc");
    EXPECT_EQ(q.substr(1, 1).str(), "b");
    EXPECT_THROW(q.substr(9), std::out_of_range);
    std::ostringstream os;
    os << q;
    EXPECT_EQ(os.str(), "xbc");
    EXPECT_EQ(Pathname("Hello").rot13().str(), "Uryyb");
    EXPECT_TRUE(Pathname("/a").isAbsolute());
    EXPECT_TRUE(Pathname("a").isRelative());
    // The empty path is neither absolute nor relative, so one question is not the negation of the
    // other.
    EXPECT_FALSE(Pathname().isAbsolute());
    EXPECT_FALSE(Pathname().isRelative());
    EXPECT_EQ(Pathname::nullDevice().str(), "/dev/null");
    EXPECT_TRUE(Pathname::regExp("^a+$").match("aa"));
}

TEST(PathnameTest, AbsoluteFormsAgainstABase)
{
    const Pathname base("/home/u/src");
    // Leading "../" steps remove directories from the base and stop at the root: four steps up
    // from the three levels of /home/u/src still give "/x". A leading "./" is dropped, but one
    // inside the path stays, as in "a/./b".
    const std::pair<const char*, const char*> rows[] = {
        {"../lib/x", "/home/u/lib/x"}, {"./a/./b", "/home/u/src/a/./b"}, {"../../../../x", "/x"},  {".", "/home/u/src"},
        {"./", "/home/u/src"},         {"..foo", "/home/u/src/..foo"},   {".x", "/home/u/src/.x"}, {"..", "/home/u"},
        {"", "/home/u/src"},           {"a/b/../c", "/home/u/src/a/c"},  {"/a/b/../c", "/a/c"},    {"/../x", "/../x"},
    };
    for (const auto& [path, expected] : rows)
        EXPECT_EQ(Pathname(path).absolutePath(base).str(), expected) << path;
    EXPECT_EQ(Pathname("../x").absolutePath(Pathname("/usr/")).str(), "/usr/x");
    // A relative base is used as it stands, so the result is relative too and the working
    // directory is not consulted.
    EXPECT_EQ(Pathname("x").absolutePath(Pathname("src")).str(), "src/x");
    EXPECT_EQ(Pathname("/a/../b").stripped().str(), "/b");
    EXPECT_EQ(Pathname("x/y/../z").stripped().str(), "x/z");
    // Folding needs a slash before the removed name and one after the "..", so "a/../b" and
    // "/a/b/.." come back unchanged.
    EXPECT_EQ(Pathname("a/../b").stripped().str(), "a/../b");
    EXPECT_EQ(Pathname("/a/b/..").stripped().str(), "/a/b/..");
}

TEST(PathnameTest, WorkingDirectoryIsCachedAndChanged)
{
    TempDir dir;
    // The canonical form has no symbolic links, so the texts compared below do not depend on how
    // the temporary directory is reached.
    std::string real = std::filesystem::canonical(dir.path()).string();
    std::filesystem::create_directory(real + "/sub");
    Pathname before = Pathname::cwd();
    Pathname::cwd(Pathname(real));
    EXPECT_EQ(Pathname::cwd().str(), real);
    EXPECT_EQ(Pathname("sub/../f").absolutePath().str(), real + "/f");
    EXPECT_STREQ(abs_path("sub"), (real + "/sub").c_str());
    // A relative argument is resolved from the current directory, and the cache then holds the
    // full path rather than "sub".
    Pathname::cwd(Pathname("sub"));
    EXPECT_EQ(Pathname::cwd().str(), real + "/sub");
    ASSERT_EQ(chdir("/"), 0);  // not made through the cache: not seen
    EXPECT_EQ(Pathname::cwd().str(), real + "/sub");
    // Going back keeps later tests from running inside this test's temporary directory.
    Pathname::cwd(before);
}

TEST(PathnameTest, FailingChdirEndsTheProgram)
{
    // The statement runs in a child process, so its exit leaves this one alive. The pattern is
    // anchored at both ends and therefore covers the whole error output.
    EXPECT_EXIT(Pathname::cwd(Pathname("/no/such/dir/here")), testing::ExitedWithCode(1),
                "^unix/PathnameBase:[0-9]+: chdir: No such file or directory\n\\$Id: [^\n]*\\$\n" +
                    utiltest::regexQuote(support_contact_line()) + "$");
}

TEST(PathnameTest, UnreadableWorkingDirectoryEndsTheProgram)
{
    // A fresh process (not a fork) so that no earlier test has filled the cache.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    std::string gone = dir / "gone";
    std::filesystem::create_directory(gone);
    // The child enters the directory and then removes it, which leaves getcwd without a path to
    // report. Exit code 7 tells a failed setup from the expected code 1.
    EXPECT_EXIT(
        {
            if (chdir(gone.c_str()) != 0 || rmdir(gone.c_str()) != 0)
                std::exit(7);
            Pathname::cwd();
        },
        testing::ExitedWithCode(1),
        "^unix/PathnameBase:[0-9]+: getcwd: No such file or directory\n\\$Id: [^\n]*\\$\n" +
            utiltest::regexQuote(support_contact_line()) + "$");
}

TEST(PathnameTest, FileQuestions)
{
    TempDir dir;
    utiltest::writeFile(dir / "f", "x");
    // One link has a target and one has none. The questions follow links, so the first counts as a
    // file and the dangling one does not exist.
    ASSERT_EQ(symlink((dir / "f").c_str(), (dir / "link").c_str()), 0);
    ASSERT_EQ(symlink((dir / "none").c_str(), (dir / "dangling").c_str()), 0);
    EXPECT_TRUE(Pathname(dir / "f").isFile());
    EXPECT_TRUE(Pathname(dir / "link").isFile());
    EXPECT_FALSE(Pathname(dir / "dangling").exists());
    EXPECT_TRUE(Pathname(dir.path()).isDirectory());
    EXPECT_FALSE(Pathname(dir.path()).isFile());
    EXPECT_TRUE(Pathname(dir.path()).exists());
}

TEST(PathnameTest, TemporaryNamesAreCreatedAtomically)
{
    TempDir dir;
    ScopedEnv tmp("TMPDIR", dir.path());
    Pathname t = Pathname::temporary();
    EXPECT_EQ(t.str().substr(0, dir.path().size() + 3), dir.path() + "/vl");
    // The 9 extra characters are "/vl" (3) and the six that replace XXXXXX.
    EXPECT_EQ(t.length(), dir.path().size() + 9);
    EXPECT_TRUE(t.isFile());
    struct stat st;
    ASSERT_EQ(stat(t.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(Pathname::temporary(), t);

    Pathname prefix(dir / "out");
    EXPECT_EQ(Pathname::temporary(prefix, Pathname("txt")).str(), dir / "out_1000.txt");
    // The file from the previous call still occupies 1000, so the search moves on to 1001.
    EXPECT_EQ(Pathname::temporary(prefix, Pathname("txt")).str(), dir / "out_1001.txt");
    EXPECT_EQ(Pathname::temporary(Pathname(dir / "p"), Pathname()).str(), dir / "p_1000.");
    EXPECT_TRUE(Pathname(dir / "out_1000.txt").isFile());
}

TEST(PathnameTest, NulTerminatedHelpers)
{
    EXPECT_EQ(abs_path(nullptr), nullptr);
    const char* empty = "";
    EXPECT_EQ(abs_path(empty), empty);
    // This result must be checked before the next call, which overwrites the same buffer.
    const char* first = abs_path("/a/b/../c");
    EXPECT_STREQ(first, "/a/c");
    const char* second = abs_path_relative("x", "/base");
    EXPECT_EQ(first, second);  // one shared buffer
    EXPECT_STREQ(second, "/base/x");
    // A writable array is needed here, since the char* form edits its argument in place.
    char name[] = "a\\b\\c";
    EXPECT_STREQ(normalize_filename(name), "a/b/c");
    EXPECT_EQ(normalize_filename(std::string("x\\y")), "x/y");
    // One slash and 1022 letters make 1023 characters, which with the closing NUL fill the 1024
    // bytes exactly.
    std::string longest = "/" + std::string(1022, 'a');
    EXPECT_STREQ(abs_path(longest.c_str()), longest.c_str());
}

TEST(PathnameTest, OverlongAbsolutePathEndsTheProgram)
{
    // One letter more gives 1024 characters and leaves no room for the NUL.
    std::string tooLong = "/" + std::string(1023, 'a');
    EXPECT_EXIT(abs_path(tooLong.c_str()), testing::ExitedWithCode(1), "^abs_path_relative: path too long\n$");
}

}  // namespace
