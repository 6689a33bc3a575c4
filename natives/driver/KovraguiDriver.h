// KovraguiDriver: the launcher of the tool's graphical interface, a Java launcher with the tool's own
// class paths; invoke_kovragui is the entry that the outside launcher program calls.
#pragma once

#include "u_Driver.h"

class KovraguiDriver : public u_Driver {
public:
    KovraguiDriver(int argc, char** argv);
    const char* getUserCp() override;
    const char* getToolCp() override;
    const char* getToolCp0();

private:
    const char* _toolCp = nullptr;
};

// Starts the interface with mainClass as its main class and ends the process with its status. The third
// argument is unused.
extern "C" [[noreturn]] void invoke_kovragui(int argc, char** argv, int, char* mainClass);
