// Archive: one zip or jar file, its central directory read once into a tree of entry nodes, and the
// bytes of single entries (stored or raw-deflated) handed out with their sizes and CRC-32 checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "HashTable.h"

// Little-endian readers of the zip format: 16 and 32 bits.
inline unsigned makeword(const unsigned char* p) { return p[0] | (static_cast<unsigned>(p[1]) << 8); }
inline uint32_t makelong(const unsigned char* p) {
    return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// One component of an entry path: a directory component keeps its trailing "/" (lang/), a file
// component has none (String.class).
class EntryNode {
public:
    explicit EntryNode(const char* componentName) : name(componentName) {}
    virtual ~EntryNode() = default;
    virtual int nodeType() const = 0;  // 0 file, 1 directory
    const std::string& getName() const { return name; }

protected:
    std::string name;
};

class FileNode : public EntryNode {
public:
    using EntryNode::EntryNode;
    int nodeType() const override { return 0; }
};

// A directory owns the nodes one level below it.
class ArchiveDirectory : public EntryNode {
public:
    explicit ArchiveDirectory(const char* componentName) : EntryNode(componentName) {}
    ~ArchiveDirectory() override;
    int nodeType() const override { return 1; }
    int count() const { return entries.getCount(); }
    int getEntries(EntryNode** out, int max) const { return entries.getAll(out, max); }
    EntryNode* find(const char* component) const;
    void add(const char* component, EntryNode* node) { entries.insert(component, node); }

private:
    HashTable<EntryNode*> entries;
};

// Sizes and offsets are 64-bit here although the zip fields are 32-bit, so that sums never wrap.
class ArchiveFile : public FileNode {
public:
    ArchiveFile(const char* componentName, int64_t localHeaderOffset, int method, int64_t compressedSize,
                int64_t uncompressedSize, uint32_t crc)
        : FileNode(componentName), localHeaderOffset(localHeaderOffset), method(method),
          compressedSize(compressedSize), uncompressedSize(uncompressedSize), crc(crc) {}

    int64_t localHeaderOffset;
    int64_t dataOffset = -1;  // computed from the local header at the first extraction
    int method;
    int64_t compressedSize;
    int64_t uncompressedSize;
    uint32_t crc;
    bool broken = false;  // failed once: reported then, treated as absent afterwards
};

class Archive {
public:
    // Reads the central directory at once; isLoaded() tells whether that worked.
    explicit Archive(const char* path);
    virtual ~Archive() = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool load();
    bool isLoaded() const { return loaded; }
    // Why the last load failed; empty when the file could not be opened or is too short to be a zip.
    const std::string& getProblem() const { return problem; }
    const std::string& getPath() const { return path; }
    int getEntryCount() const { return entryCount; }

    // The node of an entry path ("a/b/" for a directory, "a/b/C.class" for a file); the empty path is
    // the root. Null when absent.
    EntryNode* get(const char* entryPath);
    // The contents of a file entry. False for an absent entry or a directory, and for an entry that
    // fails (reported once on standard error, then treated as absent). Ends the process when the
    // archive file cannot be opened any more.
    bool extract(const char* entryPath, std::vector<unsigned char>& out);

    // The next component of text from position, with its "/" when it has one; empty at the end.
    static std::string getSubEntry(const std::string& text, size_t& position);

private:
    bool fail(const std::string& why);
    void addEntry(const unsigned char* record);
    bool readEntry(int fd, int64_t fileSize, ArchiveFile& file, std::vector<unsigned char>& out, std::string& why);

    ArchiveDirectory root{""};
    std::string path;
    int entryCount = 0;
    bool loaded = false;
    std::string problem;
};
