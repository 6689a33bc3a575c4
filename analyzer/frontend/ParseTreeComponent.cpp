// The node arena: a size-class pool of 2 MB blocks for node pieces, with the node texts bumped from the
// same blocks, all dropped when the last connected user disconnects.
#include "ParseTreeComponent.h"

#include "ManagedResource.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>

#include <sys/mman.h>

// LeakSanitizer scans the heap, stacks and globals but not mapped memory: a block in use is registered as a
// root region, so that what live nodes point to (a package's dictionaries, say) is not taken for a leak.
#if defined(__SANITIZE_ADDRESS__)
#define BM_ARENA_ROOT_REGIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BM_ARENA_ROOT_REGIONS 1
#endif
#endif
#ifdef BM_ARENA_ROOT_REGIONS
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Node pieces in classes of 8 bytes carved from large blocks, without a header: the delete operator
// hands back the size (nodes are deleted through their virtual destructor), and a freed piece holds the
// link of its class's free list. The free lists and the current block's bump range live in
// nodeArenaState, which the inline operators in the header share; the pool opens and drops blocks.
class NodePool {
public:
    static constexpr int Align = NodeArenaState::Align;
    static constexpr int Header = 16;  // a block's own header
    static constexpr std::size_t MaxRequest = NodeArenaState::MaxClass;
    static constexpr int MaxClass = NodeArenaState::MaxClass;

    // blockSize counts the whole block, its header included.
    explicit NodePool(std::size_t blockSize) : blockBytes_(std::max<std::size_t>(blockSize, 2 * MaxClass)) { }
    ~NodePool()
    {
        reset();
        while (spare_ != nullptr) {
            char* next = *reinterpret_cast<char**>(spare_);
            ::munmap(spare_, blockBytes_);
            spare_ = next;
        }
    }
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    static std::size_t classOf(std::size_t n) { return NodeArenaState::classOf(n); }

    void* allocate(std::size_t n)
    {
        if (n > MaxRequest)
            return ::operator new(n);  // outside the classes: a piece of its own
        std::size_t cls = classOf(n);
        void*& bin = nodeArenaState.bins[cls / Align];
        if (bin != nullptr) {
            void* piece = bin;
            bin = *static_cast<void**>(piece);
            return piece;
        }
        return carve(static_cast<std::ptrdiff_t>(cls));
    }

    // A text of n bytes (8-byte aligned) for the companion pool. Texts are bumped from the same blocks
    // as the nodes, so that they too live in the blocks' large pages; one too large to leave a block
    // well used gets a piece of its own. Either way it is given back by the next reset only.
    void* allocateText(std::size_t n)
    {
        std::size_t size = roundUp(n == 0 ? 1 : n);
        if (size > MaxBlockText) {
            char* piece = new char[size + Header];
            *reinterpret_cast<char**>(piece) = largeTexts_;
            largeTexts_ = piece;
            return piece + Header;
        }
        return carve(static_cast<std::ptrdiff_t>(size));
    }

    // Deletes every block and every large text, and empties the lists.
    void reset()
    {
        while (largeTexts_ != nullptr) {
            char* older = *reinterpret_cast<char**>(largeTexts_);
            delete[] largeTexts_;
            largeTexts_ = older;
        }
        while (blocks_ != nullptr) {
            char* older = *reinterpret_cast<char**>(blocks_);
            releaseBlock(blocks_);
            blocks_ = older;
        }
        std::fill(std::begin(nodeArenaState.bins), std::end(nodeArenaState.bins), nullptr);
        nodeArenaState.position = nodeArenaState.end = nullptr;
    }

private:
    static std::size_t roundUp(std::size_t n) { return (n + Align - 1) & ~static_cast<std::size_t>(Align - 1); }

    // The common case, a bump of the current block, is inlined; opening a new block is not.
    [[gnu::always_inline]] char* carve(std::ptrdiff_t size)
    {
        NodeArenaState& state = nodeArenaState;
        if (state.position == nullptr || state.end - state.position <= size)
            openBlock();
        char* piece = state.position;
        state.position += size;
        return piece;
    }

    [[gnu::noinline]] void openBlock()
    {
        NodeArenaState& state = nodeArenaState;
        // The rest of the old block (if any) becomes a free piece of its rounded-down class.
        if (state.position != nullptr && state.position < state.end) {
            std::ptrdiff_t rest = std::min<std::ptrdiff_t>(state.end - state.position, MaxClass);
            std::ptrdiff_t cls = rest / Align * Align;
            if (cls >= Align) {
                *reinterpret_cast<void**>(state.position) = state.bins[cls / Align];
                state.bins[cls / Align] = state.position;
            }
        }
        char* block = newBlock();
        *reinterpret_cast<char**>(block) = blocks_;
        blocks_ = block;
        state.position = block + Header;
        state.end = block + blockBytes_;
    }

    // A block's header: the link to the older block, then how the block was obtained.
    struct BlockHeader {
        char* older;
        int64_t mapped;  // 1: mapped at a block-size boundary; 0: from operator new[]
    };
    static_assert(sizeof(BlockHeader) == Header);

    // A block aligned on its own size and marked for huge pages (one page fault per block where the
    // system grants them); from operator new[] when the mapping fails.
    char* newBlock()
    {
        if (spare_ != nullptr) {
            char* block = spare_;
            spare_ = *reinterpret_cast<char**>(block);
            --spareCount_;
            watchMapped(block, true);
            return block;
        }
        std::size_t span = blockBytes_ * 2;
        void* mapping = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping != MAP_FAILED) {
            auto start = reinterpret_cast<std::uintptr_t>(mapping);
            std::uintptr_t aligned = (start + blockBytes_ - 1) / blockBytes_ * blockBytes_;
            if (aligned > start)
                ::munmap(mapping, aligned - start);
            if (aligned + blockBytes_ < start + span)
                ::munmap(reinterpret_cast<void*>(aligned + blockBytes_), start + span - aligned - blockBytes_);
            char* block = reinterpret_cast<char*>(aligned);
#ifdef MADV_HUGEPAGE
            ::madvise(block, blockBytes_, MADV_HUGEPAGE);
#endif
            reinterpret_cast<BlockHeader*>(block)->mapped = 1;
            watchMapped(block, true);
            return block;
        }
        char* block = new char[blockBytes_];
        reinterpret_cast<BlockHeader*>(block)->mapped = 0;
        return block;
    }

    // A few mapped blocks are kept for the next trees (a later engine in the same process, as tests and
    // benchmarks make them) rather than mapped and cleared again.
    void releaseBlock(char* block)
    {
        if (reinterpret_cast<BlockHeader*>(block)->mapped == 0) {
            delete[] block;
            return;
        }
        watchMapped(block, false);
        if (spareCount_ < MaxSpareBlocks) {
            *reinterpret_cast<char**>(block) = spare_;
            spare_ = block;
            ++spareCount_;
        } else {
            ::munmap(block, blockBytes_);
        }
    }

    // Registers a mapped block in use with LeakSanitizer, or withdraws it; nothing without the sanitizer.
    void watchMapped(char* block, bool inUse)
    {
#ifdef BM_ARENA_ROOT_REGIONS
        if (inUse)
            __lsan_register_root_region(block, blockBytes_);
        else
            __lsan_unregister_root_region(block, blockBytes_);
#else
        (void)block;
        (void)inUse;
#endif
    }

    static constexpr int MaxSpareBlocks = 16;
    // Texts above this size are pieces of their own: at most this much of a block is left unused when a
    // text does not fit in the rest of it.
    static constexpr std::size_t MaxBlockText = 4096;
    char* largeTexts_ = nullptr;  // newest first, linked through their first word
    char* spare_ = nullptr;       // kept mapped blocks, linked through their first word
    int spareCount_ = 0;

    std::size_t blockBytes_;
    char* blocks_ = nullptr;  // newest first; a block's first word links to the older one
};

class NodeAllocator : public ManagedResource {
public:
    NodeAllocator() : pool_(ParseTreeComponent::BlockSize) { }
    ~NodeAllocator() override { }

    void* allocate(std::size_t size)
    {
        ++nodeArenaState.pieces;
        nodeArenaState.bytes += NodePool::classOf(size);
        return pool_.allocate(size);
    }
    void* allocateText(std::size_t bytes)
    {
        ++texts_count_;
        nodeArenaState.bytes += roundUp(bytes);
        return pool_.allocateText(bytes);
    }
    // A text given back singly is only counted: its bytes return with the release.
    void freeText(void* p)
    {
        if (p != nullptr)
            --texts_count_;
    }
    // Every node piece and every node text is gone; both pools stay usable.
    void _release() override
    {
        pool_.reset();
        ++nodeArenaState.releases;
        nodeArenaState.pieces = 0;
        texts_count_ = 0;
        nodeArenaState.bytes = 0;
    }
    std::size_t pieces() const { return nodeArenaState.pieces; }
    std::size_t texts() const { return texts_count_; }
    std::size_t bytes() const { return nodeArenaState.bytes; }

private:
    NodePool pool_;
    std::size_t texts_count_ = 0;

    static std::size_t roundUp(std::size_t n) { return NodeArenaState::classOf(n); }
};

// Built on first use and never destroyed, so that nodes deleted during static destruction stay safe.
[[gnu::noinline]] NodeAllocator* newNodeAllocator() { return new NodeAllocator(); }

// Inlined into every allocation: after the first, only the check that the allocator is built.
[[gnu::always_inline]] inline NodeAllocator& nodeAllocator()
{
    static NodeAllocator* allocator = newNodeAllocator();
    return *allocator;
}

}  // namespace

void* ParseTreeComponent::allocateSlow(std::size_t size) { return nodeAllocator().allocate(size); }

void ParseTreeComponent::releaseSlow(void* p) noexcept { ::operator delete(p); }

void ParseTreeComponent::connect() { ++nodeAllocator().users; }

void ParseTreeComponent::disconnect()
{
    NodeAllocator& allocator = nodeAllocator();
    if (--allocator.users == 0)
        allocator._release();
}

int ParseTreeComponent::getUserCount() { return nodeAllocator().users; }

void* ParseTreeComponent::allocateText(std::size_t bytes) { return nodeAllocator().allocateText(bytes); }

void ParseTreeComponent::freeText(void* p) noexcept { nodeAllocator().freeText(p); }

std::size_t ParseTreeComponent::getPieceCount() { return nodeAllocator().pieces(); }

std::size_t ParseTreeComponent::getTextCount() { return nodeAllocator().texts(); }
std::size_t ParseTreeComponent::getByteCount() { return nodeAllocator().bytes(); }
