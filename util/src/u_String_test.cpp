// Tests of the text hash and t_table, interning and the text operations of u_String, u_StringBuffer and
// u_HashTable.
#include "u_String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "u_Array.h"
#include "u_HashTable.h"
#include "u_Table.h"
#include "u_TestSupport.h"

namespace {

class StringTest : public testing::Test {
protected:
    void SetUp() override { qlatest::startCore(); }
};

TEST_F(StringTest, TextHashAndBucketsAreFixed)
{
    // A byte above 0x7f shows whether the hash takes bytes as signed: 0xff counts as -1 and gives
    // 0xffffffff, where an unsigned reading would give 255.
    const std::string byteFF(1, static_cast<char>(0xff));
    struct Row {
        std::string text;
        std::uint32_t hash;
        std::uint32_t bucket101;
        std::uint32_t bucket1027;
    } rows[] = {
        {"", 0, 0, 0},
        {"ab", 3105, 75, 24},
        {byteFF, 0xffffffffu, 67, 918},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(_u_text_hash(row.text.c_str()), row.hash) << row.text;
        EXPECT_EQ(_u_table_text_bucket(row.text.c_str(), 101), row.bucket101) << row.text;
        EXPECT_EQ(_u_table_text_bucket(row.text.c_str(), 1027), row.bucket1027) << row.text;
    }
    // A long text wraps in 32 bits rather than overflowing a signed integer.
    std::string longText(1000, 'z');
    // The reference value is computed in unsigned arithmetic, which wraps by definition. The plain
    // cast of c is enough here because 'z' is positive whether or not char is signed.
    std::uint32_t expected = 0;
    for (char c : longText)
        expected = 31u * expected + static_cast<std::uint32_t>(c);
    EXPECT_EQ(_u_text_hash(longText.c_str()), expected);
}

TEST_F(StringTest, InterningGivesOneObjectAndOneText)
{
    // Two separate arrays hold the same text, so equal results can come only from comparing
    // content and not from a shared address.
    char first[] = "ab";
    char second[] = "ab";
    u_String* a = u_String::lookup(first);
    u_String* b = u_String::lookup(second);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->bytes(), b->bytes());
    // The interned text must be a copy, since the caller's array goes away while the table entry
    // stays.
    EXPECT_NE(a->bytes(), first);
    EXPECT_EQ(u_String::unique("ab"), a->bytes());
    EXPECT_EQ(u_String::make("ab"), a);
    EXPECT_STREQ(a->shows(), "ab");
    EXPECT_EQ(u_String::lookup(nullptr), nullptr);
    EXPECT_EQ(u_String::_table != nullptr, true);
    EXPECT_EQ(_u_table_buckets(u_String::_table), 1027u);
}

TEST_F(StringTest, ParseIntoLines)
{
    // The rows fix the edge cases: a final newline adds no empty line, an empty text still gives
    // one line, and an empty line in the middle is kept.
    struct Row {
        const char* text;
        std::vector<std::string> lines;
    } rows[] = {
        {"a\nb", {"a", "b"}},
        {"a\n", {"a"}},
        {"", {""}},
        {"a\n\nb", {"a", "", "b"}},
    };
    for (const Row& row : rows) {
        u_Array* lines = u_String::lookup(row.text)->parseIntoLines();
        ASSERT_EQ(lines->size(), static_cast<int>(row.lines.size())) << row.text;
        EXPECT_FALSE(lines->isSynchronised());
        for (int i = 0; i < lines->size(); ++i) {
            auto* line = static_cast<u_String*>(lines->at(i));
            // Comparing pointers is enough, because lookup returns one object per text; it also
            // proves that the lines are interned and not merely equal.
            EXPECT_EQ(line, u_String::lookup(row.lines[i].c_str())) << row.text;
        }
        delete lines;
    }
}

TEST_F(StringTest, StripAppendTruncateAndDisplay)
{
    EXPECT_EQ(u_String::lookup("  x y \n")->strip(), u_String::lookup("x y"));
    EXPECT_EQ(u_String::lookup("   ")->strip(), u_String::lookup(""));
    // Built directly, because lookup returns null for a null text and so never yields an object
    // whose text is null.
    EXPECT_EQ(u_String(static_cast<const char*>(nullptr)).strip(), nullptr);
    EXPECT_EQ(u_String::lookup("ab")->append("cd"), u_String::lookup("abcd"));

    EXPECT_STREQ(u_String::truncate("abcdef", 3), "abc...");
    const char* abc = "abc";
    // A text of exactly n characters is not cut, and the very same pointer comes back.
    EXPECT_EQ(u_String::truncate(abc, 3), abc);
    EXPECT_STREQ(u_String::formatForDisplay("w"), "\"w\"");
    EXPECT_STREQ(u_String::formatForDisplay("a\tb"), "\"a\\tb\"");
    // The end index is exclusive: positions 1, 2 and 3 are taken.
    EXPECT_STREQ(u_String::substring("abcdef", 1, 4), "bcd");
}

TEST_F(StringTest, PrintfInternsAndShortensLongFormats)
{
    const char* text = u_String::printf("%s-%d", "x", 5);
    EXPECT_EQ(text, u_String::unique("x-5"));

    std::string format(1200, 'f');
    // The length limit applies to the format, not to its arguments, so 1200 characters passed
    // through "%s" come back whole.
    EXPECT_EQ(std::string(u_String::printf("%s", format.c_str())), format);
    std::string longFormat = std::string(1200, 'g');
    // 997 kept characters and three dots make up the limit of 1000.
    std::string expected = std::string(997, 'g') + "...";
    EXPECT_EQ(std::string(u_String::printf(longFormat.c_str(), 0)), expected);
    // A conversion cut by the shortening is dropped rather than read as a different one.
    std::string cutConversion = std::string(995, 'h') + "%-10d" + std::string(200, 'h');
    EXPECT_EQ(std::string(u_String::printf(cutConversion.c_str(), 7)), std::string(995, 'h') + "...");
    // Results are never cut: at, just past and far past the 4096-byte work area they come back whole.
    for (std::size_t length : {4095u, 4096u, 4097u, 5000u, 100000u}) {
        std::string huge(length, 'q');
        EXPECT_EQ(std::string(u_String::printf("%s=%d", huge.c_str(), 7)), huge + "=7") << length;
    }
}

TEST_F(StringTest, StringBufferGrowsExactly)
{
    u_StringBuffer buffer("ab");
    // This pointer must outlast the append, which frees the buffer's own block; it does because
    // bytes returns an interned text.
    const char* before = buffer.bytes();
    buffer.append("cd");
    EXPECT_STREQ(before, "ab");
    EXPECT_STREQ(buffer.bytes(), "abcd");
    EXPECT_EQ(buffer.bytes(), u_String::unique("abcd"));
}

// Two distinct texts that fall into the same bucket of a 101-bucket table.
std::pair<std::string, std::string> sameBucketPair()
{
    // An empty entry marks a bucket not met yet, which works because no key is empty. With 101
    // buckets the loop ends by the 102nd key at the latest, and the older key of the pair is
    // returned first.
    std::vector<std::string> seen(101);
    for (int i = 0;; ++i) {
        std::string key = "k" + std::to_string(i);
        std::uint32_t bucket = _u_table_text_bucket(key.c_str(), 101);
        if (!seen[bucket].empty())
            return {seen[bucket], key};
        seen[bucket] = key;
    }
}

TEST_F(StringTest, TableChainsNewestFirstAndLookupNext)
{
    // Null functions select text hashing and text comparison.
    t_table* table = _u_table_malloc(nullptr, nullptr, 101);
    auto [a, b] = sameBucketPair();
    int one = 1, two = 2;
    _u_table_install(table, a.c_str(), &one);
    _u_table_install(table, b.c_str(), &two);
    t_table_cursor* cursor = _u_table_first(table);
    // Both keys share a chain and new nodes go to its head, so b, installed last, comes first.
    EXPECT_STREQ(static_cast<const char*>(_u_table_next_name(cursor)), b.c_str());
    EXPECT_STREQ(static_cast<const char*>(_u_table_next_name(cursor)), a.c_str());
    EXPECT_EQ(_u_table_next_name(cursor), nullptr);
    _u_table_free_cursor(cursor);

    // Re-installing replaces the value and keeps the first key pointer.
    std::string again = a;
    int three = 3;
    _u_table_install(table, again.c_str(), &three);
    EXPECT_EQ(_u_table_lookup(table, a.c_str()), &three);
    cursor = _u_table_first(table);
    // Steps over b, the head of the chain, so that the next name is that of a.
    _u_table_next_name(cursor);
    EXPECT_EQ(_u_table_next_name(cursor), a.c_str());
    _u_table_free_cursor(cursor);
    // The last successful lookup was for a, which ends its chain, and re-installing it replaced
    // the value without adding a second node.
    EXPECT_EQ(_u_table_lookup_next(table), nullptr);

    _u_table_delete(table, a.c_str());
    EXPECT_EQ(_u_table_lookup(table, a.c_str()), nullptr);
    EXPECT_EQ(_u_table_lookup(table, b.c_str()), &two);
    // Deleting a key that is not in the table leaves it unchanged.
    _u_table_delete(table, "missing");
    EXPECT_EQ(_u_table_lookup(nullptr, "x"), nullptr);
    _u_table_free(table);
    _u_table_free(nullptr);
}

TEST_F(StringTest, PointerKeysUseTheirLow32Bits)
{
    // The address is 2 to the power of 32 plus 205; only 205 is left in the low 32 bits, so the
    // bucket is 205 - 101 * 2 = 3.
    auto key = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0x100000000ull + 205));
    EXPECT_EQ(_u_table_pointer_bucket(key, 101), 205u % 101u);
}

TEST_F(StringTest, HashTableCountsAndEnumerates)
{
    u_HashTable table;
    // incInt returns the value from before the increment, and an absent key counts as 0.
    EXPECT_EQ(table.incInt("n"), 0);
    EXPECT_EQ(table.getInt("n"), 1);
    EXPECT_EQ(table.incInt("n"), 1);
    EXPECT_EQ(table.getInt("n"), 2);
    EXPECT_EQ(table.getInt("absent"), 0);
    table.putInt("m", 7);
    EXPECT_EQ(table.getInt("m"), 7);

    auto [a, b] = sameBucketPair();
    u_HashTable ordered;
    ordered.put(u_String::unique(a.c_str()), u_String::lookup("first"));
    // A null value is stored on purpose: it must be counted and listed like any other entry.
    ordered.put(u_String::unique(b.c_str()), nullptr);
    u_Enumeration* keys = ordered.keys();
    ASSERT_TRUE(keys->hasMoreElements());
    EXPECT_STREQ(static_cast<const char*>(keys->nextElement()), b.c_str());
    ASSERT_TRUE(keys->hasMoreElements());
    EXPECT_STREQ(static_cast<const char*>(keys->nextElement()), a.c_str());
    EXPECT_FALSE(keys->hasMoreElements());
    delete keys;
    // Null values are enumerated; the end comes from the found flag.
    u_Enumeration* values = ordered.elements();
    EXPECT_EQ(values->numElements(), 2);
    delete values;
    u_Array* array = ordered.toArray();
    ASSERT_EQ(array->size(), 2);
    // The null belongs to b, which was put last and therefore comes first.
    EXPECT_EQ(array->at(0), nullptr);
    EXPECT_EQ(array->at(1), u_String::lookup("first"));
    delete array;

    ordered.remove(u_String::unique(a.c_str()));
    EXPECT_EQ(ordered.get(a.c_str()), nullptr);
    table.deleteMembers();
}

TEST_F(StringTest, HashTableKindsAndSets)
{
    u_HashTable pointers(u_HashTable::POINTER_KEYS);
    // Two strings with equal text at different addresses: with pointer keys only the address that
    // was stored finds the value.
    std::string key = "k";
    std::string sameText = "k";
    u_Integer value(1);
    pointers.put(key.c_str(), &value);
    EXPECT_EQ(pointers.get(key.c_str()), &value);
    EXPECT_EQ(pointers.get(sameText.c_str()), nullptr);
    EXPECT_FALSE(pointers.isTextKeyed());

    u_HashTable set;
    set.put("member");
    EXPECT_NE(set.get("member"), nullptr);
    pointers.put(&value);
    EXPECT_EQ(pointers.get(static_cast<const void*>(&value)), &value);

    // An unknown kind gives a table without storage, on which get returns null.
    u_HashTable bad(7);
    EXPECT_FALSE(bad.hasStorage());
    EXPECT_EQ(bad.get("x"), nullptr);
}

TEST_F(StringTest, TableListingAndEnumerationListing)
{
    t_table* table = _u_table_malloc(nullptr, nullptr, 101);
    testing::internal::CaptureStdout();
    _u_table_show(table, nullptr);
    _u_table_install(table, "ab", reinterpret_cast<void*>(7));
    _u_table_show(table, nullptr);
    std::string out = testing::internal::GetCapturedStdout();
    // For the empty table the minimum keeps its starting value of 100000. Then "ab" is listed
    // under its bucket 75, and the stored pointer is printed as the number 7.
    EXPECT_EQ(out, "total_num_entries = 0\nmax_num_entries = 0\nmin_num_entries = 100000\n"
                   "75: ab = 7.\ntotal_num_entries = 1\nmax_num_entries = 1\nmin_num_entries = 1\n");
    _u_table_free(table);

    u_Array array;
    array.add(u_String::lookup("x"));
    array.add(nullptr);
    u_Enumeration* elements = array.elements();
    testing::internal::CaptureStdout();
    u_Enumeration::showElements(elements);
    // A null element is listed as "(*0)" and still takes an index.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0: x\n1: (*0)\n");
    delete elements;
}

}  // namespace
