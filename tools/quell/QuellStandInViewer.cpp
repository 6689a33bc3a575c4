// The stand-in viewer program the tests install where the client looks for the viewer. Started without
// arguments it listens for one link on the socket bound to 127.0.0.1 that it inherited as descriptor
// QUELL_STANDIN_FD; with "-Zpipe" it serves the link on its standard input and output. QUELL_STANDIN_MODE "exit" makes it end at once (a viewer that never
// answers). What it received goes to QUELL_STANDIN_LOG, written whole when the link ends. When
// QUELL_STANDIN_SIGNALS names a file, the dispositions it was started with go there first, one line each
// for SIGXFSZ and SIGPIPE: "XFSZ ignored" or "XFSZ default" (a handler does not survive the exec). When
// QUELL_STANDIN_DESCRIPTORS names a file, the descriptors it was started with go there, one line each: the
// number, a space and what it stands for. When QUELL_STANDIN_STAY names a file, the viewer stays after the
// link ends until that file exists (a minute at most), as a viewer stays open for its user, and removes it.
#include "QuellClient.h"
#include "QuellStandIn.h"

#include <dirent.h>
#include <poll.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void appendInt(std::vector<char>& log, int32_t value)
{
    const char* bytes = reinterpret_cast<const char*>(&value);
    log.insert(log.end(), bytes, bytes + 4);
}

// Writes text to path whole: aside first and renamed, so a test never reads half of it.
bool writeWhole(const char* path, const char* data, size_t size)
{
    std::string partial = std::string(path) + ".partial";
    FILE* f = std::fopen(partial.c_str(), "wb");
    if (!f)
        return false;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    return std::rename(partial.c_str(), path) == 0;
}

void recordSignalDispositions(const char* path)
{
    std::string text;
    for (auto [sig, name] : {std::pair{SIGXFSZ, "XFSZ"}, std::pair{SIGPIPE, "PIPE"}}) {
        struct sigaction given = {};
        sigaction(sig, nullptr, &given);
        text += std::string(name) + (given.sa_handler == SIG_IGN ? " ignored\n" : " default\n");
    }
    writeWhole(path, text.data(), text.size());
}

void recordDescriptors(const char* path)
{
    std::string text;
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return;
    std::vector<int> descriptors;
    while (const struct dirent* entry = readdir(folder)) {
        if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != dirfd(folder))
            descriptors.push_back(std::atoi(entry->d_name));
    }
    closedir(folder);
    std::sort(descriptors.begin(), descriptors.end());
    for (int fd : descriptors) {
        char target[4096];
        ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
        text += std::to_string(fd) + " " + std::string(target, n > 0 ? static_cast<size_t>(n) : 0) + "\n";
    }
    writeWhole(path, text.data(), text.size());
}

// Stays until path exists, a minute at most, so that a test that never makes it leaves no process behind;
// removes it on leaving, which tells the test that the viewer is gone.
void stayUntil(const char* path)
{
    for (int i = 0; i < 6000 && access(path, F_OK) != 0; ++i)
        usleep(10000);
    unlink(path);
}

int serve(int readfd, int writefd)
{
    QuellViewerOptions options = defaultViewerOptions();
    if (const char* tag = std::getenv("QUELL_STANDIN_TAG"))
        options.requiredTag = tag;
    QuellSession session;
    if (!quellReadHandshake(readfd, writefd, options, session))
        return 1;
    std::vector<char> log;
    appendInt(log, static_cast<int32_t>(session.handshake.size()));
    log.insert(log.end(), session.handshake.begin(), session.handshake.end());
    appendInt(log, session.reply);
    std::vector<char> record;
    while (session.reply >= QUELL_ACCEPT_THRESHOLD && quellReadRecord(readfd, record))
        log.insert(log.end(), record.begin(), record.end());
    const char* path = std::getenv("QUELL_STANDIN_LOG");
    if (!path)
        return 0;
    return writeWhole(path, log.data(), log.size()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const char* path = std::getenv("QUELL_STANDIN_SIGNALS"))
        recordSignalDispositions(path);
    if (const char* path = std::getenv("QUELL_STANDIN_DESCRIPTORS"))
        recordDescriptors(path);
    const char* mode = std::getenv("QUELL_STANDIN_MODE");
    if (mode && std::strcmp(mode, "exit") == 0)
        return 0;
    if (argc > 1 && std::strcmp(argv[1], "-Zpipe") == 0)
        return serve(0, 1);
    // A test hands down a socket it bound and held, so that no other process can take the port before this
    // program listens on it.
    const char* heldText = std::getenv("QUELL_STANDIN_FD");
    if (!heldText)
        return 2;
    int listener = std::atoi(heldText);
    if (listen(listener, 16) != 0)
        return 3;
    // Give up after a while, so that a test that never connects leaves no process behind.
    struct pollfd p = {listener, POLLIN, 0};
    if (poll(&p, 1, 30000) <= 0)
        return 4;
    int fd = accept(listener, nullptr, nullptr);
    close(listener);
    if (fd < 0)
        return 5;
    int status = serve(fd, fd);
    close(fd);
    if (const char* path = std::getenv("QUELL_STANDIN_STAY"))
        stayUntil(path);
    return status;
}
