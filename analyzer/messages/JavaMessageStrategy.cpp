// The duplicate and limit filter, the results record for the test tool and the KOVRA_VERBOSE switch.
#include "JavaMessageStrategy.h"

#include <cstdlib>

namespace {

// Process-wide: every strategy of the process writes to the one results file.
struct ResultsState {
    bool pathRead = false;
    bool pathSet = false;
    std::string path;
    bool openTried = false;
    FILE* file = nullptr;
    bool droppingTold = false;  // the user was told once that records are dropped for want of a path
};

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
        state.file = std::fopen(state.path.c_str(), "w");
    }
    if (!state.file) {
        std::fprintf(stderr, "cannot open %s\n", state.path.c_str());
        return;
    }
    std::fprintf(state.file, "I:%s\n", oneLine(item).c_str());
    std::fprintf(state.file, "M:%s\n", oneLine(message).c_str());
    std::fprintf(state.file, "C:%s\n", oneLine(className).c_str());
    std::fprintf(state.file, "L:%s\n", oneLine(line).c_str());
    std::fprintf(state.file, "D:F\n");
    std::fflush(state.file);
}

void JavaMessageStrategy::resetResultsState()
{
    ResultsState& state = resultsState();
    if (state.file)
        std::fclose(state.file);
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
