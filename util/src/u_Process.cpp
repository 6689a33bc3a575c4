// Program search, child processes, dynamic loading and errno operations.
#include "u_Process.h"

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "HostTrace.h"
#include "u_Error.h"
#include "u_Host.h"
#include "u_String.h"
#include "u_Thread.h"

// Wraps program lookup, child processes, signals and dynamic loading for callers that want plain
// values and optional trace lines. Both spawn functions start children through startChild;
// _u_spawn0 hands back the pid, which _u_wait0 can collect, while _u_spawnvp waits at once and
// reduces the status to one number. The _EC loaders report a null result through _u_error, with
// the text of _u_dlerror.
extern char** environ;

const char* _u_search_path(const char* name)
{
    const char* path = _u_getenv("PATH");
    if (path == nullptr || name == nullptr)
        return nullptr;
    std::string entries = path;
    size_t start = 0;
    // With "/a:/b" the second entry ends at 5 and start becomes 6, past the size, which ends the
    // loop.
    while (start <= entries.size()) {
        size_t end = entries.find_first_of(":\n\r", start);
        if (end == std::string::npos)
            end = entries.size();
        std::string directory = entries.substr(start, end - start);
        start = end + 1;
        // Empty entries are skipped, not read as the current directory.
        if (directory.empty())
            continue;
        std::string candidate = directory + "/" + name;
        struct stat status { };
        // stat follows links, and the execute permission is not looked at: any regular file of
        // that name matches.
        if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            return u_String::unique(directory.c_str());
        }
    }
    return nullptr;
}

const char* _u_find_home(const char* name)
{
    const char* found = _u_search_path(name);
    if (found == nullptr)
        return nullptr;
    std::string home = found;
    // Trailing slashes go first, else "/opt/t/bin/" would give "/opt/t/bin" and not "/opt/t". A
    // lone "/" is kept.
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    size_t slash = home.rfind('/');
    // A relative entry such as "bin" has no parent to name.
    if (slash == std::string::npos)
        return nullptr;
    return u_String::unique(home.substr(0, slash).c_str());
}

const char* _u_search_path_home(const char* name) { return _u_find_home(name); }
const char* _u_findCurrentExecHome(const char* name) { return _u_find_home(name); }

namespace {

// posix_spawnp does the fork and exec without running our code in the child. When the program cannot be
// started, the line the exec'ing child used to print is printed here and a child that only exits with
// status 1 stands in, so callers still get a pid whose status is 1.
int startChild(const char* program, char* const* argv)
{
    pid_t pid = -1;
    int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (error == 0)
        return pid;
    if (error == EAGAIN || error == ENOMEM) {
        // posix_spawnp returns its error and need not set errno, so the code is copied there
        // before _u_perror.
        errno = error;
        _u_perror("fork");
    }
    fprintf(stderr, "%s: %s\n", u_String::printf("execvp: %s", argv[0] ? argv[0] : program), strerror(error));
    fflush(stderr);
    pid = fork();
    if (pid < 0)
        _u_perror("fork");
    // _exit skips the exit handlers and stdio flushing, so output still buffered in the parent is
    // not written twice.
    if (pid == 0)
        _exit(1);
    return pid;
}

// A signal handler can interrupt waitpid, so EINTR starts the wait again; other failures return
// -1.
int waitChild(pid_t pid, int* status)
{
    pid_t result;
    do {
        result = waitpid(pid, status, 0);
    } while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

int _u_spawn0(char** argv)
{
    // The argument list is built only when tracing is on; argv must end with a null entry.
    if (hostTraceActive()) {
        std::string line = "_u_spawn0 (";
        for (int i = 0; argv[i] != nullptr; ++i)
            line += std::string(i ? ", " : "") + "\"" + argv[i] + "\"";
        hostTrace("%s)\n", line.c_str());
    }
    int pid = startChild(argv[0], argv);
    hostTrace("_u_spawn0 (): PARENT, child pid = %d\n", pid);
    return pid;
}

int _u_spawnvp(const char* program, char* const* argv, bool)
{
    int pid = startChild(program, argv);
    int status = 0;
    // After a failed wait status holds no result, so it is not decoded.
    if (waitChild(pid, &status) < 0)
        return 1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return WTERMSIG(status);
    if (WIFSTOPPED(status))
        return WSTOPSIG(status);
    return 1;
}

void _u_execvp(const char* program, char* const* argv)
{
    execvp(program, argv);
    // Reached only when execvp fails, since success replaces the process.
    _u_perror("execvp: %s", argv[0]);
}

int _u_wait(int* status) { return wait(status); }

int _u_wait0(int pid)
{
    // waitpid takes 0 and negative numbers as a process group or any child, so only a real pid may
    // pass.
    if (!U_ASSERT(pid >= 1))
        return -1;
    hostTrace("_u_wait0 (pid = %d)\n", pid);
    int status = 0;
    if (waitChild(pid, &status) < 0)
        return -1;
    hostTrace("_u_wait0 (pid = %d), status = %d\n", pid, status);
    // The raw word still needs WIFEXITED and WEXITSTATUS: on Linux exit code 3 arrives as 768.
    return status;
}

int _u_kill(int pid) { return _u_kill0(pid, SIGKILL); }

int _u_kill0(int pid, int signal)
{
    hostTrace("_u_kill0 (pid = %d, signal = %d)\n", pid, signal);
    int result = kill(pid, signal);
    if (result != 0)
        fprintf(stderr, "_u_kill0 (%d, %d): %s\n", pid, signal, strerror(errno));
    return result;
}

// Returns the raw status word of system; -1 means the command could not be run or waited for.
int _u_system(const char* command)
{
    int status = system(command);
    if (status == -1)
        _u_perror("system: %s", command);
    return status;
}

unsigned _u_sleep(int seconds) { return sleep(static_cast<unsigned>(seconds)); }

void _u_yield() { u_Thread::msleep(0); }

void _u_setProfiler(void (*handler)(int))
{
    // Installed before the timer starts, because SIGPROF ends the process by default.
    signal(SIGPROF, handler);
    itimerval timer{};
    timer.it_interval.tv_usec = 1;
    // it_value arms the first tick and it_interval repeats it; a zero it_value would leave the
    // timer off.
    timer.it_value.tv_usec = 1;
    if (setitimer(ITIMER_PROF, &timer, nullptr) != 0)
        _u_perror("setitimer");
}

void* _u_dlopen(const char* path)
{
    // RTLD_GLOBAL offers the library's symbols to libraries loaded later and to the search by name
    // alone. A null path gives the handle of the main program.
    void* handle = dlopen(path, RTLD_LAZY | RTLD_GLOBAL);
    hostTrace("_u_dlopen (\"%s\") = 0x%lx\n", path ? path : "(null)",
              static_cast<unsigned long>(reinterpret_cast<uintptr_t>(handle)));
    return handle;
}

void* _u_dlopen_EC(const char* path)
{
    void* handle = _u_dlopen(path);
    if (handle == nullptr)
        _u_error("%s: %s", path ? path : "(null)", _u_dlerror());
    return handle;
}

void* _u_dlsym(void* handle, const char* name) { return dlsym(handle, name); }

void* _u_dlsym(const char* name)
{
    // Opened once, at the first lookup, and kept for later ones.
    static void* self = _u_dlopen(nullptr);
    return dlsym(self, name);
}

void* _u_dlsym_EC(void* handle, const char* name)
{
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr)
        _u_error("%s: %s", name, _u_dlerror());
    return symbol;
}

const char* _u_dlerror()
{
    // Reading the error clears it, so a second call with no new failure gives "(null)".
    const char* text = dlerror();
    return text ? text : "(null)";
}

int _u_getErrno() { return errno; }
void _u_clearErrno() { errno = 0; }

const char* _u_strerror(int code) { return strerror(code == -1 ? errno : code); }
