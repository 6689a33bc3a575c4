// Fuzz target of the zip and jar reader: the input is one archive file. Its central directory is read,
// every directory is listed from the root down, and every file entry is extracted twice (the second time
// takes the path of an entry already opened or already found broken).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Archive.h"
#include "FuzzSupport.h"

namespace {

void walk(Archive& archive, const std::string& directory, int depth, int& budget)
{
    std::vector<EntryNode*> nodes;
    if (depth > 64 || !archive.list(directory.c_str(), nodes))
        return;
    for (EntryNode* node : nodes) {
        if (--budget < 0)
            return;
        std::string path = directory + node->getName();
        if (node->nodeType() == 1) {
            walk(archive, path, depth + 1, budget);
        } else {
            std::vector<unsigned char> bytes;
            archive.extract(path.c_str(), bytes);
            archive.extract(path.c_str(), bytes);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = fuzzing::writeScratchFile("input.jar", data, size);
    Archive archive(path.c_str());
    if (!archive.isLoaded())
        return 0;
    int budget = 4096;  // entries visited: an input of a few kilobytes names far fewer
    walk(archive, "", 0, budget);
    return 0;
}
