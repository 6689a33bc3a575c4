// The object reader: recreates objects through the class factory, restores shared references, and
// checks every length and count it reads against what the carrier can still deliver.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "KVP.h"
#include "ModuleHooks.h"
#include "u_Error.h"
#include "u_File.h"
#include "u_IdentityTable.h"
#include "u_ObjectInput.h"
#include "u_Process.h"
#include "u_Streams.h"
#include "u_String.h"

// Turns the bytes of a connection, an input stream or a C file back into an object graph.
// Primitives go through readWord to read0, which alone takes bytes from the carrier and records
// why it failed. The FAILED bit then makes later reads return 0 or null until clearErr, so callers
// must test error() to tell a real 0 or null from a failure. readObject and the readExternal
// bodies call each other recursively, with _table linking identity words to the objects already
// made.
U_OBJECT_IMPL_NOCOPY(u_ObjectInput, u_Object)

Verbose u_ObjectInput::_verbose;
u_ObjectInput::ReadGuard u_ObjectInput::_readGuard = nullptr;

namespace {

// Deeper nesting than this is not a graph the tool writes; refusing it keeps a hostile stream from
// exhausting the stack of a JVM thread.
constexpr int kMaxDepth = 1000;
// The bytes a count or length read from a connection may stand for: its remaining size is unknown.
constexpr long long kMaxUnknownCount = 1LL << 24;

}  // namespace

void _u_objectInputSetError(u_ObjectInput* in, const char* text)
{
    if (in != nullptr)
        in->setError(text);
}

void u_ObjectInput::clinit() { _verbose.init("u_ObjectInput", false); }

void u_ObjectInput::init() { _table = new u_IdentityTable(u_IdentityTable::READER); }

u_ObjectInput::u_ObjectInput(u_Connection* connection) : _connection(connection) { init(); }

u_ObjectInput::u_ObjectInput(FILE* file) : _file(file) { init(); }

u_ObjectInput::u_ObjectInput(u_InputStream* stream) : _stream(stream) { init(); }

u_ObjectInput::u_ObjectInput(const char* path) : _stream(u_ByteArrayInputStream::makeFromPath(path)) { init(); }

u_ObjectInput::~u_ObjectInput()
{
    // An exception leaving a destructor would end the program, so failures of the clean-up stop
    // here and the table is still released below.
    try {
        if (error() && _path != nullptr)
            unlink();
        close();
    } catch (...) { }
    delete _table;
}

u_ObjectInput* u_ObjectInput::make(const char* path, bool testCases)
{
    u_InputStream* stream = nullptr;
    if (testCases) {
        KVP container(path);
        stream = container.getJBTestCasesInputStream();
    } else {
        stream = u_ByteArrayInputStream::makeFromPath(path);
    }
    // Without a stream there is no reader at all, whereas the path constructor yields a reader
    // without a carrier, whose first read fails as at end of input.
    return stream ? new u_ObjectInput(stream) : nullptr;
}

// Can be called repeatedly, as the destructor does after an explicit close, because each pointer
// is nulled once its carrier is released. A connection is neither closed nor deleted here.
void u_ObjectInput::close()
{
    if (_file != nullptr)
        u_File::_fclose(_file);
    _file = nullptr;
    if (_stream != nullptr) {
        _stream->close();
        delete _stream;
        _stream = nullptr;
    }
}

void u_ObjectInput::clearErr()
{
    _flags = 0;
    _errno = 0;
}

void u_ObjectInput::setError(const char* text)
{
    _flags |= FAILED;
    _errorText = text ? u_String::unique(text) : nullptr;
}

const char* u_ObjectInput::strerror()
{
    if (!error())
        return nullptr;
    const char* system = nullptr;
    if (eof()) {
        system = "EOF";
    } else if (_errno != 0) {
        system = _u_strerror(_errno);
    }
    const char* prefix = nullptr;
    if (_errorText != nullptr) {
        prefix = u_String::printf("%s: ", _errorText);
    } else if (_path != nullptr) {
        prefix = u_String::printf("%s: corrupted file", _path);
    }
    if (system != nullptr)
        return prefix ? u_String::printf("%s: %s", prefix, system) : u_String::unique(system);
    // Reached when only the FAILED bit is set, for instance after checkCount refuses a count on a
    // reader that has no earlier error text.
    return prefix ? prefix : u_String::unique("corrupted file");
}

// Fails the reader rather than throwing: the body that calls this can simply return, and the
// enclosing readObject then gives null.
void u_ObjectInput::cannotReadOldVersion(int version, u_Object*)
{
    const char* text = u_String::printf("not a back compatible version: %d", version);
    setError(text);
    _verbose.out("%s", text);
}

void u_ObjectInput::unlink()
{
    close();
    if (_path != nullptr) {
        _u_rmdir(_path);
        _u_unlink_ec(_path);
    }
    clearErr();
}

void u_ObjectInput::setDebugFile(const char*) { fprintf(stderr, "Need to define LDEBUG in u_ObjectInput.h\n"); }

long long u_ObjectInput::remaining()
{
    if (_connection != nullptr)
        return -1;
    if (_stream != nullptr) {
        auto* bytes = dynamic_cast<u_ByteArrayInputStream*>(_stream);
        return bytes ? bytes->available() : -1;
    }
    if (_file != nullptr) {
        struct stat status { };
        // Only a regular file has a size that bounds what is left; for a pipe the answer is
        // unknown. With 100 bytes in the file and the position at 40, 60 remain.
        if (fstat(fileno(_file), &status) != 0 || !S_ISREG(status.st_mode))
            return -1;
        long position = ftell(_file);
        return position < 0 ? -1 : static_cast<long long>(status.st_size) - position;
    }
    // With no carrier nothing can arrive, so checkCount refuses every count above zero.
    return 0;
}

size_t u_ObjectInput::objectsKnown() const { return _table->size(); }

bool u_ObjectInput::checkCount(long long count, long long unitBytes)
{
    long long left = remaining();
    // Dividing the limit avoids the overflow that count * unitBytes could cause; unitBytes must
    // not be 0. With 10 bytes left and 4-byte units the limit is 2, so a count of 3 fails. On a
    // connection the limit for 4-byte units is 16777216 / 4 = 4194304.
    long long limit = (left < 0 ? kMaxUnknownCount : left) / unitBytes;
    if (count >= 0 && count <= limit && count <= INT_MAX)
        return true;
    _flags |= FAILED;
    _verbose.out("fread0: error = %s, _eof = %d\n", strerror(), eof() ? 1 : 0);
    return false;
}

bool u_ObjectInput::read0(void* buf, int n)
{
    if (error()) {
        fprintf(stderr, "fread0: %s\n", strerror());
        U_ASSERT(!error());
        return false;
    }
    char* bytes = static_cast<char*>(buf);
    int moved = 0;
    // A connection or stream may deliver fewer bytes than asked, so the loop continues until n
    // bytes have arrived or a step brings none.
    while (moved < n) {
        int step = 0;
        if (_connection != nullptr) {
            step = u_Connection__recv(_connection, bytes + moved, n - moved);
        } else if (_stream != nullptr) {
            step = _stream->read(bytes + moved, n - moved);
        } else if (_file != nullptr) {
            // Asks for one item of the whole remaining size, so the file branch either completes
            // the request or counts as having moved nothing.
            step = fread(bytes + moved, static_cast<size_t>(n - moved), 1, _file) == 1 ? n - moved : 0;
        }
        if (step <= 0)
            break;
        moved += step;
    }
    // A request for 0 bytes ends as a failure, which is why callers with a variable length filter
    // out 0 before calling.
    if (moved == n && n != 0)
        return true;
    _flags |= FAILED;
    if (_connection != nullptr) {
        _errorText = u_Connection__errorText(_connection);
        _flags |= AT_END;
    } else if (_stream != nullptr) {
        U_NYI(u_String::printf("size = %d", n));
    } else if (_file != nullptr) {
        if (feof(_file)) {
            _flags |= AT_END;
        } else {
            _errno = errno ? errno : EIO;
        }
    } else {
        _flags |= AT_END;  // no carrier: a reader over a file that could not be opened
    }
    _verbose.out("fread0: error = %s, _eof = %d\n", strerror(), eof() ? 1 : 0);
    return false;
}

// Assembles a little-endian value of at most 8 bytes, whatever the byte order of the machine: the
// bytes 34 12 (hex) give 0x1234. Each byte is widened to 64 bits first, since shifting an int by
// 32 or more is undefined.
uint64_t u_ObjectInput::readWord(int bytes)
{
    if (error())
        return 0;
    unsigned char data[8] = {};
    if (!read0(data, bytes))
        return 0;
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint64_t>(data[i]) << (8 * i);
    return value;
}

u_Object* u_ObjectInput::readObject()
{
    if (error())
        return nullptr;
    // Tested before the identity word is read, so inside 1000 nested bodies even a null or an
    // already known reference is refused.
    if (_depth >= kMaxDepth) {
        setError("object graph too deep");
        return nullptr;
    }
    // An object is laid out as a 4-byte identity, a 4-byte class code, a 1-byte version and its
    // body. Identity 0 stands for null and has nothing after it.
    uint32_t identity = static_cast<uint32_t>(readWord(4));
    if (error() || identity == 0)
        return nullptr;
    bool destroyed = false;
    // A repeated reference consists of the identity word alone. In a cyclic graph the object
    // returned here may still be in the middle of its own readExternal, so bodies must not rely on
    // the contents of what they receive.
    if (u_Object* known = _table->objectOf(identity, &destroyed))
        return known;
    if (destroyed) {
        // The sender refers to an object it sent before, which was deleted here since: nothing to hand out,
        // and its body does not follow.
        setError(u_String::printf("readObject: the object of identity %u was deleted after it was read", identity));
        return nullptr;
    }
    int32_t code = static_cast<int32_t>(readWord(4));
    if (error())
        return nullptr;
    int version = static_cast<int>(readWord(1));
    if (error())
        return nullptr;

    u_Object* object = nullptr;
    // A string's body is read here as a length and text, because an interned string can only be
    // looked up once its text is known. It therefore gets no readExternal call, depth step or
    // observer call.
    if (code == U_CODE_STRING) {
        const char* text = readCharp();
        if (error() || text == nullptr)
            return nullptr;
        object = u_String::lookup(text);
    } else {
        object = u_Object::make(code);
        if (object == nullptr) {
            _verbose.out("readObject: error\n");
            const char* text = u_String::printf("tried to read object of code %d", code);
            U_NYI(text);
            _u_error("%s", text);
        }
    }
    // Must come before the body is read: a reference back to this object from within its own body
    // is resolved through the table.
    _table->add(identity, object);
    if (code != U_CODE_STRING) {
        ++_depth;
        if (_observer != nullptr)
            _observer->bodyBegins(object);
        // The depth and the observer's begin and end calls have to stay paired when a body throws,
        // or later reads would start from a wrong nesting level.
        try {
            object->readExternal(this, version);
        } catch (...) {
            --_depth;
            if (_observer != nullptr)
                _observer->bodyEnds(object);
            throw;
        }
        --_depth;
        if (_observer != nullptr)
            _observer->bodyEnds(object);
    }
    // After a failure the partly filled object is withheld from the caller, but it is not deleted
    // here and was already entered in the table.
    return error() ? nullptr : object;
}

u_Object* u_ObjectInput::readOwnedGraph() { return _readGuard != nullptr ? _readGuard(this) : readObject(); }

const char* u_ObjectInput::readCharp()
{
    std::unique_ptr<char[]> text(readCharp0());
    return text ? u_String::unique(text.get()) : nullptr;
}

// Length -1 means null and 0 an empty string. The bytes 02 00 00 00 followed by "hi" give "hi";
// the terminator is not in the stream but comes from the extra zero-filled byte.
char* u_ObjectInput::readCharp0()
{
    if (error())
        return nullptr;
    int32_t length = static_cast<int32_t>(readWord(4));
    if (error() || length == -1)
        return nullptr;
    if (!checkCount(length, 1))
        return nullptr;
    std::unique_ptr<char[]> text(new char[static_cast<size_t>(length) + 1]());
    if (length > 0 && !read0(text.get(), length))
        return nullptr;
    return text.release();
}

int32_t u_ObjectInput::readInt() { return static_cast<int32_t>(readWord(4)); }
uint32_t u_ObjectInput::readU4() { return static_cast<uint32_t>(readWord(4)); }
uint32_t u_ObjectInput::readPointer() { return static_cast<uint32_t>(readWord(4)); }
uint16_t u_ObjectInput::readU2() { return static_cast<uint16_t>(readWord(2)); }
// Gives 0 to 255, never a negative value, so a byte written as -1 comes back as 255.
int u_ObjectInput::readByte() { return static_cast<int>(readWord(1)); }
bool u_ObjectInput::readBool() { return readWord(1) != 0; }
int64_t u_ObjectInput::readLong() { return static_cast<int64_t>(readWord(8)); }

double u_ObjectInput::readDouble()
{
    int64_t bits = readLong();
    double value;
    // Copies the bit pattern, because reading the integer through a double pointer would break the
    // aliasing rules.
    memcpy(&value, &bits, 8);
    return value;
}

float u_ObjectInput::readFloat()
{
    uint32_t bits = readU4();
    float value;
    memcpy(&value, &bits, 4);
    return value;
}

u_Object** u_ObjectInput::readObjectArray0(int32_t& n)
{
    n = 0;
    if (error())
        return nullptr;
    int32_t count = static_cast<int32_t>(readWord(4));
    // The unit is 4 because even a null element takes up its identity word.
    if (error() || !checkCount(count, 4))
        return nullptr;
    n = count;
    std::unique_ptr<u_Object*[]> objects(new u_Object*[count > 0 ? count : 1]());
    // Stops at the first failure but still returns the array: if the second of 3 elements fails, n
    // stays 3 and the last two slots are null. An empty array is a non-null block.
    for (int32_t i = 0; i < count && !error(); ++i)
        objects[i] = readObject();
    return objects.release();
}

// The stream holds only an absence byte, not the count, so n must equal the number the writer
// used. Null means either an absent array or a failure.
u_Object** u_ObjectInput::readObjectArray(int n)
{
    if (error())
        return nullptr;
    int absent = readByte();
    if (error() || absent != 0)
        return nullptr;
    if (!checkCount(n, 4))
        return nullptr;
    std::unique_ptr<u_Object*[]> objects(new u_Object*[n > 0 ? n : 1]());
    for (int i = 0; i < n && !error(); ++i)
        objects[i] = readObject();
    return objects.release();
}

// A size of 0 returns null without failing the reader, while a negative size is refused by
// checkCount and does fail it.
void* u_ObjectInput::readMemory(int n)
{
    if (error() || n == 0)
        return nullptr;
    if (!checkCount(n, 1))
        return nullptr;
    std::unique_ptr<char[]> block(new char[n]());
    if (!read0(block.get(), n))
        return nullptr;
    return block.release();
}

int u_ObjectInput::readBytes(int n, char* out)
{
    if (error()) {
        // Leaves an empty string for callers that treat the buffer as text; a non-null out
        // therefore needs room for at least one byte, even when n is 0.
        if (out != nullptr)
            out[0] = 0;
        return 0;
    }
    if (n <= 0)
        return 0;
    return read0(out, n) ? n : 0;
}
