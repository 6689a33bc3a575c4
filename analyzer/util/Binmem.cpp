// Size-class pools: the Binmem pool object and the process-wide binmem functions. Pieces are 16-byte
// aligned (two 64-bit words of header or links); freed pieces go on last-in-first-out lists per class.
#include "Binmem.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "Fatal.h"
#include "Firewall.h"

namespace {

// Hands out small pieces of memory cut from large blocks and recycles freed ones by size class, in
// two independent pools. A request is rounded up to a multiple of 16, and that class divided by 16
// picks a free list; if the list is empty, the piece is cut off the current block. Before a new
// block is opened, the leftover of the old one goes on a free list too. Binmem keeps its state per
// object and a size in front of each piece. The global functions share static state, and there
// free_reusable_node relies on its caller for the size, while binmem_malloc's pieces carry theirs.
int roundUp(int n) { return (n + BINMEM_ALIGN - 1) / BINMEM_ALIGN * BINMEM_ALIGN; }
int roundDown(int n) { return n / BINMEM_ALIGN * BINMEM_ALIGN; }

// The Binmem class tables, built on first use.
struct BinmemTables {
    int size[Binmem::TABLE_SIZE];
    int inverse[Binmem::TABLE_SIZE];
    BinmemTables()
    {
        for (int i = 0; i < Binmem::TABLE_SIZE; i++) {
            size[i] = roundUp(i);
            inverse[i] = roundDown(i);
        }
    }
};

const BinmemTables& binmemTables()
{
    static const BinmemTables tables;
    return tables;
}

// Header of a Binmem piece; its first word holds the requested size + HEADER while in use.
struct PieceHeader {
    // The link overlays the size, so free must read total before it writes next, and allocate must
    // store total afresh after it has taken next.
    union {
        int64_t total;
        void* next;
    };
    int64_t padding;
};
static_assert(sizeof(PieceHeader) == Binmem::HEADER);

}  // namespace

const int* Binmem::sizeTable() { return binmemTables().size; }
const int* Binmem::inverseTable() { return binmemTables().inverse; }

// With at least 272 bytes a fresh block has room for the largest class, so carve need not check
// again after openBlock.
Binmem::Binmem(int blockSize) : _blockSize(std::max(blockSize, MAX_CLASS))
{
    binmemTables();
    std::fill(std::begin(_bins), std::end(_bins), nullptr);
}

Binmem::~Binmem() { reset(); }

// Invalidates the pieces cut from blocks. A piece above MAX_REQUEST is not on the block list, so
// it still has to go through free.
void Binmem::reset()
{
    while (_blocks) {
        // The link lies inside the block itself, so it is read before the delete.
        char* older = *reinterpret_cast<char**>(_blocks);
        delete[] _blocks;
        _blocks = older;
    }
    // The free lists point into the deleted blocks and must go with them; the null position makes
    // the next carve open a block.
    std::fill(std::begin(_bins), std::end(_bins), nullptr);
    _position = _end = nullptr;
}

void Binmem::openBlock()
{
    // The extra HEADER bytes hold the link to the older block and leave the full _blockSize for
    // pieces.
    char* block = new char[static_cast<size_t>(_blockSize) + HEADER];
    *reinterpret_cast<char**>(block) = _blocks;
    _blocks = block;
    _position = block + HEADER;
    _end = _position + _blockSize;
}

char* Binmem::carve(int size)
{
    // An exact fit counts as full: with 64 bytes left and a size of 64, the rest goes to bin 4 and
    // the piece comes from a new block.
    if (!_position || _end - _position <= size) {
        // The rest of the old block (if any) becomes a free piece of its rounded-down class.
        if (_position && _position < _end) {
            int rest = static_cast<int>(std::min<ptrdiff_t>(_end - _position, MAX_CLASS));
            // Rounding down keeps the piece within the block: 40 bytes left become a piece of
            // class 32. Less than 16 gives class 0 and is dropped.
            int cls = inverseTable()[rest];
            if (cls >= BINMEM_ALIGN) {
                *reinterpret_cast<void**>(_position) = _bins[cls / BINMEM_ALIGN];
                _bins[cls / BINMEM_ALIGN] = _position;
            }
        }
        openBlock();
    }
    char* piece = _position;
    _position += size;
    return piece;
}

void* Binmem::allocate(int n)
{
    if (n < 0)
        n = 0;
    int total = n + HEADER;
    PieceHeader* header;
    if (n > MAX_REQUEST) {
        // Outside the classes: a piece of its own, recognised by its size when freed.
        header = static_cast<PieceHeader*>(::operator new(static_cast<size_t>(total)));
    } else {
        // The header counts towards the class: n = 40 gives total 56, class 64 and bin 4.
        int cls = sizeTable()[total];
        void*& bin = _bins[cls / BINMEM_ALIGN];
        if (bin) {
            header = static_cast<PieceHeader*>(bin);
            bin = header->next;
        } else {
            header = reinterpret_cast<PieceHeader*>(carve(cls));
        }
    }
    header->total = total;
    return header + 1;
}

void Binmem::free(void* p)
{
    if (!p)
        return;
    PieceHeader* header = static_cast<PieceHeader*>(p) - 1;
    int64_t total = header->total;
    // The same limit as in allocate, with the header added (264), so a piece goes back the way it
    // came.
    if (total > MAX_REQUEST + HEADER) {
        ::operator delete(header);
        return;
    }
    int cls = sizeTable()[total];
    void*& bin = _bins[cls / BINMEM_ALIGN];
    header->next = bin;
    bin = header;
}

// ---- the process-wide pool ----

namespace {

constexpr int kBlockBytes = 65536;
constexpr int kLinkBytes = 16;     // the chain links in front of blocks and large pieces
constexpr int kMallocHeader = 16;  // binmem_malloc's size header
// Classes 16 to 256 use slots 1 to 16; slot 0 stays empty.
constexpr int kBinCount = BINMEM_MAX_CLASS / BINMEM_ALIGN + 1;

// An element of the chain of 64-KB blocks and large pieces.
struct ChainLink {
    ChainLink* previous;
    ChainLink* next;
};
static_assert(sizeof(ChainLink) == kLinkBytes);

// Plain data, zero before any constructor runs: no start-up order to worry about.
int binmem_size_table[BINMEM_MAX_CLASS + 1];
int binmem_size_inverse[BINMEM_MAX_CLASS + 1];
void* binmem_bins[kBinCount];
char* MemoryBlock = nullptr;
char* MemoryEnd = nullptr;
bool binmem_init_flag = false;
long binmem_allocated = 0;
// Being an element itself, the head gives the first real element a predecessor, so unlinkElement
// needs no special case for it.
ChainLink fatChainHead = {nullptr, nullptr};  // its next is the newest element

void ensureInit()
{
    if (!binmem_init_flag)
        binmem_init();
}

void linkElement(ChainLink* link)
{
    link->previous = &fatChainHead;
    link->next = fatChainHead.next;
    if (link->next)
        link->next->previous = link;
    fatChainHead.next = link;
}

void unlinkElement(ChainLink* link)
{
    link->previous->next = link->next;
    if (link->next)
        link->next->previous = link->previous;
}

// Blocks as well as large pieces are made here, which is how binmem_reset reaches them all through
// the chain. The caller gets the address just behind the link.
void* largePiece(size_t n, const char* failure)
{
    auto* link = static_cast<ChainLink*>(std::malloc(n + kLinkBytes));
    if (!link)
        _ex_fatalf("%s", failure);
    linkElement(link);
    return link + 1;
}

int headerOf(const void* p) { return *reinterpret_cast<const int*>(static_cast<const char*>(p) - kMallocHeader); }

}  // namespace

void binmem_init()
{
    for (int i = 0; i <= BINMEM_MAX_CLASS; i++) {
        binmem_size_table[i] = roundUp(i);
        binmem_size_inverse[i] = roundDown(i);
    }
    binmem_init_flag = true;
}

void* binmem_internal_malloc(unsigned n)
{
    (Firewall::assert)(binmem_init_flag, __FILE__, __LINE__, "binmem_internal_malloc");
    n = static_cast<unsigned>(roundUp(static_cast<int>(std::min(n, 1u << 30))));
    if (n > kBlockBytes - kLinkBytes)
        return largePiece(n, "Unable to allocate extra memory");
    // A request of 65520 finds even an untouched block too small by this test, but then takes the
    // new one whole.
    if (!MemoryBlock || MemoryEnd - MemoryBlock <= static_cast<ptrdiff_t>(n)) {
        if (MemoryBlock && MemoryBlock < MemoryEnd) {
            // At most 256 bytes of the rest are kept, since no bin holds a larger class.
            int rest = static_cast<int>(std::min<ptrdiff_t>(MemoryEnd - MemoryBlock, BINMEM_MAX_CLASS));
            int cls = binmem_size_inverse[rest];
            if (cls >= BINMEM_ALIGN) {
                *reinterpret_cast<void**>(MemoryBlock) = binmem_bins[cls / BINMEM_ALIGN];
                binmem_bins[cls / BINMEM_ALIGN] = MemoryBlock;
            }
        }
        auto* block = static_cast<char*>(largePiece(kBlockBytes - kLinkBytes, "Unable to allocate extra memory"));
        MemoryBlock = block;
        MemoryEnd = block + (kBlockBytes - kLinkBytes);
    }
    char* piece = MemoryBlock;
    MemoryBlock += n;
    (Firewall::assert)(reinterpret_cast<uintptr_t>(MemoryBlock) % BINMEM_ALIGN == 0, __FILE__, __LINE__,
                       "binmem_internal_malloc");
    return piece;
}

void* xmalloc(unsigned n)
{
    ensureInit();
    return binmem_internal_malloc(n);
}

// A cls up to 256 must be a multiple of 16: 20 would look in bin 1, whose pieces have only 16
// bytes.
void* make_reusable_node_fast(int cls)
{
    ensureInit();
    if (cls <= 0)
        cls = BINMEM_ALIGN;
    if (cls > BINMEM_MAX_CLASS)
        return largePiece(static_cast<size_t>(cls), "Unable to allocate memory.");
    void*& bin = binmem_bins[cls / BINMEM_ALIGN];
    if (bin) {
        void* piece = bin;
        bin = *static_cast<void**>(piece);
        return piece;
    }
    // Counts pieces newly cut for a class; recycled pieces, large ones and those of xmalloc are
    // left out.
    binmem_allocated++;
    return binmem_internal_malloc(static_cast<unsigned>(cls));
}

void* make_reusable_node(int n)
{
    ensureInit();
    if (n > BINMEM_MAX_CLASS)
        return largePiece(static_cast<size_t>(n), "Unable to allocate memory.");
    return make_reusable_node_fast(binmem_size_table[std::max(n, 1)]);
}

void* make_zeroed_node(int n)
{
    void* p = make_reusable_node(n);
    // A recycled piece still holds its old link and content. Only the bytes asked for are cleared:
    // 100 of the 112 in the class for n = 100.
    std::memset(p, 0, static_cast<size_t>(std::max(n, 1)));
    return p;
}

// The size alone tells a large piece from a pooled one, so it must lie in the class the piece was
// made with; a wrong one would take ordinary bytes for a chain link or put the piece in a bin of
// another size.
void free_reusable_node_fast(void* p, int cls)
{
    if (!p)
        return;
    if (cls <= 0)
        cls = BINMEM_ALIGN;
    if (cls > BINMEM_MAX_CLASS) {
        auto* link = static_cast<ChainLink*>(p) - 1;
        unlinkElement(link);
        std::free(link);
        return;
    }
    void*& bin = binmem_bins[cls / BINMEM_ALIGN];
    *static_cast<void**>(p) = bin;
    bin = p;
}

void free_reusable_node(void* p, int n)
{
    if (n > BINMEM_MAX_CLASS)
        free_reusable_node_fast(p, n);
    else
        free_reusable_node_fast(p, binmem_size_table[std::max(n, 1)]);
}

void* binmem_malloc(int n)
{
    // The stored total includes the header, so 240 is the largest n that still fits a class; 241
    // gives 257 and a large piece.
    int total = std::max(n, 0) + kMallocHeader;
    char* piece = static_cast<char*>(make_reusable_node(total));
    *reinterpret_cast<int*>(piece) = total;
    return piece + kMallocHeader;
}

void binmem_free(const void* p)
{
    if (!p)
        return;
    char* piece = const_cast<char*>(static_cast<const char*>(p)) - kMallocHeader;
    free_reusable_node(piece, *reinterpret_cast<int*>(piece));
}

void* binmem_realloc(void* p, int n)
{
    if (!p)
        return binmem_malloc(n);
    int oldTotal = headerOf(p);
    int newTotal = std::max(n, 0) + kMallocHeader;
    char* piece = static_cast<char*>(p) - kMallocHeader;
    // Both sizes are large: std::realloc resizes the element, chain links included, and may move
    // it.
    if (oldTotal > BINMEM_MAX_CLASS && newTotal > BINMEM_MAX_CLASS) {
        auto* link = reinterpret_cast<ChainLink*>(piece) - 1;
        auto* moved = static_cast<ChainLink*>(std::realloc(link, static_cast<size_t>(newTotal) + kLinkBytes));
        if (!moved)
            _ex_fatalf("Unable to allocate memory.");
        // Keep its place on the chain: the neighbours point at the new address.
        moved->previous->next = moved;
        if (moved->next)
            moved->next->previous = moved;
        piece = reinterpret_cast<char*>(moved + 1);
        *reinterpret_cast<int*>(piece) = newTotal;
        return piece + kMallocHeader;
    }
    // Within one class the piece stays put and only its size changes: 10 to 14 bytes is total 26
    // to 30, both class 32.
    if (oldTotal <= BINMEM_MAX_CLASS && newTotal <= BINMEM_MAX_CLASS &&
        binmem_size_table[oldTotal] == binmem_size_table[newTotal]) {
        *reinterpret_cast<int*>(piece) = newTotal;
        return p;
    }
    void* q = binmem_malloc(n);
    // Copies the smaller payload without the header, which binmem_malloc has already written for
    // q.
    std::memcpy(q, p, static_cast<size_t>(std::min(oldTotal, newTotal) - kMallocHeader));
    binmem_free(p);
    return q;
}

// The piece has no header, so the caller must be able to give the length again when freeing it.
char* binmem_strdup(const char* s)
{
    size_t n = std::strlen(s) + 1;
    char* copy = static_cast<char*>(make_reusable_node(static_cast<int>(n)));
    std::memcpy(copy, s, n);
    return copy;
}

char* binmem_strdup_freeable(const char* s)
{
    size_t n = std::strlen(s) + 1;
    char* copy = static_cast<char*>(binmem_malloc(static_cast<int>(n)));
    std::memcpy(copy, s, n);
    return copy;
}

// Zero stays 0 here; make_reusable_node_fast turns that into class 16.
int binmem_roundup(int n)
{
    ensureInit();
    if (n < 0)
        n = 0;
    return n > BINMEM_MAX_CLASS ? roundUp(n) : binmem_size_table[n];
}

// Invalidates every piece of the global pool, large ones included. The count of carved pieces is
// kept.
void binmem_reset()
{
    binmem_init_flag = false;
    ChainLink* link = fatChainHead.next;
    while (link) {
        ChainLink* next = link->next;
        std::free(link);
        link = next;
    }
    fatChainHead.next = nullptr;
    // The bins and the current block point into freed memory now; left as they are, the next
    // request would hand it out.
    std::fill(std::begin(binmem_bins), std::end(binmem_bins), nullptr);
    MemoryBlock = MemoryEnd = nullptr;
}

void binmem_dump_stats(long) { }

long binmem_allocated_count() { return binmem_allocated; }
