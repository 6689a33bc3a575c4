// u_Driver: the base of the tool's native launchers of Java programs. It parses the launcher's command
// line, finds a Java installation, builds the `java` command line (class path, heap options, system
// properties, main class, program arguments), runs it and returns its exit status.
#pragma once

#include "Verbose.h"

class u_Array;

class u_Driver {
public:
    // argv stays the caller's; every text the launcher keeps is interned.
    u_Driver(const char* originator, const char* target, int argc, char** argv, bool javaOptionsFirst);
    u_Driver(const u_Driver&) = delete;
    u_Driver& operator=(const u_Driver&) = delete;

    static void clinit();

    int invoke();
    // The complete command line: a new null-terminated block of copied texts, released with freeArgv.
    char** getArgv();
    static void freeArgv(char** argv);

    virtual const char* getUserCp();
    virtual const char* getToolCp();
    virtual u_Array* getExtraJavaArgs();
    virtual u_Array* getExtraProgArgs();
    // Prints the message (if any) and the usage line on standard error; with a message ends the process
    // with status 1.
    virtual void usage(const char* message);
    virtual const char* findJavaHome0(bool jdk);
    virtual const char* getFullTarget0();
    virtual ~u_Driver();

    const char* findJavaHome();
    const char* findJdkHome();
    const char* getFullTarget();
    const char* getDriverHome();
    const char* getToolsJarPath();
    const char* getFullCp();

    void addJavaArg(const char* text);
    void addProgArg(const char* text);
    void setClassArg(const char* text);
    void setPreUserCp(const char* text);
    const char* getFirstNonFlagArg() const { return _firstNonFlagArg; }

    static const char* sfindJdkHome();

    static Verbose _verbose;
    static bool _clinitDone;

protected:
    // Two class paths joined with ':' (interned); either may be null.
    static const char* joinClassPath(const char* first, const char* second);

    const char* _originator = nullptr;
    const char* _target = nullptr;
    const char* _fullTarget = nullptr;
    int _argc = 0;
    char** _argv = nullptr;
    u_Array* _javaArgs = nullptr;  // owned array of interned u_Strings
    u_Array* _progArgs = nullptr;  // owned array of interned u_Strings
    const char* _classArg = nullptr;
    const char* _firstNonFlagArg = nullptr;
    const char* _preUserCp = nullptr;
    bool _javaOptionsFirst = false;
    const char* _cp = nullptr;
    const char* _classpath = nullptr;
    const char* _xms = nullptr;
    const char* _xmx = nullptr;
    const char* _driverHome = nullptr;
    const char* _javaHome = nullptr;
    const char* _jdkHome = nullptr;
    const char* _explicitJavaHome = nullptr;
    bool _timings = false;
    bool _version = false;
    bool _statistics = false;
    bool _verboseRequested = false;
    bool _plain = false;
    bool _noConsole = false;

private:
    void parseArguments();
    void parseZOption(int& i);
    const char* candidateHome(const char* label, const char* home, const char* program);
    const char* javaHomeFile();
};

// The home of the "java" program on PATH names Java 1.2.
bool _u_usingJDK12();
// The version of the runtime shipped under the installation directory ("1.3").
const char* _u_shippedJDKVersion();
// A further search for a JDK on this platform: none, null.
const char* _u_findJDK();
// The JDK home found by a plain launcher (UNative.findJdkHome), or null.
const char* u_Driver__sfindJdkHome();
