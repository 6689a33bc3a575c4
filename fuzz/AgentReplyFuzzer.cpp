// Fuzz target of the contract agent's exchange with the instrumentation server: the input is what the
// server sends (the runtime port, then one reply per class, then the reply to the shutdown request),
// played into the agent's connection while the agent sends a small class several times.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "ServerLink.h"
#include "Verbose.h"
#include "u_Connection.h"
#include "u_Heap.h"

namespace {

// Bytes that stand for a class file: the link hands them on without looking at them.
const char CLASS_BYTES[] = "\xCA\xFE\xBA\xBE\x00\x00\x00\x34\x00\x05";

Verbose& trace()
{
    static Verbose* channel = new Verbose("fuzzagent");
    return *channel;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return -1;
    fuzzing::LoopbackPeer peer(data, size);
    u_Connection connection(peer.release(), 0);
    connection.prepare();
    ServerLink link(connection.getOutput(), connection.getInput(), &trace());
    int32_t port = 0;
    if (link.readRuntimePort(&port)) {
        for (int i = 0; i < 4 && link.healthy(); ++i) {
            int32_t length = 0;
            const char* error = nullptr;
            char* result = link.instrument(CLASS_BYTES, sizeof CLASS_BYTES - 1, "p/Fuzz", &length, &error);
            if (result)
                plain_free(result);
        }
        int32_t reply = 0;
        link.shutDown(&reply);
    }
    return 0;
}
