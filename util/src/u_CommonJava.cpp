// Java-version predicates and the version probe, which runs the program with "-version" and reads the
// version from its standard error.
#include "u_CommonJava.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "u_String.h"

extern char** environ;

namespace {

std::mutex cacheMutex;
std::string cachedPath;
const char* cachedVersion = nullptr;
bool cacheFilled = false;

// What the program writes on standard error when run with "-version"; the child's standard error alone
// goes to the pipe, so the process's own standard error is never redirected.
std::string versionOutput(const char* java)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    char* argv[] = {const_cast<char*>(java), const_cast<char*>("-version"), nullptr};
    pid_t pid = -1;
    int failed = posix_spawn(&pid, java, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string text;
    if (failed == 0) {
        char block[512];
        ssize_t n;
        while ((n = read(pipeEnds[0], block, sizeof block)) != 0) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            text.append(block, static_cast<size_t>(n));
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }
    close(pipeEnds[0]);
    return text;
}

// The version named by a line such as `java version "1.3.1"` (gives "1.3") or today's
// `openjdk version "17.0.2"` (gives "17"): a release of the old "1.x" scheme keeps three characters, a
// newer one its leading number.
std::string versionFromOutput(const std::string& output)
{
    static const std::string marker = " version \"";
    for (size_t at = output.find(marker); at != std::string::npos; at = output.find(marker, at + 1)) {
        size_t lineStart = output.rfind('\n', at);
        lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
        std::string word = output.substr(lineStart, at - lineStart);
        if (word != "java" && word != "openjdk")
            continue;
        std::string version = output.substr(at + marker.size());
        if (version.compare(0, 2, "1.") == 0)
            return version.substr(0, 3);
        size_t digits = version.find_first_not_of("0123456789");
        if (digits == 0)
            return "";
        return version.substr(0, digits);
    }
    return "";
}

const char* probeVersion(const char* java)
{
    struct stat status { };
    if (java == nullptr || stat(java, &status) != 0)
        return nullptr;
    std::string version = versionFromOutput(versionOutput(java));
    return version.empty() ? nullptr : u_String::unique(version.c_str());
}

}  // namespace

const char* getJdkVersion(const char* java)
{
    std::lock_guard<std::mutex> lock(cacheMutex);
    if (cacheFilled && java != nullptr && cachedPath == java)
        return cachedVersion;
    const char* version = probeVersion(java);
    if (java != nullptr) {
        cachedPath = java;
        cachedVersion = version;
        cacheFilled = true;
    }
    return version;
}

const char* _u_JdkVersion(const char* java) { return getJdkVersion(java); }

bool _u_isJdkxx(const char* s, const char* a, const char* b)
{
    if (s == nullptr)
        return false;
    if (strstr(s, a) != nullptr || strstr(s, b) != nullptr)
        return true;
    const char* version = getJdkVersion(s);
    return version != nullptr && strstr(version, a) != nullptr;
}

bool _u_isJdk11(const char* s) { return _u_isJdkxx(s, "1.1", "11"); }
bool _u_isJdk12(const char* s) { return _u_isJdkxx(s, "1.2", "12"); }
bool _u_isJdk13(const char* s) { return _u_isJdkxx(s, "1.3", "13"); }
