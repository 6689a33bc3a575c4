// A bump-pointer arena in chunks. With chunk size 0 every allocation is a chunk of its own that can be
// freed singly. Pieces are 16-byte aligned. Not thread-safe.
#pragma once

class CumulativeAllocator {
public:
    explicit CumulativeAllocator(int chunkSize);  // a negative size is taken as 0
    ~CumulativeAllocator();                       // same as reset
    CumulativeAllocator(const CumulativeAllocator&) = delete;
    CumulativeAllocator& operator=(const CumulativeAllocator&) = delete;

    void* allocate(int n);
    void free(void* p);  // only in chunk-size-0 mode; null is ignored
    void reset();        // deletes every chunk; the chunk size stays
    int chunkSize() const { return _chunkSize; }

private:
    struct Link {
        Link* previous;
        Link* next;
    };
    char* openChunk(int n);

    int _chunkSize;
    char* _position = nullptr;
    char* _end = nullptr;
    Link _sentinel{nullptr, nullptr};  // its next is the newest chunk
};
