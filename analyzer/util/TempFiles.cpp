// The temporary directory and unique names in it. A name is handed out only after the file has been
// created exclusively, so two processes (or an attacker's link) can never end up sharing it.
#include "TempFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "Files.h"
#include "Firewall.h"
#include "Pathname.h"

namespace {

// The directory set by set_temp_dir ("" for the default); built on first use.
std::string& defaultTempDir()
{
    // The string is never deleted, so the reference stays valid even for code that runs during
    // static destruction.
    static std::string* dir = new std::string();
    return *dir;
}

std::mt19937& generator()
{
    // One engine serves the whole process; mixing in the process id gives processes different
    // seeds even if the random device repeats a value.
    static std::mt19937* engine = new std::mt19937(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
    return *engine;
}

}  // namespace

int set_temp_dir(const char* dir)
{
    if (!dir || !*dir) {
        defaultTempDir().clear();
        return 0;
    }
    std::string path = normalize_filename(std::string(dir));
    // The root "/" keeps its slash; any other path loses it before the directory checks.
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (!Files::isDir(path) || !Files::isWriteable(path))
        return -1;
    if (path.back() != '/')
        path += Files::separator;
    // Stored only after both checks have passed, so a refused directory leaves the earlier setting
    // in force.
    defaultTempDir() = path;
    return 0;
}

const char* get_temp_dir() { return defaultTempDir().c_str(); }

std::string system_temp_dir()
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = dir && *dir ? dir : "/tmp";
    if (path.back() != '/')
        path += '/';
    return path;
}

char* temp_filename(const char* name)
{
    std::string dir = defaultTempDir().empty() ? system_temp_dir() : defaultTempDir();
    std::string text = dir + (name ? name : "") + "." + std::to_string(::getpid());
    // The search begins after the directory part, so an X in a folder's name is left alone. With
    // name "qXX" and process 42, the file part becomes something like "q07.42".
    size_t first = text.find('X', dir.size());
    if (first == std::string::npos) {
        Firewall::hit(__FILE__, __LINE__, "temp_filename");
        return ::strdup(text.c_str());
    }
    size_t run = 0;
    // The run ends at the "." before the process id at the latest.
    while (first + run < text.size() && text[first + run] == 'X')
        run++;
    std::uniform_int_distribution<int> digit(0, 9);
    for (int attempt = 0; attempt < 1001; attempt++) {
        for (size_t i = 0; i < run; i++)
            text[first + i] = static_cast<char>('0' + digit(generator()));
        // O_EXCL makes creation fail with EEXIST when the name is already there, even as a
        // symbolic link, so success means this call made the file.
        int fd = ::open(text.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            char* result = ::strdup(text.c_str());
            // The caller would never learn the name, so the file just created is removed again.
            if (!result) {
                ::unlink(text.c_str());
                std::fputs("Unable to allocate memory.\n", stderr);
            }
            return result;
        }
        // Only a taken name is worth another try; a missing or read-only directory would fail the
        // same way each time.
        if (errno != EEXIST)
            break;
    }
    std::fputs("Can't determine a temporary name.\n", stderr);
    return nullptr;
}

std::string temp_filename_as_string(const char* name)
{
    char* text = temp_filename(name);
    if (!text)
        return "";
    std::string result = text;
    std::free(text);
    return result;
}

char* _Vistrel_mktemp(char* tmpl)
{
    if (!tmpl)
        return tmpl;
    std::string name = Files::mktemp(tmpl);
    // The new name is written over the caller's buffer, so its length must be the template's; the
    // terminator already there then still fits. Any other length, such as an empty result, leaves
    // an empty string.
    if (name.size() == std::strlen(tmpl))
        std::memcpy(tmpl, name.data(), name.size());
    else
        tmpl[0] = '\0';
    return tmpl;
}
