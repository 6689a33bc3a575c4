// kovra0: a test-only stand-in for the toolset's test VM program, which the batch test driver starts once
// per iteration and once more to write the report. It links libqlatutil, appends its argument vector to a
// log, and follows a scenario file: each run creates or reads the class's results record, adds an
// iteration, sets what the scenario says for that iteration and writes the record back; a report run
// (flag "-report") writes the text report of the stored record. Beside the record it leaves an empty
// coverage file "cov", so the record and coverage pair stays consistent.
//
// Environment:
//   KOVRA0_SCENARIO  the scenario file (without one every iteration ends with exit status 0)
//   KOVRA0_LOG       a file that receives one line per run: the arguments, argv[0] first, joined by
//                    single blanks
//
// Flags understood (others are logged and ignored): "-report" (report run), "-report_file <path>" (the
// report's path; parent folders are created), "-install_dir <dir>" (surrounding double quotes removed),
// "-coverage" (coverage is reported). The tested class is the scenario's "class" line, else the last
// argument that does not begin with "-" and is not the value of one of the flags above.
//
// Scenario file: one statement per line; blank lines and lines beginning with "#" are ignored; words are
// separated by blanks.
//   class <name>                  the tested class
//   mode class|application|applet|package
//                                 the testing mode stored in a new record (default: class)
//   work <dir>                    the global work directory (default: the user directory)
//   folder <name>                 the current results folder (default: "Default")
//   iteration <n> <item>...       what run number n does (n counts from 1, the record's iteration count
//                                 after the run adds its iteration); items, in any order, the exception
//                                 last:
//       exit <s>                  the iteration's exit status (JB::ExitStatus, 0 to 4; default 0)
//       done                      sets the record's _testingDone
//       nowrite                   leaves the record file as it was
//       status <c>                the process's own exit status (default 0)
//       exception <class> [<message>]
//                                 the iteration's exception; the message is the rest of the line
// A run whose iteration has no line ends with exit status 0 and writes the record.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "JB.h"
#include "JBException.h"
#include "LibTUtil.h"
#include "u_Error.h"
#include "u_File.h"

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

struct IterationPlan {
    int exitStatus = 0;
    bool done = false;
    bool write = true;
    int processStatus = 0;
    std::string exceptionClass;
    std::string exceptionMessage;
    bool hasMessage = false;
};

struct Scenario {
    std::string className;
    std::string mode = "class";
    std::string work;
    std::string folder;
    std::map<int, IterationPlan> iterations;
};

bool readScenario(const char* path, Scenario& scenario)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "kovra0: cannot read the scenario file %s\n", path);
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword) || keyword[0] == '#')
            continue;
        if (keyword == "class") {
            words >> scenario.className;
        } else if (keyword == "mode") {
            words >> scenario.mode;
        } else if (keyword == "work") {
            words >> scenario.work;
        } else if (keyword == "folder") {
            words >> scenario.folder;
        } else if (keyword == "iteration") {
            int n = 0;
            words >> n;
            IterationPlan& plan = scenario.iterations[n];
            std::string item;
            while (words >> item) {
                if (item == "exit") {
                    words >> plan.exitStatus;
                } else if (item == "done") {
                    plan.done = true;
                } else if (item == "nowrite") {
                    plan.write = false;
                } else if (item == "status") {
                    words >> plan.processStatus;
                } else if (item == "exception") {
                    words >> plan.exceptionClass;
                    std::string rest;
                    std::getline(words >> std::ws, rest);
                    plan.hasMessage = !rest.empty();
                    plan.exceptionMessage = rest;
                    break;
                } else {
                    std::fprintf(stderr, "kovra0: unknown scenario item \"%s\"\n", item.c_str());
                    return false;
                }
            }
        } else {
            std::fprintf(stderr, "kovra0: unknown scenario statement \"%s\"\n", keyword.c_str());
            return false;
        }
    }
    return true;
}

void logArguments(int argc, char** argv)
{
    const char* path = std::getenv("KOVRA0_LOG");
    if (path == nullptr)
        return;
    if (FILE* log = std::fopen(path, "a")) {
        for (int i = 0; i < argc; ++i)
            std::fprintf(log, "%s%s", i ? " " : "", argv[i]);
        std::fprintf(log, "\n");
        std::fclose(log);
    }
}

void setMode(JB* record, const std::string& mode)
{
    record->classMode = mode == "class";
    record->_isApplication = mode == "application";
    record->_isApplet = mode == "applet";
    record->packageMode = mode == "package";
}

int testRun(const Scenario& scenario, const char* className)
{
    if (!JB::checkConsistentFileState(className))
        std::fprintf(stderr, "kovra0: removed a half-written result\n");
    JB* record = JB::readOrCreate(className);
    if (record->getIterationsPerformed() == 0)
        setMode(record, scenario.mode);
    record->addIteration();
    auto found = scenario.iterations.find(record->getIterationsPerformed());
    const IterationPlan plan = found != scenario.iterations.end() ? found->second : IterationPlan();
    record->setExitStatus(static_cast<JB::ExitStatus>(plan.exitStatus));
    if (plan.done)
        record->_testingDone = true;
    if (!plan.exceptionClass.empty())
        record->setExceptionFound(new JBException(plan.exceptionClass.c_str(),
                                                  plan.hasMessage ? plan.exceptionMessage.c_str() : nullptr, nullptr));
    if (plan.write) {
        record->write(className, nullptr, nullptr);
        // The real program writes the class's coverage beside the record; an empty file keeps the pair whole.
        if (FILE* coverage = std::fopen(JB::scovPath(className), "a"))
            std::fclose(coverage);
    }
    delete record;
    return plan.processStatus;
}

int reportRun(const char* className, const char* reportFile)
{
    JB* record = JB::read(className, nullptr, nullptr);
    if (record == nullptr) {
        std::fprintf(stderr, "kovra0: no results for %s%s%s\n", className, JB::lastReadError() ? ": " : "",
                     JB::lastReadError() ? JB::lastReadError() : "");
        return 1;
    }
    const char* path = reportFile ? reportFile : JB::sreportPath(className, false);
    std::string parent(path);
    if (size_t slash = parent.rfind('/'); slash != std::string::npos && slash > 0) {
        parent.resize(slash);
        _u_createDirectory(parent.c_str());
    }
    record->writeReport(path);
    delete record;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    logArguments(argc, argv);
    Scenario scenario;
    if (const char* path = std::getenv("KOVRA0_SCENARIO"); path && !readScenario(path, scenario))
        return 2;
    bool report = false;
    const char* reportFile = nullptr;
    std::string lastPlain;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-report") {
            report = true;
        } else if (arg == "-coverage") {
            flag_coverage = 1;
        } else if ((arg == "-report_file" || arg == "-install_dir") && i + 1 < argc) {
            std::string value = argv[++i];
            if (arg == "-report_file") {
                reportFile = argv[i];
            } else {
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
                JB::setInstallationDir(value.c_str());
            }
        } else if (!arg.empty() && arg[0] != '-') {
            lastPlain = arg;
        }
    }
    try {
        LibTUtil::clinit();
        if (!scenario.work.empty())
            JB::setGlobalWorkDir(scenario.work.c_str());
        if (!scenario.folder.empty())
            JB::setFlagResults(scenario.folder.c_str());
        const std::string className = !scenario.className.empty() ? scenario.className : lastPlain;
        if (className.empty()) {
            std::fprintf(stderr, "kovra0: no class to test\n");
            return 2;
        }
        return report ? reportRun(className.c_str(), reportFile) : testRun(scenario, className.c_str());
    } catch (const u_Error& error) {
        std::fprintf(stderr, "kovra0: %s\n", error.getMessage());
        return 1;
    }
}
