// The object writer: identity words, class headers and little-endian primitives over one carrier.
#include <cstring>
#include <memory>

#include "KVP.h"
#include "u_File.h"
#include "u_Error.h"
#include "u_IdentityTable.h"
#include "u_ObjectOutput.h"
#include "u_Process.h"
#include "u_Streams.h"
#include "u_String.h"
#include "ModuleHooks.h"

// Flattens an object graph into bytes for a connection, an output stream or a C file, or into a
// memory buffer that close() saves under a path. Primitives pass through writeWord to write0,
// which alone hands bytes to the carrier; after a failure, further writes are dropped until
// clearErr. writeObject and the writeExternal bodies call each other recursively, and the table
// reduces a repeated object to its identity word. A caller that must learn of a failed save has to
// call close() itself, since the destructor swallows exceptions.
U_OBJECT_IMPL_NOCOPY(u_ObjectOutput, u_Object)

Verbose u_ObjectOutput::_verbose;

void u_ObjectOutput::clinit() { _verbose.init("u_ObjectOutput", false); }

void u_ObjectOutput::init() { _table = new u_IdentityTable(u_IdentityTable::WRITER); }

u_ObjectOutput::u_ObjectOutput(u_Connection* connection) : _connection(connection) { init(); }

u_ObjectOutput::u_ObjectOutput(FILE* file) : _file(file) { init(); }

u_ObjectOutput::u_ObjectOutput(u_OutputStream* stream) : _stream(stream) { init(); }

// Everything is collected in memory first; the path is not touched before close().
u_ObjectOutput::u_ObjectOutput(const char* path, bool testCases)
    : _stream(new u_ByteArrayOutputStream()), _path(u_String::unique(path)), _testCases(testCases)
{
    init();
}

u_ObjectOutput::~u_ObjectOutput()
{
    try {
        // After an error the buffered bytes are discarded without a call to close(), so an
        // incomplete graph is not saved under the path.
        if (error()) {
            _closed = true;
            delete _stream;
            _stream = nullptr;
        } else {
            close();
        }
    } catch (...) {
        // A destructor never lets a failure out; callers that must know call close() first.
    }
    delete _table;
}

void u_ObjectOutput::close()
{
    if (_closed)
        return;
    // Set before anything below can throw, so that the destructor does not repeat a close that
    // failed halfway.
    _closed = true;
    // Takes ownership so that the stream is deleted even when one of the errors below leaves the
    // method by an exception.
    std::unique_ptr<u_OutputStream> stream(_stream);
    _stream = nullptr;
    if (_file != nullptr)
        u_File::_fclose(_file);
    _file = nullptr;
    if (error())
        _u_error("u_ObjectOutput: %s\n", strerror());
    if (stream && _path != nullptr) {
        // The cast holds because the constructor that sets _path is also the one that creates a
        // u_ByteArrayOutputStream.
        auto* bytes = static_cast<u_ByteArrayOutputStream*>(stream.get());
        if (_testCases) {
            // Raised like the plain object file's failure: test cases that were not saved must not pass silently.
            if (const char* failure = KVP::updateJBTestCases(_path, bytes))
                _u_error("%s", failure);
        } else {
            bytes->writeTo(_path);
        }
    }
    if (stream)
        stream->close();
}

void u_ObjectOutput::clearErr()
{
    // _closed is left alone, so a write after close() fails again with "closed" even once the
    // error is cleared.
    _flags &= static_cast<uint8_t>(~FAILED);
    _errno = 0;
}

const char* u_ObjectOutput::strerror()
{
    if (!error())
        return nullptr;
    if (_errorText != nullptr)
        return _errorText;
    return u_String::unique(_u_strerror(_errno));
}

void u_ObjectOutput::setDebugFile(const char*) { fprintf(stderr, "Need to define LDEBUG in u_ObjectOutput.h\n"); }

void u_ObjectOutput::write0(const void* buf, int n)
{
    if (!U_ASSERT(!error()))
        return;
    if (_closed) {
        _flags |= FAILED;
        _errorText = u_String::unique("closed");
        return;
    }
    const char* bytes = static_cast<const char*>(buf);
    int moved = 0;
    while (moved < n) {
        int step = 0;
        if (_connection != nullptr) {
            step = u_Connection__send(_connection, bytes + moved, n - moved);
        } else if (_stream != nullptr) {
            step = _stream->write(const_cast<char*>(bytes + moved), n - moved);
        } else if (_file != nullptr) {
            step = fwrite(bytes + moved, static_cast<size_t>(n - moved), 1, _file) == 1 ? n - moved : 0;
        }
        if (step <= 0)
            break;
        moved += step;
    }
    // As in the reader, 0 bytes count as a failure, so writeCharp and writeMemory skip empty data
    // before calling.
    if (moved == n && n != 0)
        return;
    _flags |= FAILED;
    if (_connection != nullptr) {
        _errorText = u_Connection__errorText(_connection);
        U_ASSERT(_errorText != nullptr);
    } else if (_stream != nullptr) {
        U_NYI(nullptr);
    } else if (_file != nullptr) {
        _errno = ferror(_file) ? (errno ? errno : EIO) : EIO;
    }
    _verbose.out("u_ObjectOutput::fwrite0: %s\n", _errorText ? _errorText : _u_strerror(_errno));
}

// Stores the lowest byte first, the order readWord expects: 0x1234 in 2 bytes becomes 34 12 (hex).
// The buffer limits bytes to 8.
void u_ObjectOutput::writeWord(uint64_t value, int bytes)
{
    if (error())
        return;
    unsigned char data[8];
    for (int i = 0; i < bytes; ++i)
        data[i] = static_cast<unsigned char>(value >> (8 * i));
    write0(data, bytes);
}

void u_ObjectOutput::writeObject(u_Object* object)
{
    if (error())
        return;
    if (object == nullptr) {
        writeWord(0, 4);
        return;
    }
    if (uint32_t known = _table->wordOf(object)) {
        writeWord(known, 4);
        return;
    }
    uint32_t identity = _nextIdentity++;
    // Word 0 is reserved for null, so when the counter wraps after 4294967295 it continues at 1.
    if (_nextIdentity == 0)
        _nextIdentity = 1;
    writeWord(identity, 4);
    // Registered before the body is written, which is what ends the recursion on cycles: an object
    // that refers to itself writes its identity, code and version, and its body then adds just the
    // same identity word.
    _table->add(identity, object);
    writeWord(static_cast<uint32_t>(object->code()), 4);
    // Only the low 8 bits of the version are sent, so it has to lie between 0 and 255 to arrive
    // unchanged.
    writeWord(static_cast<uint8_t>(object->objectVersion()), 1);
    object->writeExternal(this);
}

void u_ObjectOutput::writeCharp(const char* text)
{
    if (error())
        return;
    if (text == nullptr) {
        // The reader sees this word as length -1 and returns null, which keeps null distinct from
        // an empty text, written as length 0 with no bytes after it.
        writeWord(0xFFFFFFFFu, 4);
        return;
    }
    size_t length = strlen(text);
    // The reader takes the length as a signed 32-bit number, so a larger one would arrive as
    // negative.
    if (length > INT32_MAX)
        _u_error("%s", "u_ObjectOutput: text too long");
    writeWord(static_cast<uint32_t>(length), 4);
    if (length > 0 && !error())
        write0(text, static_cast<int>(length));
}

void u_ObjectOutput::writeInt(int32_t value) { writeWord(static_cast<uint32_t>(value), 4); }
void u_ObjectOutput::writeU4(uint32_t value) { writeWord(value, 4); }
void u_ObjectOutput::writePointer(uint32_t word) { writeWord(word, 4); }
void u_ObjectOutput::writeU2(uint16_t value) { writeWord(value, 2); }
void u_ObjectOutput::writeByte(int value) { writeWord(static_cast<uint8_t>(value), 1); }
void u_ObjectOutput::writeBool(bool value) { writeWord(value ? 1 : 0, 1); }
void u_ObjectOutput::writeLong(int64_t value) { writeWord(static_cast<uint64_t>(value), 8); }

void u_ObjectOutput::writeDouble(double value)
{
    int64_t bits;
    memcpy(&bits, &value, 8);
    writeLong(bits);
}

void u_ObjectOutput::writeFloat(float value)
{
    uint32_t bits;
    memcpy(&bits, &value, 4);
    writeU4(bits);
}

// Sends the count ahead of the elements, for readObjectArray0. Null elements are allowed and take
// 4 zero bytes each; objects itself may be null only if n is not positive.
void u_ObjectOutput::writeObjectArray0(u_Object** objects, int32_t n)
{
    if (error())
        return;
    writeInt(n);
    for (int32_t i = 0; i < n && !error(); ++i)
        writeObject(objects[i]);
}

void u_ObjectOutput::writeObjectArray(u_Object** objects, int n)
{
    if (error())
        return;
    // The byte marks absence: 1 for a null array, 0 for one that follows. The count is not sent,
    // so readObjectArray must be given the same n.
    writeByte(objects == nullptr ? 1 : 0);
    if (objects == nullptr)
        return;
    for (int i = 0; i < n && !error(); ++i)
        writeObject(objects[i]);
}

// Writes no length, so the reading side must know n. Nothing is sent for 0, matching readMemory,
// which consumes nothing for that size.
void u_ObjectOutput::writeMemory(const void* data, int n)
{
    if (error() || n <= 0)
        return;
    write0(data, n);
}

void u_ObjectOutput::writeBytes(const char* data, int n) { writeMemory(data, n); }
