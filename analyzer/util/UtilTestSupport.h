// Helpers shared by the analyser's tests: whole files and quoted regular expressions, beside the lowest
// layer's temporary folder (bmtest::TempDir) and environment guard (bmtest::ScopedEnv).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <optional>
#include <string>

#include "ScopedEnv.h"
#include "TempDir.h"

namespace utiltest {

inline void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// text as a regular expression that matches exactly it (for the expected output of a death test).
inline std::string regexQuote(const std::string& text)
{
    std::string quoted;
    for (char c : text) {
        if (std::string(".[]{}()\\*+?^$|").find(c) != std::string::npos)
            quoted += '\\';
        quoted += c;
    }
    return quoted;
}

}  // namespace utiltest
