// HashTable: the 32-bit key hash, growth at the load factor, duplicate keys and scans.
#include "HashTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(ClasspathHashTable, HashKeepsItsThirtyTwoBitValues)
{
    struct Row {
        const char* key;
        uint32_t hash;
    } rows[] = {
        {"abc", 0xAF5EEB9Cu},
        {"\x01", 0x04C11DB7u},  // first table word: the polynomial itself
        {" ", 0x9CE2AB57u},     // word 32, where the table departs from the usual CRC-32 table
        {"", 0u},
    };
    for (const Row& row : rows)
        EXPECT_EQ(hashTableKeyHash(row.key), row.hash) << row.key;
    HashTable<int> table;
    EXPECT_EQ(table.hash("abc"), 0);  // 0xAF5EEB9C modulo 15
}

TEST(ClasspathHashTable, GrowsAtTheLoadFactorAndKeepsEveryKey)
{
    HashTable<int> table;
    struct Step {
        int inserted;
        int size;
    } steps[] = {{12, 15}, {13, 30}, {24, 30}, {25, 60}, {48, 60}, {49, 120}};
    int next = 0;
    for (const Step& step : steps) {
        while (next < step.inserted) {
            table.insert(("key" + std::to_string(next)).c_str(), next);
            ++next;
        }
        EXPECT_EQ(table.getSize(), step.size) << "after " << step.inserted;
        for (int i = 0; i < next; ++i) {
            int value = -1;
            ASSERT_TRUE(table.get(("key" + std::to_string(i)).c_str(), value));
            EXPECT_EQ(value, i);
        }
    }
    EXPECT_EQ(table.getCount(), 49);
    table.reset();
    EXPECT_EQ(table.getSize(), 15);
    EXPECT_EQ(table.getCount(), 0);
    int value = 0;
    EXPECT_FALSE(table.get("key1", value));
}

TEST(ClasspathHashTable, DuplicateKeysKeepBothNodesAndAnswerTheLater)
{
    HashTable<int> table;
    table.insert("same", 1);
    table.insert("same", 2);
    int value = 0;
    ASSERT_TRUE(table.get("same", value));
    EXPECT_EQ(value, 2);
    int all[4] = {0};
    ASSERT_EQ(table.getAll(all, 4), 2);
    EXPECT_EQ(std::vector<int>(all, all + 2), (std::vector<int>{2, 1}));
    EXPECT_EQ(table.getAll(all, 1), 1);  // never more than asked for
}

// scanOrder predicts getAll's order from the key hashes alone: checked against real tables for every
// size up to past several doublings, with distinct keys, repeated keys and keys sharing buckets.
TEST(ClasspathHashTable, ScanOrderIsTheOrderOfGetAll)
{
    for (int variant = 0; variant < 3; ++variant) {
        for (int n = 0; n <= 130; ++n) {
            std::vector<std::string> keys;
            for (int i = 0; i < n; ++i) {
                if (variant == 0)
                    keys.push_back("Entry" + std::to_string(i) + ".class");
                else if (variant == 1)
                    keys.push_back("k" + std::to_string(i % 7));  // repeated keys
                else
                    keys.push_back(std::string(static_cast<size_t>(i % 5 + 1), static_cast<char>('a' + i % 3)) + "/");
            }
            HashTable<int> table;
            std::vector<uint32_t> hashes;
            for (int i = 0; i < n; ++i) {
                table.insert(keys[static_cast<size_t>(i)].c_str(), i);
                hashes.push_back(hashTableKeyHash(keys[static_cast<size_t>(i)].c_str()));
            }
            std::vector<int> all(static_cast<size_t>(n) + 1);
            all.resize(static_cast<size_t>(table.getAll(all.data(), n + 1)));
            std::vector<int32_t> predicted = HashTable<int>::scanOrder(hashes.data(), n);
            EXPECT_EQ(std::vector<int>(predicted.begin(), predicted.end()), all)
                << "variant " << variant << ", " << n << " keys";
        }
    }
}
