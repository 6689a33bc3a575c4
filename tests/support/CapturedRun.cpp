// Child processes for tests, with output captured through files so that no pipe can fill and block them.
#include "CapturedRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
    // The launcher writes the program's wait status and resource use on this pipe's write end, which only
    // the launcher holds open past its start; the line fits the pipe, so it is read once the launcher ended.
    int reportPipe[2] = {-1, -1};
    if (::pipe2(reportPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (input)
            ::close(inputPipe[0]);
        throw std::runtime_error("pipe failed");
    }
    const std::string launcher = BM_RUN_LAUNCHER;
    const std::string reportFd = std::to_string(reportPipe[1]);
    const std::string path = environment.count("PATH") ? environment.at("PATH") : "/usr/bin:/bin";
    std::vector<std::string> envTexts;
    for (const auto& [name, value] : environment)
        envTexts.push_back(name + "=" + value);
    std::vector<char*> args = {const_cast<char*>(launcher.c_str()), const_cast<char*>(reportFd.c_str()),
                               const_cast<char*>(path.c_str()), const_cast<char*>(program.c_str())};
    for (const std::string& argument : argv)
        args.push_back(const_cast<char*>(argument.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& text : envTexts)
        envp.push_back(text.data());
    envp.push_back(nullptr);

    const std::string outPath = scratchFolder + "/stdout.txt";
    const std::string errPath = scratchFolder + "/stderr.txt";
    static const char kNoLauncher[] = "runCaptured: cannot run the launcher ";
    pid_t child = fork();
    if (child != 0 && input)
        ::close(inputPipe[0]);
    if (child != 0)
        ::close(reportPipe[1]);
    if (child < 0) {
        ::close(reportPipe[0]);
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        // Every descriptor opened here closes on exec; the standard streams are copies, which stay open.
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        int in = input ? inputPipe[0] : ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (out < 0 || err < 0 || in < 0 || chdir(workFolder.c_str()) != 0 || ::fcntl(reportPipe[1], F_SETFD, 0) != 0)
            _exit(125);
        auto place = [](int fd, int stream) { return fd == stream ? ::fcntl(fd, F_SETFD, 0) : ::dup2(fd, stream); };
        if (place(in, 0) < 0 || place(out, 1) < 0 || place(err, 2) < 0)
            _exit(125);
        if (cpuSeconds > 0) {
            struct rlimit limit = {static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 5};
            setrlimit(RLIMIT_CPU, &limit);
        }
        execve(launcher.c_str(), args.data(), envp.data());
        ssize_t ignored = ::write(2, kNoLauncher, sizeof kNoLauncher - 1);
        ignored = ::write(2, launcher.c_str(), launcher.size());
        ignored = ::write(2, "\n", 1);
        (void)ignored;
        _exit(126);
    }
    int status = 0;
    struct rusage usage = {};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            ::close(reportPipe[0]);
            throw std::runtime_error("wait4 failed");
        }
    }
    // The program's own status and use, as the launcher saw them; without them (no working folder, no
    // launcher) the launcher's.
    char report[256] = {};
    ssize_t length = ::read(reportPipe[0], report, sizeof report - 1);
    ::close(reportPipe[0]);
    long fields[6] = {};
    if (length > 0 && std::sscanf(report, "%ld %ld %ld %ld %ld %ld", &fields[0], &fields[1], &fields[2], &fields[3],
                                  &fields[4], &fields[5]) == 6) {
        status = static_cast<int>(fields[0]);
        usage.ru_maxrss = fields[1];
        usage.ru_utime.tv_sec = fields[2];
        usage.ru_utime.tv_usec = fields[3];
        usage.ru_stime.tv_sec = fields[4];
        usage.ru_stime.tv_usec = fields[5];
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
