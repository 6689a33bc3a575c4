// Fuzz target of the loopback connection's receiving side: the input is what a peer sends, played into a
// connected socket; the receiver reads object graphs until the stream ends, fails or asks to close. Every
// graph received is kept until the connection is gone, then shown, written back and deleted (a later graph
// may refer to an earlier one by identity). As a real receiver does, it owns only the objects whose receive
// made them: a receive that hands back an object read before (the top object of an earlier graph or one of
// its members, sent again by identity) gives it nothing to delete.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "JBStream.h"
#include "StoreSupport.h"
#include "u_Connection.h"
#include "u_Error.h"
#include "u_ObjectInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::startStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return -1;
    fuzzing::LoopbackPeer peer(data, size);
    JBPlainGraphExtras extras;  // freed after every top object, at the end
    std::vector<u_Object*> received;
    {
        u_Connection connection(peer.release(), 0);
        connection.prepare();
        try {
            for (int i = 0; i < 16; ++i) {
                if (connection.getInput() == nullptr)
                    break;
                const size_t known = connection.getInput()->objectsKnown();
                u_Object* object = connection.recvObject(false);
                if (object == nullptr)
                    break;
                if (connection.getInput() != nullptr && connection.getInput()->objectsKnown() > known)
                    received.push_back(object);
            }
        } catch (const u_Error&) { }
    }
    // All are used before any is freed, the latest first: a later graph may refer to an earlier one's objects.
    for (u_Object* object : received)
        fuzzing::use(object);
    for (auto object = received.rbegin(); object != received.rend(); ++object)
        fuzzing::deleteReceived(*object);
    return 0;
}
