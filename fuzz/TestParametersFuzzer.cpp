// Fuzz target of the test-parameters file: the input is one file of two zlib chunks behind its header.
// Both chunks are read, the test cases are read from the first as the results store reads them, and the
// second chunk is replaced as the Java side does, which reads the old file's test-case chunk again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "JBTestCases.h"
#include "KVP.h"
#include "StoreSupport.h"
#include "u_Error.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::startStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = fuzzing::writeScratchFile("input.kvp", data, size);
    try {
        KVP container(path.c_str());
        container.readSrtBuffer();
        container.readJBTestCasesBuffer();
    } catch (const u_Error&) { }
    try {
        fuzzing::useAndDelete(JBTestCases::readFile(path.c_str(), true));
    } catch (const u_Error&) { }
    fuzzing::writeScratchFile("input.kvp", data, size);  // a failed read put the file aside
    try {
        KVP::updateSrt(path.c_str(), new char[3]{'S', 'r', 't'}, 3);
    } catch (const u_Error&) { }
    KVP::clearGetSrtEM();
    return 0;
}
