// Host modes and flags (release or development, GUI, called from the VM), the feature options with their
// defaults, environment operations, the library's pseudo-random numbers, time and tool-version texts.
// One copy per process, shared by every native library.
#pragma once

#include <cstdint>
#include <ctime>

extern int flag_release;
extern int flag_GUI;
extern int flag_WNYI;

void Host__clinit();
void Host__clinit_argv();

bool _u_isRelease();
bool flagRelease();
bool _u_isDevelopment();
int Host__getFlagRelease();
void Host__setFlagRelease(int value);
bool calledFromVM();
void setCalledFromVM(bool value);
int flagGUI();
void setFlagGUI(int value);
int flagWNYI();
void Host__setFlagWNYI(int value);

bool _u_showFatalErrors();
bool _u_runningTS();
bool _u_runningRtest();
// True when KOVRA_ITX_ZENT is exactly "YES".
bool _u_ZENT();

// Features: each operation decides once per process.
void _u_setFlagOption(const char* name, bool on);
bool _u_option(const char* name, bool developmentDefault, bool releaseDefault);
bool _u_optionNew();
bool _u_optionApplication();
bool _u_optionART();
bool _u_optionUF();
bool _u_optionSOCKET();
bool _u_optionLCS();
bool _u_optionINTEGRATE_JB();
bool _u_optionPLAYER();
bool _u_optionDIAGNOSTICS();
bool _u_optionFR_KEYB();
bool _u_optionKEEP_GOING();
bool _u_optionPrePostConds();
bool _u_optionExpTCs();
bool _u_optionResMetInp();
bool _u_optionEJB_SKIP_CREATE();
bool _u_optionBBStubs();
bool _u_optionJUnit();
bool _u_optionMetrics();
bool _u_optionDeprecated();
bool _u_optionStubClasses();
bool _u_optionDBC();
bool _u_optionPCL();
bool _u_optionJSP();
bool _u_optionRemoteAPI();

// True when the environment variable is set to exactly value.
bool _u_envIs(const char* name, const char* value);
const char* _u_getenv(const char* name);
void _u_setenv(const char* name, const char* value);
const char* _u_getUsername();

class u_Random {
public:
    u_Random() = default;
    explicit u_Random(unsigned short seed) : _state(seed) { }
    void setSeed(unsigned short seed) { _state = seed; }
    unsigned short state() const { return _state; }
    int randomInteger();
    float randomFloat();
    int randomInt(int n);
    float between(float a, float b);
    int between(int a, int b);

private:
    void advance();
    unsigned short _state = 44449;
};

void Host__setRandomSeed(unsigned short seed);
float _u_rand_float();
int _u_rand_int(int n);

std::int64_t _u_currentTimeMillis();
std::int64_t _u_currentTime();
float _u_clock();
void _u_timespec_from_millis(struct timespec* t, long long ms);

const char* _u_getKovraToolName();
const char* _u_toolVersion(const char* tool);
const char* _u_toolVersionMessage(const char* tool);
const char* _u_kovraVersion();

int _u_getDesktopWorkAreaWidth();
int _u_getDesktopWorkAreaHeight();
bool _u_isWindowMaximized(const char* name);
bool _u_isWindowMinimized(const char* name);
bool _u_openFileUsingExtension(const char* path);
int _u_jni_uni();
void Host_tst();
