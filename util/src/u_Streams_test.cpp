// Byte streams, buffers and object files: growth, reads at the end, the object file's bytes, raw files
// without the magic, and clean failures for corrupt or truncated files.
#include "u_Streams.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "IoTestSupport.h"
#include "u_Buffer.h"
#include "u_Error.h"
#include "u_File.h"
#include "TempDir.h"
#include "u_ObjectInput.h"
#include "u_TestSupport.h"

namespace {

using bmtest::TempDir;

std::string inflate(const std::string& packed, size_t size)
{
    std::string plain(size, '\0');
    uLongf length = size;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &length, reinterpret_cast<const Bytef*>(packed.data()),
                         packed.size()),
              Z_OK);
    plain.resize(length);
    return plain;
}

TEST(ByteArrayOutputStream, GrowsByDoublingOrToFit)
{
    std::string bytes(5000, 'x');
    u_ByteArrayOutputStream small;
    EXPECT_EQ(small.capacity(), 1024);
    EXPECT_EQ(small.write(bytes.data(), 1500), 1500);
    EXPECT_EQ(small.capacity(), 2048);
    EXPECT_EQ(small.write(bytes.data(), 0), 0);
    u_ByteArrayOutputStream large;
    EXPECT_EQ(large.write(bytes.data(), 5000), 5000);
    EXPECT_EQ(large.capacity(), 5000);
    std::unique_ptr<u_Buffer> copy(large.toBuffer());
    EXPECT_EQ(copy->size(), 5000);
}

TEST(ByteArrayInputStream, ReadsToTheEndAndNothingAfterClose)
{
    u_ByteArrayInputStream stream(new u_Buffer(strcpy(new char[5], "abcd"), 4));
    char buf[10];
    EXPECT_EQ(stream.read(buf, 10), 4);
    EXPECT_EQ(stream.read(buf, 10), 0);
    EXPECT_EQ(stream.read(buf, -1), 0);
    stream.close();
    EXPECT_EQ(stream.read(buf, 10), 0);
}

TEST(ObjectFile, BytesOfAWrittenFileAndReadBack)
{
    TempDir dir;
    std::string path = dir / "new/folder/obj";
    u_ByteArrayOutputStream stream;
    char content[] = "\x01\x00\x00\x00hello";
    stream.write(content, 9);
    stream.writeTo(path.c_str());
    std::string file = qlatest::readFile(path);
    ASSERT_GE(file.size(), 12u);
    EXPECT_EQ(file.substr(0, 12), std::string("\xF1\xE3\x4D\xA7\0\0\0\0\x09\0\0\0", 12));
    EXPECT_EQ(inflate(file.substr(12), 9), std::string(content, 9));

    std::unique_ptr<u_ByteArrayInputStream> in(u_ByteArrayInputStream::makeFromPath(path.c_str()));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(iotest::readAll(in.get()), std::string(content, 9));
}

TEST(ObjectFile, EmptyStreamGivesHeaderAndEmptyZlibStream)
{
    TempDir dir;
    std::string path = dir / "empty";
    u_ByteArrayOutputStream().writeTo(path.c_str());
    std::string file = qlatest::readFile(path);
    EXPECT_EQ(file.substr(0, 12), std::string("\xF1\xE3\x4D\xA7\0\0\0\0\0\0\0\0", 12));
    EXPECT_GT(file.size(), 12u);
    std::unique_ptr<u_ByteArrayInputStream> in(u_ByteArrayInputStream::makeFromPath(path.c_str()));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(iotest::readAll(in.get()), "");
}

TEST(ObjectFile, FileWithoutMagicIsReadRaw)
{
    TempDir dir;
    iotest::writeFile(dir / "raw", std::string("\x05\x00\x00\x00\x07", 5));
    std::unique_ptr<u_ByteArrayInputStream> in(u_ByteArrayInputStream::makeFromPath((dir / "raw").c_str()));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(iotest::readAll(in.get()), std::string("\x05\x00\x00\x00\x07", 5));
    EXPECT_EQ(u_ByteArrayInputStream::makeFromPath((dir / "missing").c_str()), nullptr);
    std::string missing = dir / "missing";
    EXPECT_EQ(iotest::raisedBy([&] { u_FileInputStream stream(missing.c_str()); }),
              "fopen (" + missing + ", rb): " + strerror(ENOENT));
}

// Every corrupt object file fails with a u_Error, never a crash or a huge allocation.
TEST(ObjectFile, CorruptFilesFailCleanly)
{
    TempDir dir;
    std::string good;
    {
        u_ByteArrayOutputStream stream;
        std::string payload(300, 'q');
        stream.write(payload.data(), 300);
        stream.writeTo((dir / "good").c_str());
        good = qlatest::readFile(dir / "good");
    }
    auto header = [](uint32_t size) {
        std::string bytes("\xF1\xE3\x4D\xA7\0\0\0\0", 8);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(size >> (8 * i)));
        return bytes;
    };
    struct Row {
        const char* name;
        std::string bytes;
        std::string expected;  // the start of the raised text
    } rows[] = {
        {"short", std::string("\xF1\xE3", 2), "fread: EOF: "},
        {"header only", std::string("\xF1\xE3\x4D\xA7\0\0\0\0", 8), "fread: EOF: "},
        {"truncated", good.substr(0, good.size() - 5), "u_Buffer::uncompress: error: "},
        {"size too small", header(100) + good.substr(12), "u_Buffer::uncompress: error: buffer error\n"},
        {"size too large", header(301) + good.substr(12), "u_Buffer::uncompress: error: data error\n"},
        {"huge size", header(0x7fffffff) + good.substr(12), "u_Buffer::uncompress: error: data error\n"},
        {"negative size", header(0xfffffff0u) + good.substr(12), "u_Buffer::uncompress: error: data error\n"},
        {"garbage", header(50) + std::string(40, 'g'), "u_Buffer::uncompress: error: "},
    };
    for (const Row& row : rows) {
        std::string path = dir / "bad";
        iotest::writeFile(path, row.bytes);
        std::string text = iotest::raisedBy([&] { delete u_ByteArrayInputStream::makeFromPath(path.c_str()); });
        EXPECT_EQ(text.rfind(row.expected, 0), 0u) << row.name << ": " << text;
    }
}

// A zlib stream of mebibytes MiB of zeros made without deflating them all: after a full flush the
// compressor starts afresh, so every further MiB compresses to the same bytes; the trailer is the Adler-32
// of the zeros (1 in its low half, the count modulo 65521 in its high half).
std::string zerosStream(uint32_t mebibytes)
{
    z_stream zs{};
    EXPECT_EQ(deflateInit(&zs, 9), Z_OK);
    std::string zeros(1 << 20, '\0');
    auto flushed = [&] {
        std::string out(zeros.size(), '\0');
        zs.next_in = reinterpret_cast<Bytef*>(zeros.data());
        zs.avail_in = static_cast<uInt>(zeros.size());
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = static_cast<uInt>(out.size());
        EXPECT_EQ(deflate(&zs, Z_FULL_FLUSH), Z_OK);
        out.resize(out.size() - zs.avail_out);
        return out;
    };
    std::string stream = flushed();
    const std::string repeated = flushed();
    deflateEnd(&zs);
    for (uint32_t i = 1; i < mebibytes; ++i)
        stream += repeated;
    const uint64_t total = static_cast<uint64_t>(mebibytes) << 20;
    const uint32_t adler = static_cast<uint32_t>(total % 65521) << 16 | 1;
    stream += std::string("\x03\x00", 2);  // the last block: fixed Huffman, end of block at once
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<char>(adler >> shift));
    return stream;
}

// The largest resident size of this process since the last reset, in bytes.
long long peakResident()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    return -1;
}

void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Object files whose body inflates far beyond what its header or the readers allow fail before the
// memory is taken: a 2 MB file whose zeros inflate to 2 GiB is a corrupted file at once, and a header
// size the body cannot reach, or one the body overruns, costs no more than the body yields up to it.
TEST(ObjectFile, InflationBombsFailWithoutTakingTheMemory)
{
    const std::string small = zerosStream(4);
    std::string plain(4 << 20, 'x');
    uLongf length = plain.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &length, reinterpret_cast<const Bytef*>(small.data()),
                         small.size()),
              Z_OK);
    ASSERT_EQ(length, 4u << 20);
    ASSERT_EQ(plain, std::string(4 << 20, '\0'));

    const std::string bomb = zerosStream(2048);  // 2 GiB of zeros in about 2 MB
    ASSERT_LT(bomb.size(), 3u << 20);
    // A mebibyte that does not compress: a header size of 200 MiB passes the deflate ratio bound.
    std::string noise(1 << 20, '\0');
    uint32_t seed = 12345;
    for (char& c : noise)
        c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    std::string packed(compressBound(noise.size()), '\0');
    uLongf packedLength = packed.size();
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedLength,
                       reinterpret_cast<const Bytef*>(noise.data()), noise.size()),
              Z_OK);
    packed.resize(packedLength);
    const std::string header("\xF1\xE3\x4D\xA7\0\0\0\0", 8);
    struct Row {
        const char* name;
        uint32_t size;
        const std::string& body;
        std::string expected;
    } rows[] = {
        {"2 GiB of zeros", 0x7fffffff, bomb,
         "corrupted file: content of 2147483647 bytes, over the limit of 268435456"},
        {"just over the limit", (256u << 20) + 1, bomb,
         "corrupted file: content of 268435457 bytes, over the limit of 268435456"},
        {"size the body cannot reach", 200u << 20, packed, "u_Buffer::uncompress: error: data error\n"},
        {"body beyond the size", 1u << 20, bomb, "u_Buffer::uncompress: error: buffer error\n"},
    };
    TempDir dir;
    const std::string path = dir / "bomb.obj";
    for (const Row& row : rows) {
        iotest::writeFile(path, header + iotest::word(row.size) + row.body);
        resetPeakResident();
        const long long before = peakResident();
        EXPECT_EQ(iotest::raisedBy([&] { delete u_ObjectInput::make(path.c_str(), false); }), row.expected) << row.name;
        EXPECT_LT(peakResident() - before, 32ll << 20) << row.name;
    }
}

TEST(Buffer, CompressRoundTripAndReadFromFile)
{
    std::string text(1000, 'a');
    u_Buffer plain(strcpy(new char[text.size() + 1], text.c_str()), static_cast<int>(text.size()));
    std::unique_ptr<u_Buffer> packed(plain.compress());
    EXPECT_LT(packed->size(), 100);
    std::unique_ptr<u_Buffer> back(packed->uncompress(1000));
    EXPECT_EQ(std::string(back->get(), 1000), text);
    std::unique_ptr<u_Buffer> copy(plain.duplicate());
    EXPECT_NE(copy->get(), plain.get());
    EXPECT_EQ(std::string(copy->get(), 1000), text);

    TempDir dir;
    iotest::writeFile(dir / "f", "0123456789");
    EXPECT_EQ(u_Buffer::read((dir / "missing").c_str()), nullptr);
    std::unique_ptr<u_Buffer> whole(u_Buffer::read((dir / "f").c_str()));
    EXPECT_EQ(std::string(whole->get(), static_cast<size_t>(whole->size())), "0123456789");
    FILE* file = fopen((dir / "f").c_str(), "rb");
    std::unique_ptr<u_Buffer> part(u_Buffer::read(file, 4));
    EXPECT_EQ(std::string(part->get(), 4), "0123");
    std::string text2 = iotest::raisedBy([&] { delete u_Buffer::read(file, 1 << 30); });
    EXPECT_EQ(text2.rfind("fread: EOF", 0), 0u) << text2;
    fclose(file);
}

}  // namespace
