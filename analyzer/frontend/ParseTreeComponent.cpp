// The node arena: one Binmem pool of 64 KB blocks for node pieces and a companion pool of 16 KB chunks
// for node texts, both dropped when the last connected user disconnects.
#include "ParseTreeComponent.h"

#include "Binmem.h"
#include "CumulativeAllocator.h"
#include "ManagedResource.h"

namespace {

class NodeAllocator : public ManagedResource {
public:
    NodeAllocator()
        : pool_(static_cast<int>(ParseTreeComponent::BlockSize)), texts_(static_cast<int>(TextChunkSize)) {}
    ~NodeAllocator() override {}

    void* allocate(std::size_t size) {
        ++pieces_;
        bytes_ += roundUp(size) + 16;  // Binmem's piece header
        return pool_.allocate(static_cast<int>(size));
    }
    void free(void* p) { pool_.free(p); }
    void* allocateText(std::size_t bytes) {
        ++texts_count_;
        bytes_ += roundUp(bytes);
        return texts_.allocate(static_cast<int>(bytes));
    }
    void freeText(void* p) {
        if (p != nullptr) {
            --texts_count_;
            texts_.free(p);
        }
    }
    // Every node piece and every node text is gone; both pools stay usable.
    void _release() override {
        pool_.reset();
        texts_.reset();
        pieces_ = 0;
        texts_count_ = 0;
        bytes_ = 0;
    }
    std::size_t pieces() const { return pieces_; }
    std::size_t texts() const { return texts_count_; }
    std::size_t bytes() const { return bytes_; }

private:
    Binmem pool_;
    CumulativeAllocator texts_;
    std::size_t pieces_ = 0;
    std::size_t texts_count_ = 0;
    std::size_t bytes_ = 0;

    // Texts are carved from shared chunks: a text freed singly stays until the release.
    static constexpr std::size_t TextChunkSize = 16384;
    static std::size_t roundUp(std::size_t n) { return (n + 15) & ~static_cast<std::size_t>(15); }
};

// Built on first use and never destroyed, so that nodes deleted during static destruction stay safe.
NodeAllocator& nodeAllocator() {
    static NodeAllocator* allocator = new NodeAllocator();
    return *allocator;
}

}  // namespace

void* ParseTreeComponent::operator new(std::size_t size) { return nodeAllocator().allocate(size); }

void ParseTreeComponent::operator delete(void* p) noexcept {
    if (p != nullptr)
        nodeAllocator().free(p);
}

void ParseTreeComponent::connect() { ++nodeAllocator().users; }

void ParseTreeComponent::disconnect() {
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
