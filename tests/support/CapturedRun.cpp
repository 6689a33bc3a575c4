// Child processes for tests, with output captured through files so that no pipe can fill and block them.
#include "CapturedRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

CapturedRun runCaptured(const std::string& program, const std::vector<std::string>& argv,
                        const std::map<std::string, std::string>& environment, const std::string& workFolder,
                        const std::string& scratchFolder, int cpuSeconds, const std::string* input)
{
    // The text is in the pipe before the child starts, and the child holds the only end left open: it
    // reads the text, then the end of its input.
    int inputPipe[2] = {-1, -1};
    if (input) {
        if (::pipe2(inputPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::runtime_error("pipe failed");
        ssize_t written = input->empty() ? 0 : ::write(inputPipe[1], input->data(), input->size());
        ::close(inputPipe[1]);
        if (written != static_cast<ssize_t>(input->size())) {
            ::close(inputPipe[0]);
            throw std::runtime_error("standard input text larger than a pipe holds");
        }
        ::fcntl(inputPipe[0], F_SETFL, 0);
    }
    std::vector<std::string> envTexts;
    for (const auto& [name, value] : environment)
        envTexts.push_back(name + "=" + value);
    std::vector<char*> args;
    for (const std::string& argument : argv)
        args.push_back(const_cast<char*>(argument.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& text : envTexts)
        envp.push_back(text.data());
    envp.push_back(nullptr);

    const std::string outPath = scratchFolder + "/stdout.txt";
    const std::string errPath = scratchFolder + "/stderr.txt";
    const bool search = program.find('/') == std::string::npos;
    const std::string path = environment.count("PATH") ? environment.at("PATH") : "/usr/bin:/bin";
    pid_t child = fork();
    if (child != 0 && input)
        ::close(inputPipe[0]);
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = input ? inputPipe[0] : ::open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || chdir(workFolder.c_str()) != 0)
            _exit(125);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (cpuSeconds > 0) {
            struct rlimit limit = {static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 5};
            setrlimit(RLIMIT_CPU, &limit);
        }
        if (search) {
            ::setenv("PATH", path.c_str(), 1);  // execvpe searches the caller's PATH, not the child's
            execvpe(program.c_str(), args.data(), envp.data());
        } else {
            execve(program.c_str(), args.data(), envp.data());
        }
        _exit(126);
    }
    int status = 0;
    struct rusage usage = {};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("wait4 failed");
    }
    CapturedRun result;
    result.peakKilobytes = usage.ru_maxrss;
    result.processorSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    result.out = readWholeFile(outPath);
    result.err = readWholeFile(errPath);
    return result;
}

size_t occurrences(const std::string& text, const std::string& piece)
{
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}
