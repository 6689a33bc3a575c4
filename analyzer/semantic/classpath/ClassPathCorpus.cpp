// Locating rt7.jar and listing the class entries of an archive, for the class-path tests and benchmark.
#include "ClassPathCorpus.h"

#include <filesystem>

#include "ArchiveDictionary.h"

// Finds the test class library and lists an archive's class entries by walking its directories
// with a stack of pending names instead of recursion.
std::string rt7Jar() { return std::filesystem::exists(BM_RT7_JAR) ? BM_RT7_JAR : ""; }

bool archiveClassEntries(ArchiveDictionary& archives, const std::string& archive, std::vector<std::string>& classes)
{
    classes.clear();
    std::vector<std::string> pending{""};
    std::vector<EntryNode*> entries;
    while (!pending.empty()) {
        std::string dir = pending.back();
        pending.pop_back();
        // A failed scan ends the walk and leaves the names collected so far in classes.
        if (!archives.scan(archive.c_str(), dir.c_str(), entries))
            return false;
        for (EntryNode* e : entries) {
            const std::string& name = e->getName();
            // No separator is added here, so a directory's name must bring its own trailing "/".
            if (e->nodeType() == 1)
                pending.push_back(dir + name);
            else if (name.size() > 6 && name.compare(name.size() - 6, 6, ".class") == 0)
                classes.push_back(dir + name);
        }
    }
    return true;
}
