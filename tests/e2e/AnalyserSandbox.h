// Runs the built brightmossjava as a user would: in a fresh temporary installation directory, home
// directory and working directory, with a clean environment, capturing its output and exit status.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"

struct AnalyserResult {
    int status = -1;              // exit status, or -1 when the process did not exit normally
    int signal = 0;               // the signal that ended it, 0 when it exited
    std::string out;              // standard output
    std::string err;              // standard error
    long peakKilobytes = 0;       // the analyser's peak resident memory, in KiB
    double processorSeconds = 0;  // the analyser's user and system processor time, in seconds
};

class AnalyserSandbox {
public:
    AnalyserSandbox();
    AnalyserSandbox(const AnalyserSandbox&) = delete;
    AnalyserSandbox& operator=(const AnalyserSandbox&) = delete;

    // Runs program with args from the working directory. The environment holds PATH, HOME, VELMORIA
    // (unless withVelmoria is false) and the given variables. argv0 is the program name the process
    // sees (the program's path when empty); a name with a "/" is also the program that runs.
    AnalyserResult run(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment = {},
                       bool withVelmoria = true, const std::string& argv0 = "") const;

    // Writes a file; a relative path is taken in the working directory.
    void write(const std::string& path, const std::string& content) const;
    std::string read(const std::string& path) const;
    bool exists(const std::string& path) const;
    // Copies the built program to path (made executable).
    bool copyProgram(const std::string& path) const;

    static std::string analyserPath();

    // Appends an option line to the installation's options file, which starts with the class path
    // of the default class library.
    void addInstallOption(const std::string& line) const;

    // When set, every run's standard input is a pipe that gives this text (else it is /dev/null).
    std::optional<std::string> standardInput;

    std::string root;     // the sandbox, removed with the object
    std::string install;  // VELMORIA, with jrules/ and .ovrc
    std::string home;
    std::string work;  // the working directory of every run
    // Processor seconds each run may use, 0 for no bound; a run past it ends with a signal.
    int cpuSecondsLimit = 0;

private:
    bmtest::TempDir folder_;
};
