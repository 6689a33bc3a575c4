// Class-path text: splitting at ':', normalising roots, and file units.
#include "ClassPath.h"
#include "Fileunit.h"

#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

// Checks class-path splitting, root normalisation and the name tests of Fileunit, mostly with
// tables of inputs and expected answers. Each failing row prints its input, so that it can be told
// from the others.
TEST(ClasspathClassPath, DecodeDropsEmptyPieces)
{
    struct Row {
        const char* text;
        std::vector<std::string> entries;
    } rows[] = {
        {"::/a::b/:", {"/a", "b/"}}, {"", {}}, {":::", {}}, {"one", {"one"}}, {"a:b:c.jar", {"a", "b", "c.jar"}},
    };
    for (const Row& row : rows) {
        // The stale element shows that decodeClassPath replaces the old content: the rows that
        // expect no entries would fail if it only appended.
        std::vector<std::string> out{"stale"};
        decodeClassPath(row.text, out);
        EXPECT_EQ(out, row.entries) << row.text;
    }
}

TEST(ClasspathClassPath, NormalisesAgainstTheCurrentDirectory)
{
    char buffer[PATH_MAX];
    ASSERT_NE(::getcwd(buffer, sizeof buffer), nullptr);
    std::string cwd = buffer;
    struct Row {
        std::string entry;
        std::string normalised;
    } rows[] = {
        {"/a", "/a"},      {"b/", cwd + "/b"},   {"x/./y/../z", cwd + "/x/z"},   {"/", "/"},
        {"/a/../..", "/"}, {"/a//b/./", "/a/b"}, {"/lib/rt.jar", "/lib/rt.jar"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(normalizeClassPathEntry(row.entry), row.normalised) << row.entry;
        // Feeds the expected answer back in, since a normalised entry must come out unchanged.
        EXPECT_EQ(normalizeClassPathEntry(row.normalised), row.normalised) << "idempotent: " << row.entry;
    }
}

TEST(ClasspathClassPath, FileunitRecognisesArchivesAndEntryExtensions)
{
    struct Row {
        const char* path;
        bool archive;
    } rows[] = {{"/lib/rt.jar", true},  {"a.zip", true},         {".jar", false},
                {"/lib/RT.JAR", false}, {"/lib/classes", false}, {"x.jar/", false}};
    // ".jar" has just four characters and isArchive wants more than four; "x.jar/" ends in "jar/",
    // which is no archive ending.
    for (const Row& row : rows)
        EXPECT_EQ(Fileunit(row.path).isArchive(), row.archive) << row.path;
    EXPECT_TRUE(Fileunit("a.jar", "p/Point.class").hasExtension(".class"));
    // The entry is as long as the extension, and hasExtension needs at least one character before
    // it.
    EXPECT_FALSE(Fileunit("a.jar", ".class").hasExtension(".class"));
    EXPECT_FALSE(Fileunit("a.jar", "p/readme.txt").hasExtension(".class"));
    EXPECT_FALSE(Fileunit("a.jar").hasExtension(".class"));
    Fileunit unit("/a.jar", "p/");
    EXPECT_EQ(unit.name(), "/a.jar");
    EXPECT_EQ(unit.zipEntry(), "p/");
    EXPECT_FALSE(unit.empty());
    EXPECT_TRUE(Fileunit().empty());
}
