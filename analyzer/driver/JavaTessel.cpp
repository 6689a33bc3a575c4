// The driver's life outside the analysis: construction, option reading, banner and usage, the
// pass-through compile and the trapping of fatal signals.
#include "JavaTessel.h"

#include "RunSwitches.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>

#include "Binmem.h"
#include "Files.h"
#include "JavaTesselOptionReader.h"
#include "QuellClient.h"
#include "RuleTable.h"
#include "Signals.h"
#include "StringUtil.h"
#include "VelmoriaHome.h"

bool faultTolerant()
{
    const char* value = std::getenv("VLCD147");
    return value == nullptr || std::strcmp(value, "YES") != 0;
}

// Runs in a signal handler: only write(2) and _exit, with the line built in a local buffer. It runs on the
// alternate signal stack of the work's thread, whose own stack is large; the address sanitizer's clean-up
// before a call that does not return would then write a warning about that stack after the line, so the
// handler, which touches no memory but its own buffer, is left out of that instrumentation.
__attribute__((no_sanitize("address"))) void die(int signal)
{
    static const char kPrefix[] = "brightmossjava: fatal signal ";
    char line[sizeof kPrefix + 12];
    size_t length = sizeof kPrefix - 1;
    std::memcpy(line, kPrefix, length);
    char digits[12];
    size_t count = 0;
    unsigned value = signal < 0 ? 0u : static_cast<unsigned>(signal);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < sizeof digits);
    while (count > 0)
        line[length++] = digits[--count];
    line[length++] = '\n';
    ssize_t ignored = write(STDERR_FILENO, line, length);
    (void)ignored;
    _exit(1);
}

JavaTessel::JavaTessel(int& argc, char** argv) : argc_(argc), argv_(argv)
{
    const char* home = find_velmoria_home();
    if (home == nullptr) {
        std::fprintf(stderr, "Please set VELMORIA environmental variable to point to the installation directory\n");
        std::exit(1);
    }
    state_.rulesDirectory = std::string(home) + "/jrules/";
    ruleEnforcer_ = createUserRuleChecker();
    binmem_init();
    // The analyser's own option names are known to the options reader before any file is read.
    JavaTesselOptionReader::registerOptionKeys();
}

JavaTessel::~JavaTessel()
{
    violationSink_.reset();
    parserSink_.reset();
    metricsSink_.reset();
}

void JavaTessel::readOptions()
{
    std::vector<std::string> ruleItems;
    for (const RuleRow& row : ruleTable())
        ruleItems.push_back(row.item);
    read_analyzer_options(state_, argc_, argv_, _quell_set_port, ruleItems, &commandLine_);
    if (argc_ <= 1)
        print_detail(argv_[0]);
    if (std::strcmp(argv_[1], "--") == 0)
        usage(argv_[0]);
}

void JavaTessel::print_detail(const char* program)
{
    std::fprintf(stderr, "Brightmoss for Java %s (%s) \n", tkvversion, state_.patchlevel.c_str());
    std::fprintf(stderr, "Copyright (c) 1997-2026 Velmoria Software. All rights reserved.\n");
    std::fprintf(stderr, "Technical support is available at:\n");
    std::fprintf(stderr, "     %-11s%s\n", "E-mail:", "support@velmoria.com");
    std::fprintf(stderr, "     %-11s%s\n", "Web:", "http://www.velmoria.com/support");
    std::fprintf(stderr, "     %-11s%s\n", "Telephone:", "+1 626 555 0142");
    std::fprintf(stderr, "     %-11s%s\n", "Fax:", "+1 626 555 0143");
    std::fprintf(stderr, "For more info, type \"%s --\"\n", Files::basename(program));
    std::exit(0);
}

void JavaTessel::usage(const char* program)
{
    std::fprintf(stderr, "Usage: %s [options] ...\n", Files::basename(program));
    std::fprintf(stderr, "    -classpath string    Paths to search in addition to CLASSPATH\n");
    std::fprintf(stderr, "    -Zoi option          Use given option for customization\n");
    std::fprintf(stderr, "    -Zop file            Use given file for customization\n");
    std::fprintf(stderr, "    -Zvm                 Verbose mode\n");
    std::exit(0);
}

std::string JavaTessel::fileArgumentLine() const
{
    std::string line;
    for (const std::string& file : commandLine_.fileArguments()) {
        if (!line.empty())
            line += ' ';
        line += file;
    }
    return line;
}

std::string JavaTessel::compilerArgumentLine() const
{
    std::string line;
    for (const std::string& argument : commandLine_.compilerArguments())
        line += ' ' + argument;
    return line;
}

// The shown line and the argument vector hold the same parts in the same order: the compiler, the options
// from the command line, the option compilerflags, the files.
std::string JavaTessel::compilerCommandLine() const
{
    return state_.compiler + compilerArgumentLine() + " " + state_.compilerflags + " " + fileArgumentLine();
}

std::vector<std::string> JavaTessel::compilerCommand() const
{
    std::vector<std::string> command = qvstrtok(state_.compiler, " \t");
    const std::vector<std::string>& options = commandLine_.compilerArguments();
    command.insert(command.end(), options.begin(), options.end());
    for (const std::string& flag : qvstrtok(state_.compilerflags, " \t"))
        command.push_back(flag);
    const std::vector<std::string>& files = commandLine_.fileArguments();
    command.insert(command.end(), files.begin(), files.end());
    return command;
}

namespace {

// Runs the command with its argument vector and waits for it; its status does not matter.
void runCommand(const std::vector<std::string>& command)
{
    if (command.empty())
        return;
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0)
        return;
    if (child == 0) {
        prepareChildForExec();
        execvp(arguments[0], arguments.data());
        std::fprintf(stderr, "%s: %s\n", arguments[0], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
}

}  // namespace

void JavaTessel::javac()
{
    if (!state_.analyzeonly) {
        if (runVerbosity_ > 0) {
            std::fprintf(stderr, "sending to Compiler:\n%s\n", compilerCommandLine().c_str());
        }
        runCommand(compilerCommand());
    }
    Files::sleep(1);
}

void JavaTessel::trapSignal(bool on)
{
    static const int kFatalSignals[] = {SIGINT, SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,
                                        SIGFPE, SIGBUS,  SIGSEGV, SIGIOT,  SIGTERM};
    for (int signal : kFatalSignals)
        _VISTREL_signal(signal, on ? die : nullptr);
}
