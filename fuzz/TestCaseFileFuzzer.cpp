// Fuzz target of test-case files: the input is one test-case file of a class, read as the results store
// reads its run and reference cases; the cases read are shown, written back and deleted.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "JBTestCases.h"
#include "StoreSupport.h"
#include "u_Error.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::startStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = fuzzing::writeScratchFile("input.tc", data, size);
    try {
        fuzzing::useAndDelete(JBTestCases::readFile(path.c_str(), false));
    } catch (const u_Error&) {
        // Unreadable: renamed aside with the error raised, as the store does.
    }
    return 0;
}
