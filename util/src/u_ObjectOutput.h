// u_ObjectOutput: writes graphs of u_Objects and primitive values, little-endian, to a connection, a byte
// stream or a file (the object stream). A failed writer stays failed: every later operation does nothing.
#pragma once

#include <cstdint>
#include <cstdio>

#include "Verbose.h"
#include "u_Object.h"

class u_Connection;
class u_IdentityTable;
class u_OutputStream;

class u_ObjectOutput : public u_Object {
    U_OBJECT_CLASS(u_ObjectOutput, U_CODE_OBJECT_OUTPUT)
public:
    explicit u_ObjectOutput(u_Connection* connection);
    explicit u_ObjectOutput(FILE* file);              // adopts the open file; close() closes it
    explicit u_ObjectOutput(u_OutputStream* stream);  // adopts the stream
    // Collects the bytes in memory; close() stores them at path as an object file, or as the test-case
    // chunk of the test-parameters file at path when testCases is set.
    u_ObjectOutput(const char* path, bool testCases);
    // Never throws: a failed writer is closed without storing anything (close() is where the failure is
    // raised); a healthy one is closed as by close().
    ~u_ObjectOutput() override;

    void writeObject(u_Object* object);
    void writeCharp(const char* text);  // counted text; null is length -1
    void writeInt(int32_t value);
    void writeU4(uint32_t value);
    void writePointer(uint32_t word);  // an opaque word; readers give it back unchanged
    void writeU2(uint16_t value);
    void writeByte(int value);
    void writeBool(bool value);
    void writeLong(int64_t value);
    void writeDouble(double value);
    void writeFloat(float value);
    void writeObjectArray0(u_Object** objects, int32_t n);  // count, then the objects
    void writeObjectArray(u_Object** objects, int n);       // presence byte, then the objects
    void writeMemory(const void* data, int n);
    void writeBytes(const char* data, int n);

    // Stores what a path writer collected, closes the file or stream. A failed writer raises
    // "u_ObjectOutput: %s\n" with strerror() and stores nothing. A second close() does nothing.
    void close();
    bool error() const { return (_flags & FAILED) != 0; }
    void clearErr();
    const char* strerror();
    void setDebugFile(const char* path);
    void log(const char* text, int n) { }

    static void clinit();
    static Verbose _verbose;

private:
    enum : uint8_t { FAILED = 1 };
    void write0(const void* buf, int n);
    void writeWord(uint64_t value, int bytes);
    void init();

    FILE* _file = nullptr;
    u_IdentityTable* _table = nullptr;  // object -> identity word; destroyed objects leave it
    int _errno = 0;
    uint8_t _flags = 0;
    u_Connection* _connection = nullptr;
    const char* _errorText = nullptr;
    u_OutputStream* _stream = nullptr;
    const char* _path = nullptr;  // interned
    bool _testCases = false;
    bool _closed = false;
    uint32_t _nextIdentity = 1;
};
