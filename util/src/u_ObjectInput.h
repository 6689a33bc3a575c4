// u_ObjectInput: reads object streams back, recreating objects through the class factory and restoring
// shared references; every length and count read is checked against what the carrier can still hold. A
// failed reader stays failed: every later operation reads nothing and returns 0 or null.
#pragma once

#include <cstdint>
#include <cstdio>

#include "Verbose.h"
#include "u_Object.h"

class u_Connection;
class u_IdentityTable;
class u_InputStream;

// Told of every object a reader makes (interned strings excepted): before its body is read and after,
// whether the body read well or not. A reader of records uses it to know what a read made and which
// objects are still being filled.
class u_ReadObserver {
public:
    virtual ~u_ReadObserver() = default;
    virtual void bodyBegins(u_Object* object) = 0;
    virtual void bodyEnds(u_Object* object) = 0;
};

class u_ObjectInput : public u_Object {
    U_OBJECT_CLASS(u_ObjectInput, U_CODE_OBJECT_INPUT)
public:
    explicit u_ObjectInput(u_Connection* connection);
    explicit u_ObjectInput(FILE* file);             // adopts the open file; close() closes it
    explicit u_ObjectInput(u_InputStream* stream);  // adopts the stream
    // Reads the whole object file at path; a file that cannot be opened leaves a reader whose every read
    // fails as at end of input.
    explicit u_ObjectInput(const char* path);
    ~u_ObjectInput() override;

    // A reader over the object file (or the test-case chunk of the test-parameters file) at path; null
    // when there is nothing to read.
    static u_ObjectInput* make(const char* path, bool testCases);

    u_Object* readObject();
    // Reads one whole graph for a caller that takes the top object as its own (a connection's receiver):
    // through the read guard when the library that makes the objects installed one, so that a graph in
    // which an object would have two owners, own itself, or own an object of an earlier graph fails the
    // reader and releases what it made; a plain readObject otherwise.
    u_Object* readOwnedGraph();
    // The read guard: reads one graph from the reader as readOwnedGraph describes. Installed once at
    // start-up by the library whose classes own members; null removes it.
    using ReadGuard = u_Object* (*)(u_ObjectInput* in);
    static void setReadGuard(ReadGuard guard) { _readGuard = guard; }
    const char* readCharp();  // interned; null for -1
    char* readCharp0();       // a new block (delete[]) the caller releases; null for -1
    int32_t readInt();
    uint32_t readU4();
    uint32_t readPointer();
    uint16_t readU2();
    int readByte();
    bool readBool();
    int64_t readLong();
    double readDouble();
    float readFloat();
    // A new array (delete[]) of n objects; the count is checked against what the carrier can still hold.
    u_Object** readObjectArray0(int32_t& n);
    u_Object** readObjectArray(int n);
    void* readMemory(int n);  // a new zero-filled block (delete[] as char[]); null for n = 0
    int readBytes(int n, char* out);

    void close();
    bool error() const { return (_flags & FAILED) != 0; }
    bool eof() const { return (_flags & AT_END) != 0; }
    void clearErr();
    void setError(const char* text);
    const char* getErrorMessage() const { return _errorText; }
    const char* getPath() const { return _path; }
    const char* strerror();
    void cannotReadOldVersion(int version, u_Object* object);
    void unlink();
    void setDebugFile(const char* path);
    void log(const char* text, int n) { }
    // True when count items of at least unitBytes each can still come from the carrier; otherwise the
    // reader fails ("corrupted file"). Bodies check their counts with it before allocating.
    bool checkCount(long long count, long long unitBytes);
    // The observer stays the caller's; null removes it.
    void setObserver(u_ReadObserver* observer) { _observer = observer; }
    u_ReadObserver* observer() const { return _observer; }
    // The number of objects read so far that are still alive: it grows exactly when a readObject made its
    // object (rather than finding it among those read before).
    size_t objectsKnown() const;

    static void clinit();
    static Verbose _verbose;

private:
    static ReadGuard _readGuard;
    enum : uint8_t { FAILED = 1, AT_END = 2 };
    bool read0(void* buf, int n);
    uint64_t readWord(int bytes);
    // The bytes the carrier can still deliver, or -1 when it cannot tell (a connection).
    long long remaining();
    void init();

    FILE* _file = nullptr;
    u_IdentityTable* _table = nullptr;  // identity word -> object read; destroyed objects leave it
    int _errno = 0;
    const char* _path = nullptr;
    const char* _errorText = nullptr;
    uint8_t _flags = 0;
    u_Connection* _connection = nullptr;
    u_InputStream* _stream = nullptr;
    u_ReadObserver* _observer = nullptr;
    int _depth = 0;  // nesting of readObject, bounded so a hostile stream cannot exhaust the stack
};
