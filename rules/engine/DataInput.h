// Buffered reader of a rule file's primitive fields in the big-endian encodings of Java's data streams,
// carrying the failure state that every rule reader shares: a reader that rejects a field sets the error
// text and the failed flag and reading goes on; the loader drops the rule once the record is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class DataInput {
public:
    static constexpr int bufferSize = 2048;
    // Deepest nesting of components or of expression values a rule file may hold.
    static constexpr int maxNesting = 200;
    // Largest element count accepted from a source whose size is unknown.
    static constexpr size_t unknownSizeCountLimit = 1 << 16;

    DataInput();
    ~DataInput();  // closes the file, so that no path out of a reader (an exception too) leaks it
    DataInput(const DataInput&) = delete;
    DataInput& operator=(const DataInput&) = delete;

    // Opens path read-only and loads the first block; false (fd -1) when the file cannot be opened.
    bool open(const char* path);
    // Reads from bytes in memory instead of a file; the caller keeps them alive while reading.
    void openMemory(const unsigned char* data, size_t size);
    void close();

    // Delivers the next n bytes; past the end of the data every byte reads as 0.
    void read(unsigned char* dst, unsigned n);
    bool loadBuffer();

    int readUnsignedByte();
    bool readBoolean();
    int readUnsignedShort();
    int32_t readInt();
    int readVersion();  // 1 byte, or 0 and then 3 bytes (unsigned 24-bit)
    double readDouble();
    // A text of modified UTF-8 held one byte per character (the low 8 bits). Decoding stops at a lead byte
    // of 0x80-0xBF or 0xF0-0xFF and leaves the rest of the field for the next read; a NUL ends the text.
    std::string readUTF();
    std::string readLowerUTF();  // the same, A-Z lowered

    // Records a rejection: the text replaces the previous one and the stream counts as failed.
    void reject(const char* text);
    void reject(const std::string& text) { reject(text.c_str()); }
    bool hasFailed() const { return failed; }
    // Whether a read asked for bytes beyond the end of the data (they were delivered as zeros).
    bool ranPastEnd() const { return pastEnd; }
    const std::string& getErrorText() const { return errorText; }
    int getFd() const { return fd; }

    // Bytes of the source not yet delivered (SIZE_MAX when the source's size is unknown).
    size_t remaining() const;
    // Whether count elements of at least minBytes each can still be in the data; counts of 0 or less fit.
    bool countFits(int32_t count, size_t minBytes) const;

    // Nesting depth of the record being read; enterNesting is false (and rejects with text) past maxNesting.
    bool enterNesting(const char* text);
    void leaveNesting() { depth--; }

private:
    int fd = -1;
    bool failed = false;
    unsigned char buffer[bufferSize];
    unsigned char* cursor;
    int length = 0;
    std::string errorText;

    const unsigned char* memory = nullptr;  // the in-memory source, when there is one
    size_t memorySize = 0;
    size_t memoryOffset = 0;
    size_t sourceSize = 0;  // size of the source when known
    bool sizeKnown = false;
    size_t delivered = 0;  // bytes of the source handed out so far
    bool pastEnd = false;
    int depth = 0;

    std::string decodeUTF();
};

// Enters one level of nesting for the lifetime of the guard; ok() is false past the bound.
class NestingGuard {
public:
    NestingGuard(DataInput& in, const char* text) : in(in), entered(in.enterNesting(text)) { }
    ~NestingGuard()
    {
        if (entered)
            in.leaveNesting();
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool ok() const { return entered; }

private:
    DataInput& in;
    bool entered;
};
