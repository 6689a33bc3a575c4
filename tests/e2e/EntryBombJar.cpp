// The compression-bomb jars, made without deflating 2 GiB: after a full flush deflate starts afresh, so
// every further mebibyte of zeros compresses to the same bytes as the first, and the stream is those bytes
// repeated, ended by the rest deflated once.
#include "EntryBombJar.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

const uint32_t MEBIBYTE = 1u << 20;
const uint32_t ENTRY_SIZE = 0x7FFFFFFFu;  // 2 GiB - 1: the largest size a plain zip record holds here

void put2(std::string& out, unsigned v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put4(std::string& out, uint32_t v)
{
    put2(out, v & 0xFFFF);
    put2(out, v >> 16);
}

// Deflates n zeros with flush into out.
bool deflateZeros(z_stream& stream, uint32_t n, int flush, std::string& out)
{
    std::string zeros(n, '\0');
    std::string buffer(deflateBound(&stream, n) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
    stream.avail_in = n;
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    int status = deflate(&stream, flush);
    if (stream.avail_in != 0 || (flush == Z_FINISH ? status != Z_STREAM_END : status != Z_OK))
        return false;
    out.append(buffer.data(), buffer.size() - stream.avail_out);
    return true;
}

// The raw deflate stream of size zeros and its CRC-32.
bool zeroStream(uint32_t size, std::string& data, uint32_t& crc)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    std::string chunk, last;
    const uint32_t chunks = size / MEBIBYTE;  // whole mebibytes, then the rest
    bool ok =
        deflateZeros(stream, MEBIBYTE, Z_FULL_FLUSH, chunk) && deflateZeros(stream, size % MEBIBYTE, Z_FINISH, last);
    deflateEnd(&stream);
    if (!ok)
        return false;
    data.clear();
    data.reserve(chunk.size() * chunks + last.size());
    std::string zeros(MEBIBYTE, '\0');
    uLong chunkCrc = crc32(0L, reinterpret_cast<const Bytef*>(zeros.data()), MEBIBYTE);
    uLong sum = crc32(0L, Z_NULL, 0);
    for (uint32_t i = 0; i < chunks; ++i) {
        data += chunk;
        sum = crc32_combine(sum, chunkCrc, MEBIBYTE);
    }
    data += last;
    uLong lastCrc = crc32(0L, reinterpret_cast<const Bytef*>(zeros.data()), size % MEBIBYTE);
    crc = static_cast<uint32_t>(crc32_combine(sum, lastCrc, size % MEBIBYTE));
    return true;
}

// Writes path: a jar whose entries are the one deflated stream data (size zeros, its CRC-32 crc). With
// separate set, each name has a local record and a copy of the stream of its own; otherwise the first name's
// local record holds the stream and every central record points at it.
bool writeZeroJar(const std::string& path, const std::vector<std::string>& names, const std::string& data, uint32_t crc,
                  uint32_t size, bool separate)
{
    std::string out, directory;
    uint32_t localAt = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (i == 0 || separate) {
            localAt = static_cast<uint32_t>(out.size());
            put4(out, 0x04034b50);
            put2(out, 20), put2(out, 0), put2(out, 8), put2(out, 0), put2(out, 0);
            put4(out, crc), put4(out, static_cast<uint32_t>(data.size())), put4(out, size);
            put2(out, static_cast<unsigned>(name.size())), put2(out, 0);
            out += name;
            out += data;
        }
        put4(directory, 0x02014b50);
        put2(directory, 20), put2(directory, 20), put2(directory, 0), put2(directory, 8);
        put2(directory, 0), put2(directory, 0);
        put4(directory, crc), put4(directory, static_cast<uint32_t>(data.size())), put4(directory, size);
        put2(directory, static_cast<unsigned>(name.size())), put2(directory, 0), put2(directory, 0);
        put2(directory, 0), put2(directory, 0), put4(directory, 0), put4(directory, localAt);
        directory += name;
    }
    uint32_t directoryAt = static_cast<uint32_t>(out.size());
    out += directory;
    put4(out, 0x06054b50);
    put2(out, 0), put2(out, 0), put2(out, static_cast<unsigned>(names.size())),
        put2(out, static_cast<unsigned>(names.size()));
    put4(out, static_cast<uint32_t>(directory.size())), put4(out, directoryAt), put2(out, 0);
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace

bool writeEntryBombJar(const std::string& path, const std::vector<std::string>& names)
{
    std::string data;
    uint32_t crc = 0;
    if (names.empty() || !zeroStream(ENTRY_SIZE, data, crc))
        return false;
    return writeZeroJar(path, names, data, crc, ENTRY_SIZE, false);
}

bool writeZeroEntriesJar(const std::string& path, const std::vector<std::string>& names, uint32_t size)
{
    std::string data;
    uint32_t crc = 0;
    if (!zeroStream(size, data, crc))
        return false;
    return writeZeroJar(path, names, data, crc, size, true);
}
