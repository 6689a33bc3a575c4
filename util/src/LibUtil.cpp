// Start-up order of the library's modules. The order is part of the contract: a mutex made before
// u_Thread::clinit has chosen the thread backend gets none, so the string table gets its mutex only in
// clinit_argv.
#include "LibUtil.h"

#include "KVP.h"
#include "ModuleHooks.h"
#include "SharedObject.h"
#include "Verbose.h"
#include "u_Error.h"
#include "u_File.h"
#include "u_Heap.h"
#include "u_Host.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_Output.h"
#include "u_String.h"
#include "u_Thread.h"

namespace {

bool initialized = false;
bool started = false;
bool startedArgv = false;
bool ended = false;

// Starts the library when the loader builds the library's static objects.
struct StartAtLoad {
    StartAtLoad() { LibUtil::initialize(); }
};

}  // namespace

void LibUtil::initialize()
{
    if (initialized)
        return;
    initialized = true;
    clinit();
    clinit_argv();
}

void LibUtil::clinit()
{
    if (started)
        return;
    started = true;
    Host__clinit();
    u_Heap::clinit();
    u_String::clinit();
    u_Error::clinit();
    u_Thread::clinit();
    u_File::clinit();
    u_ObjectOutput::clinit();
    u_ObjectInput::clinit();
    u_Connection__clinit();
    Verbose::clinit();
    SharedObject::clinit();
    KVP::clinit();
}

void LibUtil::clinit_argv()
{
    if (startedArgv)
        return;
    startedArgv = true;
    u_Usage::clinit_argv();
    Host__clinit_argv();
    u_String::clinit_mutex();
}

void LibUtil::clend()
{
    if (ended)
        return;
    ended = true;
    u_File::clend();
    u_Usage::clend();
    u_Heap::clend();
}

// Constructed last among this file's statics; the channel objects it initialises are
// constant-initialised, so their construction order does not matter.
static StartAtLoad startAtLoad;
