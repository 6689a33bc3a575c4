// Bump-pointer arena in chunks; each chunk carries two links (previous, next) in front of its memory.
#include "CumulativeAllocator.h"

#include <algorithm>
#include <cstddef>

namespace {
// Hands out pieces by moving a position through the newest chunk, and opens another chunk when the
// rest is too small. Chunks hang in a doubly linked list behind a sentinel, so reset can delete
// them together and free can unlink one when the chunk size is 0.
constexpr int kAlign = 16;
constexpr int kChunkHeader = 16;
int roundUp(int n) { return (n + kAlign - 1) / kAlign * kAlign; }
}  // namespace

CumulativeAllocator::CumulativeAllocator(int chunkSize) : _chunkSize(std::max(chunkSize, 0)) { }

CumulativeAllocator::~CumulativeAllocator() { reset(); }

char* CumulativeAllocator::openChunk(int n)
{
    static_assert(sizeof(Link) == kChunkHeader);
    char* memory = new char[static_cast<size_t>(n) + kChunkHeader];
    Link* chunk = reinterpret_cast<Link*>(memory);
    chunk->previous = &_sentinel;
    chunk->next = _sentinel.next;
    if (chunk->next)
        chunk->next->previous = chunk;
    _sentinel.next = chunk;
    return memory + kChunkHeader;
}

void* CumulativeAllocator::allocate(int n)
{
    // Requests are rounded so that every piece stays 16-byte aligned.
    n = roundUp(std::max(n, 0));
    // With no open chunk both pointers are null, so a zero request returns null and other sizes go
    // on to open one.
    if (_position ? _end - _position >= n : n == 0) {
        char* piece = _position;
        _position += n;
        return piece;
    }
    if (_chunkSize <= 0)
        return openChunk(n);
    // The larger size is kept for later chunks: with 256, a request for 1000 rounds to 1008 and
    // raises it to 1008.
    if (n > _chunkSize)
        _chunkSize = n;
    char* start = openChunk(_chunkSize);
    _end = start + _chunkSize;
    _position = start + n;
    return start;
}

void CumulativeAllocator::free(void* p)
{
    if (_chunkSize != 0 || !p)
        return;
    Link* chunk = reinterpret_cast<Link*>(static_cast<char*>(p) - kChunkHeader);
    // The newest chunk's previous is the sentinel, so this also moves the list head without a
    // special case.
    chunk->previous->next = chunk->next;
    if (chunk->next)
        chunk->next->previous = chunk->previous;
    delete[] reinterpret_cast<char*>(chunk);
}

void CumulativeAllocator::reset()
{
    Link* chunk = _sentinel.next;
    _sentinel.next = nullptr;
    while (chunk) {
        Link* older = chunk->next;
        delete[] reinterpret_cast<char*>(chunk);
        chunk = older;
    }
    _position = _end = nullptr;
}
