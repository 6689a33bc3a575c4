// TimeLog: named timers that append lines to "timing.log" in the current directory while the
// environment variable vTimeLog is "ON"; every operation is a single test while logging is off.
#pragma once

#include <ctime>
#include <string>

class TimeLog {
public:
    explicit TimeLog(const char* name);
    ~TimeLog();  // writes the timer's total line
    TimeLog(const TimeLog&) = delete;
    TimeLog& operator=(const TimeLog&) = delete;

    static bool isLogging();
    // The timer of that name (created on first use); while logging is off, one shared default timer.
    // Timers are destroyed by close(); ask again afterwards.
    static TimeLog* openLog(const char* name);
    // Writes every timer's total, forgets the timers and closes the file.
    static void close();

    void startLog(const char* text);
    void startLog(const std::string& text) { startLog(text.c_str()); }
    void stopLog();
    void log(const char* text);
    void log(const std::string& text) { log(text.c_str()); }

    // The figure written for a tick count: ticks / 1000.0 in the default stream form (like %g).
    static std::string formatMillis(long ticks);

private:
    void writeToLog(const char* text);

    std::string name;
    std::string message;
    long startTicks = 0;
    long totalTicks = 0;
};
