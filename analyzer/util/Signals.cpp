// One-call signal installation with every signal blocked while the handler runs, and the dispositions and
// descriptors the process was started with, given back to its children.
#include "Signals.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Written once at the start, before any thread or child exists; only read afterwards.
bool startNoted = false;
sigset_t startIgnored;

bool descriptorsNoted = false;
// The descriptors above standard error the process was started with, in rising order.
std::vector<int>& startDescriptors()
{
    static std::vector<int> descriptors;
    return descriptors;
}

// Closes the descriptors from first to last. close_range where the system has it, else one by one.
void closeRange(unsigned first, unsigned last)
{
    if (first > last)
        return;
    if (::close_range(first, last, 0) == 0)
        return;
    struct rlimit limit { };
    unsigned end = last;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur - 1 < end)
        end = static_cast<unsigned>(limit.rlim_cur - 1);
    for (unsigned fd = first; fd <= end && fd <= INT_MAX; ++fd)
        ::close(static_cast<int>(fd));
}

}  // namespace

SignalHandler _VISTREL_signal(int sig, SignalHandler handler)
{
    struct sigaction action = {};
    struct sigaction previous = {};
    action.sa_handler = handler ? handler : SIG_DFL;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    if (sigaction(sig, &action, &previous) != 0)
        return SIG_ERR;
    return previous.sa_handler;
}

void noteStartSignalDispositions()
{
    sigemptyset(&startIgnored);
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction given = {};
        if (sigaction(sig, nullptr, &given) == 0 && !(given.sa_flags & SA_SIGINFO) && given.sa_handler == SIG_IGN)
            sigaddset(&startIgnored, sig);
    }
    startNoted = true;
}

void restoreStartSignalDispositions()
{
    if (!startNoted)
        return;
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig == SIGKILL || sig == SIGSTOP)
            continue;
        struct sigaction action = {};
        action.sa_handler = sigismember(&startIgnored, sig) == 1 ? SIG_IGN : SIG_DFL;
        sigemptyset(&action.sa_mask);
        // Signals the system keeps for itself refuse the change, which is what they should do.
        sigaction(sig, &action, nullptr);
    }
}

void noteStartDescriptors()
{
    std::vector<int>& descriptors = startDescriptors();
    descriptors.clear();
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(folder);
        while (const struct dirent* entry = ::readdir(folder)) {
            char* end = nullptr;
            long fd = std::strtol(entry->d_name, &end, 10);
            if (end != entry->d_name && *end == '\0' && fd > STDERR_FILENO && fd != own && fd <= INT_MAX)
                descriptors.push_back(static_cast<int>(fd));
        }
        ::closedir(folder);
    } else {
        // Without /proc: every number up to the limit is asked.
        struct rlimit limit { };
        long last = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                        ? static_cast<long>(std::min<rlim_t>(limit.rlim_cur, 1 << 20)) - 1
                        : 1023;
        for (long fd = STDERR_FILENO + 1; fd <= last; ++fd) {
            if (::fcntl(static_cast<int>(fd), F_GETFD) != -1)
                descriptors.push_back(static_cast<int>(fd));
        }
    }
    std::sort(descriptors.begin(), descriptors.end());
    descriptorsNoted = true;
}

void closeDescriptorsOpenedSinceStart()
{
    if (!descriptorsNoted)
        return;
    unsigned next = STDERR_FILENO + 1;
    for (int kept : startDescriptors()) {
        if (static_cast<unsigned>(kept) > next)
            closeRange(next, static_cast<unsigned>(kept) - 1);
        next = static_cast<unsigned>(kept) + 1;
    }
    closeRange(next, ~0U);
}

void prepareChildForExec()
{
    restoreStartSignalDispositions();
    closeDescriptorsOpenedSinceStart();
}
