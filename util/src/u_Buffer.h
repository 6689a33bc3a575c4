// u_Buffer: a byte block with its length, and the zlib compression of object files and
// test-parameters chunks.
#pragma once

#include <cstdio>

#include "u_Object.h"

class u_Buffer : public u_Object {
    U_OBJECT_CLASS(u_Buffer, U_CODE_BUFFER)
public:
    // Adopts data, a block made with new char[]; the buffer releases it.
    u_Buffer(char* data, int size);
    explicit u_Buffer(u_Buffer* other);  // a copy of other's bytes
    ~u_Buffer() override;

    u_Buffer* duplicate();
    char* get() { return _data; }
    int size() const { return _size; }

    // The rest of the file at path in a new buffer; null when it cannot be opened.
    static u_Buffer* read(const char* path);
    // A new buffer of n bytes read with the checked reader (a short read raises).
    static u_Buffer* read(FILE* stream, int n);
    void write(FILE* stream);

    // A new buffer holding zlib's compress output of the content.
    u_Buffer* compress();
    // A new buffer holding the content inflated to exactly n bytes; anything else raises
    // "u_Buffer::uncompress: error: %s\n". n is checked against what the content can inflate to, and
    // an n over MAX_CONTENT raises "corrupted file: ..." before anything is inflated. Memory grows with
    // the bytes the content yields, never to n up front.
    u_Buffer* uncompress(int n);

    // The largest content an object file or a test-parameters chunk may inflate to: its readers hold the
    // whole content in memory (and a reader inside a JVM shares the process with it), and no graph the
    // tool stores comes near it.
    static constexpr int MAX_CONTENT = 256 << 20;

private:
    char* _data = nullptr;
    int _size = 0;
};
