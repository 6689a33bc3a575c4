// Node memory: every syntax-tree node is allocated from one process-wide node arena through the
// allocation operators of ParseTreeComponent; node texts come from a companion pool. Both are
// released as a whole when the last connected user (a parse engine) disconnects.
#pragma once

#include <cstddef>

class ParseTreeComponent {
public:
    // Largest node class the arena is meant for (its size classes reach 256 bytes; larger pieces are
    // allocated singly).
    static constexpr std::size_t MaxPieceSize = 248;
    // Bytes per arena block: one 2 MB huge page where the system grants them on request, so that
    // building the trees of a large run takes a few page faults rather than one per 4 KB.
    static constexpr std::size_t BlockSize = 2 * 1024 * 1024;

    static void* operator new(std::size_t size);
    // Sized: pieces carry no header, and the size of a node deleted through its virtual destructor is
    // that of its own class.
    static void operator delete(void* p, std::size_t size) noexcept;

    // User count of the arena: connect adds a user; the disconnect that brings the count from 1 to 0
    // drops every node piece and every node text. A disconnect without a matching connect drives the
    // count below 0 and releases nothing.
    static void connect();
    static void disconnect();
    static int getUserCount();

    // Companion pool for texts owned by nodes (literal texts), carved from the node blocks: a text given back
    // singly is counted as freed, its bytes return with the release.
    static void* allocateText(std::size_t bytes);
    static void freeText(void* p) noexcept;

    // Statistics for tests and benchmarks.
    static std::size_t getPieceCount();   // node pieces handed out since the last release
    static std::size_t getTextCount();    // node texts currently held
    // Bytes the arena handed out for node pieces and texts since the last release, each rounded to its
    // size class: the memory that the trees hold.
    static std::size_t getByteCount();

protected:
    constexpr ParseTreeComponent() = default;
};

// Compile-time check that a node class fits the arena's largest size class.
#define BM_ASSERT_NODE_SIZE(Class) \
    static_assert(sizeof(Class) <= ParseTreeComponent::MaxPieceSize, #Class " does not fit the node arena")
