// Fuzz target of the object stream: the input is the bytes of one object stream, as a connection or the
// test-case chunk of a test-parameters file delivers them, read in memory with every class of both native
// libraries registered, as a receiver reads a graph it takes as its own (an object owned twice or by
// itself fails the read). The object read is shown, written back and deleted.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "JBStream.h"
#include "StoreSupport.h"
#include "u_Buffer.h"
#include "u_Error.h"
#include "u_ObjectInput.h"
#include "u_Streams.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::startStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return -1;
    char* copy = new char[size ? size : 1];
    std::memcpy(copy, data, size);
    JBPlainGraphExtras extras;  // freed after the top object, at the end
    u_Object* object = nullptr;
    {
        u_ObjectInput in(new u_ByteArrayInputStream(new u_Buffer(copy, static_cast<int>(size))));
        try {
            object = in.readOwnedGraph();
        } catch (const u_Error&) {
            object = nullptr;  // a class code that nothing makes
        }
        if (in.error())
            object = nullptr;  // a failed read hands nothing out, as every reader of the libraries does
    }
    fuzzing::useAndDelete(object);
    return 0;
}
