// Zip archive reading: end record (also behind an archive comment), central directory, local headers,
// stored and raw-deflated entries. Every count, offset and size is checked against the file.
#include "Archive.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "ClassPath.h"
#include "ClassPathFatal.h"
#include "TimeLog.h"

namespace {

const uint32_t END_SIGNATURE = 0x06054b50u;
const uint32_t ZIP64_LOCATOR_SIGNATURE = 0x07064b50u;
const uint32_t CENTRAL_SIGNATURE = 0x02014b50u;
const uint32_t LOCAL_SIGNATURE = 0x04034b50u;
const int64_t END_RECORD_SIZE = 22;
const int64_t MAX_COMMENT = 65535;
const int64_t CENTRAL_RECORD_SIZE = 46;
const int64_t LOCAL_HEADER_SIZE = 30;
// Deflate cannot expand data by more than about 1032 to 1; a larger claim is a forged size.
const int64_t MAX_DEFLATE_RATIO = 1032;

// Reads exactly count bytes at offset; false on error or a short read.
bool readAt(int fd, int64_t offset, unsigned char* into, int64_t count)
{
    while (count > 0) {
        ssize_t got = ::pread(fd, into, static_cast<size_t>(count), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        offset += got;
        count -= got;
    }
    return true;
}

class FileCloser {
public:
    explicit FileCloser(int fd) : fd(fd) { }
    ~FileCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }

private:
    int fd;
};

int64_t fileSizeOf(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<int64_t>(info.st_size);
}

// FNV-1a, extended one byte at a time: the hash of every directory prefix of a path comes on the way.
const uint32_t HASH_START = 2166136261u;
inline uint32_t hashStep(uint32_t hash, unsigned char c) { return (hash ^ c) * 16777619u; }

uint32_t hashOf(const char* text, size_t length)
{
    uint32_t hash = HASH_START;
    for (size_t i = 0; i < length; ++i)
        hash = hashStep(hash, static_cast<unsigned char>(text[i]));
    return hash;
}

}  // namespace

void Archive::PathIndex::reset(size_t expected)
{
    size_t size = 16;
    while (size < expected * 2)
        size *= 2;
    slots.assign(size, -1);
    hashes.assign(size, 0);
    count = 0;
}

int32_t& Archive::PathIndex::slot(uint32_t hash, const char* key, uint32_t length, const Archive& archive,
                                  bool directories)
{
    size_t mask = slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        int32_t value = slots[i];
        if (value < 0) {
            hashes[i] = hash;
            return slots[i];
        }
        if (hashes[i] != hash)
            continue;
        uint32_t at, size;
        if (directories) {
            at = archive.directories[static_cast<size_t>(value)].pathAt;
            size = archive.directories[static_cast<size_t>(value)].pathLength;
        } else {
            at = archive.records[static_cast<size_t>(value)].nameAt;
            size = archive.records[static_cast<size_t>(value)].nameLength;
        }
        if (size == length && std::memcmp(archive.text(at), key, length) == 0)
            return slots[i];
    }
}

void Archive::PathIndex::grow()
{
    std::vector<int32_t> oldSlots(slots.size() * 2, -1);
    std::vector<uint32_t> oldHashes(hashes.size() * 2, 0);
    oldSlots.swap(slots);
    oldHashes.swap(hashes);
    size_t mask = slots.size() - 1;
    for (size_t j = 0; j < oldSlots.size(); ++j) {
        if (oldSlots[j] < 0)
            continue;
        size_t i = oldHashes[j] & mask;
        while (slots[i] >= 0)
            i = (i + 1) & mask;
        slots[i] = oldSlots[j];
        hashes[i] = oldHashes[j];
    }
}

Archive::Archive(const char* archivePath) : path(archivePath ? archivePath : "") { load(); }

Archive::~Archive()
{
    for (EntryNode* node : nodes)
        delete node;
}

std::string Archive::getSubEntry(const std::string& text, size_t& position)
{
    if (position >= text.size())
        return std::string();
    size_t slash = text.find('/', position);
    size_t end = slash == std::string::npos ? text.size() : slash + 1;
    std::string component = text.substr(position, end - position);
    position = end;
    return component;
}

bool Archive::fail(const std::string& why)
{
    problem = why;
    return false;
}

void Archive::clearIndex()
{
    for (EntryNode* node : nodes)
        delete node;
    nodes.clear();
    listings.clear();
    records.clear();
    children.clear();
    directories.clear();
    directories.push_back(Directory{0, 0, HASH_START, -1, -1, -1});  // the root
    lastDirectory = 0;
    fileIndex.reset(0);
    directoryIndex.reset(0);
    entryCount = 0;
    loaded = false;
}

bool Archive::load()
{
    problem.clear();
    clearIndex();
    TimeLog* timer = TimeLog::openLog("Archive::load");
    if (TimeLog::isLogging())
        timer->startLog("Loading archive " + path);

    // A FIFO or a device holds no archive, and the open of a FIFO would wait for a writer for ever: the
    // kind is asked before the open, and again of the file opened, without waiting.
    struct stat info;
    if (::stat(path.c_str(), &info) == 0 && *unreadableEntryKind(info.st_mode) != '\0')
        return fail(std::string("not a regular file (") + unreadableEntryKind(info.st_mode) + ")");
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    FileCloser closer(fd);
    if (::fstat(fd, &info) == 0 && *unreadableEntryKind(info.st_mode) != '\0')
        return fail(std::string("not a regular file (") + unreadableEntryKind(info.st_mode) + ")");
    int64_t size = fileSizeOf(fd);
    if (size <= END_RECORD_SIZE)
        return false;

    // The end record is the last 22 bytes, or stands before an archive comment of up to 65535 bytes.
    int64_t tailSize = std::min(size, END_RECORD_SIZE + MAX_COMMENT);
    std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
    if (!readAt(fd, size - tailSize, tail.data(), tailSize))
        return fail("cannot read its end record");
    // A record whose comment reaches exactly to the end of the file wins over one that merely fits,
    // since a comment may itself contain the signature.
    int64_t endAt = -1;  // offset of the end record within tail
    int64_t looseAt = -1;
    for (int64_t at = tailSize - END_RECORD_SIZE; at >= 0 && endAt < 0; --at) {
        const unsigned char* p = tail.data() + at;
        if (makelong(p) != END_SIGNATURE)
            continue;
        int64_t recordEnd = at + END_RECORD_SIZE + makeword(p + 20);
        if (recordEnd == tailSize)
            endAt = at;
        else if (recordEnd < tailSize && looseAt < 0)
            looseAt = at;
    }
    if (endAt < 0)
        endAt = looseAt;
    if (endAt < 0)
        return fail("no end of central directory record");
    const unsigned char* end = tail.data() + endAt;
    int64_t endOffset = size - tailSize + endAt;
    unsigned count = makeword(end + 10);
    int64_t directorySize = makelong(end + 12);
    int64_t directoryOffset = makelong(end + 16);
    bool zip64Locator = endAt >= 20 && makelong(end - 20) == ZIP64_LOCATOR_SIGNATURE;
    if (zip64Locator || count == 0xFFFFu || directorySize == 0xFFFFFFFFu || directoryOffset == 0xFFFFFFFFu)
        return fail("zip64 archives are not supported");
    if (directoryOffset + directorySize > endOffset)
        return fail("central directory lies outside the file");
    if (static_cast<int64_t>(count) * CENTRAL_RECORD_SIZE > directorySize)
        return fail("entry count does not fit the central directory");

    directory.assign(static_cast<size_t>(directorySize) + 1, 0);
    if (directorySize > 0 && !readAt(fd, directoryOffset, directory.data(), directorySize))
        return fail("cannot read its central directory");

    records.reserve(count);
    children.reserve(count + count / 8);
    fileIndex.reset(count);
    directoryIndex.reset(count / 16 + 8);
    int64_t at = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (at + CENTRAL_RECORD_SIZE > directorySize)
            return fail("central directory record " + std::to_string(i) + " runs past the directory");
        const unsigned char* record = directory.data() + at;
        if (makelong(record) != CENTRAL_SIGNATURE)
            return fail("bad central directory record " + std::to_string(i));
        int64_t length = CENTRAL_RECORD_SIZE + makeword(record + 28) + makeword(record + 30) + makeword(record + 32);
        if (at + length > directorySize)
            return fail("central directory record " + std::to_string(i) + " runs past the directory");
        // A field at its maximum says the real value is in a zip64 extra field.
        if (makelong(record + 20) == 0xFFFFFFFFu || makelong(record + 24) == 0xFFFFFFFFu ||
            makelong(record + 42) == 0xFFFFFFFFu)
            return fail("zip64 archives are not supported");
        addEntry(static_cast<uint32_t>(at + CENTRAL_RECORD_SIZE), makeword(record + 28), record);
        at += length;
    }
    markOverlaps();
    entryCount = static_cast<int>(count);
    timer->stopLog();
    loaded = true;
    return true;
}

void Archive::addChild(int32_t parent, uint32_t nameAt, uint32_t nameLength, bool isDirectory)
{
    int32_t index = static_cast<int32_t>(children.size());
    children.push_back(Child{nameAt, nameLength, isDirectory, -1});
    Directory& owner = directories[static_cast<size_t>(parent)];
    if (owner.lastChild < 0)
        owner.firstChild = index;
    else
        children[static_cast<size_t>(owner.lastChild)].next = index;
    owner.lastChild = index;
}

int32_t Archive::directoryOf(uint32_t hash, uint32_t pathAt, uint32_t pathLength, int32_t parent, uint32_t componentAt)
{
    int32_t& slot = directoryIndex.slot(hash, text(pathAt), pathLength, *this, true);
    if (slot >= 0)
        return slot;
    int32_t index = static_cast<int32_t>(directories.size());
    slot = index;
    directories.push_back(Directory{pathAt, pathLength, hash, -1, -1, -1});
    if (++directoryIndex.count * 2 > directoryIndex.capacity())
        directoryIndex.grow();
    addChild(parent, componentAt, pathAt + pathLength - componentAt, true);
    return index;
}

// The record's path is split at each "/": every prefix ending there is a directory (made when first
// met, and listed in its parent), and what follows the last "/" is a file of the innermost one.
void Archive::addEntry(uint32_t nameAt, uint32_t nameLength, const unsigned char* record)
{
    const char* name = text(nameAt);
    // A NUL byte would cut a listed name short, down to an empty directory name that lists itself. Such
    // an entry cannot be named by a lookup either, so it is left out.
    if (std::memchr(name, 0, nameLength))
        return;
    uint32_t hash = HASH_START;
    int32_t parent = 0;
    uint32_t componentAt = 0;
    // A path inside the previous record's directory starts there: its directories are all met already.
    const Directory& last = directories[static_cast<size_t>(lastDirectory)];
    if (last.pathLength > 0 && last.pathLength < nameLength &&
        std::memcmp(name, text(last.pathAt), last.pathLength) == 0) {
        hash = last.hash;
        parent = lastDirectory;
        componentAt = last.pathLength;
    }
    for (uint32_t i = componentAt; i < nameLength; ++i) {
        hash = hashStep(hash, static_cast<unsigned char>(name[i]));
        if (name[i] == '/') {
            parent = directoryOf(hash, nameAt, i + 1, parent, nameAt + componentAt);
            componentAt = i + 1;
        }
    }
    lastDirectory = parent;
    if (componentAt == nameLength)
        return;
    int32_t index = static_cast<int32_t>(records.size());
    records.push_back(Record{nameAt, nameLength, makelong(record + 42), -1, makelong(record + 20),
                             makelong(record + 24), makelong(record + 16), static_cast<int>(makeword(record + 10)),
                             false, false});
    addChild(parent, nameAt + componentAt, nameLength - componentAt, false);
    // The newest record of a path is the one found.
    int32_t& slot = fileIndex.slot(hash, name, nameLength, *this, false);
    bool fresh = slot < 0;
    slot = index;
    if (fresh && ++fileIndex.count * 2 > fileIndex.capacity())
        fileIndex.grow();
}

// Several records naming one data stream (or parts of each other's) make a small archive inflate to
// many times its size: every record whose local header starts within the local header and data of an
// earlier one is marked, and so is the earlier one. Archives written by jar and zip never overlap.
void Archive::markOverlaps()
{
    std::vector<int32_t> byOffset(records.size());
    for (size_t i = 0; i < byOffset.size(); ++i)
        byOffset[i] = static_cast<int32_t>(i);
    std::sort(byOffset.begin(), byOffset.end(), [this](int32_t a, int32_t b) {
        return records[static_cast<size_t>(a)].localHeaderOffset < records[static_cast<size_t>(b)].localHeaderOffset;
    });
    int64_t reach = -1;  // the farthest end of the records met so far, and the record it belongs to
    size_t reacher = 0;
    for (int32_t index : byOffset) {
        Record& file = records[static_cast<size_t>(index)];
        if (file.localHeaderOffset < reach) {
            file.overlapping = true;
            records[reacher].overlapping = true;
        }
        int64_t end = file.localHeaderOffset + LOCAL_HEADER_SIZE + file.compressedSize;
        if (end > reach) {
            reach = end;
            reacher = static_cast<size_t>(index);
        }
    }
}

bool Archive::list(const char* dir, std::vector<EntryNode*>& out)
{
    out.clear();
    std::string_view wanted(dir ? dir : "");
    int32_t found = 0;
    if (!wanted.empty()) {
        found = directoryIndex.slot(hashOf(wanted.data(), wanted.size()), wanted.data(),
                                    static_cast<uint32_t>(wanted.size()), *this, true);
        if (found < 0)
            return false;
    }
    Directory& listed = directories[static_cast<size_t>(found)];
    if (listed.listing < 0) {
        // The listing keeps the order in which a HashTable of the components, inserted as the records
        // brought them, gives them back.
        std::vector<const Child*> met;
        std::vector<uint32_t> hashes;
        for (int32_t c = listed.firstChild; c >= 0; c = children[static_cast<size_t>(c)].next) {
            const Child& child = children[static_cast<size_t>(c)];
            met.push_back(&child);
            hashes.push_back(hashTableKeyHash(text(child.nameAt), child.nameLength));
        }
        std::vector<EntryNode*> entries;
        entries.reserve(met.size());
        for (int32_t k : HashTable<EntryNode*>::scanOrder(hashes.data(), static_cast<int>(hashes.size()))) {
            const Child& child = *met[static_cast<size_t>(k)];
            nodes.push_back(new EntryNode(std::string(text(child.nameAt), child.nameLength), child.directory));
            entries.push_back(nodes.back());
        }
        listed.listing = static_cast<int32_t>(listings.size());
        listings.push_back(std::move(entries));
    }
    out = listings[static_cast<size_t>(listed.listing)];
    return true;
}

bool Archive::extract(const char* entryPath, std::vector<unsigned char>& out, int64_t* budget)
{
    std::string_view wanted(entryPath ? entryPath : "");
    int32_t found = fileIndex.slot(hashOf(wanted.data(), wanted.size()), wanted.data(),
                                   static_cast<uint32_t>(wanted.size()), *this, false);
    if (found < 0)
        return false;
    Record& file = records[static_cast<size_t>(found)];
    if (file.broken)
        return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        classPathFatal("Failed to open " + path + " for reading.");
    FileCloser closer(fd);
    std::string why;
    if (readEntry(fd, fileSizeOf(fd), file, out, budget, why))
        return true;
    file.broken = true;
    out.clear();
    if (!why.empty())
        std::fprintf(stderr, "Unable to extract %s from archive %s: %s\n", entryPath, path.c_str(), why.c_str());
    return false;
}

bool Archive::readEntry(int fd, int64_t fileSize, Record& file, std::vector<unsigned char>& out, int64_t* budget,
                        std::string& why)
{
    if (file.method != 0 && file.method != 8) {
        std::fputs("Archive file compression method is unsupported\n", stderr);
        return false;
    }
    if (file.dataOffset == -1) {
        unsigned char header[LOCAL_HEADER_SIZE];
        if (file.localHeaderOffset + LOCAL_HEADER_SIZE > fileSize ||
            !readAt(fd, file.localHeaderOffset, header, LOCAL_HEADER_SIZE) || makelong(header) != LOCAL_SIGNATURE) {
            why = "bad local header";
            return false;
        }
        file.dataOffset = file.localHeaderOffset + LOCAL_HEADER_SIZE + makeword(header + 26) + makeword(header + 28);
    }
    if (file.dataOffset + file.compressedSize > fileSize) {
        why = "data run past the end of the file";
        return false;
    }
    if (file.method == 0 && file.compressedSize != file.uncompressedSize) {
        why = "stored sizes differ";
        return false;
    }
    if (file.method == 8 && file.uncompressedSize > (file.compressedSize + 1) * MAX_DEFLATE_RATIO) {
        why = "uncompressed size does not fit the compressed data";
        return false;
    }
    // Refused before any of the data is read or inflated.
    if (file.uncompressedSize > MAX_ENTRY_SIZE) {
        why = "recorded size " + std::to_string(file.uncompressedSize) + " exceeds the limit of " +
              std::to_string(MAX_ENTRY_SIZE) + " bytes for an entry";
        return false;
    }
    if (file.overlapping) {
        why = "its data overlap those of another entry";
        return false;
    }
    // Taken whether or not the entry proves sound: the work of reading it is done either way.
    if (budget) {
        if (file.uncompressedSize > *budget) {
            why = "the entries extracted in this run would exceed the limit of " + std::to_string(MAX_RUN_BYTES) +
                  " bytes";
            return false;
        }
        *budget -= file.uncompressedSize;
    }
    std::vector<unsigned char>& input = packed;
    input.resize(static_cast<size_t>(file.compressedSize));
    if (!input.empty() && !readAt(fd, file.dataOffset, input.data(), file.compressedSize)) {
        why = "cannot read its data";
        return false;
    }
    if (file.method == 0) {
        out.assign(input.begin(), input.end());
    } else {
        out.assign(static_cast<size_t>(file.uncompressedSize), 0);
        z_stream stream;
        std::memset(&stream, 0, sizeof stream);
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
            why = "cannot start inflating";
            return false;
        }
        // A byte of slack lets a stream that is longer than its recorded size show itself.
        unsigned char slack = 0;
        stream.next_in = input.data();
        stream.avail_in = static_cast<uInt>(input.size());
        stream.next_out = out.empty() ? &slack : out.data();
        stream.avail_out = out.empty() ? 1 : static_cast<uInt>(out.size());
        int status = inflate(&stream, Z_FINISH);
        if (status != Z_STREAM_END && status != Z_DATA_ERROR && stream.avail_out == 0 && !out.empty()) {
            stream.next_out = &slack;
            stream.avail_out = 1;
            status = inflate(&stream, Z_FINISH);
        }
        uLong produced = stream.total_out;
        inflateEnd(&stream);
        if (status != Z_STREAM_END) {
            why = status == Z_DATA_ERROR ? "invalid deflate data" : "deflate data do not end where they should";
            return false;
        }
        if (static_cast<int64_t>(produced) != file.uncompressedSize) {
            why = "inflated size differs from the recorded size";
            return false;
        }
    }
    uLong sum = crc32(0L, Z_NULL, 0);
    if (!out.empty())
        sum = crc32(sum, out.data(), static_cast<uInt>(out.size()));
    if (static_cast<uint32_t>(sum) != file.crc) {
        why = "CRC-32 mismatch";
        return false;
    }
    return true;
}
