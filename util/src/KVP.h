// KVP: the test-parameters file of one class: two independent zlib chunks in one file, the test-case
// chunk (an object stream the native side writes) and the Srt chunk (bytes the Java side keeps).
// Format, little-endian words: magic 0x1A7C4B31, stored test-case size, stored Srt size, 8517,
// uncompressed test-case size, uncompressed Srt size, then the chunks. Readers also take the old layout
// of a 16-byte header (fourth word not 8517) with raw chunks.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "Verbose.h"

class u_Buffer;
class u_ByteArrayInputStream;
class u_ByteArrayOutputStream;

class KVP {
public:
    static constexpr uint32_t MAGIC = 0x1A7C4B31u;
    static constexpr int32_t COMPRESSED_LAYOUT = 8517;

    explicit KVP(const char* path);  // the path is not copied; the caller keeps it alive
    ~KVP();
    KVP(const KVP&) = delete;
    KVP& operator=(const KVP&) = delete;

    // Writes both chunks to a temporary file beside the path and renames it into place; null on success,
    // else the text "fopen (\"<path>\", \"wb\"): <system text>" and the old file is unchanged.
    const char* write();
    void readJBTestCasesBuffer();
    void readSrtBuffer();
    u_ByteArrayInputStream* getJBTestCasesInputStream();  // a new stream, or null without the chunk
    u_Buffer* getSrtBuffer() { return _srtBuffer; }
    void setSrtBuffer(u_Buffer* buffer);          // adopts the buffer
    void setJBTestCasesBuffer(u_Buffer* buffer);  // adopts the buffer
    // size bytes at offset, inflated to uncompressedSize when compressed; sizes beyond the file raise.
    u_Buffer* readChunk(FILE* file, int offset, int size, int uncompressedSize, bool compressed);

    // Null on success, else the write's error text (as write() gives it).
    static const char* updateJBTestCases(const char* path, u_ByteArrayOutputStream* stream);
    static void deleteJBTestCases(const char* path);
    // Adopts data (a new char[] block of length bytes).
    static const char* updateSrt(const char* path, char* data, int length);
    static const char* getGetSrtEM() { return _getSrtEM.load(); }
    static void clearGetSrtEM() { _getSrtEM = nullptr; }
    static void clinit();

    static Verbose _verbose;

private:
    struct Header;
    // Opens the path, reads and checks the header; null (file closed) when the magic is wrong.
    FILE* openAndReadHeader(Header& header);

    const char* _path;
    u_Buffer* _srtBuffer = nullptr;
    u_Buffer* _testCasesBuffer = nullptr;
    // Set by a read on any thread and asked for by Java on another.
    static std::atomic<const char*> _getSrtEM;
};
