// The duplicate and limit filter, the results record for the test tool and the KOVRA_VERBOSE switch.
#include "JavaMessageStrategy.h"

#include "PathWrite.h"
#include "RunInputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Process-wide: every strategy of the process writes to the one results file.
struct ResultsState {
    bool pathRead = false;
    bool pathSet = false;
    std::string path;
    bool openTried = false;
    int descriptor = -1;
    bool shared = false;            // the results file is the file of standard output or standard error
    bool regular = false;           // a regular file of this run's own, under its lock: cut back after a failed write
    pathwrite::WholeWriter writer;  // writes the records to descriptor
    bool droppingTold = false;      // the user was told once that records are dropped for want of a path
    bool failed = false;            // opening, a write or the close failed: told once, the reports are shown
};

// Names the results file that cannot be written, with the reason, once; from then on the reports are shown
// instead.
void failResults(ResultsState& state, const std::string& reason)
{
    state.failed = true;
    std::fprintf(stderr, "brightmossjava: cannot write results file %s: %s\n", state.path.c_str(), reason.c_str());
    if (state.descriptor >= 0) {
        ::close(state.descriptor);
        state.descriptor = -1;
    }
}

void failResults(ResultsState& state, int error) { failResults(state, pathwrite::describe(error != 0 ? error : EIO)); }

// Opens the results file where it stands (through a link, to its target; a character device or a FIFO as
// it is), under the exclusive lock a report file takes, held until it is closed, and empties it when it is a
// regular file; refused, untouched, when it is one of the run's inputs; the file of standard output or
// standard error is written through a copy of that descriptor (RunInputs::openOutput). False with the
// reason named.
bool openResults(ResultsState& state)
{
    RunInputs::Output opened = RunInputs::ofProcess().openOutput("results file", state.path, false, 0666, true, true);
    if (opened.descriptor < 0) {
        failResults(state, opened.problem);
        return false;
    }
    struct stat status { };
    state.descriptor = opened.descriptor;
    state.shared = opened.shared;
    state.regular = !opened.shared && ::fstat(opened.descriptor, &status) == 0 && S_ISREG(status.st_mode);
    state.writer = pathwrite::WholeWriter(state.descriptor, state.regular);
    return true;
}

ResultsState& resultsState()
{
    static ResultsState* state = new ResultsState();  // never destroyed: records may come late in exit
    return *state;
}

struct VerboseState {
    bool read = false;
    int level = 0;
};

VerboseState& verboseState()
{
    static VerboseState state;
    return state;
}

std::string valueOf(const Message& m, const char* key)
{
    std::string value;
    m->lookup(key, value);
    return value;
}

// A value may not forge record lines: carriage returns and line feeds become blanks.
std::string oneLine(std::string value)
{
    for (char& c : value) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return value;
}

void appendPart(std::string& key, const std::string& part)
{
    // Length-prefixed, so that "ab"+"c" and "a"+"bc" give different keys whatever bytes the values hold.
    key += std::to_string(part.size());
    key += ':';
    key += part;
}

}  // namespace

int kovraVerbose()
{
    VerboseState& state = verboseState();
    if (!state.read) {
        state.read = true;
        const char* value = std::getenv("KOVRA_VERBOSE");
        if (!value)
            state.level = 0;
        else if (std::string(value) == "2")
            state.level = 2;
        else
            state.level = 1;
    }
    return state.level;
}

void resetKovraVerbose() { verboseState().read = false; }

JavaMessageStrategy::JavaMessageStrategy(MessageStrategy* target) : FilterStrategy(target) { reset(); }

JavaMessageStrategy::~JavaMessageStrategy() = default;

std::string JavaMessageStrategy::duplicateKey(Message m, const char* className)
{
    std::string key;
    for (const char* name : {"message", "line", "item", "ed", "sev"})
        appendPart(key, valueOf(m, name));
    appendPart(key, className ? className : "");
    return key;
}

void JavaMessageStrategy::post(Message m, bool toResults, const char* className)
{
    if (!className)
        className = "";
    if (!keys_[valueOf(m, "file")].insert(duplicateKey(m, className)).second)
        return;
    if (toResults)
        record(m, className);
    else
        FilterStrategy::post(m);
}

void JavaMessageStrategy::record(Message m, const char* className)
{
    std::string message = valueOf(m, "message");
    std::string line = valueOf(m, "line");
    std::string item = valueOf(m, "item");
    if (kovraVerbose() == 2) {
        std::string file = valueOf(m, "file");
        std::printf("message = [%s]\n", message.c_str());
        std::printf("file = [%s]\n", file.c_str());
        std::printf("line = [%s]\n", line.c_str());
        std::printf("cl = [%s]\n", className);
        std::printf("item = [%s]\n", item.c_str());
    }
    ResultsState& state = resultsState();
    if (!state.pathRead) {
        state.pathRead = true;
        const char* path = std::getenv("KOVRA_RESULTS_PATH");
        state.pathSet = path != nullptr;
        state.path = path ? path : "";
    }
    if (!state.pathSet) {
        // Run by hand without -Znk, the analyser would otherwise end as if the code were clean.
        if (!state.droppingTold) {
            state.droppingTold = true;
            std::fprintf(stderr, "brightmossjava: the reports are dropped because KOVRA_RESULTS_PATH is not set; "
                                 "-Znk shows them here\n");
        }
        return;
    }
    if (!state.openTried) {
        state.openTried = true;
        openResults(state);
    }
    if (state.failed) {
        // The record cannot be kept for the test tool: the report is shown as -Znk would show it.
        FilterStrategy::post(m);
        return;
    }
    std::string record = "I:" + oneLine(item) + "\nM:" + oneLine(message) + "\nC:" + oneLine(className) +
                         "\nL:" + oneLine(line) + "\nD:F\n";
    if (state.shared) {
        // What the run printed on standard output before this record goes out first.
        std::fflush(stdout);
    }
    // One write takes the whole record; one cut short is cut off again, so that the test tool reads whole
    // records only.
    int cutError = 0;
    if (int error = state.writer.write(record.data(), record.size(), cutError)) {
        failResults(state, error);
        if (cutError != 0) {
            std::fprintf(stderr, "brightmossjava: cannot cut results file %s back to its last whole record: %s\n",
                         state.path.c_str(), pathwrite::describe(cutError).c_str());
        }
        FilterStrategy::post(m);
    }
}

bool JavaMessageStrategy::closeResultsFile()
{
    ResultsState& state = resultsState();
    if (state.descriptor >= 0) {
        int descriptor = state.descriptor;
        state.descriptor = -1;
        if (::close(descriptor) != 0 && errno != EINTR)
            failResults(state, errno);
    }
    return !state.failed;
}

void JavaMessageStrategy::resetResultsState()
{
    ResultsState& state = resultsState();
    if (state.descriptor >= 0)
        ::close(state.descriptor);
    state = ResultsState();
}

bool JavaMessageStrategy::_accept(Message m)
{
    std::string error;
    bool isError = !m->lookup("error", error) || !error.empty();
    if (isError) {
        ++numErrors_;
        return maxErrors_ < 0 || numErrors_ < maxErrors_;
    }
    ++numWarnings_;
    return maxWarnings_ < 0 || numWarnings_ < maxWarnings_;
}

void JavaMessageStrategy::reset()
{
    numErrors_ = 0;
    numWarnings_ = 0;
    maxErrors_ = -1;
    maxWarnings_ = -1;
}

void JavaMessageStrategy::resetErrors()
{
    numErrors_ = 0;
    numWarnings_ = 0;
}

int JavaMessageStrategy::getNumErrors() { return numErrors_; }

int JavaMessageStrategy::getNumWarnings() { return numWarnings_; }

void JavaMessageStrategy::setMaxErrors(int n) { maxErrors_ = n; }

void JavaMessageStrategy::setMaxWarnings(int n) { maxWarnings_ = n; }
