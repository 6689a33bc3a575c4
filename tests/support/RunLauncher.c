// Runs a program as its only child and reports what the child itself used, for runCaptured (CapturedRun.cpp).
//
//     bm_run_launcher REPORT_FD SEARCH_PATH PROGRAM [ARG0 ARG...]
//
// The kernel counts a process's peak resident memory from the copy a fork made, and keeps it when the copy
// replaces itself with a program: a program started straight from a large test process would report the test
// process's memory as its own peak. This launcher, started from that copy, is small and static; the program
// it forks and runs starts from the launcher's few pages, so the peak and processor time its wait reports are
// the program's own.
//
// PROGRAM runs with ARG0 ARG... as its arguments, the launcher's environment, standard streams, working folder
// and limits (RLIMIT_CPU included). A PROGRAM without "/" is searched in SEARCH_PATH. Every descriptor the
// launcher was given passes to the program except REPORT_FD, on which the launcher writes one line once the
// program has ended: "WAIT_STATUS PEAK_KIB USER_SECONDS USER_MICROSECONDS SYSTEM_SECONDS SYSTEM_MICROSECONDS".
// The launcher then ends as the program did: with its exit status, or by the signal that ended it. A program
// that cannot be run exits with 126; the launcher exits with 125 when it cannot start or wait for one.
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Runs program, searched in searchPath when it names no folder, with the launcher's environment unchanged.
static void runProgram(const char* searchPath, const char* program, char** argv)
{
    if (strchr(program, '/')) {
        execve(program, argv, environ);
        return;
    }
    // execvpe searches the caller's own PATH; the program gets the environment as it was.
    size_t count = 0;
    while (environ[count])
        ++count;
    char** environment = malloc((count + 1) * sizeof *environment);
    if (!environment)
        return;
    memcpy(environment, environ, (count + 1) * sizeof *environment);
    if (setenv("PATH", searchPath, 1) != 0)
        return;
    execvpe(program, argv, environment);
}

// Ends the launcher by the signal that ended its child, without a core file of its own.
static void endBySignal(int signalNumber)
{
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    sigaction(signalNumber, &action, NULL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, NULL);
    raise(signalNumber);
    _exit(128 + signalNumber);  // a signal whose default action leaves the process running
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fputs("usage: bm_run_launcher REPORT_FD SEARCH_PATH PROGRAM [ARG0 ARG...]\n", stderr);
        return 125;
    }
    char* end = NULL;
    long report = strtol(argv[1], &end, 10);
    if (*argv[1] == '\0' || *end != '\0' || report < 0 || report > 1 << 20 ||
        fcntl((int)report, F_SETFD, FD_CLOEXEC) != 0) {
        fputs("bm_run_launcher: no report descriptor\n", stderr);
        return 125;
    }
    pid_t child = fork();
    if (child < 0)
        return 125;
    if (child == 0) {
        runProgram(argv[2], argv[3], argv + 4);
        _exit(126);
    }
    int status = 0;
    struct rusage usage;
    memset(&usage, 0, sizeof usage);
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            return 125;
    }
    dprintf((int)report, "%d %ld %ld %ld %ld %ld\n", status, usage.ru_maxrss, (long)usage.ru_utime.tv_sec,
            (long)usage.ru_utime.tv_usec, (long)usage.ru_stime.tv_sec, (long)usage.ru_stime.tv_usec);
    close((int)report);
    if (WIFSIGNALED(status))
        endBySignal(WTERMSIG(status));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
