// Named timers writing to "timing.log"; the state is built on first use, so start-up order never matters.
// The log is one of the run's outputs: it is opened under the rules of the report file.
#include "TimeLog.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "HashTable.h"
#include "PathWrite.h"
#include "RunInputs.h"

namespace {

const char LOG_FILENAME[] = "timing.log";

struct TimeLogState {
    int logging = -1;     // -1 undecided, 0 off, 1 on
    int logFile = -1;     // the log's descriptor while logging is on and its writes succeed
    bool failed = false;  // a write failed: said once, and no line is written from then on
    HashTable<TimeLog*> instTable;
    TimeLog* defaultTimer = nullptr;  // never destroyed

    ~TimeLogState()
    {
        if (logFile >= 0)
            ::close(logFile);
    }
};

TimeLogState& state()
{
    static TimeLogState s;
    return s;
}

// Writes line to the log with SIGPIPE held back, so that a reader that went away (a FIFO's) fails the write
// with EPIPE, which stops the log, instead of ending the run. The SIGPIPE that write raised is taken here; a
// signal held back by the caller already, or pending before, is left as it was. The report pipes keep
// SIGPIPE as the run was given it.
int writeLine(int descriptor, const std::string& line)
{
    sigset_t pipeSignal;
    sigset_t previous;
    sigset_t pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    const bool held = ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous) == 0;
    const bool ours = held && sigismember(&previous, SIGPIPE) == 0 && ::sigpending(&pending) == 0 &&
                      sigismember(&pending, SIGPIPE) == 0;
    int cutError = 0;
    int error = pathwrite::writeWhole(descriptor, line.data(), line.size(), false, cutError);
    if (error == EPIPE && ours) {
        const struct timespec now { };
        while (::sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) { }
    }
    if (held)
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return error;
}

void turnOff(TimeLogState& s)
{
    if (!s.defaultTimer)
        s.defaultTimer = new TimeLog("");
    s.logging = 0;
}

}  // namespace

TimeLog::TimeLog(const char* timerName) : name(timerName ? timerName : "") { }

TimeLog::~TimeLog() { writeToLog(("Total time = " + formatMillis(totalTicks) + " ms.").c_str()); }

bool TimeLog::isLogging()
{
    TimeLogState& s = state();
    if (s.logging != -1)
        return s.logging == 1;
    const char* value = std::getenv("vTimeLog");
    if (value && std::strcmp(value, "ON") == 0 && !s.failed) {
        // Opened as the report file is: never one of the run's inputs, through a link or under another name,
        // nor another output of the run. Not locked: runs may share the log, each line goes in one appended
        // write. A FIFO that no process reads is no log: the run does not wait for a reader.
        RunInputs::Output opened =
            RunInputs::ofProcess().openOutput("timing log", LOG_FILENAME, true, 0664, false, false, false);
        s.logFile = opened.descriptor;
        if (s.logFile < 0) {
            if (opened.refused)
                std::fprintf(stderr, "brightmossjava: cannot write timing log %s: %s\n", LOG_FILENAME,
                             opened.problem.c_str());
            else
                std::fputs("Unable to open file for logging\n", stderr);
            turnOff(s);
        } else {
            s.logging = 1;
        }
    } else {
        turnOff(s);
    }
    return s.logging == 1;
}

TimeLog* TimeLog::openLog(const char* timerName)
{
    TimeLogState& s = state();
    if (!isLogging())
        return s.defaultTimer;
    TimeLog* timer = nullptr;
    if (!s.instTable.get(timerName, timer)) {
        timer = new TimeLog(timerName);
        s.instTable.insert(timerName, timer);
    }
    return timer;
}

void TimeLog::close()
{
    TimeLogState& s = state();
    if (s.logging != 1)
        return;
    std::vector<TimeLog*> timers(static_cast<size_t>(s.instTable.getCount()));
    int n = s.instTable.getAll(timers.data(), static_cast<int>(timers.size()));
    for (int i = 0; i < n; ++i)
        delete timers[static_cast<size_t>(i)];
    s.instTable.reset();
    if (s.logFile >= 0)
        ::close(s.logFile);
    s.logFile = -1;
    s.logging = -1;
}

void TimeLog::startLog(const char* text)
{
    if (!isLogging())
        return;
    message = text ? text : "";
    startTicks = static_cast<long>(std::clock());
}

void TimeLog::stopLog()
{
    if (!isLogging())
        return;
    long interval = static_cast<long>(std::clock()) - startTicks;
    writeToLog((message + "...completed in " + formatMillis(interval) + " ms.").c_str());
    totalTicks += interval;
}

void TimeLog::log(const char* text)
{
    if (isLogging())
        writeToLog(text ? text : "");
}

std::string TimeLog::formatMillis(long ticks)
{
    std::ostringstream out;
    out << ticks / 1000.0;
    return out.str();
}

void TimeLog::writeToLog(const char* text)
{
    TimeLogState& s = state();
    if (s.logging != 1 || s.logFile < 0)
        return;
    std::string line = name + ": " + text + "\n";
    if (int error = writeLine(s.logFile, line)) {
        // A log that takes nothing (a full disk, /dev/full, a FIFO whose reader left) is named once; the run
        // goes on without it.
        std::fprintf(stderr, "brightmossjava: cannot write timing log %s: %s\n", LOG_FILENAME,
                     pathwrite::describe(error).c_str());
        ::close(s.logFile);
        s.logFile = -1;
        s.failed = true;
    }
}
