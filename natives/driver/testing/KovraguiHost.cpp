// Test-only stand-in for the outside launcher program of the graphical interface: hands its command line
// to invoke_kovragui with the main class named by KOVRAGUI_MAIN.
#include <cstdlib>

#include "KovraguiDriver.h"

int main(int argc, char** argv)
{
    const char* mainClass = std::getenv("KOVRAGUI_MAIN");
    invoke_kovragui(argc, argv, 0, const_cast<char*>(mainClass ? mainClass : "kgtest.Main"));
}
