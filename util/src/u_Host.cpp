// Process-wide modes and flags, feature options, environment, random numbers, time and version texts.
#include "u_Host.h"

#include <sys/time.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include "u_Decision.h"
#include "u_Error.h"
#include "u_HashTable.h"
#include "u_Heap.h"
#include "u_String.h"
#include "Verbose.h"

// Holds the process's mode flags, option table and global random generator, and answers questions
// from them and from the environment. Host__clinit picks the mode and has to run before a feature
// is asked for, because a feature reads the mode through _u_option and then keeps its answer.
// _u_option combines the option table, a KOVRA_OPT_ variable and a default chosen by the mode.
// Environment reads and writes go through _u_getenv and _u_setenv, which share one mutex. The
// u_Random generator serves both the global calls and separate instances.
int flag_release = 1;
int flag_GUI = 0;
int flag_WNYI = 0;

namespace {

// While this is true, Host__setFlagRelease changes nothing.
bool releaseLock = false;
// Relaxed access is enough for a lone flag. It orders no other data, so a thread that sees true
// may not rely on other writes made before it.
std::atomic<bool> calledFromVMFlag{false};
u_Random globalGenerator;
constinit Verbose hostChannel;

u_HashTable* flagOptions()
{
    // Allocated on first use and never deleted, so options can still be asked for while static
    // objects are destroyed at exit.
    static u_HashTable* table = new u_HashTable();
    return table;
}

// The four names that the environment can switch on beyond their defaults.
bool switchableOn(const char* name)
{
    for (const char* on : {"WRITE_TO_SOCKETS", "EXPTCS", "JSP", "DIAGNOSTICS"}) {
        if (std::strcmp(name, on) == 0)
            return true;
    }
    return false;
}

}  // namespace

void Host__clinit()
{
    // KOVRA_RELEASE is tested first and wins: with both variables at YES the mode is release and
    // locked.
    if (_u_envIs("KOVRA_RELEASE", "YES")) {
        flag_release = 1;
        releaseLock = true;
    } else if (_u_envIs("KOVRA_ITX", "YES")) {
        flag_release = 0;
        releaseLock = false;
    } else {
        flag_release = 1;
        releaseLock = false;
    }
    _u_recordVirtualMemoryBaseline();
}

void Host__clinit_argv()
{
    hostChannel.init("u_Host", true);
    // Fixed seeds make both generators repeat from run to run. The first draw after this moves
    // globalGenerator from 12345 to 40398.
    std::srand(123456789);
    globalGenerator.setSeed(12345);
}

bool _u_isRelease() { return flag_release != 0; }
bool flagRelease() { return flag_release != 0; }
bool _u_isDevelopment() { return flag_release == 0; }
int Host__getFlagRelease() { return flag_release; }

void Host__setFlagRelease(int value)
{
    // Zero is ignored even without the lock, so this call cannot switch to development. Another
    // value, such as 2, is stored as it is and counts as release.
    if (!releaseLock && value != 0)
        flag_release = value;
}

bool calledFromVM() { return calledFromVMFlag.load(std::memory_order_relaxed); }
void setCalledFromVM(bool value) { calledFromVMFlag.store(value, std::memory_order_relaxed); }
int flagGUI() { return flag_GUI; }
void setFlagGUI(int value) { flag_GUI = value; }
int flagWNYI() { return flag_WNYI; }
void Host__setFlagWNYI(int value) { flag_WNYI = value; }

bool _u_showFatalErrors()
{
    // Errors are hidden only in release mode under the VM, and there KOVRA_ERRORS=ON shows them
    // again.
    if (_u_isDevelopment() || !calledFromVM())
        return true;
    return _u_envIs("KOVRA_ERRORS", "ON");
}

bool _u_runningTS() { return _u_envIs("VL_RUNNING_TS", "YES"); }
bool _u_runningRtest() { return _u_envIs("VL_RUNNING_RTEST", "YES"); }
bool _u_ZENT() { return _u_envIs("KOVRA_ITX_ZENT", "YES"); }

void _u_setFlagOption(const char* name, bool on)
{
    u_HashTable* table = flagOptions();
    table->LOCK();
    table->put(static_cast<const void*>(name), u_String::lookup(on ? "ON" : "OFF"));
    table->UNLOCK();
}

bool _u_option(const char* name, bool developmentDefault, bool releaseDefault)
{
    u_HashTable* table = flagOptions();
    table->LOCK();
    auto* value = static_cast<u_String*>(table->get(name));
    table->UNLOCK();
    // An entry in the table wins over both the environment and the defaults.
    if (value) {
        if (std::strcmp(value->bytes(), "ON") == 0)
            return true;
        if (std::strcmp(value->bytes(), "OFF") == 0)
            return false;
        U_NYI(u_String::printf("%s = %s\n", name, value->bytes()));
    }
    const char* variable = u_String::printf("KOVRA_OPT_%s", name);
    // Tested before the default, so that OFF can disable a feature that is on by default, as
    // KOVRA_OPT_New=OFF does for New.
    if (_u_envIs(variable, "OFF"))
        return false;
    if (_u_isDevelopment() ? developmentDefault : releaseDefault)
        return true;
    // Reached only when the default is off. In release mode JSP with KOVRA_OPT_JSP=ON becomes true
    // here, while Application with ON stays false because it is not one of the four names.
    if (switchableOn(name))
        return _u_envIs(variable, "ON");
    return false;
}

// Each expansion has its own static cache, so one feature's decision does not affect another's.
// The lambda needs no captures because the name and defaults are pasted in as literals.
#define U_FEATURE(function, featureName, developmentDefault, releaseDefault)                                           \
    bool function()                                                                                                    \
    {                                                                                                                  \
        static constinit u_Decision cache;                                                                             \
        return cache.get([] { return _u_option(featureName, developmentDefault, releaseDefault); });                   \
    }

// The quoted text, not the function's name, forms the option key and the variable:
// _u_optionBBStubs looks up BBSTUBS. The first bool is the default in development, the second in
// release.
U_FEATURE(_u_optionNew, "New", true, true)
U_FEATURE(_u_optionApplication, "Application", true, false)
U_FEATURE(_u_optionART, "ART", true, true)
U_FEATURE(_u_optionUF, "UF", true, true)
U_FEATURE(_u_optionLCS, "LCS", true, true)
U_FEATURE(_u_optionINTEGRATE_JB, "INTEGRATE_JB", true, false)
U_FEATURE(_u_optionPLAYER, "PLAYER", false, false)
U_FEATURE(_u_optionFR_KEYB, "FR_KEYB", true, false)
U_FEATURE(_u_optionKEEP_GOING, "KEEP_GOING", false, false)
U_FEATURE(_u_optionPrePostConds, "PrePostConds", false, false)
U_FEATURE(_u_optionExpTCs, "ExpTCs", true, false)
U_FEATURE(_u_optionResMetInp, "ResMetInp", false, false)
U_FEATURE(_u_optionEJB_SKIP_CREATE, "EJB_SKIP_CREATE", false, false)
U_FEATURE(_u_optionBBStubs, "BBSTUBS", false, false)
U_FEATURE(_u_optionJUnit, "JUnit", true, true)
U_FEATURE(_u_optionMetrics, "Metrics", true, true)
U_FEATURE(_u_optionDeprecated, "Deprecated", false, false)
U_FEATURE(_u_optionStubClasses, "StubClasses", true, true)
U_FEATURE(_u_optionDBC, "DBC", true, true)
U_FEATURE(_u_optionPCL, "PCL", false, false)
U_FEATURE(_u_optionJSP, "JSP", true, false)
U_FEATURE(_u_optionRemoteAPI, "REMOTE_API", true, true)

bool _u_optionSOCKET()
{
    static constinit u_Decision cache;
    // BBSTUBS brings SOCKET with it, even when SOCKET itself is set to OFF. The environment alone
    // cannot switch SOCKET on, as both defaults are false and the name is not switchable.
    return cache.get([] { return _u_option("SOCKET", false, false) || _u_optionBBStubs(); });
}

// Shared with the diagnostics printer, which decides the same feature by the same rule.
bool _u_optionDIAGNOSTICS()
{
    static constinit u_Decision cache;
    // Either KOVRA_OPT_DIAGNOSTICS=ON or KOVRA_DIAGNOSTICS=ON is enough, and OFF in the first does
    // not cancel ON in the second.
    return cache.get([] { return _u_option("DIAGNOSTICS", false, false) || _u_envIs("KOVRA_DIAGNOSTICS", "ON"); });
}

namespace {

// One lock around every read and change of the environment made through this library: setenv and putenv
// may move the environment's array while getenv walks it. Never destroyed.
std::mutex& environmentMutex()
{
    static auto* mutex = new std::mutex();
    return *mutex;
}

}  // namespace

bool _u_envIs(const char* name, const char* value)
{
    // An unset variable matches no value, and the comparison is case-sensitive: "on" is not "ON".
    const char* actual = _u_getenv(name);
    return actual && std::strcmp(actual, value) == 0;
}

const char* _u_getenv(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // The value stays valid after the lock: entries put in are never released (see _u_setenv), and the C
    // library keeps the values setenv made.
    std::lock_guard<std::mutex> lock(environmentMutex());
    return std::getenv(name);
}

// Neither argument may be null, since both go straight into std::string. Setting a name again
// replaces its entry, but the earlier text stays allocated, so pointers already returned by
// _u_getenv remain readable.
void _u_setenv(const char* name, const char* value)
{
    // Built whole, whatever the lengths. putenv keeps the pointer: the interned text lives for the process.
    std::string entry = std::string(name) + "=" + value;
    const char* kept = u_String::unique(entry.c_str());
    int result = 0;
    {
        std::lock_guard<std::mutex> lock(environmentMutex());
        result = putenv(const_cast<char*>(kept));
    }
    // Reported outside the lock: the reporter reads the environment itself.
    if (result != 0)
        _u_perror("putenv");
}

const char* _u_getUsername()
{
    const char* user = _u_getenv("USER");
    return user ? user : "default";
}

// A linear congruential step modulo 65536. The largest product, 65535 * 15625 + 22221, is
// 1,024,006,596 and fits in 32 unsigned bits. With this multiplier and odd increment the state
// passes through all 65536 values before it repeats.
void u_Random::advance() { _state = static_cast<unsigned short>((_state * 15625u + 22221u) % 65536u); }

int u_Random::randomInteger()
{
    advance();
    return _state;
}

float u_Random::randomFloat()
{
    advance();
    // Dividing by 65535 rather than 65536 makes both 0.0 and 1.0 possible results.
    return static_cast<float>(_state) / 65535.0f;
}

int u_Random::randomInt(int n) { return static_cast<int>(randomFloat() * static_cast<float>(n)); }

float u_Random::between(float a, float b) { return a + randomFloat() * (b - a); }

int u_Random::between(int a, int b) { return a + static_cast<int>(static_cast<float>(b + 1 - a) * randomFloat()); }

void Host__setRandomSeed(unsigned short seed) { globalGenerator.setSeed(seed); }
float _u_rand_float() { return globalGenerator.randomFloat(); }
int _u_rand_int(int n) { return globalGenerator.randomInt(n); }

std::int64_t _u_currentTimeMillis()
{
    struct timeval now;
    gettimeofday(&now, nullptr);
    // The microseconds are dropped, so the result moves in steps of 1000. Widening before the
    // multiplication keeps the product in 64 bits.
    return static_cast<std::int64_t>(now.tv_sec) * 1000;
}

std::int64_t _u_currentTime()
{
    struct timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<std::int64_t>(now.tv_sec);
}

// Processor time used by the process, in seconds, not time of day; POSIX fixes the clock unit at
// one millionth of a second.
float _u_clock() { return static_cast<float>(std::clock()) / 1000000.0f; }

void _u_timespec_from_millis(struct timespec* t, long long ms)
{
    // 2345 ms becomes 2 s and 345,000,000 ns. ms must not be negative, because the remainder takes
    // its sign and tv_nsec has to lie between 0 and 999,999,999.
    t->tv_sec = static_cast<time_t>(ms / 1000);
    t->tv_nsec = static_cast<long>((ms % 1000) * 1000000);
}

const char* _u_getKovraToolName() { return "Kovra"; }

const char* _u_toolVersion(const char* tool)
{
    // Checked before the name, so under VL_RUNNING_RTEST=YES even an unknown or null tool gets
    // X.X.
    if (_u_runningRtest())
        return "X.X";
    if (tool && std::strcmp(tool, "Kovra") == 0)
        return "4.1";
    return "<unknown tool version>";
}

const char* _u_toolVersionMessage(const char* tool)
{
    return u_String::printf("%s: Version %s", tool ? tool : "(null)", _u_toolVersion(tool));
}

const char* _u_kovraVersion() { return _u_toolVersion(_u_getKovraToolName()); }

int _u_getDesktopWorkAreaWidth()
{
    U_NYI(nullptr);
    return 0;
}

int _u_getDesktopWorkAreaHeight()
{
    U_NYI(nullptr);
    return 0;
}

bool _u_isWindowMaximized(const char* name)
{
    U_NYI(name);
    return false;
}

bool _u_isWindowMinimized(const char* name)
{
    U_NYI(name);
    return false;
}

bool _u_openFileUsingExtension(const char* path) { return false; }
int _u_jni_uni() { return 0; }
void Host_tst() { }
