// TempDir: a fresh private folder, removed with its content at the end of its owner's scope, and every
// folder still left removed when the process that made it exits.
#include "TempDir.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace bmtest {

namespace {

// The folders made and not yet removed, each with the process that made it. A test process can end in
// exit() with folders on its stack (death tests, fatal reports) or keep a folder to its end; a child made
// by fork() inherits the table but removes only what it made itself.
struct Registry {
    std::mutex mutex;
    std::map<std::string, pid_t> folders;
};

// Never destroyed: static TempDir objects and the exit handler may use it during static destruction.
Registry& registry()
{
    static Registry* table = [] {
        auto* made = new Registry;
        std::atexit(removeProcessFolders);
        return made;
    }();
    return *table;
}

// Takes path out of the table; false when another process made it.
bool forget(const std::string& path)
{
    Registry& table = registry();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto entry = table.folders.find(path);
    if (entry == table.folders.end() || entry->second != ::getpid())
        return false;
    table.folders.erase(entry);
    return true;
}

}  // namespace

void removeProcessFolders()
{
    Registry& table = registry();
    std::vector<std::string> owned;
    {
        std::lock_guard<std::mutex> lock(table.mutex);
        for (auto it = table.folders.begin(); it != table.folders.end();) {
            if (it->second == ::getpid()) {
                owned.push_back(it->first);
                it = table.folders.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const std::string& folder : owned) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

TempDir::TempDir(const std::string& stem)
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + stem + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder " + pattern);
    _path = buffer.data();
    Registry& table = registry();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.folders[_path] = ::getpid();
}

TempDir::~TempDir()
{
    // A forked child that ends through exit() runs the destructors of static objects it inherited: the
    // folder stays for the process that made it.
    if (_kept || !forget(_path))
        return;
    std::error_code ignored;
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
