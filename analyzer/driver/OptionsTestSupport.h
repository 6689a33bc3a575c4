// Test support for the option tests: the analyser's option names registered once per process, and a
// temporary directory for option files, removed with the object, so that no test touches real files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "JavaTesselOptionReader.h"
#include "VistrelOptions.h"

// The analyser's keys, the viewer alias "quell" and the viewer's option names; the registries only grow,
// so this runs once per test process.
inline void registerAnalyserOptionsOnce()
{
    static const bool registered = [] {
        JavaTesselOptionReader::registerOptionKeys();
        set_tool_alias("quell");
        register_quell_options();
        return true;
    }();
    (void)registered;
}

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "options_test_XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        path = mkdtemp(buffer.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes name (relative to the directory) with exactly these bytes; answers its path.
    std::string write(const std::string& name, const std::string& content) const
    {
        std::string file = path + "/" + name;
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    std::string path;
};
