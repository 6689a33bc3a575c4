// Rule-file stream: blocks of 2048 bytes from a file (or from memory in tests and tools), decoded one byte
// at a time into the big-endian primitives of Java's data streams.
#include "DataInput.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DataInput::DataInput() : cursor(buffer) { }

DataInput::~DataInput() { close(); }

bool DataInput::open(const char* path)
{
    fd = ::open(path, O_RDONLY);
    if (fd < 0) {
        fd = -1;
        return false;
    }
    struct stat st;
    sizeKnown = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    sourceSize = sizeKnown ? static_cast<size_t>(st.st_size) : 0;
    loadBuffer();
    return true;
}

void DataInput::openMemory(const unsigned char* data, size_t size)
{
    memory = data;
    memorySize = size;
    memoryOffset = 0;
    sourceSize = size;
    sizeKnown = true;
    loadBuffer();
}

void DataInput::close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    memory = nullptr;
}

bool DataInput::loadBuffer()
{
    ssize_t got = 0;
    if (fd >= 0) {
        do
            got = ::read(fd, buffer, bufferSize);
        while (got < 0 && errno == EINTR);
    } else if (memory) {
        got = static_cast<ssize_t>(std::min<size_t>(bufferSize, memorySize - memoryOffset));
        std::memcpy(buffer, memory + memoryOffset, static_cast<size_t>(got));
        memoryOffset += static_cast<size_t>(got);
    }
    // A failed read counts as the end of the data: nothing left over from an earlier block is delivered.
    length = got > 0 ? static_cast<int>(got) : 0;
    cursor = buffer;
    return length > 0;
}

void DataInput::read(unsigned char* dst, unsigned n)
{
    for (unsigned i = 0; i < n; i++) {
        // Past the end the source is not asked again: a hostile record reads on to its end in zeros, and
        // asking the file once per value made that a system call each.
        if (cursor >= buffer + length && (pastEnd || !loadBuffer())) {
            std::memset(dst + i, 0, n - i);
            pastEnd = true;
            return;
        }
        dst[i] = *cursor++;
        delivered++;
    }
}

int DataInput::readUnsignedByte()
{
    unsigned char b;
    read(&b, 1);
    return b;
}

bool DataInput::readBoolean() { return readUnsignedByte() != 0; }

int DataInput::readUnsignedShort()
{
    unsigned char b[2];
    read(b, 2);
    return (b[0] << 8) | b[1];
}

int32_t DataInput::readInt()
{
    unsigned char b[4];
    read(b, 4);
    uint32_t v = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    return static_cast<int32_t>(v);
}

int DataInput::readVersion()
{
    int first = readUnsignedByte();
    if (first != 0)
        return first;
    unsigned char b[3];
    read(b, 3);
    return (b[0] << 16) | (b[1] << 8) | b[2];
}

double DataInput::readDouble()
{
    uint32_t high = static_cast<uint32_t>(readInt());
    uint32_t low = static_cast<uint32_t>(readInt());
    bool negative = high >> 31;
    int exponent = static_cast<int>((high >> 20) & 0x7ff);
    uint64_t fraction = (uint64_t(high & 0xfffff) << 32) | low;
    // Every all-ones exponent reads as an infinity of the sign, NaN patterns included.
    if (exponent == 0x7ff)
        return negative ? -HUGE_VAL : HUGE_VAL;
    uint64_t mantissa = exponent != 0 ? fraction + (uint64_t(1) << 52) : fraction << 1;
    double value = std::ldexp(static_cast<double>(mantissa), exponent - 1075);
    return negative ? -value : value;
}

std::string DataInput::decodeUTF()
{
    int count = readUnsignedShort();
    std::string text;
    text.reserve(static_cast<size_t>(count));
    bool ended = false;  // a NUL character ends the text for every user
    int used = 0;
    while (used < count) {
        int lead = readUnsignedByte();
        int c;
        if (lead < 0x80) {
            c = lead;
            used += 1;
        } else if (lead >= 0xc0 && lead <= 0xdf) {
            c = ((lead << 6) | (readUnsignedByte() & 0x3f)) & 0xff;
            used += 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            int second = readUnsignedByte();
            c = ((second << 6) | (readUnsignedByte() & 0x3f)) & 0xff;
            used += 3;
        } else {
            break;  // the rest of the field is left for the next read
        }
        if (c == 0)
            ended = true;
        if (!ended)
            text.push_back(static_cast<char>(c));
    }
    return text;
}

std::string DataInput::readUTF() { return decodeUTF(); }

std::string DataInput::readLowerUTF()
{
    std::string text = decodeUTF();
    for (char& c : text)
        if (std::isupper(static_cast<unsigned char>(c)))
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void DataInput::reject(const char* text)
{
    errorText = text;
    failed = true;
}

size_t DataInput::remaining() const
{
    if (!sizeKnown)
        return SIZE_MAX;
    return delivered < sourceSize ? sourceSize - delivered : 0;
}

bool DataInput::countFits(int32_t count, size_t minBytes) const
{
    if (count <= 0)
        return true;
    if (!sizeKnown)  // a pipe or device: no more elements than a rule file could hold
        return static_cast<size_t>(count) <= unknownSizeCountLimit;
    return static_cast<size_t>(count) <= remaining() / (minBytes ? minBytes : 1);
}

bool DataInput::enterNesting(const char* text)
{
    if (depth >= maxNesting) {
        reject(text);
        return false;
    }
    depth++;
    return true;
}
