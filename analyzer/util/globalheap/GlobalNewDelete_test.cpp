// Tests of the global operator new and delete of the release programs (built without sanitizers only, as
// the programs are): every form reaches the process heap, exhaustion throws or gives null, and threads
// that allocate, free each other's pieces and end leave the heap sound.
#include "SizeClassHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

bool aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

TEST(GlobalNewDeleteTest, EveryFormUsesTheProcessHeap)
{
    SizeClassHeap& heap = processHeap();
    void* plain = ::operator new(24);
    void* array = ::operator new[](100);
    void* quiet = ::operator new(200, std::nothrow);
    void* quietArray = ::operator new[](300, std::nothrow);
    void* empty = ::operator new(0);
    void* other = ::operator new(0);
    for (void* p : {plain, array, quiet, quietArray, empty, other}) {
        EXPECT_TRUE(heap.owns(p));
        EXPECT_TRUE(aligned(p));
    }
    EXPECT_NE(empty, other);
    EXPECT_EQ(heap.pieceSize(array), 112u);
    ::operator delete(plain, 24);
    ::operator delete[](array, 100);
    ::operator delete(quiet, std::nothrow);
    ::operator delete[](quietArray, std::nothrow);
    ::operator delete(empty);
    ::operator delete(other);

    auto object = std::make_unique<std::pair<long, long>>(1, 2);
    EXPECT_TRUE(heap.owns(object.get()));
    std::vector<char> large(5000);
    EXPECT_FALSE(heap.owns(large.data()));  // beyond the classes: malloc's
    EXPECT_TRUE(aligned(large.data()));
}

// Keeps the compiler from dropping an allocation whose result is unused.
void* volatile sink = nullptr;

int handlerCalls = 0;
void giveUp()
{
    ++handlerCalls;
    std::set_new_handler(nullptr);
}

TEST(GlobalNewDeleteTest, ExhaustionThrowsOrGivesNull)
{
    const std::size_t huge = SIZE_MAX / 2;
    EXPECT_THROW(sink = ::operator new(huge), std::bad_alloc);
    EXPECT_THROW(sink = ::operator new[](huge), std::bad_alloc);
    EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](huge, std::nothrow), nullptr);
    // The new handler is asked before giving up.
    handlerCalls = 0;
    std::set_new_handler(giveUp);
    EXPECT_THROW(sink = ::operator new(huge), std::bad_alloc);
    EXPECT_EQ(handlerCalls, 1);
}

// Threads build strings and maps, hand them to the next thread to destroy, and end; the main thread checks
// every value it receives.
TEST(GlobalNewDeleteTest, ThreadsFreeEachOthersPiecesAndEnd)
{
    using Table = std::map<int, std::string>;
    auto build = [](int seed) {
        auto table = std::make_unique<Table>();
        for (int i = 0; i < 2000; ++i)
            (*table)[i] = std::string(static_cast<std::size_t>((i + seed) % 300), static_cast<char>('a' + i % 26));
        return table;
    };
    auto intact = [](const Table& table, int seed) {
        for (const auto& [i, text] : table)
            if (text != std::string(static_cast<std::size_t>((i + seed) % 300), static_cast<char>('a' + i % 26)))
                return false;
        return table.size() == 2000;
    };
    for (int generation = 0; generation < 3; ++generation) {
        std::vector<std::unique_ptr<Table>> made(8);
        std::vector<std::thread> threads;
        for (int id = 0; id < 8; ++id)
            threads.emplace_back([&, id] { made[static_cast<std::size_t>(id)] = build(id); });
        for (std::thread& thread : threads)
            thread.join();
        threads.clear();
        std::vector<char> ok(8);
        for (int id = 0; id < 8; ++id)
            threads.emplace_back([&, id] {
                std::size_t other = static_cast<std::size_t>((id + 1) % 8);
                ok[static_cast<std::size_t>(id)] = intact(*made[other], static_cast<int>(other));
                made[other].reset();
            });
        for (std::thread& thread : threads)
            thread.join();
        for (int id = 0; id < 8; ++id)
            EXPECT_TRUE(ok[static_cast<std::size_t>(id)]) << generation << " " << id;
    }
    EXPECT_TRUE(intact(*build(3), 3));
}

}  // namespace
