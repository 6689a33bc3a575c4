// Named timers writing to "timing.log"; the state is built on first use, so start-up order never matters.
// The log is one of the run's outputs: it is opened under the rules of the report file.
#include "TimeLog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "HashTable.h"
#include "RunInputs.h"

namespace {

const char LOG_FILENAME[] = "timing.log";

struct TimeLogState {
    int logging = -1;  // -1 undecided, 0 off, 1 on
    FILE* logFile = nullptr;
    HashTable<TimeLog*> instTable;
    TimeLog* defaultTimer = nullptr;  // never destroyed

    ~TimeLogState()
    {
        if (logFile)
            std::fclose(logFile);
    }
};

TimeLogState& state()
{
    static TimeLogState s;
    return s;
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
    if (value && std::strcmp(value, "ON") == 0) {
        // Opened as the report file is: never one of the run's inputs, through a link or under another name.
        // Not locked: runs may share the log, each line goes in one appended write.
        RunInputs::Output opened =
            RunInputs::ofProcess().openOutput("timing log", LOG_FILENAME, true, 0664, false, false);
        int fd = opened.descriptor;
        // "w" neither empties the file nor changes the flags of a descriptor shared with standard error; the
        // log's own descriptor appends already.
        s.logFile = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
        if (!s.logFile) {
            if (fd >= 0)
                ::close(fd);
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
    std::fclose(s.logFile);
    s.logFile = nullptr;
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
    if (s.logging != 1 || !s.logFile)
        return;
    std::fprintf(s.logFile, "%s: %s\n", name.c_str(), text);
    std::fflush(s.logFile);
}
