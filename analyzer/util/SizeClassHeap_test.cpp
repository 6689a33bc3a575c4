// Tests of the size-class heap: classes and alignment, reuse of freed pieces, the malloc fallback for large
// requests and for a used-up range, and pieces passed between threads.
#include "SizeClassHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t mebibyte = std::size_t{1} << 20;

// A heap of its own per test, its range unmapped at the end.
struct ScopedHeap {
    explicit ScopedHeap(std::size_t bytes, void (*joined)(SizeClassHeap::Cache&) = nullptr) : heap(bytes, joined) { }
    ~ScopedHeap() { heap.discard(); }
    SizeClassHeap heap;
};

bool aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % SizeClassHeap::Granule == 0; }

TEST(SizeClassHeapTest, RequestsGetTheirClassAligned)
{
    struct Row {
        std::size_t request;
        std::size_t pieceSize;
    };
    const Row rows[] = {{0, 16},    {1, 16},    {15, 16},     {16, 16},     {17, 32},
                        {100, 112}, {255, 256}, {1000, 1008}, {1023, 1024}, {1024, 1024}};
    ScopedHeap scoped(64 * mebibyte);
    SizeClassHeap::Cache cache{};
    std::set<void*> seen;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        void* p = scoped.heap.allocate(cache, row.request);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(aligned(p));
        EXPECT_TRUE(scoped.heap.owns(p));
        EXPECT_EQ(scoped.heap.pieceSize(p), row.pieceSize);
        EXPECT_EQ(SizeClassHeap::classOf(row.request) * SizeClassHeap::Granule, row.pieceSize);
        std::memset(p, 0xab, row.pieceSize);
        EXPECT_TRUE(seen.insert(p).second);
    }
    for (void* p : seen)
        scoped.heap.release(cache, p);
}

TEST(SizeClassHeapTest, FreedPieceIsReusedByItsClassOnly)
{
    ScopedHeap scoped(64 * mebibyte);
    SizeClassHeap::Cache cache{};
    void* a = scoped.heap.allocate(cache, 40);
    void* b = scoped.heap.allocate(cache, 1000);
    scoped.heap.release(cache, a);
    scoped.heap.release(cache, b);
    void* other = scoped.heap.allocate(cache, 20);  // class 32: not the freed 48-byte piece
    EXPECT_NE(other, a);
    EXPECT_EQ(scoped.heap.allocate(cache, 33), a);  // same class 48, the size known from the page alone
    EXPECT_EQ(scoped.heap.allocate(cache, 1001), b);
    // Last freed, first reused.
    void* c = scoped.heap.allocate(cache, 48);
    scoped.heap.release(cache, a);
    scoped.heap.release(cache, c);
    EXPECT_EQ(scoped.heap.allocate(cache, 48), c);
    EXPECT_EQ(scoped.heap.allocate(cache, 48), a);
}

TEST(SizeClassHeapTest, LargeRequestsAndNullGoToMalloc)
{
    ScopedHeap scoped(64 * mebibyte);
    SizeClassHeap::Cache cache{};
    for (std::size_t n : {SizeClassHeap::MaxSmall + 1, std::size_t{4096}, mebibyte}) {
        void* p = scoped.heap.allocate(cache, n);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(scoped.heap.owns(p));
        EXPECT_TRUE(aligned(p));
        std::memset(p, 1, n);
        scoped.heap.release(cache, p);  // AddressSanitizer checks it is freed as a malloc piece
    }
    scoped.heap.release(cache, nullptr);
}

TEST(SizeClassHeapTest, PagesAreCarvedWithoutOverlap)
{
    ScopedHeap scoped(64 * mebibyte);
    SizeClassHeap::Cache cache{};
    // Several pages of each of two classes, taken alternately.
    std::vector<std::pair<char*, std::size_t>> pieces;
    for (int i = 0; i < 6000; ++i) {
        std::size_t n = i % 2 == 0 ? 48 : 208;
        char* p = static_cast<char*>(scoped.heap.allocate(cache, n));
        ASSERT_NE(p, nullptr);
        std::memset(p, i & 0xff, n);
        pieces.emplace_back(p, n);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto [p, n] = pieces[i];
        ASSERT_EQ(std::count(p, p + n, static_cast<char>(i & 0xff)), static_cast<long>(n)) << i;
    }
    std::sort(pieces.begin(), pieces.end());
    for (std::size_t i = 1; i < pieces.size(); ++i)
        ASSERT_LE(pieces[i - 1].first + pieces[i - 1].second, pieces[i].first);
    for (auto [p, n] : pieces)
        scoped.heap.release(cache, p);
}

TEST(SizeClassHeapTest, UsedUpRangeFallsBackToMalloc)
{
    // The smallest range: its first page holds the page table (one byte per page), the others pieces.
    ScopedHeap scoped(4 * mebibyte);
    SizeClassHeap::Cache cache{};
    std::vector<void*> pieces;
    int owned = 0;
    const int pages = static_cast<int>(4 * mebibyte / SizeClassHeap::PageBytes);
    const int perPage = static_cast<int>(SizeClassHeap::PageBytes / 1024);
    for (int i = 0; i < (pages + 6) * perPage; ++i) {
        void* p = scoped.heap.allocate(cache, 1024);
        ASSERT_NE(p, nullptr);
        std::memset(p, 2, 1024);
        owned += scoped.heap.owns(p);
        pieces.push_back(p);
    }
    EXPECT_EQ(owned, (pages - 1) * perPage);
    EXPECT_FALSE(scoped.heap.owns(pieces.back()));
    for (void* p : pieces)
        scoped.heap.release(cache, p);

    ScopedHeap none(0);  // no range at all: everything from malloc
    void* p = none.heap.allocate(cache, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(none.heap.owns(p));
    none.heap.release(cache, p);
}

std::atomic<int> joinedCount{0};
void countJoined(SizeClassHeap::Cache&) { ++joinedCount; }

TEST(SizeClassHeapTest, RetiredPiecesAreTakenUpByOtherCaches)
{
    joinedCount = 0;
    ScopedHeap scoped(64 * mebibyte, countJoined);
    SizeClassHeap::Cache ending{};
    std::set<void*> given;
    for (int i = 0; i < 3; ++i)
        given.insert(scoped.heap.allocate(ending, 64));
    scoped.heap.allocate(ending, 500);
    EXPECT_EQ(joinedCount, 1);  // the first page taken; the second class's page does not count again
    for (void* p : given)
        scoped.heap.release(ending, p);
    scoped.heap.retire(ending);
    EXPECT_EQ(ending.bins[SizeClassHeap::classOf(64)].free, nullptr);

    SizeClassHeap::Cache taking{};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(given.count(scoped.heap.allocate(taking, 64)), 1u) << i;
    EXPECT_EQ(given.count(scoped.heap.allocate(taking, 64)), 0u);  // then a page of its own
    EXPECT_EQ(joinedCount, 2);
    scoped.heap.allocate(ending, 16);  // a retired cache that takes a page again joins again
    EXPECT_EQ(joinedCount, 3);
}

// Threads allocate tagged pieces, pass half of them to one another through a mailbox and free what they
// receive: a piece handed out twice, or one overlapping another, shows as a broken tag.
TEST(SizeClassHeapTest, ManyThreadsAllocateAndFreeAcrossThreads)
{
    struct Piece {
        unsigned char* p;
        std::size_t n;
        unsigned char tag;
    };
    ScopedHeap scoped(256 * mebibyte);
    std::mutex mailboxLock;
    std::vector<Piece> mailbox;
    std::atomic<int> broken{0};
    auto check = [&](const Piece& piece) {
        if (std::count(piece.p, piece.p + piece.n, piece.tag) != static_cast<long>(piece.n))
            ++broken;
    };
    auto work = [&](int id) {
        SizeClassHeap::Cache cache{};
        std::vector<Piece> mine;
        for (int round = 0; round < 20; ++round) {
            for (int i = 0; i < 500; ++i) {
                std::size_t n = static_cast<std::size_t>((i * 37 + id * 11 + round) % 1200);
                auto* p = static_cast<unsigned char*>(scoped.heap.allocate(cache, n));
                auto tag = static_cast<unsigned char>(id * 31 + i);
                std::memset(p, tag, n);
                mine.push_back({p, n, tag});
            }
            std::vector<Piece> received;
            {
                std::lock_guard<std::mutex> lock(mailboxLock);
                received.swap(mailbox);
                mailbox.assign(mine.begin() + static_cast<long>(mine.size() / 2), mine.end());
            }
            mine.resize(mine.size() / 2);
            for (const Piece& piece : received) {
                check(piece);
                scoped.heap.release(cache, piece.p);
            }
            for (const Piece& piece : mine)
                check(piece);
            for (std::size_t i = 0; i < mine.size(); i += 2)
                scoped.heap.release(cache, mine[i].p);
            std::vector<Piece> kept;
            for (std::size_t i = 1; i < mine.size(); i += 2)
                kept.push_back(mine[i]);
            mine.swap(kept);
        }
        for (const Piece& piece : mine) {
            check(piece);
            scoped.heap.release(cache, piece.p);
        }
        scoped.heap.retire(cache);
    };
    std::vector<std::thread> threads;
    for (int id = 0; id < 8; ++id)
        threads.emplace_back(work, id);
    for (std::thread& thread : threads)
        thread.join();
    SizeClassHeap::Cache cache{};
    for (const Piece& piece : mailbox) {
        check(piece);
        scoped.heap.release(cache, piece.p);
    }
    EXPECT_EQ(broken, 0);
}

}  // namespace
