// Runs the analyser's work on a POSIX thread created with a large stack size.
#include "LargeStack.h"

#include <pthread.h>
#include <signal.h>

#include <vector>

namespace {

struct Job {
    const std::function<int()>* work;
    int result;
    sigset_t mask;  // the caller's signal mask, which the work runs with
};

// Fatal-signal handlers run on an alternate stack, so even an overflow of this thread's stack ends
// the process through the installed handler.
constexpr size_t kSignalStackBytes = 64 * 1024;

void* runJob(void* argument)
{
    Job* job = static_cast<Job*>(argument);
    std::vector<char> signalStack(kSignalStackBytes);
    stack_t alternate{};
    alternate.ss_sp = signalStack.data();
    alternate.ss_size = signalStack.size();
    bool installed = sigaltstack(&alternate, nullptr) == 0;
    pthread_sigmask(SIG_SETMASK, &job->mask, nullptr);
    job->result = (*job->work)();
    if (installed) {
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    }
    return nullptr;
}

}  // namespace

int runWithLargeStack(const std::function<int()>& work, size_t stackBytes)
{
    Job job{&work, 0, {}};
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return work();
    // The waiting thread takes no signal: one sent to the process goes to the work's thread, where its
    // handler runs between two writes, never while another thread has a report half written. The new
    // thread starts with every signal held back and gives itself the caller's mask.
    sigset_t all;
    sigfillset(&all);
    bool holding = pthread_sigmask(SIG_BLOCK, &all, &job.mask) == 0;
    if (!holding)
        pthread_sigmask(SIG_SETMASK, nullptr, &job.mask);
    pthread_t thread;
    bool started = pthread_attr_setstacksize(&attributes, stackBytes) == 0 &&
                   pthread_create(&thread, &attributes, runJob, &job) == 0;
    pthread_attr_destroy(&attributes);
    if (started)
        pthread_join(thread, nullptr);
    // A signal that came while the work ended is taken here.
    if (holding)
        pthread_sigmask(SIG_SETMASK, &job.mask, nullptr);
    return started ? job.result : work();
}
