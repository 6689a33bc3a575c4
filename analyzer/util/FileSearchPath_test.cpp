// Tests of search-path parsing and lookup.
#include "FileSearchPath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UtilTestSupport.h"

namespace {

using bmtest::ScopedEnv;
using bmtest::TempDir;

// Flattens a path into strings in list order, so that one comparison checks elements, order and
// count together.
std::vector<std::string> texts(const FileSearchPath& path)
{
    std::vector<std::string> out;
    for (const Pathname& dir : path)
        out.push_back(dir.str());
    return out;
}

TEST(FileSearchPathTest, ParsingAndText)
{
    // The rows show all four separators and that empty elements vanish: "b\r\nc" has nothing
    // between "\r" and "\n", so it gives just b and c.
    const std::pair<const char*, std::vector<std::string>> rows[] = {
        {"/bin::/usr/bin;", {"/bin", "/usr/bin"}},
        {":;\n\r", {}},
        {"a\nb\r\nc", {"a", "b", "c"}},
        {"", {}},
    };
    for (const auto& [text, expected] : rows)
        EXPECT_EQ(texts(FileSearchPath(text)), expected) << text;

    FileSearchPath path("/bin:/usr/bin");
    // Each element is written with a ":" after it, the last one too; parsing drops the empty tail,
    // so the round trip below gives the same list.
    EXPECT_EQ(path.asString(), "/bin:/usr/bin:");
    EXPECT_EQ(texts(FileSearchPath(path.asString())), texts(path));
    EXPECT_EQ(FileSearchPath().asString(), "");
    EXPECT_TRUE(path.contains(Pathname("/bin")));
    // Elements are matched as text: a trailing "/" makes a different name, though both mean the
    // same directory.
    EXPECT_FALSE(path.contains(Pathname("/bin/")));

    ScopedEnv home("HOME", "/home/u");
    // A second parse adds to the list instead of replacing it and keeps duplicates, so "/bin" ends
    // up in it twice.
    path.parse("~/bin:/bin");
    EXPECT_EQ(texts(path), (std::vector<std::string>{"/bin", "/usr/bin", "/home/u/bin", "/bin"}));
    FileSearchPath other;
    other.push_back(Pathname("/x"));
    other.append(path);
    // Appending a list to itself must stop at its original end: 1 + 4 = 5 elements become 10.
    other.append(other);
    EXPECT_EQ(other.size(), 10u);
    FileSearchPath copy = other;
    copy = copy;
    EXPECT_EQ(texts(copy), texts(other));
}

TEST(FileSearchPathTest, FindsTheFirstRegularFile)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "early/tool");  // a directory of that name comes first
    std::filesystem::create_directories(dir / "late");
    utiltest::writeFile(dir / "late/tool", "#!/bin/sh\n");
    chmod((dir / "late/tool").c_str(), 0755);
    {
        ScopedEnv path("PATH", dir / "early" + ":" + dir / "late");
        EXPECT_EQ(FileSearchPath::findExecutable(Pathname("tool")).str(), dir / "late/tool");
        EXPECT_EQ(FileSearchPath::findExecutable(Pathname("absent")).str(), "");
        EXPECT_EQ(FileSearchPath::envVar("PATH").size(), 2u);
    }
    {
        ScopedEnv path("PATH", std::nullopt);
        EXPECT_TRUE(FileSearchPath::findExecutable(Pathname("sh")).isEmpty());
    }
    FileSearchPath path(dir.path() + "/./late");
    EXPECT_EQ(path.find(Pathname("tool")).str(), dir.path() + "/./late/tool");  // as built, not folded
    // Directory and name are joined with "/" whatever the name starts with, so a leading "/" is
    // doubled and does not make the lookup absolute.
    EXPECT_EQ(path.find(Pathname("/tool")).str(), dir.path() + "/./late//tool");
}

}  // namespace
