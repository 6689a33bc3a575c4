// Helpers shared by the fuzz targets: a private folder for readers that take a path, and a loopback peer
// that plays recorded bytes to readers that take a connected socket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

namespace fuzzing {

// A folder of this process, made on first use and removed when the process ends normally.
const std::string& scratchFolder();

// Writes the bytes to name inside the scratch folder (replacing it) and answers the full path.
std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size);

// The FILE* that readers print on when a target exercises show(): output is thrown away.
FILE* nullOutput();

// One end of a connected stream-socket pair; the bytes are written to the other end (by a thread when they
// do not fit in the socket's buffer) and then its writing half is shut, so the reader meets end of stream
// after the last byte. What the reader sends stays unread in the socket's buffer (targets send little).
// The destructor closes the reader's end unless release() handed it over (its new owner closes it
// first), then joins the thread.
class LoopbackPeer {
public:
    LoopbackPeer(const uint8_t* data, size_t size);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int readerEnd() const { return reader; }
    int release();  // hands the reader's end over

private:
    int reader = -1;
    int peer = -1;
    std::thread writer;
};

}  // namespace fuzzing
