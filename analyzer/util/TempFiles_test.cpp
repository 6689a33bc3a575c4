// Tests of the temporary directory and the names made in it.
#include "TempFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Files.h"
#include "UtilTestSupport.h"

namespace {

using bmtest::ScopedEnv;
using bmtest::TempDir;

TEST(TempFilesTest, DirectoryIsCheckedAndKept)
{
    TempDir dir;
    // The setting lasts for the life of the process, so the test starts by clearing whatever was
    // set before.
    EXPECT_EQ(set_temp_dir(nullptr), 0);
    EXPECT_STREQ(get_temp_dir(), "");
    EXPECT_EQ(set_temp_dir(dir.path().c_str()), 0);
    EXPECT_EQ(std::string(get_temp_dir()), dir.path() + "/");
    // A trailing slash in the argument must not be doubled in the stored form.
    EXPECT_EQ(set_temp_dir((dir.path() + "/").c_str()), 0);
    EXPECT_EQ(std::string(get_temp_dir()), dir.path() + "/");
    utiltest::writeFile(dir / "file", "");
    // A plain file and a missing path are both refused, and the check after them shows that the
    // earlier directory survived.
    EXPECT_EQ(set_temp_dir((dir / "file").c_str()), -1);
    EXPECT_EQ(set_temp_dir((dir / "none").c_str()), -1);
    EXPECT_EQ(std::string(get_temp_dir()), dir.path() + "/");
    EXPECT_EQ(set_temp_dir(""), 0);
    EXPECT_STREQ(get_temp_dir(), "");
}

TEST(TempFilesTest, NamesAreCreatedWithRandomDigits)
{
    TempDir dir;
    // No directory is set at this point, so names follow TMPDIR.
    ScopedEnv tmp("TMPDIR", dir.path());
    EXPECT_EQ(system_temp_dir(), dir.path() + "/");
    char* name = temp_filename(".abXXXXXX");
    ASSERT_NE(name, nullptr);
    std::string text = name;
    std::free(name);
    std::string pid = "." + std::to_string(getpid());
    std::string prefix = dir.path() + "/.ab";
    // Digits replace the X characters one for one, which fixes the total length.
    ASSERT_EQ(text.size(), prefix.size() + 6 + pid.size());
    EXPECT_EQ(text.substr(0, prefix.size()), prefix);
    for (size_t i = prefix.size(); i < prefix.size() + 6; i++)
        EXPECT_TRUE(text[i] >= '0' && text[i] <= '9') << text;
    EXPECT_EQ(text.substr(prefix.size() + 6), pid);
    struct stat st;
    ASSERT_EQ(stat(text.c_str(), &st), 0);
    // The mask leaves the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::string second = temp_filename_as_string(".abXXXXXX");
    // The first file still exists, so the exclusive creation cannot hand out its name again.
    EXPECT_NE(second, text);
    EXPECT_TRUE(Files::exists(second));

    TempDir other;
    ASSERT_EQ(set_temp_dir(other.path().c_str()), 0);
    // A directory set explicitly wins over TMPDIR. rfind with position 0 looks only at the start,
    // which makes it a prefix test.
    EXPECT_EQ(temp_filename_as_string("qXX").rfind(other.path() + "/q", 0), 0u);
    // Back to the default, because the next expectation is built from the TMPDIR folder.
    set_temp_dir(nullptr);

    char* plain = temp_filename("noexes");  // nothing to vary: given back as built
    EXPECT_EQ(std::string(plain), dir.path() + "/noexes" + pid);
    std::free(plain);

    char pattern[64];
    // The buffer leaves 55 characters for the folder's path: 64 less the eight of "/mXXXXXX" and
    // the terminator.
    std::snprintf(pattern, sizeof pattern, "%s/mXXXXXX", dir.path().c_str());
    std::string original = pattern;
    EXPECT_EQ(_Vistrel_mktemp(pattern), pattern);
    EXPECT_NE(std::string(pattern), original);
    EXPECT_TRUE(Files::exists(pattern));
}

TEST(TempFilesTest, UnwritableDirectoryGivesNoName)
{
    ScopedEnv tmp("TMPDIR", "/nonexistent-bm-dir");
    testing::internal::CaptureStderr();
    // Opening a file in a missing directory fails with an error other than EEXIST, so the loop
    // ends at its first attempt and the message appears once.
    EXPECT_EQ(temp_filename(".xXXXXXX"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't determine a temporary name.\n");
    // Captured again just to keep the second message out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(temp_filename_as_string(".xXXXXXX"), "");
    testing::internal::GetCapturedStderr();
}

}  // namespace
