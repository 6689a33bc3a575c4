// Node memory: every syntax-tree node is allocated from one process-wide node arena through the
// allocation operators of ParseTreeComponent; node texts come from a companion pool. Both are
// released as a whole when the last connected user (a parse engine) disconnects.
#pragma once

#include <cstddef>

// The part of the node arena that the inline allocation path reads and writes: a free list per 8-byte
// class and the bump range of the current block. It stays zero until the arena opens its first block, so
// the first allocation takes the out-of-line path, which builds the arena. The tree builder allocates a
// node for nearly every reduction, which is why the common case is a list pop or a bump at the call site.
struct NodeArenaState {
    // No node needs more than pointer alignment: 8-byte classes round a node up by 4 bytes on average
    // rather than 8, some 3 bytes per source line.
    static constexpr std::size_t Align = 8;
    static constexpr std::size_t MaxClass = 256;  // larger pieces are allocated singly

    // The class (rounded size) of a piece of n bytes.
    static constexpr std::size_t classOf(std::size_t n) { return n == 0 ? Align : (n + Align - 1) & ~(Align - 1); }

    void* bins[MaxClass / Align + 1];
    char* position;
    char* end;
    std::size_t pieces;  // node pieces handed out since the last release
    std::size_t bytes;   // bytes handed out for pieces and texts since the last release, by class
    unsigned releases;   // releases so far: a memo of nodes is valid only while this stays the same
};
inline constinit NodeArenaState nodeArenaState{};

class ParseTreeComponent {
public:
    // Largest node class the arena is meant for (its size classes reach 256 bytes; larger pieces are
    // allocated singly).
    static constexpr std::size_t MaxPieceSize = 248;
    // Bytes per arena block: one 2 MB huge page where the system grants them on request, so that
    // building the trees of a large run takes a few page faults rather than one per 4 KB.
    static constexpr std::size_t BlockSize = 2 * 1024 * 1024;

    static void* operator new(std::size_t size)
    {
        std::size_t cls = NodeArenaState::classOf(size);
        NodeArenaState& arena = nodeArenaState;
        if (cls > NodeArenaState::MaxClass)
            return allocateSlow(size);
        void*& bin = arena.bins[cls / NodeArenaState::Align];
        void* piece = bin;
        if (piece != nullptr) {
            bin = *static_cast<void**>(piece);
        } else if (arena.end - arena.position > static_cast<std::ptrdiff_t>(cls)) {
            piece = arena.position;
            arena.position += cls;
        } else {
            return allocateSlow(size);
        }
        ++arena.pieces;
        arena.bytes += cls;
        return piece;
    }
    // Sized: pieces carry no header, and the size of a node deleted through its virtual destructor is
    // that of its own class. A freed piece holds the link of its class's free list.
    static void operator delete(void* p, std::size_t size) noexcept
    {
        std::size_t cls = NodeArenaState::classOf(size);
        if (p == nullptr)
            return;
        if (cls > NodeArenaState::MaxClass) {
            releaseSlow(p);
            return;
        }
        void*& bin = nodeArenaState.bins[cls / NodeArenaState::Align];
        *static_cast<void**>(p) = bin;
        bin = p;
    }

    // User count of the arena: connect adds a user; the disconnect that brings the count from 1 to 0
    // drops every node piece and every node text. A disconnect without a matching connect drives the
    // count below 0 and releases nothing.
    static void connect();
    static void disconnect();
    static int getUserCount();
    // Changes with every release of the arena, so that a memo of nodes knows it is stale.
    static unsigned generation() { return nodeArenaState.releases; }

    // Companion pool for texts owned by nodes (literal texts), carved from the node blocks: a text given back
    // singly is counted as freed, its bytes return with the release.
    static void* allocateText(std::size_t bytes);
    static void freeText(void* p) noexcept;

    // Statistics for tests and benchmarks.
    static std::size_t getPieceCount();  // node pieces handed out since the last release
    static std::size_t getTextCount();   // node texts currently held
    // Bytes the arena handed out for node pieces and texts since the last release, each rounded to its
    // size class: the memory that the trees hold.
    static std::size_t getByteCount();

protected:
    constexpr ParseTreeComponent() = default;

private:
    // Builds the arena on first use, opens blocks, and serves pieces above the largest class.
    [[gnu::noinline]] static void* allocateSlow(std::size_t size);
    [[gnu::noinline]] static void releaseSlow(void* p) noexcept;
};

// Compile-time check that a node class fits the arena's largest size class.
#define BM_ASSERT_NODE_SIZE(Class)                                                                                     \
    static_assert(sizeof(Class) <= ParseTreeComponent::MaxPieceSize, #Class " does not fit the node arena");           \
    static_assert(alignof(Class) <= NodeArenaState::Align, #Class " needs more than the node arena's alignment")
