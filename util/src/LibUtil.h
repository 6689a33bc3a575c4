// LibUtil: the start-up and shut-down of the library's modules, each stage run once per process. The
// library starts itself when it is loaded; later calls find their once-flags set and do nothing.
#pragma once

class LibUtil {
public:
    static void initialize();  // clinit(), then clinit_argv()
    static void clinit();
    static void clinit_argv();
    static void clend();  // only UNativeLoad.clend runs it
};
