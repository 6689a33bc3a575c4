// Fuzz target of the option-file reader: the input is one .ovrc file, read into a fresh option state the
// way the analyser reads each of its option files, with its own keys, the viewer alias and the viewer's
// option names registered.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "JavaTesselOptionReader.h"
#include "OvrcState.h"
#include "VistrelOptions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    JavaTesselOptionReader::registerOptionKeys();
    set_tool_alias("quell");
    register_quell_options();
    return 0;
}

namespace {
void ignorePort(int) { }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = fuzzing::writeScratchFile(".ovrc", data, size);
    OvrcState state;
    JavaTesselOptionReader reader(state, ignorePort);
    reader.readFile(path.c_str());
    return 0;
}
