// Tests of the chunked bump-pointer arena.
#include "CumulativeAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "ManagedResource.h"

namespace {

TEST(CumulativeAllocatorTest, BumpsWithinChunkAndGrowsForLargeRequests)
{
    CumulativeAllocator arena(256);
    EXPECT_EQ(arena.allocate(0), nullptr);  // nothing open yet and the request fits
    char* a = static_cast<char*>(arena.allocate(10));
    char* b = static_cast<char*>(arena.allocate(10));
    EXPECT_EQ(b - a, 16);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    std::memset(a, 1, 10);
    arena.free(a);  // no effect with a chunk size
    char* big = static_cast<char*>(arena.allocate(1000));
    EXPECT_EQ(arena.chunkSize(), 1008);  // grown for good (rounded request)
    std::memset(big, 2, 1000);
    arena.reset();
    EXPECT_EQ(arena.chunkSize(), 1008);
    std::memset(arena.allocate(500), 3, 500);
}

TEST(CumulativeAllocatorTest, ChunkSizeZeroFreesPiecesSingly)
{
    CumulativeAllocator arena(-5);
    EXPECT_EQ(arena.chunkSize(), 0);
    void* pieces[5];
    for (int i = 0; i < 5; i++) {
        pieces[i] = arena.allocate(10 + i);
        std::memset(pieces[i], i, static_cast<size_t>(10 + i));
    }
    arena.free(pieces[2]);  // middle
    arena.free(pieces[4]);  // newest
    arena.free(pieces[0]);  // oldest
    arena.free(nullptr);
    // The rest goes with the arena; AddressSanitizer checks the links stayed sound.
}

struct CountedPool : ManagedResource {
    int releases = 0;
    void _release() override { releases++; }
};

TEST(CumulativeAllocatorTest, ManagedResourceReleasesWhenLastUserLeaves)
{
    CountedPool pool;
    EXPECT_EQ(pool.users, 0);
    pool.connectUser();
    pool.connectUser();
    pool.disconnectUser();
    EXPECT_EQ(pool.releases, 0);
    pool.disconnectUser();
    EXPECT_EQ(pool.releases, 1);
    pool.disconnectUser();  // no users left: nothing happens
    EXPECT_EQ(pool.releases, 1);
}

}  // namespace
