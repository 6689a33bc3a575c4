// Tests of the installation-directory search. Each case runs in a child process, because the answer
// is cached for the life of the process.
#include "VelmoriaHome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "UtilTestSupport.h"

namespace {

using bmtest::ScopedEnv;
using bmtest::TempDir;

// Runs body in a child; the child exits 0 when body returns true, else prints what it found.
template <typename Body> void inChild(Body body)
{
    // The search result is cached per process, so a fresh child gives each case an empty cache.
    // Whatever body stored in found goes to standard error, where a failed expectation shows it.
    EXPECT_EXIT(
        {
            std::string found;
            bool ok = body(found);
            std::fprintf(stderr, "%s", found.c_str());
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

std::string text(const char* p) { return p ? p : "(null)"; }

void installMarker(const std::string& root)
{
    std::filesystem::create_directories(root + "/bin");
    std::string marker = root + "/bin/" + velmoria_marker_program();
    utiltest::writeFile(marker, "#!/bin/sh\n");
    // The $PATH search looks for executables, so the mode matters; the script itself is never run.
    chmod(marker.c_str(), 0755);
}

TEST(VelmoriaHomeTest, EnvironmentComesFirstAndIsCached)
{
    inChild([](std::string& found) {
        // The directory does not exist, which shows that the variable's value is used unchecked.
        ScopedEnv env("VELMORIA", "/not/checked");
        found = text(find_velmoria_home());
        // Changed after the first call, so the second one can give the old answer only from the
        // cache.
        ScopedEnv later("VELMORIA", "/other");
        return found == "/not/checked" && text(find_velmoria_home()) == "/not/checked";
    });
}

TEST(VelmoriaHomeTest, MarkerOnPathGivesItsGrandparent)
{
    // Owned by the parent; the child leaves through std::exit, which does not destroy local
    // objects, so the folder remains until the parent is done.
    TempDir dir;
    installMarker(dir / "opt/x");
    inChild([&](std::string& found) {
        ScopedEnv env("VELMORIA", "");  // empty counts as unset
        ScopedEnv path("PATH", dir / "opt/x/bin");
        found = text(find_velmoria_home());
        return found == dir / "opt/x";
    });
}

TEST(VelmoriaHomeTest, NothingFoundIsSearchedAgain)
{
    TempDir dir;
    inChild([&](std::string& found) {
        ScopedEnv env("VELMORIA", std::nullopt);
        ScopedEnv path("PATH", dir / "opt/y/bin");
        // A failed search must not be remembered, or installing the marker afterwards would change
        // nothing.
        if (find_velmoria_home() != nullptr)
            return false;
        installMarker(dir / "opt/y");
        found = text(find_velmoria_home());
        return found == dir / "opt/y";
    });
}

TEST(VelmoriaHomeTest, RegisteredProgramPathAndOverride)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "inst/bin");
    // Not executable and not the marker, so it can be found only through the registered path.
    utiltest::writeFile(dir / "inst/bin/prog", "");
    std::filesystem::create_directories(dir / "links");
    // The link sits in another folder: if it were not resolved, going up twice from links/prog
    // would give the temporary folder itself and not inst.
    ASSERT_EQ(symlink((dir / "inst/bin/prog").c_str(), (dir / "links/prog").c_str()), 0);
    inChild([&](std::string& found) {
        ScopedEnv env("VELMORIA", std::nullopt);
        // Rules out the marker search, which would otherwise hide a failure of the registered
        // path.
        ScopedEnv path("PATH", "/nonexistent");
        std::string program = dir / "links/prog";
        register_argv0(program.data());
        found = text(find_velmoria_home());
        if (found != dir / "inst")
            return false;
        // An explicit setting replaces even an answer that is already cached.
        set_velmoria_home("/elsewhere");
        return text(find_velmoria_home()) == "/elsewhere";
    });
}

TEST(VelmoriaHomeTest, PathHelpers)
{
    // Arrays, because the function writes its result into the text it is given.
    char path[] = "/opt/x/bin/marker";
    EXPECT_STREQ(peel_subdirs(path, 2), "/opt/x");
    char shallow[] = "/a";
    // One step up from "/a" leaves nothing, which counts as failure; the root is never returned.
    EXPECT_EQ(peel_subdirs(shallow, 1), nullptr);
    char empty[] = "";
    EXPECT_EQ(peel_subdirs(empty, 1), nullptr);
    EXPECT_EQ(peel_subdirs(nullptr, 1), nullptr);
    char* sh = search_path("sh");
    ASSERT_NE(sh, nullptr);
    // Just the ending is checked, since the folder that holds sh differs between systems.
    EXPECT_EQ(std::string(sh).substr(std::strlen(sh) - 3), "/sh");
    std::free(sh);
    EXPECT_EQ(search_path("bm-surely-not-on-path"), nullptr);
    EXPECT_STREQ(architecture, "RH_linux62");
}

}  // namespace
