// The batch test driver: the run and report commands of kovra0, the iteration loop over the class's
// results record, the summary and the report run, and the driver's handling of SIGINT and SIGTERM.
#include "Driver.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "JB.h"
#include "LibTUtil.h"
#include "u_Array.h"
#include "u_Error.h"
#include "u_File.h"
#include "u_Misc.h"
#include "u_Output.h"
#include "u_Process.h"
#include "u_String.h"

Driver* Driver::_theDriver = nullptr;
const char* Driver::_explicitInstallDir = nullptr;

// Interruption. The driver runs inside a JVM, which owns the fatal signals (it takes SIGSEGV for null
// checks and safepoints), so only SIGINT and SIGTERM are handled here, and the handler does nothing but
// what is safe in a signal handler: while the driver's loop or its report run is under way it records the
// signal and ends the running child (the loop then ends the process with status 1); otherwise it hands
// the signal to the handler that was there before (the JVM's shutdown), or to the default action.
namespace {

std::atomic<int> pendingSignal{0};
std::atomic<int> runningChild{0};
std::atomic<bool> driving{false};
struct sigaction previousInt, previousTerm;

void onInterrupt(int signal, siginfo_t* info, void* context)
{
    if (driving.load()) {
        pendingSignal.store(signal);
        int child = runningChild.load();
        if (child > 0)
            kill(child, SIGTERM);
        return;
    }
    const struct sigaction& previous = signal == SIGINT ? previousInt : previousTerm;
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction != nullptr)
            previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler == SIG_DFL) {
        struct sigaction fallback { };
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
        raise(signal);
    } else if (previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    }
}

// Marks the driver as running a loop or a report for the scope.
struct Driving {
    Driving() { driving.store(true); }
    ~Driving() { driving.store(false); }
};

char** commandOf(u_Array* flags, int* argc)
{
    *argc = flags->size();
    auto** argv = static_cast<char**>(std::calloc(static_cast<size_t>(*argc) + 1, sizeof(char*)));
    if (argv == nullptr)
        throw std::bad_alloc();
    for (int i = 0; i < *argc; ++i)
        argv[i] = const_cast<char*>(static_cast<u_String*>(flags->at(i))->bytes());
    return argv;
}

}  // namespace

// The process ends under the JVM's running threads: exit() would run the static destructors of the JVM
// while its threads still use those objects, so the output is flushed and the process ends at once.
void Driver::endProcess(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

void Driver::installInterruptHandlers()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    struct sigaction action { };
    action.sa_sigaction = onInterrupt;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

void Driver::setExplicitInstallDir(const char* dir) { _explicitInstallDir = u_String::unique(dir); }

Driver::Driver()
{
    if (_theDriver != nullptr)
        u_Error::mess("NYI", nullptr, "Driver.cpp", 113, 0, 0, 0);
    _theDriver = this;
    LibTUtil::clinit();
    channel.init("Driver", false);
    vmFlags = new u_Array(10);
    reportFlags = new u_Array(10);
    if (_explicitInstallDir != nullptr) {
        addFlagAll(u_String::printf("%s%cbin%c%s", _explicitInstallDir, '/', '/', "kovra0"));
        // One argument each: kovra0 gets the folder itself, never a shell-quoted form of it.
        addFlagAll("-install_dir");
        addFlagAll(_explicitInstallDir);
    } else {
        addFlagAll("kovra0");
    }
    if (JB::showCoverage())
        addFlagAll("-coverage");
    installInterruptHandlers();
    args = new u_StringBuffer("");
    systemProperty = new u_StringBuffer("");
    include = new u_StringBuffer("");
    exclude = new u_StringBuffer("");
}

Driver::~Driver()
{
    if (_theDriver == this)
        _theDriver = nullptr;
}

void Driver::addFlag(const char* flag)
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    vmFlags->add(u_String::lookup(flag));
}

void Driver::setClassName(const char* name)
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    className = name;
}

void Driver::setNumberOfIterations(int n)
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    numberOfIterations = n;
}

void Driver::addFlagAll(const char* flag)
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    addFlag(flag);
    reportFlags->add(u_String::lookup(flag));
}

void Driver::foundClassName(const char* className)
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    reportFlags->add(u_String::lookup("-report"));
    reportFlags->add(u_String::lookup("-report_file"));
    reportFlags->add(u_String::lookup(JB::sreportPath(className, true)));
}

void Driver::addArgs(const char* text)
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    args->append(text);
    args->append(" ");
}
void Driver::addSystemProperty(const char* text)
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    systemProperty->append(text);
    systemProperty->append(" ");
}
void Driver::addInclude(const char* text)
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    include->append(text);
    include->append(" ");
}
void Driver::addExclude(const char* text)
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    exclude->append(text);
    exclude->append(" ");
}
const char* Driver::getArgs()
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    return args->bytes();
}
const char* Driver::getSystemProperty()
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    return systemProperty->bytes();
}
const char* Driver::getInclude()
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    return include->bytes();
}
const char* Driver::getExclude()
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    return exclude->bytes();
}

void Driver::prepare()
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    _u_createDirectory(JB::resultsDirForClass(className, nullptr, nullptr));
    // Java cannot reach foundClassName: without it the report run would not know it is one and would run
    // a test iteration instead of writing the report.
    if (!reportFlags->contains(u_String::lookup("-report")))
        foundClassName(className);
    std::free(vmArgv);
    std::free(reportArgv);
    vmArgv = commandOf(vmFlags, &vmArgc);
    reportArgv = commandOf(reportFlags, &reportArgc);
}

bool Driver::checkInterrupted()
{
    // Taken once: the report run after an interruption is ended only by a further signal.
    if (pendingSignal.exchange(0) != 0)
        interrupted = true;
    return interrupted;
}

void Driver::endInterrupted()
{
    _u_sepLine(stdout);
    exit(1);
}

void Driver::startTesting()
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    if (!U_ASSERT(vmArgv != nullptr))
        return;  // prepare() builds the command
    Driving scope;
    JB::cleanJBFiles(className, nullptr, nullptr);
    for (iteration = 1; numberOfIterations == -1 || iteration <= numberOfIterations; ++iteration) {
        if (checkInterrupted())
            endInterrupted();
        _u_sepLine(stdout);
        _u_printf("Iteration %d:\n", iteration);
        vm_execute(vmArgv[0], vmArgc, vmArgv);
        if (checkInterrupted())
            endInterrupted();

        JB* record = JB::read(className, nullptr, nullptr);
        if (record == nullptr && JB::lastReadError() != nullptr &&
            _u_path_exists(JB::skv0Path(className, nullptr, nullptr))) {
            // A record that is there but cannot be read is reported as such, not as a run that left none.
            _u_error("Cannot read results for %s: %s", className, JB::lastReadError());
        }
        if (record == nullptr) {
            internalError = stopped = true;
            channel.out("foundInternalError\n");
            break;
        }
        if (record->readFailed) {
            const char* reason = record->readErrorMessage;
            delete record;
            _u_error("Cannot read results for %s: %s", className, _u_strnull(reason));
        }
        if (iteration == 1)
            updateJB(className, record);
        if (record->getIterationsPerformed() != iteration) {
            channel.out("inconsistent iter num\n");
            delete record;
            break;
        }
        int status = record->getExitStatus();
        channel.out("jb->getExitStatus () = %d\n", status);
        if (status == 1) {
            JB::cleanJBFiles(className, nullptr, nullptr);
            stopped = true;
        } else if (status != 0 && status != 2 && status != 4) {
            stopped = true;
        }
        bool testingDone = record->_testingDone;
        delete record;
        if (testingDone) {
            channel.out("_testingDone == true, terminating\n");
            break;
        }
        if (stopped || internalError) {
            channel.out("found error, terminating\n");
            break;
        }
    }
    _u_sepLine(stdout);
}

void Driver::stopTesting() { u_Error::mess("NYI", nullptr, "Driver.cpp", 378, 0, 0, 0); }

void Driver::traceCommand(char** argv)
{
    if (!channel.active())
        return;
    channel.out("vm_execute():");
    for (char** p = argv; *p; ++p)
        channel.print(" [%s]", *p);
    channel.print("\n");
}

// Starts the command and waits for that child by its pid; an interruption meanwhile ends the child.
int Driver::vm_execute(const char* program, int argc, char** argv)
{
    traceCommand(argv);
    std::fflush(stdout);
    std::fflush(stderr);
    if (!U_ASSERT(argc > 0 && program != nullptr && std::strcmp(program, argv[0]) == 0))
        return 1;
    int pid = _u_spawn0(argv);
    runningChild.store(pid);
    if (pendingSignal.load() != 0)
        kill(pid, SIGTERM);
    int status = _u_wait0(pid);
    runningChild.store(0);
    if (status == -1)
        return 1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return WTERMSIG(status);
    return 1;
}

void Driver::updateJB(const char* className, JB* record)
{
    record->mainArgsGiven = mainArgsGiven;
    record->mainArgs = u_String::unique(args->bytes());
    record->appletWidth = appletWidth;
    record->appletHeight = appletHeight;
    char* cwd = _u_getcwd();
    record->workingDirectory = u_String::unique(cwd);
    delete[] cwd;
    record->classpath = classpath;
    record->systemProperties = u_String::unique(systemProperty->bytes());
    record->include = u_String::unique(include->bytes());
    record->exclude = u_String::unique(exclude->bytes());
    record->write(className, nullptr, nullptr);
}

void Driver::writeSummary(FILE* out)
{
    std::fprintf(out, "Kovra summary:\n");
    if (out != stdout)
        std::fprintf(out, "---------------\n");
    std::fprintf(out, "\n");
    JB* record = JB::read(className, nullptr, nullptr);
    if (record != nullptr && record->readFailed) {
        delete record;
        record = nullptr;
    }
    int performed = record ? record->getIterationsPerformed() : 0;
    int count = 0;
    for (int i = 1; i <= performed; ++i)
        if (record->getExceptionFound(i) != nullptr)
            ++count;
    if (count == 0) {
        std::fprintf(out, "No exceptions found.\n");
    } else {
        std::fprintf(out, count == 1 ? "Found %d exception at iteration:\n" : "Found %d exceptions at iterations:\n",
                     count);
        for (int i = 1; i <= performed; ++i) {
            JBIteration* it = record->getIteration(i);
            if (it != nullptr && it->getExceptionFound() != nullptr)
                std::fprintf(out, "    Iteration %d.\n", i);
        }
    }
    delete record;
}

void Driver::writeReport()
{
    _u_printf("\nWriting report file to \"%s\": ", UI::displayPath(JB::sreportPath(className, true)));
    if (reportArgv != nullptr)
        vm_execute(reportArgv[0], reportArgc, reportArgv);
    _u_printf("done.\n");
    _u_sepLine(stdout);
}

void Driver::exit(int status)
{
    std::lock_guard<std::recursive_mutex> lock(settingsMutex);
    Driving scope;
    if (!stopped) {
        writeSummary(stdout);
        writeReport();
    }
    if (checkInterrupted())
        status = 1;
    if (stopped && status == 0)
        status = 1;
    endProcess(status);
}
