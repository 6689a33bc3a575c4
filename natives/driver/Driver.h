// Driver: the batch test driver behind COM.velmoria.kovra.drivers.Driver. It tests one Java class by
// starting the test VM program kovra0 once per iteration, reading the class's results record after every
// run to decide whether to go on, and at the end printing a summary and starting kovra0 once more to write
// the report. One instance per process; everything it prints goes to standard output.
#pragma once

#include <cstdio>
#include <mutex>

#include "Verbose.h"

class JB;
class u_Array;
class u_StringBuffer;

class Driver {
public:
    Driver();
    // Clears _theDriver; releases nothing else.
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Takes effect for a Driver constructed afterwards.
    static void setExplicitInstallDir(const char* dir);

    void addFlag(const char* flag);
    void addFlagAll(const char* flag);
    void foundClassName(const char* className);
    // The class name is kept, not copied.
    void setClassName(const char* className);
    void setNumberOfIterations(int n);
    void addArgs(const char* text);
    void addSystemProperty(const char* text);
    void addInclude(const char* text);
    void addExclude(const char* text);
    const char* getArgs();
    const char* getSystemProperty();
    const char* getInclude();
    const char* getExclude();

    void prepare();
    void startTesting();
    void stopTesting();
    void writeSummary(FILE* out);
    void writeReport();
    [[noreturn]] void exit(int status);
    int vm_execute(const char* program, int argc, char** argv);
    void updateJB(const char* className, JB* record);

    // SIGINT and SIGTERM while the driver runs set a flag that the loop acts on (see Driver.cpp).
    static void installInterruptHandlers();
    // Flushes standard output and error and ends the process with status, running no exit handlers.
    [[noreturn]] static void endProcess(int status);

    static Driver* _theDriver;
    static const char* _explicitInstallDir;

    bool interrupted = false;
    int iteration = 0;
    Verbose channel;
    const char* className = nullptr;
    bool mainArgsGiven = false;
    int appletWidth = 0;
    int appletHeight = 0;
    const char* classpath = nullptr;
    u_StringBuffer* args = nullptr;
    u_StringBuffer* systemProperty = nullptr;
    u_StringBuffer* include = nullptr;
    u_StringBuffer* exclude = nullptr;
    int numberOfIterations = 0;
    int vmArgc = 0;
    char** vmArgv = nullptr;
    u_Array* vmFlags = nullptr;
    int reportArgc = 0;
    char** reportArgv = nullptr;
    u_Array* reportFlags = nullptr;
    bool stopped = false;
    bool internalError = false;
    // Held by every operation that reads or changes the flags and settings (the Java natives call them on
    // several threads at once), the test loop and exit included; never by stopTesting, which must reach a
    // test loop that runs with it held.
    std::recursive_mutex settingsMutex;

private:
    void traceCommand(char** argv);
    // True when a signal asked the driver to end; the loop then ends the process with status 1.
    bool checkInterrupted();
    [[noreturn]] void endInterrupted();
};
