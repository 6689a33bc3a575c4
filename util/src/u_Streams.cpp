// File and in-memory byte streams, and the object file format.
#include "u_Streams.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "u_Buffer.h"
#include "u_Error.h"
#include "u_File.h"
#include "u_Process.h"

// Moves bytes to and from files and memory, and reads and writes object files: three 4-byte words
// (magic, 0, plain size) followed by compressed data. Writing collects everything in a growing
// array, which writeTo compresses and stores in one go. Reading opens the file, loads and if need
// be inflates all of it, and returns a memory stream that no longer needs the file. Closing a
// stream clears its pointer, so a second close does nothing and later reads or writes move 0
// bytes.
U_OBJECT_IMPL_NOCOPY(u_InputStream, u_Object)
U_OBJECT_IMPL_NOCOPY(u_OutputStream, u_Object)
U_OBJECT_IMPL_NOCOPY(u_FileInputStream, u_InputStream)
U_OBJECT_IMPL_NOCOPY(u_FileOutputStream, u_OutputStream)
U_OBJECT_IMPL_NOCOPY(u_ByteArrayInputStream, u_InputStream)
U_OBJECT_IMPL_NOCOPY(u_ByteArrayOutputStream, u_OutputStream)

int u_InputStream::read(char*, int)
{
    // Reached only when a subclass does not override read; name() tells which class it was.
    U_NYI(name());
    return 0;
}

void u_InputStream::close() { U_NYI(name()); }

int u_OutputStream::write(char*, int)
{
    U_NYI(name());
    return 0;
}

void u_OutputStream::close() { U_NYI(name()); }

// --- file streams ----------------------------------------------------------------------------------

u_FileInputStream::u_FileInputStream(FILE* stream) : _file(stream) { }

u_FileInputStream::u_FileInputStream(const char* path) : _file(u_File::_fopen_chk(path, "rb")) { }

// Inside a destructor the virtual call resolves to this class's own close, not to one of a
// subclass.
u_FileInputStream::~u_FileInputStream() { close(); }

u_FileInputStream* u_FileInputStream::make(const char* path)
{
    FILE* stream = u_File::_fopen(path, "rb");
    return stream ? new u_FileInputStream(stream) : nullptr;
}

int u_FileInputStream::read(char* buf, int n)
{
    if (_file == nullptr || n <= 0)
        return 0;
    // One item of n bytes makes the read all or nothing: with 3 bytes left, a request for 4
    // returns 0, although those bytes are used up and may be in buf. The memory stream returns the
    // partial count instead.
    return fread(buf, static_cast<size_t>(n), 1, _file) == 1 ? n : 0;
}

void u_FileInputStream::close()
{
    if (_file == nullptr)
        return;
    u_File::_fclose(_file);
    _file = nullptr;
}

// The file must still be open. The caller owns the returned stream; this one stays open, with its
// position moved.
u_ByteArrayInputStream* u_FileInputStream::readByteArrayInputStream()
{
    long start = ftell(_file);
    int32_t magic = 0;
    _u_fread_jint(&magic, _file);
    int32_t size = 0;
    const bool compressed = static_cast<uint32_t>(magic) == u_File::MAGIC;
    if (compressed) {
        int32_t reserved = 0;
        _u_fread_jint(&reserved, _file);
        _u_fread_jint(&size, _file);
    } else {
        // Without the magic, the word just read belongs to the content, so the position goes back
        // to where it began. If ftell could not tell it, the start of the file is used.
        _u_fseek(_file, start < 0 ? 0 : start, SEEK_SET);
    }
    int length = 0;
    char* block = _u_file_to_buffer(_file, length);
    std::unique_ptr<u_Buffer> content(new u_Buffer(block, length));
    if (compressed) {
        // The header's size must match the body: for 300 packed bytes of content, a size of 100 or
        // 301 raises an error.
        std::unique_ptr<u_Buffer> plain(content->uncompress(size));
        content = std::move(plain);
    }
    return new u_ByteArrayInputStream(content.release());
}

u_FileOutputStream::u_FileOutputStream(const char* path) : _file(u_File::_fopenCP_chk(path, "wb")) { }

u_FileOutputStream::~u_FileOutputStream() { close(); }

int u_FileOutputStream::write(char* buf, int n)
{
    if (_file == nullptr || n <= 0)
        return 0;
    return fwrite(buf, static_cast<size_t>(n), 1, _file) == 1 ? n : 0;
}

void u_FileOutputStream::close()
{
    if (_file == nullptr)
        return;
    u_File::_fclose(_file);
    _file = nullptr;
}

// --- in-memory streams -----------------------------------------------------------------------------

u_ByteArrayInputStream::u_ByteArrayInputStream(u_Buffer* buffer) : _buffer(buffer) { }

u_ByteArrayInputStream::~u_ByteArrayInputStream() { close(); }

u_ByteArrayInputStream* u_ByteArrayInputStream::makeFromPath(const char* path)
{
    // The file is closed when this pointer goes out of scope, after the content has been loaded.
    std::unique_ptr<u_FileInputStream> file(u_FileInputStream::make(path));
    if (!file)
        return nullptr;
    return file->readByteArrayInputStream();
}

int u_ByteArrayInputStream::read(char* buf, int n)
{
    if (_buffer == nullptr || n <= 0 || _position >= _buffer->size())
        return 0;
    // Delivers what is left: with 4 bytes stored, a request for 10 returns 4 and the next returns
    // 0.
    int count = std::min(n, _buffer->size() - _position);
    memcpy(buf, _buffer->get() + _position, static_cast<size_t>(count));
    _position += count;
    return count;
}

int u_ByteArrayInputStream::available() const { return _buffer ? _buffer->size() - _position : 0; }

void u_ByteArrayInputStream::close()
{
    delete _buffer;
    _buffer = nullptr;
}

u_ByteArrayOutputStream::u_ByteArrayOutputStream() : _data(new char[1024]()), _capacity(1024) { }

u_ByteArrayOutputStream::~u_ByteArrayOutputStream() { close(); }

int u_ByteArrayOutputStream::write(char* buf, int n)
{
    if (n <= 0 || _data == nullptr)
        return 0;
    // Compared by subtraction because _length + n itself could overflow; past this check the sum
    // fits an int.
    if (n > INT_MAX - _length)
        _u_error("%s", "u_ByteArrayOutputStream: too large");
    if (_length + n > _capacity) {
        // Doubles, or grows to fit if that is more: from 1024, writing 1500 bytes gives 2048 and
        // writing 5000 gives 5000. The sum is done in long long, since doubling can pass INT_MAX
        // before the cap below.
        long long grown = std::max<long long>(2LL * _capacity, static_cast<long long>(_length) + n);
        int capacity = static_cast<int>(std::min<long long>(grown, INT_MAX));
        char* data = new char[capacity]();
        memcpy(data, _data, static_cast<size_t>(_length));
        delete[] _data;
        _data = data;
        _capacity = capacity;
    }
    memcpy(_data + _length, buf, static_cast<size_t>(n));
    _length += n;
    return n;
}

void u_ByteArrayOutputStream::close()
{
    delete[] _data;
    _data = nullptr;
}

u_Buffer* u_ByteArrayOutputStream::toBuffer()
{
    // Call this before close, as it copies from _data. An empty stream still gets a one-byte
    // array, so the buffer has a real pointer with size 0.
    char* copy = new char[_length > 0 ? _length : 1]();
    if (_length > 0)
        memcpy(copy, _data, static_cast<size_t>(_length));
    return new u_Buffer(copy, _length);
}

namespace {

void appendWord(std::string& bytes, uint32_t word)
{
    // Lowest byte first whatever the machine's byte order: 9 becomes 09 00 00 00.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(word >> (8 * i)));
}

}  // namespace

void u_ByteArrayOutputStream::writeTo(const char* path)
{
    std::unique_ptr<u_Buffer> plain(toBuffer());
    const int size = plain->size();
    std::unique_ptr<u_Buffer> packed(plain->compress());
    // The plain copy is freed before the file image is built, to keep peak memory down; its size
    // was saved above for the header.
    plain.reset();
    std::string file;
    file.reserve(12 + static_cast<size_t>(packed->size()));
    appendWord(file, u_File::MAGIC);
    appendWord(file, 0);
    appendWord(file, static_cast<uint32_t>(size));
    file.append(packed->get(), static_cast<size_t>(packed->size()));
    int error = u_File::replaceFile(path, file.data(), file.size());
    if (error != 0)
        _u_error("fopen (%s, %s): %s", path, "wb", u_File::replaceFailure(error));
}
