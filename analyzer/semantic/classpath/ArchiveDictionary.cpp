// Cache of readable archives by path; a malformed archive is reported once and tried again later.
#include "ArchiveDictionary.h"

#include <cstdio>

#include "TimeLog.h"

// Keeps loaded archives in a table by path and passes listing and extraction requests on to them.
// Both scan and extract go through get, which falls back to insert on a miss. Only an archive that
// loaded enters the table, which then owns it until this destructor deletes it.
ArchiveDictionary::~ArchiveDictionary()
{
    std::vector<Archive*> all(static_cast<size_t>(archives.getCount()));
    int n = archives.getAll(all.data(), static_cast<int>(all.size()));
    for (int i = 0; i < n; ++i)
        delete all[static_cast<size_t>(i)];
}

Archive* ArchiveDictionary::get(const char* archivePath, bool load)
{
    Archive* archive = nullptr;
    if (archives.get(archivePath, archive))
        return archive;
    return load ? insert(archivePath) : nullptr;
}

Archive* ArchiveDictionary::insert(const char* archivePath)
{
    Archive* archive = new Archive(archivePath);
    if (archive->isLoaded()) {
        archives.insert(archivePath, archive);
        return archive;
    }
    // An empty problem, as when the file cannot be opened, stays silent; otherwise the set accepts
    // a path once, so repeated attempts print one line.
    if (!archive->getProblem().empty() && reported.insert(archivePath).second)
        std::fprintf(stderr, "Unable to read archive %s: %s\n", archivePath, archive->getProblem().c_str());
    delete archive;
    return nullptr;
}

bool ArchiveDictionary::scan(const char* archivePath, const char* dir, std::vector<EntryNode*>& entries)
{
    entries.clear();
    Archive* archive = get(archivePath, true);
    if (!archive)
        return false;
    return archive->list(dir, entries);
}

bool ArchiveDictionary::extract(const char* archivePath, const char* entryPath, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    Archive* archive = get(archivePath, true);
    if (!archive)
        return false;
    TimeLog* timer = TimeLog::openLog("ArchiveDictionary::extract");
    if (TimeLog::isLogging())
        timer->startLog(std::string("Extracting file ") + entryPath + " from archive " + archivePath);
    // All archives here draw on one budget: a 1 MiB entry takes 256 MiB down to 255 MiB, even if
    // its CRC-32 check then fails.
    bool ok = archive->extract(entryPath, bytes, &classBytesLeft_);
    timer->stopLog();
    return ok;
}
