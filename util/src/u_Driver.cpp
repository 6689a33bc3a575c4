// The Java launcher base: command-line parsing, the Java-home search, the java command line and its run.
#include "u_Driver.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "u_Array.h"
#include "u_CommonJava.h"
#include "u_Error.h"
#include "u_File.h"
#include "u_Host.h"
#include "u_Misc.h"
#include "u_Process.h"
#include "u_String.h"

Verbose u_Driver::_verbose;
bool u_Driver::_clinitDone = false;

namespace {

// A null first argument matches nothing, so unset fields can be passed there; the second must not
// be null.
bool same(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }
bool startsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The cast is unchecked, so the argument arrays, including those from getExtraJavaArgs, may hold
// only u_String objects.
const char* textAt(u_Array* array, int i) { return static_cast<u_String*>(array->at(i))->bytes(); }

}  // namespace

// Null means "no such part" and leaves no stray colon: "a.jar" and "b.jar" give "a.jar:b.jar",
// null and "b.jar" give "b.jar", and two nulls give null.
const char* u_Driver::joinClassPath(const char* first, const char* second)
{
    if (first == nullptr)
        return second;
    if (second == nullptr)
        return first;
    return u_String::printf("%s%c%s", first, ':', second);
}

void u_Driver::clinit()
{
    if (_clinitDone)
        return;
    _clinitDone = true;
    _verbose.init("u_Driver", false);
}

u_Driver::u_Driver(const char* originator, const char* target, int argc, char** argv, bool javaOptionsFirst)
    : _originator(u_String::unique(originator)), _target(u_String::unique(target)), _argc(argc), _argv(argv),
      _javaOptionsFirst(javaOptionsFirst)
{
    clinit();
    _verbose.out("<ctor>: target = %s\n", _u_strnull(_target));
    // Both arrays must exist before parseArguments, which adds to them.
    _javaArgs = new u_Array(10);
    _progArgs = new u_Array(10);
    parseArguments();
}

u_Driver::~u_Driver()
{
    delete _javaArgs;
    delete _progArgs;
}

// Sorts the command line into fields, Java options and program arguments. With _javaOptionsFirst
// set, "-Da=b Main -v" gives the Java option -Da=b and the program arguments Main and -v; without
// it all three go to the program. The -cp, -classpath, -J and -Z forms are picked out wherever
// they stand, even after Main.
void u_Driver::parseArguments()
{
    for (int i = 1; i < _argc; ++i) {
        const char* arg = _argv[i];
        if (arg == nullptr)
            break;
        if (same(arg, "-cp") || same(arg, "-classpath")) {
            if (i + 1 >= _argc || _argv[i + 1] == nullptr)
                usage(u_String::printf("%s: argument missing", arg));
            const char* value = u_String::unique(_argv[++i]);
            (same(arg, "-cp") ? _cp : _classpath) = value;
        } else if (startsWith(arg, "-J")) {
            // Dropping two characters turns "-J-Xmx512m" into "-Xmx512m". The heap sizes have
            // their own fields, so a later one replaces an earlier one and the defaults below
            // apply only when none was given.
            const char* option = u_String::unique(arg + 2);
            if (startsWith(arg, "-J-Xms"))
                _xms = option;
            else if (startsWith(arg, "-J-Xmx"))
                _xmx = option;
            else
                addJavaArg(option);
        } else if (startsWith(arg, "-Z")) {
            parseZOption(i);
        } else {
            // Recorded before the choice below, so the first non-flag argument itself already goes
            // to the program.
            if (arg[0] != '-' && _firstNonFlagArg == nullptr)
                _firstNonFlagArg = u_String::unique(arg);
            if (_javaOptionsFirst && _firstNonFlagArg == nullptr)
                addJavaArg(arg);
            else
                addProgArg(arg);
        }
    }
    addJavaArg(u_String::printf("-Dinstall.root=%s", _u_strnull(getDriverHome())));
    if (_xms == nullptr)
        _xms = u_String::unique("-Xms8m");
    if (_xmx == nullptr)
        _xmx = u_String::unique("-Xmx256m");
}

// Takes the index by reference because -Zjava_home also consumes the argument after it. A -Z
// option not known here is passed on to the program, whatever _javaOptionsFirst says.
void u_Driver::parseZOption(int& i)
{
    const char* arg = _argv[i];
    if (same(arg, "-Ztimings")) {
        _timings = true;
    } else if (same(arg, "-Zstatistics") || same(arg, "-Zstats")) {
        _statistics = true;
    } else if (same(arg, "-Zverbose")) {
        _verboseRequested = true;
    } else if (same(arg, "-Zversion")) {
        _version = true;
    } else if (same(arg, "-Zplain")) {
        _plain = true;
    } else if (same(arg, "-Zno_console")) {
        _noConsole = true;
    } else if (same(arg, "-Zjava_home")) {
        if (i + 1 >= _argc || _argv[i + 1] == nullptr)
            usage("-Zjava_home: argument missing");
        const char* home = _argv[++i];
        // Only the existence of the path is tested here; findJavaHome0 later returns it without
        // looking for bin/java or bin/javac.
        if (!_u_path_exists(home))
            usage(u_String::printf("%s: path doesn't exists", home));
        _explicitJavaHome = u_String::unique(home);
    } else {
        addProgArg(arg);
    }
}

// With a message this is an error exit with status 1; with null it prints the usage line and
// returns.
void u_Driver::usage(const char* message)
{
    if (message != nullptr)
        std::fprintf(stderr, "%s\n\n", message);
    std::fprintf(stderr, "Usage: %s [Options]\n", _u_strnull(_originator));
    if (message != nullptr) {
        std::fflush(stderr);
        _u_exit(1);
    }
}

const char* u_Driver::getUserCp()
{
    // The choice goes by kind, not by position: -cp wins over -classpath, and CLASSPATH counts
    // only when neither was given. _preUserCp is put in front of whichever was chosen.
    const char* rest = _cp;
    if (rest == nullptr)
        rest = _classpath;
    if (rest == nullptr)
        rest = u_String::unique(_u_getenv("CLASSPATH"));
    return joinClassPath(_preUserCp, rest);
}

const char* u_Driver::getToolCp() { return nullptr; }
u_Array* u_Driver::getExtraJavaArgs() { return nullptr; }
u_Array* u_Driver::getExtraProgArgs() { return nullptr; }

const char* u_Driver::getDriverHome()
{
    if (_driverHome == nullptr) {
        _driverHome = _u_findCurrentExecHome(_originator);
        if (_verbose.active()) {
            _verbose.out("_driverHome = %s, _originator = %s\n", _u_strnull(_driverHome), _u_strnull(_originator));
            _verbose.out("PATH = %s\n", _u_strnull(_u_getenv("PATH")));
        }
    }
    return _driverHome;
}

// Traces a candidate home and accepts it when it holds bin/<program>.
const char* u_Driver::candidateHome(const char* label, const char* home, const char* program)
{
    // A null home means its source had nothing to offer, and the search moves on without a trace.
    // The label serves as the format, so it needs exactly one %s.
    if (home == nullptr)
        return nullptr;
    _verbose.out(label, home);
    if (_u_path_exists(u_String::printf("%s%cbin%c%s", home, '/', '/', program)))
        return u_String::unique(home);
    return nullptr;
}

// The first line of <driver home>/bin/java.home without its line end, or null.
const char* u_Driver::javaHomeFile()
{
    // Reads the field directly, so getDriverHome must have run before.
    if (_driverHome == nullptr)
        return nullptr;
    FILE* file = std::fopen(u_String::printf("%s%cbin%cjava.home", _driverHome, '/', '/'), "r");
    if (file == nullptr)
        return nullptr;
    char line[511] = {};
    const char* home = std::fgets(line, sizeof line, file) ? line : nullptr;
    std::fclose(file);
    if (home == nullptr)
        return nullptr;
    // Without a line end, strcspn gives the full length and the write merely replaces the
    // terminator.
    line[std::strcspn(line, "\r\n")] = '\0';
    return u_String::unique(line);
}

// Tries the sources in a fixed order and returns the first home that holds the wanted program.
// Looking for javac when jdk is set rules out homes that can only run Java.
const char* u_Driver::findJavaHome0(bool jdk)
{
    if (_explicitJavaHome != nullptr) {
        _verbose.out("java_home 0 = %s\n", _explicitJavaHome);
        return _explicitJavaHome;
    }
    const char* program = jdk ? "javac" : "java";
    // Called for its effect: it fills _driverHome, which the next step and javaHomeFile read.
    getDriverHome();
    const char* home = nullptr;
    // The shipped runtime is tried only for plain Java: a driver home of /opt/x leads to
    // /opt/x/JRE/1.3/bin/java.
    if (!jdk && _driverHome != nullptr) {
        const char* shipped = u_String::printf("%s%cJRE%c%s", _driverHome, '/', '/', _u_shippedJDKVersion());
        home = candidateHome("java_home 1 = %s\n", shipped, "java");
    }
    if (!home)
        home = candidateHome("java_home 1.9 = %s\n", _u_getenv("VELMORIA_JDK_HOME"), program);
    if (!home)
        home = candidateHome("java_home 2 = %s\n", _u_search_path_home(program), program);
    if (!home)
        home = candidateHome("java_home 2.01 = %s\n", _u_getenv("JDK_HOME"), program);
    if (!home)
        home = candidateHome("java_home 2.02 = %s\n", _u_getenv("JDKHOME"), program);
    if (!home)
        home = candidateHome("java_home 2.1 = %s\n", _u_getenv("JAVA_HOME"), program);
    if (!home)
        home = candidateHome("java_home 2.2 = %s\n", _u_getenv("JAVAHOME"), program);
    if (!home)
        home = candidateHome("java_home 2.5 = %s\n", javaHomeFile(), program);
    // While _u_findJDK returns null this step adds no candidate, and the search ends with null.
    if (!home)
        home = candidateHome("java_home 3 = %s\n", _u_findJDK(), program);
    return home;
}

const char* u_Driver::findJavaHome()
{
    // Only a home that was found is kept; after a failure the next call searches again.
    // findJdkHome has its own cache, since the two searches can end in different homes.
    if (_javaHome == nullptr)
        _javaHome = findJavaHome0(false);
    return _javaHome;
}

const char* u_Driver::findJdkHome()
{
    if (_jdkHome == nullptr)
        _jdkHome = findJavaHome0(true);
    return _jdkHome;
}

const char* u_Driver::getFullTarget0()
{
    _verbose.out("getFullTarget0: _target = %s\n", _u_strnull(_target));
    if (!same(_target, "java")) {
        U_NYI(_u_strnull(_target));
        return nullptr;
    }
    // This changes the field for good, so it must come after the check above, which accepts only
    // "java".
    if (_noConsole)
        _target = u_String::unique("javaw");
    const char* bin = nullptr;
    if (const char* home = findJavaHome()) {
        _verbose.out("java_home = %s\n", home);
        bin = u_String::printf("%s%cbin", home, '/');
    } else if (!same(_originator, "zad_ivoru")) {
        bin = _u_search_path("java");
    }
    _verbose.out("getFullTarget0: _target = %s, java_home_bin = %s\n", _target, _u_strnull(bin));
    return bin ? u_String::printf("%s%c%s", bin, '/', _target) : nullptr;
}

const char* u_Driver::getFullTarget()
{
    if (_fullTarget == nullptr)
        _fullTarget = getFullTarget0();
    return _fullTarget;
}

const char* u_Driver::getToolsJarPath()
{
    const char* jdk = findJdkHome();
    if (jdk == nullptr)
        return nullptr;
    static const char* javaPath = u_String::printf("%s%cbin%c%s", jdk, '/', '/', _noConsole ? "javaw" : "java");
    // Both formats take the same three values, so one printf call serves either archive name.
    const char* archive = _u_isJdk11(javaPath) ? "%s%clib%cclasses.zip" : "%s%clib%ctools.jar";
    const char* candidate = u_String::printf(archive, jdk, '/', '/');
    if (_u_path_exists(candidate))
        return candidate;
    U_NYI(candidate);
    return nullptr;
}

// The order decides which copy of a class is found first: the JDK archive, then the tool's path,
// then the user's.
const char* u_Driver::getFullCp() { return joinClassPath(getToolsJarPath(), joinClassPath(getToolCp(), getUserCp())); }

char** u_Driver::getArgv()
{
    const char* classPath = getFullCp();
    u_Array* extra = getExtraJavaArgs();
    const char* program = getFullTarget();
    // The 8 covers the program, the compiler switch, -classpath and its value, two heap sizes, the
    // class argument and the closing null. An argument added below needs a larger number.
    int most = 8 + _javaArgs->size() + (extra ? extra->size() : 0) + _progArgs->size();
    // calloc's zeroed slots supply the closing null that freeArgv stops at.
    auto** argv = static_cast<char**>(std::calloc(static_cast<size_t>(most), sizeof(char*)));
    if (argv == nullptr)
        throw std::bad_alloc();
    int n = 0;
    if (program == nullptr) {
        U_FNYI(_u_strnull(_target));
        return argv;
    }
    // Each string is duplicated because freeArgv frees them one by one.
    argv[n++] = _u_strdup(program);
    if (_u_isJdk12(program) && same(_originator, "zad_ivoru"))
        argv[n++] = _u_strdup("-Djava.compiler=NONE");
    if (classPath != nullptr) {
        argv[n++] = _u_strdup("-classpath");
        argv[n++] = _u_strdup(classPath);
    }
    if (!_u_isJdk11(program)) {
        argv[n++] = _u_strdup(_xms);
        argv[n++] = _u_strdup(_xmx);
    }
    for (int i = 0; i < _javaArgs->size(); ++i)
        argv[n++] = _u_strdup(textAt(_javaArgs, i));
    for (int i = 0; extra && i < extra->size(); ++i)
        argv[n++] = _u_strdup(textAt(extra, i));
    // Java takes the first non-option as the class to run, so all its options must come before
    // this. Without a class argument, the first program argument lands in that place.
    if (_classArg != nullptr)
        argv[n++] = _u_strdup(_classArg);
    for (int i = 0; i < _progArgs->size(); ++i)
        argv[n++] = _u_strdup(textAt(_progArgs, i));
    return argv;
}

void u_Driver::freeArgv(char** argv)
{
    for (char** p = argv; p && *p; ++p)
        std::free(*p);
    std::free(argv);
}

int u_Driver::invoke()
{
    int64_t start = _timings ? _u_currentTimeMillis() : 0;
    char** argv = getArgv();
    if (argv[0] == nullptr) {  // no Java found: reported by getArgv
        // Even without a program the array was allocated and has to be released.
        freeArgv(argv);
        return 1;
    }
    if (_verbose.active())
        _verbose.out("%s\n", _u_showsArgv(argv));
    int status = _u_spawnvp(argv[0], argv, _noConsole);
    freeArgv(argv);
    if (_timings) {
        // The division drops the fraction: 1999 ms is reported as 1 second.
        int seconds = static_cast<int>((_u_currentTimeMillis() - start) / 1000);
        std::printf("\n%s: elapsed time: %d %s\n", _originator, seconds, seconds == 1 ? "second" : "seconds");
        std::fflush(stdout);
    }
    return status;
}

void u_Driver::addJavaArg(const char* text) { _javaArgs->add(u_String::lookup(text)); }
void u_Driver::addProgArg(const char* text) { _progArgs->add(u_String::lookup(text)); }
void u_Driver::setClassArg(const char* text) { _classArg = u_String::unique(text); }
void u_Driver::setPreUserCp(const char* text) { _preUserCp = u_String::unique(text); }

const char* u_Driver::sfindJdkHome()
{
    static char name[] = "java";
    static char* argv[] = {name, nullptr};
    // Kept for the process, as the launcher's cached homes are.
    static u_Driver* launcher = new u_Driver("java", "java", 1, argv, true);
    return launcher->findJdkHome();
}

const char* u_Driver__sfindJdkHome() { return u_Driver::sfindJdkHome(); }

bool _u_usingJDK12()
{
    // Judges by the text of the path without running Java: /usr/jdk1.2.2 and /usr/jdk12 count,
    // /usr/jdk1.3 does not.
    const char* home = _u_find_home("java");
    return home != nullptr && (std::strstr(home, "1.2") != nullptr || std::strstr(home, "12") != nullptr);
}

// Also names the directory below JRE in which findJavaHome0 looks for the shipped runtime.
const char* _u_shippedJDKVersion() { return "1.3"; }

const char* _u_findJDK() { return nullptr; }
