// File selection: which parsed files the rules check. A file must be named on the command line (unless
// -Zrecursive) and must not match a suppressfile pattern or, below a class-path root, a suppresspackage one.
#include "JavaTessel.h"

#include "RunEngine.h"

#include "Files.h"
#include "Pathname.h"
#include "StringUtil.h"

namespace {

// The folder of a file name as written ("." for a bare name), as Files::sameFileName compares them.
std::string folderOf(const std::string& file)
{
    std::string folder = Files::dirname(file);
    return folder.empty() ? std::string(".") : folder;
}

}  // namespace

const std::optional<std::pair<uint64_t, uint64_t>>& JavaTessel::folderId(const std::string& folder) const
{
    auto known = folderIds_.find(folder);
    if (known != folderIds_.end())
        return known->second;
    std::optional<std::pair<uint64_t, uint64_t>> id;
    uint64_t device = 0, inode = 0;
    if (Files::fileId(folder, device, inode))
        id = std::make_pair(device, inode);
    return folderIds_.emplace(folder, id).first->second;
}

// Names of one file share their base name, so only the namesakes need the full comparison: the same file
// (Files::sameFileName) is a namesake in a folder of the same name, or of the same device and inode.
bool JavaTessel::checkFile(const std::string& file) const
{
    for (; indexedFiles_ < commandLineFiles_.size(); ++indexedFiles_) {
        const std::string& named = commandLineFiles_[indexedFiles_];
        Namesakes& namesakes = commandLineByBase_[Files::basename(named, "")];
        std::string folder = folderOf(named);
        if (namesakes.folders.insert(folder).second)
            if (const auto& id = folderId(folder))
                namesakes.folderIds.insert(*id);
    }
    auto namesakes = commandLineByBase_.find(Files::basename(file, ""));
    if (namesakes == commandLineByBase_.end())
        return false;
    std::string folder = folderOf(file);
    if (namesakes->second.folders.count(folder) != 0)
        return true;
    const auto& id = folderId(folder);
    return id && namesakes->second.folderIds.count(*id) != 0;
}

bool JavaTessel::fileVisit(RunEngine& engine, const std::string& file) const
{
    const std::string path = normalize_filename(Files::absPath(file));
    for (const std::string& pattern : state_.suppressFiles) {
        if (streq(normalize_filename(Files::absPath(pattern)).c_str(), path.c_str()))
            return false;
    }
    const int roots = engine.getClassPathCount();
    for (int i = 0; i < roots; ++i) {
        const std::string root = engine.getClassPath(i);
        if (!streq(normalize_filename(root + "*").c_str(), path.c_str()))
            continue;
        for (const std::string& package : state_.suppressPackages) {
            if (streq(normalize_filename(root + "/" + package).c_str(), path.c_str()))
                return false;
        }
    }
    return true;
}
