// Fuzz target of object files: the input is one object file (raw, or the magic word, a reserved word, the
// size and zlib data), read from disk as the results store reads its files, with every class of both
// native libraries registered, as a receiver reads a graph it takes as its own (an object owned twice or
// by itself fails the read). The object read is shown, written back and deleted.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "JBStream.h"
#include "StoreSupport.h"
#include "u_Error.h"
#include "u_ObjectInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::startStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = fuzzing::writeScratchFile("input.obj", data, size);
    JBPlainGraphExtras extras;  // freed after the top object, at the end
    u_Object* object = nullptr;
    try {
        std::unique_ptr<u_ObjectInput> in(u_ObjectInput::make(path.c_str(), false));
        if (in) {
            object = in->readOwnedGraph();
            if (in->error())
                object = nullptr;  // a failed read hands nothing out, as every reader of the libraries does
            in->clearErr();        // closing a failed reader would remove the file
        }
    } catch (const u_Error&) {
        object = nullptr;  // a file the stream layer cannot decode, or a class code nothing makes
    }
    fuzzing::useAndDelete(object);
    return 0;
}
