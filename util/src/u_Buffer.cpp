// Byte buffers and their zlib compression.
#include "u_Buffer.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "u_Error.h"
#include "u_File.h"
#include "u_Process.h"

U_OBJECT_IMPL_NOCOPY(u_Buffer, u_Object)

namespace {

// zlib's deflate format cannot expand data by more than 1032 to 1; a size above that bound, or a
// negative one, cannot come from the compressed bytes at hand.
constexpr long long kMaxInflateRatio = 1032;

}  // namespace

u_Buffer::u_Buffer(char* data, int size) : _data(data), _size(size) { }

u_Buffer::u_Buffer(u_Buffer* other) : _data(new char[other->_size > 0 ? other->_size : 1]()), _size(other->_size)
{
    if (_size > 0)
        memcpy(_data, other->_data, static_cast<size_t>(_size));
}

u_Buffer::~u_Buffer() { delete[] _data; }

u_Buffer* u_Buffer::duplicate() { return new u_Buffer(this); }

u_Buffer* u_Buffer::read(const char* path)
{
    FILE* stream = u_File::_fopen(path, "rb");
    if (stream == nullptr)
        return nullptr;
    int length = 0;
    char* data = nullptr;
    try {
        data = _u_file_to_buffer(stream, length);
    } catch (...) {
        u_File::_fclose(stream);
        throw;
    }
    u_File::_fclose(stream);
    return new u_Buffer(data, length);
}

u_Buffer* u_Buffer::read(FILE* stream, int n)
{
    if (n < 0)
        _u_error("%s", "fread: negative size");
    // A size beyond the end of a regular file cannot be read; refuse it before allocating.
    struct stat status { };
    long position = ftell(stream);
    if (fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode) && position >= 0 &&
        static_cast<long long>(status.st_size) - position < n) {
        _u_perror("fread: EOF");
    }
    std::unique_ptr<char[]> data(new char[n > 0 ? n : 1]());
    _u_fread(data.get(), static_cast<unsigned>(n), stream);
    return new u_Buffer(data.release(), n);
}

void u_Buffer::write(FILE* stream) { _u_fwrite(_data, static_cast<unsigned>(_size), stream); }

u_Buffer* u_Buffer::compress()
{
    uLongf capacity = static_cast<uLongf>(_size * 1.1 + 12);
    capacity = std::max<uLongf>(capacity, compressBound(static_cast<uLong>(_size)));
    std::unique_ptr<Bytef[]> area(new Bytef[capacity]);
    int result = ::compress(area.get(), &capacity, reinterpret_cast<const Bytef*>(_data), static_cast<uLong>(_size));
    if (result != Z_OK)
        _u_error("u_Buffer::compress: error: %s", zlibErrorMessage(result));
    char* data = new char[capacity > 0 ? capacity : 1];
    memcpy(data, area.get(), capacity);
    return new u_Buffer(data, static_cast<int>(capacity));
}

u_Buffer* u_Buffer::uncompress(int n)
{
    if (n < 0 || n > kMaxInflateRatio * _size + 64) {
        _u_error("u_Buffer::uncompress: error: %s\n", zlibErrorMessage(Z_DATA_ERROR));
    }
    std::unique_ptr<char[]> data(new char[n > 0 ? n : 1]());
    uLongf length = static_cast<uLongf>(n);
    int result = ::uncompress(reinterpret_cast<Bytef*>(data.get()), &length, reinterpret_cast<const Bytef*>(_data),
                              static_cast<uLong>(_size));
    if (result != Z_OK)
        _u_error("u_Buffer::uncompress: error: %s\n", zlibErrorMessage(result));
    if (length != static_cast<uLongf>(n)) {
        _u_error("u_Buffer::uncompress: error: %s\n", zlibErrorMessage(Z_DATA_ERROR));
    }
    return new u_Buffer(data.release(), n);
}
