// The stand-in viewer program the tests install where the client looks for the viewer. Started without
// arguments it listens for one link on the socket bound to 127.0.0.1 that it inherited as descriptor
// QUELL_STANDIN_FD; with "-Zpipe" it serves the link on its standard input and output. QUELL_STANDIN_MODE "exit" makes it end at once (a viewer that never
// answers). What it received goes to QUELL_STANDIN_LOG, written whole when the link ends. When
// QUELL_STANDIN_SIGNALS names a file, the dispositions it was started with go there first, one line each
// for SIGXFSZ and SIGPIPE: "XFSZ ignored" or "XFSZ default" (a handler does not survive the exec).
#include "QuellClient.h"
#include "QuellStandIn.h"

#include <poll.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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
    return status;
}
