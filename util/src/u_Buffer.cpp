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
    if (n > MAX_CONTENT)
        _u_error("corrupted file: content of %d bytes, over the limit of %d", n, MAX_CONTENT);
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        _u_error("u_Buffer::uncompress: error: %s\n", zlibErrorMessage(Z_MEM_ERROR));
    zs.next_in = reinterpret_cast<Bytef*>(_data);
    zs.avail_in = static_cast<uInt>(_size);
    // The block grows with what the data actually yields, so a size the data cannot produce takes no
    // memory. It never grows past n (one byte for n = 0, to see data beyond the end as zlib does).
    const size_t limit = std::max<size_t>(static_cast<size_t>(n), 1);
    size_t capacity = std::min(limit, std::max<size_t>(size_t{1} << 16, 4 * static_cast<size_t>(_size)));
    std::unique_ptr<char[]> data(new char[capacity]);
    size_t length = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        if (length == capacity && capacity < limit) {
            size_t grown = std::min(limit, 2 * capacity);
            std::unique_ptr<char[]> bigger(new char[grown]);
            memcpy(bigger.get(), data.get(), length);
            data = std::move(bigger);
            capacity = grown;
        }
        zs.next_out = reinterpret_cast<Bytef*>(data.get() + length);
        zs.avail_out = static_cast<uInt>(capacity - length);
        result = inflate(&zs, Z_NO_FLUSH);
        length = capacity - zs.avail_out;
        if (result == Z_BUF_ERROR && length == capacity && capacity < limit)
            result = Z_OK;  // only the block was full: grow it and go on
    }
    inflateEnd(&zs);
    // zlib's uncompress convention: input that ends early is a data error, output beyond n a buffer error.
    if (result == Z_NEED_DICT || (result == Z_BUF_ERROR && length < static_cast<size_t>(n)))
        result = Z_DATA_ERROR;
    if (result != Z_STREAM_END)
        _u_error("u_Buffer::uncompress: error: %s\n", zlibErrorMessage(result));
    if (length != static_cast<size_t>(n)) {
        _u_error("u_Buffer::uncompress: error: %s\n", zlibErrorMessage(Z_DATA_ERROR));
    }
    return new u_Buffer(data.release(), n);
}
