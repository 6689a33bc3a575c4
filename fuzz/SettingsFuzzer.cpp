// Fuzz target of the settings file: the input is one kovra.jbc, read from its place under the user's
// folder as the results store reads it; the settings read are shown, written back and deleted.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "JBC.h"
#include "StoreSupport.h"
#include "u_Error.h"

namespace {
std::string settingsPath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::startStore();
    settingsPath = JBC::pathToFile();
    std::filesystem::create_directories(std::filesystem::path(settingsPath).parent_path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ofstream out(settingsPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", settingsPath.c_str());
        std::abort();
    }
    try {
        fuzzing::useAndDelete(JBC::read());
    } catch (const u_Error&) { }
    return 0;
}
