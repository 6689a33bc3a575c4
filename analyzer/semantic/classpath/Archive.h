// Archive: one zip or jar file, its central directory read once and indexed by path, directory listings,
// and the bytes of single entries (stored or raw-deflated) handed out with their sizes and CRC-32 checked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "HashTable.h"

// Little-endian readers of the zip format: 16 and 32 bits.
inline unsigned makeword(const unsigned char* p) { return p[0] | (static_cast<unsigned>(p[1]) << 8); }
inline uint32_t makelong(const unsigned char* p)
{
    return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// One component of an entry path as a directory listing shows it: a directory component keeps its
// trailing "/" (lang/), a file component has none (String.class). Made only for listed directories.
class EntryNode {
public:
    EntryNode(std::string componentName, bool directory) : name(std::move(componentName)), directory(directory) { }
    int nodeType() const { return directory ? 1 : 0; }  // 0 file, 1 directory
    const std::string& getName() const { return name; }

private:
    std::string name;
    bool directory;
};

// The central directory is kept as read; entries and directories are small records whose names are
// offsets into it, found through flat hash indexes. A directory's listing (its EntryNodes, in the order
// of a HashTable holding its components) is made when it is first asked for.
class Archive {
public:
    // Reads the central directory at once; isLoaded() tells whether that worked.
    explicit Archive(const char* path);
    virtual ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool load();
    bool isLoaded() const { return loaded; }
    // Why the last load failed; empty when the file could not be opened or is too short to be a zip.
    const std::string& getProblem() const { return problem; }
    const std::string& getPath() const { return path; }
    int getEntryCount() const { return entryCount; }

    // The entries one level below directory dir ("" for the root, else ending in "/"). False when there
    // is no such directory. The nodes stay owned by the archive.
    bool list(const char* dir, std::vector<EntryNode*>& out);
    // The contents of a file entry. False for an absent entry or a directory, and for an entry that
    // fails (reported once on standard error, then treated as absent). Ends the process when the
    // archive file cannot be opened any more.
    // With a budget, the entry's size is taken from it first, and an entry larger than what is left is
    // refused like a broken one: the budget bounds what a run inflates in all.
    bool extract(const char* entryPath, std::vector<unsigned char>& out, int64_t* budget = nullptr);

    // The next component of text from position, with its "/" when it has one; empty at the end.
    static std::string getSubEntry(const std::string& text, size_t& position);

    // The largest entry extracted, in bytes. The archives hold class files: the format counts constant-pool
    // entries, fields, methods and code bytes in 16-bit fields, and real classes stay below 1 MB (the
    // largest of the JDK's class library is some hundreds of KB). 64 MiB is far above any of them, yet an
    // entry recording more, a compression bomb, is refused before any of it is read or inflated.
    static constexpr int64_t MAX_ENTRY_SIZE = int64_t{64} << 20;
    // The most that one run takes in of class files, from archives and directories together. A run reads
    // the classes its sources use: the whole class library of a JDK is some tens of MB. 256 MiB is far
    // above that, yet a small archive of many entries just under MAX_ENTRY_SIZE cannot cost gigabytes.
    static constexpr int64_t MAX_RUN_BYTES = int64_t{256} << 20;

private:
    // One file record of the central directory. Sizes and offsets are 64-bit although the zip fields
    // are 32-bit, so that sums never wrap.
    struct Record {
        uint32_t nameAt;  // the full entry path, in directory
        uint32_t nameLength;
        int64_t localHeaderOffset;
        int64_t dataOffset;  // computed from the local header at the first extraction, -1 before
        int64_t compressedSize;
        int64_t uncompressedSize;
        uint32_t crc;
        int method;
        bool broken;       // failed once: reported then, treated as absent afterwards
        bool overlapping;  // its data share bytes with another record's: refused at extraction
    };
    // A component one level below a directory, in the order the records brought it.
    struct Child {
        uint32_t nameAt;  // the component's text, in directory
        uint32_t nameLength;
        bool directory;
        int32_t next;  // the directory's next child, -1 at the end
    };
    struct Directory {
        uint32_t pathAt;  // the full path with its trailing "/", in directory; empty for the root
        uint32_t pathLength;
        uint32_t hash;  // of the path
        int32_t firstChild;
        int32_t lastChild;
        int32_t listing;  // index in listings once listed, -1 before
    };

    // Open-addressed table of record or directory numbers keyed by a path in directory.
    class PathIndex {
    public:
        void reset(size_t expected);
        // The slot holding the key, or the empty slot where it belongs.
        int32_t& slot(uint32_t hash, const char* text, uint32_t length, const Archive& archive, bool directories);
        // Doubles the slots; callers keep the count at most half of them.
        void grow();
        size_t capacity() const { return slots.size(); }
        size_t count = 0;

    private:
        std::vector<int32_t> slots;
        std::vector<uint32_t> hashes;
    };

    bool fail(const std::string& why);
    void clearIndex();
    void addEntry(uint32_t nameAt, uint32_t nameLength, const unsigned char* record);
    void markOverlaps();
    int32_t directoryOf(uint32_t hash, uint32_t pathAt, uint32_t pathLength, int32_t parent, uint32_t componentAt);
    void addChild(int32_t parent, uint32_t nameAt, uint32_t nameLength, bool directory);
    const char* text(uint32_t at) const { return reinterpret_cast<const char*>(directory.data()) + at; }
    bool readEntry(int fd, int64_t fileSize, Record& file, std::vector<unsigned char>& out, int64_t* budget,
                   std::string& why);

    std::string path;
    int entryCount = 0;
    bool loaded = false;
    std::string problem;
    std::vector<unsigned char> directory;  // the central directory's bytes
    std::vector<Record> records;
    std::vector<Child> children;
    std::vector<Directory> directories;  // the root first
    int32_t lastDirectory = 0;           // where the previous record's file went: records mostly come by directory
    PathIndex fileIndex;                 // the newest record of each file path
    PathIndex directoryIndex;            // every directory but the root
    std::vector<std::vector<EntryNode*>> listings;
    std::vector<EntryNode*> nodes;      // owned
    std::vector<unsigned char> packed;  // compressed bytes of the entry being extracted
};
