// Runs the analyser's work on a POSIX thread created with a large stack size.
#include "LargeStack.h"

#include <pthread.h>
#include <signal.h>

#include <vector>

namespace {

struct Job {
    const std::function<int()>* work;
    int result;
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
    Job job{&work, 0};
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return work();
    pthread_t thread;
    bool started = pthread_attr_setstacksize(&attributes, stackBytes) == 0 &&
                   pthread_create(&thread, &attributes, runJob, &job) == 0;
    pthread_attr_destroy(&attributes);
    if (!started)
        return work();
    pthread_join(thread, nullptr);
    return job.result;
}
