// Helpers shared by the fuzz targets.
#include "FuzzSupport.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "TempDir.h"

namespace fuzzing {

const std::string& scratchFolder()
{
    static bmtest::TempDir scratch("bmfuzz");
    return scratch.path();
}

std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size)
{
    std::string path = scratchFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

FILE* nullOutput()
{
    static FILE* sink = std::fopen("/dev/null", "w");
    return sink;
}

LoopbackPeer::LoopbackPeer(const uint8_t* data, size_t size)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        std::perror("socketpair");
        std::abort();
    }
    reader = ends[0];
    peer = ends[1];
    // Most inputs fit in the socket's buffer: sent at once, without a thread.
    size_t sent = 0;
    while (sent < size) {
        ssize_t n = ::send(peer, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        sent += static_cast<size_t>(n);
    }
    if (sent == size) {
        ::shutdown(peer, SHUT_WR);
        return;
    }
    // The rest is copied: the thread may outlive the fuzzer's buffer until the destructor joins it.
    writer = std::thread([fd = peer, bytes = std::vector<uint8_t>(data + sent, data + size)] {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;  // the reader closed its end
            done += static_cast<size_t>(n);
        }
        ::shutdown(fd, SHUT_WR);
    });
}

LoopbackPeer::~LoopbackPeer()
{
    if (reader >= 0)
        ::close(reader);
    // The reader's end is gone (closed here or by its owner), so a blocked send returns and the thread ends.
    if (writer.joinable())
        writer.join();
    ::close(peer);
}

int LoopbackPeer::release()
{
    int fd = reader;
    reader = -1;
    return fd;
}

}  // namespace fuzzing
