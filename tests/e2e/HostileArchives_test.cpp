// End-to-end runs over class-path archives built to cost gigabytes: a class entry that inflates honestly to
// 2 GiB, and four entries sharing that one stream. The analyser refuses each entry before inflating it,
// once however often the class is named, and stays within a small fraction of the memory it would take.
#include "AnalyserSandbox.h"
#include "CapturedRun.h"
#include "EntryBombJar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A run that inflated one entry would hold 2 GiB at least; the analyser under the sanitizers holds some
// hundreds of MB of its own.
const long kPeakBoundKilobytes = 1L << 20;

}  // namespace

TEST(E2eHostileArchives, ClassEntryBombsAreRefusedOnceWithoutInflating)
{
    struct Row {
        const char* jar;
        std::vector<std::string> entries;  // records of the one 2 GiB stream
        const char* source;
        const char* text;
    } rows[] = {
        {"class-entry-bomb.jar",
         {"fz/A.class"},
         "src/app/UseA3.java",
         "package app;\nclass UseA3 {\n    Object a = new fz.A();\n    Object b = new fz.A();\n"
         "    Object c = new fz.A();\n}\n"},
        {"class-entry-bomb-overlap4.jar",
         {"fz/A.class", "fz/C1.class", "fz/C2.class", "fz/C3.class"},
         "src/app/UseZ4.java",
         "package app;\nimport fz.*;\nclass UseZ4 {\n    A a; C1 c1; C2 c2; C3 c3;\n}\n"},
    };
    const std::string limit = "recorded size 2147483647 exceeds the limit of 67108864 bytes for an entry";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.jar);
        AnalyserSandbox box;
        std::string jar = box.work + "/" + row.jar;
        ASSERT_TRUE(writeEntryBombJar(jar, row.entries));
        box.write(row.source, row.text);
        AnalyserResult result = box.run({"-Znk", "-classpath", jar + ":" + box.work + "/src", row.source});
        EXPECT_EQ(result.signal, 0);
        EXPECT_LT(result.peakKilobytes, kPeakBoundKilobytes);
        for (const std::string& entry : row.entries) {
            EXPECT_EQ(
                occurrences(result.err, "Unable to extract " + entry + " from archive " + jar + ": " + limit + "\n"),
                1u)
                << result.err;
            EXPECT_EQ(occurrences(result.err, "Unable to read .class file: " + entry + " (" + jar + ")"), 1u)
                << result.err;
        }
    }
}
