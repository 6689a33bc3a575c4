// Test-parameters files: both chunks round trip, the header layout, the old 16-byte layout, wrong magic,
// missing and unwritable files, and corrupt chunk sizes.
#include "KVP.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "IoTestSupport.h"
#include "u_Buffer.h"
#include "u_Error.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_Streams.h"
#include "TempDir.h"
#include "u_TestSupport.h"

namespace {

using bmtest::TempDir;
using iotest::word;
using iotest::wordAt;
using iotest::writeFile;

// Made with new[] because updateSrt adopts the block and frees it; tests must not delete it. The
// extra byte keeps the allocation non-empty for empty input.
char* heapCopy(const std::string& bytes)
{
    char* copy = new char[bytes.size() + 1]();
    memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

// Copies the chunk into a string before the container goes out of scope and frees the buffer.
// "(none)" stands for a missing chunk, which an empty string could not show.
std::string srtOf(const std::string& path)
{
    KVP container(path.c_str());
    container.readSrtBuffer();
    u_Buffer* srt = container.getSrtBuffer();
    return srt ? std::string(srt->get(), static_cast<size_t>(srt->size())) : "(none)";
}

std::string testCasesOf(const std::string& path)
{
    KVP container(path.c_str());
    // The stream has taken the buffer over from the container, so the test owns and frees it.
    std::unique_ptr<u_ByteArrayInputStream> stream(container.getJBTestCasesInputStream());
    return stream ? iotest::readAll(stream.get()) : "(none)";
}

TEST(KVP, BothChunksRoundTripWithHeaderLayout)
{
    TempDir dir;
    std::string path = dir / "t.kvp";
    u_ByteArrayOutputStream cases;
    char caseBytes[] = "case-bytes";
    cases.write(caseBytes, 10);
    // Creates the file with test cases only; the update below must then carry them over while it
    // adds the Srt chunk.
    KVP::updateJBTestCases(path.c_str(), &cases);
    EXPECT_STREQ(KVP::updateSrt(path.c_str(), heapCopy("srt data"), 8), nullptr);

    std::string file = qlatest::readFile(path);
    ASSERT_GE(file.size(), 24u);
    // Offsets 0 and 12 hold the magic and layout mark, 16 and 20 the uncompressed sizes, 10 for
    // "case-bytes" and 8 for "srt data". The stored sizes at 4 and 8 depend on zlib, so only their
    // sum with the 24-byte header is checked against the file length.
    EXPECT_EQ(wordAt(file, 0), 0x1A7C4B31u);
    EXPECT_EQ(wordAt(file, 12), 8517u);
    EXPECT_EQ(wordAt(file, 16), 10u);
    EXPECT_EQ(wordAt(file, 20), 8u);
    EXPECT_EQ(file.size(), 24u + wordAt(file, 4) + wordAt(file, 8));
    EXPECT_EQ(testCasesOf(path), "case-bytes");
    EXPECT_EQ(srtOf(path), "srt data");

    // Updating one chunk keeps the other byte for byte.
    std::string before = file;
    // Writing the same Srt again inflates and recompresses the test cases; the file must still
    // come out identical.
    EXPECT_STREQ(KVP::updateSrt(path.c_str(), heapCopy("srt data"), 8), nullptr);
    EXPECT_EQ(qlatest::readFile(path), before);

    // Both test-case sizes drop to 0 while the Srt chunk, whose offset moves up to 24, still reads
    // back.
    KVP::deleteJBTestCases(path.c_str());
    file = qlatest::readFile(path);
    EXPECT_EQ(wordAt(file, 4), 0u);
    EXPECT_EQ(wordAt(file, 16), 0u);
    EXPECT_EQ(testCasesOf(path), "(none)");
    EXPECT_EQ(srtOf(path), "srt data");
}

// Passing true makes the object streams use the test-case chunk of a container file instead of a
// plain file. The inner block ends the writer's life before the reader opens the file. A missing
// file gives a null reader rather than an error.
TEST(KVP, ObjectStreamThroughTheTestCaseChunk)
{
    TempDir dir;
    std::string path = dir / "cases.kvp";
    {
        u_ObjectOutput out(path.c_str(), true);
        out.writeInt(42);
        out.writeCharp("name");
        out.close();
    }
    std::unique_ptr<u_ObjectInput> in(u_ObjectInput::make(path.c_str(), true));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->readInt(), 42);
    EXPECT_STREQ(in->readCharp(), "name");
    EXPECT_EQ(u_ObjectInput::make((dir / "none").c_str(), true), nullptr);
}

TEST(KVP, MissingFileTexts)
{
    TempDir dir;
    std::string path = dir / "new.kvp";
    // The text is static and may still hold the result of an earlier test in the same process.
    KVP::clearGetSrtEM();
    u_ByteArrayOutputStream cases;
    // The update looks for an existing Srt chunk first, so the missing file leaves its text
    // although the update goes on to create the file.
    KVP::updateJBTestCases(path.c_str(), &cases);
    EXPECT_EQ(std::string(KVP::getGetSrtEM()), "fopen (\"" + path + "\"): " + strerror(ENOENT));
    std::string file = qlatest::readFile(path);
    EXPECT_EQ(wordAt(file, 8), 0u);
    EXPECT_EQ(wordAt(file, 20), 0u);

    std::string only = dir / "srt-only.kvp";
    // The opposite case: a new file made by an Srt update has both test-case sizes at 0.
    EXPECT_STREQ(KVP::updateSrt(only.c_str(), heapCopy("x"), 1), nullptr);
    file = qlatest::readFile(only);
    EXPECT_EQ(wordAt(file, 4), 0u);
    EXPECT_EQ(wordAt(file, 16), 0u);
    EXPECT_EQ(testCasesOf(only), "(none)");
    EXPECT_EQ(srtOf(only), "x");

    KVP::clearGetSrtEM();
    // The file exists now but has no Srt chunk, so the text differs from the one for a missing
    // file.
    EXPECT_EQ(srtOf(path), "(none)");
    EXPECT_EQ(std::string(KVP::getGetSrtEM()), "Internal Error (no data contents):\n" + path);
}

TEST(KVP, OldLayoutWithRawChunks)
{
    TempDir dir;
    std::string path = dir / "old.kvp";
    // The fourth word is 0, not 8517, so the header is 16 bytes and the chunks are raw: "cases" at
    // 16 and "srt" at 16 + 5 = 21.
    writeFile(path, word(0x1A7C4B31) + word(5) + word(3) + word(0) + "cases" + "srt");
    EXPECT_EQ(testCasesOf(path), "cases");
    EXPECT_EQ(srtOf(path), "srt");
}

TEST(KVP, WrongMagicTexts)
{
    TempDir dir;
    std::string path = dir / "other.kvp";
    // 4 + 20 bytes make a full 24-byte header, so the refusal comes from the magic and not from a
    // short file.
    writeFile(path, word(0x12345678) + std::string(20, '\0'));
    // Run in a child so that its stdout and stderr can be compared. Each of the two reads prints
    // the stderr line, but only the Srt read leaves a text for getGetSrtEM.
    auto child = qlatest::runInChild({}, [&] {
        printf("%s|", testCasesOf(path).c_str());
        printf("%s|", srtOf(path).c_str());
        printf("%s\n", KVP::getGetSrtEM());
    });
    EXPECT_EQ(child.out, "(none)|(none)|corrupted : \"" + path + "\"\n");
    EXPECT_EQ(child.err, "Not a test parameters file: " + path + "\nNot a test parameters file: " + path + "\n");
}

// A rename needs write permission on the folder, not on the old file, so this also checks that a
// read-only file is not simply replaced.
TEST(KVP, UnwritableFileIsLeftAlone)
{
    TempDir dir;
    std::string path = dir / "ro.kvp";
    EXPECT_STREQ(KVP::updateSrt(path.c_str(), heapCopy("old"), 3), nullptr);
    std::string before = qlatest::readFile(path);
    // Root may write any file; a path under a plain file is refused for every user.
    std::string target = path;
    if (geteuid() == 0) {
        target = path + "/x.kvp";
    } else {
        chmod(path.c_str(), 0444);
    }
    const char* text = KVP::updateSrt(target.c_str(), heapCopy("new"), 3);
    ASSERT_NE(text, nullptr);
    // Only the start of the text is compared, because the system's reason differs between the two
    // ways of making the write fail.
    EXPECT_EQ(std::string(text).rfind("fopen (\"" + target + "\", \"wb\"): ", 0), 0u) << text;
    EXPECT_EQ(qlatest::readFile(path), before);
}

// Saving test cases through the container raises the write's failure, as the plain object file does;
// nothing is written.
TEST(KVP, UnwritableTestCaseChunkRaises)
{
    TempDir dir;
    std::string plain = dir / "plain";
    writeFile(plain, "a plain file where a folder should be");
    const std::string path = plain + "/x.atc";
    // The two writers word the same failure differently: the container quotes the path and the
    // mode, the plain object file does not.
    struct Row {
        bool container;
        std::string raised;
    } rows[] = {
        {true, "fopen (\"" + path + "\", \"wb\"): Not a directory"},
        {false, "fopen (" + path + ", wb): Not a directory"},
    };
    for (const Row& row : rows) {
        u_ObjectOutput out(path.c_str(), row.container);
        out.writeInt(42);
        // The error is expected from close(); one raised earlier, by the constructor or writeInt,
        // would escape raisedBy and fail the test.
        EXPECT_EQ(iotest::raisedBy([&] { out.close(); }), row.raised) << row.container;
    }
    EXPECT_EQ(qlatest::readFile(plain), "a plain file where a folder should be");
}

// Chunk sizes that do not fit the file fail with a u_Error; nothing is read out of bounds.
TEST(KVP, CorruptSizesFailCleanly)
{
    TempDir dir;
    std::string path = dir / "bad.kvp";
    // Each row breaks a different step. The short header ends before its third word. The second
    // row asks for 1000 bytes where 2 remain. 0xfffffff0 reads as -16 and is refused before any
    // seek. The fourth claims that 2 stored bytes inflate to 2147483647. In the last the 4 bytes
    // are all there but are not a zlib stream.
    struct Row {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"short header", word(0x1A7C4B31) + word(1)},
        {"chunk beyond file", word(0x1A7C4B31) + word(1000) + word(0) + word(8517) + word(10) + word(0) + "xy"},
        {"negative chunk", word(0x1A7C4B31) + word(0xfffffff0u) + word(0) + word(8517) + word(10) + word(0)},
        {"huge uncompressed size",
         word(0x1A7C4B31) + word(2) + word(0) + word(8517) + word(0x7fffffff) + word(0) + "xy"},
        {"garbage chunk", word(0x1A7C4B31) + word(4) + word(0) + word(8517) + word(10) + word(0) + "abcd"},
    };
    for (const Row& row : rows) {
        writeFile(path, row.bytes);
        std::string raised;
        try {
            testCasesOf(path);
        } catch (const u_Error& error) {
            raised = error.getMessage();
        }
        // An empty text means the read returned normally, which is the failure this test looks
        // for.
        EXPECT_NE(raised, "") << row.name;
    }
}

}  // namespace
