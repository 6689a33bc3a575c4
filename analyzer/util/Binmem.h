// Size-class memory pools: the `Binmem` pool object (pieces of up to 248 bytes carved from large blocks)
// and the process-wide `binmem` pool of plain functions. Neither is thread-safe; neither gives memory back
// to the system except through reset and destroy. Every piece is 16-byte aligned.
#pragma once

#include <cstddef>

// Granularity of the size classes and alignment of every piece: room for two 64-bit pointers.
constexpr int BINMEM_ALIGN = 16;
// Largest class: the 256 bytes a caller may ask of the global pool, rounded to the alignment.
constexpr int BINMEM_MAX_CLASS = 256;

class Binmem {
public:
    // Header in front of every piece: the requested size + header while in use, the free link while free.
    static constexpr int HEADER = 16;
    static constexpr int MAX_REQUEST = 248;  // largest n for allocate
    static constexpr int MAX_CLASS = 272;    // MAX_REQUEST + HEADER rounded up to BINMEM_ALIGN
    static constexpr int TABLE_SIZE = MAX_CLASS + 1;

    explicit Binmem(int blockSize);
    ~Binmem();  // deletes every block
    Binmem(const Binmem&) = delete;
    Binmem& operator=(const Binmem&) = delete;

    // 0 <= n <= 248; a larger request gets a piece of its own (still freed with free).
    void* allocate(int n);
    void free(void* p);  // null is ignored
    void reset();        // deletes every block, empties the bins

    // Class tables shared by every Binmem: entry i is i rounded up / down to a multiple of BINMEM_ALIGN.
    static const int* sizeTable();
    static const int* inverseTable();

private:
    char* carve(int size);
    void openBlock();

    void* _bins[MAX_CLASS / BINMEM_ALIGN + 1];  // free lists, indexed by class / BINMEM_ALIGN
    char* _position = nullptr;
    char* _end = nullptr;
    int _blockSize;
    char* _blocks = nullptr;  // newest first; a block's first word links to the older one
};

// The process-wide pool. binmem_init must run before any other call (the driver calls it at start-up).
void binmem_init();
void* binmem_internal_malloc(unsigned n);  // n a multiple of 16, at most 65520
void* xmalloc(unsigned n);                 // never freed singly
void* make_reusable_node(int n);           // n > 256: a large piece of its own
void* make_reusable_node_fast(int cls);    // cls already rounded (binmem_roundup)
void* make_zeroed_node(int n);
void free_reusable_node(void* p, int n);  // n as given to make_reusable_node
void free_reusable_node_fast(void* p, int cls);
void* binmem_malloc(int n);  // headed piece, freed with binmem_free
void binmem_free(const void* p);
void* binmem_realloc(void* p, int n);
char* binmem_strdup(const char* s);           // freed with free_reusable_node(p, strlen + 1)
char* binmem_strdup_freeable(const char* s);  // freed with binmem_free
int binmem_roundup(int n);                    // size class of n, 0 <= n <= 256
void binmem_reset();                          // frees everything; binmem_init must run again
void binmem_dump_stats(long);
// Pieces carved from blocks since start (never reset).
long binmem_allocated_count();
