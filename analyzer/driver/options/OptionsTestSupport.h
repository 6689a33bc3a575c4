// Test support for the option tests: the analyser's option names registered once per process. Option files
// go to a bmtest::TempDir, so that no test touches real files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "JavaTesselOptionReader.h"
#include "TempDir.h"
#include "VistrelOptions.h"

// The analyser's keys, the viewer alias "quell" and the viewer's option names; the registries only grow,
// so this runs once per test process.
inline void registerAnalyserOptionsOnce()
{
    static const bool registered = [] {
        JavaTesselOptionReader::registerOptionKeys();
        set_tool_alias("quell");
        register_quell_options();
        return true;
    }();
    (void)registered;
}
