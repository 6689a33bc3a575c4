// Fuzz target of the results record: the input is one record file (kv0) of a class, read as the batch
// driver reads it after every iteration; the record is shown, written back and deleted.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "JB.h"
#include "StoreSupport.h"
#include "u_Error.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::startStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = fuzzing::writeScratchFile("kv0", data, size);
    try {
        JB* record = JB::readFile(path.c_str());
        if (record) {
            record->numExceptionsFound();  // what the batch driver asks of every iteration
            record->getExceptionFound();
        }
        fuzzing::useAndDelete(record);
    } catch (const u_Error&) { }
    return 0;
}
