// Runs a program as a test's child process: exactly the given environment, standard input from /dev/null
// or a pipe, standard output and error captured in full, the exit status or ending signal reported.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

struct CapturedRun {
    int status = -1;              // exit status, or -1 when the process did not exit normally
    int signal = 0;               // the signal that ended it, 0 when it exited
    std::string out;              // standard output
    std::string err;              // standard error
    long peakKilobytes = 0;       // the child's peak resident memory, in KiB (see runCaptured)
    double processorSeconds = 0;  // the child's user and system processor time, in seconds
};

// Runs program with argv (argv[0] included) in workFolder. A program without "/" is searched in the
// environment's PATH. The output goes through files in scratchFolder, which the caller keeps and removes.
// A cpuSeconds above 0 bounds the child's processor time (RLIMIT_CPU): past it the system ends it with
// SIGXCPU or SIGKILL, which the result's signal shows. With input, standard input is a pipe that gives that
// text and then ends (at most what a pipe holds, 64 KiB). The program runs as the child of a small launcher
// (bm_run_launcher), not of a copy of the caller, so that its peak memory and processor time are its own: the
// kernel would count a forked copy's pages, the caller's, as the peak of the program that replaces it.
// Throws std::runtime_error when no child can be made or waited for.
CapturedRun runCaptured(const std::string& program, const std::vector<std::string>& argv,
                        const std::map<std::string, std::string>& environment, const std::string& workFolder,
                        const std::string& scratchFolder, int cpuSeconds = 0, const std::string* input = nullptr);

// How many times piece occurs in text (overlapping occurrences counted).
size_t occurrences(const std::string& text, const std::string& piece);

// The whole content of a file; empty when it cannot be read.
std::string readWholeFile(const std::string& path);
