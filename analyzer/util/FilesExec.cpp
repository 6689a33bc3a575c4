// Running external commands: system for a whole command line, exec for a program with an argument
// vector (never through a shell), with its output optionally captured in a private temporary file.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "Fatal.h"
#include "Files.h"
#include "Firewall.h"
#include "Signals.h"
#include "TempFiles.h"

namespace {

// In the child: opens the capture file the parent created, or ends the child with a message.
int openCapture(const std::string& name)
{
    // Without O_CREAT the file must already exist, and O_NOFOLLOW makes the open fail if a
    // symbolic link has taken its place. Reading is allowed as well because the descriptor also
    // becomes standard input.
    int fd = ::open(name.c_str(), O_RDWR | O_TRUNC | O_NOFOLLOW);
    if (fd < 0) {
        std::string text = "open: [" + name + "]: " + Files::syserr_message() + "\n";
        // Plain write and _exit are used because the child holds copies of the parent's stream
        // buffers and exit handlers, which must not run here.
        ssize_t ignored = ::write(2, text.data(), text.size());
        (void)ignored;
        ::_exit(1);
    }
    if (::fchmod(fd, 0600) != 0) {
        std::string text = "fchmod: " + Files::syserr_message() + "\n";
        ssize_t ignored = ::write(2, text.data(), text.size());
        (void)ignored;
        ::_exit(1);
    }
    return fd;
}

[[noreturn]] void runChild(char** argv, int flags, bool capturing, const std::string& captureName, bool errorWanted,
                           const std::string& errorName)
{
    if (capturing) {
        // One open file serves all the trapped streams, so they share a single offset and append
        // after each other instead of overwriting.
        int fd = openCapture(captureName);
        ::dup2(fd, 0);
        if (flags & Files::TRAP_STDOUT)
            ::dup2(fd, 1);
        if (flags & Files::TRAP_STDERR)
            ::dup2(fd, 2);
        // If the caller had closed a standard stream, open may return 0, 1 or 2; closing that
        // would undo the redirection just made.
        if (fd > 2)
            ::close(fd);
    }
    if (flags & Files::CLOSE_STDOUT)
        ::close(1);
    if (flags & Files::CLOSE_STDERR) {
        ::close(2);
    } else if (errorWanted) {
        int fd = openCapture(errorName);
        ::dup2(fd, 2);
        if (fd > 2)
            ::close(fd);
    }
    prepareChildForExec();
    // execvp returns only on failure. The child then exits with 1, which the parent cannot tell
    // from a command that itself returned 1.
    if (argv[0])
        ::execvp(argv[0], argv);
    std::perror("execvp");
    ::_exit(1);
}

}  // namespace

int Files::system(const char* command) { return ::system(command); }

int Files::system(std::string command) { return ::system(command.c_str()); }

std::string Files::dumpShellCommand(const std::vector<std::string>& args)
{
    std::string text;
    for (size_t i = 0; i < args.size(); i++) {
        if (i > 0)
            text += ' ';
        const std::string& arg = args[i];
        // Quotes only show where an argument begins and ends: ls, "a b" and an empty one give ls
        // "a b" "". Quotes inside an argument are not escaped; exec uses this text for messages
        // and passes the vector itself to the child.
        if (arg.empty() || arg.find_first_of(" \t\n\r\f") != std::string::npos)
            text += "\"" + arg + "\"";
        else
            text += arg;
    }
    return text;
}

std::string _dumpFlags(int flags)
{
    if (flags == 0)
        return "NONE";
    std::string text;
    auto add = [&text](const char* name) {
        if (!text.empty())
            text += ' ';
        text += name;
    };
    if (flags & Files::RETURN_ERRORS)
        add("RETURN_ERRORS");
    // The mask covers two bits, so either trap flag alone also prints TRAP_OUTPUT.
    if (flags & Files::TRAP_OUTPUT)
        add("TRAP_OUTPUT");
    if (flags & Files::OUTPUT_ON_ERROR)
        add("OUTPUT_ON_ERROR");
    if (flags & Files::OUTPUT_ON_SUCCESS)
        add("OUTPUT_ON_SUCCESS");
    if (flags & Files::KEEP_OUTPUT)
        add("KEEP_OUTPUT");
    return text;
}

void Files::dump(std::string path, std::ostream& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    char piece[1024];
    // The last, short read sets the fail state but still delivers bytes, hence the gcount test:
    // 1500 bytes come as 1023 and then 477.
    while (in.read(piece, sizeof piece - 1) || in.gcount() > 0)
        out.write(piece, in.gcount());
    out.flush();
}

bool Files::exec(const std::vector<std::string>& args, int flags)
{
    (Firewall::assert)(!(flags & KEEP_OUTPUT), "unix/Files", __LINE__, "exec");
    std::string scratch;
    // This overload cannot hand the file's name back, so the keep flag is cleared and the capture
    // file gets removed.
    return exec(args, flags & ~KEEP_OUTPUT, scratch);
}

bool Files::exec(const std::vector<std::string>& args, int flags, std::string& outputFile)
{
    std::string command = dumpShellCommand(args);
    Debug::out("unix/Files", __LINE__, "exec", "command: %s", command.c_str());
    Debug::out("unix/Files", __LINE__, "exec", "flags: %s", _dumpFlags(flags).c_str());
    if (flags & ECHO_COMMAND) {
        std::cout << command << std::endl;
    }

    bool errorWanted = false;
    // With an explicit trap flag, untrapped errors get a second file if they are to be shown on
    // failure. With none, both streams are captured, so 0x041 becomes 0x047, unless output is
    // wanted on success and on failure alike and need not be kept: then the child writes straight
    // to the inherited streams.
    if (flags & (TRAP_STDOUT | TRAP_STDERR)) {
        errorWanted = (flags & OUTPUT_ON_ERROR) && !(flags & TRAP_STDERR);
    } else if ((flags & KEEP_OUTPUT) || !((flags & OUTPUT_ON_ERROR) && (flags & OUTPUT_ON_SUCCESS))) {
        flags |= TRAP_STDOUT | TRAP_STDERR;
    }
    bool capturing = flags & (TRAP_STDOUT | TRAP_STDERR);

    std::string captureName, errorName;
    if (capturing) {
        captureName = temp_filename_as_string(".ixXXXXXX");
        // Failures before the child starts return false even without RETURN_ERRORS and leave
        // _lastExecExitCode as it was.
        if (captureName.empty())
            return false;
        outputFile = captureName;
    }
    if (errorWanted) {
        errorName = temp_filename_as_string(".iyXXXXXX");
        if (errorName.empty()) {
            ::unlink(captureName.c_str());
            return false;
        }
    }
    // Shared by every exit from here on; the separate error file is removed even when the capture
    // is kept.
    auto removeFiles = [&](bool keepCapture) {
        if (capturing && !keepCapture)
            ::unlink(captureName.c_str());
        if (errorWanted)
            ::unlink(errorName.c_str());
    };

    std::vector<char*> argv;
    for (const std::string& arg : args) {
        (Firewall::assert)(!arg.empty(), "unix/Files", __LINE__, "exec");
        // The pointers refer to the strings in args, which must stay unchanged until the fork has
        // copied them.
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) {
        removeFiles(false);
        return false;
    }
    if (pid == 0)
        runChild(argv.data(), flags, capturing, captureName, errorWanted, errorName);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;

    if (succeeded) {
        _lastExecExitCode = 0;
        if ((flags & OUTPUT_ON_SUCCESS) && capturing)
            dump(captureName, std::cerr);
        removeFiles(flags & KEEP_OUTPUT);
        return true;
    }
    if (flags & OUTPUT_ON_ERROR) {
        // Only the error text is shown when it has its own file; the trapped standard output is
        // not. Dumping must come before removeFiles.
        if (errorWanted)
            dump(errorName, std::cerr);
        else if (capturing)
            dump(captureName, std::cerr);
    }
    removeFiles(flags & KEEP_OUTPUT);
    if (flags & RETURN_ERRORS) {
        // A command ended by a signal has no exit code and is recorded as -1.
        _lastExecExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
    }
    std::cerr << "ERROR while executing command:" << command << std::endl << "Exiting ..." << std::endl;
    _ex_exit(1);
}
