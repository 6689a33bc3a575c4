// HashTable: the 32-bit key hash, growth at the load factor, duplicate keys and scans.
#include "HashTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(classpath_HashTable, HashKeepsItsThirtyTwoBitValues) {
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

TEST(classpath_HashTable, GrowsAtTheLoadFactorAndKeepsEveryKey) {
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

TEST(classpath_HashTable, DuplicateKeysKeepBothNodesAndAnswerTheLater) {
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
