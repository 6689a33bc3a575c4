// TempDir: a fresh private folder, removed with its content at the end of its owner's scope.
#include "TempDir.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace bmtest {

TempDir::TempDir(const std::string& stem)
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + stem + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder " + pattern);
    _path = buffer.data();
}

TempDir::~TempDir()
{
    std::error_code ignored;
    if (!_kept)
        std::filesystem::remove_all(_path, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& content) const
{
    std::string file = *this / name;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

const std::string& TempDir::keep()
{
    _kept = true;
    return _path;
}

}  // namespace bmtest
