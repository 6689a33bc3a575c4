// Tests of the directory walker, with and without changing into the directory.
#include "DirScanner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "UtilTestSupport.h"

namespace {

using bmtest::TempDir;

// Runs DirScanner over temporary directories through a subclass that records the names it gets and
// the working directory it sees while being called. The tests compare counts, names and
// directories with autoCD on and off, after an early stop and for a missing directory.
class Collector : public DirScanner {
public:
    explicit Collector(int stopAfter = -1) : _stopAfter(stopAfter) { }
    bool process(const char* name) override
    {
        names.insert(name);
        seenFrom = std::filesystem::current_path().string();
        // With 1 the first call reaches 0 and stops; with -1 the counter moves away from 0, so
        // these scans run to the end.
        return --_stopAfter != 0;
    }
    std::set<std::string> names;
    std::string seenFrom;

private:
    int _stopAfter;
};

TEST(DirScannerTest, CountsEveryEntryAndRunsInside)
{
    TempDir dir;
    utiltest::writeFile(dir / "a", "");
    utiltest::writeFile(dir / "b", "");
    std::string before = std::filesystem::current_path().string();
    Collector inside;
    EXPECT_TRUE(inside.autoCD());
    EXPECT_EQ(inside.scan(dir.path()), 4);
    EXPECT_EQ(inside.names, (std::set<std::string>{".", "..", "a", "b"}));
    // The working directory is reported with symbolic links resolved, so the expected path must be
    // canonical too.
    EXPECT_EQ(inside.seenFrom, std::filesystem::canonical(dir.path()).string());
    EXPECT_EQ(std::filesystem::current_path().string(), before);

    Collector outside;
    outside.autoCD(false);
    EXPECT_EQ(outside.scan(Pathname(dir.path())), 4);
    EXPECT_EQ(outside.seenFrom, before);
}

TEST(DirScannerTest, StopsWhenAskedAndHandlesFailures)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "empty");
    Collector once(1);
    EXPECT_EQ(once.scan(dir.path()), 1);
    Collector all;
    EXPECT_EQ(all.scan((dir / "empty").c_str()), 2);

    std::string before = std::filesystem::current_path().string();
    for (bool autoCD : {true, false}) {
        Collector missing;
        missing.autoCD(autoCD);
        // With autoCD the chdir fails, without it the opendir; both come before process, so names
        // stays empty.
        EXPECT_EQ(missing.scan(dir / "none"), -1);
        EXPECT_TRUE(missing.names.empty());
        EXPECT_EQ(std::filesystem::current_path().string(), before);
    }
}

}  // namespace
