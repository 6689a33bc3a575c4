// Byte streams under the object stream: the two abstract streams, file streams and in-memory streams.
// None of them has a serialised body. Every stream is closed by its destructor.
#pragma once

#include <cstdio>

#include "u_Object.h"

class u_Buffer;
class u_ByteArrayInputStream;

class u_InputStream : public u_Object {
    U_OBJECT_CLASS(u_InputStream, U_CODE_INPUT_STREAM)
public:
    u_InputStream() = default;
    // The number of bytes delivered; 0 at the end or on failure.
    virtual int read(char* buf, int n);
    virtual void close();
};

class u_OutputStream : public u_Object {
    U_OBJECT_CLASS(u_OutputStream, U_CODE_OUTPUT_STREAM)
public:
    u_OutputStream() = default;
    // The number of bytes taken; 0 on failure.
    virtual int write(char* buf, int n);
    virtual void close();
};

class u_FileInputStream : public u_InputStream {
    U_OBJECT_CLASS(u_FileInputStream, U_CODE_FILE_INPUT_STREAM)
public:
    explicit u_FileInputStream(FILE* stream);      // adopts the open file
    explicit u_FileInputStream(const char* path);  // raises "fopen (%s, %s): %s"
    ~u_FileInputStream() override;
    // Null when the file cannot be opened.
    static u_FileInputStream* make(const char* path);

    int read(char* buf, int n) override;  // n when all n bytes arrived, else 0
    void close() override;
    // Reads an object file from the current position: a new stream over its content. A file without the
    // magic word is taken whole as the content.
    u_ByteArrayInputStream* readByteArrayInputStream();

private:
    FILE* _file = nullptr;
};

class u_FileOutputStream : public u_OutputStream {
    U_OBJECT_CLASS(u_FileOutputStream, U_CODE_FILE_OUTPUT_STREAM)
public:
    // Creates the missing parent folders, then opens for writing ("wb"); raises "fopen (%s, %s): %s".
    explicit u_FileOutputStream(const char* path);
    ~u_FileOutputStream() override;

    int write(char* buf, int n) override;
    FILE* getFd() { return _file; }
    void close() override;

private:
    FILE* _file = nullptr;
};

class u_ByteArrayInputStream : public u_InputStream {
    U_OBJECT_CLASS(u_ByteArrayInputStream, U_CODE_BYTE_ARRAY_INPUT_STREAM)
public:
    explicit u_ByteArrayInputStream(u_Buffer* buffer);  // adopts the buffer
    ~u_ByteArrayInputStream() override;
    // The whole object file at path, decompressed; null when it cannot be opened.
    static u_ByteArrayInputStream* makeFromPath(const char* path);

    int read(char* buf, int n) override;
    void close() override;  // releases the buffer; later reads deliver nothing
    int available() const;  // the bytes left to read

private:
    u_Buffer* _buffer = nullptr;
    int _position = 0;
};

class u_ByteArrayOutputStream : public u_OutputStream {
    U_OBJECT_CLASS(u_ByteArrayOutputStream, U_CODE_BYTE_ARRAY_OUTPUT_STREAM)
public:
    u_ByteArrayOutputStream();
    ~u_ByteArrayOutputStream() override;

    int write(char* buf, int n) override;
    void close() override;
    u_Buffer* toBuffer();  // a new buffer with a copy of the bytes written so far
    // Stores the bytes written so far as an object file at path (magic, 0, size, zlib data), through a
    // temporary file renamed into place; raises "fopen (%s, %s): %s" when it cannot be written.
    void writeTo(const char* path);

    int capacity() const { return _capacity; }
    int length() const { return _length; }

private:
    char* _data = nullptr;
    int _capacity = 0;
    int _length = 0;
};
