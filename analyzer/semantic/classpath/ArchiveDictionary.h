// ArchiveDictionary: the archives of the class path that could be read, by path, each opened and
// indexed once per run. The parse engine owns one; it owns the archives.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Archive.h"
#include "HashTable.h"

class ArchiveDictionary {
public:
    ArchiveDictionary() = default;
    ~ArchiveDictionary();
    ArchiveDictionary(const ArchiveDictionary&) = delete;
    ArchiveDictionary& operator=(const ArchiveDictionary&) = delete;

    // The cached archive of the path; otherwise, when load is set, the archive read now (null when it
    // cannot be read: it is tried again at the next request).
    Archive* get(const char* archivePath, bool load);
    Archive* insert(const char* archivePath);
    // The entries one level below directory dir ("" for the root, else ending in "/"), in the order of
    // the directory's table. False when the archive cannot be read or has no such directory. The
    // nodes stay owned by the archive.
    bool scan(const char* archivePath, const char* dir, std::vector<EntryNode*>& entries);
    // The contents of one entry; false when the archive or the entry cannot be read, or when the entry
    // would take more than is left of the run's Archive::MAX_RUN_BYTES.
    bool extract(const char* archivePath, const char* entryPath, std::vector<unsigned char>& bytes);
    // What is left of the bytes that the run's class files may still take, from archives and directories
    // alike; a reader of a class file takes its size from it before it reads the file.
    int64_t& classBytesLeft() { return classBytesLeft_; }

private:
    HashTable<Archive*> archives;
    std::set<std::string> reported;  // malformed archives already reported on standard error
    int64_t classBytesLeft_ = Archive::MAX_RUN_BYTES;
};
