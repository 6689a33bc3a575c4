// Archive and ArchiveDictionary: jar-made archives (stored and deflated), hand-made zips for the
// corner cases, and a table of corrupted archives that must each give their message.
#include "Archive.h"
#include "ArchiveDictionary.h"
#include "ClassPathTestFixtures.h"
#include "TimeLog.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <unistd.h>
#include <functional>
#include <set>

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// One record for makeZip. The data member holds the plain content: makeZip deflates it when method
// is 8, and takes the CRC and the uncompressed size from it, so both describe the content before
// compression.
struct ZipItem {
    std::string name;
    std::string data;
    int method = 0;  // 0 stored, 8 deflated, anything else written as stored bytes
};

// Appends the low 16 bits of v, low byte first, as zip fields are laid out: 0x0102 becomes 02 01.
// Higher bits are dropped, so a length of 65536 would be written as 0.
void put2(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
// Low half first, so the signature 0x04034b50 comes out as the bytes 50 4B 03 04, which is "PK"
// followed by 3 and 4.
void put4(std::vector<unsigned char>& out, uint32_t v)
{
    put2(out, v & 0xFFFF);
    put2(out, v >> 16);
}

// Compresses in one call, into a buffer sized beforehand for the worst case, and then trims the
// buffer to what was written.
std::string rawDeflate(const std::string& data)
{
    z_stream s{};
    // The negative window size asks zlib for a bare deflate stream. With the positive value there
    // would be a zlib header and checksum around it, which a zip entry does not have.
    deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is an upper limit for the output, so the single call with Z_FINISH below can
    // complete without a loop that supplies more space.
    std::string out(deflateBound(&s, data.size()), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // total_out is read while the stream state is still alive; deflateEnd comes after it.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// A zip with exactly these records (no directory records unless listed), and an optional comment.
std::vector<unsigned char> makeZip(const std::vector<ZipItem>& items, const std::string& comment = "")
{
    // Each item adds a local header with its data to out and a central record to directory. The
    // directory is appended after the last item, because a zip keeps it behind all the data.
    std::vector<unsigned char> out, directory;
    for (const ZipItem& item : items) {
        // Only method 8 is really compressed. Any other number goes into the headers as given
        // while the bytes stay plain, which is how a test gets an entry with an unsupported
        // method.
        std::string stored = item.method == 8 ? rawDeflate(item.data) : item.data;
        // The CRC covers the uncompressed content, also for a deflated entry, since a reader
        // checks it after inflating.
        uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(item.data.data()), static_cast<uInt>(item.data.size())));
        // Must be taken before the local header is appended: the central record below points back
        // to the header's first byte with it. The first item gets offset 0.
        uint32_t offset = static_cast<uint32_t>(out.size());
        put4(out, 0x04034b50);
        // Version needed, flags, method, time and date. Flags of 0 mean that sizes and CRC stand
        // in this header and not in a descriptor behind the data.
        put2(out, 20), put2(out, 0), put2(out, static_cast<unsigned>(item.method)), put2(out, 0), put2(out, 0);
        put4(out, crc), put4(out, static_cast<uint32_t>(stored.size())),
            put4(out, static_cast<uint32_t>(item.data.size()));
        // The extra field has length 0, so the data start 30 bytes plus the name length after the
        // header's first byte. For "fz/A.class" that is 30 + 10 = 40.
        put2(out, static_cast<unsigned>(item.name.size())), put2(out, 0);
        out.insert(out.end(), item.name.begin(), item.name.end());
        out.insert(out.end(), stored.begin(), stored.end());
        put4(directory, 0x02014b50);
        // Compared with the local header, the central record has one more version field in front,
        // so the method is at offset 10 here and at offset 8 there. The patching tests depend on
        // the central offsets.
        put2(directory, 20), put2(directory, 20), put2(directory, 0),
            put2(directory, static_cast<unsigned>(item.method));
        put2(directory, 0), put2(directory, 0);
        put4(directory, crc), put4(directory, static_cast<uint32_t>(stored.size()));
        put4(directory, static_cast<uint32_t>(item.data.size()));
        // Lengths of name, extra field and comment, at offsets 28, 30 and 32 of the record.
        // recordOf reads all three to step to the next record.
        put2(directory, static_cast<unsigned>(item.name.size())), put2(directory, 0), put2(directory, 0);
        // Disk number, internal and external attributes, then the local header offset at 42, which
        // ends the 46 fixed bytes. The name follows directly.
        put2(directory, 0), put2(directory, 0), put4(directory, 0), put4(directory, offset);
        directory.insert(directory.end(), item.name.begin(), item.name.end());
    }
    // Taken before the directory is appended, so it is the position of the first central record.
    // With no items it is 0.
    uint32_t directoryOffset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    put4(out, 0x06054b50);
    // Two disk numbers, then the entry count twice: for this disk at offset 8 and in total at
    // offset 10. With size, offset and comment length the end record takes 22 bytes.
    put2(out, 0), put2(out, 0), put2(out, static_cast<unsigned>(items.size())),
        put2(out, static_cast<unsigned>(items.size()));
    put4(out, static_cast<uint32_t>(directory.size())), put4(out, directoryOffset);
    put2(out, static_cast<unsigned>(comment.size()));
    out.insert(out.end(), comment.begin(), comment.end());
    return out;
}

// Turns extracted bytes into a string so that a failing comparison prints readable text.
std::string text(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Collects into a set, which makes comparisons independent of listing order but also folds equal
// names into one. Tests that care about duplicates check the vector's size or use a multiset.
std::set<std::string> names(const std::vector<EntryNode*>& entries)
{
    std::set<std::string> result;
    for (EntryNode* e : entries)
        result.insert(e->getName());
    return result;
}

// Offsets in an archive without comment, for patching.
uint32_t endAt(const std::vector<unsigned char>& zip) { return static_cast<uint32_t>(zip.size() - 22); }
// The directory offset is at byte 16 of the end record. It is read from the archive itself, so
// after that field has been patched this returns the patched value.
uint32_t directoryAt(const std::vector<unsigned char>& zip) { return makelong(zip.data() + endAt(zip) + 16); }
// The central record of the entry with that name.
uint32_t recordOf(const std::vector<unsigned char>& zip, const std::string& name)
{
    // Walks the central records from the first one up to the end record. The loop condition asks
    // for a whole 46-byte fixed part before any of its fields is read.
    uint32_t at = directoryAt(zip);
    while (at + 46 <= endAt(zip)) {
        // The name length at offset 28 is needed both to cut the name out behind the fixed part
        // and to find the next record.
        unsigned n = makeword(zip.data() + at + 28);
        if (std::string(zip.begin() + at + 46, zip.begin() + at + 46 + n) == name)
            return at;
        // A record is 46 bytes plus name, extra field and comment. For "a/D.class" with neither of
        // the last two, the next record is 46 + 9 = 55 bytes on.
        at += 46 + n + makeword(zip.data() + at + 30) + makeword(zip.data() + at + 32);
    }
    // A misspelt name marks the test as failed here, but ADD_FAILURE does not stop it: the caller
    // goes on with offset 0.
    ADD_FAILURE() << "no record " << name;
    return 0;
}
// Overwrites four bytes in place, low byte first, so all other offsets in the archive stay valid.
// The value 1000 is written as E8 03 00 00. The caller must pass an offset with four bytes left.
void patch4(std::vector<unsigned char>& zip, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        zip[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}
// The two-byte counterpart of patch4, for counts, name and comment lengths and the method; bits
// above the sixteenth are dropped.
void patch2(std::vector<unsigned char>& zip, size_t at, unsigned v)
{
    zip[at] = static_cast<unsigned char>(v);
    zip[at + 1] = static_cast<unsigned char>(v >> 8);
}

}  // namespace

// Runs the same checks on a stored and a deflated jar, so both ways of reading must give the same
// listings and the very bytes of the class files on disk.
TEST(ClasspathArchive, ReadsJarMadeArchivesStoredAndDeflated)
{
    const ClassPathFixtures& f = classPathFixtures();
    for (const std::string& jar : {f.storedJar, f.deflatedJar}) {
        ArchiveDictionary archives;
        std::vector<EntryNode*> entries;
        ASSERT_TRUE(archives.scan(jar.c_str(), "", entries)) << jar;
        EXPECT_EQ(names(entries), (std::set<std::string>{"META-INF/", "Top.class", "p/"}));
        // The vector still holds the root listing from the scan before. The exact comparison that
        // follows therefore also shows that scan replaces the contents and does not add to them.
        ASSERT_TRUE(archives.scan(jar.c_str(), "p/", entries));
        EXPECT_EQ(names(entries), (std::set<std::string>{"Base.class", "Point$Inner.class", "Point$Nested.class",
                                                         "Point.class", "Shape.class", "q/"}));
        EXPECT_FALSE(archives.scan(jar.c_str(), "p/Point.class", entries));  // not a directory
        EXPECT_FALSE(archives.scan(jar.c_str(), "nosuch/", entries));
        for (const char* entry : {"Top.class", "p/Point.class", "p/Point$Inner.class", "p/q/Deep.class"}) {
            std::vector<unsigned char> bytes;
            ASSERT_TRUE(archives.extract(jar.c_str(), entry, bytes)) << entry;
            EXPECT_EQ(bytes, readBytes(f.classes + "/" + entry)) << entry;
            // Extracting again must give the same result, so the first extraction may not leave
            // the entry or the archive in a state that spoils the next one.
            ASSERT_TRUE(archives.extract(jar.c_str(), entry, bytes)) << "second extraction of " << entry;
            EXPECT_EQ(bytes, readBytes(f.classes + "/" + entry));
        }
        std::vector<unsigned char> bytes;
        EXPECT_FALSE(archives.extract(jar.c_str(), "p/", bytes));                      // a directory
        EXPECT_FALSE(archives.extract(jar.c_str(), "p/Nope.class", bytes));            // absent
        // Equal pointers show that both forms of the call reach one Archive object for this path,
        // with no second index built.
        EXPECT_EQ(archives.get(jar.c_str(), false), archives.get(jar.c_str(), true));  // indexed once
    }
}

// The zip has four file records and none for a/ or a/b/, so those directories can only come from
// the paths of the files below them.
TEST(ClasspathArchive, BuildsDirectoriesThatHaveNoRecordOfTheirOwn)
{
    std::string dir = makeTempDir();
    std::string zip = dir + "/a.zip";
    // The two a/D.class records differ in method and content, so the extracted text tells which
    // one was used: "dd" is the deflated first, "newer" the stored second.
    writeBytes(zip, makeZip({{"a/b/C.class", "cc"}, {"a/D.class", "dd", 8}, {"a/D.class", "newer"}, {"empty", ""}}));
    ArchiveDictionary archives;
    std::vector<EntryNode*> entries;
    ASSERT_TRUE(archives.scan(zip.c_str(), "a/", entries));
    // Both records of a/D.class stay; the later one is the one found.
    EXPECT_EQ(entries.size(), 3u);
    // The set folds the two D.class nodes into one name, so three entries give two names here.
    EXPECT_EQ(names(entries), (std::set<std::string>{"D.class", "b/"}));
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(archives.extract(zip.c_str(), "a/D.class", bytes));
    EXPECT_EQ(text(bytes), "newer");
    ASSERT_TRUE(archives.extract(zip.c_str(), "a/b/C.class", bytes));
    EXPECT_EQ(text(bytes), "cc");
    // Fills the vector with three bytes first, so that it is empty afterwards only if extract has
    // cleared it.
    bytes.assign(3, 'x');
    ASSERT_TRUE(archives.extract(zip.c_str(), "empty", bytes));  // a stored entry of 0 bytes
    // The count below is 4, the number of records; the nodes for a/ and a/b/, made from paths, do
    // not add to it.
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(archives.get(zip.c_str(), false)->getEntryCount(), 4);
}

// Paths with empty components, a leading "/", directory records before and after their files, and
// enough entries in one directory for its listing table to grow: each directory lists exactly its
// components (directories once, every file record), and a file is found by its exact path only.
TEST(ClasspathArchive, ListsAndFindsEntriesOfOddPaths)
{
    // Here h is both a file and a directory, and d/g is recorded twice. The record for d/ precedes
    // its files, while the one for d/e/ follows the file d/e/f.
    std::vector<ZipItem> items = {{"a//b", "ab"}, {"/x", "x"},   {"d/", ""}, {"d/e/f", "f"}, {"d/e/", ""},
                                  {"d/g", "g1"},  {"d/g", "g2"}, {"h", "h"}, {"h/i", "i"},   {"many/", ""}};
    for (int i = 0; i < 40; ++i)
        items.push_back({"many/C" + std::to_string(i) + ".class", std::to_string(i)});
    std::string zip = makeTempDir() + "/odd.zip";
    writeBytes(zip, makeZip(items));
    ArchiveDictionary archives;
    // A directory path with its trailing slash, whether scan must find it, and the exact names to
    // be listed. A multiset keeps the two d/g records apart, where a set would hide a lost or
    // doubled one.
    struct Listing {
        const char* dir;
        bool exists;
        std::multiset<std::string> names;
    } listings[] = {
        {"", true, {"a/", "/", "d/", "h", "h/", "many/"}},
        {"a/", true, {"/"}},
        {"a//", true, {"b"}},
        {"/", true, {"x"}},
        {"d/", true, {"e/", "g", "g"}},
        {"d/e/", true, {"f"}},
        {"h/", true, {"i"}},
        {"d", false, {}},
        {"d/g", false, {}},
        {"d/e/f", false, {}},
        {"nosuch/", false, {}},
    };
    for (const Listing& row : listings) {
        std::vector<EntryNode*> entries;
        // Rows that must not exist expect false and, further down, an empty listing. A directory
        // needs its slash: "d/" is found and "d" is not.
        ASSERT_EQ(archives.scan(zip.c_str(), row.dir, entries), row.exists) << row.dir;
        std::multiset<std::string> found;
        for (EntryNode* e : entries) {
            found.insert(e->getName());
            // A trailing slash in the name and node type 1 must go together; h and h/ in the root
            // listing show that the two kinds can share a stem.
            EXPECT_EQ(e->nodeType(), e->getName().back() == '/' ? 1 : 0) << e->getName();
        }
        EXPECT_EQ(found, row.names) << row.dir;
    }
    std::vector<EntryNode*> many;
    ASSERT_TRUE(archives.scan(zip.c_str(), "many/", many));
    EXPECT_EQ(many.size(), 40u);
    std::vector<EntryNode*> again;
    ASSERT_TRUE(archives.scan(zip.c_str(), "many/", again));
    // The vectors hold pointers, so equality means the same nodes in the same order, not just
    // equal names.
    EXPECT_EQ(again, many);  // listed once, same nodes and order
    // Paths are compared whole and unnormalised: "/x" is found but "x" is not, and "a//b" is found
    // but "a/b" is not.
    struct Extraction {
        const char* path;
        const char* text;  // null when there is no such file
    } extractions[] = {
        {"a//b", "ab"},           {"/x", "x"},     {"d/e/f", "f"},   {"d/g", "g2"}, {"h", "h"},       {"h/i", "i"},
        {"many/C39.class", "39"}, {"d/", nullptr}, {"d/e", nullptr}, {"", nullptr}, {"a/b", nullptr}, {"x", nullptr},
        {"h/", nullptr},
    };
    for (const Extraction& row : extractions) {
        std::vector<unsigned char> bytes;
        EXPECT_EQ(archives.extract(zip.c_str(), row.path, bytes), row.text != nullptr) << row.path;
        // A null text marks a path that must fail, so there is nothing to compare and building a
        // string from it would be invalid.
        if (row.text) {
            EXPECT_EQ(text(bytes), row.text) << row.path;
        }
    }
}

// A name with a NUL inside would be cut short when treated as a C string and could pass for
// another path. Such records must be dropped while the sound one beside them stays.
TEST(ClasspathArchive, EntryNamesWithNulBytesAreLeftOut)
{
    std::string zip = makeTempDir() + "/nul.zip";
    // The lengths 11 and 10 are given explicitly because the constructor without a length would
    // stop at the NUL and give just "a/" and "a/B".
    writeBytes(zip, makeZip({{std::string("a/\0/C.class", 11), "cc"},
                             {std::string("a/B\0.class", 10), "bb"},
                             {"a/D.class", "dd"}}));
    ArchiveDictionary archives;
    std::vector<EntryNode*> entries;
    ASSERT_TRUE(archives.scan(zip.c_str(), "a/", entries));
    EXPECT_EQ(names(entries), (std::set<std::string>{"D.class"}));
    std::vector<unsigned char> bytes;
    // Cut at its NUL, the second name would read a/B, so this lookup would succeed if the record
    // had been kept in shortened form.
    EXPECT_FALSE(archives.extract(zip.c_str(), "a/B", bytes));
    ASSERT_TRUE(archives.extract(zip.c_str(), "a/D.class", bytes));
    EXPECT_EQ(text(bytes), "dd");
}

// The end record is found from the back of the file, and a comment moves it forward. The lengths
// cover the smallest shift, a middle one, and 65535, the most that the two-byte length field can
// state.
TEST(ClasspathArchive, FindsTheEndRecordBehindAnArchiveComment)
{
    std::string dir = makeTempDir();
    const ClassPathFixtures& f = classPathFixtures();
    for (size_t commentLength : {size_t(1), size_t(200), size_t(65535)}) {
        std::vector<unsigned char> zip = readBytes(f.deflatedJar);
        // The fixture jar ends with its end record, whose last two bytes are the comment length.
        // They must be patched before the comment is appended, while they are still at the end.
        patch2(zip, zip.size() - 2, static_cast<unsigned>(commentLength));
        std::string comment(commentLength, 'c');
        // The false signature lies nearer to the end of the file than the real one. Read as an end
        // record, its comment length would be "cc", 0x6363 or 25443, whereas 200 - 10 - 22 = 168
        // bytes follow it in the 200-byte comment.
        if (commentLength > 40)  // a comment holding something that looks like an end record
            comment.replace(10, 4, "PK\x05\x06");
        zip.insert(zip.end(), comment.begin(), comment.end());
        std::string path = dir + "/comment" + std::to_string(commentLength) + ".jar";
        writeBytes(path, zip);
        // A new dictionary for each file, so every extraction starts with loading the archive.
        ArchiveDictionary archives;
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(archives.extract(path.c_str(), "p/Point.class", bytes)) << commentLength;
        EXPECT_EQ(bytes, readBytes(f.classes + "/p/Point.class"));
    }
}

// Covers a large repetitive entry, a deflated entry without content, and a method number that is
// neither stored nor deflated.
TEST(ClasspathArchive, InflatesExactlyAndRejectsOtherMethods)
{
    std::string dir = makeTempDir();
    std::string zip = dir + "/m.zip";
    std::string big(100000, 'z');
    writeBytes(zip, makeZip({{"big", big, 8}, {"nothing", "", 8}, {"odd", "abc", 12}}));
    ArchiveDictionary archives;
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(archives.extract(zip.c_str(), "big", bytes));
    EXPECT_EQ(text(bytes), big);
    // The vector still holds the 100000 bytes of the entry before, so an empty result shows that
    // it was reset.
    ASSERT_TRUE(archives.extract(zip.c_str(), "nothing", bytes));
    EXPECT_TRUE(bytes.empty());
    // Capturing starts after the two good extractions; the expected text therefore belongs to the
    // unsupported entry alone. This message names neither archive nor entry.
    CaptureStderr();
    EXPECT_FALSE(archives.extract(zip.c_str(), "odd", bytes));
    EXPECT_EQ(GetCapturedStderr(), "Archive file compression method is unsupported\n");
}

// These three paths fail quietly, unlike the damaged archives further down, which must each give a
// message.
TEST(ClasspathArchive, TooShortOrMissingArchivesAreNotLoadedAndNotReported)
{
    std::string dir = makeTempDir();
    std::string onlyEnd = dir + "/end.zip";
    writeBytes(onlyEnd, makeZip({}));  // the 22-byte end record alone
    // Makes sure that the file really is the bare minimum of 22 bytes; otherwise the check below
    // would test something else.
    ASSERT_EQ(readBytes(onlyEnd).size(), 22u);
    ArchiveDictionary archives;
    std::vector<EntryNode*> entries;
    CaptureStderr();
    EXPECT_FALSE(archives.scan(onlyEnd.c_str(), "", entries));
    EXPECT_FALSE(archives.scan((dir + "/missing.jar").c_str(), "", entries));
    EXPECT_FALSE(archives.scan(dir.c_str(), "", entries));  // a directory is no archive
    EXPECT_EQ(GetCapturedStderr(), "");
}

// Each row damages a copy of the deflated fixture jar; the archive either is not loaded (archive
// message) or its entry p/Point.class fails (entry message). Messages are asserted exactly.
TEST(ClasspathArchive, CorruptedArchivesGiveTheirMessage)
{
    // The fixture is read once, and each row works on its own copy, so damage from one row does
    // not reach the next.
    const ClassPathFixtures& f = classPathFixtures();
    const std::vector<unsigned char> original = readBytes(f.deflatedJar);
    const std::string entry = "p/Point.class";
    // The damage functions patch fixed offsets. In the end record these are 10 for the total
    // count, 12 for the directory size and 16 for its offset. In a central record they are 10 for
    // the method, 16 for the CRC, 20 and 24 for the compressed and uncompressed sizes, 28 for the
    // name length and 42 for the local header offset.
    struct Row {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> damage;
        const char* archiveProblem;  // null when the archive still loads
        // Each row sets one of the two problems and leaves the other null; the comparison at the
        // end of the loop picks the message form by that.
        const char* entryProblem;
    } rows[] = {
        {"truncated to half", [](auto& z) { z.resize(z.size() / 2); }, "no end of central directory record", nullptr},
        {"end record cut", [](auto& z) { z.resize(z.size() - 5); }, "no end of central directory record", nullptr},
        {"entry count too large", [](auto& z) { patch2(z, endAt(z) + 10, 60000); },
         "entry count does not fit the central directory", nullptr},
        {"directory offset past the end", [](auto& z) { patch4(z, endAt(z) + 16, 0x7FFFFFF0u); },
         "central directory lies outside the file", nullptr},
        {"directory size past the end", [](auto& z) { patch4(z, endAt(z) + 12, static_cast<uint32_t>(z.size())); },
         "central directory lies outside the file", nullptr},
        {"name length overruns the directory", [&](auto& z) { patch2(z, recordOf(z, "META-INF/") + 28, 0xFFFF); },
         "central directory record 0 runs past the directory", nullptr},
        {"directory offset misplaced", [](auto& z) { patch4(z, endAt(z) + 16, directoryAt(z) - 1); },
         "bad central directory record 0", nullptr},
        {"zip64 count", [](auto& z) { patch2(z, endAt(z) + 10, 0xFFFF); }, "zip64 archives are not supported", nullptr},
        {"zip64 offset", [](auto& z) { patch4(z, endAt(z) + 16, 0xFFFFFFFFu); }, "zip64 archives are not supported",
         nullptr},
        {"zip64 entry size", [&](auto& z) { patch4(z, recordOf(z, entry) + 24, 0xFFFFFFFFu); },
         "zip64 archives are not supported", nullptr},
        {"zip64 local header offset", [&](auto& z) { patch4(z, recordOf(z, entry) + 42, 0xFFFFFFFFu); },
         "zip64 archives are not supported", nullptr},
        {"local header offset wrong", [&](auto& z) { patch4(z, recordOf(z, entry) + 42, 1); }, nullptr,
         "bad local header"},
        {"local header offset past the end", [&](auto& z) { patch4(z, recordOf(z, entry) + 42, 0x7FFFFFF0u); }, nullptr,
         "bad local header"},
        {"CRC wrong", [&](auto& z) { patch4(z, recordOf(z, entry) + 16, 0x12345678u); }, nullptr, "CRC-32 mismatch"},
        {"compressed size past the end", [&](auto& z) { patch4(z, recordOf(z, entry) + 20, 0x7FFFFFF0u); }, nullptr,
         "data run past the end of the file"},
        {"uncompressed size larger",
         [&](auto& z) { patch4(z, recordOf(z, entry) + 24, makelong(z.data() + recordOf(z, entry) + 24) + 1); },
         nullptr, "inflated size differs from the recorded size"},
        {"uncompressed size smaller",
         [&](auto& z) { patch4(z, recordOf(z, entry) + 24, makelong(z.data() + recordOf(z, entry) + 24) - 1); },
         nullptr, "inflated size differs from the recorded size"},
        {"uncompressed size forged huge", [&](auto& z) { patch4(z, recordOf(z, entry) + 24, 0xFFFFFFF0u); }, nullptr,
         "uncompressed size does not fit the compressed data"},
        {"stored method with deflated data", [&](auto& z) { patch2(z, recordOf(z, entry) + 10, 0); }, nullptr,
         "stored sizes differ"},
        {"deflate data garbled",
         [&](auto& z) {
             // Follows the central record to the local header, because the compressed bytes are
             // located from there.
             uint32_t local = makelong(z.data() + recordOf(z, entry) + 42);
             // Uses the name and extra lengths of the local header, at 26 and 28, and not those of
             // the central record: the extra fields of the two may differ in length.
             size_t data = local + 30 + makeword(z.data() + local + 26) + makeword(z.data() + local + 28);
             // In the first byte 0xFF the low three bits announce a final block of type 3, which
             // deflate does not define, so inflating fails at the start.
             for (size_t i = 0; i < 8; ++i)
                 z[data + i] = 0xFF;
         },
         nullptr, "invalid deflate data"},
        {"deflate data cut short",
         [&](auto& z) { patch4(z, recordOf(z, entry) + 20, makelong(z.data() + recordOf(z, entry) + 20) / 2); },
         nullptr, "deflate data do not end where they should"},
    };
    std::string dir = makeTempDir();
    int number = 0;
    for (const Row& row : rows) {
        std::vector<unsigned char> zip = original;
        row.damage(zip);
        // Every row gets its own file name, so the path in the expected message is unique to the
        // row.
        std::string path = dir + "/bad" + std::to_string(number++) + ".jar";
        writeBytes(path, zip);
        ArchiveDictionary archives;
        std::vector<unsigned char> bytes;
        CaptureStderr();
        bool extracted = archives.extract(path.c_str(), entry.c_str(), bytes);
        // Tries the same entry again. The captured text is compared with a single message, so the
        // second failure must stay silent, whether the archive or the entry is at fault.
        bool again = archives.extract(path.c_str(), entry.c_str(), bytes);
        std::string err = GetCapturedStderr();
        EXPECT_FALSE(extracted) << row.name;
        EXPECT_FALSE(again) << row.name;
        // A problem of the archive names just the path; a problem of the entry names entry and
        // path, which shows that the archive itself was loaded.
        if (row.archiveProblem)
            EXPECT_EQ(err, "Unable to read archive " + path + ": " + row.archiveProblem + "\n") << row.name;
        else
            EXPECT_EQ(err, "Unable to extract " + entry + " from archive " + path + ": " + row.entryProblem + "\n")
                << row.name;
    }
}

// An entry recording more than any class file can hold, with enough compressed data to fit its size, is
// refused before its data are read or inflated; the limit itself passes on to the other checks (here the
// data are no deflate stream). The failure is reported once.
TEST(ClasspathArchive, EntriesBeyondTheSizeLimitAreRefusedUnread)
{
    std::string dir = makeTempDir();
    // The limit goes into the expected messages as text, so the test follows a change of the
    // constant.
    const std::string limit = std::to_string(Archive::MAX_ENTRY_SIZE);
    // The three sizes are far above the limit, one above it and exactly on it; the last must get
    // past the size check and fail on the data.
    struct Row {
        uint32_t recorded;
        std::string problem;
    } rows[] = {
        {0x7FFFFFFFu, "recorded size 2147483647 exceeds the limit of " + limit + " bytes for an entry"},
        {static_cast<uint32_t>(Archive::MAX_ENTRY_SIZE + 1),
         "recorded size " + std::to_string(Archive::MAX_ENTRY_SIZE + 1) + " exceeds the limit of " + limit +
             " bytes for an entry"},
        {static_cast<uint32_t>(Archive::MAX_ENTRY_SIZE), "invalid deflate data"},
    };
    // 2.1 MB: 2 GiB fits 1032 to 1. The first byte opens a final block of the invalid type 3.
    std::string data(2100000, '\0');
    // With 2100000 bytes, the ratio of 1032 allows 2167200000 bytes of output, which is more than
    // 2147483647. The check of size against compressed data therefore passes, and the limit is
    // what refuses the entry.
    data[0] = '\x07';
    int number = 0;
    for (const Row& row : rows) {
        // Built as stored so that the bytes go in untouched; as method 8, makeZip would compress
        // them into a valid stream.
        std::vector<unsigned char> zip = makeZip({{"fz/A.class", data, 0}, {"ok", "fine", 8}});
        patch2(zip, recordOf(zip, "fz/A.class") + 10, 8);  // deflated, says the central record
        patch4(zip, recordOf(zip, "fz/A.class") + 24, row.recorded);
        std::string path = dir + "/big" + std::to_string(number++) + ".jar";
        writeBytes(path, zip);
        ArchiveDictionary archives;
        std::vector<unsigned char> bytes;
        CaptureStderr();
        EXPECT_FALSE(archives.extract(path.c_str(), "fz/A.class", bytes));
        // A second try, which must add nothing to the captured text.
        EXPECT_FALSE(archives.extract(path.c_str(), "fz/A.class", bytes));
        std::string err = GetCapturedStderr();
        EXPECT_EQ(err, "Unable to extract fz/A.class from archive " + path + ": " + row.problem + "\n") << row.recorded;
        EXPECT_TRUE(bytes.empty());
        // A refused entry must not spoil the archive: its neighbour is still read through the same
        // dictionary.
        ASSERT_TRUE(archives.extract(path.c_str(), "ok", bytes));
        EXPECT_EQ(text(bytes), "fine");
    }
}

// A stream that inflates past its recorded size is cut there: the output never grows beyond the record.
TEST(ClasspathArchive, InflatingStopsAtTheRecordedSize)
{
    std::string dir = makeTempDir();
    std::string path = dir + "/long.jar";
    // 16 << 20 is 16777216 zero bytes, which deflate to a small stream. The record is then patched
    // to say 1000.
    std::vector<unsigned char> zip = makeZip({{"fz/A.class", std::string(16 << 20, '\0'), 8}, {"ok", "fine", 8}});
    patch4(zip, recordOf(zip, "fz/A.class") + 24, 1000);
    writeBytes(path, zip);
    ArchiveDictionary archives;
    std::vector<unsigned char> bytes;
    CaptureStderr();
    EXPECT_FALSE(archives.extract(path.c_str(), "fz/A.class", bytes));
    EXPECT_EQ(GetCapturedStderr(),
              "Unable to extract fz/A.class from archive " + path + ": deflate data do not end where they should\n");
    // Checks the capacity and not the size, since it shows how much was allocated on the way: the
    // recorded 1000 bytes and at most one more.
    EXPECT_LE(bytes.capacity(), 1001u);
    ASSERT_TRUE(archives.extract(path.c_str(), "ok", bytes));
    EXPECT_EQ(text(bytes), "fine");
}

// Records that share a data stream, or whose entries lie within another's data, are refused each, once;
// the other entries of the archive are read as usual. Each entry alone would be read.
TEST(ClasspathArchive, OverlappingEntriesAreRefused)
{
    std::string dir = makeTempDir();
    // The contents differ in letter and length, so a mix-up between entries would show in the
    // extracted text.
    const std::string one(300000, 'x'), two(200000, 'y');
    // A local header and its data, the entry whole: stored as the data of fz/A.class, it lies inside it.
    auto localEntry = [](const std::string& name, const std::string& data) {
        // Makes a complete one-entry zip and cuts it where its directory starts. What is left is
        // exactly the local header, the name and the deflated data.
        std::vector<unsigned char> single = makeZip({{name, data, 8}});
        return std::string(single.begin(), single.begin() + directoryAt(single));
    };
    const std::string c1 = localEntry("fz/C1.class", one), c2 = localEntry("fz/C2.class", two);
    // fz/A.class is the first item, so its header is at offset 0, and the data follow 30 fixed
    // bytes and the 10 letters of its name.
    const uint32_t aData = 30 + 10;  // where the data of fz/A.class start
    // The item a changes from row to row and is always written first. The pointers move central
    // records of later entries to new offsets, and refused lists the entries that then have to
    // fail.
    struct Row {
        const char* name;
        ZipItem a;
        std::vector<std::pair<std::string, uint32_t>> pointers;  // records moved to other offsets
        std::vector<std::string> refused;
    } rows[] = {
        {"one stream for two records", {"fz/A.class", one, 8}, {{"fz/C1.class", 0}}, {"fz/A.class", "fz/C1.class"}},
        {"two entries inside another's data",
         {"fz/A.class", c1 + c2, 0},
         {{"fz/C1.class", aData}, {"fz/C2.class", aData + static_cast<uint32_t>(c1.size())}},
         {"fz/A.class", "fz/C1.class", "fz/C2.class"}},
    };
    int number = 0;
    for (const Row& row : rows) {
        std::vector<unsigned char> zip =
            makeZip({row.a, {"fz/C1.class", one, 8}, {"fz/C2.class", two, 8}, {"fz/B.class", "bee", 8}});
        // Patches the local header offset at 42 and nothing else; sizes and CRC of the moved
        // record still fit the data it now points to.
        for (const auto& [name, offset] : row.pointers)
            patch4(zip, recordOf(zip, name) + 42, offset);
        std::string path = dir + "/overlap" + std::to_string(number++) + ".jar";
        writeBytes(path, zip);
        ArchiveDictionary archives;
        std::vector<unsigned char> bytes;
        std::string expected;
        CaptureStderr();
        // Each entry is tried twice but adds one line to the expected text. This fixes the rule of
        // one report per entry and also the order of the reports.
        for (const std::string& name : row.refused) {
            EXPECT_FALSE(archives.extract(path.c_str(), name.c_str(), bytes)) << row.name << " " << name;
            EXPECT_FALSE(archives.extract(path.c_str(), name.c_str(), bytes)) << row.name << " " << name;
            expected +=
                "Unable to extract " + name + " from archive " + path + ": its data overlap those of another entry\n";
        }
        EXPECT_EQ(GetCapturedStderr(), expected) << row.name;
        for (const auto& [name, data] :
             {std::pair<std::string, std::string>{"fz/B.class", "bee"}, {"fz/C2.class", two}}) {
            // C2 keeps its own data in the first row and must be readable there; in the second row
            // it is among the refused and is skipped.
            if (std::find(row.refused.begin(), row.refused.end(), name) != row.refused.end())
                continue;
            ASSERT_TRUE(archives.extract(path.c_str(), name.c_str(), bytes)) << row.name << " " << name;
            EXPECT_EQ(text(bytes), data);
        }
        // Refusal concerns the data alone: the listing still names all four entries.
        std::vector<EntryNode*> entries;
        ASSERT_TRUE(archives.scan(path.c_str(), "fz/", entries));
        EXPECT_EQ(names(entries), (std::set<std::string>{"A.class", "C1.class", "C2.class", "B.class"}));
    }
    // Apart, the entries of the second archive read: the nested ones are sound entries.
    std::string path = dir + "/apart.jar";
    // The same items without moved records. A still contains the bytes of c1 and c2, but no record
    // points into them, so nothing overlaps.
    writeBytes(path, makeZip({rows[1].a, {"fz/C1.class", one, 8}, {"fz/C2.class", two, 8}}));
    ArchiveDictionary archives;
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(archives.extract(path.c_str(), "fz/A.class", bytes));
    EXPECT_EQ(text(bytes), c1 + c2);
    ASSERT_TRUE(archives.extract(path.c_str(), "fz/C2.class", bytes));
    EXPECT_EQ(text(bytes), two);
}

// The zip64 locator stands directly before the end record. Its presence alone must lead to the
// message, as the other fields here are ordinary.
TEST(ClasspathArchive, ZipSixtyFourLocatorIsReported)
{
    std::vector<unsigned char> zip = makeZip({{"a", "x"}});
    std::vector<unsigned char> locator;
    put4(locator, 0x07064b50);
    // A locator is 20 bytes long; the signature takes four and the rest is filled with zeros.
    locator.resize(20, 0);
    // Inserted 22 bytes before the end, which is behind the directory, so the directory offset in
    // the end record stays right.
    zip.insert(zip.end() - 22, locator.begin(), locator.end());
    std::string path = makeTempDir() + "/z64.zip";
    writeBytes(path, zip);
    ArchiveDictionary archives;
    CaptureStderr();
    EXPECT_EQ(archives.get(path.c_str(), true), nullptr);
    EXPECT_EQ(archives.get(path.c_str(), true), nullptr);  // tried again, reported once
    EXPECT_EQ(GetCapturedStderr(), "Unable to read archive " + path + ": zip64 archives are not supported\n");
}

// Components keep their trailing slash, and an empty component is a lone "/", which is how the odd
// paths above get their nodes.
TEST(ClasspathArchive, SplitsEntryPathsIntoComponents)
{
    struct Row {
        const char* path;
        std::vector<std::string> components;
    } rows[] = {
        {"a/b/C.class", {"a/", "b/", "C.class"}}, {"a/", {"a/"}}, {"", {}}, {"x", {"x"}}, {"a//b", {"a/", "/", "b"}}};
    for (const Row& row : rows) {
        std::vector<std::string> found;
        // getSubEntry moves position forward and returns an empty string at the end of the path.
        // For "a//b" it gives "a/", "/" and "b" in turn.
        size_t position = 0;
        for (std::string c = Archive::getSubEntry(row.path, position); !c.empty();
             c = Archive::getSubEntry(row.path, position))
            found.push_back(c);
        EXPECT_EQ(found, row.components) << row.path;
    }
}

// An archive that disappears between indexing and extraction is a fatal condition: the process
// must end with exit code 1 and this message, not return false.
TEST(ClasspathArchiveDeathTest, VanishedArchiveEndsTheProcess)
{
    std::string path = makeTempDir() + "/gone.jar";
    writeBytes(path, readBytes(classPathFixtures().storedJar));
    // The statement runs in a child process. The scan comes first so that the archive is already
    // indexed when the file is removed, and the extraction then has to open it again.
    EXPECT_EXIT(
        {
            ArchiveDictionary archives;
            std::vector<EntryNode*> entries;
            archives.scan(path.c_str(), "", entries);
            std::remove(path.c_str());
            std::vector<unsigned char> bytes;
            archives.extract(path.c_str(), "p/Point.class", bytes);
        },
        testing::ExitedWithCode(1), "^Failed to open " + path + " for reading.\n$");
}

// With vTimeLog=ON the archive reader times its work in timing.log. Runs in a child: exits 0 when
// the loading, extraction and total lines are there.
[[noreturn]] void timeArchiveWork(const std::string& dir, const std::string& jar)
{
    // timing.log is opened by a relative name, so the child moves into its own directory first.
    // Exit code 3 keeps a failed chdir apart from missing lines.
    if (::chdir(dir.c_str()) != 0)
        std::_Exit(3);
    ::setenv("vTimeLog", "ON", 1);
    ArchiveDictionary archives;
    std::vector<unsigned char> bytes;
    archives.extract(jar.c_str(), "p/Point.class", bytes);
    // Closes the log before it is read, so that the lines are in the file, the total among them.
    TimeLog::close();
    std::ifstream in("timing.log");
    std::string line;
    std::string all;
    // One bit for each expected line: 1 for loading, 2 for extraction, 4 for the total. Only 7
    // means that all three were seen, in whatever order.
    int found = 0;
    while (std::getline(in, line)) {
        all += line + "\n";
        // rfind with position 0 tests for a prefix, which leaves out the elapsed time at the end
        // of the line, as that differs from run to run.
        if (line.rfind("Archive::load: Loading archive " + jar + "...completed in ", 0) == 0)
            found |= 1;
        if (line.rfind("ArchiveDictionary::extract: Extracting file p/Point.class from archive " + jar +
                           "...completed in ",
                       0) == 0)
            found |= 2;
        if (line.rfind("Archive::load: Total time = ", 0) == 0)
            found |= 4;
    }
    // Prints the log to stderr, where the death test can show it if the exit code is not the
    // expected one.
    std::fputs(all.c_str(), stderr);
    std::_Exit(found == 7 ? 0 : 2);
}

// The paths are prepared in the parent; environment, working directory and log are changed in the
// child, so other tests do not see them.
TEST(ClasspathArchiveDeathTest, TimingLogRecordsArchiveWork)
{
    std::string jar = classPathFixtures().deflatedJar;
    std::string dir = makeTempDir();
    EXPECT_EXIT(timeArchiveWork(dir, jar), testing::ExitedWithCode(0), "");
}
