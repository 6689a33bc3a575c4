// The Java-version predicates: answers from the path text, from a probed program's "-version" output,
// and the one-entry cache of the probe.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "u_CommonJava.h"
#include "TempDir.h"
#include "u_TestSupport.h"

namespace {

TEST(JavaVersion, PredicatesFromThePathAndFromTheProbe)
{
    bmtest::TempDir folder;
    // A stand-in java that prints its version on standard error and counts its runs.
    // Reached as "./java", so that no digits of the temporary folder's name reach the path tests.
    ASSERT_EQ(chdir(folder.path().c_str()), 0);
    const std::string java = "./java";
    const std::string runs = folder / "runs";
    FILE* script = fopen(java.c_str(), "w");
    ASSERT_NE(script, nullptr);
    fprintf(script, "#!/bin/sh\necho run >> %s\necho 'java version \"1.2.2\"' >&2\n", runs.c_str());
    fclose(script);
    chmod(java.c_str(), 0700);

    struct Row {
        const char* path;
        bool jdk11, jdk12, jdk13;
    };
    const Row rows[] = {
        {nullptr, false, false, false},
        {"/usr/local/jdk1.3.1_11/bin/java", true, false, true},
        {"/no/such/jdk/bin/java", false, false, false},
        {java.c_str(), false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path ? row.path : "null");
        EXPECT_EQ(_u_isJdk11(row.path), row.jdk11);
        EXPECT_EQ(_u_isJdk12(row.path), row.jdk12);
        EXPECT_EQ(_u_isJdk13(row.path), row.jdk13);
    }
    EXPECT_STREQ(getJdkVersion(java.c_str()), "1.2");
    EXPECT_EQ(getJdkVersion(java.c_str()), _u_JdkVersion(java.c_str()));  // interned
    // The three predicates and the later calls above ran the program once.
    EXPECT_EQ(qlatest::readFile(runs), "run\n");
    EXPECT_EQ(getJdkVersion("/no/such/jdk/bin/java"), nullptr);
}

}  // namespace
