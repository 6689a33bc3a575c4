// File selection: which parsed files the rules check. A file must be named on the command line (unless
// -Zrecursive) and must not match a suppressfile pattern or, below a class-path root, a suppresspackage one.
#include "JavaTessel.h"

#include "RunEngine.h"

#include "Files.h"
#include "Pathname.h"
#include "StringUtil.h"

// Names of one file share their base name, so only the namesakes need the full comparison.
bool JavaTessel::checkFile(const std::string& file) const
{
    for (; indexedFiles_ < commandLineFiles_.size(); ++indexedFiles_)
        commandLineByBase_[Files::basename(commandLineFiles_[indexedFiles_], "")].push_back(indexedFiles_);
    auto namesakes = commandLineByBase_.find(Files::basename(file, ""));
    if (namesakes == commandLineByBase_.end())
        return false;
    for (size_t index : namesakes->second) {
        if (Files::sameFileName(file, commandLineFiles_[index]))
            return true;
    }
    return false;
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
