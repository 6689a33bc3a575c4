// Helpers of the stream, file and container tests.
#include "IoTestSupport.h"

#include <fstream>

#include "u_Error.h"
#include "u_Streams.h"

namespace iotest {

std::string raisedBy(const std::function<void()>& body)
{
    try {
        body();
    } catch (const u_Error& error) {
        return error.getMessage();
    }
    return "(nothing raised)";
}

// The temporary stream closes at the end of the statement, so the bytes are flushed before a test
// reads the file.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string readAll(u_InputStream* stream)
{
    std::string bytes;
    // At most 7 bytes come per read, so longer contents need several reads that must join up.
    char chunk[7];
    for (int n; (n = stream->read(chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, static_cast<size_t>(n));
    return bytes;
}

std::string word(uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    return bytes;
}

uint32_t wordAt(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    // Without the unsigned char step a byte such as 0xF0 could sign-extend to 0xFFFFFFF0 and
    // overwrite the higher bytes. The caller ensures four bytes exist from offset.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
}

}  // namespace iotest
