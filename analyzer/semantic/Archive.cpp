// Zip archive reading: end record (also behind an archive comment), central directory, local headers,
// stored and raw-deflated entries. Every count, offset and size is checked against the file.
#include "Archive.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "ClassPathFatal.h"
#include "TimeLog.h"

namespace {

// Reads a zip archive in two stages. Loading finds the end record in the tail of the file, checks
// the central directory it points to, and turns each record's path into a tree of directory and
// file nodes. Extraction later walks that tree, opens the archive again, locates the data through
// the local header, then copies or inflates them and compares the CRC-32. File nodes carry state
// between calls: the data offset, once computed, and a flag that stops a failed entry from being
// tried again. Loading must succeed before lookups can be relied on.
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
bool readAt(int fd, int64_t offset, unsigned char* into, int64_t count) {
    // pread may return fewer bytes than asked, so the loop advances until the count is met. An
    // interrupted call is repeated; a result of 0 means end of file and must fail, or the loop
    // would never end.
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

// Owns the descriptor for one scope, so that the many early returns in load() and extract() all
// close it.
class FileCloser {
public:
    explicit FileCloser(int fd) : fd(fd) {}
    ~FileCloser() {
        if (fd >= 0)
            ::close(fd);
    }

private:
    int fd;
};

// Gives -1 for anything but a regular file. Both callers compare the result as a lower bound, so
// -1 makes their size checks fail without a separate test.
int64_t fileSizeOf(int fd) {
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<int64_t>(info.st_size);
}

}  // namespace

// The table holds plain pointers, so the nodes are first copied out and then deleted. Deleting a
// subdirectory runs this destructor again, which frees the tree from the top down.
ArchiveDirectory::~ArchiveDirectory() {
    std::vector<EntryNode*> nodes(static_cast<size_t>(entries.getCount()));
    int n = entries.getAll(nodes.data(), static_cast<int>(nodes.size()));
    for (int i = 0; i < n; ++i)
        delete nodes[static_cast<size_t>(i)];
}

EntryNode* ArchiveDirectory::find(const char* component) const {
    EntryNode* node = nullptr;
    return entries.get(component, node) ? node : nullptr;
}

// A null path becomes the empty path, which cannot be opened, so the object exists but is not
// loaded.
Archive::Archive(const char* archivePath) : path(archivePath ? archivePath : "") { load(); }

// For "lang/String.class" and position 0 this returns "lang/" and moves to 5, then "String.class"
// and moves to 17, then the empty string. A component before the end has at least one character,
// even in "a//b" (the middle one is "/"), so callers can take empty as the end.
std::string Archive::getSubEntry(const std::string& text, size_t& position) {
    if (position >= text.size())
        return std::string();
    size_t slash = text.find('/', position);
    size_t end = slash == std::string::npos ? text.size() : slash + 1;
    std::string component = text.substr(position, end - position);
    position = end;
    return component;
}

// Returns false so that a check in load() can record its reason and leave in one statement.
bool Archive::fail(const std::string& why) {
    problem = why;
    return false;
}

bool Archive::load() {
    problem.clear();
    TimeLog* timer = TimeLog::openLog("Archive::load");
    timer->startLog("Loading archive " + path);

    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    FileCloser closer(fd);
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
    // Searches backwards, starting where a record without a comment would stand. In a 100-byte
    // file that is 78; with a 5-byte comment the record is at 73, and 73 + 22 + 5 = 100 confirms
    // it. looseAt keeps the match nearest the end.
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
    unsigned records = makeword(end + 10);
    int64_t directorySize = makelong(end + 12);
    int64_t directoryOffset = makelong(end + 16);
    // The zip64 locator is 20 bytes long and stands directly before the end record. The test on
    // endAt keeps the read inside the tail buffer.
    bool zip64Locator = endAt >= 20 && makelong(end - 20) == ZIP64_LOCATOR_SIGNATURE;
    if (zip64Locator || records == 0xFFFFu || directorySize == 0xFFFFFFFFu || directoryOffset == 0xFFFFFFFFu)
        return fail("zip64 archives are not supported");
    if (directoryOffset + directorySize > endOffset)
        return fail("central directory lies outside the file");
    // Three records need at least 3 * 46 = 138 bytes, so a count that cannot fit is refused before
    // the directory is allocated and read.
    if (static_cast<int64_t>(records) * CENTRAL_RECORD_SIZE > directorySize)
        return fail("entry count does not fit the central directory");

    std::vector<unsigned char> directory(static_cast<size_t>(directorySize) + 1);
    if (directorySize > 0 && !readAt(fd, directoryOffset, directory.data(), directorySize))
        return fail("cannot read its central directory");

    int64_t at = 0;
    for (unsigned i = 0; i < records; ++i) {
        if (at + CENTRAL_RECORD_SIZE > directorySize)
            return fail("central directory record " + std::to_string(i) + " runs past the directory");
        const unsigned char* record = directory.data() + at;
        if (makelong(record) != CENTRAL_SIGNATURE)
            return fail("bad central directory record " + std::to_string(i));
        // The fixed part is followed by the name, the extra field and the comment, whose lengths
        // are added here. An 11-byte name with nothing else gives 57, which is also the step to
        // the next record.
        int64_t length = CENTRAL_RECORD_SIZE + makeword(record + 28) + makeword(record + 30) + makeword(record + 32);
        if (at + length > directorySize)
            return fail("central directory record " + std::to_string(i) + " runs past the directory");
        // A field at its maximum says the real value is in a zip64 extra field.
        if (makelong(record + 20) == 0xFFFFFFFFu || makelong(record + 24) == 0xFFFFFFFFu ||
            makelong(record + 42) == 0xFFFFFFFFu)
            return fail("zip64 archives are not supported");
        // addEntry() reads the name without bounds checks of its own, so it may run only after the
        // whole record is known to lie in the buffer.
        addEntry(record);
        at += length;
    }
    // Counts directory records, including those for directories and those addEntry() leaves out,
    // so it can differ from the number of file nodes.
    entryCount = static_cast<int>(records);
    timer->stopLog();
    loaded = true;
    return true;
}

// "java/lang/String.class" descends through "java/" and "lang/", creating whichever is absent, and
// adds "String.class" as a file. Directories therefore need no records of their own, and a path
// ending in "/" creates no file node.
void Archive::addEntry(const unsigned char* record) {
    int64_t localHeaderOffset = makelong(record + 42);
    std::string entryPath(reinterpret_cast<const char*>(record + 46), makeword(record + 28));
    // The tables key their nodes by C text: a NUL byte would cut a name short, down to an empty directory
    // name that lists itself. Such an entry cannot be named by a lookup either, so it is left out.
    if (entryPath.find('\0') != std::string::npos)
        return;
    ArchiveDirectory* current = &root;
    size_t position = 0;
    for (std::string component = getSubEntry(entryPath, position); !component.empty();
         component = getSubEntry(entryPath, position)) {
        if (component.back() == '/') {
            EntryNode* found = current->find(component.c_str());
            // The node type is checked before the cast, since find() returns the base type.
            ArchiveDirectory* next = found && found->nodeType() == 1 ? static_cast<ArchiveDirectory*>(found) : nullptr;
            if (!next) {
                next = new ArchiveDirectory(component.c_str());
                current->add(component.c_str(), next);
            }
            current = next;
        } else {
            current->add(component.c_str(),
                         new ArchiveFile(component.c_str(), localHeaderOffset, static_cast<int>(makeword(record + 10)),
                                         makelong(record + 20), makelong(record + 24), makelong(record + 16)));
        }
    }
}

// Matches components exactly as addEntry() stored them, so "lang/" finds a directory where "lang"
// would look for a file. The tree keeps ownership of the returned node.
EntryNode* Archive::get(const char* entryPath) {
    std::string text(entryPath ? entryPath : "");
    EntryNode* current = &root;
    size_t position = 0;
    for (std::string component = getSubEntry(text, position); !component.empty();
         component = getSubEntry(text, position)) {
        if (current->nodeType() != 1)
            return nullptr;
        current = static_cast<ArchiveDirectory*>(current)->find(component.c_str());
        if (!current)
            return nullptr;
    }
    return current;
}

// A null entryPath resolves to the root, which is a directory, so it returns here and never
// reaches the message below. When the lookup fails, out is left as it was; when reading fails, it
// is emptied.
bool Archive::extract(const char* entryPath, std::vector<unsigned char>& out) {
    EntryNode* node = get(entryPath);
    if (!node || node->nodeType() != 0)
        return false;
    ArchiveFile& file = *static_cast<ArchiveFile*>(node);
    if (file.broken)
        return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        classPathFatal("Failed to open " + path + " for reading.");
    FileCloser closer(fd);
    std::string why;
    if (readEntry(fd, fileSizeOf(fd), file, out, why))
        return true;
    file.broken = true;
    out.clear();
    // An empty reason means readEntry() has already printed its own message, as it does for an
    // unsupported method.
    if (!why.empty())
        std::fprintf(stderr, "Unable to extract %s from archive %s: %s\n", entryPath, path.c_str(), why.c_str());
    return false;
}

// The checks run from cheap to costly: method, local header, bounds and size claims come before
// either buffer is allocated, so a forged size cannot ask for a huge one. The CRC-32 comes last
// and covers both methods.
bool Archive::readEntry(int fd, int64_t fileSize, ArchiveFile& file, std::vector<unsigned char>& out,
                        std::string& why) {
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
        // The name and extra lengths come from the local header because its extra field may differ
        // from the central one. A header at 100 with a 12-byte name and 4 extra bytes puts the
        // data at 146. Keeping the result spares later extractions this read.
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
    // Two compressed bytes allow at most 3 * 1032 = 3096 bytes. The added one leaves room for
    // rounding in tiny entries.
    if (file.method == 8 && file.uncompressedSize > (file.compressedSize + 1) * MAX_DEFLATE_RATIO) {
        why = "uncompressed size does not fit the compressed data";
        return false;
    }
    std::vector<unsigned char> input(static_cast<size_t>(file.compressedSize));
    if (!input.empty() && !readAt(fd, file.dataOffset, input.data(), file.compressedSize)) {
        why = "cannot read its data";
        return false;
    }
    if (file.method == 0) {
        out.swap(input);
    } else {
        out.assign(static_cast<size_t>(file.uncompressedSize), 0);
        z_stream stream;
        std::memset(&stream, 0, sizeof stream);
        // Negative window bits select raw deflate, the form zip stores, without a zlib header or
        // trailer.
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
        // The output can be full before the end marker has been read. With one more byte of room,
        // a stream of the right length finishes without using it, while a longer one writes into
        // slack and fails a check below.
        if (status != Z_STREAM_END && status != Z_DATA_ERROR && stream.avail_out == 0 && !out.empty()) {
            stream.next_out = &slack;
            stream.avail_out = 1;
            status = inflate(&stream, Z_FINISH);
        }
        uLong produced = stream.total_out;
        // Released before the results are judged, so the error returns below do not leak the
        // inflate state.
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
    // This call yields the initial checksum, which is also the final one for an empty entry.
    uLong sum = crc32(0L, Z_NULL, 0);
    if (!out.empty())
        sum = crc32(sum, out.data(), static_cast<uInt>(out.size()));
    if (static_cast<uint32_t>(sum) != file.crc) {
        why = "CRC-32 mismatch";
        return false;
    }
    return true;
}
