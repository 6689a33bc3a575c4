// The GUI launcher: the user and tool class paths of the interface and its entry invoke_kovragui.
#include "KovraguiDriver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "LibUtil.h"
#include "u_Error.h"
#include "u_Host.h"
#include "u_Misc.h"
#include "u_String.h"

namespace {

// The archives of the outside Java libraries the interface draws with.
constexpr const char* chartLibrary = "jchart.jar";
constexpr const char* secondLibrary = "jhelp.jar";

}  // namespace

KovraguiDriver::KovraguiDriver(int argc, char** argv) : u_Driver("kovragui", "java", argc, argv, false)
{
    if (_noConsole)
        addProgArg("-no_console");
    // The interface also reads the user's class path options itself.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-cp") == 0 || std::strcmp(argv[i], "-classpath") == 0) {
            addProgArg(argv[i]);
            addProgArg(argv[i + 1]);
        }
    }
}

const char* KovraguiDriver::getUserCp()
{
    const char* rest = _classpath ? _classpath : u_String::unique(_u_getenv("CLASSPATH"));
    return joinClassPath(joinClassPath(_preUserCp, _cp), rest);
}

const char* KovraguiDriver::getToolCp()
{
    if (_toolCp == nullptr)
        _toolCp = getToolCp0();
    return _toolCp;
}

const char* KovraguiDriver::getToolCp0()
{
    const char* home = _u_strnull(getDriverHome());
    const char* gui = u_String::printf("%s%cclasses%cgui.zip", home, '/', '/');
    const char* kovra = u_String::printf("%s%cclasses%ckovra.zip", home, '/', '/');
    const char* chart = u_String::printf("%s%cclasses%c%s", home, '/', '/', chartLibrary);
    const char* second = u_String::printf("%s%cclasses%c%s", home, '/', '/', secondLibrary);
    return u_String::printf("%s%c%s%c%s%c%s", gui, ':', kovra, ':', chart, ':', second);
}

// No C++ exception leaves into the outside launcher: a failure is reported and ends with status 1.
void invoke_kovragui(int argc, char** argv, int, char* mainClass)
{
    int status = 1;
    try {
        LibUtil::initialize();
        KovraguiDriver launcher(argc, argv);
        launcher.setClassArg(mainClass);
        status = launcher.invoke();
    } catch (const u_Error& error) {
        u_Error::error(error.getMessage());
    } catch (const std::exception& error) {
        u_Error::error(error.what());
    }
    std::fflush(stdout);
    std::exit(status);
}
