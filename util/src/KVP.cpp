// Test-parameters files: reading either chunk, and rewriting the file with one chunk replaced.
#include "KVP.h"

#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string>

#include "u_Buffer.h"
#include "u_Error.h"
#include "u_File.h"
#include "u_Process.h"
#include "u_Streams.h"
#include "u_String.h"

Verbose KVP::_verbose;
std::atomic<const char*> KVP::_getSrtEM{nullptr};

// Words in file order: magic, stored test-case size, stored Srt size, layout mark, then the two
// uncompressed sizes. The last two stay 0 for the old layout, whose header is four words (16
// bytes) instead of six (24).
struct KVP::Header {
    int32_t words[6] = {};
    bool compressed() const { return words[3] == COMPRESSED_LAYOUT; }
    int size() const { return compressed() ? 24 : 16; }
};

namespace {

// Lets a FILE* close on every exit, including when a read raises halfway.
struct FileCloser {
    void operator()(FILE* file) const { u_File::_fclose(file); }
};
using OpenFile = std::unique_ptr<FILE, FileCloser>;

void appendWord(std::string& bytes, int32_t word)
{
    // Shifting the unsigned value fixes the byte order whatever the host's: 8517 (0x2145) is
    // written as 45 21 00 00.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(static_cast<uint32_t>(word) >> (8 * i)));
}

}  // namespace

void KVP::clinit() { _verbose.init("KVP", false); }

KVP::KVP(const char* path) : _path(path) { }

KVP::~KVP()
{
    delete _srtBuffer;
    delete _testCasesBuffer;
}

// Replacing a chunk that is already held is reported and the old buffer freed, since the container
// owns what it holds.
void KVP::setSrtBuffer(u_Buffer* buffer)
{
    if (_srtBuffer != nullptr) {
        U_NYI("deleting it");
        delete _srtBuffer;
    }
    _srtBuffer = buffer;
}

void KVP::setJBTestCasesBuffer(u_Buffer* buffer)
{
    if (_testCasesBuffer != nullptr) {
        U_NYI("deleting it");
        delete _testCasesBuffer;
    }
    _testCasesBuffer = buffer;
}

// Builds the whole file in memory, then hands it over in one piece. A chunk that is not held gets
// 0 for both its sizes and adds no bytes, so whoever updates one chunk must load the other first
// or it is lost from the file.
const char* KVP::write()
{
    // The compressed copies are separate buffers freed on return. The originals stay in the
    // container and supply the uncompressed sizes below.
    std::unique_ptr<u_Buffer> testCases(_testCasesBuffer ? _testCasesBuffer->compress() : nullptr);
    std::unique_ptr<u_Buffer> srt(_srtBuffer ? _srtBuffer->compress() : nullptr);
    std::string file;
    appendWord(file, static_cast<int32_t>(MAGIC));
    appendWord(file, testCases ? testCases->size() : 0);
    appendWord(file, srt ? srt->size() : 0);
    appendWord(file, COMPRESSED_LAYOUT);
    appendWord(file, _testCasesBuffer ? _testCasesBuffer->size() : 0);
    appendWord(file, _srtBuffer ? _srtBuffer->size() : 0);
    if (testCases)
        file.append(testCases->get(), static_cast<size_t>(testCases->size()));
    if (srt)
        file.append(srt->get(), static_cast<size_t>(srt->size()));
    int error = u_File::replaceFile(_path, file.data(), file.size());
    if (error == 0)
        return nullptr;
    return u_String::printf("%s: %s", u_String::printf("fopen (\"%s\", \"wb\")", _path), u_File::replaceFailure(error));
}

namespace {

// A container is read whole and then rewritten; a FIFO holds none, and opening one to read would wait for a
// writer that never comes: it reads as a file that cannot be opened.
FILE* openContainer(const char* path)
{
    struct stat status { };
    // A failing stat is not an error here: the open below then fails and sets errno itself.
    if (::stat(path, &status) == 0 && S_ISFIFO(status.st_mode)) {
        errno = EINVAL;
        return nullptr;
    }
    return u_File::_fopen(path, "rb");
}

}  // namespace

// On success the caller owns the open file. A null result covers both a file that cannot be opened
// and a wrong magic; a header that ends early raises instead.
FILE* KVP::openAndReadHeader(Header& header)
{
    FILE* file = openContainer(_path);
    if (file == nullptr)
        return nullptr;
    OpenFile guard(file);
    _u_fread_jint(&header.words[0], file);
    if (static_cast<uint32_t>(header.words[0]) != MAGIC) {
        fprintf(stderr, "Not a test parameters file: %s\n", _path);
        return nullptr;
    }
    for (int i = 1; i <= 3; ++i)
        _u_fread_jint(&header.words[i], file);
    // Only the new layout has these two words; in the old one, chunk bytes start here.
    if (header.compressed()) {
        _u_fread_jint(&header.words[4], file);
        _u_fread_jint(&header.words[5], file);
    }
    return guard.release();
}

// The caller owns the returned buffer. Raw chunks come back as read and ignore uncompressedSize;
// compressed ones are inflated into a new buffer and the stored bytes freed.
u_Buffer* KVP::readChunk(FILE* file, int offset, int size, int uncompressedSize, bool compressed)
{
    if (offset < 0 || size < 0)
        _u_error("Not a test parameters file: %s", _path);
    _u_fseek(file, offset, SEEK_SET);
    std::unique_ptr<u_Buffer> stored(u_Buffer::read(file, size));
    if (!compressed)
        return stored.release();
    return stored->uncompress(uncompressedSize);
}

void KVP::readJBTestCasesBuffer()
{
    delete _testCasesBuffer;
    // Cleared before anything can raise, so the destructor never frees the old buffer a second
    // time.
    _testCasesBuffer = nullptr;
    _verbose.out("readJBTestCasesBuffer: %s\n", _path);
    Header header;
    OpenFile file(openAndReadHeader(header));
    // A stored size of 0 means the file has no test-case chunk.
    if (!file || header.words[1] == 0)
        return;
    _testCasesBuffer = readChunk(file.get(), header.size(), header.words[1], header.words[4], header.compressed());
}

// Each way of ending without a chunk, short of a raised error, leaves its own text in _getSrtEM:
// not openable, bad header, or no Srt chunk. Success does not clear an earlier text; callers use
// clearGetSrtEM for that.
void KVP::readSrtBuffer()
{
    delete _srtBuffer;
    _srtBuffer = nullptr;
    _verbose.out("readSrtBuffer: %s\n", _path);
    // Opened once just to tell a file that cannot be opened from one with a wrong magic, as
    // openAndReadHeader returns null for both.
    FILE* probe = openContainer(_path);
    if (probe == nullptr) {
        _getSrtEM = u_String::printf("%s: %s", u_String::printf("fopen (\"%s\")", _path), _u_strerror(-1));
        return;
    }
    u_File::_fclose(probe);
    Header header;
    OpenFile file(openAndReadHeader(header));
    if (!file) {
        _getSrtEM = u_String::printf("corrupted : \"%s\"", _path);
        return;
    }
    if (header.words[2] == 0) {
        _getSrtEM = u_String::printf("Internal Error (no data contents):\n%s", _path);
        return;
    }
    // The Srt chunk follows the test cases: a 24-byte header and 10 stored bytes put it at 34. The
    // sum is 64-bit because 24 + 2147483647 would overflow an int.
    long long offset = static_cast<long long>(header.size()) + header.words[1];
    if (header.words[1] < 0 || offset > INT32_MAX)
        _u_error("Not a test parameters file: %s", _path);
    _srtBuffer = readChunk(file.get(), static_cast<int>(offset), header.words[2], header.words[5], header.compressed());
}

u_ByteArrayInputStream* KVP::getJBTestCasesInputStream()
{
    readJBTestCasesBuffer();
    if (_testCasesBuffer == nullptr)
        return nullptr;
    u_Buffer* buffer = _testCasesBuffer;
    _testCasesBuffer = nullptr;  // the stream adopts the buffer
    return new u_ByteArrayInputStream(buffer);
}

// The Srt chunk is loaded before the write replaces the file. For a file that does not exist yet
// the load finds nothing, leaves its text in _getSrtEM, and the write creates a file with test
// cases only.
const char* KVP::updateJBTestCases(const char* path, u_ByteArrayOutputStream* stream)
{
    _verbose.out("updateJBTestCases: %s\n", path);
    KVP container(path);
    container.readSrtBuffer();
    container.setJBTestCasesBuffer(stream->toBuffer());
    return container.write();
}

void KVP::deleteJBTestCases(const char* path)
{
    _verbose.out("deleteJBTestCases: %s\n", path);
    KVP container(path);
    container.readSrtBuffer();
    // No test-case buffer was set, so the write records that chunk with size 0 and keeps the Srt
    // chunk.
    container.write();
}

const char* KVP::updateSrt(const char* path, char* data, int length)
{
    _verbose.out("updateSrt: %s\n", path);
    KVP container(path);
    // Adopted before the read, so data is freed with the container even if reading the old file
    // raises.
    container.setSrtBuffer(new u_Buffer(data, length));
    container.readJBTestCasesBuffer();
    return container.write();
}
