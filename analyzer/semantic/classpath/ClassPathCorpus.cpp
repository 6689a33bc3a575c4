// Locating rt7.jar and listing the class entries of an archive, for the class-path tests and benchmark.
#include "ClassPathCorpus.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ArchiveDictionary.h"

namespace fs = std::filesystem;

std::string corpusJar()
{
    if (const char* dir = std::getenv("BM_CORPUS"); dir && *dir) {
        std::string jar = std::string(dir) + "/rt7.jar";
        return fs::exists(jar) ? jar : "";
    }
    std::string script = std::string(BM_SOURCE_DIR) + "/scripts/corpus";
    if (!fs::exists(script))
        return "";
    FILE* pipe = ::popen(("bash '" + script + "' 2>/dev/null").c_str(), "r");
    if (!pipe)
        return "";
    char line[4096] = {0};
    std::string dir = std::fgets(line, sizeof line, pipe) ? line : "";
    ::pclose(pipe);
    while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r'))
        dir.pop_back();
    std::string jar = dir + "/rt7.jar";
    return !dir.empty() && fs::exists(jar) ? jar : "";
}

bool archiveClassEntries(ArchiveDictionary& archives, const std::string& archive, std::vector<std::string>& classes)
{
    classes.clear();
    std::vector<std::string> pending{""};
    std::vector<EntryNode*> entries;
    while (!pending.empty()) {
        std::string dir = pending.back();
        pending.pop_back();
        if (!archives.scan(archive.c_str(), dir.c_str(), entries))
            return false;
        for (EntryNode* e : entries) {
            const std::string& name = e->getName();
            if (e->nodeType() == 1)
                pending.push_back(dir + name);
            else if (name.size() > 6 && name.compare(name.size() - 6, 6, ".class") == 0)
                classes.push_back(dir + name);
        }
    }
    return true;
}
