// Tests of the size-class pools: the Binmem object and the process-wide binmem functions.
#include "Binmem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Checks both pools through the addresses they return: distances between neighbours show the class
// sizes, and getting the same address back shows that a free list was used. The Binmem tests each
// build a pool of their own. The global tests share one static pool and call binmem_init first,
// which rebuilds the tables but leaves free lists and blocks as they are, so what one test frees
// the next may receive.
bool aligned(const void* p) { return reinterpret_cast<uintptr_t>(p) % BINMEM_ALIGN == 0; }

TEST(BinmemTest, ClassesRoundToSixteenBytes)
{
    // 248 is the largest request and 264 the same with its header, which lands in the last class,
    // 272.
    const int rows[][3] = {
        // i, size table, inverse table
        {0, 0, 0}, {1, 16, 0}, {15, 16, 0}, {16, 16, 16}, {17, 32, 16}, {248, 256, 240}, {264, 272, 256},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Binmem::sizeTable()[row[0]], row[1]) << row[0];
        EXPECT_EQ(Binmem::inverseTable()[row[0]], row[2]) << row[0];
    }
}

TEST(BinmemTest, PiecesAreCarvedByClassAndAligned)
{
    // The block is large enough for all four pieces, so the differences below are pure class
    // sizes.
    Binmem pool(65536);
    char* a = static_cast<char*>(pool.allocate(0));  // class 16 (header only)
    char* b = static_cast<char*>(pool.allocate(0));
    char* c = static_cast<char*>(pool.allocate(248));  // largest class
    char* d = static_cast<char*>(pool.allocate(1));
    EXPECT_EQ(b - a, 16);
    EXPECT_EQ(c - b, 16);
    EXPECT_EQ(d - c, 272);
    for (void* p : {a, b, c, d})
        EXPECT_TRUE(aligned(p));
    std::memset(c, 0x5A, 248);
    pool.free(c);
    // 241 + 16 = 257 rounds up to 272, as 248 + 16 = 264 does.
    EXPECT_EQ(pool.allocate(241), c);  // same class (272), last in first out
    pool.free(nullptr);
}

TEST(BinmemTest, ExactFitOpensNewBlockAndRestGoesToItsBin)
{
    // 232 + 16 = 248 takes class 256 and leaves 64 of the 320 bytes.
    Binmem pool(320);
    char* first = static_cast<char*>(pool.allocate(232));  // 256 of 320 bytes
    char* second = static_cast<char*>(pool.allocate(48));  // 64: exactly the rest, so a new block
    EXPECT_NE(second, first + 256);
    // 40 + 16 = 56 is class 64, the bin that received the rest.
    char* third = static_cast<char*>(pool.allocate(40));  // the rest of the first block, from the bin
    EXPECT_EQ(third, first + 256);
    std::memset(third, 1, 40);
    std::memset(second, 2, 48);
}

TEST(BinmemTest, ResetKeepsThePoolUsableAndLargeRequestsWork)
{
    Binmem pool(1024);
    // The hundred pieces need far more than 1024 bytes, so reset has several blocks to walk.
    for (int i = 0; i < 100; i++)
        std::memset(pool.allocate(i), i, static_cast<size_t>(i));
    pool.reset();
    void* p = pool.allocate(100);
    ASSERT_NE(p, nullptr);
    std::memset(p, 0, 100);
    void* big = pool.allocate(5000);  // beyond the classes: a piece of its own
    ASSERT_TRUE(aligned(big));
    std::memset(big, 0, 5000);
    pool.free(big);
    pool.free(p);
}

TEST(BinmemTest, GlobalPoolReusesPiecesPerClass)
{
    binmem_init();
    EXPECT_EQ(binmem_roundup(1), 16);
    EXPECT_EQ(binmem_roundup(17), 32);
    EXPECT_EQ(binmem_roundup(256), 256);

    void* p = make_reusable_node(24);
    EXPECT_TRUE(aligned(p));
    // A size other than the one requested is fine as long as it rounds to the same class, here 32.
    free_reusable_node(p, 20);  // same class as 24
    EXPECT_EQ(make_reusable_node_fast(32), p);
    free_reusable_node_fast(p, 32);

    long before = binmem_allocated_count();
    void* fresh = make_reusable_node(200);
    // Holds only while the bin of class 208 is empty; a piece of that class freed earlier would be
    // reused and not counted.
    EXPECT_EQ(binmem_allocated_count(), before + 1);
    free_reusable_node(fresh, 200);

    auto* zeroed = static_cast<unsigned char*>(make_zeroed_node(100));
    for (int i = 0; i < 100; i++)
        ASSERT_EQ(zeroed[i], 0);
    free_reusable_node(zeroed, 100);

    void* large = make_reusable_node(257);  // beyond the classes
    std::memset(large, 7, 257);
    free_reusable_node(large, 257);

    char* text = binmem_strdup("hello");
    EXPECT_STREQ(text, "hello");
    // Five characters and the terminator, the size binmem_strdup asked for.
    free_reusable_node(text, 6);
    char* freeable = binmem_strdup_freeable("world");
    EXPECT_STREQ(freeable, "world");
    binmem_free(freeable);
    binmem_free(nullptr);

    void* x = xmalloc(10);
    EXPECT_TRUE(aligned(x));
}

TEST(BinmemTest, ReallocKeepsAddressWithinClassAndCopiesAcross)
{
    binmem_init();
    char* p = static_cast<char*>(binmem_malloc(10));  // class 32 with its header
    std::strcpy(p, "abcdefghi");
    EXPECT_EQ(binmem_realloc(p, 14), p);
    // 100 + 16 = 116 needs class 128, so the text moves to another piece.
    char* q = static_cast<char*>(binmem_realloc(p, 100));
    EXPECT_NE(q, p);
    EXPECT_STREQ(q, "abcdefghi");
    char* r = static_cast<char*>(binmem_realloc(q, 1000));  // into a large piece
    EXPECT_STREQ(r, "abcdefghi");
    // Fills the piece to its last byte, so that s[999] below proves the whole content was carried
    // over.
    std::memset(r + 10, 'x', 990);
    char* s = static_cast<char*>(binmem_realloc(r, 5000));  // large to large keeps the content
    EXPECT_STREQ(s, "abcdefghi");
    EXPECT_EQ(s[999], 'x');
    char* t = static_cast<char*>(binmem_realloc(s, 4));  // back into a class
    // Shrinking to 4 bytes copies no terminator, hence memcmp instead of a string comparison.
    EXPECT_EQ(std::memcmp(t, "abcd", 4), 0);
    binmem_free(t);
}

TEST(BinmemTest, ResetFreesEverythingAndInitStartsAgain)
{
    binmem_init();
    // Sizes run from 1 to 300, so both blocks and large pieces are on the chain; none is freed
    // singly, which leaves them all to binmem_reset.
    for (int i = 1; i < 2000; i++)
        make_reusable_node(i % 300 + 1);
    binmem_reset();
    binmem_init();
    // Has to come from a new block, as the reset dropped the old ones and emptied the bins.
    void* p = make_reusable_node(64);
    std::memset(p, 0, 64);
    free_reusable_node(p, 64);
}

}  // namespace
