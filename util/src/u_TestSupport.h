// Helpers of the libqlautil tests: the core start-up in library order, running a piece of code in a child
// process to see its exit status and output, and whole files.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qlatest {

// Starts the modules of the core in the order of the library's start-up (once per process).
void startCore();

struct ChildResult {
    int exitStatus = -1;  // -1 when the child ended by a signal
    int signal = 0;
    std::string out;
    std::string err;
};

// Runs body in a forked child with the environment changes given (nullopt unsets); the child ends with
// status 0 when body returns. Standard output and error are captured.
ChildResult runInChild(const std::vector<std::pair<std::string, std::optional<std::string>>>& environment,
                       const std::function<void()>& body);

// The whole content of a file; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace qlatest
