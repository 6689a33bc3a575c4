// Helpers of the libqlautil tests.
#include "u_TestSupport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "TempDir.h"
#include "Verbose.h"
#include "u_Decision.h"
#include "u_Error.h"
#include "u_Heap.h"
#include "u_Host.h"
#include "u_String.h"
#include "u_Thread.h"

namespace qlatest {

// Prepares the core for tests, reads whole files, and runs a piece of code in a forked child so
// that its end and its output can be examined. The child sends both streams to files in a
// temporary directory, which the parent reads only after waitpid has reported the child's end.
// Start-up happens once per process, so every test may ask for it; a child inherits the state its
// parent had reached at the fork.
void startCore()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Host__clinit();
        u_Heap::clinit();
        u_String::clinit();
        u_Error::clinit();
        u_Thread::clinit();
        Verbose::clinit();
        Host__clinit_argv();
        u_String::clinit_mutex();
    });
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ChildResult runInChild(const std::vector<std::pair<std::string, std::optional<std::string>>>& environment,
                       const std::function<void()>& body)
{
    bmtest::TempDir dir("qlautil");
    std::string outPath = dir / "out", errPath = dir / "err";
    // The child gets a copy of unwritten stdio buffers; without these flushes, pending parent text
    // would land in the captured output and be printed again by the parent.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = ::fork();
    if (pid == 0) {
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        u_Decision::forgetAll();
        for (const auto& [name, value] : environment) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        body();
        std::fflush(nullptr);  // every stream, as a normal exit would; _exit skips the parent's clean-ups
        ::_exit(0);
    }
    ChildResult result;
    int status = 0;
    // A wait interrupted by a signal returns -1 and is simply tried again.
    while (::waitpid(pid, &status, 0) < 0) { }
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

}  // namespace qlatest
